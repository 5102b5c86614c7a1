#include <functional>
#include <optional>

#include "../OutroUsuario.h"
#include "C_PesquisaGlobal5.h"
#include "GrupoFixture.h"
#include "yield/U_ParametroRendimentoGrupoDetalhe.h"

namespace {

class ParametroRendimentoGrupoDetalhe : public GrupoFixture {
protected:
    /// The composition dialog on a new row of group 11's composition rows (the group window's, to which it
    /// binds), handed to `acao` with the rows; nothing opens the dialog, so it is driven unseen.
    void novaLinha(const std::function<void(TF_ParametroRendimentoGrupoDetalhe&, db::Query&)>& acao)
    {
        abreGrupos(1, 1, [&] {
            janelaGrupo(detalhe().SpeedButton2, [&](TF_ParametrosRendimentoGrupo& g) {
                TF_ParametroRendimentoGrupoDetalhe& c = *F_ParametroRendimentoGrupoDetalhe;
                db::Query& q = g.Q_ComposicaoGrupo;
                c.MainTable = &q;
                q.append();
                acao(c, q);
            });
        });
    }
};

// A composition row names a group or a product, never both: leaving one side with a code describes it,
// locks the other side and empties it, its stored key included; leaving it empty unlocks the other side.
// On show a new row has both sides open, a row being edited the side it names.
TEST_F(ParametroRendimentoGrupoDetalhe, OneSideOnly)
{
    abreGrupos(1, 1, [&] {
        janelaGrupo(detalhe().SpeedButton2, [&](TF_ParametrosRendimentoGrupo& g) {
            TF_ParametroRendimentoGrupoDetalhe& c = *F_ParametroRendimentoGrupoDetalhe;
            ASSERT_EQ(c.parent(), &g) << "the group window keeps it";
            db::Query& q = g.Q_ComposicaoGrupo;
            c.MainTable = &q;
            q.append();
            q.fieldByName("CODIGO_PRODUTO").setValue("951");
            c.DBEdit2Exit();
            EXPECT_EQ(q.fieldByName("SEQUENCIAL_PRODUTO").asInteger(), 951);
            EXPECT_EQ(q.fieldByName("DESCRICAO_PRODUTO").asString(), "CARNE MOÍDA");
            EXPECT_TRUE(c.DBEdit1->isReadOnly());
            EXPECT_FALSE(c.SpeedButton1->isEnabled());

            q.fieldByName("CODIGO_PRODUTO").clear();
            c.DBEdit2Exit();
            EXPECT_TRUE(q.fieldByName("SEQUENCIAL_PRODUTO").isNull());
            EXPECT_FALSE(c.DBEdit1->isReadOnly());

            q.fieldByName("CODIGO_PRODUTO").setValue("951");
            c.DBEdit2Exit();
            q.fieldByName("CODIGO_GRUPO").setValue(13);
            c.DBEdit1Exit();
            EXPECT_EQ(q.fieldByName("ID_GRUPO_FILHO").asInteger(), 4);
            EXPECT_EQ(q.fieldByName("DESCRICAO_GRUPO").asString(), "SEBO E APARAS");
            for (const char* campo : {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "SEQUENCIAL_PRODUTO"})
                EXPECT_TRUE(q.fieldByName(campo).isNull()) << campo;
            EXPECT_TRUE(c.DBEdit2->isReadOnly());
            EXPECT_FALSE(c.SpeedButton2->isEnabled());
            q.post();
            q.applyUpdates();
            q.commitUpdates();

            struct Caso {
                bool novo;
                bool grupoTravado, produtoTravado;
            };
            for (const Caso caso : {Caso{true, false, false}, Caso{false, false, true}}) {
                testsupport::ModalAnswers janela([&](QWidget*) {
                    EXPECT_EQ(c.DBEdit1->isReadOnly(), caso.grupoTravado);
                    EXPECT_EQ(c.DBEdit2->isReadOnly(), caso.produtoTravado);
                    q.cancel();
                    c.close();
                });
                caso.novo ? c.NovoRegistro(q) : c.AlteraRegistro(q);
                EXPECT_EQ(janela.names(), QStringList{"F_ParametroRendimentoGrupoDetalhe"});
            }
        });
    });
    EXPECT_EQ(texto("select concat(id_grupo, ':', id_grupo_filho, ':', sequencial_produto)"
                    " from orven_pcp.composicao_grupo"),
              "1:4:");
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// The group search offers the groups not yet in the composition, and the one chosen names the row.
TEST_F(ParametroRendimentoGrupoDetalhe, GroupSearch)
{
    library->exec("insert into orven_pcp.composicao_grupo values (1, 1, 4, null)");
    QStringList oferecidos;
    novaLinha([&](TF_ParametroRendimentoGrupoDetalhe& c, db::Query& q) {
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            TF_PesquisaGlobal5& p = *F_PesquisaGlobal5;
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                oferecidos << p.Query->fields().first()->asString();
            ASSERT_TRUE(p.Query->locate("Código", {14}));
            p.B_OK->click();
        });
        c.SpeedButton1->click();
        EXPECT_EQ(q.fieldByName("ID_GRUPO_FILHO").asInteger(), 6);
        q.cancel();
    });
    EXPECT_FALSE(oferecidos.contains("13"));
    EXPECT_TRUE(oferecidos.contains("14"));
}

// A group or a product chosen in its search that another user deletes meanwhile is told as that user's change
// and nothing of it is written: deleted while the search lists it, the row does not take it; held deleted
// until the row's write waits for it, the write stores nothing.
TEST_F(ParametroRendimentoGrupoDetalhe, AChoiceAnotherUserDeletedIsToldAndNotWritten)
{
    struct Caso {
        const char* lado;
        QToolButton* Ui::TF_ParametroRendimentoGrupoDetalhe::*pesquisa;
        QVariant codigo;
        std::string apaga;
        const char* campo;
    };
    const Caso casos[] = {
        {"group", &TF_ParametroRendimentoGrupoDetalhe::SpeedButton1, 31,
         "DELETE FROM orven_pcp.grupo WHERE id_grupo = 3", "CODIGO_GRUPO"},
        {"product", &TF_ParametroRendimentoGrupoDetalhe::SpeedButton2, "951",
         "DELETE FROM orven_ven.produto WHERE sequencial_produto = 951", "CODIGO_PRODUTO"},
    };
    for (const bool aposBusca : {false, true}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.lado) + (aposBusca ? ", after its lookup" : ", before its lookup"));
            testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
            testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
            mostraLista(); // windows of their own: a side chosen before would lock this one
            reported.clear();
            novaLinha([&](TF_ParametroRendimentoGrupoDetalhe& c, db::Query& q) {
                std::optional<outrousuario::AlteracaoPendente> outro;
                if (aposBusca)
                    outro.emplace(caso.apaga);
                {
                    testsupport::ModalAnswers pesquisa(
                        outrousuario::escolhe("Código", caso.codigo, aposBusca ? std::string() : caso.apaga));
                    (c.*caso.pesquisa)->click();
                }
                if (aposBusca)
                    ui::guard([&] { c.Grava(); });
                outro.reset();
                if (!aposBusca) {
                    EXPECT_TRUE(q.fieldByName(caso.campo).isNull()) << "the choice is not kept";
                }
                q.cancel();
                q.cancelUpdates();
            });
            EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)});
            EXPECT_EQ(committed("select count(*) from orven_pcp.composicao_grupo"), "0");
        }
    }
}

} // namespace

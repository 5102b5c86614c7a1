/*
 * Drives the family detail window through its own widgets and checks the outcome in the dataset
 * fields and in the database rows. A test opens a family with `abre(id, steps)`, 0 meaning a new
 * one; the steps run while the window is open, and what must outlast them is copied to variables
 * declared outside. Modal windows are answered by `ModalAnswers` objects, created before the click
 * that opens the modal. The group tests share a fixture that edits the group list of product 901
 * and reads its stored rows back as one string.
 */
#include <optional>

#include <QRadioButton>
#include <QTabWidget>

#include "../OutroUsuario.h"
#include "C_PesquisaGlobal5.h"
#include "FamiliaFixture.h"

namespace {

using ParametrosRendimentoDetalhe = FamiliaFixture;
using Detalhe = TF_ParametrosRendimentoDetalhe;

// Picks an item as a user would. A missing text fails the test but returns from this helper only,
// so the caller's next checks still run.
void escolhe(ui::DbComboBox* combo, const QString& texto)
{
    const int item = combo->findText(texto);
    ASSERT_GE(item, 0) << texto.toStdString();
    combo->setCurrentIndex(item);
    // `setCurrentIndex` does not emit `activated`, which Qt keeps for user interaction, so it is
    // emitted by hand for the handlers that listen to it.
    emit combo->activated(item);
}

// The process type decides which header choices apply; the raw-material weight counts for offal only and
// the traceability reference for deboning only, a stored reference being kept.
TEST_F(ParametrosRendimentoDetalhe, ProcessTypes)
{
    // What each process type must leave behind: the two header boxes enabled or not, and the
    // weight field's value after it started as "V".
    struct Tipo {
        const char* tipo;
        bool entrada;
        bool referencia;
        const char* peso;
    };
    const Tipo tipos[] = {
        {"Miúdos", true, false, "V"},
        {"Tendal", false, false, "A"},
        {"Desossa", false, true, "A"},
        {"Industrializados", false, false, "A"},
    };
    abre(1, [&] {
        Detalhe& d = detalhe();
        EXPECT_FALSE(d.cbEntradaMateriaPrima->isEnabled()) << "as shown: deboning";
        EXPECT_TRUE(d.DBComboBox1->isEnabled());
        for (const Tipo& tipo : tipos) {
            SCOPED_TRACE(tipo.tipo);
            // Set again before each choice, so that an expected "A" proves this choice changed it.
            // Without it, "Desossa" would find the "A" left by "Tendal" and pass without doing
            // anything.
            campo("PESO_MATERIA_PRIMA").setValue("V");
            escolhe(d.cbTipoProcesso, QString::fromUtf8(tipo.tipo));
            EXPECT_EQ(d.cbEntradaMateriaPrima->isEnabled(), tipo.entrada);
            EXPECT_EQ(d.DBComboBox1->isEnabled(), tipo.referencia);
            EXPECT_EQ(campo("PESO_MATERIA_PRIMA").asString(), tipo.peso);
            EXPECT_EQ(campo("REFERENCIA_RASTREABILIDADE").asInteger(), 1);
        }
        // The loop ends on "Industrializados", which disables this box; the helper still works
        // because it sets the index from code. "Nenhum" is stored as null, and "3 - Dianteiro" as
        // the number 3.
        escolhe(d.DBComboBox1, "Nenhum");
        EXPECT_TRUE(campo("REFERENCIA_RASTREABILIDADE").isNull());
        escolhe(d.DBComboBox1, "3 - Dianteiro");
        EXPECT_EQ(campo("REFERENCIA_RASTREABILIDADE").asInteger(), 3);
    });
}

// The lots of a family: adding one to a new family first commits the family; the search then leaves
// that lot out; deleting from an empty list asks and deletes nothing.
TEST_F(ParametrosRendimentoDetalhe, Lots)
{
    QString oferecidos;
    abre(0, [&] {
        Detalhe& d = detalhe();
        campo("CODIGO_FAMILIA").setValue(70);
        campo("DESCRICAO").setValue("NOVA");
        testsupport::ModalAnswers vazia(testsupport::pressButtons({"&Sim"}));
        d.SpeedButton20->click();
        EXPECT_EQ(vazia.texts(), QStringList{"Deseja excluir o Registro?"});
        // The one link counted here is not the new family's. It is the baseline for the last check
        // of the test.
        EXPECT_EQ(texto("select count(*) from orven_pcp.familia_lote"), "1");

        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            TF_PesquisaGlobal5& p = *F_PesquisaGlobal5;
            ASSERT_TRUE(p.Query->locate("Código", {1}));
            p.B_OK->click();
        });
        d.SpeedButton18->click();
        // The new family is found by its code 70, because the test never sets its `id_familia`.
        EXPECT_EQ(
            committed(
                "select count(*) from orven_pcp.familia f join orven_pcp.familia_lote l"
                " on l.id_familia = f.id_familia where f.codigo_familia = 70 and l.id_parametro_lote = 1"),
            "1");
        EXPECT_EQ(familia().state(), db::DataSetState::Edit) << "back into editing";
        EXPECT_EQ(d.Q_Lotes.recordCount(), 1);

        testsupport::ModalAnswers denovo([&](QWidget*) {
            TF_PesquisaGlobal5& p = *F_PesquisaGlobal5;
            QStringList lotes;
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                lotes << p.Query->fields().first()->asString();
            // Sorted so that the check depends on which lots are offered and not on the order the
            // search lists them in.
            lotes.sort();
            oferecidos = lotes.join(',');
            p.B_Cancela->click();
        });
        d.SpeedButton18->click();
        EXPECT_EQ(d.Q_Lotes.recordCount(), 1) << "a cancelled search changes nothing";

        testsupport::ModalAnswers exclui(testsupport::pressButtons({"&Sim"}));
        d.SpeedButton20->click();
        EXPECT_EQ(d.Q_Lotes.recordCount(), 0);
    });
    EXPECT_EQ(oferecidos, "2,3") << "every company's lots but the one linked";
    // Back to the baseline: linking lot 1 added a row and the confirmed deletion took that row
    // away again.
    EXPECT_EQ(committed("select count(*) from orven_pcp.familia_lote"), "1");
}

// Raw materials: one added by any of its products lists all of them; deleting leaves its groups' rows.
TEST_F(ParametrosRendimentoDetalhe, RawMaterials)
{
    abre(2, [&] {
        Detalhe& d = detalhe();
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            TF_PesquisaGlobal5& p = *F_PesquisaGlobal5;
            ASSERT_TRUE(p.Query->locate("Código Produto", {"902"}));
            p.B_OK->click();
        });
        d.SpeedButton5->click();
        // Only product 902 was picked, yet two rows appear, one for each product of the raw
        // material.
        EXPECT_EQ(d.Q_Material.recordCount(), 2);
        // Gives product 902 a group row of its own, so that the checks after closing can tell the
        // family's rows, which must go, from the group's row, which must stay.
        library->exec("insert into orven_pcp.grupo_materia_prima values (50, 1, 902, 1)");
        testsupport::ModalAnswers exclui(testsupport::pressButtons({"&Sim"}));
        d.SpeedButton7->click();
        EXPECT_TRUE(d.Q_Material.isEmpty());
    });
    EXPECT_EQ(texto("select count(*) from orven_pcp.familia_materia_prima where id_familia = 2"), "0");
    EXPECT_EQ(texto("select count(*) from orven_pcp.grupo_materia_prima where id_grupo_materia_prima = 50"),
              "1");
}

// A lot, a raw material or a mirror family chosen in a search is told as another user's change, and nothing
// of it is stored, when another user deletes it meanwhile: while the search lists it (before the lookup that
// follows the choice), or held deleted until the write of the choice waits for it (after that lookup).
TEST_F(ParametrosRendimentoDetalhe, AChoiceAnotherUserDeletedIsToldAsTheirChangeAndStoresNothing)
{
    // One kind of choice: the family to open, the button that starts the search, the column and
    // value that pick the row, and the other user's deletion of that row.
    struct Caso {
        const char* escolha;
        int familia; ///< the family opened; 0: a new one, code 70, to mirror the family chosen
        // A pointer to member lets one test body click a different button for each case. It names
        // the `Ui` class because the buttons are declared there.
        QToolButton* Ui::TF_ParametrosRendimentoDetalhe::*botao;
        const char* coluna;
        QVariant valor;
        std::string apaga;
        const char* restante; ///< what the choice would have stored, and the row chosen: both none afterwards
    };
    // The row is picked by what the search shows but deleted by its key: code 20 is the family
    // with id 2, and product 903 goes together with material 7902.
    const Caso casos[] = {
        {"lot", 2, &Detalhe::SpeedButton18, "Código", 2,
         "DELETE FROM orven_pcp.parametro_lote WHERE id_parametro_lote = 2",
         "select concat((select count(*) from orven_pcp.familia_lote where id_familia = 2), '/',"
         " (select count(*) from orven_pcp.parametro_lote where id_parametro_lote = 2))"},
        {"raw material", 2, &Detalhe::SpeedButton5, "Código Produto", "903",
         "DELETE FROM orven_ven.produto WHERE sequencial_produto = 903;"
         " DELETE FROM orven_mat.material WHERE codigo_material = 7902",
         "select concat((select count(*) from orven_pcp.familia_materia_prima where id_familia = 2), '/',"
         " (select count(*) from orven_mat.material where codigo_material = 7902))"},
        {"mirror family", 0, &Detalhe::btnFamiliaEspelho, "Código", 20,
         "DELETE FROM orven_pcp.familia WHERE id_familia = 2",
         "select concat((select count(*) from orven_pcp.familia where codigo_familia = 70), '/',"
         " (select count(*) from orven_pcp.familia where id_familia = 2))"},
    };
    // With false, the deletion is handed to `escolhe` and runs while the search is open. With
    // true, `AlteracaoPendente` holds it and `escolhe` gets an empty string. Three cases at two
    // moments make six runs.
    for (const bool aposBusca : {false, true}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.escolha) +
                         (aposBusca ? ", after its lookup" : ", before its lookup"));
            // Each run deletes rows, so the data is loaded again, the list is searched again to
            // match it, and earlier messages are cleared so that exactly one is expected later.
            testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
            lista->B_LocalizaClick();
            reported.clear();
            abre(caso.familia, [&] {
                Detalhe& d = detalhe();
                if (caso.familia == 0) {
                    campo("CODIGO_FAMILIA").setValue(70);
                    campo("DESCRICAO").setValue("NOVA");
                    d.ckbFamiliaEspelho->click();
                }
                // Optional because only one of the two timings needs it; declared out here so that
                // it outlives the block with the click.
                std::optional<outrousuario::AlteracaoPendente> outro;
                if (aposBusca)
                    outro.emplace(caso.apaga);
                {
                    testsupport::ModalAnswers pesquisa(outrousuario::escolhe(
                        QString::fromUtf8(caso.coluna), caso.valor, aposBusca ? std::string() : caso.apaga));
                    (d.*caso.botao)->click();
                    // The search is the only modal seen: the conflict reaches the user through
                    // `reported`, which is checked once the window has closed.
                    EXPECT_EQ(pesquisa.names(), QStringList{"F_PesquisaGlobal5"});
                }
                // Ends the other user's change before the window is left and the stored rows are
                // counted. On an empty optional this does nothing.
                outro.reset();
                EXPECT_TRUE(d.isVisible());
                EXPECT_NE(familia().state(), db::DataSetState::Browse) << "the family stays in editing";
                // Holds for the lot and raw-material cases too, since family 2 mirrors no other
                // family.
                EXPECT_TRUE(campo("CODIGO_FAMILIA_ESPELHO").isNull()) << "the choice is not kept";
                EXPECT_TRUE(campo("ID_FAMILIA_ESPELHO").isNull());
                // The user leaves, giving up the new family.
                testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                d.B_Sair->click();
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)});
            EXPECT_EQ(committed(caso.restante), "0/0");
        }
    }
}

// Works on the groups of product 901, where `EXISTE_REGISTRO` 1 or 0 in the list stands for a row
// present or absent in `grupo_materia_prima`. Each test starts with group 1 stored at 17.5 and
// group 2 without a row.
class GruposMateriaPrima : public FamiliaFixture {
protected:
    /// Family 1 on the "Matéria-prima" page, product 901 current; `acao` works on its group list.
    void abreGrupos(const std::function<void(db::Query&)>& acao)
    {
        abre(1, [&] {
            Detalhe& d = detalhe();
            d.PageControl1->setCurrentWidget(d.TabMateriaPrima);
            ASSERT_TRUE(d.Q_MpGrp.active());
            acao(d.Q_MpGrp);
        });
    }
    // Ticks or clears one group and posts it. Leaving out `rendimento` gives an invalid
    // `QVariant`, and the yield field is then not touched; a value such as 4.25 is written in the
    // same post.
    static void marca(db::Query& grupos, int grupo, const QVariant& existe, const QVariant& rendimento = {})
    {
        ASSERT_TRUE(grupos.locate("ID_GRUPO", {grupo}));
        grupos.edit();
        grupos.fieldByName("EXISTE_REGISTRO").setValue(existe);
        if (rendimento.isValid())
            grupos.fieldByName("RENDIMENTO").setValue(rendimento);
        grupos.post();
    }
    // The stored rows as "group:yield" in group order, with "-" for a null yield: "1:17.5 2:-"
    // means group 1 at 17.5 and group 2 ticked without a yield.
    static QString linhas()
    {
        return texto("select string_agg(concat(id_grupo, ':', coalesce(rendimento::text, '-')), ' '"
                     " order by id_grupo) from orven_pcp.grupo_materia_prima where sequencial_produto = 901");
    }
};

TEST_F(GruposMateriaPrima, EachPostedTickWritesItsRow)
{
    abreGrupos([&](db::Query& grupos) {
        EXPECT_EQ(grupos.recordCount(), 2) << "the inactive group is listed too";
        EXPECT_TRUE(detalhe().grdMpGrp->columnByName("DTVMpGrpRendimento")->isVisible());
        marca(grupos, 2, 1);
        // Read while the window is open and before any save of the family: the post alone writes
        // the row.
        EXPECT_EQ(linhas(), "1:17.5 2:-");
        marca(grupos, 2, 1);
        EXPECT_EQ(linhas(), "1:17.5 2:-") << "posted again: nothing new";
        marca(grupos, 2, 1, 4.25);
        EXPECT_EQ(linhas(), "1:17.5 2:4.25");
        // Clearing the tick deletes the row together with its yield of 17.5, and group 2 keeps its
        // own.
        marca(grupos, 1, 0);
        EXPECT_EQ(linhas(), "2:4.25");
        EXPECT_ANY_THROW(grupos.append()) << "no new rows";
    });
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(GruposMateriaPrima, WithoutTheYieldColumnATickStoresNoYield)
{
    // Must come before the window opens, because the yield column is expected to be hidden from
    // the start.
    library->exec("SELECT pkg_orven.set_empresa(2)");
    abreGrupos([&](db::Query& grupos) {
        EXPECT_FALSE(detalhe().grdMpGrp->columnByName("DTVMpGrpRendimento")->isVisible());
        marca(grupos, 2, 1);
    });
    EXPECT_EQ(linhas(), "1:17.5 2:-");
}

TEST_F(GruposMateriaPrima, ATickPendingWhenTheWindowClosesIsWritten)
{
    abre(1, [&] {
        Detalhe& d = detalhe();
        // Changes the family as well, so that closing asks its question. Answering No must drop
        // this text and still write the tick, which belongs to another dataset.
        campo("DESCRICAO").setValue("OUTRA");
        d.PageControl1->setCurrentWidget(d.TabMateriaPrima);
        ASSERT_TRUE(d.Q_MpGrp.locate("ID_GRUPO", {2}));
        d.Q_MpGrp.edit();
        // Left without a post on purpose: closing the window has to post it.
        d.Q_MpGrp.fieldByName("EXISTE_REGISTRO").setValue(1);
        testsupport::ModalAnswers pergunta(testsupport::pressButtons({"&Não"}));
        d.B_Sair->click();
        EXPECT_EQ(pergunta.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    });
    EXPECT_EQ(linhas(), "1:17.5 2:-");
    EXPECT_EQ(texto("select descricao from orven_pcp.familia where id_familia = 1"), "DESOSSA TRASEIRO");
}

TEST_F(GruposMateriaPrima, AFailedWriteShowsWhatTheDatabaseHolds)
{
    // Refuses inserts and deletes, the two statements that ticking group 2 and clearing group 1
    // lead to.
    library->exec("create function recusa() returns trigger language plpgsql as $$"
                  " begin raise exception 'grupo recusado'; end $$;"
                  "create trigger recusa before insert or delete on orven_pcp.grupo_materia_prima"
                  " for each row execute function recusa()");
    QStringList mensagens;
    abreGrupos([&](db::Query& grupos) {
        testsupport::ModalAnswers avisos(testsupport::pressButtons());
        marca(grupos, 2, 1);
        EXPECT_EQ(grupos.fieldByName("ID_GRUPO").asInteger(), 2) << "still on the group";
        EXPECT_EQ(grupos.fieldByName("EXISTE_REGISTRO").asInteger(), 0);
        // The second failure must again report "grupo recusado". Had the first one left the
        // transaction aborted, PostgreSQL would answer with its own message instead.
        marca(grupos, 1, 0);
        EXPECT_EQ(grupos.fieldByName("EXISTE_REGISTRO").asInteger(), 1);
        // Copied out because `avisos` ends with this block.
        mensagens = avisos.texts();
    });
    // The trigger goes first, since PostgreSQL does not drop a function that a trigger still uses.
    library->exec("drop trigger recusa on orven_pcp.grupo_materia_prima; drop function recusa()");
    // The extra parentheses keep the macro from splitting the list at its comma. The texts are
    // compared exactly: the insert message has a space before its line break, the delete message
    // has none.
    EXPECT_EQ(mensagens, (QStringList{"Problemas ao inserir o grupo! \ngrupo recusado",
                                      "Problemas ao eliminar o grupo!\ngrupo recusado"}));
    EXPECT_EQ(linhas(), "1:17.5");
}

} // namespace

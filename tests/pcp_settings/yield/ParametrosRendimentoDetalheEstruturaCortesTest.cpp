#include <functional>

#include "DialogoProdutoFixture.h"
#include "yield/U_ParametrosRendimentoDetalheEstruturaCortes.h"

namespace {

using Estrutura = TF_ParametrosRendimentoDetalheEstruturaCortes;

const QString Encontrado = QStringLiteral("O Grupo informado não foi encontrado ou já foi adicionado.");
const QString JaAdicionado = QStringLiteral("Grupo não encontrado ou já adicionado!");
const QString RendimentoZero = QStringLiteral("O Rendimento deve ser maior que 0 (zero)!");

class ParametrosRendimentoDetalheEstruturaCortes : public DialogoProdutoFixture {
protected:
    void SetUp() override
    {
        DialogoProdutoFixture::SetUp();
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/estrutura.sql");
    }

    /// The cut structure of the product coded `produto` of the group `grupo` of the family `familia`.
    void estrutura(const char* produto, const std::function<void(Estrutura&)>& acao, int familia = 1,
                   int grupo = 1)
    {
        dialogo<Estrutura>(F_ParametrosRendimentoDetalheEstruturaCortes, familia, grupo, produto, 5, acao);
    }

    /// The structure of the product `produto` in group 11 ("group:yield"), then in each copy of group 11
    /// ("family:group:yield").
    static QString estruturaDe(int produto)
    {
        return texto(
            QStringLiteral("select concat_ws(' | ',"
                           " (select string_agg(concat(y.codigo_grupo, ':', e.rendimento), ' '"
                           "    order by y.codigo_grupo) from orven_pcp.estrutura_corte e"
                           "    join orven_pcp.grupo y on y.id_grupo = e.id_grupo_estrutura"
                           "   where e.id_grupo = 1 and e.sequencial_produto = %1),"
                           " (select string_agg(concat(c.id_familia, ':', y.codigo_grupo, ':', e.rendimento),"
                           "    ' ' order by c.id_familia, y.codigo_grupo)"
                           "    from orven_pcp.estrutura_corte e"
                           "    join orven_pcp.grupo c on c.id_grupo = e.id_grupo and c.id_grupo_espelho = 1"
                           "    join orven_pcp.grupo y on y.id_grupo = e.id_grupo_estrutura"
                           "   where e.sequencial_produto = %1))")
                .arg(produto)
                .toUtf8()
                .constData());
    }

    /// The code of family 7's copy of the group `grupo`.
    static QString copia(int grupo)
    {
        return texto(QStringLiteral("select codigo_grupo from orven_pcp.grupo where id_familia = 7 and "
                                    "id_grupo_espelho = %1")
                         .arg(grupo)
                         .toUtf8()
                         .constData());
    }

    /// Saves a new row of group `codigo` with yield 1 by leaving the grid; the message shown, if any.
    static QString gravaNova(Estrutura& e, const QVariant& codigo)
    {
        db::Query& q = e.Q_GrupoProduto;
        e.b_addProdutoGrupo->click();
        q.fieldByName("CODIGO_GRUPO").setValue(codigo);
        q.fieldByName("RENDIMENTO").setValue(1);
        testsupport::ModalAnswers aviso(testsupport::pressButtons());
        ui::guard([&] { e.grdComposicaoExit(); });
        if (q.editing())
            q.cancel();
        return aviso.texts().join('\n');
    }
};

// Which groups product 911 of group 11 may yield, by each path: the search offers primary, secondary and
// by-product groups but its own, typing takes secondary and by-product groups only, a save takes all three
// kinds; never a mirror copy, a group already paired with the product or one of a family of another
// process type.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, QualifyingGroups)
{
    struct Caso {
        QString codigo;
        bool pesquisa, digitado, gravado;
    };
    const Caso casos[] = {
        {"15", true, true, true},        // secondary
        {"13", true, true, true},        // by-product
        {"14", true, false, true},       // primary
        {"11", false, false, true},      // the product's own (primary) group
        {"12", false, false, false},     // paired with 911 in group 14's structure
        {copia(4), false, false, false}, // a mirror copy of a by-product group
        {"91", false, false, false},     // of an offal family
        {"999", false, false, false},
    };
    QString oferecidos;
    QStringList digitados;
    estrutura("911", [&](Estrutura& e) {
        ASSERT_EQ(e.Q_GrupoProduto.state(), db::DataSetState::Insert) << "a new row on show";
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            oferecidos = listados(*F_PesquisaGlobal5);
            F_PesquisaGlobal5->B_Cancela->click();
        });
        e.grdComposicao->setFocusedColumn(0);
        e.grdComposicao->pressButton();
        GrupoFixture::ativa(e);
        for (const Caso& caso : casos)
            digitados << digita(*e.grdComposicao, 0, caso.codigo);
        e.Q_GrupoProduto.cancel();
    });
    QStringList gravados;
    estrutura("911", [&](Estrutura& e) {
        e.Q_GrupoProduto.cancel();
        for (const Caso& caso : casos)
            gravados << gravaNova(e, caso.codigo);
    });
    const QStringList listados = oferecidos.split(',');
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso& caso = casos[i];
        SCOPED_TRACE(caso.codigo.toStdString());
        EXPECT_EQ(listados.contains(caso.codigo), caso.pesquisa);
        EXPECT_EQ(digitados.value(i), caso.digitado ? QString() : JaAdicionado);
        EXPECT_EQ(gravados.value(i), caso.gravado ? QString() : Encontrado);
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// The search brings the group's standard yield; a typed code leaves the yield at 0, which the save refuses.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, YieldOfTheChosenGroup)
{
    QStringList mensagens;
    estrutura("911", [&](Estrutura& e) {
        db::Query& q = e.Q_GrupoProduto;
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            ASSERT_TRUE(F_PesquisaGlobal5->Query->locate("Código", {13}));
            F_PesquisaGlobal5->B_OK->click();
        });
        e.grdComposicao->setFocusedColumn(0);
        e.grdComposicao->pressButton();
        GrupoFixture::ativa(e);
        EXPECT_EQ(q.fieldByName("RENDIMENTO").asFloat(), 7);
        EXPECT_EQ(q.fieldByName("DESCRICAO_GRUPO").asString(), "SEBO E APARAS");
        e.b_addProdutoGrupo->click();
        EXPECT_EQ(digita(*e.grdComposicao, 0, "15"), QString());
        EXPECT_EQ(q.fieldByName("RENDIMENTO").asFloat(), 0);
        testsupport::ModalAnswers aviso(testsupport::pressButtons());
        e.B_Sair->click();
        mensagens = aviso.texts();
        EXPECT_TRUE(e.isVisible());
        q.cancel();
    });
    EXPECT_EQ(mensagens, QStringList{RendimentoZero});
    EXPECT_EQ(estruturaDe(911), "13:7 | 7:13: 8:13:");
}

// Each mirror copy of group 11 follows its structure: a saved row is copied once into each, without its
// yield; a yield typed in a copy stays; a change of group moves the copies, a refused one loses nothing; a
// delete takes the copies with it.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, MirrorCopies)
{
    estrutura("911", [&](Estrutura& e) { EXPECT_EQ(gravaNova(e, 15), QString()); });
    EXPECT_EQ(estruturaDe(911), "15:1 | 7:15: 8:15:");
    EXPECT_EQ(celulaDepois, "Sim (1)") << "the product list is read again";

    library->exec(
        QStringLiteral("update orven_pcp.estrutura_corte set rendimento = 3 where sequencial_produto = 911"
                       " and id_grupo = (select id_grupo from orven_pcp.grupo"
                       " where id_familia = 7 and id_grupo_espelho = 1)"));
    estrutura("911", [&](Estrutura& e) { EXPECT_EQ(gravaNova(e, 13), QString()); });
    EXPECT_EQ(estruturaDe(911), "13:1 15:1 | 7:13: 7:15:3 8:13: 8:15:");

    const auto trocaGrupo = [&](const QVariant& codigo) {
        QString mensagem;
        estrutura("912", [&](Estrutura& e) {
            db::Query& q = e.Q_GrupoProduto;
            e.b_updProdutoGrupo->click();
            q.fieldByName("CODIGO_GRUPO").setValue(codigo);
            testsupport::ModalAnswers aviso(testsupport::pressButtons());
            ui::guard([&] { e.grdComposicaoExit(); });
            mensagem = aviso.texts().join('\n');
            if (q.editing())
                q.cancel();
        });
        return mensagem;
    };
    EXPECT_EQ(trocaGrupo(15), QString());
    EXPECT_EQ(estruturaDe(912), "15:0.8 | 7:15: 8:15:");
    EXPECT_EQ(trocaGrupo(91), Encontrado);
    EXPECT_EQ(estruturaDe(912), "15:0.8 | 7:15: 8:15:");

    for (const char* resposta : {"&Não", "&Sim"})
        estrutura("912", [&](Estrutura& e) {
            testsupport::ModalAnswers pergunta(testsupport::pressButtons({resposta}));
            e.b_delProdutoGrupo->click();
            EXPECT_EQ(pergunta.texts(), QStringList{"Deseja excluir o Registro?"});
        });
    EXPECT_EQ(estruturaDe(912), "");
    EXPECT_EQ(estruturaDe(911), "13:1 15:1 | 7:13: 7:15:3 8:13: 8:15:");
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// A write that fails (here the copy into a mirror group) undoes the row and its copies alike; the error is
// shown and the list shows what the database holds.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, AFailedWriteUndoesAll)
{
    library->exec("create function recusa() returns trigger language plpgsql as $$ begin"
                  " raise exception 'cópia recusada'; end $$;"
                  "create trigger recusa before insert on orven_pcp.estrutura_corte for each row"
                  " when (new.id_grupo <> 1) execute function recusa()");
    int linhas = -1;
    estrutura("911", [&](Estrutura& e) {
        gravaNova(e, 15);
        linhas = e.Q_GrupoProduto.recordCount();
    });
    library->exec("drop trigger recusa on orven_pcp.estrutura_corte; drop function recusa()");
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(estruturaDe(911), "");
    EXPECT_EQ(celulaDepois, "Não");
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.front().contains("cópia recusada")) << reported.front().toStdString();
}

// In a mirror copy only the yields change: no row is added or deleted and no code edited.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, MirrorGroupMode)
{
    const int copiaDe11 =
        texto("select id_grupo from orven_pcp.grupo where id_familia = 7 and id_grupo_espelho = 1").toInt();
    estrutura(
        "912",
        [&](Estrutura& e) {
            db::Query& q = e.Q_GrupoProduto;
            EXPECT_FALSE(e.b_addProdutoGrupo->isEnabled());
            EXPECT_FALSE(e.b_delProdutoGrupo->isEnabled());
            EXPECT_TRUE(e.b_updProdutoGrupo->isEnabled());
            EXPECT_TRUE(e.grdComposicao->column(0).isReadOnly());
            EXPECT_FALSE(e.grdComposicao->pressButton());
            ASSERT_EQ(q.recordCount(), 1);
            e.b_updProdutoGrupo->click();
            EXPECT_EQ(digita(*e.grdComposicao, 2, "2,5"), QString());
        },
        7, copiaDe11);
    EXPECT_EQ(estruturaDe(912), "13:0.8 | 7:13:2.5 8:13:");
}

// Closing after Altera on a row left unchanged (a copy without yield included) writes nothing and closes.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, ClosingAnUnchangedRow)
{
    const int copiaDe11 =
        texto("select id_grupo from orven_pcp.grupo where id_familia = 7 and id_grupo_espelho = 1").toInt();
    for (int familia : {1, 7}) {
        bool aberto = true;
        estrutura(
            "912",
            [&](Estrutura& e) {
                e.b_updProdutoGrupo->click();
                EXPECT_EQ(e.Q_GrupoProduto.state(), db::DataSetState::Edit);
                testsupport::ModalAnswers nenhum(testsupport::pressButtons());
                e.B_Sair->click();
                aberto = e.isVisible();
                EXPECT_TRUE(nenhum.shown.empty());
            },
            familia, familia == 1 ? 1 : copiaDe11);
        EXPECT_FALSE(aberto) << familia;
    }
    EXPECT_EQ(estruturaDe(912), "13:0.8 | 7:13: 8:13:");
}

// A yield the grid refused keeps the dialog open through "&Sair" and its close, with the cell's message and
// nothing written; once mended, the close writes it.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, AYieldTheGridRefusedKeepsTheDialogOpen)
{
    const QString recusa = QStringLiteral("'4.5' não é um valor numérico válido para o campo 'Rendimento': "
                                          "use a vírgula como separador decimal (4,5).");
    const std::function<void(Estrutura&)> caminhos[] = {
        [](Estrutura& e) { e.B_Sair->click(); },
        [](Estrutura& e) { e.close(); },
    };
    for (const auto& fecha : caminhos) {
        bool aberto = false;
        estrutura("912", [&](Estrutura& e) {
            e.b_updProdutoGrupo->click();
            EXPECT_EQ(digita(*e.grdComposicao, 2, "4.5"), recusa);
            testsupport::ModalAnswers mensagem(testsupport::pressButtons());
            fecha(e);
            EXPECT_EQ(mensagem.texts(), QStringList{recusa});
            aberto = e.isVisible();
            EXPECT_EQ(digita(*e.grdComposicao, 2, "4,5"), QString());
        });
        EXPECT_TRUE(aberto);
    }
    EXPECT_EQ(estruturaDe(912), "13:4.5 | 7:13: 8:13:");
}

// A group chosen for the cut structure that another user deletes meanwhile
// (DialogoProdutoFixture::verificaGrupoApagado); its copies in the mirror groups are not written either.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, AGroupChosenThatAnotherUserDeletedIsToldAndNotWritten)
{
    verificaGrupoApagado<Estrutura>(
        F_ParametrosRendimentoDetalheEstruturaCortes, &Estrutura::Q_GrupoProduto, 5,
        [](db::Query& q) { q.fieldByName("RENDIMENTO").setValue(4); },
        "select count(*) from orven_pcp.estrutura_corte where sequencial_produto = 911 and id_grupo <> 6");
}

// The family window's rights (DialogoProdutoFixture::verificaDireitos), and nothing written under them.
TEST_F(ParametrosRendimentoDetalheEstruturaCortes, Rights)
{
    verificaDireitos<Estrutura>(F_ParametrosRendimentoDetalheEstruturaCortes, &Estrutura::Q_GrupoProduto, 5,
                                "912", "911");
    EXPECT_EQ(estruturaDe(912), "13:0.8 | 7:13: 8:13:");
}

} // namespace

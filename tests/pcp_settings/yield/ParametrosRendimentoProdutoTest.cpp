#include <functional>
#include <optional>

#include <QTableView>

#include "../OutroUsuario.h"
#include "C_PesquisaGlobal5.h"
#include "GrupoFixture.h"
#include "grid/Grid.h"

namespace {

using Detalhe = TF_ParametrosRendimentoDetalhe;

class ParametrosRendimentoProduto : public GrupoFixture {
protected:
    /// The products of a group as "code:standard/reprocessing" in code order.
    static QString produtosDoGrupo(int grupo)
    {
        return texto(
            QStringLiteral("select string_agg(concat(codigo_produto, ':', rendimento_padrao, '/', "
                           "rendimento_reprocesso),"
                           " ' ' order by codigo_produto) from orven_ven.produto where id_grupo = %1")
                .arg(grupo)
                .toUtf8()
                .constData());
    }

    /// The products of the copies of group 1 as "family:code:standard/reprocessing".
    static QString produtosDasCopias()
    {
        return texto(
            "select string_agg(concat(g.id_familia, ':', p.codigo_produto, ':', e.rendimento_padrao, '/',"
            " e.rendimento_reprocesso), ' ' order by g.id_familia, p.codigo_produto)"
            " from orven_pcp.grupo_espelho_produto e join orven_pcp.grupo g on g.id_grupo = e.id_grupo"
            " join orven_ven.produto p on p.sequencial_produto = e.sequencial_produto where "
            "g.id_grupo_espelho = "
            "1");
    }
};

const QString Inalteravel = QStringLiteral(
    "Não é permitido alterar o produto.\nSe precisar apague este item e adicione o novo produto.");

/// The codes a search dialog lists, sorted.
QString listados(TF_PesquisaGlobal5& p)
{
    QStringList codigos;
    for (p.Query->first(); !p.Query->eof(); p.Query->next())
        codigos << p.Query->fields().first()->asString();
    codigos.sort();
    return codigos.join(',');
}

/// Types `texto` into the cell of `coluna` of the current row, as a user would, and presses Enter; a refused
/// value comes back marked in its cell, then told, through the event queue. Returns the messages told.
QStringList digita(grid::Grid& grade, int coluna, const QString& texto)
{
    grade.setFocus();
    grade.setFocusedColumn(coluna);
    QTableView* view = grade.view();
    view->edit(view->currentIndex());
    QWidget* editor = grade.activeEditor();
    EXPECT_NE(editor, nullptr);
    if (!editor)
        return {};
    QTest::keyClicks(editor, texto);
    testsupport::ModalAnswers recusa(testsupport::pressButtons());
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // Enter stores the value, or the grid refuses it
    if (!grade.refusedValueError().isEmpty()) {
        // The cell opens again, marked, and then tells why, through the event queue.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !recusa.shown.empty(); })) << texto.toStdString();
        // Back at the window, as the user is once the message closes.
        grade.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(grade.window()));
    }
    return recusa.texts();
}

// A free product found through the search (F3 on its code) is linked with the yields typed, an empty one
// as 0; the search then no longer offers it, and the families that mirror this one list it.
TEST_F(ParametrosRendimentoProduto, AFreeProductIsLinkedWithItsYields)
{
    QString oferecidos, depois;
    abreGrupos(1, 1, [&] {
        Detalhe& d = detalhe();
        ASSERT_EQ(produtos().recordCount(), 2);
        d.b_addProdutoGrupo->click();
        ASSERT_EQ(produtos().state(), db::DataSetState::Insert);
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            TF_PesquisaGlobal5& p = *F_PesquisaGlobal5;
            oferecidos = listados(p);
            ASSERT_TRUE(p.Query->locate("Código", {"951"}));
            p.B_OK->click();
        });
        QTest::keyClick(d.grdProdGrp->view(), Qt::Key_F3);
        ativa(d);
        EXPECT_EQ(produtos().fieldByName("DESCRICAO").asString(), "CARNE MOÍDA");
        EXPECT_EQ(produtos().fieldByName("DESCRICAO_RENDIMENTO_COMPOSTO").asString(), "Não");
        produtos().fieldByName("RENDIMENTO_PADRAO").setValue(4.5);
        d.grdGrupo->setFocus();
        EXPECT_EQ(produtos().state(), db::DataSetState::Browse) << "written on leaving the grid";
        EXPECT_EQ(produtos().recordCount(), 3);

        d.b_addProdutoGrupo->click();
        testsupport::ModalAnswers denovo([&](QWidget*) {
            depois = listados(*F_PesquisaGlobal5);
            F_PesquisaGlobal5->B_Cancela->click();
        });
        d.grdProdGrp->pressButton();
        produtos().cancel();
    });
    EXPECT_EQ(oferecidos, "901,902,903,951,952");
    EXPECT_EQ(depois, "901,902,903,952");
    EXPECT_EQ(produtosDoGrupo(1), "911:3.2/3 912:9.5/9 951:4.5/0");
    EXPECT_EQ(produtosDasCopias(), "7:911:3.2/3 7:912:9.5/9 7:951:4.5/0 8:911:3.2/3 8:912:9.5/9 8:951:4.5/0");
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// A code typed into a new row: an unknown one is marked in its cell; one of another family's group is
// refused with that family's and group's codes and the row dropped; an existing row's product cannot
// change, neither typed nor searched.
TEST_F(ParametrosRendimentoProduto, TypedCodes)
{
    abreGrupos(1, 1, [&] {
        Detalhe& d = detalhe();
        d.b_addProdutoGrupo->click();
        EXPECT_EQ(digita(*d.grdProdGrp, 0, "X-99"), QStringList{"Produto não encontrado !"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.grdProdGrp->editorError().isEmpty(); }));
        EXPECT_EQ(d.grdProdGrp->editorError(), "Produto não encontrado !");
        EXPECT_EQ(produtos().state(), db::DataSetState::Insert);

        testsupport::ModalAnswers outraFamilia(testsupport::pressButtons());
        produtos().cancel();
        d.b_addProdutoGrupo->click();
        produtos().fieldByName("CODIGO_PRODUTO").setValue("921");
        d.grdGrupo->setFocus();
        EXPECT_EQ(outraFamilia.texts(), QStringList{"Este produto pertence à Família 20, Grupo 21!"});
        ativa(d);
        EXPECT_EQ(produtos().state(), db::DataSetState::Browse);
        EXPECT_EQ(produtos().recordCount(), 2) << "the row is dropped";

        ASSERT_TRUE(produtos().locate("CODIGO_PRODUTO", {"911"}));
        d.b_updProdutoGrupo->click();
        d.grdProdGrp->column(0).setReadOnly(false);
        digita(*d.grdProdGrp, 0, "2");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.grdProdGrp->editorError().isEmpty(); }));
        EXPECT_EQ(d.grdProdGrp->editorError(), Inalteravel);
        testsupport::ModalAnswers aviso(testsupport::pressButtons());
        d.grdProdGrp->setFocusedColumn(0);
        d.grdProdGrp->pressButton();
        ASSERT_EQ(aviso.shown.size(), 1u);
        EXPECT_EQ(aviso.shown.front().text, Inalteravel);
        EXPECT_EQ(aviso.shown.front().caption, ".:: Advertência ::.");
        produtos().cancel();
    });
    EXPECT_EQ(produtosDoGrupo(1), "911:3.2/3 912:9.5/9");
    EXPECT_EQ(produtosDoGrupo(5), "921:12/11.5");
}

// Yields changed in a family's own group go to the product; in a mirror copy, to the copy's row only.
TEST_F(ParametrosRendimentoProduto, YieldsOfAProductOrOfItsCopy)
{
    struct Caso {
        int familia;
        const char* produtos;
        const char* copias;
    };
    const Caso casos[] = {
        {1, "911:3.5/3.1 912:9.5/9", "7:911:3.2/3 7:912:9.5/9 8:911:3.2/3 8:912:9.5/9"},
        {7, "911:3.5/3.1 912:9.5/9", "7:911:5/6 7:912:9.5/9 8:911:3.2/3 8:912:9.5/9"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.familia);
        abreGrupos(caso.familia, 0, [&] {
            Detalhe& d = detalhe();
            ASSERT_TRUE(produtos().locate("CODIGO_PRODUTO", {"911"}));
            d.b_updProdutoGrupo->click();
            ASSERT_EQ(produtos().state(), db::DataSetState::Edit);
            const bool copia = caso.familia == 7;
            digita(*d.grdProdGrp, 2, copia ? "5" : "3,5");
            digita(*d.grdProdGrp, 3, copia ? "6" : "3,1");
            d.grdGrupo->setFocus();
            EXPECT_EQ(produtos().state(), db::DataSetState::Browse);
        });
        EXPECT_EQ(produtosDoGrupo(1), caso.produtos);
        EXPECT_EQ(produtosDasCopias(), caso.copias);
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// Removing product 912 (2 compositions, a cut structure in group 11 and its copies in the mirror groups):
// both questions come first and a No to either changes nothing; Yes to both removes all of it.
TEST_F(ParametrosRendimentoProduto, RemovingAProduct)
{
    const QString composicao =
        QStringLiteral("Existem 2 grupos na composição.\nSe excluir este produto a "
                       "composição será excluída também.\n\nDeseja confirmar a exclusão?");
    const QString estrutura =
        QStringLiteral("Existem 1 estrutura de cortes.\nSe excluir este produto a estrutura de cortes será "
                       "excluída também.\n\nDeseja confirmar a exclusão?");
    const auto estado = [] {
        return texto(
            "select concat((select count(*) from orven_pcp.familia_composicao_produto"
            " where sequencial_produto = 912), '/',"
            " (select count(*) from orven_pcp.estrutura_corte where sequencial_produto = 912), '/',"
            " (select count(*) from orven_pcp.grupo_espelho_produto where sequencial_produto = 912), '/',"
            " (select concat_ws(':', id_grupo, rendimento_padrao, rendimento_reprocesso)"
            "    from orven_ven.produto where sequencial_produto = 912))");
    };
    struct Caso {
        QStringList respostas;
        QStringList perguntas;
        const char* depois;
    };
    const Caso casos[] = {
        {{"&Não"}, {"Deseja excluir o Registro?"}, "2/3/2/1:9.5:9"},
        {{"&Sim", "&Não"}, {"Deseja excluir o Registro?", composicao}, "2/3/2/1:9.5:9"},
        {{"&Sim", "&Sim", "&Não"}, {"Deseja excluir o Registro?", composicao, estrutura}, "2/3/2/1:9.5:9"},
        {{"&Sim", "&Sim", "&Sim"}, {"Deseja excluir o Registro?", composicao, estrutura}, "0/0/0/0:0"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.respostas.join(',').toStdString());
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        lista->B_LocalizaClick();
        QStringList perguntas;
        abreGrupos(1, 1, [&] {
            ASSERT_TRUE(produtos().locate("CODIGO_PRODUTO", {"912"}));
            testsupport::ModalAnswers respostas(testsupport::pressButtons(caso.respostas));
            detalhe().b_delProdutoGrupo->click();
            perguntas = respostas.texts();
            EXPECT_EQ(produtos().locate("CODIGO_PRODUTO", {"912"}), caso.depois[0] != '0');
        });
        EXPECT_EQ(perguntas, caso.perguntas);
        EXPECT_EQ(estado(), caso.depois);
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// A product that another user links to a group between the check and the link (a trigger plays that
// user, inside the link's transaction): the link writes nothing, names the group that holds it and drops
// the row.
TEST_F(ParametrosRendimentoProduto, ALinkLostToAnotherUser)
{
    library->exec(
        "create function toma() returns trigger language plpgsql as $$ begin"
        " if pg_trigger_depth() = 1 then"
        "   update orven_ven.produto set id_grupo = 5 where sequencial_produto = old.sequencial_produto;"
        "   return null;"
        " end if;"
        " return new; end $$;"
        "create trigger toma before update on orven_ven.produto for each row"
        " when (old.sequencial_produto = 951) execute function toma()");
    QStringList mensagens;
    abreGrupos(1, 1, [&] {
        Detalhe& d = detalhe();
        d.b_addProdutoGrupo->click();
        produtos().fieldByName("CODIGO_PRODUTO").setValue("951");
        produtos().fieldByName("RENDIMENTO_PADRAO").setValue(4);
        testsupport::ModalAnswers aviso(testsupport::pressButtons());
        d.grdGrupo->setFocus();
        mensagens = aviso.texts();
        EXPECT_EQ(produtos().state(), db::DataSetState::Browse);
        EXPECT_FALSE(produtos().locate("CODIGO_PRODUTO", {"951"}));
    });
    library->exec("drop trigger toma on orven_ven.produto; drop function toma()");
    EXPECT_EQ(mensagens, QStringList{"Este produto pertence à Família 20, Grupo 21!"});
    EXPECT_EQ(produtosDoGrupo(1), "911:3.2/3 912:9.5/9");
    EXPECT_EQ(produtosDasCopias(), "7:911:3.2/3 7:912:9.5/9 8:911:3.2/3 8:912:9.5/9");
}

// A free product chosen in the search (F3 on a new row's code) that another user deletes meanwhile is told as
// that user's change, and nothing is linked: deleted while the search lists it, before the lookup that fills
// the row (which stays empty), or held deleted until the link waits for it, after that lookup (the row stays
// as typed). Esc gives the row up.
TEST_F(ParametrosRendimentoProduto, AProductChosenThatAnotherUserDeletedIsToldAndNotLinked)
{
    const std::string apaga = "DELETE FROM orven_ven.produto WHERE sequencial_produto = 951";
    for (const bool aposBusca : {false, true}) {
        SCOPED_TRACE(aposBusca ? "after its lookup" : "before its lookup");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        lista->B_LocalizaClick();
        reported.clear();
        abreGrupos(1, 1, [&] {
            Detalhe& d = detalhe();
            d.b_addProdutoGrupo->click();
            std::optional<outrousuario::AlteracaoPendente> outro;
            if (aposBusca)
                outro.emplace(apaga);
            {
                testsupport::ModalAnswers pesquisa(
                    outrousuario::escolhe("Código", "951", aposBusca ? std::string() : apaga));
                QTest::keyClick(d.grdProdGrp->view(), Qt::Key_F3);
            }
            ativa(d);
            if (aposBusca) {
                EXPECT_EQ(produtos().fieldByName("DESCRICAO").asString(), "CARNE MOÍDA");
                produtos().fieldByName("RENDIMENTO_PADRAO").setValue(4.5);
                d.grdGrupo->setFocus();
            }
            outro.reset();
            EXPECT_EQ(produtos().state(), db::DataSetState::Insert);
            EXPECT_EQ(produtos().fieldByName("CODIGO_PRODUTO").asString(), aposBusca ? "951" : "");
            d.grdProdGrp->setFocus();
            QTest::keyClick(d.grdProdGrp->view(), Qt::Key_Escape);
            EXPECT_EQ(produtos().state(), db::DataSetState::Browse);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)});
        EXPECT_EQ(produtosDoGrupo(1), "911:3.2/3 912:9.5/9");
        EXPECT_EQ(texto("select count(*) from orven_ven.produto where sequencial_produto = 951"), "0");
    }
}

// Another user, while product 911's yield is being changed here, takes it out of the group, or changes that
// yield: "&Grava" is refused with the message, once, and nothing is written (the product is not put back,
// nor its rows in the copies). Esc on the row gives the change up and shows the row as it now is; another
// change is then saved and the window closes. "&Sair" asks, and No leaves the window with nothing written.
TEST_F(ParametrosRendimentoProduto, AChangeThatAnotherUsersOvertookIsToldOnceAndCanBeGivenUp)
{
    struct Caso {
        const char* outro;
        bool esc;
        const char* lista; ///< the products listed after Esc
        const char* grupo; ///< the group's products when the window is closed
        const char* copias;
    };
    const Caso casos[] = {
        {"update orven_ven.produto set id_grupo = null, rendimento_padrao = 0, rendimento_reprocesso = 0"
         " where sequencial_produto = 911;"
         " delete from orven_pcp.grupo_espelho_produto where sequencial_produto = 911",
         true, "912", "912:9.75/9", "7:912:9.5/9 8:912:9.5/9"},
        {"update orven_ven.produto set rendimento_padrao = 4 where sequencial_produto = 911", true, "911,912",
         "911:4/3 912:9.75/9", "7:911:3.2/3 7:912:9.5/9 8:911:3.2/3 8:912:9.5/9"},
        {"update orven_ven.produto set rendimento_padrao = 4 where sequencial_produto = 911", false, "",
         "911:4/3 912:9.5/9", "7:911:3.2/3 7:912:9.5/9 8:911:3.2/3 8:912:9.5/9"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.outro);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        lista->B_LocalizaClick();
        reported.clear();
        QStringList perguntas;
        abreGrupos(1, 1, [&] {
            Detalhe& d = detalhe();
            ASSERT_TRUE(produtos().locate("CODIGO_PRODUTO", {"911"}));
            d.b_updProdutoGrupo->click();
            digita(*d.grdProdGrp, 2, "2,75");
            db::Database outro;
            outro.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
            outro.exec(QString::fromUtf8(caso.outro));

            d.B_Grava->click();
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)});
            EXPECT_EQ(produtos().state(), db::DataSetState::Edit) << "the change stays as typed";
            if (!caso.esc) {
                testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                d.B_Sair->click();
                perguntas = pergunta.texts();
                EXPECT_FALSE(d.isVisible());
                return;
            }
            QTest::keyClick(d.grdProdGrp->view(), Qt::Key_Escape);
            ASSERT_TRUE(d.isVisible()) << "Esc on the row gives the row up, not the window";
            EXPECT_EQ(produtos().state(), db::DataSetState::Browse);
            QStringList listados;
            for (produtos().first(); !produtos().eof(); produtos().next())
                listados << produtos().fieldByName("CODIGO_PRODUTO").asString();
            EXPECT_EQ(listados.join(','), caso.lista);
            if (produtos().locate("CODIGO_PRODUTO", {"911"})) {
                EXPECT_EQ(produtos().fieldByName("RENDIMENTO_PADRAO").asString(), "4");
            }

            ASSERT_TRUE(produtos().locate("CODIGO_PRODUTO", {"912"}));
            d.b_updProdutoGrupo->click();
            digita(*d.grdProdGrp, 2, "9,75");
            testsupport::ModalAnswers nenhuma(testsupport::pressButtons());
            d.B_Grava->click();
            EXPECT_FALSE(d.isVisible());
            EXPECT_TRUE(nenhuma.texts().isEmpty()) << nenhuma.texts().join('\n').toStdString();
        });
        EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)}) << "one message for the one refusal";
        EXPECT_EQ(perguntas,
                  caso.esc ? QStringList{} : QStringList{"Dados alterados. Deseja gravar o registro?"});
        EXPECT_EQ(produtosDoGrupo(1), caso.grupo);
        EXPECT_EQ(produtosDasCopias(), caso.copias);
    }
}

// The buttons of "Composição" and "Estrutura Cortes" check the product and the group, then open their
// dialog.
TEST_F(ParametrosRendimentoProduto, DialogChecks)
{
    const QString naoComposto = QStringLiteral(
        "Este produto não está marcado como \"Rendimento Composto\" no cadastro de Produtos!\n\nAltere o "
        "cadastro de Produto para poder cadastrar a composição.");
    const QString naoPrimario =
        QStringLiteral("Atenção! Este grupo selecionado não esta cadastrado como Primário.");
    struct Caso {
        int grupo;
        const char* produto;
        int coluna;
        QString aberto;
    };
    const Caso casos[] = {
        {1, "911", 4, naoComposto},
        {1, "912", 4, "F_ParametrosRendimentoDetalheComposto"},
        {4, "913", 5, naoPrimario},
        {1, "912", 5, "F_ParametrosRendimentoDetalheEstruturaCortes"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.produto << " " << caso.coluna);
        abreGrupos(1, caso.grupo, [&] {
            Detalhe& d = detalhe();
            ASSERT_TRUE(produtos().locate("CODIGO_PRODUTO", {caso.produto}));
            d.grdProdGrp->setFocus();
            d.grdProdGrp->setFocusedColumn(caso.coluna);
            testsupport::ModalAnswers janela([](QWidget* w) { w->close(); });
            QTest::keyClick(d.grdProdGrp->view(), Qt::Key_F3);
            ASSERT_EQ(janela.shown.size(), 1u);
            const auto& aberto = janela.shown.front();
            EXPECT_EQ(aberto.text.isEmpty() ? aberto.name : aberto.text, caso.aberto);
        });
    }
}

// Ins in the product grid adds a product to the group, not a family.
// A yield the grid refused stops every save of the window, with the family's change typed beside it: by
// "&Grava", its menu item, "&Sair" or the window's close answered Yes, the cell's message shows and nothing
// is written; answered No, the window closes and the change and the value refused are dropped.
TEST_F(ParametrosRendimentoProduto, AYieldTheGridRefusedStopsEverySaveOfTheWindow)
{
    const QString recusa = QStringLiteral("'5.5' não é um valor numérico válido para o campo 'Rendimento "
                                          "Produção': use a vírgula como separador decimal (5,5).");
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    const struct {
        const char* caminho;
        std::function<void(Detalhe&)> salva;
        QStringList respostas;
        QStringList mensagens;
        bool fecha;
    } casos[] = {
        {"Grava", [](Detalhe& d) { d.B_Grava->click(); }, {}, {recusa}, false},
        {"Grava1", [](Detalhe& d) { d.Grava1->trigger(); }, {}, {recusa}, false},
        {"Sair, Sim",
         [](Detalhe& d) { d.B_Sair->click(); },
         {QStringLiteral("&Sim")},
         {pergunta, recusa},
         false},
        {"close, Sim", [](Detalhe& d) { d.close(); }, {QStringLiteral("&Sim")}, {pergunta, recusa}, false},
        {"close, Não", [](Detalhe& d) { d.close(); }, {QStringLiteral("&Não")}, {pergunta}, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        abreGrupos(1, 1, [&] {
            Detalhe& d = detalhe();
            d.DBEdit4->setFocus();
            d.DBEdit4->selectAll();
            QTest::keyClicks(d.DBEdit4, "111,5");
            ASSERT_TRUE(produtos().locate("CODIGO_PRODUTO", {"911"}));
            d.b_updProdutoGrupo->click();
            digita(*d.grdProdGrp, 2, "5.5");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !d.grdProdGrp->editorError().isEmpty(); }));
            testsupport::ModalAnswers respostas(testsupport::pressButtons(caso.respostas));
            caso.salva(d);
            EXPECT_EQ(respostas.texts(), caso.mensagens);
            EXPECT_EQ(d.isVisible(), !caso.fecha);
            if (caso.fecha)
                return;
            EXPECT_TRUE(QTest::qWaitFor([&] { return d.focusWidget() == d.grdProdGrp->activeEditor(); }))
                << "the focus goes to the cell";
            d.grdProdGrp->discardRefusedValue();
            produtos().cancel();
        });
        EXPECT_EQ(committed("select peso_medio from orven_pcp.familia where id_familia = 1"), "105");
        EXPECT_EQ(produtosDoGrupo(1), "911:3.2/3 912:9.5/9");
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

TEST_F(ParametrosRendimentoProduto, InsertInTheProductGrid)
{
    abreGrupos(1, 1, [&] {
        Detalhe& d = detalhe();
        d.grdProdGrp->setFocus();
        QTest::keyClick(d.grdProdGrp->view(), Qt::Key_Insert);
        EXPECT_EQ(produtos().state(), db::DataSetState::Insert);
        EXPECT_EQ(familia().state(), db::DataSetState::Edit);
        produtos().cancel();
    });
}

} // namespace

#include "DialogoProdutoFixture.h"
#include "yield/U_ParametrosRendimentoDetalheComposto.h"

namespace {

using Composto = TF_ParametrosRendimentoDetalheComposto;

const QString Encontrado = QStringLiteral("O Grupo informado não foi encontrado ou já foi adicionado.");
const QString JaAdicionado = QStringLiteral("Grupo não encontrado ou já adicionado!");

class ParametrosRendimentoDetalheComposto : public DialogoProdutoFixture {
protected:
    void SetUp() override
    {
        DialogoProdutoFixture::SetUp();
        // 911 is composed too, without a composition yet.
        library->exec(QStringLiteral("update orven_ven.produto set rendimento_composto = 1"));
    }

    /// The composition dialog of the product coded `produto` of group 11.
    void composicao(const char* produto, const std::function<void(Composto&)>& acao)
    {
        dialogo<Composto>(F_ParametrosRendimentoDetalheComposto, 1, 1, produto, 4, acao);
    }

    /// The composition of a product as "group:share/yield" in group-code order.
    static QString composicaoDe(int produto)
    {
        return texto(
            QStringLiteral("select string_agg(concat(g.codigo_grupo, ':', c.porcentagem_composicao, '/',"
                           " c.rendimento_padrao), ' ' order by g.codigo_grupo)"
                           " from orven_pcp.familia_composicao_produto c"
                           " join orven_pcp.grupo g on g.id_grupo = c.id_grupo"
                           " where c.sequencial_produto = %1")
                .arg(produto)
                .toUtf8()
                .constData());
    }
};

// A new row is saved on closing, after the yield, then the share, then the group are checked; a share of
// any size and a group of another family are taken.
TEST_F(ParametrosRendimentoDetalheComposto, SaveRules)
{
    const QString rendimento = QStringLiteral("O Rendimento padrão deve ser maior que 0 (zero)!");
    const QString composicao_ = QStringLiteral("A composição deve ser maior que 0 (zero)!");
    struct Caso {
        QVariant codigo;
        double parte;
        double rendimento;
        QString mensagem;
        const char* depois;
    };
    const Caso casos[] = {
        {13, 0, 0, rendimento, ""},          {13, -5, 4, composicao_, ""},     {13, 30, -1, rendimento, ""},
        {QVariant(), 30, 4, Encontrado, ""}, // a new row given values is not dropped without a word
        {999, 30, 4, Encontrado, ""},        {13, 150, 4.5, {}, "13:150/4.5"}, {21, 20, 10, {}, "21:20/10"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo.toString().toStdString() + " " + std::to_string(caso.parte));
        library->exec(QStringLiteral(
            "delete from orven_pcp.familia_composicao_produto where sequencial_produto = 911"));
        QStringList mensagens;
        composicao("911", [&](Composto& c) {
            db::Query& q = c.Q_FamCompProd;
            ASSERT_EQ(q.state(), db::DataSetState::Insert) << "a new row on show";
            q.fieldByName("CODIGO_GRUPO").setValue(caso.codigo);
            q.fieldByName("PORCENTAGEM_COMPOSICAO").setValue(caso.parte);
            q.fieldByName("RENDIMENTO_PADRAO").setValue(caso.rendimento);
            testsupport::ModalAnswers aviso(testsupport::pressButtons());
            c.B_Sair->click();
            mensagens = aviso.texts();
            if (!aviso.shown.empty()) {
                EXPECT_EQ(aviso.shown.front().caption, ".:: Advertência ::.");
                EXPECT_TRUE(c.isVisible()) << "a refused row keeps the dialog open";
                EXPECT_EQ(q.state(), db::DataSetState::Insert);
                q.cancel();
            }
        });
        EXPECT_EQ(mensagens, caso.mensagem.isEmpty() ? QStringList{} : QStringList{caso.mensagem});
        EXPECT_EQ(composicaoDe(911), caso.depois);
        EXPECT_EQ(celulaDepois, *caso.depois ? "Sim (1)" : "Sim (0)") << "the product list is read again";
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// A group already in the composition (11 and 21 for 912) is not offered by the search, is refused in the
// cell (as is a code that is no number) and by the save; a row kept on its own group saves again.
TEST_F(ParametrosRendimentoDetalheComposto, AGroupOnlyOnce)
{
    QString oferecidos;
    QStringList mensagens;
    composicao("912", [&](Composto& c) {
        db::Query& q = c.Q_FamCompProd;
        ASSERT_EQ(q.recordCount(), 2);
        c.b_addProdutoGrupo->click();
        q.fieldByName("CODIGO_GRUPO").setValue(21);
        q.fieldByName("PORCENTAGEM_COMPOSICAO").setValue(5);
        q.fieldByName("RENDIMENTO_PADRAO").setValue(5);
        testsupport::ModalAnswers aviso(testsupport::pressButtons());
        c.B_Sair->click();
        mensagens = aviso.texts();
        q.cancel();

        ASSERT_TRUE(q.locate("CODIGO_GRUPO", {11}));
        c.b_updProdutoGrupo->click();
        EXPECT_EQ(digita(*c.grdComposicao, 2, "70"), QString());
    });
    composicao("912", [&](Composto& c) {
        c.b_addProdutoGrupo->click();
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            oferecidos = listados(*F_PesquisaGlobal5);
            F_PesquisaGlobal5->B_Cancela->click();
        });
        c.grdComposicao->setFocusedColumn(0);
        c.grdComposicao->pressButton();
        GrupoFixture::ativa(c);
        for (const char* digitado : {"11", "21", "abc", "-", "1e999"})
            EXPECT_EQ(digita(*c.grdComposicao, 0, QString::fromLatin1(digitado)), JaAdicionado) << digitado;
        c.Q_FamCompProd.cancel();
    });
    EXPECT_FALSE(oferecidos.split(',').contains("11"));
    EXPECT_FALSE(oferecidos.split(',').contains("21"));
    EXPECT_TRUE(oferecidos.split(',').contains("13"));
    EXPECT_EQ(mensagens, QStringList{Encontrado});
    EXPECT_EQ(composicaoDe(912), "11:70/9 21:20/10");
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// Closing writes only what was changed: a new row left empty, or a row put into editing and left as it
// was, writes nothing; the search on a row being browsed puts it into editing and fills it; a stored row
// whose code was emptied is refused on closing, not dropped.
TEST_F(ParametrosRendimentoDetalheComposto, Closing)
{
    composicao("911", [&](Composto& c) { EXPECT_EQ(c.Q_FamCompProd.state(), db::DataSetState::Insert); });
    EXPECT_EQ(composicaoDe(911), "");

    composicao("912", [&](Composto& c) {
        c.b_updProdutoGrupo->click();
        EXPECT_EQ(c.Q_FamCompProd.state(), db::DataSetState::Edit);
    });
    EXPECT_EQ(composicaoDe(912), "11:80/9 21:20/10");

    composicao("912", [&](Composto& c) {
        db::Query& q = c.Q_FamCompProd;
        ASSERT_TRUE(q.locate("CODIGO_GRUPO", {11}));
        ASSERT_EQ(q.state(), db::DataSetState::Browse);
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            ASSERT_TRUE(F_PesquisaGlobal5->Query->locate("Código", {13}));
            F_PesquisaGlobal5->B_OK->click();
        });
        c.grdComposicao->setFocus();
        c.grdComposicao->setFocusedColumn(0);
        c.grdComposicao->pressButton();
        EXPECT_EQ(q.state(), db::DataSetState::Edit);
        EXPECT_EQ(q.fieldByName("DESCRICAO_GRUPO").asString(), "SEBO E APARAS");
    });
    EXPECT_EQ(composicaoDe(912), "13:80/9 21:20/10");

    QStringList mensagens;
    composicao("912", [&](Composto& c) {
        db::Query& q = c.Q_FamCompProd;
        c.b_updProdutoGrupo->click();
        q.fieldByName("CODIGO_GRUPO").clear();
        testsupport::ModalAnswers aviso(testsupport::pressButtons());
        c.B_Sair->click();
        mensagens = aviso.texts();
        EXPECT_TRUE(c.isVisible());
        q.cancel();
    });
    EXPECT_EQ(mensagens, QStringList{Encontrado});
    EXPECT_EQ(composicaoDe(912), "13:80/9 21:20/10");
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// Deleting asks first; Yes deletes at once.
TEST_F(ParametrosRendimentoDetalheComposto, Deleting)
{
    for (const char* resposta : {"&Não", "&Sim"}) {
        QStringList perguntas;
        composicao("912", [&](Composto& c) {
            ASSERT_TRUE(c.Q_FamCompProd.locate("CODIGO_GRUPO", {21}));
            testsupport::ModalAnswers pergunta(testsupport::pressButtons({resposta}));
            c.b_delProdutoGrupo->click();
            perguntas = pergunta.texts();
        });
        EXPECT_EQ(perguntas, QStringList{"Deseja excluir o Registro?"});
    }
    EXPECT_EQ(composicaoDe(912), "11:80/9");
}

// A group chosen for the composition that another user deletes meanwhile
// (DialogoProdutoFixture::verificaGrupoApagado).
TEST_F(ParametrosRendimentoDetalheComposto, AGroupChosenThatAnotherUserDeletedIsToldAndNotWritten)
{
    verificaGrupoApagado<Composto>(
        F_ParametrosRendimentoDetalheComposto, &Composto::Q_FamCompProd, 4,
        [](db::Query& q) {
            q.fieldByName("PORCENTAGEM_COMPOSICAO").setValue(30);
            q.fieldByName("RENDIMENTO_PADRAO").setValue(4);
        },
        "select count(*) from orven_pcp.familia_composicao_produto where sequencial_produto = 911");
}

// The family window's rights (DialogoProdutoFixture::verificaDireitos), and nothing written under them.
TEST_F(ParametrosRendimentoDetalheComposto, Rights)
{
    verificaDireitos<Composto>(F_ParametrosRendimentoDetalheComposto, &Composto::Q_FamCompProd, 4, "912",
                               "911");
    EXPECT_EQ(composicaoDe(912), "11:80/9 21:20/10");
}

} // namespace

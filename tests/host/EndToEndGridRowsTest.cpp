// The real pcp-host on a copy of the demo plant with the grids of the dialogs and editors: every value stays
// on its own row. A grid's add and delete buttons settle the row being edited first, so a value a cell
// refused is told and never moves to another row; a cell either stores what is typed or opens no editor; a
// new row given values but no key is told before it goes, and Esc on the row gives it up.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using namespace endtoend;

const QString Familia =
    QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos; ");
// The cut structure of PICANHA: RETALHOS 0,35 and SEBO E APARAS 0,50.
const QString Estrutura =
    Familia + QStringLiteral("row grdGrupo \"CORTES NOBRES\"; row grdProdGrp PICANHA;"
                             " cell grdProdGrp \"Estrutura Cortes\"; key grdProdGrp F3; ");
// 0.45 refused in the yield of RETALHOS, told and left in its cell.
const QString Recusado =
    Estrutura + QStringLiteral("row grdComposicao RETALHOS; cell grdComposicao Rendimento;"
                               " key grdComposicao F2 0 . 4 5 Enter; answer OK; ");
const QString Refused = QStringLiteral(
    "'0.45' não é um valor numérico válido para o campo 'Rendimento': use a vírgula como separador decimal "
    "(0,45).");
// The composition of product 1012: groups 12 (80 %, 28 %) and 13 (20 %, 6,5 %).
const QString Composicao = Familia + QStringLiteral("row grdGrupo RETALHOS; row grdProdGrp 1012;"
                                                    " cell grdProdGrp Composição; key grdProdGrp F3; ");

// The cut structure of PICANHA, each row's group with its yield, its mirror copies too.
QString estrutura()
{
    return demoValue(QStringLiteral(
        "SELECT string_agg(concat_ws('=', g.descricao, e.rendimento), ', ' ORDER BY e.id_grupo, g.descricao)"
        " FROM orven_pcp.estrutura_corte e JOIN orven_pcp.grupo g ON g.id_grupo = e.id_grupo_estrutura"
        " JOIN orven_ven.produto p ON p.sequencial_produto = e.sequencial_produto"
        " WHERE p.descricao = 'PICANHA'"));
}

QString composicao()
{
    return demoValue(
        QStringLiteral("SELECT string_agg(concat_ws('|', g.codigo_grupo, c.porcentagem_composicao,"
                       " c.rendimento_padrao), ', ' ORDER BY g.codigo_grupo)"
                       " FROM orven_pcp.familia_composicao_produto c"
                       " JOIN orven_pcp.grupo g ON g.id_grupo = c.id_grupo"
                       " JOIN orven_ven.produto p ON p.sequencial_produto = c.sequencial_produto"
                       " WHERE p.codigo_produto = '1012'"));
}

int familias(const QString& steps, QString& errors)
{
    int exitCode = 0;
    host({QStringLiteral("--run"), steps}, exitCode, errors, QStringLiteral("Ex_F_ParametrosRendimento"));
    return exitCode;
}

// A value the cut structure refused (0.45 on RETALHOS) stops its grid's delete, told again, so that the
// question never comes: RETALHOS is not deleted, and SEBO E APARAS never gets the value. Mended in its cell,
// the value is stored on RETALHOS, its own row.
TEST(EndToEnd, ARefusedValueStopsTheDeleteAndStaysOnItsRow)
{
    const QString antes = estrutura();
    ASSERT_EQ(antes, QStringLiteral("RETALHOS=0.35, SEBO E APARAS=0.50, RETALHOS, SEBO E APARAS"));
    QString errors;
    EXPECT_EQ(
        familias(Recusado + QStringLiteral("click b_delProdutoGrupo; answer Yes; click B_Sair; answer OK;"
                                           " cell grdComposicao Rendimento 0,45; click B_Sair;"
                                           " click B_Grava"),
                 errors),
        1);
    EXPECT_TRUE(errors.contains(QStringLiteral("(answer Yes): the message dialog \"") + Refused + "\""))
        << qPrintable(errors);
    EXPECT_EQ(estrutura(), antes);

    EXPECT_EQ(familias(Recusado + QStringLiteral("click b_delProdutoGrupo; answer OK;"
                                                 " cell grdComposicao Rendimento 0,45; click B_Sair;"
                                                 " click B_Grava"),
                       errors),
              0)
        << qPrintable(errors);
    EXPECT_EQ(estrutura(), QStringLiteral("RETALHOS=0.45, SEBO E APARAS=0.50, RETALHOS, SEBO E APARAS"));
    demoValue(QStringLiteral("UPDATE orven_pcp.estrutura_corte SET rendimento = 0.35 WHERE rendimento = 0.45"
                             " RETURNING 1"));
}

// "Adiciona" over a refused value in RETALHOS (`recusado`) tells it again (`told`) and adds nothing: the row
// stays listed as stored, and Esc in its cell drops the value.
void adicionaSobreRecusado(const QString& recusado, const QString& told)
{
    const QString antes = estrutura() + composicao();
    QString errors;
    EXPECT_EQ(familias(recusado + QStringLiteral("click b_addProdutoGrupo"), errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("a message was left unanswered: \"") + told + "\""))
        << qPrintable(errors);
    EXPECT_FALSE(errors.contains(QStringLiteral("not in edit or insert mode"))) << qPrintable(errors);
    EXPECT_EQ(
        familias(recusado + QStringLiteral("click b_addProdutoGrupo; answer OK; row grdComposicao RETALHOS;"
                                           " key grdComposicao Esc; click B_Sair; click B_Grava"),
                 errors),
        0)
        << qPrintable(errors);
    EXPECT_EQ(estrutura() + composicao(), antes);
}

TEST(EndToEnd, AddingOverAValueTheCutStructureRefusedTellsItAndKeepsItsRow)
{
    adicionaSobreRecusado(Recusado, Refused);
}

TEST(EndToEnd, AddingOverAShareTheCompositionRefusedTellsItAndKeepsItsRow)
{
    adicionaSobreRecusado(Composicao + QStringLiteral("row grdComposicao RETALHOS; click b_updProdutoGrupo;"
                                                      " cell grdComposicao \"% Comp\";"
                                                      " key grdComposicao F2 5 . 5 Enter; answer OK; "),
                          QStringLiteral("'5.5' não é um valor numérico válido para o campo '% Comp': use a "
                                         "vírgula como separador decimal (5,5)."));
}

// The name of a station's scale belongs to the scale catalogue: its cell opens no editor, so nothing can be
// typed there to be dropped at the save.
TEST(EndToEnd, AScaleNameCellTakesNoTyping)
{
    const QString balanca = QStringLiteral(
        "click B_Altera; set PageControl1 \"Estações de Trabalho\"; row DBGrid1 DESOSSA-PC01; click "
        "b_modifica;"
        " set pgcEstacao Balança; row grdBalancaDBTV \"TOLEDO 9091\"; cell grdBalancaDBTV Balança");
    const QString nomes = QStringLiteral("SELECT string_agg(nome_modelo_balanca, ',' ORDER BY id_balanca)"
                                         " FROM orven_pcp.balanca");
    const QString antes = demoValue(nomes);
    parametrosFalham(balanca + QStringLiteral(" xyz"),
                     QStringLiteral("\"xyz\" in Balança: the cell opens no editor"));
    parametros(balanca + QStringLiteral("; key grdBalancaDBTV F2 X Y Z; click B_Grava; click B_Grava"));
    EXPECT_EQ(demoValue(nomes), antes);
}

// A new row given values but not its key is told as the save of such a row tells it, whichever way the user
// leaves it (the dialog's "&Sair", a page turn, "&Grava"), and nothing is stored; Esc on the row itself
// gives it up without a word. One test for each kind of row, so that the shards of the program share them.
struct LinhaSemChave {
    QString exportName;
    QString linha;      ///< steps that leave the new row with values but no key
    QStringList saidas; ///< ways of leaving it, each told
    QString told;
    QString desiste; ///< Esc on the row, then what ends the run well
};

void PrintTo(const LinhaSemChave& caso, std::ostream* os)
{
    *os << caso.linha.toStdString();
}

const QString GrupoFaltando = QStringLiteral("O Grupo informado não foi encontrado ou já foi adicionado.");
const QString ProdutoNovo =
    Familia + QStringLiteral("row grdGrupo \"CORTES NOBRES\"; click b_addProdutoGrupo;"
                             " cell grdProdGrp \"Rendimento Produção\" 5,5; ");

const LinhaSemChave LinhasSemChave[] = {
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Estrutura + QStringLiteral("click b_addProdutoGrupo; cell grdComposicao Rendimento 0,3; "),
     {QStringLiteral("click B_Sair")},
     GrupoFaltando,
     QStringLiteral("key grdComposicao Esc; click B_Sair; click B_Grava")},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Composicao + QStringLiteral("click b_addProdutoGrupo; cell grdComposicao \"% Comp\" 10;"
                                 " cell grdComposicao Rendimento 50; "),
     {QStringLiteral("click B_Sair")},
     GrupoFaltando,
     QStringLiteral("key grdComposicao Esc; click B_Sair; click B_Grava")},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     ProdutoNovo,
     {QStringLiteral("set PageControl1 Geral"), QStringLiteral("click B_Grava")},
     QStringLiteral("Produto não encontrado!"),
     QStringLiteral("key grdProdGrp Esc; set PageControl1 Geral; click B_Grava")},
    {QStringLiteral("Ex_F_ParametroPCP"),
     QStringLiteral("click B_Altera; set PageControl1 Permissões;"
                    " set PageControl4 \"Liberação Programação Produção\"; click btnAddPermissoes;"
                    " cell cxGridPermissaoUsuario \"Tipo Permissão\" \"Liberar Programação\"; "),
     {QStringLiteral("click B_Grava")},
     QStringLiteral("Usuário não encontrado ou já cadastrado!"),
     QStringLiteral("key cxGridPermissaoUsuario Esc; click B_Grava")},
};

class NovaLinhaSemChave : public ::testing::TestWithParam<LinhaSemChave> {};

TEST_P(NovaLinhaSemChave, IsToldBeforeItGoes)
{
    const LinhaSemChave& c = GetParam();
    const QString guardados =
        QStringLiteral("SELECT concat_ws(' | ', (SELECT count(*) FROM orven_pcp.estrutura_corte),"
                       " (SELECT count(*) FROM orven_pcp.familia_composicao_produto),"
                       " (SELECT string_agg(concat_ws('=', codigo_produto, rendimento_padrao), ','"
                       " ORDER BY codigo_produto) FROM orven_ven.produto WHERE id_grupo IS NOT NULL),"
                       " (SELECT string_agg(concat_ws('=', usuario, tipo_permissao), ','"
                       " ORDER BY id_parametro_usuario_liberacao)"
                       " FROM orven_pcp.parametro_usuario_liberacao))");
    const QString antes = demoValue(guardados);
    for (const QString& sai : c.saidas) {
        falha(c.exportName, c.linha + sai,
              QStringLiteral("a message was left unanswered: \"") + c.told + "\"");
        EXPECT_EQ(demoValue(guardados), antes) << qPrintable(sai);
    }
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"), c.linha + c.desiste}, exitCode, errors, c.exportName);
    EXPECT_EQ(exitCode, 0) << qPrintable(errors);
    EXPECT_EQ(demoValue(guardados), antes);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, NovaLinhaSemChave, ::testing::ValuesIn(LinhasSemChave));

} // namespace

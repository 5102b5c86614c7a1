// The real pcp-host on a copy of the demo plant with the yield parameters: families, groups and their
// products kept through scripted steps, a product that another user removed kept so, a mirror kept while its
// copy is in use, titles and double clicks of
// the lists and searches, and values a field cannot keep as typed refused with nothing stored.
#include <QScopeGuard>

#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "db/Database.h"
#include "db/Errors.h"

namespace {

using namespace endtoend;

// Runs `steps` on the family list and returns its exit code, with what it told in `errors`.
int familias(const QString& steps, QString& errors)
{
    int exitCode = 0;
    host({QStringLiteral("--run"), steps}, exitCode, errors, QStringLiteral("Ex_F_ParametrosRendimento"));
    return exitCode;
}

// What a field cannot keep as it was typed is refused with a message naming the field, and the stored value
// stays: a point in a yield cell (once read as a thousands point) or typed after the decimal comma, key by
// key, in an edit or a cell, a fraction in a whole-number column, a cell typed into where the row may not be
// edited. A value a cell refused stops the save that follows ("&Grava", or the cut structure's close), with
// the other changes of the window, and the message is left for the user. Each case is a test of its own, so
// that the shards of the program share them out.
struct Recusa {
    QString exportName;
    QString steps;
    const char* error;
    QString stored; ///< what must stay as it was
};

void PrintTo(const Recusa& recusa, std::ostream* os)
{
    *os << recusa.steps.toStdString();
}

const QString Produto =
    QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
                   " row grdGrupo \"CORTES NOBRES\"; row grdProdGrp CONTRAFILÉ; ");
const QString Rendimento =
    QStringLiteral("SELECT rendimento_padrao FROM orven_ven.produto WHERE codigo_produto = '1002'");
const QString Familia = QStringLiteral("SELECT concat_ws('|', rendimento_total, peso_medio) FROM "
                                       "orven_pcp.familia WHERE codigo_familia = 10");
const QString Estrutura = QStringLiteral("SELECT string_agg(e.rendimento::text, ',' ORDER BY "
                                         "e.id_estrutura_corte) FROM orven_pcp.estrutura_corte e"
                                         " JOIN orven_ven.produto p ON p.sequencial_produto = "
                                         "e.sequencial_produto WHERE p.codigo_produto = '1002'");
const QString Celula = QStringLiteral("click b_updProdutoGrupo; cell grdProdGrp \"Rendimento Produção\"; "
                                      "key grdProdGrp F2 Ctrl+A Backspace ");
const QString Corte =
    QStringLiteral("cell grdProdGrp \"Estrutura Cortes\"; key grdProdGrp F3;"
                   " cell grdComposicao Rendimento; key grdComposicao F2 Ctrl+A Backspace ");

const Recusa Recusas[] = {
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Produto + QStringLiteral(
                   "click b_updProdutoGrupo; cell grdProdGrp \"Rendimento Produção\" 5.5; click B_Grava"),
     "'5.5' não é um valor numérico válido para o campo 'Rendimento Produção': use a vírgula como "
     "separador decimal (5,5).",
     Rendimento},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Produto + QStringLiteral("cell grdProdGrp \"Rendimento Produção\" 7,5; click B_Grava"),
     "the cell opens no editor", Rendimento},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Produto + Celula + QStringLiteral("5 . 5 Enter; click B_Grava"),
     "'5.5' não é um valor numérico válido para o campo 'Rendimento Produção': use a vírgula como "
     "separador decimal (5,5).",
     Rendimento},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Produto + QStringLiteral("set DBEdit4 111,5; ") + Celula +
         QStringLiteral("1 , 2 3 4 . 5 Enter; click B_Grava"),
     "'1,234.5' não é um valor numérico válido para o campo 'Rendimento Produção': use a vírgula como "
     "separador decimal, sem separador de milhar.",
     Familia},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; key DBEdit3 Ctrl+A Backspace 9 2 "
                    ", 5 . 7 5 Tab;"
                    " click B_Grava"),
     "'92,5.75' não é um valor numérico válido", Familia},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Produto + Corte + QStringLiteral("4 . 5 Enter; click B_Sair; click B_Grava"),
     "'4.5' não é um valor numérico válido para o campo 'Rendimento': use a vírgula como separador "
     "decimal (4,5).",
     Estrutura},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     Produto + Corte + QStringLiteral("1 , 2 3 4 . 5 Enter; click B_Sair; click B_Grava"),
     "'1,234.5' não é um valor numérico válido para o campo 'Rendimento': use a vírgula como separador "
     "decimal, sem separador de milhar.",
     Estrutura},
    {QStringLiteral("Ex_F_ParametroPCP"),
     QStringLiteral("row DBGrid1 \"FRIGORÍFICO SERRA AZUL S.A.\"; click B_Altera; set PageControl1 "
                    "\"Pesagem Geral\";"
                    " key DBEdit25 Ctrl+A Backspace 1 , 2 3 4 . 5 Tab; click B_Grava"),
     "'1,234.5' não é um valor numérico válido",
     QStringLiteral("SELECT string_agg(tara_carretilha::text, ',' ORDER BY codigo_empresa) FROM "
                    "orven_pcp.parametros")},
    {QStringLiteral("Ex_F_ParametrosRendimento"),
     QStringLiteral("click B_Novo; set DBEdit1 61,5; set DBEdit2 \"desossa fracionada\"; click B_Grava"),
     "'61,5' não é um valor inteiro válido para o campo 'codigo_familia'.",
     QStringLiteral("SELECT count(*) FROM orven_pcp.familia")},
    {QStringLiteral("Ex_F_ParametroPCP"),
     QStringLiteral(
         "click B_Altera; set PageControl1 \"Estações de Trabalho\"; dblclick DBGrid1 DESOSSA-PC01;"
         " set pgcEstacao Leitor; set edtTamanhoStringLeitor1 123456; click B_Grava; click B_Grava"),
     "O intervalo permitido é de -99999 a 99999.",
     QStringLiteral(
         "SELECT tamanho_string_leitor FROM orven_pcp.parametro_balanca WHERE estacao = 'DESOSSA-PC01'")},
};

class ValorRecusado : public ::testing::TestWithParam<Recusa> {};

TEST_P(ValorRecusado, IsRefusedAndNothingIsStored)
{
    const Recusa& c = GetParam();
    const QString antes = demoValue(c.stored);
    falha(c.exportName, c.steps, QString::fromUtf8(c.error));
    EXPECT_EQ(demoValue(c.stored), antes) << qPrintable(c.steps);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, ValorRecusado, ::testing::ValuesIn(Recusas));

// A yield typed with a point is refused saying that the field takes a decimal comma, with the value as it is
// typed here, in the session's language.
TEST(EndToEnd, ADecimalPointIsRefusedWithTheValueAsItIsTypedHere)
{
    const QString steps = QStringLiteral(
        "row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos; row grdGrupo \"CORTES "
        "NOBRES\";"
        " row grdProdGrp CONTRAFILÉ; click b_updProdutoGrupo; cell grdProdGrp \"Rendimento Produção\" 5.5");
    const std::pair<const char*, const char*> cases[] = {
        {"1", "'5.5' não é um valor numérico válido para o campo 'Rendimento Produção': use a vírgula como "
              "separador decimal (5,5)."},
        {"3", "'5.5' is not a valid number for the field 'Rendimento Produção': use a comma as the decimal "
              "separator (5,5)."},
    };
    for (const auto& [language, message] : cases) {
        int exitCode = 0;
        QString errors;
        host({QStringLiteral("--language"), QString::fromLatin1(language), QStringLiteral("--run"), steps},
             exitCode, errors, QStringLiteral("Ex_F_ParametrosRendimento"));
        EXPECT_EQ(exitCode, 1) << language;
        EXPECT_TRUE(errors.contains(QStringLiteral("\"5.5\" refused in Rendimento Produção: ") +
                                    QString::fromUtf8(message)))
            << qPrintable(errors);
    }
}

// A family code or a mirror code typed with a point is refused saying that the field takes a whole number,
// in the session's language, never with the decimal comma's hint.
TEST(EndToEnd, APointInAWholeNumberCodeIsRefusedAsNoWholeNumber)
{
    const QString novo = QStringLiteral("click B_Novo; set DBEdit1 5.5");
    const QString espelho =
        QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO ESPELHO\"; click B_Altera; set edtFamiliaEspelho 5.5");
    const struct {
        const char* language;
        QString steps;
        const char* message;
    } cases[] = {
        {"1", novo, "'5.5' não é um valor inteiro válido para o campo 'codigo_familia'."},
        {"3", espelho, "'5.5' is not a valid whole number for the field 'codigo_familia_espelho'."},
    };
    for (const auto& c : cases) {
        int exitCode = 0;
        QString errors;
        host(
            {QStringLiteral("--language"), QString::fromLatin1(c.language), QStringLiteral("--run"), c.steps},
            exitCode, errors, QStringLiteral("Ex_F_ParametrosRendimento"));
        EXPECT_EQ(exitCode, 1) << qPrintable(c.steps);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << qPrintable(errors);
        EXPECT_FALSE(errors.contains(QStringLiteral("(5,5)"))) << qPrintable(errors);
    }
}

// A yield cell refused as typed holds the focus, and says why each time the user tries to leave it: when
// Enter refuses it, and again at a click on the family's description, which changes nothing.
TEST(EndToEnd, ARefusedCellSaysWhyWhenTheUserTriesToLeaveIt)
{
    const QString familia =
        QStringLiteral("SELECT descricao FROM orven_pcp.familia WHERE codigo_familia = 10");
    const QString antes = demoValue(familia);
    falha(QStringLiteral("Ex_F_ParametrosRendimento"),
          QStringLiteral(
              "row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
              " row grdGrupo \"CORTES NOBRES\"; row grdProdGrp CONTRAFILÉ; click b_updProdutoGrupo;"
              " cell grdProdGrp \"Rendimento Produção\"; key grdProdGrp F2 Ctrl+A Backspace 5 . 5 Enter;"
              " answer OK; set DBEdit2 \"DESOSSA X\""),
          QStringLiteral("a message was left unanswered: \"'5.5' não é um valor numérico válido para o campo"
                         " 'Rendimento Produção': use a vírgula como separador decimal (5,5).\""));
    EXPECT_EQ(demoValue(familia), antes);
}

// "No" to a mirror question, the mirror removed (its box cleared, then "&Grava") or changed (another code
// left), puts back the mirror the family keeps, its code and name: the window then saves ("&Grava") or
// closes (the host's close, "&Sair", Esc) asking nothing, and family 70 keeps its mirror and its copies.
TEST(EndToEnd, NoToAMirrorQuestionShowsTheMirrorTheFamilyKeeps)
{
    const QString estado = QStringLiteral(
        "select concat_ws(' | ', f.id_familia_espelho, (select string_agg(concat_ws('/', g.id_grupo,"
        " g.codigo_grupo, g.id_grupo_espelho), ',' order by g.id_grupo) from orven_pcp.grupo g"
        " where g.id_familia = f.id_familia)) from orven_pcp.familia f where f.codigo_familia = 70");
    const QString antes = demoValue(estado);
    ASSERT_TRUE(antes.startsWith(QStringLiteral("1 | "))) << qPrintable(antes);
    const QString familia = QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO ESPELHO\"; click B_Altera; ");
    const QString troca = familia + QStringLiteral("set edtFamiliaEspelho 20; answer No");
    for (const QString& steps :
         {familia + QStringLiteral("set ckbFamiliaEspelho 0; click B_Grava; answer No; click B_Grava"),
          troca + QStringLiteral("; click B_Grava"), troca, troca + QStringLiteral("; click B_Sair"),
          troca + QStringLiteral("; key edtFamiliaEspelho Esc")}) {
        QString errors;
        EXPECT_EQ(familias(steps, errors), 0) << qPrintable(steps) << qPrintable(errors);
        EXPECT_EQ(demoValue(estado), antes) << qPrintable(steps);
    }
}

// A user without the update right lists family 40's inactive group 41 through the group filter, which only
// chooses what is shown; the mirror's box, which a save would store, stays locked.
TEST(EndToEnd, AReadOnlyViewFiltersWhatItShows)
{
    const QString direitos = QStringLiteral(
        "UPDATE orven.permissao_usuario SET no_update = %1 WHERE username = 'demo' RETURNING username");
    ASSERT_EQ(demoValue(direitos.arg(1)), QStringLiteral("demo"));
    const auto devolve = qScopeGuard([&direitos] { demoValue(direitos.arg(0)); });
    falha(QStringLiteral("Ex_F_ParametrosRendimento"),
          QStringLiteral(
              "set rgAtivoInativo Inativos; row DBGrid1 \"DESOSSA VITELA\"; click B_Altera;"
              " set PageControl1 Grupos; set rgAtivoInativo Inativos; row grdGrupo \"CORTES VITELA\";"
              " set rgAtivoInativo Ativos; set ckbFamiliaEspelho 1"),
          QStringLiteral("step 8 (set ckbFamiliaEspelho 1): ckbFamiliaEspelho is disabled"));
}

// A family typed into a new record is saved; a lot chosen in the search is linked to it at once; a family
// that groups hang on is not deleted, and the refusal fails the run.
TEST(EndToEnd, YieldFamiliesAreKeptThroughTheScriptedHost)
{
    const QString familias = QStringLiteral("Ex_F_ParametrosRendimento");
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"),
          QStringLiteral("click B_Novo; set DBEdit1 60; set DBEdit2 \"desossa teste\"; click B_Grava")},
         exitCode, errors, familias);
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);
    EXPECT_EQ(
        demoValue(QStringLiteral("select concat_ws('|', descricao, tipo_processo, criterio_apuracao, ativo)"
                                 " from orven_pcp.familia where codigo_familia = 60")),
        QStringLiteral("DESOSSA TESTE|D|R|1"));

    host({QStringLiteral("--run"),
          QStringLiteral("row DBGrid1 60; click B_Altera; click SpeedButton18; choose 1; click B_Sair")},
         exitCode, errors, familias);
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);
    EXPECT_EQ(demoValue(QStringLiteral("select string_agg(l.id_parametro_lote::text, ',')"
                                       " from orven_pcp.familia_lote l join orven_pcp.familia f"
                                       " on f.id_familia = l.id_familia where f.codigo_familia = 60")),
              QStringLiteral("1"));

    host({QStringLiteral("--run"), QStringLiteral("row DBGrid1 10; click B_Exclui; answer Yes; answer OK")},
         exitCode, errors, familias);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("foreign key"))) << qPrintable(errors);
    EXPECT_EQ(demoValue(QStringLiteral("select count(*) from orven_pcp.familia where codigo_familia = 10")),
              QStringLiteral("1"));
}

// A copy of family 70 put into a product's composition through the composition dialog holds the family's
// mirror: removing or changing it is refused, with a message that names the copy and the product, and every
// row stays as it was.
TEST(EndToEnd, AMirrorWhoseCopyIsInUseIsKeptThroughTheScriptedHost)
{
    const QString familias = QStringLiteral("Ex_F_ParametrosRendimento");
    const QString estado = QStringLiteral(
        "select concat_ws(' | ', f.id_familia_espelho,"
        " (select string_agg(g.codigo_grupo::text, ',' order by g.codigo_grupo) from orven_pcp.grupo g"
        "   where g.id_familia = f.id_familia),"
        " (select count(*) from orven_pcp.grupo_espelho_produto e join orven_pcp.grupo g using (id_grupo)"
        "   where g.id_familia = f.id_familia),"
        " (select string_agg(g.codigo_grupo::text, ',' order by g.codigo_grupo)"
        "    from orven_pcp.familia_composicao_produto c join orven_pcp.grupo g using (id_grupo)"
        "    join orven_ven.produto p on p.sequencial_produto = c.sequencial_produto"
        "   where p.codigo_produto = '1012'))"
        " from orven_pcp.familia f where f.codigo_familia = 70");
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"),
          QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
                         " row grdGrupo RETALHOS; row grdProdGrp \"RETALHO BOVINO 80/20\";"
                         " cell grdProdGrp Composição; key grdProdGrp F3; click b_addProdutoGrupo;"
                         " cell grdComposicao \"Código Grupo\" 112; cell grdComposicao \"% Comp\" 10;"
                         " cell grdComposicao Rendimento 5; click B_Sair; click B_Grava")},
         exitCode, errors, familias);
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);
    const QString antes = demoValue(estado);
    ASSERT_TRUE(antes.startsWith(QStringLiteral("1 | 111,111.1,112,"))) << qPrintable(antes);
    ASSERT_TRUE(antes.endsWith(QStringLiteral(" | 12,13,112"))) << qPrintable(antes);

    const QString espelho = QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO ESPELHO\"; click B_Altera; ");
    host({QStringLiteral("--run"),
          espelho + QStringLiteral("set ckbFamiliaEspelho 0; click B_Grava; answer Yes")},
         exitCode, errors, familias);
    EXPECT_EQ(exitCode, 1) << "the refusal left to be read";
    EXPECT_TRUE(errors.contains(QStringLiteral(
        "unanswered: \"Atenção! O grupo 112 (cópia do grupo 12) da família 70 está em uso na "
        "composição do produto 1012 - RETALHO BOVINO 80/20. Remova esse uso antes de alterar a "
        "Família Espelho.\"")))
        << qPrintable(errors);
    EXPECT_EQ(demoValue(estado), antes);

    host(
        {QStringLiteral("--run"),
         espelho + QStringLiteral("set edtFamiliaEspelho 20; answer Yes; answer OK; set edtFamiliaEspelho 10;"
                                  " click B_Sair; answer No")},
        exitCode, errors, familias);
    EXPECT_EQ(exitCode, 0) << qPrintable(errors);
    EXPECT_EQ(demoValue(estado), antes);
}

// Two users on one product, as they work: user A changes the yield of FILÉ MIGNON in "CORTES NOBRES" and the
// family's average weight, then adds a product (Ins in the product grid), which saves the family first and
// then the changed yield; user B removes FILÉ MIGNON from the group. A third session holds A's family save
// until B's removal is stored, so that A read the product before the removal and writes its yield after it,
// however fast the machine. A's yield is refused with the message, once (status 1): the product stays out of
// every group with the yields B left it, and its copy in the mirror family does not come back.
TEST(EndToEnd, AProductAnotherUserRemovedFromItsGroupStaysRemoved)
{
    const QString familias = QStringLiteral("Ex_F_ParametrosRendimento");
    const QString familia = QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; ");
    const QString produto = QStringLiteral(
        "set PageControl1 Grupos; row grdGrupo \"CORTES NOBRES\"; row grdProdGrp \"FILÉ MIGNON\"; ");
    db::Database porta;
    porta.open(QString::fromStdString(demoCopy().conninfo()));
    porta.exec(QStringLiteral("BEGIN; SELECT 1 FROM orven_pcp.familia WHERE codigo_familia = 10 FOR UPDATE"));
    QProcess a;
    start(a,
          familia + QStringLiteral("set DBEdit4 111; ") + produto +
              QStringLiteral("click b_updProdutoGrupo; cell grdProdGrp \"Rendimento Produção\" 2,75;"
                             " key grdProdGrp Ins"),
          familias);
    ASSERT_TRUE(lockWaiters(1)) << "A's family save waits";
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"), familia + produto + QStringLiteral("click b_delProdutoGrupo; answer Yes")},
         exitCode, errors, familias);
    EXPECT_EQ(exitCode, 0) << "B " << qPrintable(errors);
    porta.exec(QStringLiteral("COMMIT"));

    EXPECT_EQ(finish(a, errors), 1) << qPrintable(errors);
    EXPECT_EQ(errors.count(db::RecordChanged::text(1)), 1) << qPrintable(errors);
    EXPECT_EQ(demoValue(QStringLiteral("SELECT concat_ws('|', coalesce(id_grupo::text, 'sem grupo'),"
                                       " rendimento_padrao, rendimento_reprocesso)"
                                       " FROM orven_ven.produto WHERE sequencial_produto = 103")),
              QStringLiteral("sem grupo|0|0"));
    EXPECT_EQ(demoValue(QStringLiteral(
                  "SELECT count(*) FROM orven_pcp.grupo_espelho_produto WHERE sequencial_produto = 103")),
              QStringLiteral("0"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT peso_medio FROM orven_pcp.familia WHERE codigo_familia = 10")),
              QStringLiteral("111"))
        << "A's change of the family is its own";
}

// A lot that another user deletes while it is being chosen in "Inclui Lote": the other user's delete is held
// uncommitted while the search lists the lot and the window looks it up, and commits once the lot's insert
// waits for it. The run ends on the another-user message (status 1), once, and no lot row names it.
TEST(EndToEnd, ALotAnotherUserDeletedWhileItWasChosenIsToldAndNotAdded)
{
    const QString lote = QStringLiteral("SELECT concat_ws('|', (SELECT count(*) FROM orven_pcp.familia_lote"
                                        " WHERE id_parametro_lote = 990), (SELECT count(*)"
                                        " FROM orven_pcp.parametro_lote WHERE id_parametro_lote = 990))");
    db::Database outro;
    outro.open(QString::fromStdString(demoCopy().conninfo()));
    outro.exec(
        QStringLiteral("INSERT INTO orven_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao,"
                       " codigo_empresa, origem, operacao) VALUES (990, 990, 'LOTE DO OUTRO USUÁRIO', 1,"
                       " 'P', 'P')"));
    outro.exec(QStringLiteral("BEGIN; DELETE FROM orven_pcp.parametro_lote WHERE id_parametro_lote = 990"));
    QProcess a;
    start(a,
          QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; click SpeedButton18;"
                         " choose \"LOTE DO OUTRO USUÁRIO\""),
          QStringLiteral("Ex_F_ParametrosRendimento"));
    ASSERT_TRUE(lockWaiters(1)) << "the lot's insert waits";
    outro.exec(QStringLiteral("COMMIT"));

    QString errors;
    EXPECT_EQ(finish(a, errors), 1) << qPrintable(errors);
    EXPECT_EQ(errors.count(db::RecordChanged::text(1)), 1) << qPrintable(errors);
    EXPECT_EQ(demoValue(lote), QStringLiteral("0|0"));
}

// The lists and searches as a user works them with the mouse: a title clicked sorts the family list, a
// double click opens the family it lands on, a double click in the lot search links that lot.
TEST(EndToEnd, TitlesAndDoubleClicksOfListsAndSearches)
{
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"),
          QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; title DBGrid1 Descrição;"
                         " dblclick DBGrid1 \"MIÚDOS BOVINOS\"; set DBEdit2 \"miúdos bovinos e ovinos\";"
                         " click SpeedButton18; dblclick DBGrid1 REPROCESSO; click B_Grava")},
         exitCode, errors, QStringLiteral("Ex_F_ParametrosRendimento"));
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);
    EXPECT_EQ(
        demoValue(QStringLiteral("select concat_ws('|', f.descricao, bool_or(l.id_parametro_lote = 5)::text)"
                                 " from orven_pcp.familia f join orven_pcp.familia_lote l using (id_familia)"
                                 " where f.codigo_familia = 30 group by f.descricao")),
        QStringLiteral("MIÚDOS BOVINOS E OVINOS|true"));
}

// A group typed into the group window of family 10 is saved, and copied into the family that mirrors it; a
// free product found with F3 in the group's product grid is then linked to it with its yields.
TEST(EndToEnd, YieldGroupsAndTheirProductsThroughTheScriptedHost)
{
    const QString familias = QStringLiteral("Ex_F_ParametrosRendimento");
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"),
          QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
                         " click SpeedButton1; set DBEdit1 19; set DBEdit2 \"grupo teste\"; click B_Grava;"
                         " click B_Grava")},
         exitCode, errors, familias);
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);
    EXPECT_EQ(
        demoValue(QStringLiteral("select concat_ws('|', f.codigo_familia, g.descricao, g.apuracao_rendimento,"
                                 " g.tipo_grupo, g.ativo) from orven_pcp.grupo g join orven_pcp.familia f"
                                 " on f.id_familia = g.id_familia where g.codigo_grupo = 19")),
        QStringLiteral("10|GRUPO TESTE|P|P|1"));

    host({QStringLiteral("--run"),
          QStringLiteral(
              "row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
              " row grdGrupo \"GRUPO TESTE\"; click b_addProdutoGrupo; cell grdProdGrp \"Código Produto\";"
              " key grdProdGrp F3; choose 9501; cell grdProdGrp \"Rendimento Produção\" 5,5; click B_Grava")},
         exitCode, errors, familias);
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);
    EXPECT_EQ(
        demoValue(QStringLiteral("select concat_ws('|', g.codigo_grupo, p.rendimento_padrao,"
                                 " p.rendimento_reprocesso) from orven_ven.produto p join orven_pcp.grupo g"
                                 " on g.id_grupo = p.id_grupo where p.codigo_produto = '9501'")),
        QStringLiteral("19|5.5|0"));
    EXPECT_EQ(
        demoValue(QStringLiteral("select concat_ws('|', f.codigo_familia, e.rendimento_padrao)"
                                 " from orven_pcp.grupo_espelho_produto e"
                                 " join orven_pcp.grupo c on c.id_grupo = e.id_grupo"
                                 " join orven_pcp.grupo s on s.id_grupo = c.id_grupo_espelho"
                                 " join orven_pcp.familia f on f.id_familia = c.id_familia"
                                 " join orven_ven.produto p on p.sequencial_produto = e.sequencial_produto"
                                 " where s.codigo_grupo = 19 and p.codigo_produto = '9501'")),
        QStringLiteral("70|5.5"));
}

// A yield the product grid refused ("5.5", a point) stays in its cell, once its message is answered: Esc
// there drops it (this window's Esc cancels the product's change) and the group saves what it had; a good
// yield typed over it in the same cell is stored.
TEST(EndToEnd, AValueTheProductGridRefusedIsDroppedOrMendedInItsCell)
{
    const QString recusa =
        QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
                       " row grdGrupo \"CORTES NOBRES\"; row grdProdGrp CONTRAFILÉ; click b_updProdutoGrupo;"
                       " cell grdProdGrp \"Rendimento Produção\"; key grdProdGrp F2 Ctrl+A Backspace 5 . 5 "
                       "Enter; answer OK; ");
    const QString rendimento =
        QStringLiteral("SELECT rendimento_padrao FROM orven_ven.produto WHERE codigo_produto = '1002'");
    const QString antes = demoValue(rendimento);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("key grdProdGrp Esc; click B_Grava"), antes},
        {QStringLiteral("cell grdProdGrp \"Rendimento Produção\" 7,5; click B_Grava"), QStringLiteral("7.5")},
    };
    for (const auto& [steps, stored] : cases) {
        int exitCode = 0;
        QString errors;
        host({QStringLiteral("--run"), recusa + steps}, exitCode, errors,
             QStringLiteral("Ex_F_ParametrosRendimento"));
        EXPECT_EQ(exitCode, 0) << qPrintable(steps) << "\n" << qPrintable(errors);
        EXPECT_EQ(demoValue(rendimento), stored) << qPrintable(steps);
    }
}

// A product row the user is editing is never dropped by a page turn or a list read again under it. Its valid
// yield (8,8) is stored as the user leaves the grid: at a page turn, or as the group window's return reads
// the groups again. A yield the grid refused (5.5) stops the page turn, told again, and is never stored.
TEST(EndToEnd, AProductRowBeingEditedIsSettledBeforeItsListIsReadAgain)
{
    const QString edita = QStringLiteral(
        "row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
        " row grdGrupo \"CORTES NOBRES\"; row grdProdGrp CONTRAFILÉ; click b_updProdutoGrupo;"
        " cell grdProdGrp \"Rendimento Reprocesso\" 8,8; cell grdProdGrp \"Rendimento Produção\"; ");
    const QString rendimentos =
        QStringLiteral("SELECT concat_ws('|', rendimento_padrao, rendimento_reprocesso)"
                       " FROM orven_ven.produto WHERE codigo_produto = '1002'");
    db::Database demo;
    demo.open(QString::fromStdString(demoCopy().conninfo()));
    const auto volta = [&] {
        demo.exec(
            QStringLiteral("UPDATE orven_ven.produto SET rendimento_padrao = 9.5, rendimento_reprocesso = 9"
                           " WHERE codigo_produto = '1002'"));
    };
    volta();
    const QString antes = demoValue(rendimentos);
    for (const char* sai : {"set PageControl1 Geral; set PageControl1 Grupos; click B_Grava",
                            "click SpeedButton2; click B_Sair; click B_Grava"}) {
        QString errors;
        EXPECT_EQ(familias(edita + QString::fromUtf8(sai), errors), 0) << sai << qPrintable(errors);
        EXPECT_EQ(demoValue(rendimentos), QStringLiteral("9.5|8.8")) << sai;
        volta();
    }

    QString errors;
    EXPECT_EQ(
        familias(edita + QStringLiteral("key grdProdGrp F2 5 . 5 Enter; answer OK; set PageControl1 Geral;"
                                        " set PageControl1 Grupos; click B_Grava"),
                 errors),
        1);
    EXPECT_TRUE(errors.contains(QStringLiteral("PageControl1 shows \"Grupos\" after \"Geral\" was set")))
        << qPrintable(errors);
    EXPECT_TRUE(errors.contains(
        QStringLiteral("a message was left unanswered: \"'5.5' não é um valor numérico"
                       " válido para o campo 'Rendimento Produção': use a vírgula como separador"
                       " decimal (5,5).\"")))
        << "told again at the page turn: " << qPrintable(errors);
    EXPECT_TRUE(QStringList({antes, QStringLiteral("9.5|8.8")}).contains(demoValue(rendimentos)));
    volta();
}

// The same on the raw-material groups grid, its yield shown (UTILIZAR_META_REND_GRUPO_MP 1): a tick with a
// valid yield is stored at a page turn; a refused yield stops it, told again, and is never stored.
TEST(EndToEnd, ARawMaterialGroupBeingEditedIsSettledBeforeAPageTurn)
{
    db::Database demo;
    demo.open(QString::fromStdString(demoCopy().conninfo()));
    demo.exec(QStringLiteral("UPDATE orven_pcp.parametros SET utilizar_meta_rend_grupo_mp = 1"
                             " WHERE codigo_empresa = 1"));
    const QString edita = QStringLiteral(
        "row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Matéria-prima;"
        " row grdMpGrp \"QUEBRA DESOSSA TRASEIRO\"; cell grdMpGrp ... 1; cell grdMpGrp Rendimento; ");
    const QString rendimento = QStringLiteral(
        "SELECT coalesce(string_agg(coalesce(m.rendimento::text, 'sem rendimento'), ','), 'nenhum')"
        " FROM orven_pcp.grupo_materia_prima m JOIN orven_pcp.grupo g USING (id_grupo)"
        " WHERE g.codigo_grupo = 16");
    const auto volta = [&] {
        demo.exec(QStringLiteral("DELETE FROM orven_pcp.grupo_materia_prima WHERE id_grupo ="
                                 " (SELECT id_grupo FROM orven_pcp.grupo WHERE codigo_grupo = 16)"));
    };
    ASSERT_EQ(demoValue(rendimento), QStringLiteral("nenhum"));

    QString errors;
    EXPECT_EQ(
        familias(edita + QStringLiteral("key grdMpGrp F2 5 , 5 Enter; set PageControl1 Geral; click B_Grava"),
                 errors),
        0)
        << qPrintable(errors);
    EXPECT_EQ(demoValue(rendimento), QStringLiteral("5.5"));
    volta();

    EXPECT_EQ(
        familias(edita + QStringLiteral("key grdMpGrp F2 5 . 5 Enter; answer OK; set PageControl1 Geral;"
                                        " click B_Grava"),
                 errors),
        1);
    EXPECT_TRUE(
        errors.contains(QStringLiteral("PageControl1 shows \"Matéria-prima\" after \"Geral\" was set")))
        << qPrintable(errors);
    EXPECT_TRUE(errors.contains(
        QStringLiteral("a message was left unanswered: \"'5.5' não é um valor numérico"
                       " válido para o campo 'Rendimento': use a vírgula como separador decimal"
                       " (5,5).\"")))
        << qPrintable(errors);
    EXPECT_FALSE(demoValue(rendimento).contains(QStringLiteral("5.5")));
    volta();
    demo.exec(QStringLiteral("UPDATE orven_pcp.parametros SET utilizar_meta_rend_grupo_mp = NULL"
                             " WHERE codigo_empresa = 1"));
}

} // namespace

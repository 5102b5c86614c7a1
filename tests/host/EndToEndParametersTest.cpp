// The real pcp-host on a copy of the demo plant with the production-module parameters: rows changed and saved
// as a user does (also by two users at once), or refused by their rules; code fields searched, checked and
// locked; the lists, the SQL texts and the label numbers; steps no user could take fail the run and store
// nothing.
#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "db/Database.h"

namespace {

using namespace endtoend;

TEST(EndToEnd, AParameterRowIsSavedOnlyWhenItsRulesPass)
{
    const QString tara =
        QStringLiteral("SELECT tara_carretilha FROM orven_pcp.parametros WHERE codigo_empresa = 1");
    parametros(QStringLiteral(
        "click B_Altera; set PageControl1 \"Pesagem Geral\"; set DBEdit25 2,5; click B_Grava"));
    EXPECT_EQ(demoValue(tara), QStringLiteral("2.5"));

    // Refused, the message answered, the window left without saving.
    parametros(
        QStringLiteral("click B_Altera; set PageControl1 \"Pesagem Geral\"; set DBEdit25 -1; click B_Grava;"
                       " answer OK; click B_Sair; answer No"));
    EXPECT_EQ(demoValue(tara), QStringLiteral("2.5"));

    parametros(QStringLiteral(
        "row DBGrid1 \"FRIGORÍFICO SERRA AZUL S.A.\"; click B_Altera;"
        " set PageControl1 \"Rendimento Desossa/Miúdos\";"
        " set rgMetodoRendimentoPonderado \"Peso produzido do produto x totalização de seu subgrupo\";"
        " click B_Grava"));
    EXPECT_EQ(demoValue(QStringLiteral(
                  "SELECT metodo_rendimento_ponderado FROM orven_pcp.parametros WHERE codigo_empresa = 2")),
              QStringLiteral("0"));
}

// Two users run `primeiro` and `segundo` on the parameter window at once; a third session holds the rows
// until both saves wait on it, so that whichever writes first, each writes after the other read. Both end
// well.
void aoMesmoTempo(const QString& primeiro, const QString& segundo)
{
    db::Database porta;
    porta.open(QString::fromStdString(demoCopy().conninfo()));
    porta.exec(QStringLiteral("BEGIN; SELECT 1 FROM orven_pcp.parametros FOR UPDATE"));
    const QString janela = QStringLiteral("Ex_F_ParametroPCP");
    QProcess um;
    start(um, primeiro, janela);
    QProcess outro;
    start(outro, segundo, janela);
    ASSERT_TRUE(lockWaiters(2)) << "both saves wait";
    porta.exec(QStringLiteral("COMMIT"));
    QString errors;
    EXPECT_EQ(finish(um, errors), 0) << qPrintable(errors);
    EXPECT_EQ(finish(outro, errors), 0) << qPrintable(errors);
}

// Two users save company 1's row at once, one the tare, the other the weight variation; on show both windows
// clear the days of the expiry alert, which is off. A third session holds the row until both saves wait on
// it: whichever writes first, both changes are kept.
TEST(EndToEnd, TwoUsersWhoChangeDifferentColumnsOfARowKeepBoth)
{
    demoCopy().exec("UPDATE orven_pcp.parametros SET tara_carretilha = 0, percentual_variacao_peso = NULL,"
                    " dias_avencer_inventario = 0 WHERE codigo_empresa = 1");
    aoMesmoTempo(
        QStringLiteral("click B_Altera; set PageControl1 \"Pesagem Geral\"; set DBEdit25 1,1; click B_Grava"),
        QStringLiteral("click B_Altera; set PageControl1 Produção; set edtVariacaoPeso 9,9; click B_Grava"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT concat_ws('|', tara_carretilha, percentual_variacao_peso,"
                                       " coalesce(dias_avencer_inventario::text, 'sem alerta'))"
                                       " FROM orven_pcp.parametros WHERE codigo_empresa = 1")),
              QStringLiteral("1.1|9.9|sem alerta"));
}

// A row opened and closed without a change asks nothing, on either company of the demo plant; a user who
// changes the tare and another who turns the expiry alert on with its days, at once, keep both.
TEST(EndToEnd, AnUntouchedRowAsksNothingAndCollidesWithNoOne)
{
    const QString linha = QStringLiteral("SELECT string_agg(concat_ws('|', tara_carretilha, "
                                         "produto_vencido_inventario, dias_avencer_inventario),"
                                         " ',' ORDER BY codigo_empresa) FROM orven_pcp.parametros");
    const QString antes = demoValue(linha);
    parametros(QStringLiteral("click B_Altera; click B_Sair"));
    parametros(QStringLiteral("row DBGrid1 \"FRIGORÍFICO SERRA AZUL S.A.\"; click B_Altera; click B_Sair"));
    EXPECT_EQ(demoValue(linha), antes);

    aoMesmoTempo(
        QStringLiteral("click B_Altera; set PageControl1 \"Pesagem Geral\"; set DBEdit25 1,3; click B_Grava"),
        QStringLiteral("click B_Altera; set chkProdutoVencidoInventario 1; set edtDiasVencerInventario 5;"
                       " click B_Grava"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT concat_ws('|', tara_carretilha, produto_vencido_inventario,"
                                       " dias_avencer_inventario) FROM orven_pcp.parametros"
                                       " WHERE codigo_empresa = 1")),
              QStringLiteral("1.3|1|5"));
}

TEST(EndToEnd, BlockingInactiveProductsSchedulesTheJobAtItsHour)
{
    parametros(
        QStringLiteral("click B_Altera; set PageControl1 Produção; set ckbAtivaBloqueioProdutosInativo 1;"
                       " set edtMotivoBloqueioProduto 1; set edtQtdeMesesBloqueioProduto 6;"
                       " set edtHoraBloqueio 06:15; click B_Grava"));
    // Its next run at 06:15, still to come and no later than tomorrow's (whichever day the run ends on).
    EXPECT_EQ(demoValue(QStringLiteral(
                  "SELECT count(*) || ' ' || string_agg(to_char(j.next_date, 'HH24:MI'), '') || ' '"
                  "       || bool_and(j.next_date > orven.server_clock() AND j.next_date <="
                  "           date_trunc('day', orven.server_clock()) + interval '1 day 06:15')"
                  "  FROM dba_jobs j JOIN orven_pcp.parametros p"
                  "    ON p.numero_job_bloqueio_produto = j.job AND p.codigo_empresa = 1")),
              QStringLiteral("1 06:15 true"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT count(*) FROM dba_jobs")), QStringLiteral("1"));
}

// Company 2's row: a movement type chosen in its search is saved and then locked; a code refused as its edit
// is left is answered, searched again with F3 and saved with a registered motive.
TEST(EndToEnd, CodeFieldsAreSearchedCheckedAndLockedThroughTheScriptedHost)
{
    const QString empresa2 = QStringLiteral("row DBGrid1 \"FRIGORÍFICO SERRA AZUL S.A.\"; click B_Altera; ");
    parametros(empresa2 + QStringLiteral("click SpeedButton5; choose \"SAÍDA MATÉRIA-PRIMA DESOSSA\";"
                                         " click B_Grava"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT desossa FROM orven_pcp.parametros WHERE codigo_empresa = 2")),
              QStringLiteral("2"));

    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"), empresa2 + QStringLiteral("click SpeedButton5")}, exitCode, errors,
         QStringLiteral("Ex_F_ParametroPCP"));
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("SpeedButton5 is not an enabled button")))
        << qPrintable(errors);
    host({QStringLiteral("--run"), empresa2 + QStringLiteral("set DBEdit5 3; click B_Grava")}, exitCode,
         errors, QStringLiteral("Ex_F_ParametroPCP"));
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("DBEdit5 is disabled"))) << qPrintable(errors);
    EXPECT_EQ(demoValue(QStringLiteral("SELECT desossa FROM orven_pcp.parametros WHERE codigo_empresa = 2")),
              QStringLiteral("2"));

    parametros(empresa2 + QStringLiteral("set DBEdit22 2; answer OK; key DBEdit22 F3;"
                                         " choose \"ENTRADA PRODUÇÃO\"; set PageControl1 Produção;"
                                         " set edtMotivoEstorno 99; answer OK; set edtMotivoEstorno 1;"
                                         " click B_Grava"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT id_tipo_movim_pesagem_produto || ',' || id_motivo_estorno"
                                       " FROM orven_pcp.parametros WHERE codigo_empresa = 2")),
              QStringLiteral("1,1"));
}

// Company 1's reversal list gains a user chosen in its search, and the barcode SQL typed into its editor is
// saved with the row.
TEST(EndToEnd, ParameterListsAndSqlTextsThroughTheScriptedHost)
{
    parametros(
        QStringLiteral("click B_Altera; set PageControl1 Permissões; set PageControl4 \"Estorno Produção\";"
                       " click SpeedButton7; choose jcpereira; click B_Grava"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT tipo_permissao_estorno || forma_leitura"
                                       " FROM orven_pcp.parametro_usuario_estorno"
                                       " WHERE codigo_empresa = 1 AND usuario = 'jcpereira'")),
              QStringLiteral("TL"));
    parametros(QStringLiteral("click B_Altera; set PageControl1 Etiquetas; click SpeedButton22;"
                              " set Memo1 \"select 1\"; click SpeedButton2; click B_Grava"));
    EXPECT_EQ(demoValue(QStringLiteral(
                  "SELECT sql_codigo_barras FROM orven_pcp.parametros WHERE codigo_empresa = 1")),
              QStringLiteral("select 1"));
}

// A label number changed ("Modifica") or added ("Adiciona") and typed into is stored by the window's close,
// by "&Novo", by "&Grava" and by "&Sair" while the cursor is still on its row.
TEST(EndToEnd, LabelNumbersBeingTypedAreStoredByEverySaveAndClose)
{
    const QString numero =
        QStringLiteral("click B_Altera; set PageControl1 Etiquetas; row DBGrid2 FVV2; click SpeedButton28;"
                       " cell DBGrid2 \"Formato Nº Caixa\" %1");
    const QString guardados =
        QStringLiteral("SELECT string_agg(concat_ws('|', empresa, formato_numero_caixa), ','"
                       " ORDER BY empresa) FROM orven_pcp.parametro_numero_etiqueta"
                       " WHERE codigo_empresa = 1");
    parametros(numero.arg(11111));
    EXPECT_EQ(demoValue(guardados), QStringLiteral("FVV|000000000,FVV2|11111")) << "closed by the host";
    parametros(numero.arg(22222) + QStringLiteral("; click B_Novo"));
    EXPECT_EQ(demoValue(guardados), QStringLiteral("FVV|000000000,FVV2|22222")) << "&Novo";
    parametros(numero.arg(33333) + QStringLiteral("; click B_Grava"));
    parametros(QStringLiteral("click B_Altera; set PageControl1 Etiquetas; click SpeedButton27;"
                              " cell DBGrid2 Empresa fvv3; click B_Sair"));
    EXPECT_EQ(demoValue(guardados), QStringLiteral("FVV|000000000,FVV2|33333,fvv3"));
}

// Steps that no user could take fail the run and store nothing: letters typed into an hour, a save clicked
// behind the message that refused a motive, a cell of a column the list hides, a row chosen with no search
// open.
TEST(EndToEnd, AStepNoUserCouldTakeFailsTheRunAndStoresNothing)
{
    const QString parametrosGuardados =
        QStringLiteral("SELECT string_agg(concat_ws('|', hora_inicio_dia, id_motivo_estorno), ','"
                       " ORDER BY codigo_empresa) FROM orven_pcp.parametros");
    const QString antes = demoValue(parametrosGuardados);
    const struct {
        const char* steps;
        const char* error;
    } cases[] = {
        {"click B_Altera; set PageControl1 Produção; set edtHoraInicioDia ab:cd; click B_Grava",
         "step 3 (set edtHoraInicioDia ab:cd): edtHoraInicioDia shows"},
        {"row DBGrid1 \"FRIGORÍFICO SERRA AZUL S.A.\"; click B_Altera; set PageControl1 Produção;"
         " set edtMotivoEstorno 99; click B_Grava",
         "step 5 (click B_Grava): B_Grava is behind the message \"Motivo Estorno não Cadastrado"},
        {"click B_Altera; set PageControl1 Pallet; cell cxGridUsuarioAlterarComportamentoDBTV \"Código "
         "Empresa\";"
         " click B_Grava",
         "step 3 (cell cxGridUsuarioAlterarComportamentoDBTV \"Código Empresa\"):"
         " cxGridUsuarioAlterarComportamentoDBTV has no column \"Código Empresa\""},
        {"click B_Altera; set PageControl1 Etiquetas; choose FVV2; click B_Grava",
         "step 3 (choose FVV2): the window \"Detalhes Parâmetros Módulo Produção\" (F_ParametroDetalhe) is "
         "open,"
         " not a search dialog"},
    };
    for (const auto& c : cases) {
        parametrosFalham(QString::fromUtf8(c.steps), QString::fromUtf8(c.error));
        EXPECT_EQ(demoValue(parametrosGuardados), antes) << c.steps;
    }
}

} // namespace

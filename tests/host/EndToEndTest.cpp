// The real pcp-host on a copy of the demo plant. The yield report sets the period, prints to a PDF file, and
// the PDF read back as text shows every block of the run with its totals; an error on the way is answered in
// the plug-in's own error window and fails the run. The production-module parameters are changed and saved
// as a user does, or refused by their rules, their code fields searched and checked; the yield families are
// kept through scripted steps.
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"

namespace {

using Blocks = std::set<std::pair<std::string, std::string>>; // operation, family

// The demo plant's period.
const QString firstDay = QStringLiteral("01/10/2026");
const QString lastDay = QStringLiteral("30/11/2026");

// The demo plant loaded into the test's own database: the shared demo database may be in use by others.
testsupport::TestDatabase& loadDemo()
{
    testsupport::TestDatabase& database = testsupport::testDatabase();
    const QDir demo(qEnvironmentVariable("ORVEN_SOURCE_DIR") + QStringLiteral("/database/demo"));
    const QStringList files = demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw std::runtime_error("no demo data in " + demo.path().toStdString());
    for (const QString& file : files)
        database.execFile("database/demo/" + file.toStdString());
    return database;
}

const testsupport::TestDatabase& demoCopy()
{
    static const testsupport::TestDatabase& database = loadDemo();
    return database;
}

// The blocks a run of company 1 over the period must show: each family with production orders, under each
// operation of those orders, as the report names the operation.
Blocks expectedBlocks(const testsupport::TestDatabase& database)
{
    db::Database connection;
    connection.open(QString::fromStdString(database.conninfo()));
    db::Query query;
    query.setDatabase(&connection);
    query.sql() = QStringLiteral(R"(SELECT DISTINCT
       CASE op.operacao WHEN 'P' THEN 'Produção' WHEN 'R' THEN 'Reprocesso' ELSE 'Reclassificacao' END operacao,
       f.descricao
  FROM orven_pcp.tabela_pcp op
  JOIN orven_pcp.familia f ON f.id_familia = op.id_familia
  JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
 WHERE op.origem = 'P' AND lp.codigo_empresa = 1
   AND op.data_programacao BETWEEN to_date(:inicio, 'DD/MM/YYYY') AND to_date(:fim, 'DD/MM/YYYY'))")
                      .split(QLatin1Char('\n'));
    query.paramByName(QStringLiteral("inicio")).setAsString(firstDay);
    query.paramByName(QStringLiteral("fim")).setAsString(lastDay);
    query.open();
    Blocks blocks;
    for (; !query.eof(); query.next())
        blocks.emplace(query.fieldByName(QStringLiteral("operacao")).asString().toStdString(),
                       query.fieldByName(QStringLiteral("descricao")).asString().toStdString());
    return blocks;
}

QString run(const QString& program, const QStringList& arguments, int& exitCode, QString& errors)
{
    QProcess process;
    process.start(program, arguments);
    // Well inside the test's own time limit, so that a host that hangs fails here, with what it wrote.
    if (!process.waitForFinished(90000))
        process.kill();
    process.waitForFinished();
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    errors = QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pcp-host on the demo copy with the window of `exportName` open, closing everything after the steps.
void host(const QStringList& arguments, int& exitCode, QString& errors,
          const QString& exportName = QStringLiteral("Ex_F_RRendimentoDesossa"))
{
    run(QStringLiteral(PCP_HOST_PATH),
        QStringList{QStringLiteral("--db"), QString::fromStdString(demoCopy().conninfo()),
                    QStringLiteral("--open"), exportName, QStringLiteral("--quit")} +
            arguments,
        exitCode, errors);
}

// The first column of the first row of `sql` on the demo copy, as text.
QString demoValue(const QString& sql)
{
    db::Database connection;
    connection.open(QString::fromStdString(demoCopy().conninfo()));
    db::Query query;
    query.setDatabase(&connection);
    query.sql() << sql;
    query.open();
    return query.isEmpty() ? QString() : query.fields().first()->asString();
}

// The production-module parameter window run with `steps`; fails the test unless the run ends well.
void parametros(const QString& steps)
{
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"), steps}, exitCode, errors, QStringLiteral("Ex_F_ParametroPCP"));
    EXPECT_EQ(exitCode, 0) << qPrintable(steps) << "\n" << qPrintable(errors);
}

// A block runs from its family heading "[ FAMILY ]" to the next heading, under the last "Operação:" line.
struct Block {
    std::string operation;
    std::string family;
    QStringList lines;
};

QList<Block> blocksOf(const QString& text)
{
    static const QRegularExpression heading(QStringLiteral("\\[ (.+) \\]\\s*$"));
    static const QRegularExpression operation(QStringLiteral("^Operação: (\\S+)"));
    QList<Block> blocks;
    std::string current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (const auto match = operation.match(line); match.hasMatch())
            current = match.captured(1).toStdString();
        if (const auto match = heading.match(line); match.hasMatch())
            blocks.append({current, match.captured(1).toStdString(), {}});
        else if (!blocks.isEmpty())
            blocks.last().lines << line;
    }
    return blocks;
}

int linesWithNumbers(const QStringList& lines, const QString& label)
{
    const QRegularExpression total(QRegularExpression::escape(label) + QStringLiteral("\\s+-?[0-9]"));
    return static_cast<int>(lines.filter(total).size());
}

TEST(EndToEnd, PrintedYieldReportShowsEveryBlockOfTheDemoRunWithItsTotals)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("demo.pdf"));

    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"),
          QStringLiteral("set dtMovimento %1; set dtMovimentoFinal %2; click B_Imprime")
              .arg(firstDay, lastDay),
          QStringLiteral("--print-to"), pdf},
         exitCode, errors);
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);

    const QString text = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, exitCode, errors);
    ASSERT_EQ(exitCode, 0) << qPrintable(errors);

    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_FALSE(pages.isEmpty());
    const QRegularExpression period(
        QStringLiteral("Período Programação:\\s+%1\\s+a %2").arg(firstDay, lastDay));
    for (qsizetype page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(pages[page].contains(period)) << "page " << page + 1;
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages.size())))
            << "page " << page + 1;
    }

    Blocks shown;
    for (const Block& block : blocksOf(text)) {
        shown.emplace(block.operation, block.family);
        const std::string trace = block.operation + " / " + block.family;
        // The raw material's total and the products' grand total.
        EXPECT_EQ(linesWithNumbers(block.lines, QStringLiteral("Total Geral")), 2) << trace;
        for (const char* label :
             {"Total Rendimento (Cortes %)", "Total Rendimento (Real)", "Total Rendimento (Quebra)"})
            EXPECT_EQ(linesWithNumbers(block.lines, QString::fromUtf8(label)), 1) << trace << ": " << label;
    }
    EXPECT_EQ(shown, expectedBlocks(demoCopy()));
}

// An order that is not a number reaches the plug-in's error window, which the script answers; the error
// still makes the run fail.
TEST(EndToEnd, TheErrorWindowIsAnsweredAndTheErrorFailsTheRun)
{
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"), QStringLiteral("set edtOrdemProducao abc; answer OK")}, exitCode, errors);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("\"abc\""))) << qPrintable(errors);
    EXPECT_FALSE(errors.contains(QStringLiteral("pcp-host: step"))) << qPrintable(errors);
}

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

// A label number changed ("Modifica") or added ("Adiciona") and typed into is stored by "&Grava" and by
// "&Sair" while the cursor is still on its row.
TEST(EndToEnd, LabelNumbersBeingTypedAreStoredByGravaAndSair)
{
    parametros(
        QStringLiteral("click B_Altera; set PageControl1 Etiquetas; row DBGrid2 FVV2; click SpeedButton28;"
                       " cell DBGrid2 \"Formato Nº Caixa\" 11111; click B_Grava"));
    parametros(QStringLiteral("click B_Altera; set PageControl1 Etiquetas; click SpeedButton27;"
                              " cell DBGrid2 Empresa fvv3; click B_Sair"));
    EXPECT_EQ(demoValue(QStringLiteral("SELECT string_agg(concat_ws('|', empresa, formato_numero_caixa), ','"
                                       " ORDER BY empresa) FROM orven_pcp.parametro_numero_etiqueta"
                                       " WHERE codigo_empresa = 1")),
              QStringLiteral("FVV|000000000,FVV2|11111,fvv3"));
}

// Without the update right a parameter row opens read-only, and its stations still open, read-only, from
// "Modifica" and from a double click: what is typed there is stored nowhere.
TEST(EndToEnd, StationsOfAReadOnlyParameterRowOpenReadOnly)
{
    const QString direitos = QStringLiteral(
        "UPDATE orven.permissao_usuario SET no_update = %1 WHERE username = 'demo' RETURNING username");
    ASSERT_EQ(demoValue(direitos.arg(1)), QStringLiteral("demo"));
    const auto devolve = qScopeGuard([&direitos] { demoValue(direitos.arg(0)); });
    const QString estacoes =
        QStringLiteral("SELECT string_agg(concat_ws('|', estacao, nome_alias), ','"
                       " ORDER BY id_parametro_balanca) FROM orven_pcp.parametro_balanca");
    const QString antes = demoValue(estacoes);
    parametros(QStringLiteral(
        "click B_Altera; set PageControl1 \"Estações de Trabalho\"; row DBGrid1 DESOSSA-PC01;"
        " click b_modifica; set DBEdit3 \"outro nome\"; click B_Sair;"
        " dblclick DBGrid1 DESOSSA-PC02; set DBEdit3 \"mais um\"; click B_Sair; click B_Sair"));
    EXPECT_EQ(demoValue(estacoes), antes);
}

// A workstation added on "Estações de Trabalho" is stored with the printer port picked; without a port the
// save is refused and no station is stored.
TEST(EndToEnd, AWorkstationIsAddedThroughTheScriptedHost)
{
    const QString estacao = QStringLiteral(
        "SELECT concat_ws(' | ', estacao, nome_alias, porta_impressora_1, qtde_impressoras_estacao)"
        " FROM orven_pcp.parametro_balanca WHERE estacao LIKE 'PC-TESTE%'");
    parametros(QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; click b_adiciona;"
                              " set DBEdit2 pc-teste; set DBEdit3 \"balança 3\"; set pgcEstacao Impressora;"
                              " set cmbPortaImpressora1 LPT1; click B_Grava; click B_Grava"));
    EXPECT_EQ(demoValue(estacao), QStringLiteral("PC-TESTE | BALANÇA 3 | LPT1 | 1"));

    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"),
          QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; click b_adiciona;"
                         " set DBEdit2 pc-teste-2; set DBEdit3 \"balança 4\"; click B_Grava")},
         exitCode, errors, QStringLiteral("Ex_F_ParametroPCP"));
    EXPECT_NE(exitCode, 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("É necessário informar a porta da impressora #1")))
        << qPrintable(errors);
    EXPECT_EQ(demoValue(estacao), QStringLiteral("PC-TESTE | BALANÇA 3 | LPT1 | 1"));
}

// The station copy as a user makes it: the destination typed into the dialog, the source the list stands on
// or another one picked in the dialog's list; the copy carries the source's scales.
TEST(EndToEnd, AStationIsCopiedThroughTheScriptedHost)
{
    const QString copia = QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\";"
                                         " row DBGrid1 DESOSSA-PC01; click b_copiaEstacao; ");
    parametros(copia + QStringLiteral("set edtDestino pc9; click SpeedButton2"));
    parametros(copia + QStringLiteral("set DBLookupComboBox1 \"(01) DESOSSA-PC02\"; set edtDestino pc10;"
                                      " click SpeedButton2"));
    const QString balancas =
        QStringLiteral("SELECT string_agg(i.descricao_balanca, ',' ORDER BY i.descricao_balanca)"
                       "  FROM orven_pcp.parametro_balanca b JOIN orven_pcp.parametro_balanca_item i USING "
                       "(id_parametro_balanca)"
                       " WHERE b.codigo_empresa = 1 AND b.estacao = '%1'");
    for (const auto& [copiada, origem] :
         {std::pair{"PC9", "DESOSSA-PC01"}, std::pair{"PC10", "DESOSSA-PC02"}}) {
        const QString scales = demoValue(balancas.arg(QString::fromLatin1(copiada)));
        EXPECT_FALSE(scales.isEmpty()) << copiada;
        EXPECT_EQ(scales, demoValue(balancas.arg(QString::fromLatin1(origem)))) << copiada;
    }
}

// Steps that no user could take fail the run and store nothing: letters typed into an hour, a save clicked
// behind the message that refused a motive.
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
    };
    for (const auto& c : cases) {
        int exitCode = 0;
        QString errors;
        host({QStringLiteral("--run"), QString::fromUtf8(c.steps)}, exitCode, errors,
             QStringLiteral("Ex_F_ParametroPCP"));
        EXPECT_EQ(exitCode, 1) << c.steps;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.error))) << c.steps << ": " << qPrintable(errors);
        EXPECT_EQ(demoValue(parametrosGuardados), antes) << c.steps;
    }
}

// What a field cannot keep as it was typed is refused with a message naming the field, and the stored value
// stays: a point in a yield cell (once read as a thousands point), a fraction in a whole-number column, a
// cell typed into where the row may not be edited.
TEST(EndToEnd, ValuesAFieldCannotKeepAsTypedAreRefusedAndNothingIsStored)
{
    const QString produto =
        QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; set PageControl1 Grupos;"
                       " row grdGrupo \"CORTES NOBRES\"; row grdProdGrp CONTRAFILÉ; ");
    const QString rendimento =
        QStringLiteral("SELECT rendimento_padrao FROM orven_ven.produto WHERE codigo_produto = '1002'");
    const struct {
        QString exportName;
        QString steps;
        const char* error;
        QString stored;
    } cases[] = {
        {QStringLiteral("Ex_F_ParametrosRendimento"),
         produto + QStringLiteral(
                       "click b_updProdutoGrupo; cell grdProdGrp \"Rendimento Produção\" 5.5; click B_Grava"),
         "'5.5' não é um valor numérico válido para o campo 'Rendimento Produção'.", rendimento},
        {QStringLiteral("Ex_F_ParametrosRendimento"),
         produto + QStringLiteral("cell grdProdGrp \"Rendimento Produção\" 7,5; click B_Grava"),
         "the cell opens no editor", rendimento},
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
    for (const auto& c : cases) {
        const QString antes = demoValue(c.stored);
        int exitCode = 0;
        QString errors;
        host({QStringLiteral("--run"), c.steps}, exitCode, errors, c.exportName);
        EXPECT_EQ(exitCode, 1) << qPrintable(c.steps);
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.error))) << qPrintable(c.steps) << "\n"
                                                                 << qPrintable(errors);
        EXPECT_EQ(demoValue(c.stored), antes) << qPrintable(c.steps);
    }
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

// The production orders that a run of company 1 over the period lists when none is chosen.
QStringList ordersOfThePeriod()
{
    return demoValue(
               QStringLiteral(R"(SELECT string_agg(op.id_tabela_pcp::text, ',' ORDER BY op.id_tabela_pcp)
  FROM orven_pcp.tabela_pcp op
  JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
 WHERE op.origem = 'P' AND lp.codigo_empresa = 1
   AND op.data_programacao BETWEEN to_date('%1', 'DD/MM/YYYY') AND to_date('%2', 'DD/MM/YYYY'))")
                   .arg(firstDay, lastDay))
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Runs the demo period with these steps after setting it, printing to pdf; the PDF's text, or empty when
// the run failed.
QString printRun(const QString& steps, const QString& pdf, QString& errors)
{
    int exitCode = 0;
    host({QStringLiteral("--run"),
          QStringLiteral("set dtMovimento %1; set dtMovimentoFinal %2; %3").arg(firstDay, lastDay, steps),
          QStringLiteral("--print-to"), pdf},
         exitCode, errors);
    if (exitCode != 0)
        return {};
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, exitCode,
               errors);
}

QStringList totalLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n')).filter(QStringLiteral("Total"));
    for (QString& line : lines)
        line = line.simplified();
    lines.sort();
    return lines;
}

// 2,000 orders chosen (those of the period among orders that do not exist): the header cuts its list
// and the pages carry the same totals as a run with no order chosen.
TEST(EndToEnd, ALongOrderListPrintsTheSameTotalsAsTheRunWithoutIt)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList orders = ordersOfThePeriod();
    ASSERT_FALSE(orders.isEmpty());
    for (int order = 900000; orders.size() < 2000; ++order)
        orders << QString::number(order);

    QString errors;
    const QString withoutList =
        printRun(QStringLiteral("click B_Imprime"), folder.filePath("sem.pdf"), errors);
    ASSERT_FALSE(withoutList.isEmpty()) << qPrintable(errors);
    const QString withList = printRun(
        QStringLiteral("set edtOrdemProducao \"%1\"; click B_Imprime").arg(orders.join(QLatin1Char('\n'))),
        folder.filePath("com.pdf"), errors);
    ASSERT_FALSE(withList.isEmpty()) << qPrintable(errors);

    EXPECT_TRUE(withList.contains(QRegularExpression(QStringLiteral(", e mais [0-9.]+\\s"))));
    EXPECT_FALSE(totalLines(withoutList).isEmpty());
    EXPECT_EQ(totalLines(withList), totalLines(withoutList));
    const qsizetype pages = withList.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size();
    EXPECT_LE(pages, withoutList.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size() + 2);
}

// Steps that do not do what they say fail the run, and nothing is printed: a value the edit refuses, a
// click that a refused exit drops, an inverted period (refused with a message before the run).
TEST(EndToEnd, AStepThatDoesNotTakeEffectFailsTheRunAndPrintsNothing)
{
    const struct {
        const char* steps;
        const char* error;
        bool stepFails;
    } cases[] = {
        {"set nedtLote 99999999999; click B_Imprime", "step 3 (set nedtLote 99999999999)", true},
        {"set nedtLote 7777; answer OK; click B_Imprime", "unanswered: \"Lote não encontrado!\"", false},
        {"set dtMovimento 30/11/2026; set dtMovimentoFinal 01/10/2026; click B_Imprime; answer OK",
         "nothing was printed", false},
    };
    for (const auto& c : cases) {
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("relatorio.pdf"));
        QString errors;
        EXPECT_TRUE(printRun(QString::fromUtf8(c.steps), pdf, errors).isEmpty()) << c.steps;
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.error))) << c.steps << ": " << qPrintable(errors);
        EXPECT_EQ(errors.contains(QStringLiteral("pcp-host: step")), c.stepFails) << c.steps;
        EXPECT_FALSE(QFile::exists(pdf)) << c.steps;
    }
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

} // namespace

// The real pcp-host on a copy of the demo plant printing the yield report: the period set, printed to a PDF
// file, and the PDF read back as text shows every block of the run with its totals; an error on the way is
// answered in the plug-in's own error window and fails the run, a print that cannot be written is told in
// the session's language; a step that does not take effect prints nothing.
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "db/Database.h"
#include "db/Query.h"

namespace {

using namespace endtoend;

using Blocks = std::set<std::pair<std::string, std::string>>; // operation, family

// The demo plant's period.
const QString firstDay = QStringLiteral("01/10/2026");
const QString lastDay = QStringLiteral("30/11/2026");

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

// A print that cannot be written (a full disk) is told in the session's language, the system's reason too.
TEST(EndToEnd, APrintThatCannotBeWrittenIsToldInTheSessionsLanguage)
{
    const std::pair<const char*, QString> cases[] = {
        {"1", QStringLiteral(
                  "Não foi possível gravar o arquivo PDF '/dev/full': Não há mais espaço no dispositivo.")},
        {"2",
         QStringLiteral("No se pudo grabar el archivo PDF '/dev/full': No queda espacio en el dispositivo.")},
        {"3", QStringLiteral("Could not write the PDF file '/dev/full': No space left on device.")},
    };
    for (const auto& [language, message] : cases) {
        int exitCode = 0;
        QString errors;
        host({QStringLiteral("--language"), QString::fromLatin1(language), QStringLiteral("--run"),
              QStringLiteral("set dtMovimento %1; set dtMovimentoFinal %2; click B_Imprime; answer OK")
                  .arg(firstDay, lastDay),
              QStringLiteral("--print-to"), QStringLiteral("/dev/full")},
             exitCode, errors);
        EXPECT_EQ(exitCode, 1) << language;
        EXPECT_TRUE(errors.contains(QStringLiteral("Error: ") + message)) << language << "\n"
                                                                          << qPrintable(errors);
    }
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

// The "Total Rendimento (Real)" yields of the production blocks of DESOSSA TRASEIRO (one per origin),
// separated by blanks.
std::string yieldsOfTheHindquarterProduction(const QString& text)
{
    static const QRegularExpression yield(QStringLiteral("Total Rendimento \\(Real\\).*?([0-9]+,[0-9]+ %)"));
    QStringList yields;
    for (const Block& block : blocksOf(text)) {
        if (block.operation != "Produção" || block.family != "DESOSSA TRASEIRO")
            continue;
        for (const QString& line : block.lines)
            if (const auto match = yield.match(line); match.hasMatch())
                yields << match.captured(1);
    }
    return yields.join(QLatin1Char(' ')).toStdString();
}

// Another user removes entry 1011's weighings (order 101) and, holding the condemnations that the cuts read
// after the raw material, commits once the print waits for them. The print shows the plant as it was when
// its run began, before the other user committed, in every figure: never the raw material before with the
// cuts after. The next print shows the plant after the change.
TEST(EndToEnd, AChangeCommittedWhileThePrintWaitsShowsOneStateOfThePlant)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    demoCopy().exec("CREATE TABLE public.pesagens_1011 AS"
                    " SELECT * FROM orven_pec.pesagem_desossa WHERE id_ordem_producao = 1011");
    const auto restore = qScopeGuard([] {
        demoCopy().exec("INSERT INTO orven_pec.pesagem_desossa SELECT * FROM public.pesagens_1011"
                        " ON CONFLICT DO NOTHING; DROP TABLE public.pesagens_1011");
    });
    QString errors;
    const QString before = printRun(QStringLiteral("click B_Imprime"), folder.filePath("antes.pdf"), errors);
    ASSERT_FALSE(before.isEmpty()) << qPrintable(errors);

    std::thread otherUser([] {
        try {
            demoCopy().exec(
                "SET statement_timeout = '60s'; BEGIN;"
                " DELETE FROM orven_pec.pesagem_desossa WHERE id_ordem_producao = 1011;"
                " LOCK TABLE orven_pcp.movimento_condenacao IN ACCESS EXCLUSIVE MODE;"
                " DO $$ BEGIN"
                "   PERFORM set_config('application_name', 'the other user waits', false);"
                "   WHILE NOT EXISTS (SELECT 1 FROM pg_locks l WHERE NOT l.granted"
                "                        AND pg_backend_pid() = ANY (pg_blocking_pids(l.pid))) LOOP"
                "     PERFORM pg_sleep(0.01);"
                "   END LOOP; END $$;"
                " COMMIT");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the other user: " << e.what();
        }
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            return demoValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity"
                                            " WHERE datname = current_database()"
                                            " AND application_name = 'the other user waits'")) == "1";
        },
        60000));
    const QString during =
        printRun(QStringLiteral("click B_Imprime"), folder.filePath("durante.pdf"), errors);
    otherUser.join();
    EXPECT_FALSE(during.isEmpty()) << qPrintable(errors);
    const QString after = printRun(QStringLiteral("click B_Imprime"), folder.filePath("depois.pdf"), errors);
    EXPECT_FALSE(after.isEmpty()) << qPrintable(errors);

    const auto totals = [](const QString& text) {
        return totalLines(text).join(QLatin1Char('\n')).toStdString();
    };
    EXPECT_EQ(yieldsOfTheHindquarterProduction(before), "51,03 % 51,03 %");
    EXPECT_EQ(yieldsOfTheHindquarterProduction(after), "53,62 % 53,62 %");
    EXPECT_EQ(yieldsOfTheHindquarterProduction(during), yieldsOfTheHindquarterProduction(before));
    EXPECT_EQ(totals(during), totals(before));
    EXPECT_NE(totals(after), totals(before));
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

} // namespace

/*
 * Checks written PDF files from the outside: a small report is generated, saved through writePdf()
 * or the printer's print-to-file path, then read back with the command-line tools pdfinfo and
 * pdftotext, which must be installed. The fixture builds one report of three families, giving
 * three pages. The print-to-file path and its counter are static, so the tests clear the path
 * after use and compare the counter with its earlier value.
 */
#include <cerrno>
#include <optional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "i18n/Dispatcher.h"
#include "i18n/ProcessLanguage.h"
#include "report/MemoryPipeline.h"
#include "report/PdfWriter.h"
#include "report/PrinterDevice.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/TextComponents.h"

using namespace report;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    // A timeout or a non-zero exit is recorded as a failure but does not stop the test, so the
    // caller still gets whatever output there is.
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // For a line such as "Pages: 3", mid(6) drops the six characters of "Pages:". Without such a
    // line the result is -1, which matches no expected count.
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pdfText(const QString& path, int page)
{
    // The same number as first and last page limits the output to that page, and the final "-"
    // sends it to standard output, where run() reads it.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), path, QStringLiteral("-")});
}

/// One family per landscape page, with accented texts and "page X of Y" in the footer.
class PdfOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pipeline.setRows({
            QVariantMap{{"FAMILIA", "Família Um"}, {"PESO", 1234.5}},
            QVariantMap{{"FAMILIA", "Família Dois"}, {"PESO", -2.25}},
            QVariantMap{{"FAMILIA", "Família Três"}, {"PESO", 0.0}},
        });
        report.setPipeline(&pipeline);
        report.setTitle(QStringLiteral("Rendimento Desossa"));
        report.pageSetup().orientation = QPageLayout::Landscape;
        report.pageSetup().margins = QMarginsF(12.7, 12.7, 12.7, 12.7);
        auto& title = report.pageHeader().add<Label>(QString(), QStringLiteral("Relação Inconsistências"));
        title.setFont(Font{QStringLiteral("Arial"), 14, true});
        title.setGeometry(QRectF(0, 0, 150, 8));
        Group& group = report.addGroup(QStringLiteral("FAMILIA"));
        // Three rows with three family names make three groups, and so three pages.
        group.setNewPage(true);
        auto& family = report.detail().add<DBText>(QString(), QStringLiteral("FAMILIA"));
        family.setGeometry(QRectF(0, 0, 80, 5));
        auto& weight = report.detail().add<DBText>(QString(), QStringLiteral("PESO"));
        weight.setGeometry(QRectF(100, 0, 40, 5));
        weight.setAlignment(Qt::AlignRight);
        // The part after the semicolon formats negatives: 1234.5 prints as 1.234,500 and -2.25 as
        // -2,250.
        weight.setDisplayFormat(QStringLiteral("#,0.000;-#,0.000"));
        // The total is known only once the last page is laid out, yet page 2 must already read
        // "Página 2 de 3".
        auto& page =
            report.pageFooter().add<SystemVariable>(QString(), SystemVariable::Kind::PageNumberOfCount);
        page.setFont(Font{QStringLiteral("Tahoma"), 8});
        page.setGeometry(QRectF(200, 0, 60, 5));
        page.setAlignment(Qt::AlignRight);
        report.pageFooter().setHeight(5);
    }

    QTemporaryDir dir;
    // Declared before the report, which is given its address, so it is destroyed after it.
    MemoryPipeline pipeline;
    Report report;
};

TEST_F(PdfOutput, writesEveryPageWithItsTexts)
{
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    writePdf(report.generate(), path);

    EXPECT_EQ(pdfPages(path), 3);
    const QString second = pdfText(path, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Família Dois"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("-2,250")));
    EXPECT_TRUE(second.contains(QStringLiteral("Página 2 de 3")));
    EXPECT_TRUE(second.contains(QStringLiteral("Relação Inconsistências")));
    EXPECT_FALSE(second.contains(QStringLiteral("Família Um")));
    EXPECT_TRUE(pdfText(path, 1).contains(QStringLiteral("1.234,500")));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // A4 on its side is 297 by 210 mm, or 841.89 by 595.28 points, which rounds to 842 by 595.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << info.toStdString();
}

TEST_F(PdfOutput, printerWritesThePrintToFilePathWithoutADialog)
{
    const QString path = dir.filePath(QStringLiteral("impressora.pdf"));
    const int before = PrinterDevice::printedToFile();
    PrinterDevice::setPrintToFile(path);
    const bool printed = PrinterDevice::print(report.generate());
    // Cleared before the checks, because the path is static and would stay set for later tests.
    PrinterDevice::setPrintToFile(QString());
    EXPECT_TRUE(printed);
    EXPECT_EQ(PrinterDevice::printedToFile(), before + 1);
    EXPECT_EQ(pdfPages(path), 3);
    EXPECT_TRUE(pdfText(path, 3).contains(QStringLiteral("Família Três")));
}

// A failed write is an error that names the file and the system's reason, through the PDF writer and
// through the printer's print-to-file, in the process's language; the file that was under that name stays
// as it was, and nothing half-written is left.
TEST_F(PdfOutput, aFailedWriteIsAnErrorNamingTheFileAndLeavesNoHalfWrittenFile)
{
    const Document document = report.generate();
    const QString existing = dir.filePath(QStringLiteral("relatorio.pdf"));
    // The cause is the system error that the target must give. The Linux device /dev/full can be
    // opened but fails writes with ENOSPC; the size limit is reached only if the PDF is larger
    // than 4096.
    const struct {
        const char* what;
        QString path;
        bool sizeLimit;
        int cause;
    } cases[] = {
        {"a folder that does not exist", dir.filePath(QStringLiteral("nao/existe/relatorio.pdf")), false,
         ENOENT},
        {"a device that is always full", QStringLiteral("/dev/full"), false, ENOSPC},
        {"a size limit reached while writing", existing, true, EFBIG},
    };
    const struct {
        int language;
        QString message;
        QString diskFull; ///< the system's reason for a full disk, as Qt's translation gives it
    } languages[] = {
        {i18n::Portuguese, QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2."),
         QStringLiteral("Não há mais espaço no dispositivo")},
        {i18n::Spanish, QStringLiteral("No se pudo grabar el archivo PDF '%1': %2."),
         QStringLiteral("No queda espacio en el dispositivo")},
        {i18n::English, QStringLiteral("Could not write the PDF file '%1': %2."),
         QStringLiteral("No space left on device")},
    };
    for (const auto& l : languages) {
        i18n::setProcessLanguage(l.language);
        // The expected message below is built with qt_error_string() too, so an untranslated
        // reason would match itself there; this comparison with a literal is what catches it.
        EXPECT_EQ(qt_error_string(ENOSPC), l.diskFull) << "language " << l.language;
        for (const auto& c : cases) {
            for (const bool printer : {false, true}) {
                // Written afresh for every combination, so that each one starts with known content
                // to preserve.
                QFile previous(existing);
                ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
                previous.write("anterior");
                previous.close();
                const int printed = PrinterDevice::printedToFile();
                // Stays empty if nothing is thrown, and the comparison below then fails.
                QString message;
                try {
                    // Leaving the try block by an exception destroys the limit before the handler
                    // runs, so it does not affect the rest of the test. The optional leaves the
                    // other cases unlimited.
                    std::optional<testsupport::FileSizeLimit> limit;
                    if (c.sizeLimit)
                        limit.emplace(4096);
                    if (printer) {
                        PrinterDevice::setPrintToFile(c.path);
                        PrinterDevice::print(document);
                    } else {
                        writePdf(document, c.path);
                    }
                } catch (const ReportError& error) {
                    message = QString::fromUtf8(error.what());
                }
                // Also reached after a ReportError, so the next round starts without a path.
                PrinterDevice::setPrintToFile(QString());
                const std::string trace = std::string(c.what) + (printer ? " (printer)" : " (writer)") +
                                          ", language " + std::to_string(l.language);
                EXPECT_EQ(message.toStdString(),
                          l.message.arg(c.path, qt_error_string(c.cause)).toStdString())
                    << trace;
                EXPECT_EQ(PrinterDevice::printedToFile(), printed) << trace;
                // Opening by name again reads whatever file now has that name, also if the writer
                // replaced it instead of writing into it.
                ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
                EXPECT_EQ(previous.readAll(), "anterior") << trace;
                previous.close();
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                          QStringList{QStringLiteral("relatorio.pdf")})
                    << trace;
            }
        }
    }
}

} // namespace

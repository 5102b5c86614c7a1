/*
 * Runs the two spreadsheet exports and the PDF export of the print form on real queries and files,
 * then reads the results back. Message boxes are answered by ModalAnswers, and the program that
 * would show a file is replaced by a function that only records the path. The failure tests go
 * through exporta(), which gathers the texts of the boxes and the errors passed to the
 * application's handler in one list, and compare snapshots of the folder taken before and after.
 * Library, language and file opener are shared by the whole suite, so a test that changes one must
 * put it back.
 */
#include <cerrno>
#include <map>
#include <optional>

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../platform/xls/XlsxReader.h"
#include "C_Print_Form5.h"
#include "FileSizeLimit.h"
#include "ModalAnswers.h"
#include "PagedReport.h"
#include "SmallFilesystem.h"
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_Preview.h"
#include "U_RelatorioExportar.h"
#include "db/Database.h"
#include "db/Query.h"
#include "i18n/Dispatcher.h"
#include "report/PdfWriter.h"
#include "ui/Application.h"

namespace {

// These texts are compared whole, including the space before the line break, and exporta() picks
// the button to press by two of them.
const QString concluida = QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
const QString jaExiste =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString erroPlanilha = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString sucesso = QStringLiteral("Relatório exportado com sucesso");
const QString naoExportado = QStringLiteral("Não foi possível exportar o relatório.");

// Reads the "Pages:" line that the pdfinfo program prints; -1 when the program does not run, gives
// no such line or cannot read the file.
int pdfPages(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    pdfinfo.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this function, not the test that called it. The data is on disk when
// the function returns, because the QFile closes at its end.
void write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

/// Every file and folder under `folder`, with the files' bytes.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    // Ordered by path, so two snapshots are equal exactly when the paths and the bytes are.
    std::map<QString, QByteArray> found;
    // Hidden entries count too, so a leftover whose name begins with a dot is noticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders get a fixed mark in place of bytes, so one that appears or vanishes changes the
        // snapshot as a file does.
        found[path] = it.fileInfo().isFile() ? contents(path) : QByteArray("<pasta>");
    }
    return found;
}

/// The system's temporary folder (TMPDIR), where the spreadsheet writer keeps its parts, is a new one while
/// this lives.
struct TemporaryFolder {
    // Both members are initialised before this body runs: the folder is made under the old TMPDIR
    // and `saved` has already read it. The destructor's body puts the variable back before the
    // folder is removed.
    TemporaryFolder() { qputenv("TMPDIR", QFile::encodeName(folder.path())); }
    ~TemporaryFolder() { qputenv("TMPDIR", saved); }
    QString path() const { return folder.path(); }

    QTemporaryDir folder;
    QByteArray saved = qgetenv("TMPDIR");
};

// The same lower-case hex text as PostgreSQL's md5(n::text), so cells can be checked without
// asking the server.
QString md5(int n)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(n), QCryptographicHash::Md5).toHex());
}

// Each test gets its own folder, window, connection and query; the library module and the file
// opener are set once for the suite.
class ExportServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Owned by the suite from here on; TearDownTestSuite() deletes it.
        ui::setInstance(DataModule_Library, new TDataModule_Library);
        // No desktop here: nothing may start a real program.
        TF_Print_Form5::setFileOpener([](const QString& path) {
            opened.push_back(path);
            return openerWorks;
        });
    }
    static void TearDownTestSuite() { delete DataModule_Library; }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Static members keep their values from the test before, so they are reset here.
        opened.clear();
        openerWorks = true;
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
        window.reset(ui::create<TF_Print_Form5>(nullptr));
        database.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        query.setDatabase(&database);
    }
    // The handler captures this fixture and must not outlive it.
    void TearDown() override { ui::application().setExceptionHandler({}); }

    void openRows(const QString& where)
    {
        query.setSql({
            "select 1.5::float8 as \"Peso\", 42 as \"Pecas\", 1234.5678::numeric(12, 4) as \"Valor\",",
            "       date '2024-03-05' as \"Dia\", timestamp '2024-03-05 14:30:15' as \"Hora\",",
            "       timestamp(0) '2024-03-06 00:00:00' as \"Data\", '00123'::varchar(10) as \"Codigo\",",
            "       '1/2'::text as \"Fracao\", null::numeric as \"Vazio\"",
            where,
        });
        query.open();
    }
    /// `count` rows of a number and two md5 texts, which the zip shrinks to about half: the sheet's part
    /// outgrows the whole workbook.
    void openNumberedRows(int count)
    {
        query.setSql({
            "select g as \"N\", md5(g::text) as \"A\", md5((g * 7)::text) as \"B\"",
            QStringLiteral("from generate_series(1, %1) g").arg(count),
        });
        query.open();
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    /// One of the two spreadsheet exports: it runs on `query`, answering Yes to the overwrite question and
    /// No to viewing the file, and gives every text it showed or passed on to the error handler.
    struct Planilha {
        // Serves as the label in the traces of the tests that loop over the exports.
        const char* name;
        QString failure; ///< the first line of its message when the file is not written
        std::function<void(const QString& path)> run;
    };
    // The texts of the boxes come first and the errors from the handler after them, so the last
    // entry is the final outcome whichever way the export told it.
    QStringList exporta(const Planilha& planilha, const QString& path)
    {
        reported.clear();
        testsupport::ModalAnswers answers([](QWidget* box) {
            // A modal window that is no message box gives an empty text and so falls to the "OK"
            // branch.
            const QString text =
                qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : QString();
            testsupport::pressButtons({text == jaExiste ? "&Yes" : text == concluida ? "&No" : "OK"})(box);
        });
        // An exception from the export is passed to the application's handler, as it would be from
        // a click, and so ends up in `reported` instead of ending the test.
        ui::guard([&] { planilha.run(path); });
        QStringList seen = answers.texts();
        for (const std::string& error : reported)
            seen << QString::fromStdString(error);
        return seen;
    }
    // The tests pick an export by its place: 0 is exportar_excel2, 1 is exportar_excel. The 0
    // passed to exportar_excel as the number of columns writes all of them, as the test of
    // complete spreadsheets shows with its three.
    const std::vector<Planilha> planilhas{
        {"exportar_excel2", erroPlanilha,
         [this](const QString& path) { window->exportar_excel2(query, path); }},
        {"exportar_excel", naoExportado,
         [this](const QString& path) { window->exportar_excel(query, path, 0); }},
    };

    // Static because the opener set for the whole suite fills and reads them.
    static inline std::vector<QString> opened;
    static inline bool openerWorks = true;
    QTemporaryDir dir;
    std::vector<std::string> reported;
    std::unique_ptr<TF_Print_Form5> window;
    // Declared before `query`, so the query is destroyed before the connection it uses.
    db::Database database;
    db::Query query;
};

TEST_F(ExportServicesTest, excel2WritesEachFieldByItsType)
{
    // The second row has NULL in the three date columns and a number in the one that is NULL in
    // the first row.
    openRows(QStringLiteral("union all select 2.25, -7, 0.5, null, null, null, 'A-1', 'x', 3"));
    // The header takes the display label where one is set; the other columns show their field
    // names.
    query.fieldByName("Peso").setDisplayLabel(QStringLiteral("Peso (kg)"));
    const QString path = file("tipos.xlsx");
    testsupport::ModalAnswers answers(testsupport::pressButtons({"&No"}));
    window->exportar_excel2(query, path);

    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].caption, ".:: Processo Concluído ::.");
    EXPECT_EQ(answers.shown[0].text, concluida);
    EXPECT_EQ(answers.shown[0].icon, QMessageBox::Question);
    EXPECT_TRUE(opened.empty()) << "No leaves the file closed";

    EXPECT_EQ(xlsxtest::sheetNames(path), QStringList{"Relatório"});
    const xlsxtest::Cells cells = xlsxtest::cells(path);
    // Spreadsheet dates count days from 30 December 1899, so 5 March 2024 is 45356. The time is a
    // fraction of a day: 14:30:15 is 52215 seconds, and 52215 / 86400 is about 0.60434.
    const double dia = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5));
    // E2 needs 16 digits for its fraction, while the six of QString::number() are enough for a
    // whole day. F2 comes from a timestamp(0) at midnight and is shown as a date only. "00123" and
    // "1/2" must stay texts, or the zeros would be lost and the fraction could turn into a date.
    const xlsxtest::ExpectedCell table[] = {
        {"A1", "s", "Peso (kg)", ""},
        {"I1", "s", "Vazio", ""},
        {"A2", "n", "1.5", ""},
        {"B2", "n", "42", ""},
        {"C2", "n", "1234.5678", ""},
        {"D2", "n", QString::number(dia), "dd/mm/yyyy"},
        {"E2", "n", QString::number(dia + (14 * 3600 + 30 * 60 + 15) / 86400.0, 'g', 16),
         "dd/mm/yyyy hh:mm:ss"},
        {"F2", "n", QString::number(dia + 1), "dd/mm/yyyy"},
        {"G2", "s", "00123", ""},
        {"H2", "s", "1/2", ""},
        {"B3", "n", "-7", ""},
        {"G3", "s", "A-1", ""},
        {"I3", "n", "3", ""},
    };
    ASSERT_NO_FATAL_FAILURE(xlsxtest::expectCells(cells, table, 12));
    // I2 is the NULL number of the first row, the others the NULL dates of the second.
    for (const char* empty : {"I2", "D3", "E3", "F3"})
        EXPECT_FALSE(cells.count(empty)) << empty << ": a NULL leaves the cell empty";
    EXPECT_TRUE(reported.empty());
}

TEST_F(ExportServicesTest, excel2OnAnEmptyDatasetWritesTheHeaderRowOnly)
{
    openRows(QStringLiteral("where false"));
    const QString path = file("vazio.xlsx");
    testsupport::ModalAnswers answers(testsupport::pressButtons({"&No"}));
    window->exportar_excel2(query, path);

    const xlsxtest::Cells cells = xlsxtest::cells(path);
    // Nine cells for the nine fields; as the references run from A1 to I1, an ending in 1 means
    // the header row.
    ASSERT_EQ(cells.size(), 9u);
    for (const auto& [ref, cell] : cells)
        EXPECT_TRUE(ref.endsWith(u'1')) << ref.toStdString();
    EXPECT_EQ(cells.at("G1").value, "Codigo");
}

TEST_F(ExportServicesTest, anExistingFileIsOverwrittenOnlyAfterYes)
{
    openRows(QString());
    const QString path = file("existente.xlsx");
    write(path, "anterior");
    {
        // With No the overwrite question is the only box, and the earlier bytes stay.
        testsupport::ModalAnswers answers(testsupport::pressButtons({"&No"}));
        window->exportar_excel2(query, path);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].text, jaExiste);
        EXPECT_EQ(answers.shown[0].icon, QMessageBox::Warning);
        EXPECT_EQ(contents(path), "anterior");
    }
    // Yes to overwriting, then No to viewing.
    testsupport::ModalAnswers answers(testsupport::pressButtons({"&Yes", "&No"}));
    window->exportar_excel2(query, path);
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1].text, concluida);
    EXPECT_EQ(xlsxtest::cells(path).at("B2").value, "42");
}

TEST_F(ExportServicesTest, viewingOpensTheFileOrWarnsWhenNoProgramStarts)
{
    openRows(QString());
    const QString path = file("abrir.xlsx");
    {
        // The file is new here, so the only box is the question about viewing, and Yes passes the
        // path to the opener.
        testsupport::ModalAnswers answers(testsupport::pressButtons({"&Yes"}));
        window->exportar_excel2(query, path);
        EXPECT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(opened, std::vector<QString>{path});
    }
    openerWorks = false;
    // The file now exists from the first run, so three boxes follow: overwrite, view, and the
    // warning that no program started.
    testsupport::ModalAnswers answers(testsupport::pressButtons({"&Yes", "&Yes"}));
    window->exportar_excel2(query, path);
    ASSERT_EQ(answers.shown.size(), 3u);
    EXPECT_EQ(answers.shown[2].caption, ".:: Advertência ::.");
    EXPECT_EQ(answers.shown[2].text, "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                     "Verifique se algum destes softwares estão instalado!");
    EXPECT_EQ(answers.shown[2].icon, QMessageBox::Warning);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ExportServicesTest, excelWritesTheFirstColumnsWidenedToTheirTexts)
{
    openRows(QStringLiteral("union all select 2.25, -7, 0.5, null, null, null, 'um código longo', 'x', 3"));
    query.fieldByName("Peso").setDisplayLabel(QStringLiteral("Peso líquido em quilos"));
    const QString path = file("colunas.xlsx");
    testsupport::ModalAnswers answers(testsupport::pressButtons());
    // The 7 limits the sheet to columns A to G; Fracao and Vazio are left out.
    window->exportar_excel(query, path, 7);

    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text, sucesso);
    const xlsxtest::Cells cells = xlsxtest::cells(path);
    EXPECT_TRUE(cells.count("G3"));
    EXPECT_FALSE(cells.count("H1")) << "seven columns only";
    EXPECT_EQ(cells.at("G2").kind, "s") << "\"00123\" stays a text";
    EXPECT_EQ(cells.at("C2").kind, "n");
    // Columns count from 1 here, so 1 is Peso, 2 is Pecas and 7 is Codigo.
    const std::map<int, double> widths = xlsxtest::columnWidths(path);
    // Header plus 3 (22 + 3), text plus 5 (15 + 5), and the default width where both are narrower.
    EXPECT_NEAR(widths.at(1), 25, 1);
    EXPECT_NEAR(widths.at(7), 20, 1);
    EXPECT_NEAR(widths.at(2), 10, 1) << "\"Pecas\" plus 3 is narrower than the default, \"-7\" plus 5 too";
}

// A spreadsheet that cannot be written leaves the folder as it was (the earlier file byte for byte, nothing
// under a new name, nothing beside it or in the temporary folder) and ends with the export's own message,
// the path and the cause on the line below; never with a success.
TEST_F(ExportServicesTest, aSpreadsheetThatCannotBeWrittenLeavesTheFolderAsItWasAndSaysWhy)
{
    // Enough rows for the sheet's XML to grow larger than the zipped workbook, which the choice of
    // the first limit below relies on.
    openNumberedRows(5000);
    // Made before the first export, so that whatever the writer leaves behind can be found in this
    // folder.
    const TemporaryFolder temporaryFolder;

    // Above the whole workbook and below its largest part: only the library's part files reach it.
    const QString whole = file("inteira.xlsx");
    // One text means that the export only asked about viewing: the file was new and no error came.
    ASSERT_EQ(exporta(planilhas[0], whole).size(), 1);
    const qint64 package = QFileInfo(whole).size();
    const qint64 largestPart =
        std::max(xlsxtest::part(whole, QStringLiteral("xl/worksheets/sheet1.xml")).toUtf8().size(),
                 xlsxtest::part(whole, QStringLiteral("xl/sharedStrings.xml")).toUtf8().size());
    // There must be a gap between the two sizes, because the first limit lies halfway in it: with
    // a package of 400 KB and a part of 600 KB it would be 500 KB, which the finished file would
    // pass and the part would not.
    ASSERT_LT(package, largestPart);
    QFile::remove(whole);

    const QString earlier = file("planilha.xlsx");
    write(earlier, "planilha anterior");
    // Stands at the target path of the case that expects EISDIR.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    // The cases that hit a size limit name the temporary folder after the cause, because the write
    // that failed was there and not at the target path.
    const QString temporary = QStringLiteral(" (%1)").arg(temporaryFolder.path());
    // The last case uses the earlier file as if it were a folder, hence ENOTDIR; it depends on
    // that file having survived the cases before it.
    const struct {
        const char* what;
        QString path;
        rlim_t sizeLimit; ///< 0: none
        int cause;
        QString where; ///< after the cause
    } cases[] = {
        {"the parts outgrow a file size limit", earlier, rlim_t(package + largestPart) / 2, EFBIG, temporary},
        // Not even the workbook's fixed parts fit: the library's package reaches it.
        {"the file outgrows a file size limit", earlier, 4096, EFBIG, temporary},
        {"a folder that does not exist", file("nao/existe/planilha.xlsx"), 0, ENOENT, {}},
        {"a folder in place of the file", file("pasta"), 0, EISDIR, {}},
        {"a file in place of the folder", file("planilha.xlsx/planilha.xlsx"), 0, ENOTDIR, {}},
    };
    for (const Planilha& planilha : planilhas) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(planilha.name) + ": " + c.what);
            // Taken anew for each case, after the setup, so it holds the earlier file and the
            // folder "pasta".
            const std::map<QString, QByteArray> before = snapshot(dir.path());
            QStringList seen;
            {
                // The limit holds only for the export: it ends with this block, before the folder
                // is read again and results are reported.
                std::optional<testsupport::FileSizeLimit> limit;
                if (c.sizeLimit)
                    limit.emplace(c.sizeLimit);
                seen = exporta(planilha, c.path);
            }
            // last() must not be called on an empty list, so an empty one ends the test here.
            ASSERT_FALSE(seen.isEmpty());
            // The form of arg() with several texts replaces all places in one pass, so a percent
            // sign in a path is not taken for a place of its own.
            EXPECT_EQ(seen.last().toStdString(),
                      QStringLiteral("%1\n%2: %3%4")
                          .arg(planilha.failure, c.path, qt_error_string(c.cause), c.where)
                          .toStdString());
            EXPECT_FALSE(seen.contains(concluida) || seen.contains(sucesso));
            EXPECT_TRUE(snapshot(dir.path()) == before);
            // The writer's parts must be gone too, even though the export failed.
            EXPECT_TRUE(QDir(temporaryFolder.path()).isEmpty());
        }
    }
}

// The export's own failure is told in the library's language, and so is the system's reason.
TEST_F(ExportServicesTest, aSpreadsheetThatCannotBeWrittenIsToldInTheLibrarysLanguage)
{
    openRows(QString());
    // The folder does not exist, so the export fails in each language with the same system error
    // and only the words differ.
    const QString path = file("nao/existe/planilha.xlsx");
    const struct {
        int language;
        QString failure;
        QString cause;
    } cases[] = {
        {i18n::Portuguese, naoExportado, QStringLiteral("Não existe o arquivo ou pasta")},
        {i18n::Spanish, QStringLiteral("No se pudo exportar el informe."),
         QStringLiteral("No hay ningún fichero o directorio con ese nombre")},
        {i18n::English, QStringLiteral("Could not export the report."),
         QStringLiteral("No such file or directory")},
    };
    for (const auto& c : cases) {
        DataModule_Library->SetIdioma(c.language);
        // exportar_excel is the one used, as its failure text is the one translated here.
        EXPECT_EQ(exporta(planilhas[1], path).last().toStdString(),
                  QStringLiteral("%1\n%2: %3").arg(c.failure, path, c.cause).toStdString());
    }
    // The module is shared by the suite, and the texts expected by other tests are the Portuguese
    // ones. The checks in the loop are EXPECTs, so a failed one does not skip this line.
    DataModule_Library->SetIdioma(i18n::Portuguese);
}

// The disk fills part-way through a write of the file: a real 1 MB file system holds the earlier file, with
// room left for part of the new one, so that the write that fills it stores only part of what it was given
// (a spreadsheet in the middle of its copy, a PDF in its last bytes). Every export names the system's
// reason after the path, never a success, keeps the earlier file byte for byte and leaves nothing beside it
// or in the temporary folder.
TEST_F(ExportServicesTest, aDiskThatFillsDuringTheWriteIsNamedAndKeepsTheEarlierFile)
{
    const qint64 diskSize = 1024 * 1024;
    testsupport::SmallFilesystem disk(diskSize);
    // Where no such file system can be made the test is skipped, since a full disk cannot be had
    // in the ordinary folder.
    if (!disk.skipReason().isEmpty())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const TemporaryFolder temporaryFolder;
    openNumberedRows(5000);
    PagedReport paged(3);
    const QString wholePdf = file("inteiro.pdf");
    // Written once to the ordinary folder only to learn its size, from which the room on the small
    // disk is worked out.
    report::writePdf(paged.report.generate(), wholePdf);
    const qint64 block = QStorageInfo(disk.path()).blockSize();
    const qint64 pdfSize = QFileInfo(wholePdf).size();
    // The room for the PDF is its size rounded down to whole blocks. For 10000 bytes and blocks of
    // 4096 that is 8192, so the last 1808 do not fit; a size that is an exact multiple would fit
    // entirely and the export would succeed.
    ASSERT_NE(pdfSize % block, 0) << "the last bytes of the PDF must not fit";

    const QString full = qt_error_string(ENOSPC);
    const QString planilha = disk.filePath(QStringLiteral("planilha.xlsx"));
    const QString pdf = disk.filePath(QStringLiteral("relatorio.pdf"));
    // The PDF export borrows the Planilha type to go through exporta() as well; its failure text
    // stays empty because the whole message stands in the case.
    const struct {
        Planilha exportacao;
        QString path;
        qint64 room; ///< left beside the earlier file
        QString message;
    } cases[] = {
        // 100 KB: 36 KB into the second 64 KB piece of the copy.
        {planilhas[0], planilha, 100 * 1024, QStringLiteral("%1\n%2: %3").arg(erroPlanilha, planilha, full)},
        {planilhas[1], planilha, 100 * 1024, QStringLiteral("%1\n%2: %3").arg(naoExportado, planilha, full)},
        {{"exportar_pdf", {}, [&](const QString& path) { window->exportar_pdf(paged.report, path); }},
         pdf,
         pdfSize / block * block,
         QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(pdf, full)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exportacao.name);
        // Fills the disk up to the room wanted. The text has 17 bytes and is repeated diskSize /
        // 16 times, so it is longer than the disk and can be cut to size: with 100 KB of room,
        // 1048576 - 102400 = 946176 bytes remain.
        write(c.path, QByteArray("arquivo anterior ").repeated(diskSize / 16).left(diskSize - c.room));
        // Confirms that the earlier file took exactly its own size; otherwise the write would stop
        // at another point than the one the case is about.
        ASSERT_EQ(QStorageInfo(disk.path()).bytesFree(), c.room);
        const std::map<QString, QByteArray> before = snapshot(disk.path());
        // The target exists, so the overwrite question comes first and is answered Yes; the
        // earlier file must survive even that.
        const QStringList seen = exporta(c.exportacao, c.path);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last().toStdString(), c.message.toStdString());
        EXPECT_FALSE(seen.contains(concluida) || seen.contains(sucesso));
        EXPECT_TRUE(snapshot(disk.path()) == before);
        EXPECT_TRUE(QDir(temporaryFolder.path()).isEmpty());
        // Frees the disk, as the next case fills it again and may use another name.
        QFile::remove(c.path);
    }
}

TEST_F(ExportServicesTest, aCompleteSpreadsheetReplacesTheEarlierFileWithEveryRow)
{
    openNumberedRows(5000);
    const QString path = file("planilha.xlsx");
    // Each export starts from the same earlier text, so the second cannot pass on the workbook
    // left by the first.
    for (const Planilha& planilha : planilhas) {
        SCOPED_TRACE(planilha.name);
        write(path, "planilha anterior");
        const QStringList seen = exporta(planilha, path);
        // The two exports end differently: exportar_excel2 asks about viewing, exportar_excel
        // reports success. The failure text tells which one ran.
        EXPECT_EQ(seen.last().toStdString(),
                  (planilha.failure == erroPlanilha ? concluida : sucesso).toStdString());

        const xlsxtest::Cells cells = xlsxtest::cells(path);
        // Three columns by 5000 rows and the header, 15003 cells.
        EXPECT_EQ(cells.size(), 3u * 5001);
        EXPECT_EQ(cells.at("A5001").value, "5000");
        EXPECT_EQ(cells.at("B5001").value, md5(5000));
        // The third column is the md5 of seven times the number, here of "35000".
        EXPECT_EQ(cells.at("C5001").value, md5(5000 * 7));
        // The workbook is the only entry, hidden ones included, so no partial or renamed copy
        // stays beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"planilha.xlsx"});
    }
}

// Not a file failure: the export's message names the file and the dataset's error; exportar_excel passes
// the error on as it is, for the error handler to put in the user's words.
TEST_F(ExportServicesTest, aDatasetThatFailsIsReportedWithItsOwnError)
{
    // Opened and closed again, so the query is valid and the closed dataset is the only thing that
    // can fail.
    openRows(QString());
    query.close();
    const QString closed = QStringLiteral("Cannot perform this operation on a closed dataset");
    const QString path = file("fechado.xlsx");
    // The whole list is compared: there is one text, with no overwrite question, because the path
    // is new.
    EXPECT_EQ(exporta(planilhas[0], path),
              QStringList{QStringLiteral("%1\n%2: %3").arg(erroPlanilha, path, closed)});
    EXPECT_EQ(exporta(planilhas[1], path), QStringList{closed});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportServicesTest, pdfOverwritesOnlyAfterYesAndHasTheReportsPages)
{
    PagedReport paged(3);
    const QString path = file("relatorio.pdf");
    write(path, "anterior");
    {
        // With No the export stops after the question and the old bytes stay, though they are no
        // PDF.
        testsupport::ModalAnswers answers(testsupport::pressButtons({"&No"}));
        window->exportar_pdf(paged.report, path);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].text, jaExiste);
        EXPECT_EQ(contents(path), "anterior");
    }
    // Yes to overwriting; the box after it only reports success, since this export does not ask
    // about viewing.
    testsupport::ModalAnswers answers(testsupport::pressButtons({"&Yes"}));
    window->exportar_pdf(paged.report, path);
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1].text, sucesso);
    EXPECT_EQ(answers.shown[1].icon, QMessageBox::Information);
    // As many pages as PagedReport was asked for, so the old text was replaced by a PDF that can
    // be read.
    EXPECT_EQ(pdfPages(path), 3);
}

// topLevelWidgets() lists hidden windows too, so one that was closed but not deleted is still
// found.
template <class T>
QList<T*> windowsOf()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            found << t;
    return found;
}

TEST_F(ExportServicesTest, previewAndTheExportDialogAreReleasedWhenTheyClose)
{
    PagedReport paged(2);
    {
        testsupport::ModalAnswers preview([](QWidget* modal) {
            // While the preview is open it is the only one of its type, and it is the modal window
            // itself.
            EXPECT_EQ(windowsOf<TF_Preview>(), QList<TF_Preview*>{qobject_cast<TF_Preview*>(modal)});
            modal->close();
        });
        window->Preview(nullptr, paged.report);
        EXPECT_EQ(preview.shown.size(), 1u);
    }
    // Preview() has returned by now, so an empty list means that the window was deleted and not
    // merely hidden.
    EXPECT_TRUE(windowsOf<TF_Preview>().isEmpty());

    openRows(QString());
    // The checks run inside exportar_relatorio(), while the dialog is open: it must hold the very
    // query and report passed in, not copies, and the number of columns unchanged.
    testsupport::ModalAnswers exportDialog([&](QWidget* modal) {
        auto* dialog = qobject_cast<TF_RelatorioExportar*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Q_Registro, &query);
        EXPECT_EQ(dialog->ppRelatorio, &paged.report);
        EXPECT_EQ(dialog->NumeroTotalColunas, 4);
        dialog->close();
    });
    window->exportar_relatorio(&query, &paged.report, 4);
    EXPECT_EQ(exportDialog.shown.size(), 1u);
    EXPECT_TRUE(windowsOf<TF_RelatorioExportar>().isEmpty());
    // The one left is the fixture's own window.
    EXPECT_EQ(windowsOf<TF_Print_Form5>().size(), 1) << "the dialog's hidden report base is released too";
}

} // namespace

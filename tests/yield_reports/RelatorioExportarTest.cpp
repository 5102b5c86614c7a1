/*
 * Exercises the export dialog as a user would: choose a format, enter a path, click save, then
 * check the messages, the files written and that the dialog stays open. Each test gets a new
 * dialog pointing at a one-field report and a one-row data set owned by the fixture. Messages and
 * file choosers block inside the click that opens them, so a `ModalAnswers` has to be in place
 * beforehand. Each test also has its own temporary folder, which lets the checks count files
 * exactly.
 */
#include <cerrno>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../platform/xls/XlsxReader.h"
#include "C_Print_Form5.h"
#include "ModalAnswers.h"
#include "U_Datamodule_Library.h"
#include "U_RelatorioExportar.h"
#include "grid/MemDataSet.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace {

class RelatorioExportarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The data module is created once for the suite, before any dialog, and deleted after the
        // last test, when no dialog is left.
        ui::setInstance(DataModule_Library, new TDataModule_Library);
        // Replaces the file opener with one that does nothing and reports success, so no outside
        // program starts during the tests.
        TF_Print_Form5::setFileOpener([](const QString&) { return true; });
    }
    static void TearDownTestSuite() { delete DataModule_Library; }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
        pipeline.setRows({QVariantMap{{"N", 1}}});
        report.setPipeline(&pipeline);
        report.detail().setHeight(5);
        report.detail().add<report::DBText>(QString(), QStringLiteral("N")).setGeometry(QRectF(0, 0, 20, 5));
        // A text field, so that the leading zeros of 00123 can be checked in the exported sheet.
        rows.addFieldDef(QStringLiteral("CODIGO"), db::DataType::String, 10);
        rows.addRecord({QStringLiteral("00123")});
        rows.open();

        dialog.reset(ui::create<TF_RelatorioExportar>(nullptr));
        // The dialog gets plain pointers to fixture members, so both objects must outlive it.
        dialog->Q_Registro = &rows;
        dialog->ppRelatorio = &report;
        dialog->show();
        // Waits for activation, not just exposure, because Qt gives widgets keyboard focus only in
        // the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // The handler captures this test object, so it must be removed before the object is destroyed.
    void TearDown() override { ui::application().setExceptionHandler({}); }

    // Uses a real mouse click, so the button's own signal path is tested too. Any message opens
    // before this returns.
    void salvar(const QString& format, const QString& path)
    {
        dialog->cxComboFormaExportar->setCurrentText(format);
        dialog->caminho->setText(path);
        QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
    }

    QTemporaryDir dir;
    std::vector<std::string> reported;
    report::MemoryPipeline pipeline;
    report::Report report;
    grid::MemDataSet rows;
    // Declared last so that it is destroyed first, while the report and rows it points to still
    // exist.
    std::unique_ptr<TF_RelatorioExportar> dialog;
};

TEST_F(RelatorioExportarTest, showsItsButtonsAndStartsOnExcel)
{
    EXPECT_EQ(dialog->windowTitle(), "Exportar");
    EXPECT_EQ(dialog->B_Localiza->text(), "&Salvar");
    EXPECT_EQ(dialog->B_Localiza->toolTip(), "Salvar");
    EXPECT_FALSE(dialog->b_detalhe->isVisible());
    EXPECT_FALSE(dialog->b_imprime->isVisible());
    EXPECT_EQ(dialog->cxComboFormaExportar->currentText(), "Excel");
    EXPECT_FALSE(dialog->cxComboFormaExportar->isEditable());
}

TEST_F(RelatorioExportarTest, anEmptyPathShowsTheMessageAndFocusesThePath)
{
    // Focus starts on another widget, so the later check proves that the dialog moved it to the
    // path.
    dialog->cxComboFormaExportar->setFocus();
    testsupport::ModalAnswers answers(testsupport::pressButtons());
    // A path of two spaces counts as empty.
    salvar(QStringLiteral("PDF"), QStringLiteral("  "));
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown[0].text,
              "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
    EXPECT_EQ(answers.shown[0].icon, QMessageBox::Information);
    EXPECT_EQ(dialog->focusWidget(), dialog->caminho);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(RelatorioExportarTest, exportsInTheChosenFormatAndStaysOpen)
{
    // `typed` is the name entered and `written` the file expected. For PDF, .pdf is added unless
    // the name already has it in either case: planilha.xlsx becomes planilha.xlsx.pdf, while
    // pronto.PDF is kept. `answer` is the label of the button to press, with its & mark.
    const struct {
        const char* format;
        const char* typed;
        const char* written;
        const char* answer;
    } cases[] = {
        {"PDF", "relatorio", "relatorio.pdf", "OK"},
        {"PDF", "planilha.xlsx", "planilha.xlsx.pdf", "OK"},
        {"PDF", "pronto.PDF", "pronto.PDF", "OK"},
        {"Excel", "dados.xlsx", "dados.xlsx", "&No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::ModalAnswers answers(testsupport::pressButtons({c.answer}));
        salvar(QString::fromUtf8(c.format), dir.filePath(QString::fromUtf8(c.typed)));
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromUtf8(c.written))));
        EXPECT_EQ(answers.shown.size(), 1u);
        EXPECT_TRUE(dialog->isVisible());
    }
    // One file per case and no more, so nothing was also saved under a name as typed, such as
    // relatorio.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    // The first record lands in row 2 of the sheet, with its zeros intact.
    EXPECT_EQ(xlsxtest::cells(dir.filePath("dados.xlsx")).at("A2").value, "00123");
    EXPECT_TRUE(reported.empty());
}

TEST_F(RelatorioExportarTest, aFailedExcelExportSaysWhyAndTheDialogStaysOpen)
{
    // The parent folders don't exist, so creating the file fails with ENOENT. The expected reason
    // comes from `qt_error_string`, which keeps the check independent of the system's wording.
    const QString path = dir.filePath(QStringLiteral("nao/existe/dados.xlsx"));
    testsupport::ModalAnswers answers(testsupport::pressButtons());
    salvar(QStringLiteral("Excel"), path);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(
        answers.shown[0].text.toStdString(),
        QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
                       "OpenOffice.\n%1: %2")
            .arg(path, qt_error_string(ENOENT))
            .toStdString());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The dialog reports the failure itself, so nothing reaches the application's exception
    // handler.
    EXPECT_TRUE(reported.empty());
}

TEST_F(RelatorioExportarTest, theFileButtonFillsThePathWithTheFormatsExtension)
{
    dialog->cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
    // A platform dialog would have no widget to answer.
    dialog->SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    QString suffix;
    testsupport::ModalAnswers choose([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(files);
        suffix = files->defaultSuffix();
        files->setDirectory(dir.path());
        // `fileNameEdit` is the object name Qt gives the name field of its own file dialog. The
        // name is entered without an extension to let the default suffix complete it.
        files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("escolhido"));
        // `accept()` is protected in `QFileDialog` but public in `QDialog`. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog*>(files)->accept();
        // Accepting can leave the dialog open, for instance when it refuses the name. Rejecting it
        // then ends the modal loop, so the test fails instead of hanging.
        if (files->isVisible())
            static_cast<QDialog*>(files)->reject();
    });
    QTest::mouseClick(dialog->b_arquivo, Qt::LeftButton);
    EXPECT_EQ(suffix, "pdf");
    EXPECT_EQ(dialog->caminho->text().toStdString(), dir.filePath("escolhido.pdf").toStdString());

    testsupport::ModalAnswers cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QTest::mouseClick(dialog->b_arquivo, Qt::LeftButton);
    EXPECT_EQ(dialog->caminho->text().toStdString(), dir.filePath("escolhido.pdf").toStdString())
        << "a cancelled choice keeps the path";
}

TEST_F(RelatorioExportarTest, releasesItsReportBaseWithIt)
{
    // A `QPointer` turns null when its object is destroyed. No events are processed after the
    // reset, so the base must be gone as soon as the dialog is, not by a deferred delete.
    QPointer<TF_Print_Form5> base = dialog->F_Print_Form5;
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->isVisible());
    dialog.reset();
    EXPECT_FALSE(base);
}

} // namespace

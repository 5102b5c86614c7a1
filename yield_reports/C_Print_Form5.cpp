/*
 * Gives report windows their toolbar, translated texts, guarded preview and print runs, and
 * exports to spreadsheet and PDF. A click on preview or print goes through ExecutaVisualiza or
 * ExecutaImprime to executaFilho, which calls the handler the derived window has set; the flag
 * BotaoClicado, shared by both buttons, keeps a second run out. The exports ask before
 * overwriting, write the file and then report the outcome. The two spreadsheet exports share one
 * writer and differ in column widths and in who handles a failure. How files are opened is one
 * setting for all windows.
 */
#include "C_Print_Form5.h"

#include <algorithm>
#include <stdexcept>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include "U_Datamodule_Library.h"
#include "U_Preview.h"
#include "U_RelatorioExportar.h"
#include "db/DataSet.h"
#include "i18n/Translator.h"
#include "report/PdfWriter.h"
#include "report/Report.h"
#include "ui/Cursor.h"
#include "ui/Focus.h"
#include "ui/Keys.h"
#include "ui/Messages.h"
#include "ui/ToolBar.h"
#include "xls/Workbook.h"

namespace {

bool openWithDesktop(const QString& path)
{
    // The path is made absolute first, because a file URL built from a relative path would not
    // name the file's place.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

TF_Print_Form5::FileOpener& fileOpener()
{
    // Created at the first call and shared by every window; the reference returned lets
    // setFileOpener replace it in place.
    static TF_Print_Form5::FileOpener opener = openWithDesktop;
    return opener;
}

/// False when caminho exists and the user does not want it overwritten.
bool confirmaSobrescrever(const QString& caminho)
{
    // A new file is accepted without a question. For an existing one, any answer but Yes, closing
    // the box included, counts as a refusal.
    return !QFileInfo::exists(caminho) ||
           ui::messageDlg(QStringLiteral("O Arquivo informado já existe. \n"
                                         "Deseja sobrescrever o arquivo existente?"),
                          ui::MsgDlgType::Warning, ui::MsgButtons::YesNo) == ui::mrYes;
}

/// The line under a failed export's message: the file and why.
QString arquivoECausa(const QString& caminho, const std::exception& error)
{
    // The two-argument arg fills both places in one pass, so a path that happens to contain "%2"
    // is not filled a second time, as it would be with chained calls.
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(caminho), QString::fromUtf8(error.what()));
}

/// Each value as its field's type, so that codes such as "00123" stay texts; NULL leaves the cell empty.
void writeCell(xls::Worksheet& sheet, int row, int column, const db::Field& field)
{
    if (field.isNull())
        return;
    switch (field.dataType()) {
    case db::DataType::Float:
    case db::DataType::Numeric:
    case db::DataType::Integer:
    case db::DataType::LargeInt:
        sheet.writeNumber(row, column, field.value().toDouble());
        break;
    case db::DataType::Date:
        sheet.writeDate(row, column, field.asDate());
        break;
    case db::DataType::DateTime: {
        // A date column of the server carries a time; at midnight it is a plain date.
        const QDateTime value = field.asDateTime();
        if (value.time() == QTime(0, 0))
            sheet.writeDate(row, column, value.date());
        else
            sheet.writeDateTime(row, column, value);
        break;
    }
    default:
        sheet.writeText(row, column, field.displayText());
    }
}

/// Writes the first columnCount fields of every row of Q_Registro under a header row of their display
/// names to the spreadsheet caminho; with fitWidths, a column is widened to its header plus 3 and to
/// its longest text plus 5.
void escrevePlanilha(db::DataSet& Q_Registro, const QString& caminho, int columnCount, bool fitWidths)
{
    xls::Workbook workbook(caminho);
    xls::Worksheet& sheet = workbook.addWorksheet(QStringLiteral("Relatório"));
    Q_Registro.first();
    // mid stops at the last field, so a columnCount larger than the dataset's field count simply
    // writes them all.
    const QList<db::Field*> fields = Q_Registro.fields().mid(0, columnCount);
    // Widths start at the default and only grow. A header of 10 characters asks for 13 and a text
    // of 20 for 25, so the column ends at 25, or at the default if that is larger.
    std::vector<double> widths(fields.size(), xls::Workbook::defaultColumnWidth);
    const auto widen = [&widths](int column, qsizetype length) {
        widths[column] = std::max(widths[column], double(length));
    };
    for (int column = 0; column < fields.size(); ++column) {
        sheet.writeText(0, column, fields[column]->displayLabel());
        widen(column, fields[column]->displayLabel().size() + 3);
    }
    Q_Registro.disableControls();
    // Turns the controls on again on every way out, also when reading a row or writing a cell
    // throws.
    const auto enable = qScopeGuard([&Q_Registro] { Q_Registro.enableControls(); });
    // Row 0 holds the headers, so the data starts at row 1. The loop moves the caller's dataset
    // itself and leaves it at its end.
    for (int row = 1; !Q_Registro.eof(); Q_Registro.next(), ++row) {
        for (int column = 0; column < fields.size(); ++column) {
            writeCell(sheet, row, column, *fields[column]);
            if (!fields[column]->isNull())
                widen(column, fields[column]->displayText().size() + 5);
        }
    }
    if (fitWidths) {
        for (int column = 0; column < fields.size(); ++column)
            sheet.setColumnWidth(column, widths[column]);
    }
    // Comes last, so an error raised while the rows are read or written leaves before anything is
    // saved to caminho.
    workbook.save();
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    ui::addToolButtons(
        ToolBar1, toolButtonSize,
        {
            {B_Visualiza, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo",
             QStyle::SP_FileDialogContentsView},
            {B_Imprime, "B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_DialogSaveButton},
            {B_Exportar, "B_Exportar", "E&xportar", "Exportar", QStyle::SP_DriveFDIcon},
            {B_Envia, "B_Envia", "&Envia", "Enviar E-mail", QStyle::SP_ArrowForward},
            {B_Sair, "B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton},
        });
    B_Exportar->hide();
    B_Envia->hide();

    setSizeable(false);
    // CustomizeWindowHint switches off the default title bar buttons, so only the hints listed
    // here remain: title, system menu and close, without minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setKeyPreview(true);
    // Has to follow addToolButtons, since the translations are attached to the buttons created
    // there.
    addTexts();

    onCreate = [this] { FormCreate(); };
    onKeyPress = [this](int& key) { FormKeyPress(key); };
    // Qt does not support exceptions that leave a slot, and both the loss of focus and the derived
    // handler may throw, so the whole run happens inside ui::guard. The button is passed on as
    // Sender, which lets one handler serve both buttons.
    connect(B_Visualiza, &QToolButton::clicked, this,
            [this] { ui::guard([this] { ExecutaVisualiza(B_Visualiza); }); });
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { ui::guard([this] { ExecutaImprime(B_Imprime); }); });
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_Print_Form5::B_SairClick);
}

void TF_Print_Form5::addTexts()
{
    // The window is the translator's parent and deletes it. The data module is dereferenced here,
    // so it must exist before a window of this kind is created.
    siLang_F_Print_Form5 = new i18n::Translator(*DataModule_Library->siLangDispatcher_Main, this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    i18n::Translator& t = *siLang_F_Print_Form5;
    // Each list holds the Portuguese, Spanish and English text in that order; a new entry must
    // keep it.
    t.addProperty(B_Visualiza, "text", {"&Visualiza", "&Ver", "&View"});
    t.addProperty(B_Imprime, "text", {"&Imprime", "&Imprime", "&Print"});
    t.addProperty(B_Envia, "text", {"&Envia", "&Envia", "&Send"});
    t.addProperty(B_Sair, "text", {"&Sair", "&Salir", "E&xit"});
    t.addProperty(B_Visualiza, "toolTip",
                  {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"});
    t.addProperty(B_Imprime, "toolTip", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    t.addProperty(B_Envia, "toolTip", {"Enviar E-mail", "Enviar correo", "Send E-mail"});
    t.addProperty(B_Sair, "toolTip", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    t.addString("TF_Print_Form5", {"Relatorio", "Reporte", "Report"});
    // Message boxes: keyed by the standard caption, Portuguese column left in English.
    t.addString("Warning", {"Warning", "Advertencia", "Warning"});
    t.addString("Error", {"Error", "Error", "Error"});
    t.addString("Information", {"Information", "Información", "Information"});
    t.addString("Confirm", {"Confirm", "Confirmar", "Confirm"});
    t.addString("Yes", {"&Yes", "&Sí", "&Yes"});
    t.addString("No", {"&No", "&No", "&No"});
    t.addString("OK", {"OK", "OK", "OK"});
    t.addString("Cancel", {"Cancel", "Cancelar", "Cancel"});
    t.addString("Abort", {"&Abort", "&Abortar", "&Abort"});
    t.addString("Retry", {"&Retry", "&Reintente", "&Retry"});
    t.addString("Ignore", {"&Ignore", "&Pasar por alto", "&Ignore"});
    t.addString("All", {"&All", "&Todo", "&All"});
    t.addString("NoToAll", {"N&o to All", "N&o a todo", "N&o to All"});
    t.addString("YesToAll", {"Yes to &All", "Sí &a todo", "Yes to &All"});
    t.addString("Help", {"&Help", "&Ayudar", "&Help"});
    // Both are called once directly for the current language; the connection below repeats them
    // whenever the translator reports a change, and ends with the window.
    translateCaption();
    installMessageTexts();
    connect(&t, &i18n::Translator::translated, this, [this] {
        translateCaption();
        installMessageTexts();
    });
}

// During this class's constructor the virtual metaObject() still answers for TF_Print_Form5, so
// that first call sets the title of derived windows too. A derived constructor runs later and can
// set its own, which language changes then leave alone, provided the derived class has its own
// Q_OBJECT; without it the comparison still matches.
void TF_Print_Form5::translateCaption()
{
    // The caption entry is keyed by this class: derived report windows keep their own caption.
    if (metaObject() == &TF_Print_Form5::staticMetaObject)
        setWindowTitle(siLang_F_Print_Form5->string(QStringLiteral("TF_Print_Form5")));
}

void TF_Print_Form5::installMessageTexts()
{
    // The keys must be spelled as addTexts registered them; the confirmation caption is stored
    // under "Confirm".
    const i18n::Translator& t = *siLang_F_Print_Form5;
    ui::MessageTexts texts;
    texts.warning = t.string(QStringLiteral("Warning"));
    texts.error = t.string(QStringLiteral("Error"));
    texts.information = t.string(QStringLiteral("Information"));
    texts.confirmation = t.string(QStringLiteral("Confirm"));
    texts.ok = t.string(QStringLiteral("OK"));
    texts.cancel = t.string(QStringLiteral("Cancel"));
    texts.yes = t.string(QStringLiteral("Yes"));
    texts.no = t.string(QStringLiteral("No"));
    ui::setMessageTexts(texts);
}

void TF_Print_Form5::FormCreate()
{
    QApplication::processEvents();
    BotaoClicado = false;
}

void TF_Print_Form5::FormKeyPress(int& key)
{
    ui::enterMovesOn(this, key, ui::MemoEnter::NewLine);
}

void TF_Print_Form5::ExecutaVisualiza(QObject* Sender)
{
    executaFilho(EventoVisualizaFilho, Sender);
}

void TF_Print_Form5::ExecutaImprime(QObject* Sender)
{
    executaFilho(EventoImprimeFilho, Sender);
}

void TF_Print_Form5::executaFilho(ClickHandler handler, QObject* Sender)
{
    // The exit handler of the edited control (a lookup, a check of the typed code) runs before the
    // report; when it refuses, it throws and the report does not start.
    ui::takeFocusAway(this);
    // Tested after the focus change, so a run that began while an exit handler was working is
    // noticed too. If a handler lets events through, as a modal preview does, a click on either
    // button ends here.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Clears the flag when the handler returns and also when it throws; otherwise one failed
    // report would leave both buttons dead.
    const auto release = qScopeGuard([this] { BotaoClicado = false; });
    // Calling an empty std::function would throw, so a window that set no handler is passed over
    // here.
    if (handler)
        handler(Sender);
}

void TF_Print_Form5::B_SairClick()
{
    close();
}

void TF_Print_Form5::Preview(QObject* /*Sender*/, report::Report& Report)
{
    // The unique_ptr deletes the window when Execute returns or throws. Report is only referenced
    // and must live until then.
    std::unique_ptr<TF_Preview> preview(ui::create<TF_Preview>(nullptr));
    ui::application().own(preview.get());
    preview->Execute(Report);
}

void TF_Print_Form5::exportar_excel(db::DataSet& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!confirmaSobrescrever(caminho))
        return;
    try {
        // Bound to the try block, so the normal cursor is back before either the success box or
        // the error is shown.
        ui::HourglassCursor wait;
        // With 8 fields, 5 writes the first five, while 0 or a negative number writes all 8.
        const int columns = NumeroTotalColunas > 0 ? NumeroTotalColunas : Q_Registro.fieldCount();
        escrevePlanilha(Q_Registro, caminho, columns, true);
    } catch (const xls::Error& error) {
        // The dataset's own errors go on as they are; a file that was not written says which and why.
        const i18n::Texts naoExportado{QStringLiteral("Não foi possível exportar o relatório."),
                                       QStringLiteral("No se pudo exportar el informe."),
                                       QStringLiteral("Could not export the report.")};
        // The text travels as UTF-8 in the exception: first the sentence in the window's language,
        // then a line such as "report.xlsx: disk full" with the path and the cause.
        throw std::runtime_error(
            QStringLiteral("%1\n%2")
                .arg(naoExportado.in(siLang_F_Print_Form5->language()), arquivoECausa(caminho, error))
                .toStdString());
    }
    ui::messageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgDlgType::Information,
                   ui::MsgButtons::Ok);
}

void TF_Print_Form5::exportar_excel2(db::DataSet& Q_Registro, const QString& caminho)
{
    if (!confirmaSobrescrever(caminho))
        return;
    try {
        // Keeps the default column widths, unlike exportar_excel.
        escrevePlanilha(Q_Registro, caminho, Q_Registro.fieldCount(), false);
        if (ui::messageBox(QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), ui::MsgIcon::Question,
                           ui::MsgButtons::YesNo) == ui::mrYes)
            AbrePlanilha(caminho);
    } catch (const std::exception& error) {
        // Reached for every std::exception, so dataset errors end in this box as well as file
        // errors, and the caller cannot tell from the return that the export failed.
        ui::messageDlg(
            QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                           "Office ou OpenOffice.\n%1")
                .arg(arquivoECausa(caminho, error)),
            ui::MsgDlgType::Information, ui::MsgButtons::Ok);
    }
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho)
{
    if (!confirmaSobrescrever(caminho))
        return;
    // The pages are generated before writePdf is entered, so a report that fails to build leaves
    // an existing file untouched. An exception from either step skips the success message.
    report::writePdf(ppRelatorio.generate(), caminho);
    ui::messageDlg(QStringLiteral("Relatório exportado com sucesso"), ui::MsgDlgType::Information,
                   ui::MsgButtons::Ok);
}

void TF_Print_Form5::exportar_relatorio(db::DataSet* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas)
{
    std::unique_ptr<TF_RelatorioExportar> dialog(ui::create<TF_RelatorioExportar>(nullptr));
    ui::application().own(dialog.get());
    // The dialog receives plain pointers, so the dataset and the report must outlive showModal.
    // They are set before it because it returns only when the dialog closes.
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->showModal();
}

void TF_Print_Form5::AbrePlanilha(const QString& file)
{
    if (!fileOpener()(file))
        ui::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                      "Verifique se algum destes softwares estão instalado!"),
                       QStringLiteral(".:: Advertência ::."), ui::MsgIcon::Warning);
}

void TF_Print_Form5::setFileOpener(FileOpener opener)
{
    // An empty opener is replaced by the desktop's one, so AbrePlanilha can call the stored
    // function without testing it.
    fileOpener() = opener ? std::move(opener) : FileOpener(openWithDesktop);
}

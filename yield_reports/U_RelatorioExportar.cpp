/*
 * Lets the user pick a format and a target path, then hands the caller's data to a second form
 * that writes the file. The constructor wires the form events and the path button; creation makes
 * F_Print_Form5, which the export uses and destruction deletes. The format text in
 * cxComboFormaExportar drives both the suffix offered by the save dialog and the export called.
 */
#include "U_RelatorioExportar.h"

#include <stdexcept>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "C_Print_Form5.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

namespace {

// Compared with the combo's current text, so its entries must match these two exactly.
const QString Excel = QStringLiteral("Excel");
const QString Pdf = QStringLiteral("PDF");

// Turns a pointer the caller left null into a logic_error naming it, before it is dereferenced.
// Only the chosen format's source is checked, so a PDF export works without Q_Registro.
template <class T>
T& required(T* object, const char* name)
{
    if (!object)
        throw std::logic_error(std::string("TF_RelatorioExportar: ") + name + " not set");
    return *object;
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner)
    : TF_Consult_Form5(owner)
{
    Ui::TF_RelatorioExportar::setupUi(ClientArea);
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question is the export's own.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onDestroy = [this] { FormDestroy(); };
    ui::connect(b_arquivo, &QToolButton::clicked, this, &TF_RelatorioExportar::b_arquivoClick);
}

void TF_RelatorioExportar::FormCreate()
{
    TF_Single_Form5::FormCreate();
    ui::createForm(F_Print_Form5);
}

void TF_RelatorioExportar::FormShow()
{
    TF_Single_Form5::FormShow();
    cxComboFormaExportar->setCurrentText(Excel);
}

void TF_RelatorioExportar::FormDestroy()
{
    TF_Single_Form5::FormDestroy();
    delete F_Print_Form5;
}

void TF_RelatorioExportar::b_arquivoClick()
{
    // Qt appends this suffix only to a name typed without one. It is set at each click because the
    // format may have changed since the last.
    SaveDialog1->setDefaultSuffix(cxComboFormaExportar->currentText() == Pdf ? QStringLiteral("pdf")
                                                                             : QStringLiteral("xlsx"));
    // Cancelling keeps the path already in caminho.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(SaveDialog1->selectedFiles().constFirst());
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    const QString path = caminho->text().trimmed();
    if (path.isEmpty()) {
        ui::messageDlg(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            ui::MsgDlgType::Information, ui::MsgButtons::Ok);
        ui::focusIfPossible(caminho);
        return;
    }
    if (cxComboFormaExportar->currentText() == Pdf) {
        // The path may be typed by hand or predate a format change: "a.PDF" stays as it is,
        // "a.xlsx" becomes "a.xlsx.pdf".
        const bool hasSuffix = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
        F_Print_Form5->exportar_pdf(required(ppRelatorio, "ppRelatorio"),
                                    hasSuffix ? path : path + QStringLiteral(".pdf"));
    } else if (cxComboFormaExportar->currentText() == Excel) {
        F_Print_Form5->exportar_excel2(required(Q_Registro, "Q_Registro"), path);
    }
}

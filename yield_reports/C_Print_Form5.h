#pragma once

#include <functional>

#include "ui/Form.h"
#include "ui_C_Print_Form5.h"

class QToolButton;

namespace db {
class DataSet;
}

namespace i18n {
class Translator;
}

namespace report {
class Report;
}

/// Base of the printable report windows: a white toolbar with B_Visualiza (preview), B_Imprime (print)
/// and B_Sair (close) over the client area where descendants place their filters (on ClientArea).
///
/// The derived window binds its preview and print handlers in its constructor, as its form description
/// would: EventoVisualizaFilho and EventoImprimeFilho (one handler may serve both and tell the buttons apart
/// by the Sender). A click first takes the focus away from the edited control, so that its exit handler
/// runs before the report; a click while either handler runs is ignored. Errors of a handler go to the
/// library's exception handler and leave both buttons usable.
///
/// Enter moves to the next control (in a grid it selects the next column, from the last the first; in a
/// memo it is a line break). The toolbar and the message-box captions and buttons follow the language of
/// the data module's dispatcher, so the window needs DataModule_Library.
///
/// It also offers its descendants the report services: a preview, a dataset to a spreadsheet, a report to a
/// PDF file and the export dialog.
class TF_Print_Form5 : public ui::Form, public Ui::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);

    static constexpr QSize toolButtonSize{70, 26};

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar; ///< hidden, no action
    QToolButton* B_Envia;    ///< hidden, no action
    QToolButton* B_Sair;
    i18n::Translator* siLang_F_Print_Form5;

    void FormCreate();
    void FormKeyPress(int& key);
    /// The guarded runs of the derived window's handlers, bound to B_Visualiza and B_Imprime.
    void ExecutaVisualiza(QObject* Sender);
    void ExecutaImprime(QObject* Sender);
    void B_SairClick();

    // --- report services ---------------------------------------------------------------------------
    /// Shows Report in a modal preview window, released when it closes (also when the preview fails).
    void Preview(QObject* Sender, report::Report& Report);
    /// Writes the first NumeroTotalColunas fields (0: every field) of Q_Registro's rows to the spreadsheet
    /// caminho, the columns widened to their texts, and tells when done. Asks before overwriting an
    /// existing file. Failures go on to the caller's guard; a spreadsheet that could not be written as a
    /// "Não foi possível exportar o relatório." with the path and the cause on the line below.
    ///
    /// Both spreadsheet exports replace caminho only with a whole workbook (xls::Workbook::save): after a
    /// failure the file that was there stays as it was.
    void exportar_excel(db::DataSet& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    /// Writes every field of Q_Registro's rows to the spreadsheet caminho and offers to open it. Asks
    /// before overwriting an existing file. A failure shows this export's own message, with the path and
    /// the cause on the line below, and is not passed on.
    void exportar_excel2(db::DataSet& Q_Registro, const QString& caminho);
    /// Writes ppRelatorio's pages to the PDF file caminho and tells when done. Asks before overwriting an
    /// existing file. Failures go on to the caller's guard.
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    /// Runs the export dialog (TF_RelatorioExportar) for the dataset and the report.
    void exportar_relatorio(db::DataSet* Q_Registro, report::Report* ppRelatorio, int NumeroTotalColunas);
    /// Opens the file with the desktop's program for it; when none starts, a warning box. Never throws.
    void AbrePlanilha(const QString& file);

    /// Opens a file with an outside program; returns false when it could not start one.
    using FileOpener = std::function<bool(const QString& path)>;
    /// Replaces how AbrePlanilha opens files, for every window (the desktop's opener by default; an empty
    /// opener puts it back). Tests, which have no desktop, install their own.
    static void setFileOpener(FileOpener opener);

protected:
    using ClickHandler = std::function<void(QObject* Sender)>;
    /// The derived window's preview and print handlers; none: the button does nothing.
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;

private:
    // By value: the handler may rebind the buttons while it runs.
    void executaFilho(ClickHandler handler, QObject* Sender);
    void addTexts();
    void translateCaption();
    void installMessageTexts();

    bool BotaoClicado = false;
};

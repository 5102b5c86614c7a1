#pragma once

#include "C_Consult_Form5.h"
#include "ui_U_RelatorioExportar.h"

class QFileDialog;
class TF_Print_Form5;

namespace db {
class DataSet;
}

namespace report {
class Report;
}

/// The export dialog: the format ("Excel" or "PDF") and the file path, and B_Localiza relabelled
/// "&Salvar" to export, through the services of a hidden report base of its own (F_Print_Form5). The
/// dialog stays open after an export. The caller sets Q_Registro (exported to a spreadsheet) and
/// ppRelatorio (exported to PDF) before showing it.
class TF_RelatorioExportar : public TF_Consult_Form5, public Ui::TF_RelatorioExportar {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);

    QFileDialog* SaveDialog1;

    db::DataSet* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; ///< carried for the caller, not used here
    /// The hidden report base whose services the dialog calls; made at create, released at destroy.
    TF_Print_Form5* F_Print_Form5 = nullptr;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void b_arquivoClick();
    /// Exports in the chosen format; an empty path shows a message and puts the focus in it.
    void B_LocalizaClick() override;
};

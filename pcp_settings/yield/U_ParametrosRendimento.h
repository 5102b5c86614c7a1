#pragma once

#include "C_EntryGrid5.h"
#include "ui_U_ParametrosRendimento.h"

class TF_ParametrosRendimentoDetalhe;

/// "Parâmetros Rendimento": the yield families (ORVEN_PCP.FAMILIA), active or inactive as rgAtivoInativo
/// chooses, created, changed and deleted through the family detail window F_ParametrosRendimentoDetalhe,
/// which this window owns and whose header edits MainTable's current row in place. A family is saved only
/// when its rules pass (MainTableBeforePost), and every post writes it at once (MainTableAfterPost).
class TF_ParametrosRendimento : public TF_EntryGrid5, public Ui::TF_ParametrosRendimento {
    Q_OBJECT
public:
    explicit TF_ParametrosRendimento(QWidget* owner = nullptr);

    void FormCreate();
    void FormDestroy();
    void FormShow();
    /// Lists the active (1) or inactive (0) families, as rgAtivoInativo says.
    void B_LocalizaClick();
    void rgAtivoInativoClick();
    void B_NovoClick();
    /// Edits the current family, then lists again. On an empty list (a double click) it starts a new
    /// family instead, and only where B_Novo may.
    void B_AlteraClick();
    void B_ExcluiClick();
    void B_PrintClick();
    void MainTableAfterInsert(db::DataSet& DataSet);
    void MainTableAfterOpen(db::DataSet& DataSet);
    void MainTableBeforePost(db::DataSet& DataSet);
    void MainTableAfterPost(db::DataSet& DataSet);

private:
    /// This list's detail window (F_ParametrosRendimentoDetalhe names the latest list's).
    TF_ParametrosRendimentoDetalhe* detalhe_ = nullptr;
};

extern TF_ParametrosRendimento* F_ParametrosRendimento;

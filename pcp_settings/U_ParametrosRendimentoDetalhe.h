#pragma once

#include "C_DetailGrid5.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui_U_ParametrosRendimentoDetalhe.h"

/// "Detalhes Parametros Rendimento": one yield family. Its header edits the family list's current row in
/// place (bound to the list's DS_MainTable); its pages list the family's lots ("Geral"), its groups
/// ("Grupos") and its raw materials with the groups each raw-material product yields ("Matéria-prima").
///
/// Lots and raw materials are added and deleted by statements that take effect at once; the family is
/// saved first (one committed transaction) and put back into editing, so that they always refer to a family
/// in the database. Adding needs the insert right, deleting the delete right, and the raw-material groups
/// the update right; a read-only view writes none of them. A tick in the raw-material groups is written
/// as its row is posted (leaving the row or the grid, or closing the window); a write that fails is shown
/// and the list read again, so that the ticks show what the database holds.
class TF_ParametrosRendimentoDetalhe : public TF_DetailGrid5, public Ui::TF_ParametrosRendimentoDetalhe {
    Q_OBJECT
public:
    /// A window of the family list `owner`, whose header controls bind to `DS_Familia`.
    TF_ParametrosRendimentoDetalhe(QWidget* owner, db::DataSource& DS_Familia);

    db::Query Q_Lotes;
    db::DataSource DS_Lotes;
    db::Query Q_Grupos;
    db::DataSource DS_Grupos;
    db::Query Q_Material;
    db::DataSource DS_Material;
    /// Cached, never applied: each posted row is written by Q_MpGrpBeforePost.
    db::Query Q_MpGrp;
    db::UpdateSql Upd_MpGrp;
    db::DataSource DS_MpGrp;
    db::Query Q_Parametros;

    void FormShow();
    void FormClose(ui::CloseAction& Action);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void PageControl1Change();
    /// Enables the raw-material weight for "Miúdos" only (forcing 'A' elsewhere while editing), and the
    /// traceability reference for "Desossa" only (a stored reference is kept).
    void cbTipoProcessoClick();
    void DBComboBox1Change();
    void ckbFamiliaEspelhoClick();
    void rgAtivoInativoClick();
    void SpeedButton18Click();
    void SpeedButton20Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void Q_GruposAfterOpen(db::DataSet& DataSet);
    void Q_MaterialAfterScroll(db::DataSet& DataSet);
    void Q_MpGrpAfterOpen(db::DataSet& DataSet);
    void Q_MpGrpBeforeInsert(db::DataSet& DataSet);
    void Q_MpGrpBeforePost(db::DataSet& DataSet);
    void Q_MpGrpAfterPost(db::DataSet& DataSet);
    void grdMpGrpExit();

    void AbreGrupos();
    void AbreGruposMateriaPrima();
    /// Ticks or clears "Família Espelho" and makes its code writable or not; cleared while the family is
    /// being edited, the family mirrors none.
    void HabilitaFamiliaEspelho(bool Habilita);
    /// Sets every group of the family inactive, at once.
    void InativaGrupo();

private:
    void connectHandlers();
    void addColumns();
    bool editando() const;
    /// The family's ID_FAMILIA as bound and as written into a search.
    QString idFamilia() const;
    /// Saves the family being edited or inserted and puts it back into editing.
    void SalvaFamilia();
    /// Runs `sql` at once with `:id_familia` and the parameter `nome` = `valor`.
    void executa(const QStringList& sql, const QString& nome, const QVariant& valor);
    /// Deletes the current row of a child list by its key `chave` with `sql`, once the family is saved and
    /// the user confirms (on an empty list the statement deletes nothing), and reads the list again; only
    /// while `botao` is enabled.
    void excluiFilho(const QToolButton* botao, const QStringList& sql, const QString& chave,
                     db::Query& lista);
    void gravaGrupoMateriaPrima(db::DataSet& Grupo);

    bool reabreMpGrp = false;
};

extern TF_ParametrosRendimentoDetalhe* F_ParametrosRendimentoDetalhe;

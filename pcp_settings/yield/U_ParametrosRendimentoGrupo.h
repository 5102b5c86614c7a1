#pragma once

#include "C_DetailGrid5.h"
#include "U_ComandosDiretos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui_U_ParametrosRendimentoGrupo.h"

class TF_ParametroRendimentoGrupoDetalhe;

/// "Detalhes do Grupo": one yield group of the family under edit. Its controls edit the family detail
/// window's Q_Grupos in place (bound to its DS_Grupos); the group's save rules are Q_Grupos's, in the detail
/// window. Which controls show follows the yield method (movement type for 'M', standard product for 'R'
/// and 'D') and the group type (the reference yield for a primary group of a family that counts by
/// equivalence); a mirror copy lets only its own targets and yields be changed.
///
/// It also holds the group's composition rows (Q_ComposicaoGrupo, reopened for the group on every show),
/// which no control of its own shows; its composition dialog edits them, but nothing opens it.
class TF_ParametrosRendimentoGrupo : public TF_DetailGrid5, public Ui::TF_ParametrosRendimentoGrupo {
    Q_OBJECT
public:
    /// A window of the family detail window `owner`, whose controls bind to `DS_Grupos`; the family is the
    /// current record of `DS_Familia`.
    TF_ParametrosRendimentoGrupo(QWidget* owner, db::DataSource& DS_Grupos, db::DataSource& DS_Familia);

    db::Query Q_ComposicaoGrupo;
    db::UpdateSql Upd_ComposicaoGrupo;
    db::DataSource DS_ComposicaoGrupo;
    db::Query Q_ComposicaoGrupoOnLine;
    db::DataSource DS_ComposicaoGrupoOnLine;

    /// Makes the composition dialog F_ParametroRendimentoGrupoDetalhe, which lives as long as this window.
    void FormCreate();
    void FormDestroy();
    void FormShow();
    /// Searches the movement types and describes the one chosen.
    void btnTpMovClick();
    /// Describes the movement type typed; an unknown one is reported and left without a description. One
    /// chosen in the search that is gone since is another user's change (db::RecordChanged).
    void dbTpMovExit();
    /// F3 searches while the movement type is shown.
    void dbTpMovKeyDown(int& Key);
    /// Searches every product and describes the one chosen.
    void btnProdutoClick();
    /// Describes the product typed; an unknown one is reported, emptied, and keeps the focus. One chosen in
    /// the search that is gone since is another user's change (db::RecordChanged).
    void edtProdutoExit();
    /// F3 searches while the product is shown.
    void edtProdutoKeyDown(int& Key);
    void dbRendimentoPadraoExit();
    /// Shows the movement type for 'M' and the product for 'R' and 'D'; while editing, empties what the
    /// method leaves out.
    void rgApuracaoRendPropertiesEditValueChanged();
    /// Shows the reference yield for a primary group of a family that counts by equivalence; elsewhere
    /// it is emptied while editing.
    void cxDBRadioGroup1Click();
    /// A mirror copy keeps everything but its targets, yields and active flag (and "Novo") disabled.
    void HabilitaEdicaoGrupo();
    void Q_ComposicaoGrupoAfterInsert(db::DataSet& DataSet);

private:
    db::DataSet& grupo() const;
    bool editando() const;

    db::DataSource& grupos_;
    db::DataSource& familia_;
    TF_ParametroRendimentoGrupoDetalhe* composicao_ = nullptr;
    bool tpMovNaoNumero_ = false; ///< the movement type last typed was text that is no number
    U_ComandosDiretos::Escolha tpMovEscolhido_;
    U_ComandosDiretos::Escolha produtoEscolhido_;
};

extern TF_ParametrosRendimentoGrupo* F_ParametrosRendimentoGrupo;

#pragma once

#include "C_Form5.h"
#include "U_ComandosDiretos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui_U_ParametrosRendimentoDetalheComposto.h"

class TF_ParametrosRendimentoDetalhe;

/// "Rendimento da Composição do Produto": the groups that the yield of a composed product is made of, each
/// with its share and standard yield (ORVEN_PCP.FAMILIA_COMPOSICAO_PRODUTO), for the current product of the
/// family window that opens it. Each row is written as it is posted or deleted; a write that fails is shown
/// and the list read again.
///
/// Rights are the family window's: adding needs the insert right, deleting the delete right, changing a
/// row the update right; its read-only view shows the rows and writes nothing.
class TF_ParametrosRendimentoDetalheComposto : public TF_Single_Form5,
                                               public Ui::TF_ParametrosRendimentoDetalheComposto {
    Q_OBJECT
public:
    /// A dialog of the family window `Detalhe`, for its current product (read again at each use).
    TF_ParametrosRendimentoDetalheComposto(QWidget* owner, TF_ParametrosRendimentoDetalhe& Detalhe);

    db::Query Q_FamCompProd;
    db::UpdateSql Upd_FamCompProd;
    db::DataSource DS_FamCompProd;

    /// Lists the product's groups; a product without any starts a new row where adding is allowed.
    void FormShow();
    /// Posts the row being edited (see grdComposicaoExit) with what its cell editor holds; a refused row, or
    /// a value the grid refused (its message shown), keeps the dialog open.
    void FormClose(ui::CloseAction& Action);
    void b_addProdutoGrupoClick();
    /// Puts the current row into editing; on an empty list it adds one where adding is allowed.
    void b_updProdutoGrupoClick();
    void b_delProdutoGrupoClick();
    /// A changed row is posted, so that one without a group code is told; a row left unchanged is cancelled.
    void grdComposicaoExit();
    /// Searches the groups not yet in the composition and takes the one chosen.
    void DTVComposicaoCODIGO_GRUPOPropertiesButtonClick();
    /// A typed code must be a group not yet in the composition.
    void DTVComposicaoCODIGO_GRUPOPropertiesValidate(QVariant& DisplayValue, QString& ErrorText, bool& Error);
    void Q_FamCompProdAfterOpen(db::DataSet& DataSet);
    void Q_FamCompProdAfterInsert(db::DataSet& DataSet);
    /// The yield, then the share, must be above 0, and the group must be free (or the row's own).
    void Q_FamCompProdBeforePost(db::DataSet& DataSet);
    void Q_FamCompProdAfterPost(db::DataSet& DataSet);
    void Q_FamCompProdAfterDelete(db::DataSet& DataSet);

private:
    void connectHandlers();
    void addColumns();
    QVariant produto() const;
    bool podeIncluir() const;
    /// Opens the product's rows again.
    void reabre();
    /// Writes the change just posted or deleted; on a failure reads the list again and raises the error.
    void grava();
    /// Writes the group coded `codigo` into the row, when it is a free one.
    bool preencheGrupo(const QVariant& codigo);

    TF_ParametrosRendimentoDetalhe& detalhe_;
    /// The group the search chose for the row being edited: gone at the save, another user deleted it.
    U_ComandosDiretos::Escolha grupoEscolhido_;
};

extern TF_ParametrosRendimentoDetalheComposto* F_ParametrosRendimentoDetalheComposto;

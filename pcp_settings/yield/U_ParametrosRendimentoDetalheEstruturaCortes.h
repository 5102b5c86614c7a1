#pragma once

#include "C_Form5.h"
#include "U_ComandosDiretos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui_U_ParametrosRendimentoDetalheEstruturaCortes.h"

class TF_ParametrosRendimentoDetalhe;

/// "Estrutura Corte do Produto": the secondary and by-product groups that the current product of the
/// current (primary) group of the family window yields, with the yield of each (ORVEN_PCP.ESTRUTURA_CORTE).
/// A product pairs with a group once at most, over every owning group; the group must not be a mirror copy
/// and its family must share the edited family's process type.
///
/// Every mirror copy of the group holds the same list: a row saved here is copied into each copy that
/// lacks it (without its yield), and a row deleted, or the old group of a changed row, leaves them; the
/// row and its copies are written in one transaction. In a copy only the yields can be changed. A write
/// that fails is shown and the list read again.
///
/// Rights are the family window's: adding needs the insert right, deleting the delete right, changing a
/// row the update right; its read-only view shows the rows and writes nothing.
class TF_ParametrosRendimentoDetalheEstruturaCortes
    : public TF_Single_Form5,
      public Ui::TF_ParametrosRendimentoDetalheEstruturaCortes {
    Q_OBJECT
public:
    /// A dialog of the family window `Detalhe`, for its current group and product (read at each use).
    TF_ParametrosRendimentoDetalheEstruturaCortes(QWidget* owner, TF_ParametrosRendimentoDetalhe& Detalhe);

    db::Query Q_GrupoProduto;
    db::UpdateSql Upd_grupoProduto;
    db::DataSource dsGrupoProduto;
    /// The mirror copies of a group.
    db::Query Q_GrupoEspelho;

    /// Lists the product's rows; without any, starts a new row where adding is allowed. In a mirror copy
    /// only the yields stay open.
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
    /// Searches the groups the product may yield; the one chosen brings its standard yield.
    void DTVComposicaoCODIGO_GRUPOPropertiesButtonClick();
    /// A typed code must be a secondary or by-product group the product may yield.
    void DTVComposicaoCODIGO_GRUPOPropertiesValidate(QVariant& DisplayValue, QString& ErrorText, bool& Error);
    void Q_GrupoProdutoAfterOpen(db::DataSet& DataSet);
    void Q_GrupoProdutoAfterInsert(db::DataSet& DataSet);
    /// The yield must be above 0 and the group one the product may yield (a kept group: any).
    void Q_GrupoProdutoBeforePost(db::DataSet& DataSet);
    /// Writes the row with the copies: the old group's leave, the missing ones come.
    void Q_GrupoProdutoAfterPost(db::DataSet& DataSet);
    void Q_GrupoProdutoBeforeDelete(db::DataSet& DataSet);
    /// Deletes the row with its copies.
    void Q_GrupoProdutoAfterDelete(db::DataSet& DataSet);

private:
    void connectHandlers();
    QVariant produto() const;
    QVariant grupo() const;
    /// Opens the product's rows again.
    void reabre();
    /// The group coded `codigo` that the product may yield by `caminho`, as (ID_GRUPO, DESCRICAO,
    /// RENDIMENTO_PADRAO); empty when none.
    QVariantList grupoQualificado(int caminho, const QVariant& codigo) const;
    /// In one transaction: removes the copies of `removido` (unless null), writes the change just posted or
    /// deleted and, when `copia`, adds the missing copies. On a failure it rolls back, reads the list again
    /// and raises the error.
    void gravaComEspelhos(const QVariant& removido, bool copia);

    TF_ParametrosRendimentoDetalhe& detalhe_;
    /// The group a posted or deleted row leaves in the copies.
    QVariant grupoRemovido_;
    /// The group the search chose for the row being edited: gone at the save, another user deleted it.
    U_ComandosDiretos::Escolha grupoEscolhido_;
};

extern TF_ParametrosRendimentoDetalheEstruturaCortes* F_ParametrosRendimentoDetalheEstruturaCortes;

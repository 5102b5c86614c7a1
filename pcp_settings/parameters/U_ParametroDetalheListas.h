#pragma once

#include <QVariant>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "grid/MemDataSet.h"

class QPainter;
class QRect;
class TF_ParametroDetalhe;
namespace grid {
class Column;
}

/// The six lists of "Detalhes Parâmetros Módulo Produção" beside the parameter row: the company's label
/// numbers, the users who release production scheduling, who reverse production labels and who may change
/// how a pallet is dismantled, the products accepted as raw-material returns by the row, and the products
/// whose quarter labels are printed. The detail window inherits them, so that their datasets and handlers
/// go by their own names (F_ParametroDetalhe->Q_Permissoes).
///
/// Each list writes a row as soon as it is posted or deleted, outside the parameter row's transaction: rows
/// written stay when the row is left unsaved. A write that the database refuses is shown, and the list is
/// read again so that it shows what the database holds. The label-number, reversal and return-product adds
/// save a parameter row being edited first (its save rules may refuse, and nothing is added) and put it
/// back into editing.
///
/// A label-number row is written when the cursor leaves it and by "&Grava" and "&Sair". A release or
/// reversal row is written only with a user: one typed must be an employee's login not yet in that list; a
/// pending row without one is cancelled where it would be posted ("&Grava", "&Sair", the add buttons,
/// leaving the grid). Adds need the insert right, deletes the delete right and changes of a cell
/// the update right; in a read-only view nothing is written.
class TListasParametroDetalhe {
public:
    db::Query qryParametroEtiqueta;
    db::UpdateSql updtParametroEtiqueta;
    db::DataSource DS_ParametroEtiqueta;
    db::Query Q_Permissoes;
    db::UpdateSql upt_permissoes;
    db::DataSource DS_Permissoes;
    db::Query Q_PermissoesEstornoProducao;
    db::UpdateSql UPD_PermissoesEstornoProducao;
    db::DataSource DS_PermissoesEstornoProducao;
    db::Query Q_UsuarioAlterarComportamento;
    db::UpdateSql UPD_UsuarioAlterarComportamento;
    db::DataSource DS_UsuarioAlterarComportamento;
    db::Query Q_ProdutosRetornoMP;
    db::UpdateSql UpdateSQLProdutosRetornoMP;
    db::DataSource DS_ProdutosRetornoMP;
    db::Query Q_ProdutoImpressao;
    db::DataSource DS_ProdutoImpressao;
    db::Query Q_TipoPermissaoProducao;
    db::Query Q_TipoPeca;
    grid::MemDataSet MD_TipoPermissao;
    grid::MemDataSet MD_FormaLeitor;

    // Label numbers.
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void DBGrid2DblClick();
    /// Draws the "Imprime Empresa" mark: Image2 for 1, Image1 for 0, none for an empty value.
    void DBGrid2DrawColumnCell(QPainter& Canvas, const QRect& Rect, int Row, const grid::Column& Column);
    void DBGrid2CellClick(grid::Column& Column);
    void DBGrid2KeyDown(int& Key);
    void DBGrid2ColEnter();
    void qryParametroEtiquetaAfterInsert(db::DataSet& DataSet);
    void qryParametroEtiquetaAfterPost(db::DataSet& DataSet);

    // Release of production scheduling.
    void btnAddPermissoesClick();
    void cxGridPermissaoUsuarioColumn1PropertiesButtonClick();
    void btnExcluirClick();
    void Q_PermissoesAfterInsert(db::DataSet& DataSet);
    void Q_PermissoesAfterPost(db::DataSet& DataSet);

    // Reversal of production labels.
    void SpeedButton7Click();
    void View_EstornoProducaoUSUARIOPropertiesButtonClick();
    void SpeedButton15Click();
    void Q_PermissoesEstornoProducaoBeforeOpen(db::DataSet& DataSet);
    void Q_PermissoesEstornoProducaoAfterInsert(db::DataSet& DataSet);
    void Q_PermissoesEstornoProducaoAfterPost(db::DataSet& DataSet);

    // Users who may change the pallet behaviour.
    void btnIncluirUsuarioAlterarComportamentoClick();
    void btnExcluirUsuarioAlterarComportamentoClick();
    void Q_UsuarioAlterarComportamentoAfterInsert(db::DataSet& DataSet);
    void Q_UsuarioAlterarComportamentoAfterPost(db::DataSet& DataSet);

    // Return products.
    void SpeedButton17Click();
    void bExcluirProdutoRetornoMPClick();
    void Q_ProdutosRetornoMPAfterInsert(db::DataSet& DataSet);
    void Q_ProdutosRetornoMPAfterPost(db::DataSet& DataSet);
    void Q_ProdutosRetornoMPAfterDelete(db::DataSet& DataSet);

    // Quarter-label products.
    void btnInserirProdutoImpClick();
    void btnExcluirProdutoImpClick();

protected:
    /// Sets up the datasets, the grids and the handlers; once the window's form is set up.
    void ligaListas();
    /// Opens the label numbers for the row's company (show step 1).
    void AbreNumerosEtiqueta();
    /// Opens the pallet users for the row's company (show step 12).
    void AbreUsuariosPallet();
    /// Opens the permission and return-product lists and their choices (show step 14).
    void AbrePermissoes();
    /// Reads the quarter-label products again.
    void AbreProdutosImpressao();
    /// Posts the rows pending in the lists ("&Grava", "&Novo", the close): a label number, then a release and
    /// a reversal row (one without a user is cancelled). A refused write, or a value a list refused, is
    /// raised.
    void PostaListas();

private:
    TF_ParametroDetalhe& janela();
    const TF_ParametroDetalhe& janela() const;
    void ligaDataSets();
    void ligaGrades();
    void ligaBotoes();
    /// The row's company as written into a search, and as a bound value.
    QString empresa() const;
    QVariant idParametros() const;
    /// Saves a parameter row being edited or inserted and puts it back into editing.
    void SalvaParametro();
    /// Posts a pending release or reversal row; one without a user is cancelled when the user gave it
    /// nothing, and told otherwise.
    static void PostaUsuario(db::DataSet& Lista);
    /// The search of the employees' logins for a list; `ativos` lists only active employees.
    QString usuarios(const QString& tabela, bool ativos) const;
    /// Refuses a login typed into the "Usuário" cell of `lista` that no employee has or that the list holds.
    void validaUsuario(db::DataSet& lista, const QString& tabela, QVariant& valor, QString& erro,
                       bool& recusado) const;
    /// Turns the "Imprime Empresa" of the current label-number row from 1 to 0 or back, and writes it.
    void alternaImprimeEmpresa();
    /// Sets `campo` of the products with `codigo` to `valor`, at once.
    static void marcaProduto(const QString& codigo, int valor);
};

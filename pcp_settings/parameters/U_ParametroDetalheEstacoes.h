#pragma once

#include <QVariant>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"

class TF_ParametroDetalhe;
class TF_DetailGrid5;
class TF_Parametro_Balanca;
class TF_Parametro_Balanca_Copia;

/// The weighing workstations of the company whose production parameters "Detalhes Parâmetros Módulo
/// Produção" edits (page "Estações de Trabalho"). The detail window inherits them, so that the dataset and
/// the handlers go by their own names (F_ParametroDetalhe->Q_Parametro_Balanca, b_adicionaClick).
///
/// A station is added, changed and deleted through the station editor F_Parametro_Balanca, which saves it
/// in a transaction of its own; a deleted station takes its scales and RFID antennas with it, in the same
/// transaction. Adding needs the insert right, deleting the delete right; "Modifica" (and a double click on
/// the list) opens the station, read-only without the update right, also in a read-only view of the row;
/// on an empty list it adds a station where adding is allowed, else does nothing. The list's context menu is
/// the window's PopupMenu2, whose "&Adiciona" (Ins on the list) adds as the button does.
class TEstacoesParametroDetalhe {
public:
    db::Query Q_Parametro_Balanca;
    db::UpdateSql Upd_Parametro_Balanca;
    db::DataSource DS_Parametro_Balanca;

    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    /// "Copiar": copies the station picked in F_Parametro_Balanca_Copia (the current one is offered) to the
    /// computer typed, in this window's company, and reads the list again.
    void b_copiaEstacaoClick();
    /// Runs the server's copy of the dialog's choice, outside any transaction of the window; a failure is
    /// shown and gives false, but one whose source station is gone (another user deleted it since the list
    /// was read) is another user's change (db::RecordChanged).
    bool executaCopiaEstacao(const TF_Parametro_Balanca_Copia& Copia);
    void Adiciona1Click();
    void Q_Parametro_BalancaAfterInsert(db::DataSet& DataSet);
    void Q_Parametro_BalancaAfterOpen(db::DataSet& DataSet);
    /// The printer choices of the editor go into the row; a missing port refuses the save.
    void Q_Parametro_BalancaBeforePost(db::DataSet& DataSet);
    /// A station's scales and antennas go first, in the transaction of its delete: they name it.
    void Q_Parametro_BalancaBeforeDelete(db::DataSet& DataSet);

protected:
    /// Sets up the dataset, the grid and the buttons; once the window's form is set up.
    void ligaEstacoes();
    /// Makes the station editor (the window's create handler) and releases it (its destroy handler).
    void CriaEditorEstacao();
    void LiberaEditorEstacao();
    /// Opens the stations of the row's company and enables the buttons by the rights (show step 1).
    void AbreEstacoes();

private:
    TF_ParametroDetalhe& janela();
    /// Runs the editor's `acao` on the list, then reads the list again at the station it stood on.
    void editaEstacao(void (TF_DetailGrid5::*acao)(db::Query&));
    void reabre(const QVariant& estacao);

    TF_Parametro_Balanca* editor_ = nullptr;
};

#pragma once

#include <QChar>

#include "C_DetailGrid5.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "ui_U_ParametroBalancaItem.h"

/// "Configuração de Terminal Balança": one scale of a workstation. Its controls edit the station editor's
/// qryBalancaItem in place (bound to its dsBalancaItem); the scale's save rules are that query's, in the
/// station editor. The pages follow the scale's model: the generic page for a model of routine 'G', the
/// fixed page otherwise, and the serial or network page by the communication picked. Choosing a model for
/// a new scale copies the model's weight-string template into it.
class TF_ParametroBalancaItem : public TF_DetailGrid5, public Ui::TF_ParametroBalancaItem {
    Q_OBJECT
public:
    TF_ParametroBalancaItem(QWidget* owner, db::DataSource& dsBalancaItem);

    /// The scale models.
    db::Query qryBalanca;
    db::DataSource dsBalanca;

    void FormShow();
    /// Saves the scale and starts the next one (the base's action), then the communication rule.
    void B_NovoClick();
    /// A model chosen: a new scale takes its template; the pages follow its routine.
    void cmbBalancaPropertiesCloseUp();
    /// "Comando Leitura" only for "Prix Toledo PRT1"; the weight fields only without "Tru-Test".
    void cxDBProtocoloCapturaPesoClick();
    /// The sequence indicator is editable while "Envia Peso Após Estabilização" is on.
    void chkEnviaPesoClick();
    /// The serial page for "Serial", the network page for "Rede", neither without a pick.
    void DBRG_ComunicacaoClick();
    /// The generic page for routine 'G', else the fixed one (an empty routine too), then the communication.
    void habilitaConfiguracao(QChar Rotina);
    void habilitaCamposPeso(bool Habilita);

private:
    db::DataSet& balanca() const;
    void mostra(QWidget* pagina, bool visivel);
};

extern TF_ParametroBalancaItem* F_ParametroBalancaItem;

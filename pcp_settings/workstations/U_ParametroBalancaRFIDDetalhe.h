#pragma once

#include "C_DetailGrid5.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "ui_U_ParametroBalancaRFIDDetalhe.h"

/// "RFID Detalhe Item": one RFID antenna of a workstation. Its controls edit the station editor's
/// Q_AntenaRFIDItem in place (bound to its Ds_AntenaRFIDItem); the antenna's save rules are that query's,
/// in the station editor. Nothing shows the station editor's antenna page, so no user reaches it.
class TF_ParametroBalancaRFIDDetalhe : public TF_DetailGrid5, public Ui::TF_ParametroBalancaRFIDDetalhe {
    Q_OBJECT
public:
    TF_ParametroBalancaRFIDDetalhe(QWidget* owner, db::DataSource& Ds_AntenaRFIDItem);

    /// Every antenna.
    db::Query qryRFID;
    db::DataSource dsRFID;

    void FormShow();
    /// An antenna chosen: while editing, its communication, address and port are shown on the row.
    void CmbAntenaRFIDPropertiesCloseUp();
};

extern TF_ParametroBalancaRFIDDetalhe* F_ParametroBalancaRFIDDetalhe;

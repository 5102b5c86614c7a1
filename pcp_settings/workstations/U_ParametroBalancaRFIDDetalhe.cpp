/*
 * Lets the user choose an RFID antenna for the workstation row being edited and copies its
 * connection details onto that row. The constructor binds the controls to the caller's data source
 * and the combo box to the form's own catalogue, which is read again on each show. A choice finds
 * the antenna there by the key held in the row.
 */
#include "U_ParametroBalancaRFIDDetalhe.h"

#include "U_ORVEN.h"
#include "db/Field.h"

TF_ParametroBalancaRFIDDetalhe* F_ParametroBalancaRFIDDetalhe = nullptr;

TF_ParametroBalancaRFIDDetalhe::TF_ParametroBalancaRFIDDetalhe(QWidget* owner,
                                                               db::DataSource& Ds_AntenaRFIDItem)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_ParametroBalancaRFIDDetalhe"));
    setWindowTitle(QStringLiteral("RFID Detalhe Item"));
    Ui::TF_ParametroBalancaRFIDDetalhe::setupUi(ClientArea);
    resize(420, 200);
    // upper() makes 't' read 'TCP-IP' as 'T' does; a code other than S or T, null included, reads
    // 'USB'.
    useDataBase(qryRFID,
                {QStringLiteral("SELECT a.*,"),
                 QStringLiteral("       CASE upper(a.tipo_comunicacao) WHEN 'S' THEN 'Serial'"),
                 QStringLiteral("            WHEN 'T' THEN 'TCP-IP' ELSE 'USB' END desc_comunicacao"),
                 QStringLiteral("  FROM orven_pcp.antena_rfid a ORDER BY a.descricao")});
    dsRFID.setDataSet(&qryRFID);
    CmbAntenaRFID->setListSource(&dsRFID);
    ui::bindDataControls(ClientArea, &Ds_AntenaRFIDItem);
    FirstTabField = CmbAntenaRFID;

    onShow = [this] { FormShow(); };
    ui::connect(CmbAntenaRFID, &QComboBox::activated, this,
                &TF_ParametroBalancaRFIDDetalhe::CmbAntenaRFIDPropertiesCloseUp);
}

void TF_ParametroBalancaRFIDDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    qryRFID.close();
    qryRFID.open();
}

void TF_ParametroBalancaRFIDDetalhe::CmbAntenaRFIDPropertiesCloseUp()
{
    db::DataSet& antena = *MainTable;
    // The row is written only if the catalogue holds its key and it is being edited; otherwise the
    // choice changes no field here.
    if (!qryRFID.locate(QStringLiteral("ID_ANTENA_RFID"),
                        {antena.fieldByName(QStringLiteral("ID_ANTENA_RFID")).value()}) ||
        !antena.editing())
        return;
    antena.fieldByName(QStringLiteral("TIPO_COMUNICACAO"))
        .setValue(qryRFID.fieldByName(QStringLiteral("DESC_COMUNICACAO")).value());
    antena.fieldByName(QStringLiteral("IP")).setValue(qryRFID.fieldByName(QStringLiteral("IP")).value());
    antena.fieldByName(QStringLiteral("PORTA"))
        .setValue(qryRFID.fieldByName(QStringLiteral("PORTA")).value());
}

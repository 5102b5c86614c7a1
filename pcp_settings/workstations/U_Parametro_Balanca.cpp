/*
 * Edits a workstation together with its two dependent lists, scales and RFID antennas. Showing the
 * form loads both lists by the station's key and derives from the row which controls are enabled;
 * signals of the data source repeat the reader and PLC rules as the row changes. The buttons of
 * both lists share one path: pending station changes are saved, a child form works on the list's
 * query, and the list is reopened at the item it was on. A change posted straight from a list's
 * grid is applied in a transaction of its own.
 */
#include "U_Parametro_Balanca.h"

#include <memory>
#include <utility>

#include <QMenu>
#include <QRegularExpressionValidator>

#include "U_CapturaTeclado.h"
#include "U_ORVEN.h"
#include "U_ParametroBalancaItem.h"
#include "U_ParametroBalancaRFIDDetalhe.h"
#include "U_Parametro_BalancaSQL.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Transaction.h"
#include "grid/Grid.h"
#include "ui/Colors.h"
#include "ui/Messages.h"

TF_Parametro_Balanca* F_Parametro_Balanca = nullptr;

namespace SQL = U_Parametro_BalancaSQL;

namespace {

// Editable with the window colour, or read-only with the button-face colour.
void editavel(bool on, const QList<QWidget*>& controles)
{
    // A line edit becomes read-only instead of disabled, so its text can still be selected and
    // copied; other controls are disabled.
    for (QWidget* controle : controles) {
        if (auto* edit = qobject_cast<QLineEdit*>(controle))
            edit->setReadOnly(!on);
        else
            controle->setEnabled(on);
        ui::setControlColor(controle, on ? ui::ControlColor::Window : ui::ControlColor::ButtonFace);
    }
}

// Key columns of the two lists, by which abreLista finds an item again after reopening.
const QString ItemBalanca = QStringLiteral("ID_PARAMETRO_BALANCA_ITEM");
const QString ItemAntena = QStringLiteral("ID_PARAMETRO_BALANCA_RFID");

bool ligado(const db::Field& flag)
{
    // Null and 0 are off, and any other number is on.
    return !flag.isNull() && flag.asFloat() != 0;
}

} // namespace

TF_Parametro_Balanca::TF_Parametro_Balanca(QWidget* owner, db::DataSource& DS_Parametro_Balanca)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Parametro_Balanca"));
    setWindowTitle(QStringLiteral("Estações de Trabalho"));
    Ui::TF_Parametro_Balanca::setupUi(ClientArea);
    resize(780, 600);
    FirstTabField = DBEdit2;
    // The query just gets its SQL here. FormShow closes and opens it, so the list is read anew on
    // each show.
    useDataBase(Q_TerminalDesossa, SQL::Q_TerminalDesossa());
    DS_TerminalDesossa.setDataSet(&Q_TerminalDesossa);
    cmbTerminalDesossa->setListSource(&DS_TerminalDesossa);
    ui::bindDataControls(ClientArea, &DS_Parametro_Balanca);
    // Decimals of the pH measurement: 1 to 10.
    edtNumeroDecimaisMedicaoPH->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([1-9]|10)?")), edtNumeroDecimaisMedicaoPH));

    ligaListas();
    // With ActionsContextMenu Qt builds the menu from the panel's own actions, so those of
    // PopupMenu2 are added to it. They remain the same objects: disabling one disables it in both
    // places.
    pnlBalancaItem->addActions(PopupMenu2->actions());
    pnlBalancaItem->setContextMenuPolicy(Qt::ActionsContextMenu);

    connectHandlers(DS_Parametro_Balanca);
}

void TF_Parametro_Balanca::ligaListas()
{
    useDataBase(qryBalancaItem, SQL::qryBalancaItem());
    // With cached updates a post changes the local rows alone. The statements of updBalancaItem
    // run when the updates are applied, which gravaPadrao does for changes made in the grid.
    qryBalancaItem.setCachedUpdates(true);
    updBalancaItem.setStatements(SQL::BalancaItem());
    qryBalancaItem.setUpdateObject(&updBalancaItem);
    dsBalancaItem.setDataSet(&qryBalancaItem);
    grdBalancaDBTV->setDataSource(&dsBalancaItem);
    // The model's name belongs to the scale catalogue: the scale editor chooses the model.
    grdBalancaDBTV->addColumn(QStringLiteral("NOME_MODELO_BALANCA"), QStringLiteral("Balança"))
        .setReadOnly(true);
    grdBalancaDBTV->addColumn(QStringLiteral("DESCRICAO_BALANCA"), QStringLiteral("Descrição"))
        .setReadOnly(true);
    grdBalancaDBTV->addColumn(QStringLiteral("DESCRICAO_ROTINA"), QStringLiteral("Rotina")).setReadOnly(true);
    grid::Column& padrao = grdBalancaDBTV->addColumn(QStringLiteral("PADRAO"), QStringLiteral("Padrão"));
    padrao.setEditor(grid::EditorKind::CheckBox);
    padrao.setCheckValues(1, 0);
    // Ticking the box stores 1, clearing it stores 0, and the row is posted at once. That post
    // fires afterPost, which is how gravaPadrao saves the change without a button.
    padrao.setImmediatePost(true);
    grdBalancaDBTV->refreshColumns();
    grdBalancaDBTV->setColumnsFitWidth(true);
    useDataBase(Q_AntenaRFIDItem, SQL::Q_AntenaRFIDItem());
    Q_AntenaRFIDItem.setCachedUpdates(true);
    Upd_AntenaRFIDItem.setStatements(SQL::AntenaItem());
    Q_AntenaRFIDItem.setUpdateObject(&Upd_AntenaRFIDItem);
    Ds_AntenaRFIDItem.setDataSet(&Q_AntenaRFIDItem);
    DbgAntenaRFIDItem->setDataSource(&Ds_AntenaRFIDItem);
    DbgAntenaRFIDItem->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Antena RFID"))
        .setReadOnly(true);
    DbgAntenaRFIDItem->addColumn(QStringLiteral("IP"), QStringLiteral("IP")).setReadOnly(true);
    DbgAntenaRFIDItem->addColumn(QStringLiteral("PORTA"), QStringLiteral("Porta")).setReadOnly(true);
    grid::Column& antenaPadrao =
        DbgAntenaRFIDItem->addColumn(QStringLiteral("PADRAO"), QStringLiteral("Padrão"));
    antenaPadrao.setEditor(grid::EditorKind::CheckBox);
    antenaPadrao.setCheckValues(1, 0);
    antenaPadrao.setImmediatePost(true);
    DbgAntenaRFIDItem->refreshColumns();
}

void TF_Parametro_Balanca::connectHandlers(db::DataSource& DS_Parametro_Balanca)
{
    onShow = [this] { FormShow(); };
    ui::connect(ckbTerminaSemPortaSeria, &QCheckBox::clicked, this,
                &TF_Parametro_Balanca::ckbTerminaSemPortaSeriaClick);
    // clicked comes from the user's action, not from setChecked. mostraPlc can therefore set the
    // box from the row without this handler putting the station into edit.
    ui::connect(dbgComunicacaoPLC, &QGroupBox::clicked, this, &TF_Parametro_Balanca::dbgComunicacaoPLCClick);
    ui::connect(ckbTerminalPossuiLeitorDePH, &QCheckBox::clicked, this,
                &TF_Parametro_Balanca::ckbTerminalPossuiLeitorDePHClick);
    ui::connect(dbcTerminalUtilizaEquipClass, &QCheckBox::clicked, this,
                &TF_Parametro_Balanca::dbcTerminalUtilizaEquipClassClick);
    // Turning a radio button on from code runs its rule, as a click does.
    ui::connect(rdbImpressora1, &QRadioButton::toggled, this, &TF_Parametro_Balanca::rdbImpressora1Click);
    ui::connect(rdbImpressora2, &QRadioButton::toggled, this, &TF_Parametro_Balanca::rdbImpressora2Click);
    const std::pair<QToolButton*, void (TF_Parametro_Balanca::*)()> capturas[] = {
        {bPsqStringInicioLeitor, &TF_Parametro_Balanca::bPsqStringInicioLeitorClick},
        {bPsqStringFimLeitor, &TF_Parametro_Balanca::bPsqStringFimLeitorClick},
        {SpeedButton1, &TF_Parametro_Balanca::SpeedButton1Click},
        {SpeedButton2, &TF_Parametro_Balanca::SpeedButton2Click},
        {btnInicioDaStringLeitorPH, &TF_Parametro_Balanca::btnInicioDaStringLeitorPHClick},
        {btnFimDaStringLeitorPH, &TF_Parametro_Balanca::btnFimDaStringLeitorPHClick},
    };
    for (const auto& [botao, handler] : capturas)
        ui::connect(botao, &QToolButton::clicked, this, handler);
    ui::connect(btnAdicionaBalancaItem, &QToolButton::clicked, this,
                &TF_Parametro_Balanca::btnAdicionaBalancaItemClick);
    ui::connect(btnAlteraBalancaItem, &QToolButton::clicked, this,
                &TF_Parametro_Balanca::btnAlteraBalancaItemClick);
    ui::connect(btnExcluiBalancaItem, &QToolButton::clicked, this,
                &TF_Parametro_Balanca::btnExcluiBalancaItemClick);
    ui::connect(Adiciona1, &QAction::triggered, this, &TF_Parametro_Balanca::btnAdicionaBalancaItemClick);
    ui::connect(Modifica1, &QAction::triggered, this, &TF_Parametro_Balanca::btnAlteraBalancaItemClick);
    ui::connect(Exclui1, &QAction::triggered, this, &TF_Parametro_Balanca::btnExcluiBalancaItemClick);
    grdBalancaDBTV->onDblClick = [this] { ui::guard([this] { btnAlteraBalancaItemClick(); }); };
    ui::connect(btnAdicionaAntenaRFID, &QToolButton::clicked, this,
                &TF_Parametro_Balanca::btnAdicionaAntenaRFIDClick);
    ui::connect(btnAlteraAntenaRFID, &QToolButton::clicked, this,
                &TF_Parametro_Balanca::btnAlteraAntenaRFIDClick);
    ui::connect(btnExcluiAntenaRFID, &QToolButton::clicked, this,
                &TF_Parametro_Balanca::btnExcluiAntenaRFIDClick);
    ui::connect(ckbUtilizaLeitorRFID, &QCheckBox::clicked, this,
                &TF_Parametro_Balanca::ckbUtilizaLeitorRFIDPropertiesChange);
    DbgAntenaRFIDItem->onDblClick = [this] { ui::guard([this] { btnAlteraAntenaRFIDClick(); }); };
    // These hooks run for rows posted by the child forms as well as by the grids, since both work
    // on the same queries. gravaPadrao tells the two cases apart by whether the child form is
    // visible.
    Q_AntenaRFIDItem.afterInsert = [this](db::DataSet& DataSet) { Q_AntenaRFIDItemAfterInsert(DataSet); };
    Q_AntenaRFIDItem.beforePost = [this](db::DataSet& DataSet) { Q_AntenaRFIDItemBeforePost(DataSet); };
    Q_AntenaRFIDItem.afterPost = [this](db::DataSet& DataSet) { Q_AntenaRFIDItemAfterPost(DataSet); };
    qryBalancaItem.afterInsert = [this](db::DataSet& DataSet) { qryBalancaItemAfterInsert(DataSet); };
    qryBalancaItem.beforePost = [this](db::DataSet& DataSet) { qryBalancaItemBeforePost(DataSet); };
    qryBalancaItem.afterPost = [this](db::DataSet& DataSet) { qryBalancaItemAfterPost(DataSet); };
    onCreate = [this] { FormCreate(); };
    onDestroy = [this] { FormDestroy(); };
    // The reader and PLC rules follow the row as it is loaded as well as the user's changes.
    QObject::connect(&DS_Parametro_Balanca, &db::DataSource::dataChanged, this, [this] {
        // mostraPlc has to run before gerenciaPlc, which decides by the state of the box. With the
        // previous row's box still unticked, it could clear the tags of a station that does use
        // the PLC.
        ui::guard([this] {
            habilitaLeitores();
            mostraPlc();
            gerenciaPlc();
        });
    });
    // A change recorded in the row runs the reader rule alone. That rule enables controls and
    // writes no field, so it cannot set itself off again.
    QObject::connect(&DS_Parametro_Balanca, &db::DataSource::recordChanged, this,
                     [this](db::Field*) { ui::guard([this] { habilitaLeitores(); }); });
}

db::DataSet& TF_Parametro_Balanca::estacao() const
{
    return *MainTable;
}

bool TF_Parametro_Balanca::gravavel() const
{
    // MainTable is tested here, so a handler may ask before a table is attached. estacao() makes
    // no such test and needs one.
    return MainTable && !SomenteLeitura();
}

void TF_Parametro_Balanca::edita()
{
    // A row already being edited is left as it is, so handlers can call this before a write
    // without checking the state themselves.
    if (!estacao().editing())
        estacao().edit();
}

void TF_Parametro_Balanca::FormShow()
{
    TF_DetailGrid5::FormShow();
    DBEdit1->setEnabled(false);
    pgcEstacao->setCurrentWidget(tabGeral);
    // The printer ports are put into these lists by hand, in mostraImpressoras, so a choice left
    // from the previous station has to be cleared first.
    for (QComboBox* lista : {cmbPortaImpressora1, cmbPortaImpressora21, cmbPortaImpressora22})
        lista->setCurrentIndex(-1);
    if (estacao().state() == db::DataSetState::Insert) {
        rdbImpressora1->setChecked(true);
        // A new station starts with a link to its scales.
        ckbTerminaSemPortaSeria->setChecked(false);
        habilitaBalancas(true);
    } else {
        const bool semPorta =
            estacao().fieldByName(QStringLiteral("TERMINAL_SEM_PORTA_SERIAL")).asInteger() == 1;
        if (ckbTerminaSemPortaSeria->isChecked() != semPorta) {
            // setChecked emits no clicked signal, so the rule for the box is called by hand.
            ckbTerminaSemPortaSeria->setChecked(semPorta);
            ckbTerminaSemPortaSeriaClick();
        }
        // Repeated whatever the handler above did, since it returns early when the station is not
        // in the Edit state.
        habilitaBalancas(!semPorta);
        mostraImpressoras();
    }
    habilitaAntenas(estacao().fieldByName(QStringLiteral("UTILIZA_RFID")).asInteger() == 1);
    // The lists are filtered by the station's ID_PARAMETRO_BALANCA, so they are opened with its
    // row already in place.
    abreLista(qryBalancaItem, ItemBalanca);
    abreLista(Q_AntenaRFIDItem, ItemAntena);
    habilitaLeitorPH(estacao().fieldByName(QStringLiteral("UTILIZA_LEITOR_PH")).asInteger() == 1);
    db::Query pistola;
    useDataBase(pistola, SQL::UtilizaPistolaClassificadora());
    pistola.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(estacao().fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    pistola.open();
    // The classifier fields start locked. They open only if the query for the station's company
    // returns 1 in its first column and the station's own EQUIP_CLAS_UTILIZA is 1; a company
    // without a row leaves them locked.
    habilitaEquipClassificador(false);
    if (!pistola.isEmpty() && pistola.fields().at(0)->asInteger() == 1)
        habilitaEquipClassificador(estacao().fieldByName(QStringLiteral("EQUIP_CLAS_UTILIZA")).asInteger() ==
                                   1);
    Q_TerminalDesossa.close();
    Q_TerminalDesossa.open();
    // The antenna page is hidden on each show, while the list behind it is still opened and its
    // rules stay connected.
    pgcEstacao->setTabVisible(pgcEstacao->indexOf(tabLeitorRFID), false);
    habilitaLeitores();
    mostraPlc();
    gerenciaPlc();
}

void TF_Parametro_Balanca::mostraImpressoras()
{
    const db::Field& quantidade = estacao().fieldByName(QStringLiteral("QTDE_IMPRESSORAS_ESTACAO"));
    // Exactly 2 selects two printers; null, 0 and 1 select one. A larger number leaves the radio
    // buttons as they were and puts the first port into the single-printer list.
    const bool duas = !quantidade.isNull() && quantidade.asInteger() == 2;
    if (duas)
        rdbImpressora2->setChecked(true);
    else if (quantidade.isNull() || quantidade.asInteger() <= 1)
        rdbImpressora1->setChecked(true);
    // The ports are chosen after the radio buttons, because turning one on clears the three lists.
    // In the opposite order the ports just shown would be lost.
    const QString porta1 = estacao().fieldByName(QStringLiteral("PORTA_IMPRESSORA_1")).asString();
    escolhe(duas ? cmbPortaImpressora21 : cmbPortaImpressora1, porta1);
    escolhe(cmbPortaImpressora22, estacao().fieldByName(QStringLiteral("PORTA_IMPRESSORA_2")).asString());
}

void TF_Parametro_Balanca::escolhe(QComboBox* lista, const QString& porta)
{
    // findText returns -1 for a port that the list does not hold, so an unknown port shows as no
    // choice, like an empty one.
    lista->setCurrentIndex(porta.isEmpty() ? -1 : lista->findText(porta, Qt::MatchExactly));
}

QString TF_Parametro_Balanca::porta(const QComboBox* lista)
{
    // The reverse of escolhe: index -1 gives an empty string, and an empty string gives index -1
    // again.
    return lista->currentIndex() < 0 ? QString() : lista->currentText();
}

void TF_Parametro_Balanca::habilitaBalancas(bool on)
{
    for (QWidget* controle :
         std::initializer_list<QWidget*>{btnAlteraBalancaItem, grdBalancaDBTV, ckbUsaSpoolImpressao,
                                         ckbPesagemGeral, ckbPermiteEnderecarCamara})
        controle->setEnabled(on);
    // Adding and deleting also need NO_Insert and NO_Delete to be off. These states are more than
    // display: adiciona, altera and exclui test the buttons before acting, so the menu and a
    // double click in the grid obey them too.
    btnAdicionaBalancaItem->setEnabled(on && !NO_Insert);
    btnExcluiBalancaItem->setEnabled(on && !NO_Delete);
    Adiciona1->setEnabled(btnAdicionaBalancaItem->isEnabled());
    Modifica1->setEnabled(on);
    Exclui1->setEnabled(btnExcluiBalancaItem->isEnabled());
}

void TF_Parametro_Balanca::ckbTerminaSemPortaSeriaClick()
{
    if (!MainTable || estacao().state() != db::DataSetState::Edit)
        return;
    if (!gravavel()) {
        // The box has already flipped when clicked arrives, so flipping it once more restores what
        // it showed before.
        ckbTerminaSemPortaSeria->setChecked(!ckbTerminaSemPortaSeria->isChecked());
        return;
    }
    const bool semPorta = ckbTerminaSemPortaSeria->isChecked();
    habilitaBalancas(!semPorta);
    estacao().fieldByName(QStringLiteral("TERMINAL_SEM_PORTA_SERIAL")).setValue(semPorta ? 1 : 0);
}

void TF_Parametro_Balanca::mostraPlc()
{
    if (MainTable && estacao().active())
        dbgComunicacaoPLC->setChecked(ligado(estacao().fieldByName(QStringLiteral("PLC_COMUNICACAO"))));
}

void TF_Parametro_Balanca::dbgComunicacaoPLCClick()
{
    if (!gravavel()) {
        // The click has already changed the box. On a station that cannot be written it is set
        // back from the row.
        mostraPlc();
        return;
    }
    edita();
    estacao().fieldByName(QStringLiteral("PLC_COMUNICACAO")).setValue(dbgComunicacaoPLC->isChecked() ? 1 : 0);
    gerenciaPlc();
}

void TF_Parametro_Balanca::gerenciaPlc()
{
    // A hidden form does nothing here, so rows that pass through the data source while it is
    // closed do not have their tags cleared.
    if (!isVisible() || !MainTable || !estacao().active())
        return;
    const bool plc = dbgComunicacaoPLC->isChecked();
    const QList<QWidget*> tags = {dbeTagServer, dbeTagIdentificador, dbeTagConfirmacao1, dbeTagBalanca1};
    // Without a PLC its tags are emptied, provided the station can be written. edita() is called
    // just for a tag that holds something, so showing a station with no PLC and no tags does not
    // put it into edit.
    if (!plc && gravavel()) {
        for (const char* coluna :
             {"PLC_TAG_SERVER", "PLC_TAG_IDENTIFICADOR", "PLC_TAG_WRITE_ITEM1", "PLC_TAG_READ_ITEM1"}) {
            db::Field& tag = estacao().fieldByName(QString::fromLatin1(coluna));
            if (!tag.isNull()) {
                edita();
                tag.clear();
            }
        }
    }
    for (QWidget* tag : tags) {
        tag->setEnabled(plc);
        ui::setControlColor(tag, plc ? ui::ControlColor::Window : ui::ControlColor::ButtonFace);
    }
    // The tags and these device pages exclude each other: with the PLC on, the tag fields open and
    // the four pages disappear.
    for (QWidget* pagina : {tabBalanca, tabLeitor, tabLeitorPH, tabEquipClassificador})
        pgcEstacao->setTabVisible(pgcEstacao->indexOf(pagina), !plc);
}

void TF_Parametro_Balanca::habilitaLeitores()
{
    if (!MainTable || !estacao().active())
        return;
    // Type 'L' locks the port, string and size settings of its reader. Reader 2 must be activated
    // as well: with a type other than 'L' but a null ATIVA_LEITOR_2 it stays locked, because
    // ligado takes null as off.
    const auto teclado = [this](const char* coluna) {
        return estacao().fieldByName(QString::fromLatin1(coluna)).asString() == QLatin1String("L");
    };
    const bool leitor1 = !teclado("TIPO_LEITOR");
    const bool leitor2 =
        !teclado("TIPO_LEITOR_2") && ligado(estacao().fieldByName(QStringLiteral("ATIVA_LEITOR_2")));
    for (QWidget* controle : std::initializer_list<QWidget*>{
             cmbLeitor1Porta, cmbLeitor1BitsSegundos, cmbLeitor1BitsDados, cmbLeitor1Paridade,
             cmbLeitor1BitsParada, cmbLeitor1ControleFluxo, edtStringInicioLeitor1, edtStringFimLeitor1,
             edtTamanhoStringLeitor1, ckbFeedbackLeitor1})
        controle->setEnabled(leitor1);
    for (QWidget* controle : std::initializer_list<QWidget*>{
             cmbLeitor2Porta, cmbLeitor2BitsSegundos, cmbLeitor2BitsDados, cmbLeitor2Paridade,
             cmbLeitor2BitsParada, cmbLeitor2ControleFluxo, edtStringInicioLeitor2, edtStringFimLeitor2,
             edtTamanhoStringLeitor2, ckbFeedbackLeitor2})
        controle->setEnabled(leitor2);
    // The capture buttons write into the row, so they need a writable station besides an enabled
    // reader.
    bPsqStringInicioLeitor->setEnabled(leitor1 && gravavel());
    bPsqStringFimLeitor->setEnabled(leitor1 && gravavel());
    SpeedButton1->setEnabled(leitor2 && gravavel());
    SpeedButton2->setEnabled(leitor2 && gravavel());
}

// Changes access and colour alone. The stored pH settings survive switching the reader off, unlike
// the PLC tags, which gerenciaPlc clears.
void TF_Parametro_Balanca::habilitaLeitorPH(bool on)
{
    rgTipoLeitor->setEnabled(on);
    ui::setControlColor(rgTipoLeitor, on ? ui::ControlColor::Window : ui::ControlColor::ButtonFace);
    editavel(on,
             {cmbLeitorPHPorta, cmbLeitorPHBitsSegundos, cmbLeitorPHBitsDados, cmbLeitorPHParidade,
              cmbLeitorPHBitsParada, cmbLeitorPHControleFluxo, edtTamanhoMedicaoPH, edtStringInicioLeitorPH,
              edtStringFimLeitorPH, edtPosicaoInicioMedicaoPH, edtNumeroDecimaisMedicaoPH});
}

void TF_Parametro_Balanca::habilitaEquipClassificador(bool on)
{
    editavel(on, {cmbEquipClasPorta, cmbEquipClasBitsSegundos, cmbEquipClasBitsDados, cmbEquipClasParidade,
                  cmbEquipClasBitsParada, cmbEquipClasControleFluxo, edtEquipClasIniStr, edtEquipClasFimStr,
                  edtEquipClasInicioToucinho, edtEquipClasTamanhoToucinho, edtEquipClasInicioLombo,
                  edtEquipClasTamanhoLombo, edtEquipClasInicioPCM, edtEquipClasTamanhoPCM});
}

void TF_Parametro_Balanca::ckbTerminalPossuiLeitorDePHClick()
{
    // The click takes the state from the box, while FormShow takes it from UTILIZA_LEITOR_PH,
    // where 1 is on.
    habilitaLeitorPH(ckbTerminalPossuiLeitorDePH->isChecked());
}

void TF_Parametro_Balanca::dbcTerminalUtilizaEquipClassClick()
{
    habilitaEquipClassificador(dbcTerminalUtilizaEquipClass->isChecked());
}

void TF_Parametro_Balanca::rdbImpressora1Click()
{
    // toggled is emitted for the button going off as well as for the one coming on. Without this
    // test the button going off would also clear the lists and enable its own, and the outcome
    // would hang on the order of the signals.
    if (!rdbImpressora1->isChecked())
        return;
    for (QComboBox* lista : {cmbPortaImpressora1, cmbPortaImpressora21, cmbPortaImpressora22})
        lista->setCurrentIndex(-1);
    cmbPortaImpressora1->setEnabled(true);
    cmbPortaImpressora21->setEnabled(false);
    cmbPortaImpressora22->setEnabled(false);
}

void TF_Parametro_Balanca::rdbImpressora2Click()
{
    if (!rdbImpressora2->isChecked())
        return;
    for (QComboBox* lista : {cmbPortaImpressora1, cmbPortaImpressora21, cmbPortaImpressora22})
        lista->setCurrentIndex(-1);
    cmbPortaImpressora1->setEnabled(false);
    cmbPortaImpressora21->setEnabled(true);
    cmbPortaImpressora22->setEnabled(true);
}

void TF_Parametro_Balanca::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // The child forms are created here once and reused by the list buttons. They are bound to this
    // form's data sources, so they edit its queries directly instead of a copy.
    balancaItem_ = ui::create<TF_ParametroBalancaItem>(this, dsBalancaItem);
    ui::setInstance(F_ParametroBalancaItem, balancaItem_);
    antenaItem_ = ui::create<TF_ParametroBalancaRFIDDetalhe>(this, Ds_AntenaRFIDItem);
    ui::setInstance(F_ParametroBalancaRFIDDetalhe, antenaItem_);
}

void TF_Parametro_Balanca::FormDestroy()
{
    // exchange sets the member to null before the delete starts, so a handler that runs meanwhile
    // does not meet a dying form. qryBalancaItemAfterInsert and gravaPadrao both test for null.
    delete std::exchange(balancaItem_, nullptr);
    delete std::exchange(antenaItem_, nullptr);
}

void TF_Parametro_Balanca::abreLista(db::Query& lista, const QString& chave, const QVariant& item)
{
    // The list is closed so that it is read again with the key of the current station. Callers
    // pass the item to return to, or none at all; an item that is gone, as after a deletion, is
    // just not found, and that is no error.
    lista.close();
    lista.paramByName(QStringLiteral("ID_PARAMETRO_BALANCA"))
        .setValue(estacao().fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).value());
    lista.open();
    if (!item.isNull())
        lista.locate(chave, {item});
}

void TF_Parametro_Balanca::acaoLista(db::Query& lista, const QString& chave,
                                     const std::function<void()>& acao)
{
    // The key is noted before anything runs, because reopening the list loses its position. An
    // empty list gives a null key, and abreLista then skips the search.
    const QVariant atual = lista.isEmpty() ? QVariant() : lista.fieldByName(chave).value();
    try {
        // Pending station changes are saved first, so that a station just inserted is stored
        // before a scale or antenna refers to it. Altera then puts it back into edit for the user
        // to go on.
        if (estacao().editing() && !SomenteLeitura()) {
            Grava();
            Altera();
        }
        acao();
    } catch (...) {
        // The list is reloaded after a failure too, so that it shows the stored rows and not a
        // half-done change. The exception still goes on to the caller.
        abreLista(lista, chave, atual);
        throw;
    }
    abreLista(lista, chave, atual);
}

// Called after a post in either list. The early return keeps a post made in the open child form
// from being applied here as well; a null editor counts as not open.
void TF_Parametro_Balanca::gravaPadrao(db::Query& lista, const QString& chave, const TF_DetailGrid5* editor)
{
    // The editor saves its own rows.
    if (editor && editor->isVisible())
        return;
    const QVariant item = lista.fieldByName(chave).value();
    try {
        // The cached rows are applied in one transaction, and commit is reached only if
        // applyUpdates did not throw.
        db::Transaction transacao(*lista.database());
        lista.applyUpdates();
        transacao.commit();
    } catch (...) {
        // A rejected change must leave the cache, or the next applyUpdates would send it again.
        // The reload then shows the stored rows, and the error is passed on.
        lista.cancelUpdates();
        abreLista(lista, chave, item);
        throw;
    }
    abreLista(lista, chave, item);
}

TF_Parametro_Balanca::ListaDaEstacao TF_Parametro_Balanca::balancas()
{
    // Gathers what differs between the two lists, so that adding, changing and deleting are
    // written once. It is built on each call and so carries the current editor pointer, which
    // FormDestroy sets to null.
    return {qryBalancaItem,         ItemBalanca,          balancaItem_,
            btnAdicionaBalancaItem, btnAlteraBalancaItem, btnExcluiBalancaItem};
}

TF_Parametro_Balanca::ListaDaEstacao TF_Parametro_Balanca::antenas()
{
    // The order matters: list, key, editor, then the add, change and delete buttons. Two buttons
    // swapped would still compile, and the wrong one would decide whether an action may run.
    return {Q_AntenaRFIDItem,      ItemAntena,          antenaItem_,
            btnAdicionaAntenaRFID, btnAlteraAntenaRFID, btnExcluiAntenaRFID};
}

void TF_Parametro_Balanca::adiciona(const ListaDaEstacao& l)
{
    // isEnabled is also false while a parent widget is disabled, so the action is refused then
    // too. Capturing l by reference is sound because acaoLista runs the action before it returns.
    if (l.adiciona->isEnabled())
        acaoLista(l.lista, l.chave, [&l] { l.editor->NovoRegistro(l.lista); });
}

void TF_Parametro_Balanca::altera(const ListaDaEstacao& l)
{
    if (!l.altera->isEnabled())
        return;
    // Editing an empty list would insert: a new row, then, and only where one may be added.
    if (l.lista.isEmpty())
        adiciona(l);
    else
        acaoLista(l.lista, l.chave, [&l] { l.editor->AlteraRegistro(l.lista); });
}

void TF_Parametro_Balanca::exclui(const ListaDaEstacao& l)
{
    // An empty list has no row to delete, so the click is ignored. After a deletion acaoLista
    // searches for the deleted key, finds nothing and leaves the reopened list as it is.
    if (l.exclui->isEnabled() && !l.lista.isEmpty())
        acaoLista(l.lista, l.chave, [&l] { l.editor->ExcluiRegistro(l.lista, true, 0); });
}

void TF_Parametro_Balanca::btnAdicionaBalancaItemClick()
{
    adiciona(balancas());
}

void TF_Parametro_Balanca::btnAlteraBalancaItemClick()
{
    altera(balancas());
}

void TF_Parametro_Balanca::btnExcluiBalancaItemClick()
{
    exclui(balancas());
}

void TF_Parametro_Balanca::qryBalancaItemAfterInsert(db::DataSet& DataSet)
{
    // The key is taken from the sequence when the row is inserted, not when it is saved, so the
    // row can be identified from the start.
    DataSet.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_PARAMETRO_BALANCA_ITEM")));
    DataSet.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA"))
        .setValue(estacao().fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).value());
    SQL::BalancaItem().setDefaults(DataSet);
    // Set after the defaults so that 'G' prevails over one for this column.
    // qryBalancaItemBeforePost refuses a new scale with any other routine.
    DataSet.fieldByName(QStringLiteral("ROTINA")).setValue(QStringLiteral("G"));
    // Starting the next scale from the open editor inserts a row without showing the form again,
    // so its pages are reset here.
    if (balancaItem_)
        balancaItem_->habilitaConfiguracao(QLatin1Char('G'));
}

void TF_Parametro_Balanca::qryBalancaItemBeforePost(db::DataSet& DataSet)
{
    // The checks below have no return after a warning: they count on db::abort to leave the
    // handler and stop the post.
    const auto aviso = [](const QString& texto) {
        ui::messageDlg(texto, ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
        db::abort();
    };
    const db::Field& protocolo = DataSet.fieldByName(QStringLiteral("PROTOCOLO_CAPTURA_PESO"));
    // The reading command is cleared for a null or 0 protocol. This happens before the checks, so
    // it stays cleared even when one of them stops the post.
    if (protocolo.isNull() || protocolo.asInteger() == 0)
        DataSet.fieldByName(QStringLiteral("COMANDO_LEITURA_BALANCA")).clear();
    const db::Field& modelo = DataSet.fieldByName(QStringLiteral("ID_BALANCA"));
    if (modelo.isNull())
        aviso(QStringLiteral("É necessário informar a Balança!"));
    // With sending on, a start or length of 0 or less is refused; with it off, neither field is
    // checked.
    if (DataSet.fieldByName(QStringLiteral("FORMA_ENVIO_PESO")).asInteger() == 1) {
        if (DataSet.fieldByName(QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM")).asFloat() <= 0)
            aviso(QStringLiteral("É Necessário Informar o campo Início Indicador Pesagem!"));
        if (DataSet.fieldByName(QStringLiteral("TAMANHO_SEQ_PESAGEM")).asFloat() <= 0)
            aviso(QStringLiteral("É Necessário Informar o campo Tamanho Indicador Pesagem!"));
    }
    const bool generica = DataSet.fieldByName(QStringLiteral("ROTINA")).asString() == QLatin1String("G");
    if (DataSet.state() == db::DataSetState::Insert && !generica)
        aviso(QStringLiteral("Atenção! Somente é permitido incluir Balanças com a Rotina Genérica!"));
    // A saved scale with a fixed routine can still be edited as long as its model stays the same.
    // Changing its other settings passes, but moving it from model 3 to a fixed model 7 is
    // refused.
    if (DataSet.state() == db::DataSetState::Edit && !generica && modelo.value() != modelo.oldValue())
        aviso(QStringLiteral("Atenção! Somente é permitido informar Balanças com a Rotina Genérica!"));
}

void TF_Parametro_Balanca::qryBalancaItemAfterPost(db::DataSet&)
{
    gravaPadrao(qryBalancaItem, ItemBalanca, balancaItem_);
}

void TF_Parametro_Balanca::habilitaAntenas(bool on)
{
    DbgAntenaRFIDItem->setEnabled(on);
    btnAdicionaAntenaRFID->setEnabled(on && !NO_Insert);
    btnAlteraAntenaRFID->setEnabled(on);
    btnExcluiAntenaRFID->setEnabled(on && !NO_Delete);
}

void TF_Parametro_Balanca::btnAdicionaAntenaRFIDClick()
{
    adiciona(antenas());
}

void TF_Parametro_Balanca::btnAlteraAntenaRFIDClick()
{
    altera(antenas());
}

void TF_Parametro_Balanca::btnExcluiAntenaRFIDClick()
{
    exclui(antenas());
}

void TF_Parametro_Balanca::Q_AntenaRFIDItemAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(ItemAntena)
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_PARAMETRO_BALANCA_RFID")));
    // The station's row has a column of each name, so a new antenna row starts with the antenna
    // named on the station itself.
    for (const char* coluna : {"ID_PARAMETRO_BALANCA", "ID_ANTENA_RFID"})
        DataSet.fieldByName(QString::fromLatin1(coluna))
            .setValue(estacao().fieldByName(QString::fromLatin1(coluna)).value());
    SQL::AntenaItem().setDefaults(DataSet);
}

void TF_Parametro_Balanca::Q_AntenaRFIDItemBeforePost(db::DataSet& DataSet)
{
    const db::Field& antena = DataSet.fieldByName(QStringLiteral("ID_ANTENA_RFID"));
    // An existing row that keeps its antenna skips the search. Without this, merely ticking PADRAO
    // would find the saved row itself and be refused as a duplicate.
    if (DataSet.state() == db::DataSetState::Edit && antena.value() == antena.oldValue())
        return;
    const auto cadastrada = [&](const QVariant& computador) {
        db::Query busca;
        useDataBase(busca, SQL::AntenaCadastrada());
        busca.paramByName(QStringLiteral("ID_ANTENA_RFID")).setValue(antena.value());
        busca.paramByName(QStringLiteral("ESTACAO")).setValue(computador);
        busca.open();
        return !busca.isEmpty();
    };
    // An antenna already on this station stops the post. The second search, with a null station,
    // ends in a message alone, and the row is still posted.
    if (cadastrada(estacao().fieldByName(QStringLiteral("ESTACAO")).asString())) {
        ui::messageDlg(QStringLiteral("A Antena RFID selecionada já está cadastrada neste terminal!"),
                       ui::MsgDlgType::Information, ui::MsgButtons::Ok);
        db::abort();
    }
    if (cadastrada(QVariant()))
        ui::messageDlg(QStringLiteral("A Antena RFID selecionada já está cadastrada em outro terminal!"),
                       ui::MsgDlgType::Information, ui::MsgButtons::Ok);
}

void TF_Parametro_Balanca::Q_AntenaRFIDItemAfterPost(db::DataSet&)
{
    gravaPadrao(Q_AntenaRFIDItem, ItemAntena, antenaItem_);
}

void TF_Parametro_Balanca::ckbUtilizaLeitorRFIDPropertiesChange()
{
    // The station must already be in edit: this handler does not call edita, and it writes or
    // clears fields of the row further down.
    if (!estacao().editing() || !gravavel())
        return;
    const bool on = ckbUtilizaLeitorRFID->isChecked();
    habilitaAntenas(on);
    const db::Field& antena = estacao().fieldByName(QStringLiteral("ID_ANTENA_RFID"));
    if (on) {
        // With no antenna on the station there is nothing to look up, but its list has already
        // been enabled.
        if (antena.isNull())
            return;
        const auto busca = [&antena](const char* coluna) {
            return BuscaCampo(QStringLiteral("ORVEN_PCP.ANTENA_RFID"), QString::fromLatin1(coluna),
                              QStringLiteral("ID_ANTENA_RFID"), {}, antena.value());
        };
        // Lower-case codes count too. A code other than T, S or U gives an empty description here,
        // whereas the antenna form's query calls such a code 'USB'.
        const QString tipo = busca("TIPO_COMUNICACAO").toString().toUpper();
        estacao()
            .fieldByName(QStringLiteral("DESC_COMUNICACAO"))
            .setValue(tipo == QLatin1String("T")   ? QStringLiteral("TCP-IP")
                      : tipo == QLatin1String("S") ? QStringLiteral("Serial")
                      : tipo == QLatin1String("U") ? QStringLiteral("USB")
                                                   : QString());
        estacao().fieldByName(QStringLiteral("IP")).setValue(busca("IP"));
        estacao().fieldByName(QStringLiteral("PORTA_RFID")).setValue(busca("PORTA"));
        return;
    }
    db::Query exclui;
    useDataBase(exclui, SQL::ExcluiAntenas());
    exclui.paramByName(QStringLiteral("ID_PARAMETRO_BALANCA"))
        .setValue(estacao().fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).value());
    // The statement runs at once, outside the list's cached updates, so the list has to be
    // reopened to follow the database.
    exclui.execSQL();
    abreLista(Q_AntenaRFIDItem, ItemAntena);
    // The station's own antenna and its connection details are cleared as well, so that the row
    // names none while the reader is off.
    for (const char* coluna : {"ID_ANTENA_RFID", "DESC_COMUNICACAO", "IP", "PORTA_RFID"})
        estacao().fieldByName(QString::fromLatin1(coluna)).clear();
}

void TF_Parametro_Balanca::capturaTeclas(const char* coluna)
{
    // The dialog is given this form as owner, yet unique_ptr destroys it when the capture ends.
    // Otherwise one more dialog would remain with each click for as long as the form lives.
    const std::unique_ptr<TF_CapturaTeclado> captura(ui::create<TF_CapturaTeclado>(this));
    ui::setInstance(F_CapturaTeclado, captura.get());
    captura->showModal();
    // Only a confirmed capture, 1, is written. Leaving with Esc gives 2 and closing the window
    // gives 0, and both keep the stored string.
    if (captura->retornoModalResult != 1 || !gravavel())
        return;
    edita();
    // The text goes into the field untrimmed, because control characters count: a string ending in
    // Enter has to keep its carriage return.
    estacao().fieldByName(QString::fromLatin1(coluna)).setValue(captura->textoCapturado);
}

void TF_Parametro_Balanca::bPsqStringInicioLeitorClick()
{
    capturaTeclas("STRING_INICIO_LEITOR");
}

void TF_Parametro_Balanca::bPsqStringFimLeitorClick()
{
    capturaTeclas("STRING_FIM_LEITOR");
}

// Start string of the second reader; habilitaLeitores enables this button and SpeedButton2 by that
// reader's state.
void TF_Parametro_Balanca::SpeedButton1Click()
{
    capturaTeclas("STRING_INICIO_LEITOR_2");
}

void TF_Parametro_Balanca::SpeedButton2Click()
{
    capturaTeclas("STRING_FIM_LEITOR_2");
}

void TF_Parametro_Balanca::btnInicioDaStringLeitorPHClick()
{
    // The rules for the readers and for the pH controls leave the two pH buttons alone. On a
    // read-only station it is the gravavel test in capturaTeclas that keeps the row unchanged.
    capturaTeclas("STRING_INICIO_LEITOR_PH");
}

void TF_Parametro_Balanca::btnFimDaStringLeitorPHClick()
{
    capturaTeclas("STRING_FIM_LEITOR_PH");
}

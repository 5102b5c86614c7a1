/*
 * Edits one scale of a workstation, on the row that the caller's data source holds, and keeps the
 * tabs and controls in step with that row. The rules for routine, communication, weight protocol
 * and weight sending read the row rather than the widgets. Showing the form runs the four of them;
 * a click or a choice of model runs those it concerns. The catalogue of models is a separate
 * query, read again on each show, and a new row takes its template from there.
 */
#include "U_ParametroBalancaItem.h"

#include <QRegularExpressionValidator>
#include <QToolButton>

#include "U_ORVEN.h"
#include "db/Field.h"
#include "ui/Colors.h"
#include "ui/Focus.h"

TF_ParametroBalancaItem* F_ParametroBalancaItem = nullptr;

namespace {

// Template copy: model column, scale column.
const std::pair<const char*, const char*> Modelo[] = {
    {"CARACTER_INICIO", "INICIO_STRING"},
    {"CARACTER_FIM", "FIM_STRING"},
    {"POSICAO_CARATER_ESTABILIZACAO", "POSICOES_ESTAB"},
    {"CARACTER_PESO", "CARACTER_ESTAB"},
    {"POSICAO_INICIO_PESO", "POSICOES_PESO"},
    {"TAMANHO_PESO", "TAMANHO_STRING"},
    {"CASAS_DECIMAIS_PESO", "NUMERO_DECIMAIS"},
    {"UTILIZA_ESTABILIZACAO_BALANCA", "UTILIZA_ESTABILIZACAO_BALANCA"},
    {"QUANTIDADE_VERIFICACAO_PESO", "QUANTIDADE_VERIFICACAO_PESO"},
    {"PROTOCOLO_CAPTURA_PESO", "PROTOCOLO_CAPTURA_PESO"},
    {"FORMA_ENVIO_PESO", "FORMA_ENVIO_PESO"},
    {"POSICAO_INICIO_SEQ_PESAGEM", "POSICAO_INICIO_SEQ_PESAGEM"},
    {"TAMANHO_SEQ_PESAGEM", "TAMANHO_SEQ_PESAGEM"},
    {"NOME_MODELO_BALANCA", "DESCRICAO_BALANCA"},
};

// The routine's code: its first character, none when empty.
QChar primeiro(const QString& rotina)
{
    // at(0) needs a non-empty string. An empty routine gives a null QChar, which differs from 'G'
    // and so leads to the fixed page.
    return rotina.isEmpty() ? QChar() : rotina.at(0);
}

} // namespace

TF_ParametroBalancaItem::TF_ParametroBalancaItem(QWidget* owner, db::DataSource& dsBalancaItem)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_ParametroBalancaItem"));
    setWindowTitle(QStringLiteral("Configuração de Terminal Balança"));
    Ui::TF_ParametroBalancaItem::setupUi(ClientArea);
    resize(640, 520);
    // A routine other than 'G', null included, is described as 'Fixa', the same split that
    // habilitaConfiguracao makes for the pages.
    useDataBase(
        qryBalanca,
        {QStringLiteral("SELECT /*PRG# 9125*/ b.*,"),
         QStringLiteral("       CASE b.rotina WHEN 'G' THEN 'Genérica' ELSE 'Fixa' END descricao_rotina"),
         QStringLiteral("  FROM orven_pcp.balanca b"), QStringLiteral(" ORDER BY b.nome_modelo_balanca")});
    dsBalanca.setDataSet(&qryBalanca);
    cmbBalanca->setListSource(&dsBalanca);
    ui::bindDataControls(ClientArea, &dsBalancaItem);
    edtCodigo->setReadOnly(true);
    // Decimals of the weight: 0 to 10.
    edtCasasDecimais->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]|10)?")), edtCasasDecimais));

    onShow = [this] { FormShow(); };
    // Drops the connections from this signal to the form before making its own. One left by the
    // base would run the save twice, as B_NovoClick here already calls the base's action.
    QObject::disconnect(B_Novo, &QToolButton::clicked, this, nullptr);
    ui::connect(B_Novo, &QToolButton::clicked, this, &TF_ParametroBalancaItem::B_NovoClick);
    // activated is emitted for a choice by the user, not for a change from code, so loading a row
    // does not copy a template over it.
    ui::connect(cmbBalanca, &QComboBox::activated, this,
                &TF_ParametroBalancaItem::cmbBalancaPropertiesCloseUp);
    ui::connect(cxDBProtocoloCapturaPeso, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametroBalancaItem::cxDBProtocoloCapturaPesoClick);
    ui::connect(chkEnviaPeso, &QCheckBox::clicked, this, &TF_ParametroBalancaItem::chkEnviaPesoClick);
    ui::connect(DBRG_Comunicacao, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametroBalancaItem::DBRG_ComunicacaoClick);
}

db::DataSet& TF_ParametroBalancaItem::balanca() const
{
    return *MainTable;
}

void TF_ParametroBalancaItem::FormShow()
{
    ui::focusIfPossible(cmbBalanca);
    TF_DetailGrid5::FormShow();
    // Closing first makes open run the SELECT again, so models added since the last show are
    // listed.
    qryBalanca.close();
    qryBalanca.open();
    habilitaConfiguracao(primeiro(balanca().fieldByName(QStringLiteral("ROTINA")).asString()));
    chkEnviaPesoClick();
    cxDBProtocoloCapturaPesoClick();
    DBRG_ComunicacaoClick();
}

void TF_ParametroBalancaItem::B_NovoClick()
{
    TF_DetailGrid5::B_NovoClick();
    // The next row need not have the communication of the one just saved, so the serial and
    // network pages are worked out again.
    DBRG_ComunicacaoClick();
}

void TF_ParametroBalancaItem::cmbBalancaPropertiesCloseUp()
{
    // The key comes from the row, not from the combo box. If the catalogue has no such model, the
    // row and the pages stay as they are.
    const QVariant modelo = balanca().fieldByName(QStringLiteral("ID_BALANCA")).value();
    if (!qryBalanca.locate(QStringLiteral("ID_BALANCA"), {modelo}))
        return;
    // A row still being inserted takes the whole template, TAMANHO_PESO going into TAMANHO_STRING
    // for instance. On a saved scale just the routine changes, so settings tuned for it survive a
    // new model.
    if (balanca().state() == db::DataSetState::Insert) {
        for (const auto& [deModelo, daBalanca] : Modelo)
            balanca()
                .fieldByName(QString::fromLatin1(daBalanca))
                .setValue(qryBalanca.fieldByName(QString::fromLatin1(deModelo)).value());
        // These rules are wired to clicks, and the copy wrote the fields directly, so they are
        // called by hand.
        chkEnviaPesoClick();
        if (cxDBProtocoloCapturaPeso->isVisible() && cxDBProtocoloCapturaPeso->isEnabled())
            cxDBProtocoloCapturaPesoClick();
    }
    // The routine is written for a saved scale too: the station editor's check before posting
    // reads it to refuse a change to a model that is not generic.
    const QString rotina = qryBalanca.fieldByName(QStringLiteral("ROTINA")).asString();
    balanca().fieldByName(QStringLiteral("ROTINA")).setValue(rotina);
    habilitaConfiguracao(primeiro(rotina));
    DBRG_ComunicacaoClick();
}

void TF_ParametroBalancaItem::mostra(QWidget* pagina, bool visivel)
{
    pgcConfiguracao->setTabVisible(pgcConfiguracao->indexOf(pagina), visivel);
}

void TF_ParametroBalancaItem::habilitaConfiguracao(QChar Rotina)
{
    // Hiding the four pages first leaves exactly one configuration page after the next step; the
    // communication pages come back through DBRG_ComunicacaoClick.
    for (QWidget* pagina :
         {tabConfiguracaoFixo, tabConfiguracaoGenerica, tbComunicacaoSerial, tbComunicacaoIp})
        mostra(pagina, false);
    QWidget* configuracao = Rotina == QLatin1Char('G') ? tabConfiguracaoGenerica : tabConfiguracaoFixo;
    mostra(configuracao, true);
    pgcConfiguracao->setCurrentWidget(configuracao);
    DBRG_ComunicacaoClick();
}

void TF_ParametroBalancaItem::DBRG_ComunicacaoClick()
{
    const QString comunicacao = balanca().fieldByName(QStringLiteral("COMUNICACAO")).asString();
    // The comparison is case-sensitive: 'I' shows the network page, 'S' the serial one, and other
    // text, such as 's', hides both.
    mostra(tbComunicacaoIp, comunicacao == QLatin1String("I"));
    mostra(tbComunicacaoSerial, comunicacao == QLatin1String("S"));
}

void TF_ParametroBalancaItem::cxDBProtocoloCapturaPesoClick()
{
    const db::Field& protocolo = balanca().fieldByName(QStringLiteral("PROTOCOLO_CAPTURA_PESO"));
    // Null and 0 give the same result: pnlBalanca shown and the weight fields enabled. 1 swaps
    // that panel for the reading command, and 2 keeps the panel but disables the weight fields.
    const bool prix = !protocolo.isNull() && protocolo.asInteger() == 1;
    pnlComandoLeitura->setVisible(prix);
    pnlBalanca->setVisible(!prix);
    habilitaCamposPeso(protocolo.isNull() || protocolo.asInteger() != 2);
}

void TF_ParametroBalancaItem::habilitaCamposPeso(bool Habilita)
{
    for (QWidget* campo : std::initializer_list<QWidget*>{edtPosicaoEstab, edtCaracterEstab, edtPosicaoPeso,
                                                          edtTamanhoPeso, edtCasasDecimais})
        campo->setEnabled(Habilita);
}

void TF_ParametroBalancaItem::chkEnviaPesoClick()
{
    // The station editor applies the same test for 1 before posting, and then demands both
    // sequence fields that are enabled here.
    const bool envia = balanca().fieldByName(QStringLiteral("FORMA_ENVIO_PESO")).asInteger() == 1;
    for (QWidget* campo :
         {static_cast<QWidget*>(edtInicioIndicador), static_cast<QWidget*>(edtTamanhoIndicador)}) {
        campo->setEnabled(envia);
        ui::setControlColor(campo, envia ? ui::ControlColor::Window : ui::ControlColor::ButtonFace);
    }
}

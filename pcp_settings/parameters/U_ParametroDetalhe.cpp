/*
 * Drives the window that edits one parameter row in place through controls bound to the list
 * window's data set. The constructor builds the pages and wires the handlers; each show then
 * brings the controls in line with the row by locking codes already set, running the check box
 * rules and opening the side lists. Most box rules go through follow(), which sets the enabled
 * state of the dependent controls and clears their columns through clear(), but only on a row
 * being edited. Code fields hand their events to codigos_. Closing, saving and starting a new row
 * post the pending list rows before the base acts.
 */
#include "U_ParametroDetalhe.h"

#include <memory>

#include <QRegularExpressionValidator>
#include <QStyle>

#include "U_ORVEN.h"
#include "U_Parametro.h"
#include "U_ParametroDetalheHintRastreabilidade.h"
#include "U_ParametroHora.h"
#include "U_ParametroSQL.h"
#include "U_ParametroSQLEtiquetaTendal.h"
#include "db/Field.h"
#include "ui/Colors.h"
#include "ui/FieldLink.h"
#include "ui/Focus.h"
#include "ui/Keys.h"

TF_ParametroDetalhe* F_ParametroDetalhe = nullptr;

namespace {

bool editando(const db::DataSet& DataSet)
{
    // Rules that run on show can meet a row that is only being browsed; they ask here before they
    // write to a column.
    return DataSet.state() == db::DataSetState::Edit || DataSet.state() == db::DataSetState::Insert;
}

// Captions of page buttons with and without their accelerators.
void legendas(const QList<QAbstractButton*>& botoes, bool atalhos)
{
    for (QAbstractButton* botao : botoes) {
        // Any accelerator is removed before one is added, so repeated calls do not pile up marks:
        // "&Copia" becomes "Copia" and then "&Copia" again. The accelerator is put on the first
        // letter.
        QString texto = botao->text().remove(QLatin1Char('&'));
        botao->setText(atalhos ? QLatin1Char('&') + texto : texto);
    }
}

} // namespace

TF_ParametroDetalhe::TF_ParametroDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner)
{
    // The controls exist only after setupUi, so the binding, validators and connections below must
    // follow it.
    Ui::TF_ParametroDetalhe::setupUi(ClientArea);
    setObjectName(QStringLiteral("F_ParametroDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Parâmetros Módulo Produção"));
    resize(1240, 720);
    if (F_Parametro)
        ui::bindDataControls(ClientArea, &F_Parametro->DS_MainTable);

    // The search buttons, captionless, show a magnifier.
    const QIcon lupa = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (QToolButton* botao : ClientArea->findChildren<QToolButton*>())
        botao->setIcon(lupa);
    edtMascaraCodigoRastreabilidade->setToolTip(
        (QStringList{QStringLiteral("Exemplo de Máscara."), QStringLiteral("ssss/dd/mm/aa-XX-Y-Z")} +
         ExplicacaoMascara)
            .join(QLatin1Char('\n')));
    // Whole numbers: the idle minutes and the reprints, from 1 to 9 (a stored value outside is kept).
    edtTempoOcioso->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtTempoOcioso));
    // The pattern takes an empty field or one digit, so neither 0 nor 10 can be typed; the idle
    // minutes above take any number of digits.
    dbspintSegundaVia->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]?")), dbspintSegundaVia));
    // Only the statement is set here; FormShow binds the row's key and opens the query.
    useDataBase(Q_Parametros,
                {QStringLiteral("SELECT * FROM ORVEN_PCP.PARAMETROS WHERE id_parametros = :id_parametros")});
    ligaListas();
    ligaEstacoes();
    connectHandlers();
}

void TF_ParametroDetalhe::connectHandlers()
{
    onCreate = [this] { FormCreate(); };
    onDestroy = [this] { FormDestroy(); };
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    // Any clicked connection from these two buttons to this window is dropped first. One left in
    // place would run besides the handler connected below, which already calls the base's action
    // itself, so a click would act twice.
    for (QToolButton* botao : {B_Novo, B_Grava})
        QObject::disconnect(botao, &QToolButton::clicked, this, nullptr);
    ui::connect(B_Novo, &QToolButton::clicked, this, &TF_ParametroDetalhe::B_NovoClick);
    ui::connect(B_Grava, &QToolButton::clicked, this, &TF_ParametroDetalhe::B_GravaClick);
    ui::connect(SpeedButton22, &QPushButton::clicked, this, &TF_ParametroDetalhe::SpeedButton22Click);
    ui::connect(SpeedButton2, &QPushButton::clicked, this, &TF_ParametroDetalhe::SpeedButton2Click);
    ui::connect(DBCheckBox16, &QCheckBox::clicked, this, &TF_ParametroDetalhe::DBCheckBox16Click);
    ui::connect(cbControleQuebraPesoDesossa, &QCheckBox::clicked, this,
                &TF_ParametroDetalhe::cbControleQuebraPesoDesossaClick);
    ui::connect(chkTMQuebraPesoExpedicao, &QCheckBox::clicked, this,
                &TF_ParametroDetalhe::chkTMQuebraPesoExpedicaoClick);
    ui::connect(chkProdutoVencidoInventario, &QCheckBox::clicked, this,
                &TF_ParametroDetalhe::chkProdutoVencidoInventarioClick);
    ui::connect(chkAtivarControleParadas, &QCheckBox::clicked, this,
                &TF_ParametroDetalhe::chkAtivarControleParadasClick);
    ui::connect(ckbExibirUltimasPesagensConferenciaCarcaca, &QCheckBox::clicked, this,
                &TF_ParametroDetalhe::ckbExibirUltimasPesagensConferenciaCarcacaClick);
    ui::connect(DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLA, &QCheckBox::clicked, this,
                &TF_ParametroDetalhe::DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLAClick);
    // Checking a radio button from code runs its rule, as a click does.
    ui::connect(rbPermiteAlterarComportamentoSIM, &QRadioButton::toggled, this,
                &TF_ParametroDetalhe::rbPermiteAlterarComportamentoSIMClick);
    ui::connect(rbPermiteAlterarComportamentoNAO, &QRadioButton::toggled, this,
                &TF_ParametroDetalhe::rbPermiteAlterarComportamentoNAOClick);
    ui::connect(rbPermiteAlterarComportamentoFUNCIONARIO, &QRadioButton::toggled, this,
                &TF_ParametroDetalhe::rbPermiteAlterarComportamentoFUNCIONARIOClick);
    ui::connect(rdgImpressoesQuarteio, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametroDetalhe::rdgImpressoesQuarteioClick);
    ui::connect(btnExibirMascara, &QToolButton::clicked, this, &TF_ParametroDetalhe::btnExibirMascaraClick);
    ui::setOnExit(edtHoraBloqueio, [this] { edtHoraBloqueioExit(); });
    ui::setOnExit(edtHoraInicioDia, [this] { edtHoraInicioDiaExit(); });
    connectCodigos();
    connectPages();
}

void TF_ParametroDetalhe::connectCodigos()
{
// One entry of PARAMETRO_DETALHE_CODIGOS yields the three connections of a code field. The handler
// names are pasted from the arguments (botao##Click, edit##Exit), so both must be plain member
// names. The same list declares the handlers in the header and defines them below, which keeps the
// three places in step.
#define TF_PARAMETRODETALHE_CODIGO(edit, botao, ...)                                                         \
    ui::connect(botao, &QToolButton::clicked, this, &TF_ParametroDetalhe::botao##Click);                     \
    ui::setOnExit(edit, [this] { edit##Exit(); });                                                           \
    ui::setOnKeyDown(edit, [this](int& Key) { edit##KeyDown(Key); });
    PARAMETRO_DETALHE_CODIGOS(TF_PARAMETRODETALHE_CODIGO)
#undef TF_PARAMETRODETALHE_CODIGO
    ui::setOnEnter(DBEdit11, [this] { DBEdit11Enter(); });
    ui::setOnEnter(DBEdit14, [this] { DBEdit14Enter(); });
}

void TF_ParametroDetalhe::connectPages()
{
    const QList<std::pair<QWidget*, void (TF_ParametroDetalhe::*)()>> shows = {
        {TabEstoque, &TF_ParametroDetalhe::TabEstoqueShow},
        {TabProducao, &TF_ParametroDetalhe::TabProducaoShow},
        {TabEtiquetas, &TF_ParametroDetalhe::TabEtiquetasShow},
        {TabSheet3, &TF_ParametroDetalhe::TabSheet3Show},
        {TabSheet4, &TF_ParametroDetalhe::TabSheet4Show},
        {tbPesagemQuarteio, &TF_ParametroDetalhe::tbPesagemQuarteioShow},
        {TabPesagemGeral, &TF_ParametroDetalhe::TabPesagemGeralShow},
    };
    // A page is entered when it is turned to and left when another is; its show handler runs after its
    // enter handler, as the focus moves into it.
    paginaAtual_ = PageControl1->currentWidget();
    // The signal comes after the page has changed, so the page being left is known only from
    // paginaAtual_. The table of handlers is captured by value because the local list is gone by
    // the time the signal fires.
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this, shows](int) {
        ui::guard([&] {
            QWidget* atual = PageControl1->currentWidget();
            if (paginaAtual_ == TabEtiquetas)
                TabEtiquetasExit();
            if (paginaAtual_ == TabSheet3)
                TabSheet3Exit();
            // Updated after the leave handlers, which depend on the old page, and before the enter
            // handlers.
            paginaAtual_ = atual;
            if (atual == TabEtiquetas)
                TabEtiquetasEnter();
            if (atual == TabSheet3)
                TabSheet3Enter();
            // A page that is not in the table is turned to without a show handler.
            for (const auto& [pagina, show] : shows)
                if (pagina == atual)
                    (this->*show)();
        });
    });
}

// --- show, new ---------------------------------------------------------------------------------------

void TF_ParametroDetalhe::FormCreate()
{
    // The base is set up before the station editor is made; FormDestroy releases that editor.
    TF_DetailGrid5::FormCreate();
    CriaEditorEstacao();
}

void TF_ParametroDetalhe::FormDestroy()
{
    LiberaEditorEstacao();
}

void TF_ParametroDetalhe::FormShow()
{
    // MainTable must be assigned and stand on the row to edit before the window is shown.
    db::DataSet& row = *MainTable;
    codigos_.LeCodigosDigitados();
    AbreEstacoes();
    AbreNumerosEtiqueta();
    // The signal fires only if another page was current; that page's leave handler then runs,
    // followed by TabEstoqueShow.
    PageControl1->setCurrentWidget(TabEstoque);
    ckbExibirUltimasPesagensConferenciaCarcacaClick();
    // Only a stored 0 disables the two bounds: null and 1 both leave them enabled.
    // DBCheckBox16Click is not used here because it would also empty the bounds of a row whose box
    // is not ticked.
    const db::Field& ph = row.fieldByName(QStringLiteral("DESCLASSIFICA_CARCARCA_PH"));
    DBEdit36->setEnabled(ph.isNull() || ph.asFloat() != 0);
    DBEdit37->setEnabled(DBEdit36->isEnabled());
    // A row being inserted has no stored copy to read, so its texts stay as they are.
    if (row.state() == db::DataSetState::Edit) {
        // The SQL texts as stored: another session may have changed them since the list was read.
        Q_Parametros.close();
        // The query was closed first, so that opening it again runs it with this row's key and
        // does not keep the result of an earlier show.
        Q_Parametros.paramByName(QStringLiteral("id_parametros"))
            .setValue(row.fieldByName(QStringLiteral("ID_PARAMETROS")).value());
        Q_Parametros.open();
        for (const char* nome : {"SQL_CODIGO_BARRAS", "SQL_CARNE_COM_OSSO"}) {
            const QString coluna = QString::fromLatin1(nome);
            // If the stored row is gone the query is empty and the list's texts are kept. Equal
            // texts are not assigned again, so an unchanged row gets no needless field write.
            if (!Q_Parametros.isEmpty() &&
                row.fieldByName(coluna).value() != Q_Parametros.fieldByName(coluna).value())
                row.fieldByName(coluna).setValue(Q_Parametros.fieldByName(coluna).value());
        }
    }
    bloqueiaTiposMovimentoInformados();
    // These four boxes can be changed only while the row is being inserted; on an existing row
    // they are shown disabled.
    const bool novo = row.state() == db::DataSetState::Insert;
    for (QWidget* caixa :
         {static_cast<QWidget*>(DBCheckBoxEnderecamento), static_cast<QWidget*>(cbxInformarCamaraEnd),
          static_cast<QWidget*>(DBCheckBox17), static_cast<QWidget*>(DBCheckBox18)})
        caixa->setEnabled(novo);
    PageControl2->setCurrentWidget(TabSheet1);
    // Loading a row does not click its boxes, so their rules are called by hand. On a row in edit
    // or insert state an unticked box therefore also clears its columns here, not just when the
    // user clicks it.
    cbControleQuebraPesoDesossaClick();
    chkProdutoVencidoInventarioClick();
    const QString gerarEstoqueAbate = ConfigOrven(QStringLiteral("GERAR_ESTOQUE_ABATE")).toString();
    // The box is hidden when the setting starts with "A" or "P"; a value such as "N" leaves it
    // visible. The comparison is case-sensitive.
    ckbUtilizaQuarteioExpedicao->setVisible(!gerarEstoqueAbate.startsWith(QLatin1Char('A')) &&
                                            !gerarEstoqueAbate.startsWith(QLatin1Char('P')));
    // The rules of the radio buttons follow from their toggled signals, so no handler needs to be
    // called here.
    checkRadio(row.fieldByName(QStringLiteral("DESMONTAR_PALLET_COMP_PADRAO")).asString());
    AbreUsuariosPallet();
    chkAtivarControleParadasClick();
    rdgImpressoesQuarteioClick();
    AbrePermissoes();
}

void TF_ParametroDetalhe::FormClose(ui::CloseAction& Action)
{
    PostaListas();
    TF_DetailGrid5::FormClose(Action);
}

void TF_ParametroDetalhe::B_NovoClick()
{
    // Posted first, because the base's action moves on from the row that the pending list rows
    // belong to.
    PostaListas();
    TF_DetailGrid5::B_NovoClick();
    // Must follow the base's action: the box rule it ends with may clear columns, and these have
    // to be the new row's, not those of the row just saved.
    liberaTiposMovimento();
    ui::focusIfPossible(DBEdit3);
    chkProdutoVencidoInventarioClick();
}

void TF_ParametroDetalhe::B_GravaClick()
{
    PostaListas();
    TF_DetailGrid5::B_GravaClick();
}

void TF_ParametroDetalhe::SpeedButton22Click()
{
    // The dialog edits this window's data set, so its texts belong to the row being edited. It is
    // destroyed when the function returns, after showModal has ended.
    const std::unique_ptr<TF_ParametroSQL> editor(ui::create<TF_ParametroSQL>(this, *MainTable));
    ui::setInstance(F_ParametroSQL, editor.get());
    editor->showModal();
}

void TF_ParametroDetalhe::SpeedButton2Click()
{
    const std::unique_ptr<TF_ParametroSQLEtiquetaTendal> editor(
        ui::create<TF_ParametroSQLEtiquetaTendal>(this, *MainTable));
    ui::setInstance(F_ParametroSQLEtiquetaTendal, editor.get());
    editor->showModal();
}

// --- code fields -------------------------------------------------------------------------------------

#define TF_PARAMETRODETALHE_CODIGO(edit, botao, ...)                                                         \
    void TF_ParametroDetalhe::botao##Click()                                                                 \
    {                                                                                                        \
        codigos_.Clique(edit);                                                                               \
    }                                                                                                        \
    void TF_ParametroDetalhe::edit##Exit()                                                                   \
    {                                                                                                        \
        codigos_.Saida(edit);                                                                                \
    }                                                                                                        \
    void TF_ParametroDetalhe::edit##KeyDown(int& Key)                                                        \
    {                                                                                                        \
        codigos_.Tecla(edit, Key);                                                                           \
    }
// Defines the click, exit and key-down handlers of each code field in the list. They hold no rule
// of their own: codigos_ tells the fields apart by the edit passed to it.
PARAMETRO_DETALHE_CODIGOS(TF_PARAMETRODETALHE_CODIGO)
#undef TF_PARAMETRODETALHE_CODIGO

void TF_ParametroDetalhe::DBEdit11Enter()
{
    codigos_.Entrada(DBEdit11);
}

void TF_ParametroDetalhe::DBEdit14Enter()
{
    codigos_.Entrada(DBEdit14);
}

void TF_ParametroDetalhe::bloqueiaTiposMovimentoInformados()
{
    for (const U_ParametroDetalheCodigos::Campo& c : U_ParametroDetalheCodigos::Campos()) {
        // The test is on the text shown, so a field holding "12" is locked and an empty one stays
        // open to be filled in. This loop only disables; liberaTiposMovimento is what enables the
        // fields again.
        if (c.trava && !(this->*c.edit)->text().isEmpty()) {
            (this->*c.edit)->setEnabled(false);
            (this->*c.botao)->setEnabled(false);
        }
    }
    // A ticked box on an existing row is locked together with its fields. enable() changes no
    // column, so the stored types survive, and with the box disabled a click can no longer start
    // the rule that would clear them. In the other cases the normal rule applies.
    if (MainTable->state() == db::DataSetState::Edit && chkTMQuebraPesoExpedicao->isChecked()) {
        enable(false, {edtTMEntradaQuebraFrioExpedicao, edtTMSaidaQuebraFrioExpedicao},
               {btnTMEntradaQuebraFrioExpedicao, btnTMSaidaQuebraFrioExpedicao});
        chkTMQuebraPesoExpedicao->setEnabled(false);
    } else {
        chkTMQuebraPesoExpedicaoClick();
    }
}

void TF_ParametroDetalhe::liberaTiposMovimento()
{
    for (const U_ParametroDetalheCodigos::Campo& c : U_ParametroDetalheCodigos::Campos()) {
        if (c.trava) {
            (this->*c.edit)->setEnabled(true);
            (this->*c.botao)->setEnabled(true);
        }
    }
    DBCheckBox18->setEnabled(true);
    DBCheckBox17->setEnabled(true);
    chkTMQuebraPesoExpedicao->setEnabled(true);
    // Runs last so that the expedition fields follow their box again, whatever the loop above
    // enabled; with the box unticked they end up disabled and, on the row being edited, cleared.
    chkTMQuebraPesoExpedicaoClick();
}

// --- check boxes and radio buttons -------------------------------------------------------------------

void TF_ParametroDetalhe::clear(const QStringList& columns)
{
    // Callers need not check the state: without a data set, or on a row that is not being edited,
    // nothing is written.
    if (!MainTable || !editando(*MainTable))
        return;
    for (const QString& column : columns)
        MainTable->fieldByName(column).clear();
}

void TF_ParametroDetalhe::enable(bool on, const QList<QWidget*>& edits, const QList<QWidget*>& buttons)
{
    for (QWidget* edit : edits) {
        edit->setEnabled(on);
        // The colour follows the enabled state for edits only; buttons keep theirs.
        ui::setControlColor(edit, on ? ui::ControlColor::Window : ui::ControlColor::ButtonFace);
    }
    for (QWidget* button : buttons)
        button->setEnabled(on);
}

void TF_ParametroDetalhe::DBCheckBox16Click()
{
    // Unlike follow(), this rule empties the edits and not the columns, and leaves their colour
    // alone. Ticking the box again enables empty bounds; the earlier values do not come back.
    const bool on = DBCheckBox16->isChecked();
    if (!on) {
        // Emptied as the user would: the bounds become null when the row is posted.
        for (QLineEdit* edit : {static_cast<QLineEdit*>(DBEdit36), static_cast<QLineEdit*>(DBEdit37)}) {
            edit->clear();
            edit->setModified(true);
        }
    }
    DBEdit36->setEnabled(on);
    DBEdit37->setEnabled(on);
}

void TF_ParametroDetalhe::follow(const QAbstractButton* box, const QList<QWidget*>& edits,
                                 const QList<QWidget*>& buttons, const QStringList& columns)
{
    // The controls follow the box in any state, the columns only on an edited row. With
    // DIAS_AVENCER_INVENTARIO at 5, unticking chkProdutoVencidoInventario disables
    // edtDiasVencerInventario and makes the column null; ticking it again enables an empty field,
    // not the 5.
    enable(box->isChecked(), edits, buttons);
    if (!box->isChecked())
        clear(columns);
}

void TF_ParametroDetalhe::cbControleQuebraPesoDesossaClick()
{
    // The description columns are cleared along with the codes, since otherwise the text of a
    // movement type would stay beside an empty code.
    follow(cbControleQuebraPesoDesossa,
           {edtTipoMovimentacaoAjusteDesEntrada, edtTipoMovimentacaoAjusteDesSaida},
           {btnTipoMovimentacaoAjusteDesEntrada, btnTipoMovimentacaoAjusteDesSaida},
           {QStringLiteral("DESC_AJUSTE_DESOSSA_ENTRADA"), QStringLiteral("DESC_AJUSTE_DESOSSA_SAIDA"),
            QStringLiteral("TP_MOV_DESOSSA_AJUSTE_SAIDA"), QStringLiteral("TP_MOV_DESOSSA_AJUSTE_ENTRADA")});
}

void TF_ParametroDetalhe::chkTMQuebraPesoExpedicaoClick()
{
    // Also called by bloqueiaTiposMovimentoInformados and liberaTiposMovimento, so it must work
    // without a click. Columns are looked up by these exact names, including the short ending
    // ENTDA.
    follow(chkTMQuebraPesoExpedicao, {edtTMEntradaQuebraFrioExpedicao, edtTMSaidaQuebraFrioExpedicao},
           {btnTMSaidaQuebraFrioExpedicao, btnTMEntradaQuebraFrioExpedicao},
           {QStringLiteral("DESC_AJUSTE_EXPEDICAO_ENTRADA"), QStringLiteral("DESC_AJUSTE_EXPEDICAO_SAIDA"),
            QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_SAIDA"),
            QStringLiteral("TP_MOV_EXPEDICAO_AJUSTE_ENTDA")});
}

void TF_ParametroDetalhe::chkProdutoVencidoInventarioClick()
{
    // The empty list stands for the buttons: this field is typed, not searched.
    follow(chkProdutoVencidoInventario, {edtDiasVencerInventario}, {},
           {QStringLiteral("DIAS_AVENCER_INVENTARIO")});
}

void TF_ParametroDetalhe::chkAtivarControleParadasClick()
{
    follow(chkAtivarControleParadas, {edtTempoOcioso}, {}, {QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS")});
}

void TF_ParametroDetalhe::ckbExibirUltimasPesagensConferenciaCarcacaClick()
{
    // Only the enabled state changes; the quantity is kept when the box is unticked.
    DbEdtQuantidadePesagensConferenciaCarcaca->setEnabled(
        ckbExibirUltimasPesagensConferenciaCarcaca->isChecked());
}

void TF_ParametroDetalhe::DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLAClick()
{
    const bool on = DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLA->isChecked();
    // The edit becomes read-only instead of disabled. Unticking stores 0, the value that
    // TabEtiquetasEnter reads back as unticked. Ticking writes nothing, so a limit still at 0 when
    // the page is entered again shows the box unticked.
    DBEdit_QUANTIDADE_MAX_ETIQ_MULTIPLA->setReadOnly(!on);
    if (!on && MainTable && editando(*MainTable))
        MainTable->fieldByName(QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA")).setValue(0);
}

void TF_ParametroDetalhe::checkRadio(const QString& comportamento)
{
    const QList<std::pair<QString, QRadioButton*>> botoes = {
        {QStringLiteral("S"), rbPermiteAlterarComportamentoSIM},
        {QStringLiteral("N"), rbPermiteAlterarComportamentoNAO},
        {QStringLiteral("P"), rbPermiteAlterarComportamentoFUNCIONARIO},
    };
    for (const auto& [valor, botao] : botoes) {
        // Any other value checks none, which an exclusive group does not allow.
        botao->setAutoExclusive(false);
        // toggled fires only when the state really changes. Going from "S" to "P", the first
        // button is unchecked, which its handler ignores, and the third is checked, which enables
        // the user buttons. Going from "P" to an unlisted value unchecks the third, and its
        // handler disables them.
        botao->setChecked(valor == comportamento);
        botao->setAutoExclusive(true);
    }
}

void TF_ParametroDetalhe::rbPermiteAlterarComportamentoSIMClick()
{
    // toggled also arrives when this button is being unchecked; the button that takes over then
    // decides about the user buttons.
    if (rbPermiteAlterarComportamentoSIM->isChecked())
        enable(false, {}, {btnIncluirUsuarioAlterarComportamento, btnExcluirUsuarioAlterarComportamento});
}

void TF_ParametroDetalhe::rbPermiteAlterarComportamentoNAOClick()
{
    if (rbPermiteAlterarComportamentoNAO->isChecked())
        enable(false, {}, {btnIncluirUsuarioAlterarComportamento, btnExcluirUsuarioAlterarComportamento});
}

void TF_ParametroDetalhe::rbPermiteAlterarComportamentoFUNCIONARIOClick()
{
    // Without a test around it, unlike the other two: unchecking must disable the buttons as well,
    // which covers the case where no radio button ends up checked. A read-only window keeps them
    // disabled even when it is checked.
    enable(rbPermiteAlterarComportamentoFUNCIONARIO->isChecked() && !SomenteLeitura(), {},
           {btnIncluirUsuarioAlterarComportamento, btnExcluirUsuarioAlterarComportamento});
}

void TF_ParametroDetalhe::rdgImpressoesQuarteioClick()
{
    const int item = rdgImpressoesQuarteio->itemIndex();
    // The index is negative when nothing is selected, so it is tested before valueAt. The choice
    // is recognised by its stored value "2", not by its position in the group.
    const bool selecionados = item >= 0 && rdgImpressoesQuarteio->valueAt(item) == QLatin1String("2");
    pnlImpressoesProdutos->setVisible(selecionados);
    // The group shrinks from 208 to 98 pixels when the product panel is hidden, so no blank area
    // is left; the list is opened only when it is shown.
    grbProdutosQuarteio->setFixedHeight(selecionados ? 208 : 98);
    if (selecionados)
        AbreProdutosImpressao();
}

// --- pages -------------------------------------------------------------------------------------------

void TF_ParametroDetalhe::TabEstoqueShow()
{
    // Like the other page handlers, called from the page-change connection in connectPages and not
    // by a show event of the page.
    ui::focusIfPossible(DBEdit3);
}

void TF_ParametroDetalhe::TabProducaoShow()
{
    ui::focusIfPossible(edtVariacaoPeso);
}

void TF_ParametroDetalhe::TabEtiquetasShow()
{
    ui::focusIfPossible(DBEdit12);
}

void TF_ParametroDetalhe::TabSheet3Show()
{
    ui::focusIfPossible(DBGrid1);
}

void TF_ParametroDetalhe::TabSheet4Show()
{
    ui::focusIfPossible(DBEdit27);
}

void TF_ParametroDetalhe::tbPesagemQuarteioShow()
{
    ui::focusIfPossible(dbeLayoutQuarteio);
}

void TF_ParametroDetalhe::TabPesagemGeralShow()
{
    ui::focusIfPossible(DBEdit25);
}

void TF_ParametroDetalhe::TabEtiquetasEnter()
{
    legendas({SpeedButton27, SpeedButton28, SpeedButton29}, true);
    const db::Field* limite =
        MainTable ? MainTable->findField(QStringLiteral("QUANTIDADE_MAX_ETIQ_MULTIPLA")) : nullptr;
    // A missing data set or column counts as no limit, as does 0; a limit of 5 ticks the box.
    DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLA->setChecked(limite && limite->asInteger() != 0);
    // setChecked does not emit clicked, so the rule is called here. On a row being edited with no
    // limit set, entering the page therefore writes 0 to the column.
    DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLAClick();
}

void TF_ParametroDetalhe::TabEtiquetasExit()
{
    legendas({SpeedButton27, SpeedButton28, SpeedButton29}, false);
}

void TF_ParametroDetalhe::TabSheet3Enter()
{
    legendas({b_adiciona, b_modifica, b_exclui, b_copiaEstacao}, true);
}

void TF_ParametroDetalhe::TabSheet3Exit()
{
    legendas({b_adiciona, b_modifica, b_exclui, b_copiaEstacao}, false);
}

// --- help, hours -------------------------------------------------------------------------------------

void TF_ParametroDetalhe::btnExibirMascaraClick()
{
    // Owned by this function: the help window is destroyed once it has been closed.
    const std::unique_ptr<TF_ParametroDetalheHintRastreabilidade> ajuda(
        ui::create<TF_ParametroDetalheHintRastreabilidade>(this));
    ui::setInstance(F_ParametroDetalheHintRastreabilidade, ajuda.get());
    ajuda->showModal();
}

void TF_ParametroDetalhe::edtHoraBloqueioExit()
{
    // The edit shows a display column, so the typed text has to be carried over to the real column
    // when the field is left. "18:00" corresponds to 18/24, that is 0.75.
    U_ParametroHora::GravaHora(edtHoraBloqueio->text(),
                               MainTable->fieldByName(QStringLiteral("HORA_BLOQUEIO_PRODUTO")));
}

void TF_ParametroDetalhe::edtHoraInicioDiaExit()
{
    // Same path as the blocking hour: "07:30" corresponds to 7.5/24, that is 0.3125.
    U_ParametroHora::GravaHora(edtHoraInicioDia->text(),
                               MainTable->fieldByName(QStringLiteral("HORA_INICIO_DIA")));
}

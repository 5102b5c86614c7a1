/*
 * Shows one family with its lots, raw materials, groups and products, and writes each part while
 * the user works on it. The family row belongs to the calling list and is reached through
 * MainTable; the handlers that add a child save it first with SalvaFamilia, so that the child
 * refers to a stored family. Scrolling drives the lists: a group opens its products and a raw
 * material opens its groups, each only while its page shows. Two flags change what leaving a
 * control does: produtoRecusado_ after an overtaken product change, and fechando_ while the window
 * closes.
 */
#include "U_ParametrosRendimentoDetalhe.h"

#include <memory>

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "C_PesquisaGlobal5.h"
#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoDetalheComposto.h"
#include "U_ParametrosRendimentoDetalheEstruturaCortes.h"
#include "U_ParametrosRendimentoEspelho.h"
#include "U_ParametrosRendimentoGrupo.h"
#include "U_ParametrosRendimentoGrupoRegras.h"
#include "U_ParametrosRendimentoGrupoSQL.h"
#include "U_ParametrosRendimentoProduto.h"
#include "U_ParametrosRendimentoSQL.h"
#include "db/Errors.h"
#include "grid/Grid.h"
#include "i18n/Translator.h"
#include "ui/Colors.h"
#include "ui/ControlLock.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

TF_ParametrosRendimentoDetalhe* F_ParametrosRendimentoDetalhe = nullptr;

namespace SQL = U_ParametrosRendimentoSQL;
namespace GrupoSQL = U_ParametrosRendimentoGrupoSQL;
using namespace U_ComandosDiretos;
using namespace U_ParametrosRendimentoComum;

namespace {

/// Columns of the product grid, in order.
enum ColunaProduto { Codigo, Descricao, Rendimento, Reprocesso, Composicao, Estrutura };

/// Sets `campo` to `valor` unless it holds it already, so that showing a family does not change it.
void altera(db::Field& campo, const QVariant& valor)
{
    // Null against null counts as equal and null against a value as different. Two values are
    // compared as text, so the number 10 and the text 10 are the same and nothing is written.
    if (campo.isNull() != valor.isNull() || (!valor.isNull() && campo.asString() != valor.toString()))
        campo.setValue(valor);
}

void reabre(db::Query& Query, const QString& idFamilia)
{
    // The query is closed first so that the new id counts at the next open. The id travels as
    // decimal text because a double holds whole numbers exactly only up to 2^53.
    Query.close();
    Query.paramByName(QStringLiteral("id_familia")).setAsDecimalText(idFamilia);
    Query.open();
}

bool confirmaExclusao()
{
    return Confirma(QStringLiteral("Deseja excluir o Registro?"));
}

} // namespace

TF_ParametrosRendimentoDetalhe::TF_ParametrosRendimentoDetalhe(QWidget* owner, db::DataSource& DS_Familia)
    : TF_DetailGrid5(owner)
    , familia_(DS_Familia)
{
    setObjectName(QStringLiteral("F_ParametrosRendimentoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Parametros Rendimento"));
    Ui::TF_ParametrosRendimentoDetalhe::setupUi(ClientArea);
    resize(820, 640);
    // Only the header panel is bound to the family; the grids get their own sources in addColumns
    // and addProductColumns.
    ui::bindDataControls(pnlCabecalho, &DS_Familia);
    // It chooses which groups are listed: a read-only view leaves it usable.
    ui::markAsFilter(rgAtivoInativo);
    FirstTabField = DBEdit1;
    for (QToolButton* inclui : {SpeedButton18, SpeedButton5, SpeedButton1, b_addProdutoGrupo})
        inclui->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    for (QToolButton* altera : {SpeedButton2, b_updProdutoGrupo})
        altera->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QToolButton* exclui : {SpeedButton20, SpeedButton7, SpeedButton3, b_delProdutoGrupo})
        exclui->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnFamiliaEspelho->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    useDataBase(Q_Lotes, SQL::Q_Lotes());
    DS_Lotes.setDataSet(&Q_Lotes);
    useDataBase(Q_Grupos, SQL::Q_Grupos());
    // A posted group stays in the cache until applyUpdates, which Q_GruposAfterPost calls straight
    // after the post.
    Q_Grupos.setCachedUpdates(true);
    Upd_Grupos.setStatements(GrupoSQL::Grupo());
    Q_Grupos.setUpdateObject(&Upd_Grupos);
    DS_Grupos.setDataSet(&Q_Grupos);
    useDataBase(Q_Produto, GrupoSQL::Q_Produto());
    DS_Produto.setDataSet(&Q_Produto);
    // Automatic editing is off, so b_updProdutoGrupoClick starts a change by calling edit itself.
    DS_Produto.setAutoEdit(false);
    useDataBase(Q_AnalisaProduto, GrupoSQL::Q_AnalisaProduto());
    useDataBase(Q_FamiliaEspelho, GrupoSQL::Q_FamiliaEspelho());
    useDataBase(Q_Material, SQL::Q_Material());
    DS_Material.setDataSet(&Q_Material);
    useDataBase(Q_MpGrp, SQL::Q_MpGrp());
    // Posting a row of this list reaches only the cache. The statements that change the database
    // are run by gravaGrupoMateriaPrima, from the beforePost handler.
    Q_MpGrp.setCachedUpdates(true);
    Q_MpGrp.setUpdateObject(&Upd_MpGrp);
    DS_MpGrp.setDataSet(&Q_MpGrp);
    useDataBase(Q_Parametros, SQL::Q_Parametros());
    addColumns();
    addProductColumns();
    connectHandlers();
}

void TF_ParametrosRendimentoDetalhe::addColumns()
{
    const auto colunas = [](grid::Grid* grade, db::DataSource& origem,
                            std::initializer_list<std::pair<const char*, const char*>> lista) {
        grade->setDataSource(&origem);
        for (const auto& [campo, titulo] : lista)
            grade->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    };
    colunas(grdLote, DS_Lotes,
            {{"NUMERO_LOTE", "Número Lote"},
             {"DESCRICAO_LOTE", "Descrição Lote"},
             {"CODIGO_EMPRESA", "Empresa"}});
    colunas(grdGrupo, DS_Grupos,
            {{"CODIGO_GRUPO", "Código Grupo"},
             {"DESCRICAO", "Descrição Grupo"},
             {"DESCRICAO_TIPO_GRUPO", "Tipo Grupo"},
             {"RENDIMENTO_PADRAO", "Rendimento"}});
    colunas(grdMp, DS_Material,
            {{"CODIGO_PRODUTO", "Código Produto"}, {"DESC_PRODUTO", "Descrição Produto"}});
    colunas(grdMpGrp, DS_MpGrp,
            {{"EXISTE_REGISTRO", "..."},
             {"CODIGO_GRUPO", "Código Grupo"},
             {"DESCRICAO_GRUPO", "Descrição Grupo"},
             {"RENDIMENTO", "Rendimento"}});
    // grdMpGrp is left out: its check box and its yield are entered in the grid itself.
    for (grid::Grid* grade : {grdLote, grdGrupo, grdMp})
        grade->setReadOnly(true);
    // The check box stores 1 or 0 in EXISTE_REGISTRO, which gravaGrupoMateriaPrima reads to choose
    // between keeping and deleting the record.
    grdMpGrp->column(0).setEditor(grid::EditorKind::CheckBox);
    grdMpGrp->column(0).setCheckValues(1, 0);
    grdMpGrp->column(1).setReadOnly(true);
    grdMpGrp->column(2).setReadOnly(true);
    // FormShow looks the column up by this name to show or hide it.
    grdMpGrp->column(3).setName(QStringLiteral("DTVMpGrpRendimento"));
    grdMpGrp->column(3).setEditor(grid::EditorKind::Currency);
    for (grid::Grid* grade : {grdLote, grdGrupo, grdMp, grdMpGrp}) {
        grade->refreshColumns();
        grade->setColumnsFitWidth(true);
    }
}

void TF_ParametrosRendimentoDetalhe::addProductColumns()
{
    grdProdGrp->setDataSource(&DS_Produto);
    // This array, titulos and the enum ColunaProduto run in parallel: index 2 is the yield in all
    // three. Adding or moving a column means changing them together, because the rest of the code
    // addresses the grid's columns by the enum.
    const std::pair<const char*, const char*> colunas[] = {
        {"DTVProdGrpCODIGO_PRODUTO", "CODIGO_PRODUTO"},
        {"DTVProdGrpDESCRICAO", "DESCRICAO"},
        {"DTVProdGrpRENDIMENTO_PADRAO", "RENDIMENTO_PADRAO"},
        {"DTVProdGrpColumn2", "RENDIMENTO_REPROCESSO"},
        {"DTVProdGrpDESCRICAO_RENDIMENTO_COMPOSTO", "DESCRICAO_RENDIMENTO_COMPOSTO"},
        {"DTVProdGrpColumn1", "DESCRICAO_ESTRUTURA_CORTES"},
    };
    const char* titulos[] = {"Código Produto",        "Descrição Produto", "Rendimento Produção",
                             "Rendimento Reprocesso", "Composição",        "Estrutura Cortes"};
    for (int i = 0; i < int(std::size(colunas)); ++i)
        grdProdGrp->addColumn(QString::fromLatin1(colunas[i].second), QString::fromUtf8(titulos[i]))
            .setName(QString::fromLatin1(colunas[i].first));
    grid::Column& codigo = grdProdGrp->column(Codigo);
    codigo.setEditor(grid::EditorKind::Button);
    codigo.onButtonClick = [this](grid::Column&) { DTVProdGrpCODIGO_PRODUTOPropertiesButtonClick(); };
    codigo.onValidate = [this](grid::Column&, QVariant& valor, QString& erro, bool& recusado) {
        DTVProdGrpCODIGO_PRODUTOPropertiesValidate(valor, erro, recusado);
    };
    grdProdGrp->column(Descricao).setReadOnly(true);
    for (int rendimento : {Rendimento, Reprocesso})
        grdProdGrp->column(rendimento).setEditor(grid::EditorKind::Currency);
    // The text of these two columns cannot be typed; it changes only through the dialog that the
    // cell's button opens.
    for (int dialogo : {Composicao, Estrutura}) {
        grdProdGrp->column(dialogo).setReadOnly(true);
        grdProdGrp->column(dialogo).setEditor(grid::EditorKind::Button);
    }
    grdProdGrp->column(Composicao).onButtonClick = [this](grid::Column&) {
        DTVProdGrpDESCRICAO_RENDIMENTO_COMPOSTOPropertiesButtonClick();
    };
    grdProdGrp->column(Estrutura).onButtonClick = [this](grid::Column&) {
        DTVProdGrpColumn1PropertiesButtonClick();
    };
    grdProdGrp->refreshColumns();
    grdProdGrp->setColumnsFitWidth(true);
}

void TF_ParametrosRendimentoDetalhe::connectHandlers()
{
    onCreate = [this] { FormCreate(); };
    onDestroy = [this] { FormDestroy(); };
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    // The handlers connected below call the base versions themselves, at the point where each
    // needs them, so the connections already made to this object have to go.
    for (QToolButton* botao : {B_Novo, B_Grava, B_Sair})
        QObject::disconnect(botao, &QToolButton::clicked, this, nullptr);
    ui::connect(B_Novo, &QToolButton::clicked, this, &TF_ParametrosRendimentoDetalhe::B_NovoClick);
    ui::connect(B_Grava, &QToolButton::clicked, this, &TF_ParametrosRendimentoDetalhe::B_GravaClick);
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_ParametrosRendimentoDetalhe::B_SairClick);
    ui::connect(PageControl1, &QTabWidget::currentChanged, this,
                &TF_ParametrosRendimentoDetalhe::PageControl1Change);
    ui::connect(cbTipoProcesso, &ui::DbComboBox::itemChosen, this,
                &TF_ParametrosRendimentoDetalhe::cbTipoProcessoClick);
    ui::connect(DBComboBox1, &ui::DbComboBox::itemChosen, this,
                &TF_ParametrosRendimentoDetalhe::DBComboBox1Change);
    ui::connect(ckbFamiliaEspelho, &QCheckBox::clicked, this,
                &TF_ParametrosRendimentoDetalhe::ckbFamiliaEspelhoClick);
    ui::connect(btnFamiliaEspelho, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalhe::btnFamiliaEspelhoClick);
    ui::setOnEnter(edtFamiliaEspelho, [this] { edtFamiliaEspelhoEnter(); });
    ui::setOnExit(edtFamiliaEspelho, [this] { edtFamiliaEspelhoExit(); });
    ui::connect(rgAtivoInativo, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametrosRendimentoDetalhe::rgAtivoInativoClick);
    const std::pair<QToolButton*, void (TF_ParametrosRendimentoDetalhe::*)()> botoes[] = {
        {SpeedButton18, &TF_ParametrosRendimentoDetalhe::SpeedButton18Click},
        {SpeedButton20, &TF_ParametrosRendimentoDetalhe::SpeedButton20Click},
        {SpeedButton5, &TF_ParametrosRendimentoDetalhe::SpeedButton5Click},
        {SpeedButton7, &TF_ParametrosRendimentoDetalhe::SpeedButton7Click},
        {SpeedButton1, &TF_ParametrosRendimentoDetalhe::SpeedButton1Click},
        {SpeedButton2, &TF_ParametrosRendimentoDetalhe::SpeedButton2Click},
        {SpeedButton3, &TF_ParametrosRendimentoDetalhe::SpeedButton3Click},
        {b_addProdutoGrupo, &TF_ParametrosRendimentoDetalhe::b_addProdutoGrupoClick},
        {b_delProdutoGrupo, &TF_ParametrosRendimentoDetalhe::b_delProdutoGrupoClick},
        {b_updProdutoGrupo, &TF_ParametrosRendimentoDetalhe::b_updProdutoGrupoClick},
    };
    for (const auto& [botao, handler] : botoes)
        ui::connect(botao, &QToolButton::clicked, this, handler);
    Q_Grupos.afterOpen = [this](db::DataSet& DataSet) { Q_GruposAfterOpen(DataSet); };
    Q_Grupos.afterInsert = [this](db::DataSet& DataSet) { Q_GruposAfterInsert(DataSet); };
    Q_Grupos.beforePost = [this](db::DataSet& DataSet) { Q_GruposBeforePost(DataSet); };
    Q_Grupos.afterPost = [this](db::DataSet& DataSet) { Q_GruposAfterPost(DataSet); };
    Q_Grupos.beforeDelete = [this](db::DataSet& DataSet) { Q_GruposBeforeDelete(DataSet); };
    Q_Grupos.afterScroll = [this](db::DataSet& DataSet) { Q_GruposAfterScroll(DataSet); };
    Q_Produto.afterOpen = [this](db::DataSet& DataSet) { Q_ProdutoAfterOpen(DataSet); };
    Q_Produto.afterScroll = [this](db::DataSet& DataSet) { Q_ProdutoAfterScroll(DataSet); };
    // The group of a new row is no change of the user's: an untouched new row is dropped, never refused.
    Q_Produto.onNewRecord = [this](db::DataSet& DataSet) { Q_ProdutoAfterInsert(DataSet); };
    Q_Produto.beforePost = [this](db::DataSet& DataSet) { Q_ProdutoBeforePost(DataSet); };
    Q_Produto.afterPost = [this](db::DataSet& DataSet) { Q_ProdutoAfterPost(DataSet); };
    Q_Produto.beforeDelete = [this](db::DataSet& DataSet) { Q_ProdutoBeforeDelete(DataSet); };
    Q_Produto.afterDelete = [this](db::DataSet& DataSet) { Q_ProdutoAfterDelete(DataSet); };
    Q_Material.afterScroll = [this](db::DataSet& DataSet) { Q_MaterialAfterScroll(DataSet); };
    Q_MpGrp.afterOpen = [this](db::DataSet& DataSet) { Q_MpGrpAfterOpen(DataSet); };
    Q_MpGrp.beforeInsert = [this](db::DataSet& DataSet) { Q_MpGrpBeforeInsert(DataSet); };
    Q_MpGrp.beforePost = [this](db::DataSet& DataSet) { Q_MpGrpBeforePost(DataSet); };
    Q_MpGrp.afterPost = [this](db::DataSet& DataSet) { Q_MpGrpAfterPost(DataSet); };
    ui::setOnExit(grdMpGrp, [this] { grdMpGrpExit(); });
    ui::setOnExit(grdProdGrp, [this] { grdProdGrpExit(); });
    // Esc on a product row being changed or added gives it up; elsewhere it closes the window, as ever.
    grdProdGrp->setEscapeCancelsRow([this] { CancelaProduto(); });
    // Any way out of editing, by post or by cancel, ends the refusal, so that the next row changed
    // starts without it.
    QObject::connect(&Q_Produto, &db::DataSet::stateChanged, this, [this](db::DataSetState) {
        if (!Q_Produto.editing())
            produtoRecusado_ = false;
    });

    // The grids' menu and double click act on the products, and only where the products show.
    Modifica1->setShortcut(Qt::CTRL | Qt::Key_Return);
    // Wraps a handler so that the page is tested at the moment of the click and not when the
    // connection is made. The guard keeps an exception, a silent abort included, from escaping
    // into Qt's event loop, which does not support that.
    const auto naPaginaGrupos = [this](void (TF_ParametrosRendimentoDetalhe::*handler)()) {
        return [this, handler] {
            ui::guard([&] {
                if (paginaGrupos())
                    (this->*handler)();
            });
        };
    };
    QObject::connect(Adiciona1, &QAction::triggered, this,
                     naPaginaGrupos(&TF_ParametrosRendimentoDetalhe::b_addProdutoGrupoClick));
    QObject::connect(Modifica1, &QAction::triggered, this,
                     naPaginaGrupos(&TF_ParametrosRendimentoDetalhe::b_updProdutoGrupoClick));
    QObject::connect(Exclui1, &QAction::triggered, this,
                     naPaginaGrupos(&TF_ParametrosRendimentoDetalhe::b_delProdutoGrupoClick));
    // The same actions are added to each grid, so that the menu and Ctrl+Return are at hand in
    // whichever grid has the focus.
    for (grid::Grid* grade : {grdLote, grdGrupo, grdProdGrp, grdMp, grdMpGrp}) {
        grade->addActions(PopupMenu2->actions());
        grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        grade->onDblClick = naPaginaGrupos(&TF_ParametrosRendimentoDetalhe::b_updProdutoGrupoClick);
    }
}

// --- the family --------------------------------------------------------------------------------------

bool TF_ParametrosRendimentoDetalhe::editando() const
{
    return MainTable->editing();
}

QString TF_ParametrosRendimentoDetalhe::idFamilia() const
{
    return MainTable->fieldByName(QStringLiteral("ID_FAMILIA")).asDecimalText();
}

void TF_ParametrosRendimentoDetalhe::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // The group window edits the current row of Q_Grupos through DS_Grupos, just as this window
    // edits the list's family row.
    grupo_ = ui::create<TF_ParametrosRendimentoGrupo>(this, DS_Grupos, familia_);
    ui::setInstance(F_ParametrosRendimentoGrupo, grupo_);
    // When a family is being deleted the mirror is left alone; only a new or changed family goes
    // through TrocaEspelho.
    OnCommit = [this](bool Excluindo) {
        if (!Excluindo)
            U_ParametrosRendimentoEspelho::TrocaEspelho(*MainTable);
    };
}

void TF_ParametrosRendimentoDetalhe::FormDestroy()
{
    delete std::exchange(grupo_, nullptr);
}

void TF_ParametrosRendimentoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The page is chosen before the lists are read, because AbreProdutos and
    // AbreGruposMateriaPrima look at it: with the general page in front they leave their queries
    // closed, and PageControl1Change opens them later.
    PageControl1->setCurrentWidget(TabGeral);
    reabre(Q_Lotes, idFamilia());
    AbreGrupos();
    reabre(Q_Material, idFamilia());
    // A code above 0 ticks the mirror box. Otherwise it is cleared and, in a row being edited, the
    // mirror fields are emptied, which changes nothing when they are already null.
    HabilitaFamiliaEspelho(MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA_ESPELHO")).asFloat() > 0);
    // Called directly so that the boxes depending on the process type suit this family before the
    // user touches anything.
    cbTipoProcessoClick();
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(EmpresaAtual());
    Q_Parametros.open();
    // The parameter row of the current company decides whether raw material groups show a yield;
    // only the value 1 makes the column visible.
    grdMpGrp->columnByName(QStringLiteral("DTVMpGrpRendimento"))
        ->setVisible(Q_Parametros.fieldByName(QStringLiteral("UTILIZAR_META_REND_GRUPO_MP")).asInteger() ==
                     1);
    grdMpGrp->refreshColumns();
    SpeedButton18->setEnabled(!NO_Insert);
    SpeedButton5->setEnabled(!NO_Insert);
    SpeedButton20->setEnabled(!NO_Delete);
    SpeedButton7->setEnabled(!NO_Delete);
    grdMpGrp->setReadOnly(NO_Update);
    grdProdGrp->setReadOnly(NO_Update);
    b_updProdutoGrupo->setEnabled(!NO_Update);
    ckbFamiliaEspelho->setEnabled(!NO_Update);
    // The group and product buttons depend on the current group as well as on the rights, so they
    // are set by habilitaBotoes and not with the ones above.
    habilitaBotoes();
}

void TF_ParametrosRendimentoDetalhe::FormClose(ui::CloseAction& Action)
{
    // A product change that another user's overtook is written again only when the user says so.
    if (produtoRecusado_ && Q_Produto.editing()) {
        // Yes clears the flag and leaves the row in edit, so that the post at the end of this
        // method writes it. No gives the row up. Any other answer keeps the window open, before
        // the base class has asked anything.
        switch (ask(siLang_F_DetailGrid5->string(QStringLiteral("IDS_1")), ui::MsgButtons::YesNoCancel)) {
        case ui::mrYes:
            produtoRecusado_ = false;
            break;
        case ui::mrNo:
            CancelaProduto();
            break;
        default:
            Action = ui::CloseAction::None;
            return;
        }
    }
    {
        // A mirror code answered No stays typed; leaving the window asks about the record, not the mirror.
        const QScopedValueRollback fechando(fechando_, true);
        // The block ends right after this call, so fechando_ is restored before the posts below;
        // the rollback also restores it when the base handler throws.
        TF_DetailGrid5::FormClose(Action);
    }
    // Rows still in edit are posted only after the base handler has returned. If it leaves by an
    // exception, neither the raw material group nor the product is written here.
    if (Q_MpGrp.editing())
        Q_MpGrp.post();
    if (produtoPendente())
        Q_Produto.post();
}

void TF_ParametrosRendimentoDetalhe::B_NovoClick()
{
    // Input still held by a grid or a header field is settled before the base class starts a new
    // record.
    focaCabecalhoParaGravar();
    TF_DetailGrid5::B_NovoClick();
    // A new family starts without a mirror, whatever the one shown before had.
    HabilitaFamiliaEspelho(false);
}

void TF_ParametrosRendimentoDetalhe::B_GravaClick()
{
    focaCabecalhoParaGravar();
    TF_DetailGrid5::B_GravaClick();
}

void TF_ParametrosRendimentoDetalhe::B_SairClick()
{
    // The flag has to be up before the focus moves: leaving the mirror code runs
    // edtFamiliaEspelhoExit, which would otherwise save the family while the user is on the way
    // out.
    const QScopedValueRollback fechando(fechando_, true);
    ui::focusIfPossible(DBEdit1);
    TF_DetailGrid5::B_SairClick();
}

void TF_ParametrosRendimentoDetalhe::focaCabecalhoParaGravar()
{
    // Said here: a grid holding a value it refused would refuse to be left without a word.
    grid::checkRefusedValues(this);
    // With the flag down, leaving the product grid posts the row again, so saving is also the way
    // to retry an overtaken change.
    produtoRecusado_ = false;
    // Taking the focus away runs the exit handler of whatever control had it. Focusing DBEdit1
    // alone would run none if DBEdit1 had the focus already.
    ui::takeFocusAway(this);
    ui::focusIfPossible(DBEdit1);
}

void TF_ParametrosRendimentoDetalhe::cbTipoProcessoClick()
{
    // Only index 3 opens cbEntradaMateriaPrima, and only index 0 opens DBComboBox1. For the types
    // other than 3, PESO_MATERIA_PRIMA is set to A, but only in a family being edited, so that
    // viewing one writes nothing.
    const int tipo = cbTipoProcesso->currentIndex();
    const bool miudos = tipo == 3;
    cbEntradaMateriaPrima->setEnabled(miudos);
    if (!miudos && editando())
        altera(MainTable->fieldByName(QStringLiteral("PESO_MATERIA_PRIMA")), QStringLiteral("A"));
    DBComboBox1->setEnabled(tipo == 0);
}

void TF_ParametrosRendimentoDetalhe::DBComboBox1Change()
{
    // The first item and no selection both store null; a later item stores its index, so the third
    // one stores 2.
    const int item = DBComboBox1->currentIndex();
    MainTable->fieldByName(QStringLiteral("REFERENCIA_RASTREABILIDADE"))
        .setValue(item > 0 ? QVariant(item) : QVariant());
}

void TF_ParametrosRendimentoDetalhe::InativaGrupo()
{
    // With no parameter name given, the family's id is the only value that executa may bind.
    executa(SQL::InativaGrupo(), {}, {});
}

void TF_ParametrosRendimentoDetalhe::SalvaFamilia()
{
    if (!editando())
        return;
    // The family is saved and at once put back into edit, so that the user can go on with the
    // header after a child was added. Outside edit there is nothing to save.
    Grava();
    Altera();
}

qint64 TF_ParametrosRendimentoDetalhe::executa(const QStringList& sql, const QString& nome,
                                               const QVariant& valor)
{
    db::Query comando;
    useDataBase(comando, sql);
    // The family's id is bound only if the statement asks for it, so that statements with and
    // without it share this method. The second parameter, nome, must exist whenever a name is
    // given. The count returned lets excluiFilho tell whether a row was hit.
    if (db::Param* familia = comando.findParam(QStringLiteral("id_familia")))
        familia->setAsDecimalText(idFamilia());
    if (!nome.isEmpty())
        comando.paramByName(nome).setValue(valor);
    return Executa(comando);
}

// --- the mirror --------------------------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::ckbFamiliaEspelhoClick()
{
    HabilitaFamiliaEspelho(ckbFamiliaEspelho->isChecked());
}

void TF_ParametrosRendimentoDetalhe::HabilitaFamiliaEspelho(bool Habilita)
{
    // Qt does not emit clicked for setChecked, so calls from FormShow and B_NovoClick do not come
    // back through ckbFamiliaEspelhoClick.
    ckbFamiliaEspelho->setChecked(Habilita);
    const bool editavel = Habilita && !NO_Update;
    edtFamiliaEspelho->setReadOnly(!editavel);
    ui::setControlColor(edtFamiliaEspelho,
                        editavel ? ui::ControlColor::Window : ui::ControlColor::ButtonFace);
    btnFamiliaEspelho->setEnabled(editavel);
    // Only switching the mirror off in a family being edited goes on from here. The fields are
    // emptied in the row alone and reach the database when the family is next saved.
    if (Habilita || !editando())
        return;
    for (const char* campo : {"DESCRICAO_FAMILIA_ESPELHO", "ID_FAMILIA_ESPELHO", "CODIGO_FAMILIA_ESPELHO"})
        altera(MainTable->fieldByName(QString::fromLatin1(campo)), QVariant());
}

void TF_ParametrosRendimentoDetalhe::btnFamiliaEspelhoClick()
{
    if (!btnFamiliaEspelho->isEnabled())
        return;
    // Focusing the code field first lets its enter handler note the present mirror, with which the
    // exit handler compares the picked one.
    ui::focusIfPossible(edtFamiliaEspelho);
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(GrupoSQL::PesquisaFamiliaEspelho(
                                    MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA")).asDecimalText()),
                                1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    // A picked code takes the same path as a typed one, the exit handler being passed along to
    // look up its description and key.
    espelhoEscolhido_.escreve(MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA_ESPELHO")), escolhido,
                              [this] { edtFamiliaEspelhoExit(); });
}

void TF_ParametrosRendimentoDetalhe::edtFamiliaEspelhoEnter()
{
    // Kept as a number so that an empty code compares as 0, the value that the exit handler uses
    // for no mirror.
    oldFamiliaEspelho = MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA_ESPELHO")).asFloat();
}

void TF_ParametrosRendimentoDetalhe::edtFamiliaEspelhoExit()
{
    if (!editando())
        return;
    // 0 stands for no mirror and is replaced only once the family is found, so an unknown code
    // ends up the same as an empty one.
    newFamiliaEspelho = 0;
    const db::Field& codigo = MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA_ESPELHO"));
    db::Field& descricao = MainTable->fieldByName(QStringLiteral("DESCRICAO_FAMILIA_ESPELHO"));
    db::Field& espelho = MainTable->fieldByName(QStringLiteral("ID_FAMILIA_ESPELHO"));
    if (codigo.asFloat() > 0) {
        db::Query familia;
        useDataBase(familia, GrupoSQL::FamiliaEspelho());
        familia.paramByName(QStringLiteral("CODIGO_FAMILIA_ESPELHO")).setValue(codigo.value());
        familia.paramByName(QStringLiteral("CODIGO_FAMILIA"))
            .setValue(MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA")).value());
        familia.open();
        if (!familia.isEmpty()) {
            altera(descricao, familia.fieldByName(QStringLiteral("DESCRICAO")).value());
            altera(espelho, familia.fieldByName(QStringLiteral("ID_FAMILIA")).value());
            newFamiliaEspelho = codigo.asFloat();
        } else {
            // This comes before the message because a code picked in the search whose family has
            // gone since is another user's change, while a mistyped code was simply never there.
            espelhoEscolhido_.verifica(codigo, QStringLiteral("ORVEN_PCP.FAMILIA"),
                                       QStringLiteral("CODIGO_FAMILIA"));
            ui::messageDlg(QStringLiteral("Atenção! Familia não localizada. Por favor verifique."),
                           ui::MsgDlgType::Error, ui::MsgButtons::Ok);
        }
    }
    if (newFamiliaEspelho == 0) {
        // The description and the key go with an empty or unknown code. The code itself stays in
        // the field, so that a mistyped one can be corrected.
        altera(descricao, {});
        altera(espelho, {});
    }
    // A mirror set, changed or removed in this visit is written at once, in a read-only view never, and on
    // closing only when the close question's Yes saves the family.
    if (oldFamiliaEspelho == newFamiliaEspelho || NO_Update || fechando_)
        return;
    // Checked before the save, so that an exception from here leaves the stored family as it was.
    // Changing the mirror from 12 to 15 gets this far; going from none to an unknown code compares
    // 0 with 0 and has already returned.
    U_ParametrosRendimentoEspelho::VerificaGruposProprios(
        MainTable->fieldByName(QStringLiteral("ID_FAMILIA")).value());
    SalvaFamilia();
    // The new mirror becomes the old one, so that leaving the field again without a change saves
    // nothing. The groups are read again because they depend on the mirror.
    oldFamiliaEspelho = newFamiliaEspelho;
    AbreGrupos();
}

void TF_ParametrosRendimentoDetalhe::AtualizaFamiliasEspelho()
{
    U_ParametrosRendimentoEspelho::AtualizaFamiliasEspelho(
        Q_FamiliaEspelho, MainTable->fieldByName(QStringLiteral("ID_FAMILIA")).value());
}

// --- lots and raw materials --------------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::SpeedButton18Click()
{
    if (!SpeedButton18->isEnabled())
        return;
    // The lot is tied to this family, which may still be new, so the family is saved before the
    // search and the insert use its id.
    SalvaFamilia();
    const QVariant escolhido = F_PesquisaGlobal5->Open(SQL::PesquisaLote(idFamilia()), 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The picked lot is looked up once more right before the insert, as it may have been removed
    // while the search was open.
    executa(SQL::InsereLote(), QStringLiteral("id_parametro_lote"),
            BuscaEscolhido(QStringLiteral("ORVEN_PCP.PARAMETRO_LOTE"), QStringLiteral("ID_PARAMETRO_LOTE"),
                           QStringLiteral("ID_PARAMETRO_LOTE"), {}, escolhido));
    reabre(Q_Lotes, idFamilia());
}

void TF_ParametrosRendimentoDetalhe::SpeedButton20Click()
{
    excluiFilho(SpeedButton20, SQL::ExcluiLote(), QStringLiteral("id_familia_lote"), Q_Lotes);
}

void TF_ParametrosRendimentoDetalhe::SpeedButton5Click()
{
    if (!SpeedButton5->isEnabled())
        return;
    // As with lots, the insert below needs a family that is already stored.
    SalvaFamilia();
    const QVariant material =
        F_PesquisaGlobal5->Open(SQL::PesquisaMateriaPrima(idFamilia()), 3, 2, 1, pgWordSearch);
    if (material.isNull())
        return;
    executa(SQL::InsereMateriaPrima(), QStringLiteral("codigo_material"), material);
    reabre(Q_Material, idFamilia());
}

void TF_ParametrosRendimentoDetalhe::SpeedButton7Click()
{
    excluiFilho(SpeedButton7, SQL::ExcluiMateriaPrima(), QStringLiteral("id_familia_materia_prima"),
                Q_Material);
}

void TF_ParametrosRendimentoDetalhe::excluiFilho(const QToolButton* botao, const QStringList& sql,
                                                 const QString& chave, db::Query& lista)
{
    if (!botao->isEnabled())
        return;
    SalvaFamilia();
    if (!confirmaExclusao())
        return;
    // The key is taken before the list is read again, because the current row is lost then.
    const QVariant excluido = lista.fieldByName(chave).value();
    const bool achado = executa(sql, chave, excluido) > 0;
    // The list is refreshed before any error is raised, so that it already shows the present rows
    // when the message appears. A key for which no row was deleted means that another user was
    // faster; a null key, as on an empty list, raises nothing.
    reabre(lista, idFamilia());
    if (!excluido.isNull() && !achado)
        throw db::RecordChanged(sql.join(QLatin1Char('\n')));
}

// --- groups ------------------------------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::rgAtivoInativoClick()
{
    AbreGrupos();
}

void TF_ParametrosRendimentoDetalhe::AbreGrupos()
{
    Q_Grupos.close();
    Q_Grupos.paramByName(QStringLiteral("id_familia")).setAsDecimalText(idFamilia());
    // Item 0 lists the active groups and any other item the inactive ones. The list is read for
    // one state at a time.
    Q_Grupos.paramByName(QStringLiteral("ativo")).setAsInteger(rgAtivoInativo->itemIndex() == 0 ? 1 : 0);
    Q_Grupos.open();
    // An empty list scrolls nowhere: its products and buttons follow it all the same.
    if (Q_Grupos.isEmpty())
        Q_GruposAfterScroll(Q_Grupos);
}

bool TF_ParametrosRendimentoDetalhe::GrupoEspelho() const
{
    // A closed or empty list is tested first and answers false, so that adding the first group is
    // not barred by a mirror. With a current group, an ID_GRUPO_ESPELHO above 0 marks it as
    // mirrored.
    return Q_Grupos.active() && !Q_Grupos.isEmpty() &&
           Q_Grupos.fieldByName(QStringLiteral("ID_GRUPO_ESPELHO")).asFloat() > 0;
}

void TF_ParametrosRendimentoDetalhe::habilitaBotoes()
{
    // A mirrored group or a read-only view disables all four buttons; otherwise the insert and
    // delete rights decide. SpeedButton2 and b_updProdutoGrupo are not touched here, so a mirrored
    // group does not disable them.
    const bool proprio = !GrupoEspelho() && !SomenteLeitura();
    SpeedButton1->setEnabled(proprio && !NO_Insert);
    SpeedButton3->setEnabled(proprio && !NO_Delete);
    b_addProdutoGrupo->setEnabled(proprio && !NO_Insert);
    b_delProdutoGrupo->setEnabled(proprio && !NO_Delete);
}

void TF_ParametrosRendimentoDetalhe::SpeedButton1Click()
{
    if (!SpeedButton1->isEnabled())
        return;
    SalvaFamilia();
    grupo_->NovoRegistro(Q_Grupos);
}

void TF_ParametrosRendimentoDetalhe::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled())
        return;
    // Editing an empty list would insert: a new group, then, and only where one may be added.
    if (Q_Grupos.isEmpty()) {
        SpeedButton1Click();
        return;
    }
    SalvaFamilia();
    // The group window works directly on Q_Grupos, so its posts run this window's handlers:
    // VerificaGrupo before, applyUpdates and the mirror update after.
    grupo_->AlteraRegistro(Q_Grupos);
    // Reading again drops a group that no longer meets the active or inactive choice, and brings
    // its products and buttons up to date.
    AbreGrupos();
}

void TF_ParametrosRendimentoDetalhe::SpeedButton3Click()
{
    if (!SpeedButton3->isEnabled() || Q_Grupos.isEmpty())
        return;
    grupo_->ExcluiRegistro(Q_Grupos, true, 0);
}

void TF_ParametrosRendimentoDetalhe::Q_GruposAfterOpen(db::DataSet& DataSet)
{
    for (const char* campo : {"RENDIMENTO_PADRAO", "META_APROVEITAMENTO", "RENDIMENTO_REFERENCIA"})
        DataSet.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral(",0.00%"));
}

void TF_ParametrosRendimentoDetalhe::Q_GruposAfterInsert(db::DataSet& DataSet)
{
    // One sequence number serves as both the key and the first code: 57 gives ID_GRUPO 57 and
    // CODIGO_GRUPO 57.
    const double id = ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_GRUPO"));
    DataSet.fieldByName(QStringLiteral("ID_GRUPO")).setValue(id);
    DataSet.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(id);
    DataSet.fieldByName(QStringLiteral("ID_FAMILIA"))
        .setValue(MainTable->fieldByName(QStringLiteral("ID_FAMILIA")).value());
    GrupoSQL::Grupo().setDefaults(DataSet);
}

void TF_ParametrosRendimentoDetalhe::Q_GruposBeforePost(db::DataSet& DataSet)
{
    U_ParametrosRendimentoGrupoRegras::VerificaGrupo(DataSet, *grupo_);
}

void TF_ParametrosRendimentoDetalhe::Q_GruposAfterPost(db::DataSet&)
{
    // The cached group is sent to the database first, so that the update of the mirroring families
    // that follows finds it stored.
    Q_Grupos.applyUpdates();
    AtualizaFamiliasEspelho();
}

void TF_ParametrosRendimentoDetalhe::Q_GruposBeforeDelete(db::DataSet& DataSet)
{
    // Runs while the group's fields can still be read; an exception from here stops the deletion.
    U_ParametrosRendimentoGrupoRegras::ExcluiGrupo(DataSet);
}

void TF_ParametrosRendimentoDetalhe::Q_GruposAfterScroll(db::DataSet&)
{
    // The products follow the group at once, and the buttons are set last because another group
    // may be mirrored where the former one was not.
    AbreProdutos();
    habilitaBotoes();
}

void TF_ParametrosRendimentoDetalhe::PageControl1Change()
{
    // Each of the two methods closes its list unless its own page is in front, so turning a page
    // loads what that page needs and releases the rest.
    AbreGruposMateriaPrima();
    AbreProdutos();
}

bool TF_ParametrosRendimentoDetalhe::paginaGrupos() const
{
    return PageControl1->currentWidget() == TabGrupos;
}

// --- the products of a group -------------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::AbreProdutos()
{
    // Closed in every case, so that the products of the former group do not stay on show when
    // there is no group or another page is in front.
    Q_Produto.close();
    if (!paginaGrupos() || !Q_Grupos.active() || Q_Grupos.isEmpty())
        return;
    Q_Produto.paramByName(QStringLiteral("id_grupo"))
        .setValue(Q_Grupos.fieldByName(QStringLiteral("ID_GRUPO")).value());
    Q_Produto.open();
}

void TF_ParametrosRendimentoDetalhe::AtualizaProdutos()
{
    if (!Q_Produto.active())
        return;
    // The code is noted before the post, because Q_ProdutoAfterPost reopens the list and the
    // current row is lost. It lets reabreProdutos return to the same product.
    const QString codigo = Q_Produto.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    if (Q_Produto.editing())
        Q_Produto.post();
    reabreProdutos(codigo);
}

void TF_ParametrosRendimentoDetalhe::CancelaProduto()
{
    // Read before the cancel, which takes the row's values with it. A new row without a product
    // gives an empty text, and the list is then left as it is.
    const QString codigo = Q_Produto.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    // This Esc comes before the cell's own: what the cell holds goes with the row.
    grdProdGrp->discardRefusedValue();
    Q_Produto.cancel();
    reabreProdutos(codigo);
}

void TF_ParametrosRendimentoDetalhe::reabreProdutos(const QString& codigo)
{
    if (codigo.isEmpty())
        return;
    AbreProdutos();
    if (Q_Produto.active())
        Q_Produto.locate(QStringLiteral("CODIGO_PRODUTO"), {codigo});
}

void TF_ParametrosRendimentoDetalhe::Q_ProdutoAfterOpen(db::DataSet& DataSet)
{
    for (const char* campo : {"RENDIMENTO_PADRAO", "RENDIMENTO_REPROCESSO"})
        DataSet.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral(",0.00%"));
    // Each open locks the code column and only a new row frees it, so the product of a stored row
    // cannot be typed over.
    grdProdGrp->column(Codigo).setReadOnly(true);
}

void TF_ParametrosRendimentoDetalhe::Q_ProdutoAfterScroll(db::DataSet&)
{
    habilitaBotoes();
}

void TF_ParametrosRendimentoDetalhe::Q_ProdutoAfterInsert(db::DataSet& DataSet)
{
    // A product picked in the search for an earlier row must not count as picked for this one.
    produtoEscolhido_.esquece();
    DataSet.fieldByName(QStringLiteral("ID_GRUPO"))
        .setValue(Q_Grupos.fieldByName(QStringLiteral("ID_GRUPO")).value());
    grdProdGrp->column(Codigo).setReadOnly(false);
}

void TF_ParametrosRendimentoDetalhe::Q_ProdutoBeforePost(db::DataSet& DataSet)
{
    try {
        // The last argument tells GravaProduto whether the code in the row is the one picked in
        // the search.
        U_ParametrosRendimentoProduto::GravaProduto(
            DataSet, *this, produtoEscolhido_.contem(DataSet.fieldByName(QStringLiteral("CODIGO_PRODUTO"))));
    } catch (const db::RecordChanged&) {
        // Only an overtaken change raises the flag. It stops grdProdGrpExit from posting the row
        // again each time the focus leaves and makes FormClose ask about it. Throwing again keeps
        // the post from going through.
        produtoRecusado_ = true;
        throw;
    }
}

void TF_ParametrosRendimentoDetalhe::Q_ProdutoAfterPost(db::DataSet&)
{
    // The query is closed and reopened inside its own post, so code that posts cannot count on the
    // current row afterwards; AtualizaProdutos keeps the product's code for that reason.
    AbreProdutos();
    grdProdGrp->setFocusedColumn(Codigo);
    grdProdGrp->column(Codigo).setReadOnly(true);
}

void TF_ParametrosRendimentoDetalhe::Q_ProdutoBeforeDelete(db::DataSet&)
{
    U_ParametrosRendimentoProduto::ExcluiProduto(*this);
}

void TF_ParametrosRendimentoDetalhe::Q_ProdutoAfterDelete(db::DataSet&)
{
    // Reads the group's products again, so that the grid shows what is stored after the deletion.
    AbreProdutos();
}

void TF_ParametrosRendimentoDetalhe::b_addProdutoGrupoClick()
{
    if (!b_addProdutoGrupo->isEnabled() || !Q_Produto.active())
        return;
    SalvaFamilia();
    // The grid leaves the row in hand first, so that the new one is not begun over a row still
    // being typed.
    grdProdGrp->leaveRow();
    Q_Produto.append();
    grdProdGrp->setFocus();
    grdProdGrp->setFocusedColumn(Codigo);
}

void TF_ParametrosRendimentoDetalhe::b_delProdutoGrupoClick()
{
    if (!b_delProdutoGrupo->isEnabled() || !Q_Produto.active())
        return;
    grdProdGrp->storeCell();
    SalvaFamilia();
    if (confirmaExclusao() && !Q_Produto.isEmpty())
        Q_Produto.remove();
}

void TF_ParametrosRendimentoDetalhe::b_updProdutoGrupoClick()
{
    if (!b_updProdutoGrupo->isEnabled() || !Q_Produto.active())
        return;
    // Editing an empty list would insert: a new product, then, and only where one may be added.
    if (Q_Produto.isEmpty()) {
        b_addProdutoGrupoClick();
        return;
    }
    // What is typed in the open cell is stored before the focus moves to another column.
    grdProdGrp->storeCell();
    Q_Produto.edit();
    grdProdGrp->setFocus();
    // The yield is the first column that can be changed here, as the code and the description of a
    // stored row are read-only.
    grdProdGrp->setFocusedColumn(Rendimento);
}

void TF_ParametrosRendimentoDetalhe::DTVProdGrpCODIGO_PRODUTOPropertiesButtonClick()
{
    // A product can be chosen only while the row is new; afterwards the row stands for that
    // product.
    if (Q_Produto.state() != db::DataSetState::Insert) {
        Advertencia(U_ParametrosRendimentoProduto::ProdutoInalteravel());
        return;
    }
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(GrupoSQL::PesquisaProdutoLivre(), 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The code came from the search and not from typing, so a failure to fill the row suggests
    // that the product went away meanwhile, which VerificaEscolhido looks into.
    if (!U_ParametrosRendimentoProduto::PreencheProduto(Q_Produto, escolhido.toString())) {
        VerificaEscolhido(QStringLiteral("ORVEN_VEN.PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), escolhido);
        return;
    }
    // Remembered only once the row is filled, for Q_ProdutoBeforePost to tell a picked product
    // from a typed one.
    produtoEscolhido_.lembra(Q_Produto.fieldByName(QStringLiteral("CODIGO_PRODUTO")));
}

void TF_ParametrosRendimentoDetalhe::DTVProdGrpCODIGO_PRODUTOPropertiesValidate(QVariant& DisplayValue,
                                                                                QString& ErrorText,
                                                                                bool& Error)
{
    // The same rule as for the cell's button, but told through ErrorText and Error, so that the
    // grid itself refuses the value.
    if (Q_Produto.state() != db::DataSetState::Insert) {
        ErrorText = U_ParametrosRendimentoProduto::ProdutoInalteravel();
        Error = true;
        return;
    }
    // An empty text is let through, so that the user can leave the cell without a product;
    // produtoPendente decides later whether the row is worth posting.
    const QString codigo = DisplayValue.toString().trimmed();
    if (!codigo.isEmpty() && !U_ParametrosRendimentoProduto::PreencheProduto(Q_Produto, codigo)) {
        ErrorText = QStringLiteral("Produto não encontrado !");
        Error = true;
    }
}

void TF_ParametrosRendimentoDetalhe::grdProdGrpExit()
{
    // A change that another user's overtook stays as typed, told once: "&Grava" tries it again, Esc on the
    // row or "&Sair" gives it up.
    if (produtoPendente() && !produtoRecusado_)
        Q_Produto.post();
}

bool TF_ParametrosRendimentoDetalhe::produtoPendente() const
{
    // A new row given yields but no product is posted too, for its save to say so.
    return Q_Produto.editing() &&
           (Q_Produto.modified() || !Q_Produto.fieldByName(QStringLiteral("CODIGO_PRODUTO")).isNull());
}

void TF_ParametrosRendimentoDetalhe::DTVProdGrpDESCRICAO_RENDIMENTO_COMPOSTOPropertiesButtonClick()
{
    // The row is posted and read again first, so that the test below and the dialog work on stored
    // values. If the post is refused by an exception, the dialog does not open.
    AtualizaProdutos();
    if (!Q_Produto.active() || Q_Produto.isEmpty())
        return;
    if (Q_Produto.fieldByName(QStringLiteral("RENDIMENTO_COMPOSTO")).asInteger() != 1) {
        Advertencia(
            QStringLiteral("Este produto não está marcado como \"Rendimento Composto\" no cadastro de "
                           "Produtos!\n\nAltere o cadastro de Produto para poder cadastrar a composição."));
        return;
    }
    abreDialogoProduto<TF_ParametrosRendimentoDetalheComposto>(F_ParametrosRendimentoDetalheComposto);
}

void TF_ParametrosRendimentoDetalhe::DTVProdGrpColumn1PropertiesButtonClick()
{
    AtualizaProdutos();
    if (!Q_Produto.active() || Q_Produto.isEmpty())
        return;
    // Cut structures are for groups whose TIPO_GRUPO is P; any other type gets the warning and no
    // dialog.
    if (Q_Grupos.fieldByName(QStringLiteral("TIPO_GRUPO")).asString() != QLatin1String("P")) {
        ui::messageDlg(QStringLiteral("Atenção! Este grupo selecionado não esta cadastrado como Primário."),
                       ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
        return;
    }
    abreDialogoProduto<TF_ParametrosRendimentoDetalheEstruturaCortes>(
        F_ParametrosRendimentoDetalheEstruturaCortes);
}

template <class Dialogo>
void TF_ParametrosRendimentoDetalhe::abreDialogoProduto(Dialogo*& instancia)
{
    // The dialog is destroyed at the end of this block, before the products are read again on
    // either path. Without the catch, an exception would leave the grid showing values from before
    // the dialog; it is passed on once the list is fresh.
    try {
        const std::unique_ptr<Dialogo> dialogo(ui::create<Dialogo>(this, *this));
        ui::setInstance(instancia, dialogo.get());
        dialogo->showModal();
    } catch (...) {
        AtualizaProdutos();
        throw;
    }
    AtualizaProdutos();
}

// --- the groups of a raw material --------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::Q_MaterialAfterScroll(db::DataSet&)
{
    AbreGruposMateriaPrima();
}

void TF_ParametrosRendimentoDetalhe::AbreGruposMateriaPrima()
{
    // Closed whatever follows, so that the groups of the former raw material do not stay on show.
    // The query needs the raw material as well as the family, hence the tests for a current row.
    Q_MpGrp.close();
    if (PageControl1->currentWidget() != TabMateriaPrima || !Q_Material.active() || Q_Material.isEmpty())
        return;
    Q_MpGrp.paramByName(QStringLiteral("sequencial_produto"))
        .setValue(Q_Material.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
    Q_MpGrp.paramByName(QStringLiteral("id_familia")).setAsDecimalText(idFamilia());
    Q_MpGrp.open();
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpAfterOpen(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("RENDIMENTO")).setDisplayFormat(QStringLiteral(",0.00%"));
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpBeforeInsert(db::DataSet&)
{
    // Rows come only from the query, one for each group it lists. Aborting here keeps the grid
    // from adding another; ticking the box is how a record comes into being.
    db::abort();
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpBeforePost(db::DataSet& DataSet)
{
    // A write that fails (another user's change overtook it, say) is told, and the list is read again.
    if (!ui::guard([&] { gravaGrupoMateriaPrima(DataSet); }))
        reabreMpGrp = true;
}

// Turns the check box into SQL: unticked deletes the stored record, ticked inserts one when there
// is none, or updates the yield when it changed. A database error in the delete or the insert is
// told here and sets reabreMpGrp; other failures leave as exceptions, for which Q_MpGrpBeforePost
// sets the flag.
void TF_ParametrosRendimentoDetalhe::gravaGrupoMateriaPrima(db::DataSet& Grupo)
{
    db::Field& chave = Grupo.fieldByName(QStringLiteral("ID_GRUPO_MATERIA_PRIMA"));
    db::Query comando;
    if (Grupo.fieldByName(QStringLiteral("EXISTE_REGISTRO")).asInteger() == 0) {
        useDataBase(comando, SQL::ExcluiGrupoMateriaPrima());
        comando.paramByName(QStringLiteral("ID_GRUPO_MATERIA_PRIMA")).setAsDecimalText(chave.asDecimalText());
        try {
            comando.execSQL();
        } catch (const db::DatabaseError& erro) {
            MostraFalha(QStringLiteral("Problemas ao eliminar o grupo!"), erro);
            reabreMpGrp = true;
            return;
        }
        // A row without a key was not stored when read, so deleting nothing is expected. With a
        // key, no row deleted means that another user removed it first.
        if (!chave.isNull() && comando.rowsAffected() == 0)
            throw db::RecordChanged(comando.sql().join(QLatin1Char('\n')));
        return;
    }
    const db::Field& rendimento = Grupo.fieldByName(QStringLiteral("RENDIMENTO"));
    // Asked of the database now and not judged by the list, which may be out of date. Nothing
    // found for a row without a key means an insert.
    const QVariant gravado =
        BuscaCampo(QStringLiteral("ORVEN_PCP.GRUPO_MATERIA_PRIMA"), QStringLiteral("ID_GRUPO_MATERIA_PRIMA"),
                   QStringLiteral("ID_GRUPO_MATERIA_PRIMA"), {}, chave.value());
    // A row that was read is never written again once another user removed it.
    if (!chave.isNull() && gravado.isNull())
        throw db::RecordChanged(SQL::AtualizaGrupoMateriaPrima().join(QLatin1Char('\n')));
    if (gravado.isNull()) {
        // The new key goes into the row as well as into the statement, so that unticking the box
        // later finds the record to delete.
        chave.setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_GRUPO_MATERIA_PRIMA")));
        useDataBase(comando, SQL::InsereGrupoMateriaPrima());
        comando.paramByName(QStringLiteral("ID_GRUPO_MATERIA_PRIMA")).setAsDecimalText(chave.asDecimalText());
        comando.paramByName(QStringLiteral("ID_GRUPO"))
            .setValue(Grupo.fieldByName(QStringLiteral("ID_GRUPO")).value());
        comando.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
            .setValue(Q_Material.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
        comando.paramByName(QStringLiteral("RENDIMENTO")).setAsDecimalText(rendimento.asDecimalText());
        try {
            comando.execSQL();
        } catch (const db::DatabaseError& erro) {
            MostraFalha(QStringLiteral("Problemas ao inserir o grupo! "), erro);
            reabreMpGrp = true;
        }
    } else if (Grupo.state() == db::DataSetState::Edit && rendimento.value() != rendimento.oldValue()) {
        // Found by the yield as it was read (or as it is written): another user's change of it meanwhile
        // refuses this one.
        useDataBase(comando, SQL::AtualizaGrupoMateriaPrima());
        comando.paramByName(QStringLiteral("rendimento")).setAsDecimalText(rendimento.asDecimalText());
        // The value as read goes into the search condition. A yield read as 80 and typed as 85
        // writes 85 only where 80, or 85 already, is stored; if another user has made it 82, no
        // row matches and the change is refused below.
        comando.paramByName(QStringLiteral("rendimento_lido"))
            .setValue(Grupo.pendingChange().oldValues.value(rendimento.index()));
        comando.paramByName(QStringLiteral("id_grupo_materia_prima")).setValue(gravado);
        comando.execSQL();
        if (comando.rowsAffected() == 0)
            throw db::RecordChanged(comando.sql().join(QLatin1Char('\n')));
    }
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpAfterPost(db::DataSet& DataSet)
{
    // Reading and clearing the flag in one step lets one failure cause one rereading.
    if (!std::exchange(reabreMpGrp, false))
        return;
    // A write that failed: the list shows what the database holds, on the same group.
    const QVariant grupo = DataSet.fieldByName(QStringLiteral("ID_GRUPO")).value();
    // The group was noted above because this call closes the query; locating it afterwards puts
    // the user back on the same line.
    AbreGruposMateriaPrima();
    if (Q_MpGrp.active())
        Q_MpGrp.locate(QStringLiteral("ID_GRUPO"), {grupo});
}

void TF_ParametrosRendimentoDetalhe::grdMpGrpExit()
{
    // Leaving the grid writes a changed tick or yield at once, through the beforePost handler.
    if (Q_MpGrp.editing())
        Q_MpGrp.post();
}

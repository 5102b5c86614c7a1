/*
 * Edits the groups that make up a product, each with its share and yield, in a grid over a cached
 * query. A group enters a row from the search button or from the keyboard, and both ways pass
 * through preencheGrupo, which fills in its id, code and description. The row is checked against
 * the database again before it is posted, and grava sends the cached change straight after each
 * post or delete. The product is read from the family window's Q_Produto at each use, so that
 * query must stay on the wanted product while the dialog is open. grupoEscolhido_ carries a
 * searched group from the search to the post.
 */
#include "U_ParametrosRendimentoDetalheComposto.h"

#include "C_PesquisaGlobal5.h"
#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoDetalhe.h"
#include "U_ParametrosRendimentoGruposProduto.h"
#include "db/Errors.h"
#include "db/UpdateTable.h"
#include "grid/Grid.h"

TF_ParametrosRendimentoDetalheComposto* F_ParametrosRendimentoDetalheComposto = nullptr;

using namespace U_ComandosDiretos;
using namespace U_ParametrosRendimentoComum;
using namespace U_ParametrosRendimentoGruposProduto;

namespace {

/// Columns of the grid, in order.
enum Coluna { Codigo, Descricao, Composicao, Rendimento };

// Describes how cached changes are written back, and is built once, on the first call.
// CODIGO_GRUPO and DESCRICAO_GRUPO are left out because they belong to the joined group table: the
// grid shows them, but what is stored is ID_GRUPO. The same description supplies the starting
// values of a new row, 0 for both share and yield.
const db::UpdateTable& famCompProd()
{
    static const db::UpdateTable tabela{
        QStringLiteral("/*PRG# 6709*/"),
        QStringLiteral("orven_pcp.familia_composicao_produto"),
        {QStringLiteral("ID_FAMILIA_COMPOSICAO")},
        {
            {QStringLiteral("ID_FAMILIA_COMPOSICAO"), {}, db::Written::OnInsert},
            {QStringLiteral("SEQUENCIAL_PRODUTO")},
            {QStringLiteral("ID_GRUPO")},
            {QStringLiteral("PORCENTAGEM_COMPOSICAO"), 0},
            {QStringLiteral("RENDIMENTO_PADRAO"), 0},
        },
    };
    return tabela;
}

// The inner join brings the code and description for display, so a composition row whose group no
// longer exists is not listed. The single parameter has to be set before each opening, which
// reabre does.
QStringList consulta()
{
    return {
        QStringLiteral("select /*PRG# 6709*/ fc.id_familia_composicao, fc.sequencial_produto, fc.id_grupo,"),
        QStringLiteral("       fc.porcentagem_composicao, fc.rendimento_padrao,"),
        QStringLiteral("       g.codigo_grupo, g.descricao descricao_grupo"),
        QStringLiteral("  from orven_pcp.familia_composicao_produto fc"),
        QStringLiteral("  join orven_pcp.grupo g on g.id_grupo = fc.id_grupo"),
        QStringLiteral(" where fc.sequencial_produto = :sequencial_produto"),
        QStringLiteral(" order by g.codigo_grupo"),
    };
}

/// The group coded :codigo_grupo, when it is not in the composition of :sequencial_produto yet (with
/// :todos = 1, any group so coded).
QStringList grupoLivre()
{
    return {
        QStringLiteral("select /*PRG# 6709*/ g.id_grupo, g.descricao"),
        QStringLiteral("  from orven_pcp.grupo g"),
        QStringLiteral(" where g.codigo_grupo = :codigo_grupo"),
        QStringLiteral(
            "   and (:todos = 1 or not exists (select 1 from orven_pcp.familia_composicao_produto c"),
        QStringLiteral("                                   where c.id_grupo = g.id_grupo"),
        QStringLiteral(
            "                                     and c.sequencial_produto = :sequencial_produto))"),
    };
}

/// The search of the groups not in the composition of the product `produto` (a number).
QString pesquisaGrupoLivre(const QString& produto)
{
    // The number goes into the text itself instead of being bound, so the caller must pass plain
    // digits, with no exponent or separator.
    return QStringLiteral("select /*PRG# 6709*/ g.codigo_grupo \"Código\", g.descricao \"Descrição Grupo\""
                          " from orven_pcp.grupo g"
                          " where not exists (select 1 from orven_pcp.familia_composicao_produto c"
                          " where c.id_grupo = g.id_grupo and c.sequencial_produto = %1)")
        .arg(produto);
}

} // namespace

TF_ParametrosRendimentoDetalheComposto::TF_ParametrosRendimentoDetalheComposto(
    QWidget* owner, TF_ParametrosRendimentoDetalhe& Detalhe)
    : TF_Single_Form5(owner)
    , detalhe_(Detalhe)
{
    setObjectName(QStringLiteral("F_ParametrosRendimentoDetalheComposto"));
    setWindowTitle(QStringLiteral("Rendimento da Composição do Produto"));
    // Creates the widgets inside the form's client area. It has to come before the lines that
    // bind, decorate or connect them, as their pointers are set here.
    Ui::TF_ParametrosRendimentoDetalheComposto::setupUi(ClientArea);
    resize(640, 380);
    ui::bindDataControls(ClientArea, &Detalhe.DS_Produto);
    IconesBotoes(b_addProdutoGrupo, b_updProdutoGrupo, b_delProdutoGrupo);
    b_addProdutoGrupo->setToolTip(
        QStringLiteral("Tecle F3 sobre a coluna Código Produto para pesquisar o produto"));
    b_updProdutoGrupo->setToolTip(QStringLiteral("Altera Rendimento do Produto"));
    b_delProdutoGrupo->setToolTip(QStringLiteral("Exclui Produto"));

    useDataBase(Q_FamCompProd, consulta());
    // With cached updates a post or a delete stays in memory until grava applies it, using the
    // statements given to the update object below.
    Q_FamCompProd.setCachedUpdates(true);
    Upd_FamCompProd.setStatements(famCompProd());
    Q_FamCompProd.setUpdateObject(&Upd_FamCompProd);
    DS_FamCompProd.setDataSet(&Q_FamCompProd);
    DS_FamCompProd.setAutoEdit(false);
    addColumns();
    connectHandlers();
}

void TF_ParametrosRendimentoDetalheComposto::addColumns()
{
    // The order of this list must match the enum Coluna, since the handlers address columns by
    // that index. A column inserted here without its enum entry would put the focus and the code
    // cell's handlers on the wrong column.
    ColunasGrade(*grdComposicao, DS_FamCompProd, QStringLiteral("DTVComposicao"),
                 {{"CODIGO_GRUPO", "Código Grupo"},
                  {"DESCRICAO_GRUPO", "Descrição Grupo"},
                  {"PORCENTAGEM_COMPOSICAO", "% Comp"},
                  {"RENDIMENTO_PADRAO", "Rendimento"}});
}

void TF_ParametrosRendimentoDetalheComposto::connectHandlers()
{
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    ui::connect(b_addProdutoGrupo, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalheComposto::b_addProdutoGrupoClick);
    ui::connect(b_updProdutoGrupo, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalheComposto::b_updProdutoGrupoClick);
    ui::connect(b_delProdutoGrupo, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalheComposto::b_delProdutoGrupoClick);
    ui::setOnExit(grdComposicao, [this] { grdComposicaoExit(); });
    grid::Column& codigo = grdComposicao->column(Codigo);
    codigo.onButtonClick = [this](grid::Column&) { DTVComposicaoCODIGO_GRUPOPropertiesButtonClick(); };
    // The value is passed on by reference, so the validation can replace what was typed with the
    // code in its stored form.
    codigo.onValidate = [this](grid::Column&, QVariant& valor, QString& erro, bool& recusado) {
        DTVComposicaoCODIGO_GRUPOPropertiesValidate(valor, erro, recusado);
    };
    Q_FamCompProd.afterOpen = [this](db::DataSet& DataSet) { Q_FamCompProdAfterOpen(DataSet); };
    // Defaults do not make a new row a change of its own: left untouched, it is dropped, never saved.
    Q_FamCompProd.onNewRecord = [this](db::DataSet& DataSet) { Q_FamCompProdAfterInsert(DataSet); };
    Q_FamCompProd.beforePost = [this](db::DataSet& DataSet) { Q_FamCompProdBeforePost(DataSet); };
    Q_FamCompProd.afterPost = [this](db::DataSet& DataSet) { Q_FamCompProdAfterPost(DataSet); };
    Q_FamCompProd.afterDelete = [this](db::DataSet& DataSet) { Q_FamCompProdAfterDelete(DataSet); };
    grdComposicao->onDblClick = [this] { b_updProdutoGrupoClick(); };
}

QVariant TF_ParametrosRendimentoDetalheComposto::produto() const
{
    // Nothing is kept in this dialog: the list, the lookups and new rows all take the product from
    // the family window's current record.
    return detalhe_.Q_Produto.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
}

void TF_ParametrosRendimentoDetalheComposto::reabre()
{
    // The query is closed first so that the opening runs it again with the product of the moment.
    // Changes still in its cache are given up, which grava relies on after a failed write.
    Q_FamCompProd.close();
    Q_FamCompProd.paramByName(QStringLiteral("sequencial_produto")).setValue(produto());
    Q_FamCompProd.open();
}

void TF_ParametrosRendimentoDetalheComposto::FormShow()
{
    TF_Single_Form5::FormShow();
    // Rights are applied before the list is opened, because an empty list leads straight to the
    // add handler below, which works with the button set up here.
    AplicaPermissoes(PermissoesDe(detalhe_, true), Q_FamCompProd, *grdComposicao, b_addProdutoGrupo,
                     b_updProdutoGrupo, b_delProdutoGrupo);
    reabre();
    if (Q_FamCompProd.isEmpty())
        b_addProdutoGrupoClick();
}

void TF_ParametrosRendimentoDetalheComposto::FormClose(ui::CloseAction&)
{
    // Comes before the row is posted: a value the grid refused has not reached the row, so posting
    // first would save the row without it.
    grid::checkRefusedValues(this);
    grdComposicaoExit();
}

void TF_ParametrosRendimentoDetalheComposto::grdComposicaoExit()
{
    SaiDaLinha(Q_FamCompProd);
}

void TF_ParametrosRendimentoDetalheComposto::b_addProdutoGrupoClick()
{
    IncluiLinha(b_addProdutoGrupo, Q_FamCompProd, *grdComposicao);
}

void TF_ParametrosRendimentoDetalheComposto::b_updProdutoGrupoClick()
{
    AlteraLinha(b_updProdutoGrupo, b_addProdutoGrupo, Q_FamCompProd, *grdComposicao, Rendimento);
}

void TF_ParametrosRendimentoDetalheComposto::b_delProdutoGrupoClick()
{
    ExcluiLinha(b_delProdutoGrupo, Q_FamCompProd, *grdComposicao);
}

// Looks the code up among the groups still free for this product and, if there is one, writes its
// id, code and description together so that the three agree. On false the row is untouched. The
// caller must have the row in editing, as this method does not start it.
bool TF_ParametrosRendimentoDetalheComposto::preencheGrupo(const QVariant& codigo)
{
    const auto grupo =
        Registro(grupoLivre(), {{"codigo_grupo", codigo}, {"todos", 0}, {"sequencial_produto", produto()}});
    if (grupo.isEmpty())
        return false;
    Q_FamCompProd.fieldByName(QStringLiteral("ID_GRUPO")).setValue(grupo.value(0));
    Q_FamCompProd.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(codigo);
    Q_FamCompProd.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).setValue(grupo.value(1));
    return true;
}

void TF_ParametrosRendimentoDetalheComposto::DTVComposicaoCODIGO_GRUPOPropertiesButtonClick()
{
    // The button can be off for this column, and the handler then leaves before it puts the row
    // into editing.
    if (!grdComposicao->column(Codigo).isButtonEnabled())
        return;
    // The group goes into a row being edited: a browsing one is put into editing first.
    if (!Q_FamCompProd.editing())
        Q_FamCompProd.edit();
    // Format 'f' with no decimals keeps large numbers whole: 1234567 becomes "1234567", while the
    // default format of QString::number would give "1.23457e+06".
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        pesquisaGrupoLivre(QString::number(produto().toDouble(), 'f', 0)), 1, 2, 1, pgWordSearch);
    // A null result means nothing was chosen. The group stays as it was, and the row stays in
    // editing.
    if (escolhido.isNull())
        return;
    // The search listed free groups, but one may have been deleted or added to the composition
    // before the choice was made, so the lookup can still fail here.
    if (!preencheGrupo(escolhido)) {
        VerificaGrupoEscolhido(escolhido);
        return;
    }
    // Remembered so that a group which disappears between this choice and the post can be told
    // apart from a wrong code.
    grupoEscolhido_.lembra(Q_FamCompProd.fieldByName(QStringLiteral("CODIGO_GRUPO")));
}

void TF_ParametrosRendimentoDetalheComposto::DTVComposicaoCODIGO_GRUPOPropertiesValidate(
    QVariant& DisplayValue, QString& ErrorText, bool& Error)
{
    // An emptied cell is accepted here so that the user can leave it. The check before the post
    // looks the group up by its code and deals with the blank one.
    if (DisplayValue.toString().trimmed().isEmpty())
        return;
    DisplayValue = CodigoGrupoDigitado(DisplayValue.toString());
    // The null test comes first, so text that gives no valid code is refused without a lookup.
    if (DisplayValue.isNull() || !preencheGrupo(DisplayValue)) {
        ErrorText = QStringLiteral("Grupo não encontrado ou já adicionado!");
        Error = true;
    }
}

void TF_ParametrosRendimentoDetalheComposto::Q_FamCompProdAfterOpen(db::DataSet& DataSet)
{
    for (const char* campo : {"PORCENTAGEM_COMPOSICAO", "RENDIMENTO_PADRAO"})
        DataSet.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral(",0.00%"));
}

void TF_ParametrosRendimentoDetalheComposto::Q_FamCompProdAfterInsert(db::DataSet& DataSet)
{
    // A choice made for an earlier row must not be used to judge this one.
    grupoEscolhido_.esquece();
    // Share and yield start at 0, which the check before the post refuses, so the user has to fill
    // in both.
    famCompProd().setDefaults(DataSet);
    DataSet.fieldByName(QStringLiteral("ID_FAMILIA_COMPOSICAO"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_FAMILIA_COMPOSICAO_PRODUTO")));
    DataSet.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto());
}

void TF_ParametrosRendimentoDetalheComposto::Q_FamCompProdBeforePost(db::DataSet& DataSet)
{
    // Warns, puts the cursor on the cell at fault and stops the post. The checks below have no
    // return of their own: they count on db::abort() leaving the handler by an exception.
    const auto recusa = [this](const char* texto, int coluna) {
        Advertencia(QString::fromUtf8(texto));
        grdComposicao->setFocus();
        grdComposicao->setFocusedColumn(coluna);
        db::abort();
    };
    if (DataSet.fieldByName(QStringLiteral("RENDIMENTO_PADRAO")).asFloat() <= 0)
        recusa("O Rendimento padrão deve ser maior que 0 (zero)!", Rendimento);
    if (DataSet.fieldByName(QStringLiteral("PORCENTAGEM_COMPOSICAO")).asFloat() <= 0)
        recusa("A composição deve ser maior que 0 (zero)!", Composicao);
    const db::Field& idGrupo = DataSet.fieldByName(QStringLiteral("ID_GRUPO"));
    const db::Field& codigo = DataSet.fieldByName(QStringLiteral("CODIGO_GRUPO"));
    const bool mesmoGrupo = DataSet.state() == db::DataSetState::Edit && !Alterado(idGrupo);
    const QVariant grupo = Valor(
        grupoLivre(),
        {{"codigo_grupo", codigo.value()}, {"todos", mesmoGrupo ? 1 : 0}, {"sequencial_produto", produto()}});
    if (grupo.isNull()) {
        // Gets the first word, so that a searched group which has since gone can be reported as
        // such. If it returns, the general refusal follows.
        VerificaGrupoEscolhido(grupoEscolhido_, codigo);
        recusa("O Grupo informado não foi encontrado ou já foi adicionado.", Codigo);
    }
    // The id is taken from this last lookup, so what is saved matches the code shown in the row.
    DataSet.fieldByName(QStringLiteral("ID_GRUPO")).setValue(grupo);
}

void TF_ParametrosRendimentoDetalheComposto::grava()
{
    try {
        // The cached change is marked as done after the database has accepted it. On a failure the
        // list is reopened, since the refused row would otherwise remain in the grid as if it had
        // been saved.
        Q_FamCompProd.applyUpdates();
        Q_FamCompProd.commitUpdates();
    } catch (const db::DatabaseError&) {
        reabre();
        throw;
    }
}

void TF_ParametrosRendimentoDetalheComposto::Q_FamCompProdAfterPost(db::DataSet&)
{
    // The choice has served its purpose once the row is posted, and is dropped even if the write
    // that follows fails.
    grupoEscolhido_.esquece();
    grava();
}

void TF_ParametrosRendimentoDetalheComposto::Q_FamCompProdAfterDelete(db::DataSet&)
{
    grava();
}

/*
 * Edits the groups that a product is cut into, each with its yield, and keeps the mirror copies of
 * the product's group in step. A group arrives by search, by typing or at the save, and
 * grupoQualificado applies the rules of each way through SQL assembled by condicoes. The handlers
 * that run before a post or a delete note in grupoRemovido_ the group that is leaving; the ones
 * that run after take it and call gravaComEspelhos, which writes the row and its copies in one
 * transaction. Product, group and process type are read live from the family window, which must
 * stay on the same records meanwhile.
 */
#include "U_ParametrosRendimentoDetalheEstruturaCortes.h"

#include <functional>
#include <utility>

#include "C_PesquisaGlobal5.h"
#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoDetalhe.h"
#include "U_ParametrosRendimentoGruposProduto.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "db/UpdateTable.h"
#include "grid/Grid.h"

TF_ParametrosRendimentoDetalheEstruturaCortes* F_ParametrosRendimentoDetalheEstruturaCortes = nullptr;

using namespace U_ComandosDiretos;
using namespace U_ParametrosRendimentoComum;
using namespace U_ParametrosRendimentoGruposProduto;

namespace {

/// Columns of the grid, in order.
enum Coluna { Codigo, Descricao, Rendimento };

/// How a group reaches a row, each with its own rules.
enum Caminho {
    Pesquisa, ///< chosen in the search: primary, secondary or by-product, not the product's own group
    Digitado, ///< typed into the cell: secondary or by-product
    Gravacao, ///< saved in a new row, or in one whose group changed: primary, secondary or by-product
    Mantido,  ///< saved in a row that keeps its group: any group so coded
};

// Describes how cached changes are written back, and is built once, on the first call. ID_GRUPO is
// the group that owns the structure and ID_GRUPO_ESTRUTURA the group obtained from the cut, two
// references to the same table that are easily confused. The joined code and description are for
// display and are not written.
const db::UpdateTable& estruturaCorte()
{
    static const db::UpdateTable tabela{
        {},
        QStringLiteral("orven_pcp.estrutura_corte"),
        {QStringLiteral("ID_ESTRUTURA_CORTE")},
        {
            {QStringLiteral("ID_ESTRUTURA_CORTE")},
            {QStringLiteral("ID_GRUPO")},
            {QStringLiteral("SEQUENCIAL_PRODUTO")},
            {QStringLiteral("ID_GRUPO_ESTRUTURA")},
            {QStringLiteral("RENDIMENTO"), 0},
        },
    };
    return tabela;
}

// Filters by product and by owning group, because the mirror copies keep their rows for the same
// product in this same table and would otherwise be listed too. The code and description shown are
// those of the group obtained, not of the owner.
QStringList consulta()
{
    return {
        QStringLiteral(
            "select ec.id_estrutura_corte, ec.id_grupo, ec.sequencial_produto, ec.id_grupo_estrutura,"),
        QStringLiteral("       ec.rendimento, g.codigo_grupo, g.descricao descricao_grupo"),
        QStringLiteral("  from orven_pcp.estrutura_corte ec"),
        QStringLiteral("  join orven_pcp.grupo g on g.id_grupo = ec.id_grupo_estrutura"),
        QStringLiteral(" where ec.sequencial_produto = :sequencial_produto"),
        QStringLiteral("   and ec.id_grupo = :id_grupo"),
        QStringLiteral(" order by g.codigo_grupo"),
    };
}

/// What a group g of the family f must be for the product to yield it by `caminho`: not a mirror copy, not
/// paired with the product in any structure yet, of a family of the edited family's process type. The
/// product, the process type and the product's own group come as bound names or as values written in.
QString condicoes(int caminho, const QString& produto, const QString& tipoProcesso,
                  const QString& grupoProduto)
{
    // A typed code cannot bring in a group of type 'P', while the search and the save accept one.
    // A primary group therefore enters a row by the search.
    QString sql = caminho == Digitado ? QStringLiteral(" and g.tipo_grupo in ('E', 'S')")
                                      : QStringLiteral(" and g.tipo_grupo in ('P', 'E', 'S')");
    // A null, zero or negative mirror reference counts as no mirror at all. Both values are put in
    // by a single arg call, which does not look for markers inside the text it has just inserted,
    // so a process type containing "%1" stays intact.
    sql += QStringLiteral(" and coalesce(g.id_grupo_espelho, 0) <= 0"
                          " and not exists (select 1 from orven_pcp.estrutura_corte e"
                          " where e.sequencial_produto = %1 and e.id_grupo_estrutura = g.id_grupo)"
                          " and f.tipo_processo = %2")
               .arg(produto, tipoProcesso);
    // Uses a fragment of its own, so its %1 is the product's group and not the product number of
    // the fragment above.
    if (caminho == Pesquisa)
        sql += QStringLiteral(" and g.id_grupo <> %1").arg(grupoProduto);
    return sql;
}

// Returns id, description and standard yield, in the order by which callers index the result. For
// Mantido the text has :codigo_grupo as its one parameter, and grupoQualificado must bind exactly
// what each variant contains.
QStringList grupoPorCodigo(int caminho)
{
    QStringList sql{
        QStringLiteral("select g.id_grupo, g.descricao, g.rendimento_padrao"),
        QStringLiteral("  from orven_pcp.grupo g"),
        QStringLiteral("  join orven_pcp.familia f on f.id_familia = g.id_familia"),
        QStringLiteral(" where g.codigo_grupo = :codigo_grupo"),
    };
    // The empty last argument is harmless, because the product's own group is used for Pesquisa
    // alone and that way does not come through here.
    if (caminho != Mantido)
        sql << condicoes(caminho, QStringLiteral(":sequencial_produto"), QStringLiteral(":tipo_processo"),
                         {});
    return sql;
}

// Finds the mirrors from the original's side: the groups whose reference points to :id_grupo. A
// group without mirrors gives no rows, and the copying then has nothing to do.
QStringList grupoEspelho()
{
    return {QStringLiteral("select g.id_grupo from orven_pcp.grupo g where g.id_grupo_espelho = :id_grupo")};
}

/// The rows of the product :sequencial_produto in the group :id_grupo that the copy :id_grupo_espelho
/// lacks, copied without their yield.
QStringList copiaEstrutura()
{
    // The pairs are made distinct in the inner query and the key is drawn outside it; with nextval
    // inside, each row would differ and duplicates would survive. Pairs the copy already has are
    // skipped, so running it again adds nothing and leaves yields entered there alone. If the
    // original has groups 7 and 9 and the copy has 7, one row is inserted, for 9, with a null
    // yield.
    return {
        QStringLiteral("insert into orven_pcp.estrutura_corte"),
        QStringLiteral(
            "       (id_estrutura_corte, id_grupo, sequencial_produto, id_grupo_estrutura, rendimento)"),
        QStringLiteral("select nextval('orven_pcp.sq_estrutura_corte'), cast(:id_grupo_espelho as numeric),"),
        QStringLiteral("       s.sequencial_produto, s.id_grupo_estrutura, null"),
        QStringLiteral("  from (select distinct e.sequencial_produto, e.id_grupo_estrutura"),
        QStringLiteral("          from orven_pcp.estrutura_corte e"),
        QStringLiteral(
            "         where e.id_grupo = :id_grupo and e.sequencial_produto = :sequencial_produto) s"),
        QStringLiteral(" where not exists (select 1 from orven_pcp.estrutura_corte c"),
        QStringLiteral("                    where c.id_grupo = :id_grupo_espelho"),
        QStringLiteral("                      and c.sequencial_produto = s.sequencial_produto"),
        QStringLiteral("                      and c.id_grupo_estrutura = s.id_grupo_estrutura)"),
    };
}

// A copied row has a key of its own, unrelated to the original's, so it is found by mirror group,
// product and group obtained.
QStringList excluiCopia()
{
    return {
        QStringLiteral("delete from orven_pcp.estrutura_corte"),
        QStringLiteral(" where id_grupo = :id_grupo_espelho and sequencial_produto = :sequencial_produto"),
        QStringLiteral("   and id_grupo_estrutura = :id_grupo_estrutura"),
    };
}

} // namespace

TF_ParametrosRendimentoDetalheEstruturaCortes::TF_ParametrosRendimentoDetalheEstruturaCortes(
    QWidget* owner, TF_ParametrosRendimentoDetalhe& Detalhe)
    : TF_Single_Form5(owner)
    , detalhe_(Detalhe)
{
    setObjectName(QStringLiteral("F_ParametrosRendimentoDetalheEstruturaCortes"));
    setWindowTitle(QStringLiteral("Estrutura Corte do Produto"));
    Ui::TF_ParametrosRendimentoDetalheEstruturaCortes::setupUi(ClientArea);
    resize(600, 380);
    ui::bindDataControls(ClientArea, &Detalhe.DS_Produto);
    IconesBotoes(b_addProdutoGrupo, b_updProdutoGrupo, b_delProdutoGrupo);
    b_addProdutoGrupo->setToolTip(QStringLiteral("Inseri um novo Grupo Secundário ou Sub-Produto"));
    b_updProdutoGrupo->setToolTip(QStringLiteral("Altera o Grupo"));
    b_delProdutoGrupo->setToolTip(QStringLiteral("Exclui Grupo"));

    useDataBase(Q_GrupoProduto, consulta());
    // Posts and deletes stay in memory until gravaComEspelhos applies them, which lets the row and
    // its mirror copies share one transaction.
    Q_GrupoProduto.setCachedUpdates(true);
    Upd_grupoProduto.setStatements(estruturaCorte());
    Q_GrupoProduto.setUpdateObject(&Upd_grupoProduto);
    dsGrupoProduto.setDataSet(&Q_GrupoProduto);
    // Reads the mirror groups and has no update object; its parameter is set each time by
    // gravaComEspelhos.
    useDataBase(Q_GrupoEspelho, grupoEspelho());
    // The order must match the enum Coluna above, which has no share column, so Rendimento is 2
    // here.
    ColunasGrade(*grdComposicao, dsGrupoProduto, QStringLiteral("DTVComposicao"),
                 {{"CODIGO_GRUPO", "Código Grupo"},
                  {"DESCRICAO_GRUPO", "Descrição Grupo"},
                  {"RENDIMENTO", "Rendimento"}});
    grdComposicao->column(Rendimento).setName(QStringLiteral("DTVComposicaoRENDIMENTO_PADRAO"));
    connectHandlers();
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::connectHandlers()
{
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    ui::connect(b_addProdutoGrupo, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalheEstruturaCortes::b_addProdutoGrupoClick);
    ui::connect(b_updProdutoGrupo, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalheEstruturaCortes::b_updProdutoGrupoClick);
    ui::connect(b_delProdutoGrupo, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalheEstruturaCortes::b_delProdutoGrupoClick);
    ui::setOnExit(grdComposicao, [this] { grdComposicaoExit(); });
    grid::Column& codigo = grdComposicao->column(Codigo);
    codigo.onButtonClick = [this](grid::Column&) { DTVComposicaoCODIGO_GRUPOPropertiesButtonClick(); };
    codigo.onValidate = [this](grid::Column&, QVariant& valor, QString& erro, bool& recusado) {
        DTVComposicaoCODIGO_GRUPOPropertiesValidate(valor, erro, recusado);
    };
    Q_GrupoProduto.afterOpen = [this](db::DataSet& DataSet) { Q_GrupoProdutoAfterOpen(DataSet); };
    // Defaults do not make a new row a change of its own: left untouched, it is dropped, never saved.
    Q_GrupoProduto.onNewRecord = [this](db::DataSet& DataSet) { Q_GrupoProdutoAfterInsert(DataSet); };
    Q_GrupoProduto.beforePost = [this](db::DataSet& DataSet) { Q_GrupoProdutoBeforePost(DataSet); };
    Q_GrupoProduto.afterPost = [this](db::DataSet& DataSet) { Q_GrupoProdutoAfterPost(DataSet); };
    // The group has to be noted before the delete, since afterwards the current row is no longer
    // the deleted one.
    Q_GrupoProduto.beforeDelete = [this](db::DataSet& DataSet) { Q_GrupoProdutoBeforeDelete(DataSet); };
    Q_GrupoProduto.afterDelete = [this](db::DataSet& DataSet) { Q_GrupoProdutoAfterDelete(DataSet); };
    grdComposicao->onDblClick = [this] { b_updProdutoGrupoClick(); };
}

QVariant TF_ParametrosRendimentoDetalheEstruturaCortes::produto() const
{
    return detalhe_.Q_Produto.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
}

// The group whose structure is on show comes from the family window's list of groups. This is a
// different source from the ID_GRUPO of the product's record, which the search and new rows use.
QVariant TF_ParametrosRendimentoDetalheEstruturaCortes::grupo() const
{
    return detalhe_.Q_Grupos.fieldByName(QStringLiteral("ID_GRUPO")).value();
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::reabre()
{
    // Both parameters are set between the closing and the opening, so the rows match the family
    // window's current product and group. Cached changes that were not written are dropped with
    // the old rows.
    Q_GrupoProduto.close();
    Q_GrupoProduto.paramByName(QStringLiteral("sequencial_produto")).setValue(produto());
    Q_GrupoProduto.paramByName(QStringLiteral("id_grupo")).setValue(grupo());
    Q_GrupoProduto.open();
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::FormShow()
{
    TF_Single_Form5::FormShow();
    const bool espelho = detalhe_.GrupoEspelho();
    AplicaPermissoes(PermissoesDe(detalhe_, !espelho), Q_GrupoProduto, *grdComposicao, b_addProdutoGrupo,
                     b_updProdutoGrupo, b_delProdutoGrupo);
    grid::Column& codigo = grdComposicao->column(Codigo);
    // The groups of a mirror follow those of the original, so their code can be neither typed nor
    // searched here. Both settings are made at each showing, in both directions, because the same
    // dialog may be shown next for a group that is not a mirror.
    codigo.setReadOnly(espelho);
    codigo.setButtonEnabled(!espelho);
    reabre();
    if (Q_GrupoProduto.isEmpty())
        b_addProdutoGrupoClick();
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::FormClose(ui::CloseAction&)
{
    // Must precede the posting of the row, which would otherwise be saved without the value that
    // the grid refused.
    grid::checkRefusedValues(this);
    grdComposicaoExit();
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::grdComposicaoExit()
{
    SaiDaLinha(Q_GrupoProduto);
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::b_addProdutoGrupoClick()
{
    IncluiLinha(b_addProdutoGrupo, Q_GrupoProduto, *grdComposicao);
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::b_updProdutoGrupoClick()
{
    AlteraLinha(b_updProdutoGrupo, b_addProdutoGrupo, Q_GrupoProduto, *grdComposicao, Rendimento);
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::b_delProdutoGrupoClick()
{
    ExcluiLinha(b_delProdutoGrupo, Q_GrupoProduto, *grdComposicao);
}

// Runs the lookup for one way of entry and returns id, description and standard yield, or an empty
// list when no group passes its rules. Callers test for the empty list before they trust the
// values.
QVariantList TF_ParametrosRendimentoDetalheEstruturaCortes::grupoQualificado(int caminho,
                                                                             const QVariant& codigo) const
{
    // This variant of the SQL has neither product nor process type, so the code is the one value
    // bound.
    if (caminho == Mantido)
        return Registro(grupoPorCodigo(caminho), {{"codigo_grupo", codigo}});
    return Registro(
        grupoPorCodigo(caminho),
        {{"codigo_grupo", codigo},
         {"sequencial_produto", produto()},
         {"tipo_processo", detalhe_.MainTable->fieldByName(QStringLiteral("TIPO_PROCESSO")).value()}});
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::DTVComposicaoCODIGO_GRUPOPropertiesButtonClick()
{
    // The button is off for a mirror group, and leaving here also avoids putting the row into
    // editing.
    if (!grdComposicao->column(Codigo).isButtonEnabled())
        return;
    if (!Q_GrupoProduto.editing())
        Q_GrupoProduto.edit();
    // Writes a number as plain digits for the SQL text: 1234567 gives "1234567" and not an
    // exponent. A null value becomes "0", which keeps the statement well formed.
    const auto numero = [](const QVariant& valor) { return QString::number(valor.toDouble(), 'f', 0); };
    QString tipo = detalhe_.MainTable->fieldByName(QStringLiteral("TIPO_PROCESSO")).asString();
    // The search takes finished text, so the process type is written as an SQL literal with its
    // quotes doubled: A'B becomes 'A''B'.
    tipo = QLatin1Char('\'') + tipo.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    // The "where 1 = 1" is there because each condition from condicoes begins with "and" and needs
    // a clause to follow.
    const QString sql =
        QStringLiteral("select g.codigo_grupo \"Código\", g.descricao \"Descrição Grupo\""
                       " from orven_pcp.grupo g join orven_pcp.familia f on f.id_familia = g.id_familia"
                       " where 1 = 1") +
        condicoes(Pesquisa, numero(produto()), tipo,
                  numero(detalhe_.Q_Produto.fieldByName(QStringLiteral("ID_GRUPO")).value()));
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The search has already applied its rules, so the group is read by code alone. Looking it up
    // as Digitado would refuse the primary groups that the search offers.
    const QVariantList grupo = grupoQualificado(Mantido, escolhido);
    if (grupo.isEmpty())
        VerificaGrupoEscolhido(escolhido);
    Q_GrupoProduto.fieldByName(QStringLiteral("ID_GRUPO_ESTRUTURA")).setValue(grupo.value(0));
    db::Field& codigo = Q_GrupoProduto.fieldByName(QStringLiteral("CODIGO_GRUPO"));
    codigo.setValue(escolhido);
    // Done after the field has received the code, so that the choice remembered is the one now in
    // the row.
    grupoEscolhido_.lembra(codigo);
    Q_GrupoProduto.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).setValue(grupo.value(1));
    // A searched group brings its standard yield and replaces the one in the row. A typed code
    // leaves the yield as it is.
    Q_GrupoProduto.fieldByName(QStringLiteral("RENDIMENTO")).setValue(grupo.value(2));
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::DTVComposicaoCODIGO_GRUPOPropertiesValidate(
    QVariant& DisplayValue, QString& ErrorText, bool& Error)
{
    // A blank code is let through so that the cell can be left; the check before the post looks it
    // up and handles it.
    if (DisplayValue.toString().trimmed().isEmpty())
        return;
    DisplayValue = CodigoGrupoDigitado(DisplayValue.toString());
    // Text that gives no valid code skips the lookup and is refused in the same way as an unknown
    // group.
    const QVariantList grupo =
        DisplayValue.isNull() ? QVariantList() : grupoQualificado(Digitado, DisplayValue);
    if (grupo.isEmpty()) {
        ErrorText = QStringLiteral("Grupo não encontrado ou já adicionado!");
        Error = true;
        return;
    }
    // The id and description are written here, while the code itself goes back to the grid through
    // DisplayValue.
    Q_GrupoProduto.fieldByName(QStringLiteral("ID_GRUPO_ESTRUTURA")).setValue(grupo.value(0));
    Q_GrupoProduto.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).setValue(grupo.value(1));
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::Q_GrupoProdutoAfterOpen(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("RENDIMENTO")).setDisplayFormat(QStringLiteral(",0.00%"));
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::Q_GrupoProdutoAfterInsert(db::DataSet& DataSet)
{
    // Forgets what was searched for an earlier row, so that it plays no part in the check of this
    // one.
    grupoEscolhido_.esquece();
    // The yield starts at 0, which the check before the post refuses. The user has to enter one,
    // or get it with a searched group.
    estruturaCorte().setDefaults(DataSet);
    DataSet.fieldByName(QStringLiteral("ID_ESTRUTURA_CORTE"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_ESTRUTURA_CORTE")));
    DataSet.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto());
    DataSet.fieldByName(QStringLiteral("ID_GRUPO"))
        .setValue(detalhe_.Q_Produto.fieldByName(QStringLiteral("ID_GRUPO")).value());
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::Q_GrupoProdutoBeforePost(db::DataSet& DataSet)
{
    if (DataSet.fieldByName(QStringLiteral("RENDIMENTO")).asFloat() <= 0) {
        Advertencia(QStringLiteral("O Rendimento deve ser maior que 0 (zero)!"));
        grdComposicao->setFocus();
        grdComposicao->setFocusedColumn(Rendimento);
        db::abort();
    }
    const db::Field& codigo = DataSet.fieldByName(QStringLiteral("CODIGO_GRUPO"));
    const bool novo = DataSet.state() == db::DataSetState::Insert;
    // An edited row counts as changed when its code differs from the stored one. The row that
    // keeps its group uses Mantido, because under Gravacao its own record would make the group
    // look taken. Changing a yield from 10 to 12 is therefore checked with Mantido, while
    // replacing group 7 by 9 requires 9 to be free for the product.
    const bool trocado = !novo && Alterado(codigo);
    const QVariantList grupo = grupoQualificado(novo || trocado ? Gravacao : Mantido, codigo.value());
    if (grupo.isEmpty()) {
        // Comes before the general warning, so that a searched group deleted in the meantime can
        // be reported for what it is.
        VerificaGrupoEscolhido(grupoEscolhido_, codigo);
        Advertencia(QStringLiteral("O Grupo informado não foi encontrado ou já foi adicionado."));
        db::abort();
    }
    db::Field& estrutura = DataSet.fieldByName(QStringLiteral("ID_GRUPO_ESTRUTURA"));
    // Notes the group being replaced, whose copies must leave the mirrors: when 7 becomes 9, this
    // holds 7. It is assigned on each accepted post, with null for a new row or a kept group, so a
    // value left by a delete that did not go through cannot cause a wrong removal.
    grupoRemovido_ = trocado ? estrutura.oldValue() : QVariant();
    estrutura.setValue(grupo.value(0));
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::Q_GrupoProdutoAfterPost(db::DataSet&)
{
    grupoEscolhido_.esquece();
    // The exchange empties the member as it is read, so the noted group is used once even if the
    // write fails. The flag true asks for the missing pairs to be copied to the mirrors.
    gravaComEspelhos(std::exchange(grupoRemovido_, {}), true);
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::Q_GrupoProdutoBeforeDelete(db::DataSet& DataSet)
{
    grupoRemovido_ = DataSet.fieldByName(QStringLiteral("ID_GRUPO_ESTRUTURA")).value();
}

void TF_ParametrosRendimentoDetalheEstruturaCortes::Q_GrupoProdutoAfterDelete(db::DataSet&)
{
    // A delete adds no pair, so the copying is turned off and the mirrors just lose the group
    // noted before.
    gravaComEspelhos(std::exchange(grupoRemovido_, {}), false);
}

// Writes the cached change together with its effect on every mirror of the current group.
// `removido` is the group whose copies go, or null for none, and `copia` tells whether missing
// pairs are added afterwards. A database error undoes all of it, so original and mirrors do not
// drift apart.
void TF_ParametrosRendimentoDetalheEstruturaCortes::gravaComEspelhos(const QVariant& removido, bool copia)
{
    db::Transaction transacao(*Q_GrupoProduto.database());
    try {
        // Read again at each write, so that mirrors created or removed while the dialog is open
        // are taken into account.
        Q_GrupoEspelho.close();
        Q_GrupoEspelho.paramByName(QStringLiteral("id_grupo")).setValue(grupo());
        Q_GrupoEspelho.open();
        // Runs an action for each mirror group. It starts from the first row each time, because
        // one write may walk the list twice, once to delete and once to copy.
        const auto espelhos = [this](const std::function<void(const QVariant&)>& acao) {
            for (Q_GrupoEspelho.first(); !Q_GrupoEspelho.eof(); Q_GrupoEspelho.next())
                acao(Q_GrupoEspelho.fieldByName(QStringLiteral("ID_GRUPO")).value());
        };
        if (!removido.isNull())
            espelhos([&](const QVariant& espelho) {
                Executa(excluiCopia(), {{"id_grupo_espelho", espelho},
                                        {"sequencial_produto", produto()},
                                        {"id_grupo_estrutura", removido}});
            });
        // Must come before the copying, which reads the original's rows from the table and would
        // not find the new group while it is still in the cache.
        Q_GrupoProduto.applyUpdates();
        if (copia)
            espelhos([&](const QVariant& espelho) {
                Executa(copiaEstrutura(), {{"id_grupo_espelho", espelho},
                                           {"id_grupo", grupo()},
                                           {"sequencial_produto", produto()}});
            });
        transacao.commit();
    } catch (const db::DatabaseError&) {
        // The rollback precedes the reopening, so the list is read without the half-done changes
        // of this transaction.
        transacao.rollback();
        reabre();
        throw;
    }
    // Left until the transaction is committed: cleared earlier, the cache would treat as saved a
    // change that a failing copy could still undo.
    Q_GrupoProduto.commitUpdates();
}

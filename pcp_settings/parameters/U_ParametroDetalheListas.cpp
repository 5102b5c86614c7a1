/*
 * Runs the editable lists of the parameter window: label numbers, users who may release or reverse
 * production, pallet users, return products and products with quarter labels. Setting up ties each
 * query to its grid and buttons; the Abre methods then read the lists for the current parameter
 * row and must run again when that row changes. A posted row goes through its after-post event to
 * aplica, which writes it at once, apart from the window's own save. The quarter-label list is the
 * exception: it is a flag on the product, set by a direct UPDATE. Handlers check the window's
 * rights and its read-only state before they change anything.
 */
#include "U_ParametroDetalheListas.h"

#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include "C_PesquisaGlobal5.h"
#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametroDetalhe.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/UpdateTable.h"
#include "grid/Grid.h"
#include "ui/Focus.h"
#include "ui/Keys.h"
#include "ui/Messages.h"

using U_ComandosDiretos::Confirma;

namespace {

const QString PerguntaExclusao = QStringLiteral("Deseja excluir registro?");
// One text for two refusals: validaUsuario gives it for a name that is unknown or already listed,
// and the before-post check for a row left without a user.
const QString UsuarioRecusado = QStringLiteral("Usuário não encontrado ou já cadastrado!");
/// Whether a release or reversal row names no user.
bool semUsuario(const db::DataSet& lista)
{
    // Trimmed, so a user made only of spaces counts as none.
    return lista.fieldByName(QStringLiteral("USUARIO")).asString().trimmed().isEmpty();
}

/// The "Imprime Empresa" column of the label numbers.
constexpr int ColunaImprimeEmpresa = 2;

// The key and the company are marked OnInsert: the after-insert handler sets them and nothing here
// changes them afterwards. The other four columns are those DBGrid2 shows.
const db::UpdateTable parametroEtiqueta{
    "/*PRG #4883*/",
    "orven_pcp.parametro_numero_etiqueta",
    {"id_parametro_numero_etiqueta"},
    {
        {"id_parametro_numero_etiqueta", {}, db::Written::OnInsert},
        {"codigo_empresa", {}, db::Written::OnInsert},
        {"empresa"},
        {"formato_numero_caixa"},
        {"imprime_empresa"},
        {"numero_etiqueta"},
    },
};

// DESCRICAO_TIPO of the select is left out on purpose: it is worked out by a CASE and is no column
// of the table. The same holds for the two descriptions of the reversal list below.
const db::UpdateTable permissoes{
    {},
    "ORVEN_PCP.PARAMETRO_USUARIO_LIBERACAO",
    {"ID_PARAMETRO_USUARIO_LIBERACAO"},
    {
        {"ID_PARAMETRO_USUARIO_LIBERACAO", {}, db::Written::OnInsert},
        {"CODIGO_EMPRESA", {}, db::Written::OnInsert},
        {"USUARIO"},
        {"TIPO_PERMISSAO", QStringLiteral("A")},
    },
};

const db::UpdateTable permissoesEstorno{
    {},
    "orven_pcp.parametro_usuario_estorno",
    {"id_parametro_usuario_estorno"},
    {
        {"id_parametro_usuario_estorno", {}, db::Written::OnInsert},
        {"codigo_empresa", {}, db::Written::OnInsert},
        {"usuario"},
        {"tipo_permissao_estorno", QStringLiteral("T")},
        {"forma_leitura", QStringLiteral("L")},
    },
};

// The user is the only column that carries a choice; a row is added or deleted whole, since its
// grid is read-only.
const db::UpdateTable usuarioPallet{
    {},
    "ORVEN_PCP.PARAMETROS_USUARIO_PALLET",
    {"ID_PARAMETROS_USUARIO_PALLET"},
    {
        {"ID_PARAMETROS_USUARIO_PALLET", {}, db::Written::OnInsert},
        {"CODIGO_EMPRESA", {}, db::Written::OnInsert},
        {"USUARIO"},
    },
};

// The product is marked OnInsert as well: a row keeps the product it was added with, and only the
// piece kind and the label mark are edited. The product's code and description come from a join
// and are not written.
const db::UpdateTable produtosRetorno{
    {},
    "orven_pcp.parametros_produto_retorno",
    {"id_parametros_produto_retorno"},
    {
        {"id_parametros_produto_retorno", {}, db::Written::OnInsert},
        {"id_parametros", {}, db::Written::OnInsert},
        {"sequencial_produto", {}, db::Written::OnInsert},
        {"tipo_peca_retorno"},
        {"RETORNO_MP_ETIQUETA_POR_PECA", 0},
    },
};

// Runs the select again with the parameters the query already holds; a list whose company may have
// changed needs its parameter set first, or a before-open handler that does it.
void reabre(db::Query& lista)
{
    lista.close();
    lista.open();
}

/// Writes the list's pending change at once. A refusal is raised with the list read again, so that it
/// shows what the database holds.
void aplica(db::Query& lista)
{
    // Updates are cached, so a posted or removed row is still only in memory here. On a refusal
    // the cached change is dropped before the list is reopened; the error then goes on to the
    // caller, so code after a call to aplica runs only when the write succeeded.
    try {
        lista.applyUpdates();
        lista.commitUpdates();
    } catch (const db::DatabaseError&) {
        lista.cancelUpdates();
        reabre(lista);
        throw;
    }
}

// Prepares a list for aplica: changes are cached and written by statements built from the table
// description. This alone saves nothing on a post; the list also needs an after-post handler that
// calls aplica.
void aplicaAoPostar(db::Query& lista, const db::UpdateTable& tabela, db::UpdateSql& atualizacao,
                    db::DataSource& origem)
{
    lista.setCachedUpdates(true);
    atualizacao.setStatements(tabela);
    lista.setUpdateObject(&atualizacao);
    origem.setDataSet(&lista);
}

// Opens the shared search window and hands back the chosen row's value, or null when nothing was
// chosen, which callers must test. The column to return is counted from 1: usuarios() lists code,
// user and name, so 2 gives the user name, while the pallet search lists the user first and passes
// 1.
QVariant pesquisa(const QString& sql, int resultado, int coluna, int operador, const QString& ordem = {})
{
    return F_PesquisaGlobal5->Open(sql, resultado, coluna, operador, pgWordSearch, ordem);
}

/// The pictures of the "Imprime Empresa" mark: an empty box and a ticked one.
QPixmap marca(bool marcada)
{
    QPixmap imagem(13, 13);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setPen(Qt::darkGray);
    // A one-pixel outline of a rectangle 12 wide reaches from pixel 0 to pixel 12, which just
    // fills the 13-pixel picture.
    pintor.drawRect(0, 0, 12, 12);
    if (marcada) {
        pintor.setPen(QPen(Qt::darkGreen, 2));
        pintor.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
    }
    return imagem;
}

} // namespace

// Valid only because this class is a base of the window: the cast is unchecked, so an object that
// is not a TF_ParametroDetalhe must never be made from it.
TF_ParametroDetalhe& TListasParametroDetalhe::janela()
{
    return static_cast<TF_ParametroDetalhe&>(*this);
}

const TF_ParametroDetalhe& TListasParametroDetalhe::janela() const
{
    return static_cast<const TF_ParametroDetalhe&>(*this);
}

// The company as text that fits both a query parameter and SQL put together by hand. Without a
// company it gives the word NULL, which keeps such SQL well formed; a comparison with NULL then
// matches no row.
QString TListasParametroDetalhe::empresa() const
{
    const QString codigo = janela().MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asDecimalText();
    return codigo.isEmpty() ? QStringLiteral("NULL") : codigo;
}

QVariant TListasParametroDetalhe::idParametros() const
{
    return janela().MainTable->fieldByName(QStringLiteral("ID_PARAMETROS")).value();
}

// --- set-up ------------------------------------------------------------------------------------------

void TListasParametroDetalhe::ligaListas()
{
    // The datasets come first, because the grids take their data sources and lookup lists from
    // them. The two pictures must be set before the label grid is drawn, as its cells copy them
    // from Image1 and Image2.
    ligaDataSets();
    ligaGrades();
    ligaBotoes();
    janela().Image1->setPixmap(marca(false));
    janela().Image2->setPixmap(marca(true));
}

void TListasParametroDetalhe::ligaDataSets()
{
    useDataBase(qryParametroEtiqueta, {QStringLiteral("SELECT /*PRG #4883*/ *"),
                                       QStringLiteral("  FROM orven_pcp.parametro_numero_etiqueta"),
                                       QStringLiteral(" WHERE codigo_empresa = :codigo_empresa"),
                                       QStringLiteral(" ORDER BY id_parametro_numero_etiqueta")});
    aplicaAoPostar(qryParametroEtiqueta, parametroEtiqueta, updtParametroEtiqueta, DS_ParametroEtiqueta);

    // The ELSE branch covers 'L' and also a null or unknown type. Its texts are repeated in the
    // lookup query below and, for 'A', in the new-row handler, so a change of wording touches all
    // three.
    useDataBase(
        Q_Permissoes,
        {QStringLiteral("SELECT ID_PARAMETRO_USUARIO_LIBERACAO, CODIGO_EMPRESA, USUARIO, TIPO_PERMISSAO,"),
         QStringLiteral("       CASE TIPO_PERMISSAO"),
         QStringLiteral("         WHEN 'A' THEN 'Liberar e Desabilitar Programação'"),
         QStringLiteral("         WHEN 'D' THEN 'Desabilitar Programação'"),
         QStringLiteral("         ELSE 'Liberar Programação'"), QStringLiteral("       END DESCRICAO_TIPO"),
         QStringLiteral("  FROM ORVEN_PCP.PARAMETRO_USUARIO_LIBERACAO"),
         QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
         QStringLiteral(" ORDER BY ID_PARAMETRO_USUARIO_LIBERACAO")});
    aplicaAoPostar(Q_Permissoes, permissoes, upt_permissoes, DS_Permissoes);
    useDataBase(
        Q_TipoPermissaoProducao,
        {QStringLiteral("SELECT 'A' TIPO, 'Liberar e Desabilitar Programação' \"Descrição\" FROM DUAL"),
         QStringLiteral("UNION ALL"), QStringLiteral("SELECT 'D', 'Desabilitar Programação' FROM DUAL"),
         QStringLiteral("UNION ALL"), QStringLiteral("SELECT 'L', 'Liberar Programação' FROM DUAL")});

    // Here too ELSE stands for the remaining code: 'U' for the kind of reversal and 'A' for the
    // way of reading. The in-memory lists below carry the same codes and texts and must agree with
    // it.
    useDataBase(Q_PermissoesEstornoProducao,
                {QStringLiteral("SELECT id_parametro_usuario_estorno, codigo_empresa, usuario,"),
                 QStringLiteral("       tipo_permissao_estorno, forma_leitura,"),
                 QStringLiteral("       CASE WHEN tipo_permissao_estorno = 'T'"),
                 QStringLiteral("            THEN 'Permite Estornar qualquer Etiqueta'"),
                 QStringLiteral("            ELSE 'Permite Estornar somente a última etiqueta gerada'"),
                 QStringLiteral("       END permissao_estorno_descricao,"),
                 QStringLiteral("       CASE WHEN forma_leitura = 'L' THEN 'Leitor'"),
                 QStringLiteral("            WHEN forma_leitura = 'M' THEN 'Manual'"),
                 QStringLiteral("            ELSE 'Ambas (Leitor e Manual)'"),
                 QStringLiteral("       END forma_leitura_descricao"),
                 QStringLiteral("  FROM orven_pcp.parametro_usuario_estorno"),
                 QStringLiteral(" WHERE codigo_empresa = :codigo_empresa"),
                 QStringLiteral(" ORDER BY id_parametro_usuario_estorno")});
    aplicaAoPostar(Q_PermissoesEstornoProducao, permissoesEstorno, UPD_PermissoesEstornoProducao,
                   DS_PermissoesEstornoProducao);
    // These two lookup lists never touch the database. They are filled once, here, so this set-up
    // must not run twice, or their entries would be added again.
    for (grid::MemDataSet* lista : {&MD_TipoPermissao, &MD_FormaLeitor}) {
        lista->addFieldDef(QStringLiteral("CODIGO"), db::DataType::String, 2);
        lista->addFieldDef(QStringLiteral("DESCRICAO"), db::DataType::String, 55);
    }
    MD_TipoPermissao.addRecord({QStringLiteral("T"), QStringLiteral("Permite Estornar qualquer Etiqueta")});
    MD_TipoPermissao.addRecord(
        {QStringLiteral("U"), QStringLiteral("Permite Estornar somente a última etiqueta gerada")});
    MD_FormaLeitor.addRecord({QStringLiteral("L"), QStringLiteral("Leitor")});
    MD_FormaLeitor.addRecord({QStringLiteral("M"), QStringLiteral("Manual")});
    MD_FormaLeitor.addRecord({QStringLiteral("A"), QStringLiteral("Ambas (Leitor e Manual)")});

    useDataBase(Q_UsuarioAlterarComportamento,
                {QStringLiteral("SELECT ID_PARAMETROS_USUARIO_PALLET, CODIGO_EMPRESA, USUARIO"),
                 QStringLiteral("  FROM ORVEN_PCP.PARAMETROS_USUARIO_PALLET"),
                 QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                 QStringLiteral(" ORDER BY ID_PARAMETROS_USUARIO_PALLET")});
    aplicaAoPostar(Q_UsuarioAlterarComportamento, usuarioPallet, UPD_UsuarioAlterarComportamento,
                   DS_UsuarioAlterarComportamento);

    // The query is tied to the parameter row and not to the company as the user lists are. The
    // select begins with all columns of the stored row and takes the product's code and
    // description only for display.
    useDataBase(Q_ProdutosRetornoMP,
                {QStringLiteral("SELECT r.*, p.codigo_produto, p.descricao descricao_produto"),
                 QStringLiteral("  FROM orven_pcp.parametros_produto_retorno r"),
                 QStringLiteral("  JOIN orven_ven.produto p ON p.sequencial_produto = r.sequencial_produto"),
                 QStringLiteral(" WHERE r.id_parametros = :id_parametros"),
                 QStringLiteral(" ORDER BY p.codigo_produto")});
    aplicaAoPostar(Q_ProdutosRetornoMP, produtosRetorno, UpdateSQLProdutosRetornoMP, DS_ProdutosRetornoMP);
    // Numbers, as the stored piece kinds are.
    useDataBase(Q_TipoPeca,
                {QStringLiteral("SELECT 1::numeric ID, 'Traseiro' DESCRICAO FROM ORVEN.CONFIG_ORVEN"),
                 QStringLiteral("UNION ALL"),
                 QStringLiteral("SELECT 2::numeric, 'P.A.' FROM ORVEN.CONFIG_ORVEN"),
                 QStringLiteral("UNION ALL"),
                 QStringLiteral("SELECT 3::numeric, 'Dianteiro' FROM ORVEN.CONFIG_ORVEN")});

    // No company parameter: the flag belongs to the product, so this list is the same for every
    // company.
    useDataBase(Q_ProdutoImpressao,
                {QStringLiteral("SELECT CODIGO_PRODUTO, DESCRICAO, IMPRIME_ETIQUETA_QUARTEIO"),
                 QStringLiteral("  FROM ORVEN_VEN.PRODUTO"),
                 QStringLiteral(" WHERE IMPRIME_ETIQUETA_QUARTEIO = 1"),
                 QStringLiteral(" ORDER BY DESCRICAO")});
    // Only a data source and no cached updates: marcaProduto changes the flag with its own
    // statement and the list is then read again.
    DS_ProdutoImpressao.setDataSet(&Q_ProdutoImpressao);

    // Turns a member function into the callable that a dataset event expects. The result holds
    // this object's pointer, so the events must not fire once the object is gone.
    const auto evento = [this](void (TListasParametroDetalhe::*handler)(db::DataSet&)) {
        return [this, handler](db::DataSet& DataSet) { (this->*handler)(DataSet); };
    };
    // A new row gets its key and company on insert, and a posted one is written on post. Both
    // links are needed: without the second, the change would stay cached and never reach the
    // table.
    qryParametroEtiqueta.afterInsert = evento(&TListasParametroDetalhe::qryParametroEtiquetaAfterInsert);
    qryParametroEtiqueta.afterPost = evento(&TListasParametroDetalhe::qryParametroEtiquetaAfterPost);
    // Defaults are no change of the user's: a new row left untouched is given up, never refused.
    Q_Permissoes.onNewRecord = evento(&TListasParametroDetalhe::Q_PermissoesAfterInsert);
    Q_Permissoes.afterPost = evento(&TListasParametroDetalhe::Q_PermissoesAfterPost);
    // Sets the company whenever this list is opened, which is why a plain reabre() is enough for
    // it, while the other company lists have the parameter set by their Abre methods.
    Q_PermissoesEstornoProducao.beforeOpen =
        evento(&TListasParametroDetalhe::Q_PermissoesEstornoProducaoBeforeOpen);
    Q_PermissoesEstornoProducao.onNewRecord =
        evento(&TListasParametroDetalhe::Q_PermissoesEstornoProducaoAfterInsert);
    Q_PermissoesEstornoProducao.afterPost =
        evento(&TListasParametroDetalhe::Q_PermissoesEstornoProducaoAfterPost);
    Q_UsuarioAlterarComportamento.afterInsert =
        evento(&TListasParametroDetalhe::Q_UsuarioAlterarComportamentoAfterInsert);
    Q_UsuarioAlterarComportamento.afterPost =
        evento(&TListasParametroDetalhe::Q_UsuarioAlterarComportamentoAfterPost);
    Q_ProdutosRetornoMP.afterInsert = evento(&TListasParametroDetalhe::Q_ProdutosRetornoMPAfterInsert);
    Q_ProdutosRetornoMP.afterPost = evento(&TListasParametroDetalhe::Q_ProdutosRetornoMPAfterPost);
    // This list also writes on delete, so its delete button calls remove() and nothing more. The
    // other editable lists have no such event and call aplica themselves after remove().
    Q_ProdutosRetornoMP.afterDelete = evento(&TListasParametroDetalhe::Q_ProdutosRetornoMPAfterDelete);
    // A release or reversal row is never written without a user: what the user gave it is not dropped
    // without a word either.
    const std::pair<db::Query*, grid::Grid*> listasUsuario[] = {
        {&Q_Permissoes, janela().cxGridPermissaoUsuario},
        {&Q_PermissoesEstornoProducao, janela().View_EstornoProducao}};
    // Reached by rows that PostaUsuario did not cancel, such as a new release row whose type was
    // changed to 'D' while the user stayed blank. The warning is shown, the cursor goes to the
    // user column, and the abort stops the post before anything is cached for writing.
    for (const auto& [lista, grade] : listasUsuario) {
        lista->beforePost = [grade](db::DataSet& DataSet) {
            if (!semUsuario(DataSet))
                return;
            ui::messageDlg(UsuarioRecusado, ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
            if (ui::focusIfPossible(grade))
                grade->setFocusedColumn(0);
            db::abort();
        };
    }
}

void TListasParametroDetalhe::ligaGrades()
{
    TF_ParametroDetalhe& j = janela();
    // The order of the pairs gives the column numbers used further down, so a column put in the
    // middle shifts them. Titles hold accented letters and are read as UTF-8; field names are
    // plain ASCII.
    const auto colunas = [](grid::Grid* grade, db::DataSource& origem,
                            std::initializer_list<std::pair<const char*, const char*>> lista) {
        grade->setDataSource(&origem);
        for (const auto& [campo, titulo] : lista)
            grade->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    };
    // "imprime_empresa" is third here, which is index 2, the value of ColunaImprimeEmpresa. The
    // drawing, click, key and read-only handlers all find the mark by that number.
    colunas(j.DBGrid2, DS_ParametroEtiqueta,
            {{"empresa", "Empresa"},
             {"formato_numero_caixa", "Formato Nº Caixa"},
             {"imprime_empresa", "Imprime Empresa"},
             {"numero_etiqueta", "Nº Etiqueta"}});
    j.DBGrid2->column(ColunaImprimeEmpresa).setAlignment(Qt::AlignCenter);
    j.DBGrid2->column(ColunaImprimeEmpresa).setHeaderAlignment(Qt::AlignCenter);
    j.DBGrid2->setAutoAppend(true);
    j.DBGrid2->onDrawColumnCell = [this](QPainter& Canvas, const QRect& Rect, int Row,
                                         const grid::Column& Column) {
        DBGrid2DrawColumnCell(Canvas, Rect, Row, Column);
    };
    j.DBGrid2->onCellClick = [this](int, grid::Column& Column) { DBGrid2CellClick(Column); };
    j.DBGrid2->onDblClick = [this] { DBGrid2DblClick(); };
    ui::setOnKeyDown(j.DBGrid2->view(), [this](int& Key) { DBGrid2KeyDown(Key); });
    // This one hangs directly on a Qt signal, and an exception must not travel out through Qt's
    // signal delivery, hence the guard around the handler.
    QObject::connect(j.DBGrid2, &grid::Grid::focusedColumnChanged, &j,
                     [this] { ui::guard([this] { DBGrid2ColEnter(); }); });

    colunas(j.cxGridPermissaoUsuario, DS_Permissoes,
            {{"USUARIO", "Usuário"}, {"TIPO_PERMISSAO", "Tipo Permissão"}});
    grid::Column& usuario = j.cxGridPermissaoUsuario->column(0);
    usuario.setName(QStringLiteral("cxGridPermissaoUsuarioColumn1"));
    usuario.setEditor(grid::EditorKind::Button);
    usuario.onButtonClick = [this](grid::Column&) { cxGridPermissaoUsuarioColumn1PropertiesButtonClick(); };
    // Checks a user typed by hand as the search already does for a picked one. The table name
    // passed here is the one behind the list, so that duplicates are looked for in the right
    // place.
    usuario.onValidate = [this](grid::Column&, QVariant& valor, QString& erro, bool& recusado) {
        validaUsuario(Q_Permissoes, QStringLiteral("ORVEN_PCP.PARAMETRO_USUARIO_LIBERACAO"), valor, erro,
                      recusado);
    };
    // The cell shows the description while the row stores the letter, for example 'D' for
    // "Desabilitar Programação".
    j.cxGridPermissaoUsuario->column(1).setEditor(grid::EditorKind::Lookup);
    j.cxGridPermissaoUsuario->column(1).setLookup(&Q_TipoPermissaoProducao, QStringLiteral("TIPO"),
                                                  QStringLiteral("Descrição"));

    colunas(
        j.View_EstornoProducao, DS_PermissoesEstornoProducao,
        {{"usuario", "Usuário"}, {"tipo_permissao_estorno", "Tipo Permissão"}, {"forma_leitura", "Forma"}});
    grid::Column& estorno = j.View_EstornoProducao->column(0);
    estorno.setName(QStringLiteral("View_EstornoProducaoUSUARIO"));
    estorno.setEditor(grid::EditorKind::Button);
    estorno.onButtonClick = [this](grid::Column&) { View_EstornoProducaoUSUARIOPropertiesButtonClick(); };
    estorno.onValidate = [this](grid::Column&, QVariant& valor, QString& erro, bool& recusado) {
        validaUsuario(Q_PermissoesEstornoProducao, QStringLiteral("orven_pcp.parametro_usuario_estorno"),
                      valor, erro, recusado);
    };
    j.View_EstornoProducao->column(1).setEditor(grid::EditorKind::Lookup);
    j.View_EstornoProducao->column(1).setLookup(&MD_TipoPermissao, QStringLiteral("CODIGO"),
                                                QStringLiteral("DESCRICAO"));
    j.View_EstornoProducao->column(2).setEditor(grid::EditorKind::Lookup);
    j.View_EstornoProducao->column(2).setLookup(&MD_FormaLeitor, QStringLiteral("CODIGO"),
                                                QStringLiteral("DESCRICAO"));

    colunas(j.cxGridUsuarioAlterarComportamentoDBTV, DS_UsuarioAlterarComportamento,
            {{"ID_PARAMETROS_USUARIO_PALLET", "Código"},
             {"CODIGO_EMPRESA", "Código Empresa"},
             {"USUARIO", "Usuários Autorizados"}});
    // The key and the company stay as columns but are hidden; only the user name is of interest to
    // the reader of this list.
    j.cxGridUsuarioAlterarComportamentoDBTV->column(0).setVisible(false);
    j.cxGridUsuarioAlterarComportamentoDBTV->column(1).setVisible(false);

    colunas(j.cxGrid2DBTableViewProdutosRetornoMP, DS_ProdutosRetornoMP,
            {{"codigo_produto", "Código"},
             {"descricao_produto", "Produto"},
             {"tipo_peca_retorno", "Tipo Peça Retorno"},
             {"RETORNO_MP_ETIQUETA_POR_PECA", "Gerar uma Etiqueta por Peça"}});
    grid::Grid* retorno = j.cxGrid2DBTableViewProdutosRetornoMP;
    // Code and description belong to the product table, so they can't be changed here. To replace
    // a product, its row is deleted and another is added.
    retorno->column(0).setReadOnly(true);
    retorno->column(1).setReadOnly(true);
    retorno->column(2).setEditor(grid::EditorKind::Lookup);
    retorno->column(2).setLookup(&Q_TipoPeca, QStringLiteral("ID"), QStringLiteral("DESCRICAO"));
    // A choice made in this column or the next is posted as soon as it is made, and so written
    // through the after-post event. This is why PostaListas needs no step for this grid.
    retorno->column(2).setImmediatePost(true);
    retorno->column(3).setEditor(grid::EditorKind::CheckBox);
    // Ticked stores 1 and unticked 0, the same 0 that a new row receives in its after-insert
    // handler.
    retorno->column(3).setCheckValues(1, 0);
    retorno->column(3).setImmediatePost(true);

    colunas(j.grdProdutosImpressoes, DS_ProdutoImpressao,
            {{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Descrição"}});
    // Several products can be picked here, and btnExcluirProdutoImpClick unmarks each selected
    // row.
    j.grdProdutosImpressoes->setMultiSelect(true);
    // These two lists change only through their buttons; typing into them would bypass the
    // searches that supply their users and products.
    for (grid::Grid* grade : {j.cxGridUsuarioAlterarComportamentoDBTV, j.grdProdutosImpressoes})
        grade->setReadOnly(true);
    for (grid::Grid* grade : {j.DBGrid2, j.cxGridPermissaoUsuario, j.View_EstornoProducao,
                              j.cxGridUsuarioAlterarComportamentoDBTV, retorno, j.grdProdutosImpressoes}) {
        grade->refreshColumns();
        grade->setColumnsFitWidth(true);
    }
    // Leaving a user list or its row posts the pending row, or cancels it without a user.
    const std::pair<grid::Grid*, db::Query*> listasUsuario[] = {
        {j.cxGridPermissaoUsuario, &Q_Permissoes}, {j.View_EstornoProducao, &Q_PermissoesEstornoProducao}};
    // Two ways lead out of a row, to another row or out of the grid, and each must settle it;
    // otherwise a half-filled row would stay open behind the user's back.
    for (const auto& [grade, lista] : listasUsuario) {
        ui::setOnExit(grade, [this, lista] { PostaUsuario(*lista); });
        grade->onLeaveRow = [this, lista] { PostaUsuario(*lista); };
        grade->setEscapeCancelsRow();
    }
}

void TListasParametroDetalhe::ligaBotoes()
{
    TF_ParametroDetalhe& j = janela();
    // Each button is bound to its handler here and nowhere else in this code, so a new button
    // needs a pair in this table. The rights are checked in the handlers, not by leaving a button
    // unbound.
    const std::pair<QPushButton*, void (TListasParametroDetalhe::*)()> botoes[] = {
        {j.SpeedButton27, &TListasParametroDetalhe::SpeedButton27Click},
        {j.SpeedButton28, &TListasParametroDetalhe::SpeedButton28Click},
        {j.SpeedButton29, &TListasParametroDetalhe::SpeedButton29Click},
        {j.btnAddPermissoes, &TListasParametroDetalhe::btnAddPermissoesClick},
        {j.btnExcluir, &TListasParametroDetalhe::btnExcluirClick},
        {j.SpeedButton7, &TListasParametroDetalhe::SpeedButton7Click},
        {j.SpeedButton15, &TListasParametroDetalhe::SpeedButton15Click},
        {j.btnIncluirUsuarioAlterarComportamento,
         &TListasParametroDetalhe::btnIncluirUsuarioAlterarComportamentoClick},
        {j.btnExcluirUsuarioAlterarComportamento,
         &TListasParametroDetalhe::btnExcluirUsuarioAlterarComportamentoClick},
        {j.SpeedButton17, &TListasParametroDetalhe::SpeedButton17Click},
        {j.bExcluirProdutoRetornoMP, &TListasParametroDetalhe::bExcluirProdutoRetornoMPClick},
        {j.btnInserirProdutoImp, &TListasParametroDetalhe::btnInserirProdutoImpClick},
        {j.btnExcluirProdutoImp, &TListasParametroDetalhe::btnExcluirProdutoImpClick},
    };
    for (const auto& [botao, handler] : botoes)
        ui::connect(botao, &QPushButton::clicked, &j, handler);
    j.SpeedButton7->setToolTip(QStringLiteral("Inclui Usuário Estorno Produção"));
    j.SpeedButton15->setToolTip(QStringLiteral("Exclui Usuário  Estorno Produção"));
    j.btnIncluirUsuarioAlterarComportamento->setToolTip(
        QStringLiteral("Inclui Usuário Alterar Comportamento"));
    j.btnExcluirUsuarioAlterarComportamento->setToolTip(
        QStringLiteral("Exclui Usuário  Alterar Comportamento"));
}

// --- opening -----------------------------------------------------------------------------------------

void TListasParametroDetalhe::AbreNumerosEtiqueta()
{
    // Closed first, so that the new company takes effect: a parameter is read when the query
    // opens. The two methods that follow keep the same order of close, set and open.
    qryParametroEtiqueta.close();
    qryParametroEtiqueta.paramByName(QStringLiteral("codigo_empresa")).setAsDecimalText(empresa());
    qryParametroEtiqueta.open();
    // Typing into an empty list starts its first row, where rows may be added.
    const TF_ParametroDetalhe& j = janela();
    j.DBGrid2->setAutoAppend(!j.NO_Insert && !j.SomenteLeitura());
}

void TListasParametroDetalhe::AbreUsuariosPallet()
{
    Q_UsuarioAlterarComportamento.close();
    Q_UsuarioAlterarComportamento.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsDecimalText(empresa());
    Q_UsuarioAlterarComportamento.open();
}

// Opens the two user lists, the return products and the lookup lists their cells choose from. The
// lookups are read here too, so that a stored code can be shown by its description.
void TListasParametroDetalhe::AbrePermissoes()
{
    Q_Permissoes.close();
    Q_Permissoes.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsDecimalText(empresa());
    Q_Permissoes.open();
    reabre(Q_TipoPermissaoProducao);
    MD_TipoPermissao.close();
    MD_TipoPermissao.open();
    MD_FormaLeitor.close();
    MD_FormaLeitor.open();
    reabre(Q_PermissoesEstornoProducao);
    reabre(Q_TipoPeca);
    Q_ProdutosRetornoMP.close();
    Q_ProdutosRetornoMP.paramByName(QStringLiteral("id_parametros")).setValue(idParametros());
    Q_ProdutosRetornoMP.open();
    const TF_ParametroDetalhe& j = janela();
    // The update right decides whether cells may be typed into. The label grid is included
    // although AbreNumerosEtiqueta opens its list, so a full refresh of the window needs both
    // methods.
    for (grid::Grid* grade :
         {j.DBGrid2, j.cxGridPermissaoUsuario, j.View_EstornoProducao, j.cxGrid2DBTableViewProdutosRetornoMP})
        grade->setReadOnly(j.NO_Update || j.SomenteLeitura());
}

void TListasParametroDetalhe::AbreProdutosImpressao()
{
    reabre(Q_ProdutoImpressao);
}

// --- shared ------------------------------------------------------------------------------------------

void TListasParametroDetalhe::SalvaParametro()
{
    // Used by add handlers before they touch their list. When the parameter row is being edited it
    // is saved and then put back into editing; otherwise there is nothing to save and the window's
    // state is left alone.
    TF_ParametroDetalhe& j = janela();
    if (!j.MainTable->editing())
        return;
    j.Grava();
    j.Altera();
}

void TListasParametroDetalhe::PostaListas()
{
    TF_ParametroDetalhe& j = janela();
    // A list cell still being typed into is left first, as a click elsewhere leaves it: what it holds goes
    // into its row, and a value its list refused stops here with its message.
    grid::checkRefusedValues(&j);
    // Each of the three grids is asked whether the focused widget lies inside it, since a cell
    // being typed into has an editor of its own below the grid. Taking the focus away makes that
    // editor hand over its value before the rows are posted.
    const QWidget* foco = j.focusWidget();
    for (const grid::Grid* grade : {j.DBGrid2, j.cxGridPermissaoUsuario, j.View_EstornoProducao}) {
        if (foco && grade->isAncestorOf(foco))
            ui::takeFocusAway(&j);
    }
    // Any open label row is posted as it stands, while the two user lists go through PostaUsuario,
    // which can also give an empty row up. A refusal raises an error and leaves the lists after it
    // unposted.
    if (qryParametroEtiqueta.editing())
        qryParametroEtiqueta.post();
    PostaUsuario(Q_Permissoes);
    PostaUsuario(Q_PermissoesEstornoProducao);
}

// Settles an open row in one of three ways. Not editing: nothing happens. New and untouched, with
// just its defaults: cancelled without a message. Anything else is posted, and if it still lacks a
// user the before-post check refuses it.
void TListasParametroDetalhe::PostaUsuario(db::DataSet& Lista)
{
    if (!Lista.editing())
        return;
    if (semUsuario(Lista) && !Lista.modified())
        Lista.cancel();
    else
        Lista.post();
}

// Builds the search for employees who can still be added to a list: those with a user name that
// the list's table does not yet hold for this company. With ativos set, only those whose SITUACAO
// is 'A' are offered.
QString TListasParametroDetalhe::usuarios(const QString& tabela, bool ativos) const
{
    // The inner USUARIO IS NOT NULL matters: a single null in the set would make NOT IN true for
    // nobody and leave the search empty. Without a company the inner select finds nothing, so no
    // one is excluded.
    return QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", USERNAME \"Usuário\", NOME \"Nome\"\n"
                          "  FROM ORVEN_RH.FUNCIONARIO\n"
                          " WHERE USERNAME IS NOT NULL%1\n"
                          "   AND USERNAME NOT IN (SELECT USUARIO FROM %2\n"
                          "                         WHERE CODIGO_EMPRESA = %3 AND USUARIO IS NOT NULL)")
        .arg(ativos ? QStringLiteral("\n   AND SITUACAO = 'A'") : QString(), tabela, empresa());
}

// Accepts a typed user when an employee has that name and no other row of the list holds it for
// this company. It does not look at SITUACAO, so an employee outside the active ones can still be
// typed.
void TListasParametroDetalhe::validaUsuario(db::DataSet& lista, const QString& tabela, QVariant& valor,
                                            QString& erro, bool& recusado) const
{
    const QString usuario = valor.toString().trimmed();
    // An empty cell passes here; the before-post check deals with a missing user when the row is
    // about to be saved.
    if (usuario.isEmpty())
        return;
    // The row's key is taken as the first field, so the selects of both user lists must go on
    // naming their key column first.
    const QVariant chave = lista.fields().first()->value();
    // The row itself is left out by its key, so retyping its own user is no duplicate. If row 7
    // holds ANA, typing ANA in row 7 passes, but in row 8 it finds row 7 and is refused. A null
    // key becomes -1, because a comparison with null would never be true and would hide every
    // duplicate.
    const bool valido = U_ComandosDiretos::Existe(
        {QStringLiteral("SELECT 1 FROM ORVEN_RH.FUNCIONARIO F"),
         QStringLiteral(" WHERE F.USERNAME = :usuario"),
         QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM %1 L").arg(tabela),
         QStringLiteral("                    WHERE L.CODIGO_EMPRESA = %1 AND L.USUARIO = F.USERNAME")
             .arg(empresa()),
         QStringLiteral("                      AND L.%1 <> :chave)").arg(lista.fields().first()->name())},
        {{"usuario", usuario}, {"chave", chave.isNull() ? QVariant(-1) : chave}});
    if (valido) {
        // The trimmed name replaces what was typed, so the stored user equals the one that was
        // checked.
        valor = usuario;
        return;
    }
    erro = UsuarioRecusado;
    recusado = true;
}

void TListasParametroDetalhe::marcaProduto(const QString& codigo, int valor)
{
    const QStringList marca = {QStringLiteral("UPDATE ORVEN_VEN.PRODUTO"),
                               QStringLiteral("   SET IMPRIME_ETIQUETA_QUARTEIO = :valor"),
                               QStringLiteral(" WHERE CODIGO_PRODUTO = :codigo")};
    // Marked or unmarked by another user already is no change lost; a product no longer there is told.
    if (U_ComandosDiretos::Executa(marca, {{"valor", valor}, {"codigo", codigo}}) == 0)
        throw db::RecordChanged(marca.join(QLatin1Char('\n')));
}

// --- label numbers -----------------------------------------------------------------------------------

void TListasParametroDetalhe::SpeedButton27Click()
{
    TF_ParametroDetalhe& j = janela();
    if (j.NO_Insert || j.SomenteLeitura())
        return;
    SalvaParametro();
    // An empty list gets no append(): the focus is enough there, because typing into the grid
    // starts the first row by itself.
    if (!qryParametroEtiqueta.isEmpty())
        qryParametroEtiqueta.append();
    j.DBGrid2->setFocus();
    j.DBGrid2->setFocusedColumn(0);
}

void TListasParametroDetalhe::SpeedButton28Click()
{
    TF_ParametroDetalhe& j = janela();
    // Only from browsing: a row already being edited or added keeps its state and its pending
    // values.
    if (j.NO_Update || j.SomenteLeitura() || qryParametroEtiqueta.state() != db::DataSetState::Browse)
        return;
    qryParametroEtiqueta.edit();
    j.DBGrid2->setFocus();
    j.DBGrid2->setFocusedColumn(0);
}

void TListasParametroDetalhe::DBGrid2DblClick()
{
    SpeedButton28Click();
}

void TListasParametroDetalhe::SpeedButton29Click()
{
    TF_ParametroDetalhe& j = janela();
    if (j.NO_Delete || j.SomenteLeitura())
        return;
    if (!j.MainTable->editing())
        j.MainTable->edit();
    if (qryParametroEtiqueta.isEmpty() || !Confirma(QStringLiteral("Deseja excluir o registro ?")))
        return;
    // remove() takes the row out of the list in memory, and aplica sends the deletion. If the
    // database refuses it, the row is back in the list once it has been read again.
    qryParametroEtiqueta.remove();
    aplica(qryParametroEtiqueta);
}

void TListasParametroDetalhe::DBGrid2DrawColumnCell(QPainter& Canvas, const QRect& Rect, int Row,
                                                    const grid::Column& Column)
{
    if (janela().DBGrid2->indexOf(Column) != ColunaImprimeEmpresa)
        return;
    // The value is asked for by row number, because the grid paints many rows while the dataset
    // stands on one; reading the current value would draw the same mark in all of them.
    const QVariant valor = qryParametroEtiqueta.fieldByName(Column.fieldName()).valueAt(Row);
    if (valor.isNull())
        return;
    // 1 draws the ticked box and any other value the empty one; a null cell was left without a
    // picture above.
    const QLabel* imagem = valor.toInt() == 1 ? janela().Image2 : janela().Image1;
    // The picture sits at a fixed distance from the cell's corner: with the cell at left 200 and
    // top 50 it is drawn at 240 and 52, whatever the column's width.
    Canvas.drawPixmap(Rect.left() + 40, Rect.top() + 2, imagem->pixmap());
}

void TListasParametroDetalhe::DBGrid2CellClick(grid::Column& Column)
{
    if (janela().DBGrid2->indexOf(Column) == ColunaImprimeEmpresa)
        alternaImprimeEmpresa();
}

void TListasParametroDetalhe::DBGrid2KeyDown(int& Key)
{
    if (Key == Qt::Key_Space && janela().DBGrid2->focusedColumn() == ColunaImprimeEmpresa) {
        alternaImprimeEmpresa();
        // Clearing the key marks it as handled, so the space is not typed into the cell as well.
        Key = 0;
    }
}

// Shared by the click and the space bar, so both obey the same rules. An empty mark is not
// switched: it has no value to reverse and is filled in by typing.
void TListasParametroDetalhe::alternaImprimeEmpresa()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Update || j.SomenteLeitura() || qryParametroEtiqueta.isEmpty())
        return;
    db::Field& imprime = qryParametroEtiqueta.fieldByName(QStringLiteral("imprime_empresa"));
    if (imprime.isNull())
        return;
    if (!qryParametroEtiqueta.editing())
        qryParametroEtiqueta.edit();
    // 1 becomes 0 and everything else becomes 1. The post that follows writes the row at once,
    // including other cells of it that were still being edited.
    imprime.setValue(imprime.asInteger() == 1 ? 0 : 1);
    qryParametroEtiqueta.post();
}

void TListasParametroDetalhe::DBGrid2ColEnter()
{
    // The mark is typed only into an empty cell; a set one is toggled.
    grid::Grid* grade = janela().DBGrid2;
    // The dataset is tested for being open and not empty before the field is read, because the
    // focus can change column while the list is closed or has no row.
    const bool marcada = grade->focusedColumn() == ColunaImprimeEmpresa && qryParametroEtiqueta.active() &&
                         !qryParametroEtiqueta.isEmpty() &&
                         !qryParametroEtiqueta.fieldByName(QStringLiteral("imprime_empresa")).isNull();
    grade->column(ColunaImprimeEmpresa).setReadOnly(marcada);
}

// The user types neither of these values. The key is drawn from the sequence when the row is
// started, so a row given up later leaves a gap in the numbers, which does no harm.
void TListasParametroDetalhe::qryParametroEtiquetaAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("id_parametro_numero_etiqueta"))
        .setValue(ProximoSequencial(QStringLiteral("orven_pcp.sq_parametro_numero_etiqueta")));
    DataSet.fieldByName(QStringLiteral("codigo_empresa")).setAsDecimalText(empresa());
}

void TListasParametroDetalhe::qryParametroEtiquetaAfterPost(db::DataSet&)
{
    aplica(qryParametroEtiqueta);
}

// --- release of production scheduling ----------------------------------------------------------------

void TListasParametroDetalhe::btnAddPermissoesClick()
{
    TF_ParametroDetalhe& j = janela();
    if (j.NO_Insert || j.SomenteLeitura())
        return;
    // The pending row is settled first. If it is refused, the error ends this method here and no
    // second row is started on top of it.
    PostaUsuario(Q_Permissoes);
    Q_Permissoes.insert();
    j.cxGridPermissaoUsuario->setFocus();
    j.cxGridPermissaoUsuario->setFocusedColumn(0);
}

void TListasParametroDetalhe::cxGridPermissaoUsuarioColumn1PropertiesButtonClick()
{
    const TF_ParametroDetalhe& j = janela();
    // Decides which right applies. Pressed while nothing is being edited, the button starts a new
    // row and does not change the current one, so it needs the insert right, as in a row still
    // being added. In a stored row being edited it replaces the user and needs the update right.
    const bool novo = !Q_Permissoes.editing() || Q_Permissoes.state() == db::DataSetState::Insert;
    if (j.SomenteLeitura() || (novo ? j.NO_Insert : j.NO_Update))
        return;
    if (!Q_Permissoes.editing())
        Q_Permissoes.insert();
    // Employees who are not active are offered here as well, unlike in the search behind the add
    // button of the reversal list.
    const QVariant usuario =
        pesquisa(usuarios(QStringLiteral("ORVEN_PCP.PARAMETRO_USUARIO_LIBERACAO"), false), 2, 2, 3);
    if (usuario.isNull())
        return; // the row stays for the user to type
    Q_Permissoes.fieldByName(QStringLiteral("USUARIO")).setValue(usuario);
    Q_Permissoes.post();
}

void TListasParametroDetalhe::btnExcluirClick()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Delete || j.SomenteLeitura())
        return;
    // An open row is settled before the deletion: an untouched new one is dropped, and the
    // question then refers to a stored row.
    PostaUsuario(Q_Permissoes);
    if (Q_Permissoes.isEmpty() || !Confirma(PerguntaExclusao))
        return;
    Q_Permissoes.remove();
    aplica(Q_Permissoes);
}

// Bound to the new-record event in spite of its name, so these defaults don't count as changes and
// PostaUsuario can drop the row if nothing else is entered.
void TListasParametroDetalhe::Q_PermissoesAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("ID_PARAMETRO_USUARIO_LIBERACAO"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_PARAMETRO_USUARIO_LIBERACAO")));
    DataSet.fieldByName(QStringLiteral("TIPO_PERMISSAO")).setValue(QStringLiteral("A"));
    // The description is set by hand because the CASE of the select has not run for a row that is
    // not yet stored.
    DataSet.fieldByName(QStringLiteral("DESCRICAO_TIPO"))
        .setValue(QStringLiteral("Liberar e Desabilitar Programação"));
    DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsDecimalText(empresa());
}

void TListasParametroDetalhe::Q_PermissoesAfterPost(db::DataSet&)
{
    aplica(Q_Permissoes);
}

// --- reversal of production labels -------------------------------------------------------------------

void TListasParametroDetalhe::SpeedButton7Click()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Insert || j.SomenteLeitura())
        return;
    SalvaParametro();
    PostaUsuario(Q_PermissoesEstornoProducao);
    // The user is asked for before the row is started, so giving up the search leaves nothing to
    // undo. Only active employees are offered.
    const QVariant usuario =
        pesquisa(usuarios(QStringLiteral("orven_pcp.parametro_usuario_estorno"), true), 2, 2, 1);
    if (usuario.isNull())
        return;
    Q_PermissoesEstornoProducao.insert();
    Q_PermissoesEstornoProducao.fieldByName(QStringLiteral("usuario")).setValue(usuario);
    Q_PermissoesEstornoProducao.post();
}

void TListasParametroDetalhe::View_EstornoProducaoUSUARIOPropertiesButtonClick()
{
    const TF_ParametroDetalhe& j = janela();
    const bool novo = !Q_PermissoesEstornoProducao.editing() ||
                      Q_PermissoesEstornoProducao.state() == db::DataSetState::Insert;
    if (j.SomenteLeitura() || (novo ? j.NO_Insert : j.NO_Update))
        return;
    if (!Q_PermissoesEstornoProducao.editing())
        Q_PermissoesEstornoProducao.insert();
    const QVariant usuario =
        pesquisa(usuarios(QStringLiteral("orven_pcp.parametro_usuario_estorno"), false), 2, 2, 3);
    // Giving up the search also gives up the row, together with other changes not yet posted in
    // it. The release list differs here: there the row stays open for typing.
    if (usuario.isNull()) {
        Q_PermissoesEstornoProducao.cancel();
        return;
    }
    Q_PermissoesEstornoProducao.fieldByName(QStringLiteral("usuario")).setValue(usuario);
    Q_PermissoesEstornoProducao.post();
}

void TListasParametroDetalhe::SpeedButton15Click()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Delete || j.SomenteLeitura())
        return;
    PostaUsuario(Q_PermissoesEstornoProducao);
    if (Q_PermissoesEstornoProducao.isEmpty() || !Confirma(PerguntaExclusao))
        return;
    Q_PermissoesEstornoProducao.remove();
    aplica(Q_PermissoesEstornoProducao);
    // Read again after the write, so the list also shows what other users have changed in the
    // meantime.
    reabre(Q_PermissoesEstornoProducao);
}

void TListasParametroDetalhe::Q_PermissoesEstornoProducaoBeforeOpen(db::DataSet&)
{
    Q_PermissoesEstornoProducao.paramByName(QStringLiteral("codigo_empresa")).setAsDecimalText(empresa());
}

// A new row may reverse any label ('T') and reads by scanner ('L'). Each code is set together with
// its description and the pairs must match the CASE texts of the select.
void TListasParametroDetalhe::Q_PermissoesEstornoProducaoAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("id_parametro_usuario_estorno"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_PARAMETRO_USUARIO_ESTORNO")));
    DataSet.fieldByName(QStringLiteral("codigo_empresa")).setAsDecimalText(empresa());
    DataSet.fieldByName(QStringLiteral("tipo_permissao_estorno")).setValue(QStringLiteral("T"));
    DataSet.fieldByName(QStringLiteral("permissao_estorno_descricao"))
        .setValue(QStringLiteral("Permite Estornar qualquer Etiqueta"));
    DataSet.fieldByName(QStringLiteral("forma_leitura")).setValue(QStringLiteral("L"));
    DataSet.fieldByName(QStringLiteral("forma_leitura_descricao")).setValue(QStringLiteral("Leitor"));
}

void TListasParametroDetalhe::Q_PermissoesEstornoProducaoAfterPost(db::DataSet&)
{
    aplica(Q_PermissoesEstornoProducao);
}

// --- pallet users ------------------------------------------------------------------------------------

void TListasParametroDetalhe::btnIncluirUsuarioAlterarComportamentoClick()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Insert || j.SomenteLeitura())
        return;
    // Has a select of its own instead of usuarios(), because it lists no employee code; the user
    // name is therefore the first column and the one returned.
    const QVariant usuario = pesquisa(
        QStringLiteral("SELECT USERNAME \"Usuário\", NOME \"Nome\"\n"
                       "  FROM ORVEN_RH.FUNCIONARIO\n"
                       " WHERE USERNAME IS NOT NULL\n"
                       "   AND SITUACAO = 'A'\n"
                       "   AND USERNAME NOT IN (SELECT USUARIO FROM ORVEN_PCP.PARAMETROS_USUARIO_PALLET\n"
                       "                         WHERE CODIGO_EMPRESA = %1 AND USUARIO IS NOT NULL)")
            .arg(empresa()),
        1, 2, 1);
    if (usuario.isNull())
        return;
    // insert() fills in the key and company through the after-insert handler, the picked user
    // completes the row, and post() writes it. The read-only grid leaves no other way to add one.
    Q_UsuarioAlterarComportamento.insert();
    Q_UsuarioAlterarComportamento.fieldByName(QStringLiteral("USUARIO")).setValue(usuario);
    Q_UsuarioAlterarComportamento.post();
}

void TListasParametroDetalhe::btnExcluirUsuarioAlterarComportamentoClick()
{
    const TF_ParametroDetalhe& j = janela();
    // The question comes last in the condition, so it is asked only when there is a row and it may
    // be deleted.
    if (j.NO_Delete || j.SomenteLeitura() || Q_UsuarioAlterarComportamento.isEmpty() ||
        !Confirma(PerguntaExclusao))
        return;
    Q_UsuarioAlterarComportamento.remove();
    aplica(Q_UsuarioAlterarComportamento);
    reabre(Q_UsuarioAlterarComportamento);
}

void TListasParametroDetalhe::Q_UsuarioAlterarComportamentoAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("ID_PARAMETROS_USUARIO_PALLET"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_PARAMETROS_USUARIO_PALLET")));
    DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsDecimalText(empresa());
}

void TListasParametroDetalhe::Q_UsuarioAlterarComportamentoAfterPost(db::DataSet&)
{
    aplica(Q_UsuarioAlterarComportamento);
}

// --- return products ---------------------------------------------------------------------------------

void TListasParametroDetalhe::SpeedButton17Click()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Insert || j.SomenteLeitura())
        return;
    // Saved first, so that the products never point at a row that is not stored.
    SalvaParametro();
    // Products already listed for this parameter row are left out of the search, so the same one
    // can't be picked twice. The value returned is the product's internal number, not the code the
    // user sees.
    const QVariant produto =
        pesquisa(QStringLiteral(
                     "SELECT sequencial_produto \"ID\", codigo_produto \"Código\", descricao \"Descrição\"\n"
                     "  FROM orven_ven.v_produto\n"
                     " WHERE tipo_classificacao = 'CCO'\n"
                     "   AND ativo = 'D'\n"
                     "   AND sequencial_produto NOT IN (SELECT sequencial_produto\n"
                     "                                    FROM orven_pcp.parametros_produto_retorno\n"
                     "                                   WHERE id_parametros = '%1')")
                     .arg(janela().MainTable->fieldByName(QStringLiteral("ID_PARAMETROS")).asDecimalText()),
                 1, 3, 1, QStringLiteral("Código"));
    if (produto.isNull())
        return;
    Q_ProdutosRetornoMP.insert();
    // The key and the parameter row are set here, since this list's after-insert handler gives
    // only the label mark.
    Q_ProdutosRetornoMP.fieldByName(QStringLiteral("id_parametros_produto_retorno"))
        .setValue(ProximoSequencial(QStringLiteral("orven_pcp.sq_parametros_produto_retorno")));
    Q_ProdutosRetornoMP.fieldByName(QStringLiteral("id_parametros")).setValue(idParametros());
    Q_ProdutosRetornoMP.fieldByName(QStringLiteral("sequencial_produto")).setValue(produto);
    // The new row is not read back after the write, so the product's code and description are
    // fetched and copied into it; without this the two read-only cells would stay blank until the
    // list is opened again.
    db::Query dados;
    useDataBase(dados, {QStringLiteral("SELECT codigo_produto, descricao, tipo_peca FROM orven_ven.produto"),
                        QStringLiteral(" WHERE sequencial_produto = :sequencial_produto")});
    dados.paramByName(QStringLiteral("sequencial_produto")).setValue(produto);
    dados.open();
    Q_ProdutosRetornoMP.fieldByName(QStringLiteral("codigo_produto"))
        .setValue(dados.fieldByName(QStringLiteral("codigo_produto")).value());
    Q_ProdutosRetornoMP.fieldByName(QStringLiteral("descricao_produto"))
        .setValue(dados.fieldByName(QStringLiteral("descricao")).value());
    const db::Field& tipoPeca = dados.fieldByName(QStringLiteral("tipo_peca"));
    // The piece kind is taken from the product. A missing kind or 0 becomes 1, "Traseiro" in the
    // lookup list, while a 2 stays 2 and shows as "P.A.". The user can still change it in the
    // grid.
    Q_ProdutosRetornoMP.fieldByName(QStringLiteral("tipo_peca_retorno"))
        .setValue(tipoPeca.isNull() || tipoPeca.asFloat() == 0 ? QVariant(1) : tipoPeca.value());
    Q_ProdutosRetornoMP.post();
}

void TListasParametroDetalhe::bExcluirProdutoRetornoMPClick()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Delete || j.SomenteLeitura() || Q_ProdutosRetornoMP.isEmpty() ||
        !Confirma(QStringLiteral("Deseja excluir o registro?")))
        return;
    // Nothing more is called here: the after-delete event passes the deletion to aplica.
    Q_ProdutosRetornoMP.remove();
}

void TListasParametroDetalhe::Q_ProdutosRetornoMPAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("RETORNO_MP_ETIQUETA_POR_PECA")).setValue(0);
}

void TListasParametroDetalhe::Q_ProdutosRetornoMPAfterPost(db::DataSet&)
{
    aplica(Q_ProdutosRetornoMP);
}

void TListasParametroDetalhe::Q_ProdutosRetornoMPAfterDelete(db::DataSet&)
{
    aplica(Q_ProdutosRetornoMP);
}

// --- quarter-label products --------------------------------------------------------------------------

void TListasParametroDetalhe::btnInserirProdutoImpClick()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Insert || j.SomenteLeitura())
        return;
    // COALESCE makes a product whose flag was never set count as 0, so it is offered too. The
    // first column, the product's code, is returned and is what marcaProduto searches by.
    const QVariant codigo =
        pesquisa(QStringLiteral("SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\"\n"
                                "  FROM ORVEN_VEN.PRODUTO\n"
                                " WHERE COALESCE(IMPRIME_ETIQUETA_QUARTEIO, 0) = 0\n"
                                " ORDER BY DESCRICAO"),
                 1, 2, 3);
    if (codigo.isNull())
        return;
    marcaProduto(codigo.toString(), 1);
    // The flag was changed behind the list's back by a direct statement, so the list must be read
    // again to show the product.
    AbreProdutosImpressao();
}

void TListasParametroDetalhe::btnExcluirProdutoImpClick()
{
    const TF_ParametroDetalhe& j = janela();
    if (j.NO_Delete || j.SomenteLeitura() || !Confirma(PerguntaExclusao))
        return;
    if (!Q_ProdutoImpressao.isEmpty()) {
        const db::Field& codigo = Q_ProdutoImpressao.fieldByName(QStringLiteral("CODIGO_PRODUTO"));
        // valueAt reads the code of each selected row without moving the dataset, and each product
        // is unmarked by a statement of its own. The list is read again only after the loop,
        // because the selected row numbers refer to the list as it was before.
        for (int linha : j.grdProdutosImpressoes->selectedRows())
            marcaProduto(codigo.valueAt(linha).toString(), 0);
    }
    AbreProdutosImpressao();
}

/*
 * Runs the "Rendimento Desossa" report from a form of filters, where 0 in a code means no
 * restriction. The code fields have a search button and an exit handler that looks the code up and
 * shows its description. The production orders reach the queries as list ChaveOrdens of
 * CLAUSULA_IN, filled from the memo or, when that is blank, from the filters. GeraRelatorio checks
 * the period, LeDados fills the list and opens the queries in one snapshot, and mostraRelatorio
 * builds the layout over the open queries and prints or previews it.
 */
#include "U_RRendimentoDesossa.h"

#include <stdexcept>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "C_PesquisaMultiplaSelecao.h"
#include "Rotinas.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "U_ORVEN_Clausula.h"
#include "U_Preview.h"
#include "U_RRendimentoDesossaLayout.h"
#include "U_RRendimentoDesossaSQL.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/Snapshot.h"
#include "report/PrinterDevice.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

TF_RRendimentoDesossa* F_RRendimentoDesossa = nullptr;

namespace {

const QString Todas = QStringLiteral("<Todas>");
const QString Todos = QStringLiteral("<Todos>");
// The same key stands as a plain 1 in the SQL of btnOrdemProducaoClick and
// PreencheClausulaFiltros, so a change here must be made there too.
constexpr int ChaveOrdens = 1;

// The column order matters: carregaLista takes the first column as the key and the second as the
// text. The third is not listed, but setParametrosExecucao reads it from the row of the chosen
// company.
const QStringList SqlEmpresa{
    QStringLiteral("SELECT e.codigo_empresa,"),
    QStringLiteral("       concat(to_char(e.codigo_empresa, '09'), ' - ', e.razao_social) AS razao_social,"),
    QStringLiteral("       p.metodo_rendimento_ponderado"),
    QStringLiteral("  FROM orven_fis.empresa e"),
    QStringLiteral("  JOIN orven_pcp.parametros p ON p.codigo_empresa = e.codigo_empresa"),
    QStringLiteral(" WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM orven.empresas_permitidas)")};

// The first SELECT adds the "<Todas>" row, whose id 0 sorts ahead of positive ids. With :empresa =
// 0 the CASE compares codigo_empresa with itself, so the lines of all permitted companies come;
// with :empresa = 3 only those of company 3. trim_scale drops trailing zeros, so an id 12.00 is
// shown as 12.
const QStringList SqlLinha{
    QStringLiteral("SELECT 0 AS id_linha_producao, '<Todas>' AS descricao"),
    QStringLiteral("UNION ALL"),
    QStringLiteral(
        "SELECT lp.id_linha_producao, concat(trim_scale(lp.id_linha_producao), ' - ', lp.descricao)"),
    QStringLiteral("  FROM orven_pcp.linha_producao lp"),
    QStringLiteral(" WHERE lp.tipo_processo = 'D'"),
    QStringLiteral(
        "   AND lp.codigo_empresa = CASE WHEN :empresa = 0 THEN lp.codigo_empresa ELSE :empresa END"),
    QStringLiteral("   AND lp.codigo_empresa IN (SELECT codigo_empresa FROM orven.empresas_permitidas)"),
    QStringLiteral(" ORDER BY 1")};

db::Query* novaConsulta(QObject* parent, const QStringList& sql)
{
    // The parent owns the query and deletes it with itself. Only the statement is set here;
    // opening or running it is left to the caller.
    auto* query = new db::Query(parent);
    useDataBase(*query, sql);
    return query;
}

/// The value of an integer-only edit (0 when empty).
qlonglong inteiro(const QLineEdit* edit)
{
    // Empty text converts to 0, the value the filters take as "no restriction".
    return edit->text().trimmed().toLongLong();
}

QString numero(qlonglong value)
{
    return QString::number(value);
}

QString dataSql(const QDate& date)
{
    // The server reads the text with a fixed mask, so ShortDateFormat must give day, month and
    // four-digit year in that order: 5 March 2024 has to arrive as 05/03/2024.
    return QStringLiteral("to_date('%1', 'DD/MM/YYYY')").arg(date.toString(ShortDateFormat));
}

/// Writes a code chosen in a search into its integer edit.
void escreveCodigo(QLineEdit* edit, const QVariant& codigo)
{
    // Going through an integer normalises the answer of the search to plain digits, the form the
    // edit's validator accepts and inteiro reads back.
    edit->setText(numero(codigo.toLongLong()));
}

} // namespace

TF_RRendimentoDesossa::TF_RRendimentoDesossa(QWidget* owner)
    : TF_RRendimentoDesossa(owner, U_RRendimentoDesossaSQL::variantePadrao())
{}

TF_RRendimentoDesossa::TF_RRendimentoDesossa(QWidget* owner,
                                             const U_RRendimentoDesossaSQL::Variante& variante)
    : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_RRendimentoDesossa"));
    setWindowTitle(QStringLiteral("Rendimento Desossa"));
    Ui::TF_RRendimentoDesossa::setupUi(ClientArea);

    Q_Empresa = novaConsulta(this, SqlEmpresa);
    Q_Linha = novaConsulta(this, SqlLinha);
    Q_MateriaPrimaExecucao = novaConsulta(this, U_RRendimentoDesossaSQL::MateriaPrimaDaExecucao());
    // The variant shapes this main query and the two that compute the cuts. The two sub-report
    // queries take no variant.
    Q_Relatorio = novaConsulta(this, U_RRendimentoDesossaSQL::Q_Relatorio(variante));
    Q_Cabecalho = novaConsulta(this, U_RRendimentoDesossaSQL::ParametrosCabecalho());
    // The cuts have two pairs of queries, plain and by contract, each made of one that computes
    // and one that reads. AbreConsultas picks the pair by the contract check box.
    Q_CortesExecucao = novaConsulta(this, U_RRendimentoDesossaSQL::CortesDaExecucao(variante));
    Q_CortesExecucaoContrato =
        novaConsulta(this, U_RRendimentoDesossaSQL::CortesDaExecucaoContrato(variante));
    Q_SubRelatorio = novaConsulta(this, U_RRendimentoDesossaSQL::Q_SubRelatorio());
    Q_SubRelatorioContrato = novaConsulta(this, U_RRendimentoDesossaSQL::Q_SubRelatorioContrato());

    // Whole numbers only: what these edits hold is written into search statements.
    const std::pair<QLineEdit*, QToolButton*> pesquisas[] = {{nedtFamilia, btnFamilia},
                                                             {nedtLote, btnLote},
                                                             {nedtRecepcaoProduto, btnRecepcao},
                                                             {edtOpMae, btnOpMae}};
    for (const auto& [edit, button] : pesquisas) {
        // Limits the code to 0 through 2147483647. The edit owns the validator, so nothing has to
        // release it.
        edit->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), edit));
        auto* f3 = new QAction(edit);
        f3->setShortcut(Qt::Key_F3);
        // The shortcut answers only while its own edit has the focus. This lets all these fields
        // share F3 without Qt finding the key ambiguous.
        f3->setShortcutContext(Qt::WidgetShortcut);
        edit->addAction(f3);
        connect(f3, &QAction::triggered, button, &QToolButton::click);
    }
    auto* f3Memo = new QAction(edtOrdemProducao);
    f3Memo->setShortcut(Qt::Key_F3);
    f3Memo->setShortcutContext(Qt::WidgetShortcut);
    edtOrdemProducao->addAction(f3Memo);
    connect(f3Memo, &QAction::triggered, btnOrdemProducao, &QToolButton::click);

    // Viewing and printing share one handler; GeraRelatorio later tells them apart by comparing
    // Sender with B_Imprime.
    EventoVisualizaFilho = EventoImprimeFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    onShow = [this] { FormShow(); };
    ui::connect(DBLookupComboBox1, &QComboBox::activated, this,
                &TF_RRendimentoDesossa::DBLookupComboBox1CloseUp);
    ui::connect(dblLinhaProducao, &QComboBox::activated, this,
                &TF_RRendimentoDesossa::dblLinhaProducaoCloseUp);
    ui::connect(btnFamilia, &QToolButton::clicked, this, &TF_RRendimentoDesossa::btnFamiliaClick);
    ui::connect(btnLote, &QToolButton::clicked, this, &TF_RRendimentoDesossa::btnLoteClick);
    ui::connect(btnRecepcao, &QToolButton::clicked, this, &TF_RRendimentoDesossa::btnRecepcaoClick);
    ui::connect(btnOpMae, &QToolButton::clicked, this, &TF_RRendimentoDesossa::btnOpMaeClick);
    ui::connect(btnOrdemProducao, &QToolButton::clicked, this, &TF_RRendimentoDesossa::btnOrdemProducaoClick);
    // The search buttons call these same exit handlers after writing the chosen code, so a typed
    // code and a picked one go through the same lookup.
    ui::setOnExit(nedtFamilia, [this] { nedtFamiliaExit(); });
    ui::setOnExit(nedtLote, [this] { nedtLoteExit(); });
    ui::setOnExit(nedtRecepcaoProduto, [this] { nedtRecepcaoProdutoExit(); });
    ui::setOnExit(edtOpMae, [this] { edtOpMaeExit(); });
    ui::setOnExit(edtOrdemProducao, [this] { edtOrdemProducaoExit(); });
}

qlonglong TF_RRendimentoDesossa::empresa() const
{
    // The data of an item is the key stored by carregaLista. With nothing selected it is an
    // invalid variant, which converts to 0, and the queries take 0 as any company.
    return DBLookupComboBox1->currentData().toLongLong();
}

qlonglong TF_RRendimentoDesossa::linha() const
{
    // 0 comes both from the "<Todas>" row and from an empty list, and callers then leave the line
    // out of their conditions.
    return dblLinhaProducao->currentData().toLongLong();
}

QString TF_RRendimentoDesossa::periodoSql() const
{
    // Both ends belong to the period, so a single day is the same date twice. The text is meant to
    // follow a column name in a search statement; PreencheClausulaFiltros binds the two dates
    // instead.
    return QStringLiteral("BETWEEN %1 AND %2")
        .arg(dataSql(dtMovimento->date()), dataSql(dtMovimentoFinal->date()));
}

// Fills the list from an open query in row order, so item i is record i + 1. The CloseUp handlers
// depend on this to place the query on the chosen row; sorting or skipping items here would break
// them.
void TF_RRendimentoDesossa::carregaLista(QComboBox* lista, db::Query& query)
{
    lista->clear();
    const db::Field& chave = *query.fields()[0];
    const db::Field& texto = *query.fields()[1];
    for (int row = 0; row < query.recordCount(); ++row)
        lista->addItem(texto.valueAt(row).toString(), chave.valueAt(row).toLongLong());
}

// Prepares the form at each showing. The company comes first, because the lines and the reception
// panel depend on it.
void TF_RRendimentoDesossa::FormShow()
{
    Q_Empresa->close();
    Q_Empresa->open();
    carregaLista(DBLookupComboBox1, *Q_Empresa);
    // If the current company is not among the permitted ones, findData answers -1 and std::max
    // turns that into 0, the first row.
    DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(EmpresaAtual().toLongLong())));
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so the
    // handler is called by hand to load the lines of the company.
    DBLookupComboBox1CloseUp();

    const QDate hoje = DataServidor().date();
    dtMovimentoFinal->setDate(hoje);
    dtMovimento->setDate(hoje);
    // Returns to "<Todas>": the handler called above keeps the line chosen in an earlier showing
    // if the company has it.
    dblLinhaProducao->setCurrentIndex(dblLinhaProducao->findData(0));
    dblLinhaProducaoCloseUp();
    // The rows belong to the database session and not to the form, so a list from an earlier
    // showing could still be there.
    LimpaClausulaIn(ChaveOrdens);

    const QVariant relaciona =
        BuscaCampo(QStringLiteral("orven_pcp.parametros"), QStringLiteral("relaciona_recepcao_com_op"),
                   QStringLiteral("codigo_empresa"), {}, empresa());
    // Only the value 1 turns the reception panel on; null counts as off. DadosRelatorio later
    // reads the panel's hidden state to decide whether the heading includes the reception.
    const bool recepcao = !relaciona.isNull() && relaciona.toInt() == 1;
    pnlRecepcao->setVisible(recepcao);
    pnlRecepcao->setEnabled(recepcao);
}

void TF_RRendimentoDesossa::DBLookupComboBox1CloseUp()
{
    // Records count from 1, so item 2 is record 3. The position matters beyond the list:
    // setParametrosExecucao reads METODO_RENDIMENTO_PONDERADO from the current row.
    if (DBLookupComboBox1->currentIndex() >= 0)
        Q_Empresa->setRecNo(DBLookupComboBox1->currentIndex() + 1);
    // Saved before carregaLista clears the list. The query is then closed and opened again so that
    // it runs for the new company.
    const QVariant escolhida = dblLinhaProducao->currentData();
    Q_Linha->close();
    Q_Linha->paramByName(QStringLiteral("empresa")).setAsInteger(empresa());
    Q_Linha->open();
    carregaLista(dblLinhaProducao, *Q_Linha);
    // the chosen line stays when the company has it; otherwise "<Todas>", the first row
    dblLinhaProducao->setCurrentIndex(std::max(0, dblLinhaProducao->findData(escolhida)));
    dblLinhaProducaoCloseUp();
}

void TF_RRendimentoDesossa::dblLinhaProducaoCloseUp()
{
    // Keeps Q_Linha on the row shown in the list; "<Todas>", item 0, is record 1. An empty list
    // has index -1 and leaves the query where it is.
    if (dblLinhaProducao->currentIndex() >= 0)
        Q_Linha->setRecNo(dblLinhaProducao->currentIndex() + 1);
}

void TF_RRendimentoDesossa::btnFamiliaClick()
{
    nedtFamilia->setFocus();
    TF_PesquisaGlobal5Report& pesquisa = *F_PesquisaGlobal5Report;
    // The added row with code 0 lets the user drop the family filter from within the search.
    pesquisa.parametrosPesquisa.Sql =
        QStringLiteral("select codigo_familia as \"Código Família\", descricao as \"Descrição\", ativo"
                       " from orven_pcp.familia"
                       " union all select 0, '<Todas>', 0"
                       " order by \"Código Família\"");
    const std::optional<QStringList> escolha = pesquisa.Open();
    // OK over an empty list answers an empty text: the family stays
    if (!escolha || escolha->isEmpty() || escolha->first().isEmpty())
        return;
    bool ok = false;
    // Checked here instead of using inteiro, because a text that is no number would become 0 and
    // quietly widen the report to all families.
    const qlonglong codigo = escolha->first().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("Família inválida: %1").arg(escolha->first()).toStdString());
    nedtFamilia->setText(numero(codigo));
    nedtFamiliaExit();
}

void TF_RRendimentoDesossa::nedtFamiliaExit()
{
    const qlonglong codigo = inteiro(nedtFamilia);
    // Code 0 gets its fixed label without asking the database.
    lblFamilia->setText(codigo == 0
                            ? Todas
                            : BuscaCampo(QStringLiteral("ORVEN_PCP.FAMILIA"), QStringLiteral("descricao"),
                                         QStringLiteral("codigo_familia"), {}, codigo)
                                  .toString());
}

// Builds the statement used both by the lot search and by the check in nedtLoteExit, so a typed
// lot is accepted under the same family and line filters as a picked one. The condition 1 = 1 lets
// each filter start with "and": family 12 with no line adds just "and f.codigo_familia = 12".
QString TF_RRendimentoDesossa::SqlPesquisaLote() const
{
    QString sql =
        QStringLiteral("select pl.numero_lote as \"Nº Lote\", pl.descricao as \"Descrição\""
                       " from orven_pcp.parametro_lote pl"
                       " join orven_pcp.familia_lote fl on fl.id_parametro_lote = pl.id_parametro_lote"
                       " join orven_pcp.familia f on f.id_familia = fl.id_familia"
                       " where 1 = 1");
    if (inteiro(nedtFamilia) != 0)
        sql += QStringLiteral(" and f.codigo_familia = ") + numero(inteiro(nedtFamilia));
    // The filter goes through the company of the chosen line, since parametro_lote is matched here
    // by codigo_empresa and not by a line id.
    if (linha() != 0)
        sql += QStringLiteral(
                   " and pl.codigo_empresa = (select lp.codigo_empresa from orven_pcp.linha_producao lp"
                   " where lp.id_linha_producao = %1)")
                   .arg(numero(linha()));
    return sql + QStringLiteral(" union all select 0, '<Todos>'");
}

void TF_RRendimentoDesossa::btnLoteClick()
{
    nedtLote->setFocus();
    const QVariant lote = F_PesquisaGlobal5->Open(SqlPesquisaLote(), 1, 2, 3, pgWordSearch);
    // A null answer means no lot was chosen, and the field keeps its code and label. Lot 0 is a
    // real answer and clears the filter.
    if (lote.isNull())
        return;
    escreveCodigo(nedtLote, lote);
    nedtLoteExit();
}

void TF_RRendimentoDesossa::nedtLoteExit()
{
    const qlonglong lote = inteiro(nedtLote);
    if (lote == 0) {
        lblLote->setText(Todos);
        return;
    }
    db::Query query;
    // Wrapping the search as a subquery lets the lot be tested on its output column, whatever
    // filters the text contains. The names stay quoted exactly as in SqlPesquisaLote because of
    // their capitals, accents and spaces.
    useDataBase(query, {QStringLiteral("SELECT \"Descrição\" FROM ("), SqlPesquisaLote(),
                        QStringLiteral(") T WHERE \"Nº Lote\" = :lote")});
    query.paramByName(QStringLiteral("lote")).setAsInteger(lote);
    query.open();
    if (query.isEmpty()) {
        nedtLote->setFocus();
        ui::messageBox(QStringLiteral("Lote não encontrado!"), QStringLiteral(".:: Advertência ::."),
                       ui::MsgIcon::Warning, ui::MsgButtons::Ok);
        db::abort(); // the focus stays on the lot
    }
    lblLote->setText(query.fields()[0]->asString());
}

void TF_RRendimentoDesossa::btnOpMaeClick()
{
    edtOpMae->setFocus();
    // Offers the mother orders programmed within the period on the form, on lines of the selected
    // company with tipo_processo 'D'. The line filter is appended before the ORDER BY, which must
    // end the statement.
    QString sql =
        QStringLiteral("select m.id_tabela_pcp_mae as \"Código\", m.descricao as \"Descrição\","
                       " m.data_programacao as \"Data Programação\""
                       " from orven_pcp.tabela_pcp_mae m"
                       " join orven_pcp.linha_producao lp on lp.id_linha_producao = m.id_linha_producao"
                       " where lp.tipo_processo = 'D' and lp.codigo_empresa = %1 and m.data_programacao %2")
            .arg(numero(empresa()), periodoSql());
    if (linha() != 0)
        sql += QStringLiteral(" and m.id_linha_producao = ") + numero(linha());
    sql += QStringLiteral(" order by m.data_programacao desc");
    const QVariant mae = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
    if (mae.isNull())
        return;
    escreveCodigo(edtOpMae, mae);
    edtOpMaeExit();
}

// Accepts the mother order only if it is programmed within the period and, when a line is chosen,
// belongs to that line. Its production orders then take the place of the memo's contents.
void TF_RRendimentoDesossa::edtOpMaeExit()
{
    const qlonglong mae = inteiro(edtOpMae);
    if (mae == 0) {
        lblOpMae->setText(Todas);
        return;
    }
    QString condicao = QStringLiteral("DATA_PROGRAMACAO ") + periodoSql();
    if (linha() != 0)
        condicao += QStringLiteral(" AND ID_LINHA_PRODUCAO = ") + numero(linha());
    const QVariant descricao =
        BuscaCampo(QStringLiteral("ORVEN_PCP.TABELA_PCP_MAE"), QStringLiteral("DESCRICAO"),
                   QStringLiteral("ID_TABELA_PCP_MAE"), condicao, mae);
    if (descricao.isNull()) {
        ui::messageDlg(QStringLiteral("Ordem de Produção Mãe não cadastrada no Sistema!"),
                       ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
        // The refused code goes back to 0 before the abort, so neither the field nor its label
        // carries it into the next report.
        lblOpMae->setText(Todas);
        edtOpMae->setText(QStringLiteral("0"));
        db::abort();
    }
    db::Query ordens;
    useDataBase(ordens,
                {QStringLiteral("SELECT id_tabela_pcp FROM orven_pcp.tabela_pcp"),
                 QStringLiteral(" WHERE id_tabela_pcp_mae = :id_tabela_pcp_mae ORDER BY id_tabela_pcp")});
    ordens.paramByName(QStringLiteral("id_tabela_pcp_mae")).setAsInteger(mae);
    ordens.open();
    QStringList linhas;
    for (ordens.first(); !ordens.eof(); ordens.next())
        linhas << ordens.fields()[0]->asDecimalText();
    // Replaces any orders typed before. Setting the text from code does not run the exit handler,
    // so it is called next to write the clause list and the label from the new text.
    edtOrdemProducao->setPlainText(linhas.join(QLatin1Char('\n')));
    edtOrdemProducaoExit();
    lblOpMae->setText(descricao.toString());
}

// Returns the non-blank lines, trimmed but not checked as numbers. It serves to tell whether the
// memo holds orders at all; PreencheClausulaOrdens does the checking.
QStringList TF_RRendimentoDesossa::ordensMemo() const
{
    QStringList ordens;
    for (const QString& linha : edtOrdemProducao->toPlainText().split(QLatin1Char('\n'))) {
        if (!linha.trimmed().isEmpty())
            ordens << linha.trimmed();
    }
    return ordens;
}

void TF_RRendimentoDesossa::PreencheClausulaOrdens()
{
    LimpaClausulaIn(ChaveOrdens);
    const QStringList linhas = edtOrdemProducao->toPlainText().split(QLatin1Char('\n'));
    QList<int> ordens;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString texto = linhas[i].trimmed();
        if (texto.isEmpty())
            continue;
        bool ok = false;
        // toInt also fails on numbers beyond the int range, so 3000000000 raises the same message
        // as letters do.
        ordens << texto.toInt(&ok);
        if (!ok)
            throw std::runtime_error(
                QStringLiteral("Ordem de Produção inválida na linha %1: \"%2\" não é um número inteiro.")
                    .arg(i + 1)
                    .arg(texto)
                    .toStdString());
    }
    // Reached only when every line was a valid number, so one bad line keeps the whole memo from
    // being inserted. A blank memo gives an empty list and inserts nothing.
    InsereClausulaIn(ChaveOrdens, ordens);
}

void TF_RRendimentoDesossa::edtOrdemProducaoExit()
{
    PreencheClausulaOrdens();
    // A blank memo means every order the filters select, which the label shows as "<Todas>". With
    // orders typed the label is emptied.
    lblOrdemProducao->setText(ordensMemo().isEmpty() ? Todas : QString());
}

void TF_RRendimentoDesossa::btnOrdemProducaoClick()
{
    // The list has to match the memo before the search opens, since the statement below reads it
    // to leave out the orders already there. An invalid line in the memo raises here and the
    // search does not open.
    PreencheClausulaOrdens();
    edtOrdemProducao->setFocus();
    QString sql =
        QStringLiteral("select tp.id_tabela_pcp as \"Ordem de Produção\", tp.descricao as \"Descrição\""
                       " from orven_pcp.tabela_pcp tp"
                       " join orven_pcp.familia f on f.id_familia = tp.id_familia"
                       " where tp.origem = 'P' and tp.data_programacao %1")
            .arg(periodoSql());
    if (linha() != 0)
        sql += QStringLiteral(" and tp.id_linha_producao = ") + numero(linha());
    if (inteiro(nedtFamilia) != 0)
        sql += QStringLiteral(" and f.codigo_familia = ") + numero(inteiro(nedtFamilia));
    if (inteiro(edtOpMae) != 0)
        sql += QStringLiteral(" and coalesce(tp.id_tabela_pcp_mae, 0) = ") + numero(inteiro(edtOpMae));
    // The null test is needed: with a single null in the subquery, NOT IN is true for no order and
    // the search would come up empty.
    sql += QStringLiteral(" and tp.id_tabela_pcp not in (select numero from orven.clausula_in where chave = "
                          "1 and numero is not null)"
                          " order by tp.id_tabela_pcp");

    // This search window is created for one use and released with the pointer, also when Open
    // throws.
    std::unique_ptr<TF_PesquisaMultiplaSelecao> pesquisa(ui::create<TF_PesquisaMultiplaSelecao>(nullptr));
    const std::optional<QStringList> escolha = pesquisa->Open(sql, 1, 2, 3);
    if (!escolha || escolha->isEmpty())
        return;
    // The picked orders are added below the existing ones. They do not repeat them, because the
    // search has already left those out.
    for (const QString& ordem : *escolha)
        edtOrdemProducao->appendPlainText(ordem);
    edtOrdemProducaoExit();
}

void TF_RRendimentoDesossa::btnRecepcaoClick()
{
    // The inner join keeps only receptions tied to a production order; the left join keeps a
    // reception whose entity is not found, with an empty name.
    const QString sql =
        QStringLiteral(
            "select r.id_recepcao_produto as \"Recepção Produto\", r.id_entidade as \"Fornecedor\","
            " e.nome as \"Razão Social\", r.data_recepcao as \"Data Recepção\","
            " r.numero_nota_entrada as \"Nota Entrada\""
            " from orven_ven.recepcao_produto r"
            " join orven_pcp.ordem_producao o on o.id_recepcao_produto = r.id_recepcao_produto"
            " left join orven_ven.entidade e on e.id_entidade = r.id_entidade"
            " where r.codigo_empresa = %1"
            " order by r.id_recepcao_produto desc")
            .arg(numero(empresa()));
    const QVariant recepcao = F_PesquisaGlobal5->Open(sql, 1, 3, 3, pgWordSearch);
    nedtRecepcaoProduto->setFocus();
    if (recepcao.isNull())
        return;
    escreveCodigo(nedtRecepcaoProduto, recepcao);
    nedtRecepcaoProdutoExit();
}

void TF_RRendimentoDesossa::nedtRecepcaoProdutoExit()
{
    const qlonglong recepcao = inteiro(nedtRecepcaoProduto);
    if (recepcao == 0) {
        LblRecepcao->setText(Todos);
        return;
    }
    db::Query query;
    // Applies the company and production-order conditions of the search to a typed code. EXISTS
    // keeps the answer to one row per reception however many orders it has, and no row means the
    // code does not qualify.
    useDataBase(query,
                {QStringLiteral("SELECT e.nome FROM orven_ven.recepcao_produto r"),
                 QStringLiteral("  LEFT JOIN orven_ven.entidade e ON e.id_entidade = r.id_entidade"),
                 QStringLiteral(" WHERE r.id_recepcao_produto = :recepcao AND r.codigo_empresa = :empresa"),
                 QStringLiteral("   AND EXISTS (SELECT 1 FROM orven_pcp.ordem_producao o"),
                 QStringLiteral("                WHERE o.id_recepcao_produto = r.id_recepcao_produto)")});
    query.paramByName(QStringLiteral("recepcao")).setAsInteger(recepcao);
    query.paramByName(QStringLiteral("empresa")).setAsInteger(empresa());
    query.open();
    if (query.isEmpty()) {
        LblRecepcao->clear();
        return;
    }
    LblRecepcao->setText(query.fields()[0]->asString());
    CarregaOrdensRecepcao();
}

// Replaces the memo with the orders tied to the reception. DISTINCT is there because several rows
// of ordem_producao can lead to the same id_tabela_pcp. The clause list is not written here:
// PreencheListaOrdens fills it from the memo when the report runs.
void TF_RRendimentoDesossa::CarregaOrdensRecepcao()
{
    db::Query ordens;
    useDataBase(ordens,
                {QStringLiteral("SELECT DISTINCT o.id_tabela_pcp FROM orven_pcp.ordem_producao o"),
                 QStringLiteral("  JOIN orven_pcp.tabela_pcp tp ON tp.id_tabela_pcp = o.id_tabela_pcp"),
                 QStringLiteral(" WHERE o.id_recepcao_produto = :recepcao ORDER BY 1")});
    ordens.paramByName(QStringLiteral("recepcao")).setAsInteger(inteiro(nedtRecepcaoProduto));
    ordens.open();
    QStringList linhas;
    for (ordens.first(); !ordens.eof(); ordens.next())
        linhas << ordens.fields()[0]->asDecimalText();
    edtOrdemProducao->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TF_RRendimentoDesossa::B_VisualizaClick(QObject* Sender)
{
    GeraRelatorio(Sender);
}

void TF_RRendimentoDesossa::PreencheClausulaFiltros()
{
    LimpaClausulaIn(ChaveOrdens);
    db::Query query;
    useDataBase(
        query,
        {
            QStringLiteral("INSERT INTO orven.clausula_in (chave, numero)"),
            QStringLiteral("SELECT 1, tp.id_tabela_pcp"),
            QStringLiteral("  FROM orven_pcp.tabela_pcp tp"),
            QStringLiteral("  JOIN orven_pcp.familia f ON f.id_familia = tp.id_familia"),
            QStringLiteral(
                "  JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = tp.id_linha_producao"),
            QStringLiteral(" WHERE tp.origem = 'P'"),
            QStringLiteral("   AND lp.codigo_empresa = CASE WHEN :codigo_empresa = 0 THEN lp.codigo_empresa"
                           " ELSE :codigo_empresa END"),
            QStringLiteral("   AND tp.data_programacao BETWEEN :data_inicial AND :data_final"),
            QStringLiteral(
                "   AND tp.id_linha_producao = CASE WHEN :linha_producao = 0 THEN tp.id_linha_producao"
                " ELSE :linha_producao END"),
            QStringLiteral("   AND f.codigo_familia = CASE WHEN :codigo_familia = 0 THEN f.codigo_familia"
                           " ELSE :codigo_familia END"),
        });
    query.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa());
    query.paramByName(QStringLiteral("data_inicial")).setAsDate(dtMovimento->date());
    query.paramByName(QStringLiteral("data_final")).setAsDate(dtMovimentoFinal->date());
    query.paramByName(QStringLiteral("linha_producao")).setAsInteger(linha());
    query.paramByName(QStringLiteral("codigo_familia")).setAsInteger(inteiro(nedtFamilia));
    query.execSQL();
}

// Gives a query the filters of the form. One table of names and values serves queries with
// different parameters, and a name the query does not have is skipped, so a new filter is added
// here once.
void TF_RRendimentoDesossa::setParametrosExecucao(db::Query& query) const
{
    // The method comes from the row on which DBLookupComboBox1CloseUp placed Q_Empresa. Without an
    // open company row it is passed as 0.
    const db::Field* metodo = Q_Empresa->active() && !Q_Empresa->isEmpty()
                                  ? Q_Empresa->findField(QStringLiteral("METODO_RENDIMENTO_PONDERADO"))
                                  : nullptr;
    const std::pair<const char*, QVariant> valores[] = {
        {"DATA_MOVIMENTO", dtMovimento->date()},
        {"DATA_MOVIMENTO_FINAL", dtMovimentoFinal->date()},
        {"PARAMETRO_LOTE", inteiro(nedtLote)},
        {"CODIGO_FAMILIA", inteiro(nedtFamilia)},
        {"ID_LINHA_PRODUCAO", linha()},
        {"CODIGO_EMPRESA", empresa()},
        {"ID_TABELA_PCP_MAE", inteiro(edtOpMae)},
        {"QUEBRALINHAPRODUCAO", qlonglong(ckQuebrarPorLinhaAbate->isChecked() ? 1 : 0)},
        {"METODO_RENDIMENTO_PONDERADO", qlonglong(metodo ? metodo->asInteger() : 0)},
    };
    query.prepare();
    for (const auto& [nome, valor] : valores)
        if (db::Param* param = query.findParam(QLatin1String(nome)))
            param->setValue(valor);
}

void TF_RRendimentoDesossa::GeraRelatorio(QObject* Sender)
{
    // An inverted period selects nothing and would print an empty report.
    if (dtMovimentoFinal->date() < dtMovimento->date()) {
        dtMovimentoFinal->setFocus();
        ui::messageDlg(
            QStringLiteral("Período Programação inválido: a data final (%1) é anterior à data inicial "
                           "(%2).")
                .arg(dtMovimentoFinal->date().toString(ShortDateFormat),
                     dtMovimento->date().toString(ShortDateFormat)),
            ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
        // Ends the run before any query is touched; what an earlier run left open stays as it was.
        db::abort();
    }
    // The data must be read first, because the layout is built over queries that are already open.
    LeDados();
    mostraRelatorio(Sender == B_Imprime);
}

void TF_RRendimentoDesossa::LeDados()
{
    // The orders too are read in the snapshot: those of the period are the orders of that moment.
    db::Snapshot leitura(*Q_Relatorio->database());
    // The list comes before the queries, which would otherwise work with the orders of the
    // previous run.
    PreencheListaOrdens();
    AbreConsultas();
    // Reached only when every query opened without an exception. The layout reads from the open
    // queries after this commit.
    leitura.commit();
}

void TF_RRendimentoDesossa::PreencheListaOrdens()
{
    // Orders in the memo take precedence: the filters choose the orders only when it has none. A
    // memo of blank lines counts as empty.
    if (ordensMemo().isEmpty())
        PreencheClausulaFiltros();
    else
        PreencheClausulaOrdens();
}

void TF_RRendimentoDesossa::AbreConsultas()
{
    // the run's weighings summed once, then read by the raw material and the cuts
    setParametrosExecucao(*Q_MateriaPrimaExecucao);
    // Comes before Q_Relatorio opens and before the cuts are computed, since both read the sums
    // made here.
    U_RRendimentoDesossaSQL::CalculaMateriaPrima(*Q_MateriaPrimaExecucao);
    // After a print the queries are still open, so each is closed before it gets new parameters;
    // the open that follows then runs it with the filters of this run.
    Q_Relatorio->close();
    setParametrosExecucao(*Q_Relatorio);
    Q_Relatorio->open();
    Q_Cabecalho->close();
    setParametrosExecucao(*Q_Cabecalho);
    Q_Cabecalho->open();
    // Called when the main and heading queries are open but the cuts are not yet computed, so code
    // in it cannot count on the cuts.
    RelatorioAberto();

    // the cuts of every block at once, then those of the first block; each block re-opens them
    const bool contrato = ckbQuebraContratoVendaExportacao->isChecked();
    // The query that computes the cuts and the one opened below must come from the same pair, so
    // both are chosen by this one flag, read once.
    db::Query& cortesDaExecucao = contrato ? *Q_CortesExecucaoContrato : *Q_CortesExecucao;
    setParametrosExecucao(cortesDaExecucao);
    // Has to finish before the sub-report opens, because that query reads the cuts computed here.
    U_RRendimentoDesossaSQL::CalculaCortes(cortesDaExecucao);
    Q_SubRelatorio->close();
    Q_SubRelatorio->prepare();
    Q_SubRelatorio->paramByName(QStringLiteral("ORDENA_POR"))
        .setAsString(rbPorCodigo->isChecked() ? QStringLiteral("C") : QStringLiteral("R"));
    U_RRendimentoDesossaSQL::AbreSubRelatorio(contrato ? *Q_SubRelatorioContrato : *Q_SubRelatorio,
                                              *Q_Relatorio);
}

// Closes both sub-report queries without asking which one the run used, so a change of the check
// box since then does not matter.
void TF_RRendimentoDesossa::fechaConsultas()
{
    Q_Relatorio->close();
    Q_Cabecalho->close();
    Q_SubRelatorio->close();
    Q_SubRelatorioContrato->close();
}

// Joins the open queries with a copy of what the form shows. The queries are passed by reference,
// so they must stay open, and this form alive, for as long as the layout generates pages.
U_RRendimentoDesossaLayout::Dados TF_RRendimentoDesossa::DadosRelatorio() const
{
    U_RRendimentoDesossaLayout::Cabecalho cabecalho;
    cabecalho.linha = dblLinhaProducao->currentText();
    cabecalho.codigoFamilia = inteiro(nedtFamilia);
    cabecalho.descricaoFamilia = lblFamilia->text();
    cabecalho.numeroLote = inteiro(nedtLote);
    cabecalho.descricaoLote = lblLote->text();
    // isHidden reflects what FormShow set on the panel itself. isVisible would also be false
    // whenever a parent of the panel is not on the screen.
    cabecalho.recepcaoVisivel = !pnlRecepcao->isHidden();
    cabecalho.codigoRecepcao = inteiro(nedtRecepcaoProduto);
    cabecalho.descricaoRecepcao = LblRecepcao->text();
    cabecalho.ordens = edtOrdemProducao->toPlainText();
    cabecalho.rotuloOrdens = lblOrdemProducao->text();
    cabecalho.quebrarLinhaAbate = ckQuebrarPorLinhaAbate->isChecked();
    cabecalho.quebrarContrato = ckbQuebraContratoVendaExportacao->isChecked();
    return {*Q_Relatorio, *Q_SubRelatorio, *Q_SubRelatorioContrato, *Q_Cabecalho, cabecalho};
}

void TF_RRendimentoDesossa::mostraRelatorio(bool imprime)
{
    // Held until the function returns, because both the printing and the preview work on the
    // report it owns.
    const auto relatorio = U_RRendimentoDesossaLayout::criaRelatorio(DadosRelatorio());

    if (imprime) {
        // the queries stay open until the next run
        report::PrinterDevice::print(relatorio->ppRelatorio().generate(), this);
        return;
    }
    // Declared before the preview so that it acts after it: locals are destroyed in reverse order,
    // so the window goes first and the queries close next. It also runs when Execute throws.
    const auto fecha = qScopeGuard([this] { fechaConsultas(); });
    std::unique_ptr<TF_Preview> preview(ui::create<TF_Preview>(nullptr));
    // Returns only when the window closes. The pages are generated while it is showing, which is
    // why the queries cannot be closed earlier.
    preview->Execute(relatorio->ppRelatorio());
}

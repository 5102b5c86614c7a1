/*
 * Runs a search described by parametrosPesquisa and returns the chosen values as texts, from the
 * current row or from several ticked ones. Open checks the request, opens the statement once to
 * learn its fields, binds them to a fixed set of grid columns and shows the dialog. Showing it
 * queues a first search, which rebuilds the statement with the word condition and the status
 * filter. The request is cleared on each way out of Open, so a caller has to fill it again before
 * each call.
 */
#include "C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Cursor.h"
#include "ui/Messages.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

const QString Sel = QStringLiteral("SEL");
const QString Ativo = QStringLiteral("ATIVO");

QString textOf(const db::Field& field, int row)
{
    return db::Field::formatValue(field.valueAt(row), field.dataType(), {});
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TF_PesquisaGlobalBase(owner, "B_Localiza", "&Localizar", PesquisaSql::operators())
    , B_Localiza(searchButton())
    , cxGrid1(DBGrid1)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    Query->setCachedUpdates(true); // ticks stay in the cache, never written

    pnlAtivo = statusArea();
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    pnlAtivo->layout()->addWidget(chkAtivos);
    pnlAtivo->layout()->addWidget(chkInativos);
    pnlMultiplasSelecao = bottomArea();
    b_SelecionarTodos = addSelectionButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                           QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = addSelectionButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                          QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = addSelectionButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                           QStringLiteral("Inverter Seleção"));
    static_cast<QHBoxLayout*>(pnlMultiplasSelecao->layout())->addStretch();

    // The tick column, nine data columns (i from 2 to 10) and the status column make the eleven of
    // GridColumns. bindColumns addresses them by position, so the order in which they are added
    // matters.
    grdColunSelecionado = &cxGrid1->addColumn({});
    grdColunSelecionado->setCheckValues(1, 0);
    for (int i = 2; i < GridColumns; ++i) {
        grid::Column& column = cxGrid1->addColumn({});
        column.setName(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
        column.setReadOnly(true);
        column.setHeaderAlignment(Qt::AlignCenter);
    }
    grdAtivo = &cxGrid1->addColumn({});
    grdAtivo->setVisible(false);
    cxGrid1->setReadOnly(false);
    grid::StyleSheet styles;
    styles.selection = {QColor(10, 36, 106), QColor(Qt::white), {}};
    styles.inactive = styles.selection;
    cxGrid1->setStyles(styles);
    // Replaces the handlers set by the base constructor: a click on a title no longer reorders the
    // list, and a double click must tick the row before accepting it.
    cxGrid1->onTitleClick = nullptr;
    cxGrid1->onDblClick = [this] { cxGrid1DBTableView1DblClick(); };
    cxGrid1->onCustomDrawCell = [this](int row, const grid::Column&, grid::Style& style) {
        cxGrid1DBTableView1CustomDrawCell(row, style);
    };

    ui::connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    ui::connect(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    // The signal is clicked and not toggled, so the setChecked calls in FormShow do not start
    // searches of their own.
    ui::connect(chkAtivos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    ui::connect(chkInativos, &QCheckBox::clicked, this, &TF_PesquisaGlobal5Report::chkInativosClick);
    ui::connect(b_SelecionarTodos, &QPushButton::clicked, this,
                &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    ui::connect(b_DesmarcarTodos, &QPushButton::clicked, this,
                &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    ui::connect(b_InverterSelecao, &QPushButton::clicked, this,
                &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
}

void TF_PesquisaGlobal5Report::FormCreate()
{
    LimpaParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa()
{
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    // Setting the whole statement anew drops the condition and the status filter left by the
    // previous search, so they do not pile up.
    Query->close();
    Query->setSql({QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
                   PesquisaSql::WhereMarker, PesquisaSql::OrderByMarker});
    Query->open();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    TParametrosPesquisa& p = parametrosPesquisa;
    try {
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        // This is a plain substring test on the upper-cased statement. A status column with
        // another name has to be given in nomeCampoAtivo, otherwise the two check boxes stay
        // hidden.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(Ativo))
            p.nomeCampoAtivo = Ativo;
        // the status column's name is written into the statement: a plain name only
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // The exception goes to the handler below, so a rejected name ends like a failed
        // statement: request cleared, query closed, no answer.
        if (!p.nomeCampoAtivo.isEmpty() && !plainName.match(p.nomeCampoAtivo).hasMatch())
            throw std::invalid_argument("status column name");
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        MontaConsulta();
        Panel1->show();
        B_Localiza->show();
        Pesquisar1->setEnabled(true);
        bindColumns();
    } catch (...) {
        LimpaParametrosPesquisa();
        Query->close();
        return std::nullopt;
    }

    std::optional<QStringList> answer;
    if (showModal() == ui::mrOk) {
        ui::guard([&] {
            // The answer is taken before the request is cleared and the query closed, since
            // result() reads both.
            Query->checkBrowseMode();
            answer = result();
        });
    }
    LimpaParametrosPesquisa();
    Query->close();
    return answer;
}

void TF_PesquisaGlobal5Report::bindColumns()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    const int count = Query->fieldCount();
    // With multiple selection SEL takes grid column 0 and up to 11 fields fit. Without it column 0
    // stays unbound and fields start at column 1, so the limit is 10.
    if (count > (multi ? GridColumns : GridColumns - 1))
        throw std::out_of_range("more result columns than the grid holds");

    QStringList skipped;
    if (!p.nomeCampoAtivo.isEmpty())
        skipped << p.nomeCampoAtivo.toUpper();
    // The status column is left out of the list, and the loop below shows just the grid columns
    // whose names are in it. SEL must therefore stay in the list until the loop is done, or the
    // tick column would be hidden.
    fillColumnList(skipped);
    for (int i = 0; i < GridColumns; ++i) {
        // Field 0 goes to grid column 0 with multiple selection, and to column 1 without it.
        const int fieldIndex = multi ? i : i - 1;
        grid::Column& column = cxGrid1->column(i);
        const QString name =
            fieldIndex >= 0 && fieldIndex < count ? Query->fields()[fieldIndex]->name() : QString();
        column.setFieldName(name);
        column.setCaption(name);
        column.setVisible(i < GridColumns - 1 && ComboBox1->findText(name, Qt::MatchFixedString) >= 0);
    }
    grdAtivo->setFieldName(p.nomeCampoAtivo);
    grdAtivo->setVisible(false);
    grdColunSelecionado->setReadOnly(!multi);
    if (multi)
        grdColunSelecionado->setCaption({});

    // SEL still counts here: SEL and three data columns make 4 entries, so the columns get widths
    // by content, while three entries or fewer are fitted to the grid's width.
    const bool ownWidths = ComboBox1->count() > 3;
    cxGrid1->setColumnsFitWidth(!ownWidths);
    if (ownWidths)
        cxGrid1->fitColumnsToContents();
    cxGrid1->refreshColumns();

    if (multi) {
        const int sel = ComboBox1->findText(Sel, Qt::MatchFixedString);
        if (sel >= 0)
            ComboBox1->removeItem(sel);
    }
    // Positions now count without SEL and the status column. For SEL, CODIGO, NOME, ATIVO the list
    // holds CODIGO and NOME, and DefaultField 2 selects NOME.
    selectEntry(ComboBox1, p.DefaultField.toInt());
    selectEntry(ComboBox2, p.DefaultOperator.toInt());
}

void TF_PesquisaGlobal5Report::FormShow()
{
    Word_Search->setFocus();
    Word_Search->selectAll();
    // The boxes are reset before the queued search runs, so each showing starts with the active
    // rows only when there is a status column.
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    // queued so that a one-row answer can close the dialog that is now showing
    QMetaObject::invokeMethod(
        this, [this] { ui::guard([this] { search(); }); }, Qt::QueuedConnection);
}

void TF_PesquisaGlobal5Report::search()
{
    const QString& status = parametrosPesquisa.nomeCampoAtivo;
    // With both boxes clear no row could qualify, so the user is told and the list on screen stays
    // as it was.
    if (!status.isEmpty() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::MsgDlgType::Information, ui::MsgButtons::Ok);
        return;
    }
    ui::HourglassCursor hourglass;
    MontaConsulta();
    PesquisaSql::applyCondition(*Query, currentCondition());
    // The filter is needed when exactly one box is checked: 1 for active, 0 for inactive. With
    // both checked, rows of either status are listed.
    if (!status.isEmpty() && chkAtivos->isChecked() != chkInativos->isChecked())
        Query->sql() << QStringLiteral(" AND %1 = %2 ").arg(status, chkAtivos->isChecked() ? "1" : "0");
    Query->open();
    if (Query->recordCount() == 1)
        B_OKClick();
}

QStringList TF_PesquisaGlobal5Report::result() const
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    const int offset = p.utilizaMultiplasSelecao ? 1 : 0;
    // ResultField is 1-based and does not count SEL. A value of 2 gives index 1 in a plain search
    // and index 2 with multiple selection, where SEL is field 0.
    const int index = p.ResultField.toInt() - 1 + offset;
    if (!Query->active() || index < 0 || index >= Query->fieldCount())
        return {QString()};
    const db::Field& field = *Query->fields()[index];
    if (!p.utilizaMultiplasSelecao)
        return {Query->isEmpty() ? QString() : textOf(field, Query->currentRow())};
    return tickedTexts(field);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    search();
}

void TF_PesquisaGlobal5Report::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick()
{
    search();
}

void TF_PesquisaGlobal5Report::chkInativosClick()
{
    search();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    setTicks([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    setTicks([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    // Whatever is not 1 counts as unticked and becomes 1.
    setTicks([](int old) { return old == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // The answer is built from the ticked rows, so the double-clicked row is ticked first; rows
    // ticked earlier are returned along with it.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        Query->fields()[0]->setValue(1);
        Query->post();
    }
    B_OKClick();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(int row, grid::Style& style)
{
    const QString& status = parametrosPesquisa.nomeCampoAtivo;
    const db::Field* field = status.isEmpty() ? nullptr : Query->findField(status);
    // Any status other than 1 is drawn in red; without a status column the text stays black.
    const bool inactive = field && field->valueAt(row).toInt() != 1;
    style.text = inactive ? QColor(Qt::red) : QColor(Qt::black);
}

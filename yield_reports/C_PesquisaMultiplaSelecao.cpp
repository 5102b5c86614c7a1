/*
 * Runs a modal search that lets the user tick several rows and hands back one column of them. Open
 * wraps the caller's statement with a leading tick column, binds the result to the fixed grid
 * columns and shows the dialog; each search puts a condition into the same query and opens it
 * again. The answer is read from that query after OK and before Open closes it. The tick buttons
 * differ only in the function they pass to setTicks.
 */
#include "C_PesquisaMultiplaSelecao.h"

#include <stdexcept>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "db/Query.h"
#include "grid/Column.h"
#include "grid/Grid.h"
#include "ui/Cursor.h"

TF_PesquisaMultiplaSelecao::TF_PesquisaMultiplaSelecao(QWidget* owner)
    : TF_PesquisaGlobalBase(owner, "B_Localiza", "&Localizar", PesquisaSql::operators())
    , B_Localiza(searchButton())
    , cxGrid1(DBGrid1)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // textChanged reports changes only, so the state for the empty word has to be set here.
    B_Localiza->setEnabled(false);
    Query->setCachedUpdates(true); // ticks stay in the cache, never written

    QWidget* selecao = statusArea(); // on Panel1, beside the word
    selecao->show();
    b_SelecionarTodos =
        addSelectionButton(selecao, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos =
        addSelectionButton(selecao, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao =
        addSelectionButton(selecao, QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"));

    // The grid gets its columns once, and bindColumns later gives them fields. Only the first, for
    // i = 1, stays editable, so the user can change ticks but not the caller's data.
    for (int i = 1; i <= GridColumns; ++i) {
        grid::Column& column = cxGrid1->addColumn({});
        column.setName(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
        column.setHeaderAlignment(Qt::AlignCenter);
        column.setReadOnly(i > 1);
    }
    cxGrid1DBTableView1Column1 = &cxGrid1->column(0);
    cxGrid1DBTableView1Column1->setCheckValues(1, 0);
    cxGrid1->setReadOnly(false);
    cxGrid1->onTitleClick = nullptr;

    ui::connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaMultiplaSelecao::B_LocalizaClick);
    ui::connect(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaMultiplaSelecao::Word_SearchChange);
    ui::connect(b_SelecionarTodos, &QPushButton::clicked, this,
                &TF_PesquisaMultiplaSelecao::b_SelecionarTodosClick);
    ui::connect(b_DesmarcarTodos, &QPushButton::clicked, this,
                &TF_PesquisaMultiplaSelecao::b_DesmarcarTodosClick);
    ui::connect(b_InverterSelecao, &QPushButton::clicked, this,
                &TF_PesquisaMultiplaSelecao::b_InverterSelecaoClick);
    onShow = [this] { FormShow(); };
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao::Open(const QString& SQL, int ResultField,
                                                            int DefaultField, int DefaultOperator,
                                                            const QString& OrderField)
{
    Query->close();
    // SEL becomes field 0 and the caller's columns follow from field 1. The caller's statement
    // sits inside a derived table, so text added after the markers refers to its result columns
    // through V, whatever clauses the statement has itself.
    QStringList lines{QStringLiteral("SELECT 0 SEL, V.* FROM ("),
                      QStringLiteral("SELECT * FROM ("),
                      SQL,
                      QStringLiteral(") T) V"),
                      PesquisaSql::WhereMarker,
                      PesquisaSql::OrderByMarker};
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY V.") + PesquisaSql::quoteName(OrderField.trimmed());
    Query->setSql(lines);
    Query->open();
    Panel1->show();
    B_Localiza->show();
    Pesquisar1->setEnabled(true);
    bindColumns(DefaultField, DefaultOperator);

    std::optional<QStringList> answer;
    if (showModal() == ui::mrOk) {
        Query->checkBrowseMode();
        // result gives an empty list for a closed query, so it must run before the close below. An
        // OK therefore returns a list, even an empty one, and any other closing returns nothing.
        answer = result(ResultField);
    }
    Query->close();
    return answer;
}

void TF_PesquisaMultiplaSelecao::bindColumns(int DefaultField, int DefaultOperator)
{
    const int count = Query->fieldCount();
    if (count > GridColumns)
        throw std::out_of_range("more result columns than the grid holds");
    // Columns beyond the result lose their field and are hidden. Three caller's columns make count
    // 4: grid columns 0 to 3 are shown and 4 to 9 are not. The tick column gets no caption.
    for (int i = 0; i < GridColumns; ++i) {
        grid::Column& column = cxGrid1->column(i);
        const QString name = i < count ? Query->fields()[i]->name() : QString();
        column.setFieldName(name);
        column.setCaption(i == 0 ? QString() : name);
        column.setVisible(i < count);
    }
    cxGrid1->fitColumnsToContents();
    cxGrid1->refreshColumns();

    // SEL is entry 1 while the default is chosen, so DefaultField counts the caller's columns
    fillColumnList();
    // With DefaultField 2, entry 3 is chosen, behind SEL and the caller's first column. Removing
    // SEL then moves it up to entry 2 and it stays selected; SEL itself is no longer offered for a
    // search.
    selectEntry(ComboBox1, DefaultField + 1);
    ComboBox1->removeItem(0);
    selectEntry(ComboBox2, DefaultOperator);
}

void TF_PesquisaMultiplaSelecao::FormShow()
{
    Word_Search->setFocus();
    Word_Search->selectAll();
}

void TF_PesquisaMultiplaSelecao::search()
{
    ui::HourglassCursor hourglass;
    PesquisaSql::applyCondition(*Query, currentCondition());
    Query->open();
    // No row, or more than one, leaves the dialog open for another word or for ticking.
    if (Query->recordCount() == 1)
        B_OKClick();
}

QStringList TF_PesquisaMultiplaSelecao::result(int ResultField) const
{
    // SEL takes index 0, so the 1-based ResultField is already the right field index. With three
    // caller's columns fieldCount is 4 and 1 to 3 are accepted; 0 would be the tick column.
    if (!Query->active() || ResultField < 1 || ResultField >= Query->fieldCount())
        return {};
    const db::Field& field = *Query->fields()[ResultField];
    return tickedTexts(field);
}

void TF_PesquisaMultiplaSelecao::B_LocalizaClick()
{
    search();
}

void TF_PesquisaMultiplaSelecao::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaMultiplaSelecao::b_SelecionarTodosClick()
{
    setTicks([](int) { return 1; });
}

void TF_PesquisaMultiplaSelecao::b_DesmarcarTodosClick()
{
    setTicks([](int) { return 0; });
}

void TF_PesquisaMultiplaSelecao::b_InverterSelecaoClick()
{
    // Whatever is not 1 counts as not ticked and becomes 1, so the result is again only 1 or 0.
    setTicks([](int old) { return old == 1 ? 0 : 1; });
}

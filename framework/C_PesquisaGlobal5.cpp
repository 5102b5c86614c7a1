/*
 * Lists the caller's statement in a modal dialog, narrows it by word and returns one value of the
 * accepted row. Open builds the statement, fills the column and operator lists from the opened
 * query and then shows the dialog; searches reopen that same query. The after-open hook hides the
 * ROWID column again on each opening, so reordering or searching does not bring it back.
 */
#include "C_PesquisaGlobal5.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Cursor.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {
const QString RowId = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TF_PesquisaGlobalBase(owner, "B_Localiza", "&Localizar", PesquisaSql::operators())
    , B_Localiza(searchButton())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    ui::connect(B_Localiza, &QToolButton::clicked, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    ui::connect(Word_Search, &QLineEdit::textChanged, this, &TF_PesquisaGlobal5::Word_SearchChange);
    Query->afterOpen = [this](db::DataSet&) { QueryAfterOpen(); };
    onShow = [this] { FormShow(); };
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    Query->close();
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") T"), PesquisaSql::WhereMarker,
                      PesquisaSql::OrderByMarker};
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + PesquisaSql::quoteName(OrderField.trimmed());
    Query->setSql(lines);
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    B_Localiza->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        fillColumnList();
        // DefaultField counts ROWID, so the entry is selected before ROWID is removed and then
        // found again by its text. With ROWID, CODIGO, NOME and DefaultField 2, CODIGO is chosen
        // at index 1 and ends at index 0. If ROWID itself was chosen, the text is no longer found
        // and the first entry is taken.
        selectEntry(ComboBox1, DefaultField);
        const QString chosen = ComboBox1->currentText();
        const int rowId = ComboBox1->findText(RowId, Qt::MatchFixedString);
        if (rowId >= 0) {
            ComboBox1->removeItem(rowId);
            ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(chosen)));
        }
        selectEntry(ComboBox2, DefaultOperator);
    }
    // FormShow takes no arguments and reads the mode from this property, so it must be set before
    // showModal.
    setProperty("tag", wordSearch ? 1 : 0);

    const bool ok = showModal() == ui::mrOk;
    const QVariant result = ok ? resultValue(ResultField) : QVariant();
    Query->close();
    return result;
}

void TF_PesquisaGlobal5::FormShow()
{
    if (property("tag").toInt() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    search();
}

void TF_PesquisaGlobal5::search()
{
    ui::HourglassCursor hourglass;
    PesquisaSql::applyCondition(*Query, currentCondition());
    Query->open();
    // A single remaining row needs no choice, so it is accepted as if OK had been pressed.
    if (Query->recordCount() == 1)
        B_OKClick();
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    for (int i = 0; i < DBGrid1->columnCount(); ++i) {
        if (DBGrid1->column(i).fieldName().compare(RowId, Qt::CaseInsensitive) == 0)
            DBGrid1->column(i).setVisible(false);
    }
    DBGrid1->refreshColumns();
}

/*
 * Wraps the caller's SELECT as an inline view, lists its rows in a modal dialog and returns one
 * value of the row accepted with OK. Open runs the unfiltered statement before the dialog appears;
 * each search then puts a new condition into the same query and reopens it. The answer is read
 * after the dialog ends but before the query is closed, because it comes from the query's current
 * row.
 */
#include "C_PesquisaGlobal2.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Cursor.h"
#include "ui/Focus.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

QStringList operators2()
{
    // Positions given to Open count in this reordered list: the operators that were 1 and 2 become
    // 2 and 3, and those from 4 on keep their places.
    QStringList list = PesquisaSql::operators();
    list.move(2, 0); // "Contendo" first
    return list;
}

} // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaGlobalBase(owner, "B_Pesquisa", "&Pesquisar", operators2())
    , B_Pesquisa(searchButton())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
    Localizar1->setText(QStringLiteral("&Localizar"));
    ui::connect(B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    onShow = [this] { FormShow(); };
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    Query->close();
    Query->setSql({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") T"), PesquisaSql::WhereMarker,
                   PesquisaSql::OrderByMarker});
    Query->open();

    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    B_Pesquisa->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        fillColumnList();
        selectEntry(ComboBox1, DefaultField);
        selectEntry(ComboBox2, DefaultOperator);
    }

    const bool ok = showModal() == ui::mrOk;
    const QVariant result = ok ? resultValue(ResultField) : QVariant();
    Query->close();
    return result;
}

void TF_PesquisaGlobal2::FormShow()
{
    if (ui::focusIfPossible(Word_Search))
        Word_Search->selectAll();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    search();
}

void TF_PesquisaGlobal2::search()
{
    ui::HourglassCursor hourglass;
    PesquisaSql::applyCondition(*Query, currentCondition());
    Query->open();
}

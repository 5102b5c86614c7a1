/*
 * Shows the rows of a query in a modal window and hands back one field of the row the user
 * accepts. Open runs the dialog; FormShow binds the search word when WordSearch is on and opens
 * Query; a search repeats this with the word typed, and a click on a column title makes OrdenaGrid
 * rewrite the statement's ordering. Open copies the chosen row into Results before it closes the
 * query, so GetResults can still read it afterwards. The statement, WordSearch and ResultField are
 * only read here and must be in place before Open.
 */
#include "C_PesquisaGlobal.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "PesquisaDialog.h"
#include "PesquisaSql.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Cursor.h"
#include "ui/Messages.h"
#include "ui/ToolBar.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

QRadioButton* modeButton(QWidget* panel, const QString& name, const QString& text, const QString& hint)
{
    auto* button = new QRadioButton(text, panel);
    button->setObjectName(name);
    button->setToolTip(hint);
    // The panel needs its layout before this call. Sharing one parent makes the radio buttons
    // exclude one another.
    panel->layout()->addWidget(button);
    return button;
}

/// A statement split at its first "where" and its first "order by" (sought in lower case).
struct StatementParts {
    QString head;
    QString condition; ///< trimmed, empty without "where"
    QString ordering;  ///< trimmed, empty without "order by"
};

StatementParts splitStatement(const QString& text)
{
    // Only the search runs on the lower-case copy; the parts are cut from the original text and
    // keep their case. "select A from T where X = 1 order by A" gives the head "select A from T ",
    // the condition "X = 1" and the ordering "A". The 5 and 8 below are the lengths of the two
    // keywords.
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype orderBy = lower.indexOf(QLatin1String("order by"));
    StatementParts parts;
    parts.head = text.left(where >= 0 ? where : (orderBy >= 0 ? orderBy : text.size()));
    if (where >= 0) {
        const qsizetype end = orderBy > where ? orderBy : text.size();
        parts.condition = text.mid(where + 5, end - where - 5).trimmed();
    }
    if (orderBy >= 0)
        parts.ordering = text.mid(orderBy + 8).trimmed();
    return parts;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QWidget(this);
    toolBar->setLayout(new QHBoxLayout);
    layout->addWidget(toolBar);
    ui::addToolButtons(toolBar, PesquisaDialog::ToolButtonSize,
                       {{B_OK, "B_OK", "&OK"}, {B_Cancela, "B_Cancela", "&Cancela"}});
    static_cast<QHBoxLayout*>(toolBar->layout())->addStretch();

    Panel1 = new QFrame(this);
    Panel1->setLayout(new QHBoxLayout);
    Word_Search = new QLineEdit(Panel1);
    Panel1->layout()->addWidget(Word_Search);
    ui::addToolButtons(Panel1, PesquisaDialog::ToolButtonSize, {{B_Pesquisa, "B_Pesquisa", "&Pesquisar"}});
    Panel1->layout()->addWidget(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1));
    RadioButton1 = modeButton(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                              QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = modeButton(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = modeButton(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                              QStringLiteral("Considera o final do campo para executar a pesquisa"));
    layout->addWidget(Panel1);

    DBGrid1 = new grid::Grid(this);
    layout->addWidget(DBGrid1, 1);
    const PesquisaDialog::List list = PesquisaDialog::attachList(this, DBGrid1);
    Query = list.query;
    DataSource1 = list.source;

    PopupMenu1 = PesquisaDialog::addPopupMenu(this, "&Pesquisar", Pesquisar1, OK1, Cancela1);
    Pesquisar2 = new QAction(QStringLiteral("&Localizar"), Panel1);

    ui::connect(B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_OKClick);
    ui::connect(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_CancelaClick);
    ui::connect(B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    ui::connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal::B_PesquisaClick);
    ui::connect(OK1, &QAction::triggered, this, &TF_PesquisaGlobal::B_OKClick);
    ui::connect(Cancela1, &QAction::triggered, this, &TF_PesquisaGlobal::B_CancelaClick);
    ui::connect(Pesquisar2, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar2Click);
    DBGrid1->onDblClick = [this] { B_OKClick(); };
    DBGrid1->onTitleClick = [this](grid::Column& column) { OrdenaGrid(column.fieldName()); };
    onShow = [this] { FormShow(); };
    setKeyPreview(true);
    onKeyPress = [this](int& key) { keyPress(key); };
}

// Cancel returns an invalid QVariant and leaves the Results of an earlier OK in place. The values
// are copied before the close, while the row can still be read.
QVariant TF_PesquisaGlobal::Open()
{
    const bool ok = showModal() == ui::mrOk;
    if (ok) {
        // an OK over an empty list chose no row: nothing of an earlier choice stays readable
        Results.clear();
        if (Query->active() && !Query->isEmpty()) {
            for (const db::Field* field : Query->fields())
                Results << field->value();
        }
    }
    Query->close();
    return ok ? GetResults(ResultField) : QVariant();
}

// Index counts from 1: 1 reads Results[0], while 0 or a number past the last field gives an
// invalid QVariant.
QVariant TF_PesquisaGlobal::GetResults(int Index) const
{
    return Index >= 1 && Index <= Results.size() ? Results[Index - 1] : QVariant();
}

// The word is bound before the query opens, because the statement needs its parameter by then. The
// edit has just been cleared, so with the mode "Conteúdo" the first list is opened with the
// pattern %%.
void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        bindWord();
    }
    Query->close();
    Query->open();
}

// The word is trimmed and put in upper case: for "ab " the value is %AB% by default, AB% with
// RadioButton2 and %AB with RadioButton3.
void TF_PesquisaGlobal::bindWord()
{
    const QString word = Word_Search->text().trimmed().toUpper();
    QString value = QLatin1Char('%') + word + QLatin1Char('%');
    if (RadioButton2->isChecked())
        value = word + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        value = QLatin1Char('%') + word;
    Query->paramByName(PesquisaSql::WordSearchParam).setAsString(value);
}

void TF_PesquisaGlobal::B_OKClick()
{
    setModalResult(ui::mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick()
{
    setModalResult(ui::mrCancel);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    // Without WordSearch no word is bound, here as in FormShow, so there is nothing to search
    // again.
    if (!WordSearch)
        return;
    ui::HourglassCursor hourglass;
    bindWord();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Pesquisar2Click()
{
    B_PesquisaClick();
    if (isVisible())
        DBGrid1->setFocus();
}

// The key handling is shared with PesquisaDialog, which is told whether the focus lies inside the
// search panel and receives the three actions it may run.
void TF_PesquisaGlobal::keyPress(int& key)
{
    PesquisaDialog::handleKey(
        key, Panel1->isAncestorOf(focusWidget()), [this] { Pesquisar2Click(); }, [this] { B_OKClick(); },
        [this] { B_CancelaClick(); });
}

// Sorts by the clicked column and turns the direction around on a repeated click: ascending first,
// then descending, then ascending again. The existing condition is kept and the old ordering
// replaced. The comment written after ASC is part of the text compared below, so both places must
// use the same wording.
void TF_PesquisaGlobal::OrdenaGrid(const QString& columnName)
{
    ui::HourglassCursor hourglass;
    const QStringList previous = Query->sql();
    const StatementParts parts = splitStatement(previous.join(QLatin1Char('\n')));
    const QString quoted = PesquisaSql::quoteName(columnName);
    const QString ascending = quoted + QStringLiteral(" ASC /* ORDER ASC */");
    // the statement's own ordering by the bare column is ascending too: the click turns it around
    const bool isAscending = parts.ordering == ascending || parts.ordering == quoted;
    QString sql = parts.head;
    if (!parts.condition.isEmpty())
        sql += QStringLiteral(" where ") + parts.condition;
    sql += QStringLiteral(" order by ") +
           (isAscending ? quoted + QStringLiteral(" DESC /* ORDER DESC */") : ascending);
    try {
        Query->close();
        Query->setSql(sql.split(QLatin1Char('\n')));
        Query->open();
    } catch (const db::Abort&) {
        // An abort is passed on as it is, without a message and without putting the old statement
        // back.
        throw;
    } catch (const std::exception&) {
        ui::messageBox(QStringLiteral("Erro no filtro!"), QStringLiteral("Erro"), ui::MsgIcon::Error);
        // Puts the previous statement back and reopens it, so the grid shows its old rows again.
        // The abort comes last, to stop whatever was to follow the click.
        Query->close();
        Query->setSql(previous);
        Query->open();
        db::abort();
    }
}

/*
 * Holds what the word-search dialogs share: toolbar, grid, query, menus and keys, and the helpers
 * that turn the controls into a condition and the accepted row into a value. Buttons, menu entries
 * and keys end either in a modal result or in the virtual search(), which derived classes supply.
 * Derived classes open the query first, since the column list is filled from its fields.
 */
#include "C_PesquisaGlobalBase.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "PesquisaDialog.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Cursor.h"
#include "ui/ToolBar.h"

TF_PesquisaGlobalBase::TF_PesquisaGlobalBase(QWidget* owner, const char* searchName,
                                             const char* searchCaption, const QStringList& operators)
    : ui::Form(owner)
{
    setupUi(this);
    setWindowTitle(QStringLiteral("Pesquisa "));
    ComboBox2->addItems(operators);

    ui::addToolButtons(ToolBar1, PesquisaDialog::ToolButtonSize,
                       {
                           {B_OK, "B_OK", "&OK"},
                           {B_Cancela, "B_Cancela", "&Cancela"},
                           {searchButton_, searchName, searchCaption},
                           {B_Tabela, "B_Tabela", "&Tabela"},
                       });
    B_Tabela->hide();
    static_cast<QBoxLayout*>(ToolBar1->layout())->addStretch();

    const PesquisaDialog::List list = PesquisaDialog::attachList(this, DBGrid1);
    Query = list.query;
    DataSource1 = list.source;
    StatusArea->hide();
    BottomArea->hide();

    PopupMenu1 = PesquisaDialog::addPopupMenu(this, "&Localizar", Pesquisar1, OK1, Cancela1);
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates, so the viewport does the
    // mapping; the word field below maps its own.
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(at)); });
    PopupMenu2 = ui::popupMenu(Word_Search, "PopupMenu2", {{Localizar1, "Localizar1", "Localizar"}});
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, PopupMenu2,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });

    ui::connect(B_OK, &QToolButton::clicked, this, &TF_PesquisaGlobalBase::B_OKClick);
    ui::connect(B_Cancela, &QToolButton::clicked, this, &TF_PesquisaGlobalBase::B_CancelaClick);
    ui::connect(OK1, &QAction::triggered, this, &TF_PesquisaGlobalBase::OK1Click);
    ui::connect(Cancela1, &QAction::triggered, this, &TF_PesquisaGlobalBase::Cancela1Click);
    ui::connect(Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobalBase::Pesquisar1Click);
    ui::connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobalBase::Localizar1Click);
    DBGrid1->onDblClick = [this] { B_OKClick(); };
    DBGrid1->onTitleClick = [this](grid::Column& column) { DBGrid1TitleClick(column.fieldName()); };
    setKeyPreview(true);
    onKeyPress = [this](int& key) { keyPress(key); };
}

void TF_PesquisaGlobalBase::B_OKClick()
{
    setModalResult(ui::mrOk);
}

void TF_PesquisaGlobalBase::B_CancelaClick()
{
    setModalResult(ui::mrCancel);
}

void TF_PesquisaGlobalBase::OK1Click()
{
    // Goes through the button, whose click() does nothing while it is disabled.
    B_OK->click();
}

void TF_PesquisaGlobalBase::Cancela1Click()
{
    B_Cancela->click();
}

void TF_PesquisaGlobalBase::Pesquisar1Click()
{
    if (Pesquisar1->isEnabled())
        search();
}

void TF_PesquisaGlobalBase::Localizar1Click()
{
    // The search may already have accepted the dialog when one row was left, so the focus moves to
    // the grid only while the dialog is still visible.
    search();
    if (isVisible())
        DBGrid1->setFocus();
}

void TF_PesquisaGlobalBase::keyPress(int& key)
{
    PesquisaDialog::handleKey(
        key, focusWidget() == Word_Search, [this] { Localizar1Click(); }, [this] { OK1Click(); },
        [this] { Cancela1Click(); });
}

// Names in `skipped` must be in upper case, because field names are upper-cased before the
// comparison. Each entry carries its field's data type as item data, which currentCondition reads
// back. Only fields of kind Data are offered.
void TF_PesquisaGlobalBase::fillColumnList(const QStringList& skipped)
{
    ComboBox1->clear();
    for (const db::Field* field : Query->fields()) {
        if (field->kind() == db::FieldKind::Data && !skipped.contains(field->name().toUpper()))
            ComboBox1->addItem(field->name(), int(field->dataType()));
    }
}

void TF_PesquisaGlobalBase::selectEntry(QComboBox* combo, int position)
{
    // Positions are 1-based: 3 selects index 2. A position outside the list, 0 included, leaves
    // the current entry as it is.
    if (position >= 1 && position <= combo->count())
        combo->setCurrentIndex(position - 1);
}

PesquisaSql::Condition TF_PesquisaGlobalBase::currentCondition() const
{
    using PesquisaSql::CaseMode;
    const CaseMode mode = RadioMaiuscula->isChecked()   ? CaseMode::Maiusculas
                          : RadioMinuscula->isChecked() ? CaseMode::Minusculas
                                                        : CaseMode::Identico;
    return PesquisaSql::condition(ComboBox1->currentText(), db::DataType(ComboBox1->currentData().toInt()),
                                  ComboBox2->currentText(), mode, Word_Search->text());
}

QVariant TF_PesquisaGlobalBase::resultValue(int resultField) const
{
    // An inactive or empty query, or a column number outside 1 to fieldCount, gives a null value
    // instead of an index error.
    if (!Query->active() || Query->isEmpty() || resultField < 1 || resultField > Query->fieldCount())
        return {};
    return Query->fields()[resultField - 1]->value();
}

void TF_PesquisaGlobalBase::DBGrid1TitleClick(const QString& columnName)
{
    ui::HourglassCursor hourglass;
    // The query is closed before its text changes and then reopened. The statement is edited as it
    // stands, not rebuilt from the caller's SELECT.
    Query->close();
    PesquisaSql::replaceOrderBy(Query->sql(), columnName);
    Query->open();
}

QPushButton* TF_PesquisaGlobalBase::addSelectionButton(QWidget* panel, const QString& name,
                                                       const QString& text)
{
    // The panel owns the button as its Qt parent and must already have a layout.
    auto* button = new QPushButton(text, panel);
    button->setObjectName(name);
    button->setToolTip(text);
    panel->layout()->addWidget(button);
    return button;
}

void TF_PesquisaGlobalBase::setTicks(const std::function<int(int)>& tick)
{
    if (!Query->active() || Query->isEmpty())
        return;
    Query->checkBrowseMode();
    // The loop moves the current record through the whole list, so the user's position is noted
    // here and restored at the end. Record numbers run from 1.
    const int remembered = Query->recNo();
    // Field 0 has to be SEL, the tick column; `tick` gets its old value and returns the new one.
    db::Field& sel = *Query->fields()[0];
    for (int row = 1; row <= Query->recordCount(); ++row) {
        Query->setRecNo(row);
        Query->edit();
        sel.setValue(tick(sel.asInteger()));
        Query->post();
    }
    Query->setRecNo(remembered);
}

QStringList TF_PesquisaGlobalBase::tickedTexts(const db::Field& field) const
{
    const auto text = [&](int row) {
        return db::Field::formatValue(field.valueAt(row), field.dataType(), {});
    };
    // A single row is returned whether it is ticked or not, because a search that leaves one row
    // accepts the dialog before the user can tick it.
    if (Query->recordCount() == 1)
        return {text(0)};
    QStringList ticked;
    const db::Field& sel = *Query->fields()[0];
    // Rows count from 0 here, unlike the record numbers in setTicks. With SEL values 1, 0, 1 the
    // texts of rows 0 and 2 are returned; with no ticks the list is empty.
    for (int row = 0; row < Query->recordCount(); ++row) {
        if (sel.valueAt(row).toInt() == 1)
            ticked << text(row);
    }
    return ticked;
}

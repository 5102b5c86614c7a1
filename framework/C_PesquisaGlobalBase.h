#pragma once

#include <functional>
#include <memory>

#include <QVariant>

#include "PesquisaSql.h"
#include "ui/Form.h"
#include "ui_C_PesquisaGlobal5.h"

class QAction;
class QMenu;
class QPushButton;
class QToolButton;

namespace db {
class DataSource;
class Field;
class Query;
} // namespace db

/// What the word-search dialogs share: the toolbar (B_OK, B_Cancela, the search button, the hidden
/// B_Tabela), the word panel (Panel1 with the column list ComboBox1, the operator list ComboBox2, the word
/// Word_Search and the case mode), the list DBGrid1 over Query on Data_Base, the menus and the keys:
/// F3 searches, Enter chooses (in the word field: searches, then the focus goes to the list when the
/// dialog is still open), Esc cancels, a double click chooses.
class TF_PesquisaGlobalBase : public ui::Form, public Ui::TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    /// `searchName`/`searchCaption` name the search button; `operators` fill ComboBox2.
    TF_PesquisaGlobalBase(QWidget* owner, const char* searchName, const char* searchCaption,
                          const QStringList& operators);

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela;
    db::Query* Query;
    db::DataSource* DataSource1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    void Localizar1Click();
    /// Orders the list by the clicked column, ascending, keeping the search condition.
    void DBGrid1TitleClick(const QString& columnName);

protected:
    /// The search button (B_Localiza or B_Pesquisa).
    QToolButton* searchButton() const { return searchButton_; }
    /// Places of the report dialog's status boxes and selection buttons (empty here).
    QWidget* statusArea() const { return StatusArea; }
    QWidget* bottomArea() const { return BottomArea; }

    /// Runs the dialog's search.
    virtual void search() = 0;

    /// Fills ComboBox1 with the open query's columns (each entry remembers its type), leaving out
    /// `skipped` names (compared in upper case).
    void fillColumnList(const QStringList& skipped = {});
    /// Selects entry `position` (1-based) of `combo` when it has one.
    static void selectEntry(QComboBox* combo, int position);
    /// The condition of the chosen column, operator, case mode and word.
    PesquisaSql::Condition currentCondition() const;
    /// The query's column `resultField` (1-based) of the current row, typed; NULL when empty.
    QVariant resultValue(int resultField) const;

    // Multiple selection: the query's first column (SEL) holds the ticks, 1 or 0, kept in the cache.
    /// A "select all / none / invert" button added to `panel`'s layout.
    static QPushButton* addSelectionButton(QWidget* panel, const QString& name, const QString& text);
    /// Sets every row's tick to tick(old tick), keeping the current row.
    void setTicks(const std::function<int(int)>& tick);
    /// The texts of `field` in the ticked rows, in list order; a one-row list gives its row, ticked or not.
    QStringList tickedTexts(const db::Field& field) const;

private:
    void keyPress(int& key);

    QToolButton* searchButton_;
};

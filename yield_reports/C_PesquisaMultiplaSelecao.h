#pragma once

#include <functional>
#include <optional>

#include <QStringList>

#include "C_PesquisaGlobalBase.h"

class QPushButton;

namespace grid {
class Column;
}

/// The search of the report windows that returns several rows: the caller's list with a tick column
/// (SEL) in front, the word search of the other search dialogs, and buttons that tick all, none or the
/// other rows. The ticks live only in the query's cache. Not shared: the caller creates one dialog for
/// one search (ui::create with no owner) and deletes it after Open returns.
class TF_PesquisaMultiplaSelecao : public TF_PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao(QWidget* owner = nullptr);

    QToolButton* B_Localiza;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    QPushButton* b_InverterSelecao;
    grid::Grid* cxGrid1;
    /// The tick column (values 1 and 0); the nine caller's columns follow it.
    grid::Column* cxGrid1DBTableView1Column1;

    /// Lists the rows of `SQL` (at most nine columns, no parameters of its own) and returns, after OK,
    /// the texts of column `ResultField` (1-based over the caller's columns) of the ticked rows in the
    /// grid's order, or of the only row when the list has one (ticked or not); possibly an empty list.
    /// Nothing after any other closing. `DefaultField` (1-based over the caller's columns) and
    /// `DefaultOperator` (1-based in the operator list) are offered first; `OrderField` orders the list.
    /// A statement that does not open, or one of more than nine columns, raises before the dialog shows.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField,
                                    int DefaultOperator, const QString& OrderField = {});

    void B_LocalizaClick();
    void Word_SearchChange();
    void FormShow();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    /// Opens the list again with the search condition (the ticks go); one row closes the dialog with it.
    void search() override;

private:
    static constexpr int GridColumns = 10;
    void bindColumns(int DefaultField, int DefaultOperator);
    /// Sets SEL of every row through `tick` (old value → new value), keeping the current row.
    QStringList result(int ResultField) const;
};

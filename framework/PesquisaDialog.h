#pragma once

#include <functional>

class QAction;
class QMenu;
class QString;
class QToolButton;
class QWidget;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace grid {
class Grid;
}

namespace ui {
class Form;
}

/// What every word-search dialog builds the same way, whatever its layout.
namespace PesquisaDialog {

/// A toolbar button of the search dialogs' size.
QToolButton* addButton(QWidget* toolBar, const QString& name, const QString& caption);

/// The list: a query on "Data_Base" shown read-only in `grid` through a data source, both owned by `form`.
struct List {
    db::Query* query;
    db::DataSource* source;
};
List attachList(ui::Form* form, grid::Grid* grid);

/// The form's popup menu: the search item (`searchCaption`, F3), "OK" and "Cancela".
struct Menu {
    QMenu* menu;
    QAction* search;
    QAction* ok;
    QAction* cancel;
};
Menu addPopupMenu(ui::Form* form, const QString& searchCaption);

/// Enter runs `searchWord` when `inWordPanel`, else `choose`; Esc runs `cancel`. Each runs through the
/// guard and the key is consumed.
void handleKey(int& key, bool inWordPanel, const std::function<void()>& searchWord,
               const std::function<void()>& choose, const std::function<void()>& cancel);

} // namespace PesquisaDialog

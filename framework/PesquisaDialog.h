#pragma once

#include <functional>

#include <QSize>

class QAction;
class QMenu;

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

/// The size of the search dialogs' toolbar buttons (ui::addToolButtons).
inline constexpr QSize ToolButtonSize{70, 26};

/// The list: a query on Data_Base shown read-only in `grid` through a data source, both owned by `form`.
struct List {
    db::Query* query;
    db::DataSource* source;
};
List attachList(ui::Form* form, grid::Grid* grid);

/// The form's popup menu PopupMenu1: the search item Pesquisar1 (`searchCaption`, F3), OK1 "OK" and
/// Cancela1 "Cancela".
QMenu* addPopupMenu(ui::Form* form, const char* searchCaption, QAction*& Pesquisar1, QAction*& OK1,
                    QAction*& Cancela1);

/// Enter runs `searchWord` when `inWordPanel`, else `choose`; Esc runs `cancel`. Each runs through the
/// guard and the key is consumed.
void handleKey(int& key, bool inWordPanel, const std::function<void()>& searchWord,
               const std::function<void()>& choose, const std::function<void()>& cancel);

} // namespace PesquisaDialog

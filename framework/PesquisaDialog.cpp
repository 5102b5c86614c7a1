/*
 * Builds the query, grid link and popup menu that a search dialog's form owns, and routes its
 * Enter and Esc keys to callbacks the dialog supplies.
 */
#include "PesquisaDialog.h"

#include <QAction>
#include <QMenu>

#include "U_ORVEN.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/ToolBar.h"

namespace PesquisaDialog {

List attachList(ui::Form* form, grid::Grid* grid)
{
    List list{new db::Query(form), new db::DataSource(form)};
    useDataBase(*list.query);
    list.source->setDataSet(list.query);
    grid->setDataSource(list.source);
    grid->setReadOnly(true);
    return list;
}

// The three action pointers are references to the caller's own, filled while the menu is built.
QMenu* addPopupMenu(ui::Form* form, const char* searchCaption, QAction*& Pesquisar1, QAction*& OK1,
                    QAction*& Cancela1)
{
    QMenu* menu = ui::popupMenu(form, "PopupMenu1",
                                {
                                    {Pesquisar1, "Pesquisar1", searchCaption, Qt::Key_F3},
                                    {OK1, "OK1", "OK"},
                                    {Cancela1, "Cancela1", "Cancela"},
                                });
    form->setPopupMenu(menu);
    return menu;
}

void handleKey(int& key, bool inWordPanel, const std::function<void()>& searchWord,
               const std::function<void()>& choose, const std::function<void()>& cancel)
{
    // The key is zeroed before the callback runs, so it stays consumed even when the callback
    // fails or closes the dialog. Other keys pass through unchanged.
    if (key == ui::KeyEnter) {
        key = 0;
        ui::guard(inWordPanel ? searchWord : choose);
    } else if (key == ui::KeyEsc) {
        key = 0;
        ui::guard(cancel);
    }
}

} // namespace PesquisaDialog

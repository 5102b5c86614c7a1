#include "PesquisaDialog.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Keys.h"
#include "ui/ToolBar.h"

namespace PesquisaDialog {

namespace {
constexpr QSize ToolButtonSize{70, 26};
}

QToolButton* addButton(QWidget* toolBar, const QString& name, const QString& caption)
{
    return ui::addSpeedButton(toolBar, name, caption, {}, {}, ToolButtonSize);
}

List attachList(ui::Form* form, grid::Grid* grid)
{
    List list{new db::Query(form), new db::DataSource(form)};
    list.query->setDatabaseName(QStringLiteral("Data_Base"));
    list.source->setDataSet(list.query);
    grid->setDataSource(list.source);
    grid->setReadOnly(true);
    return list;
}

Menu addPopupMenu(ui::Form* form, const QString& searchCaption)
{
    Menu menu;
    menu.menu = new QMenu(form);
    menu.search = menu.menu->addAction(searchCaption);
    menu.search->setShortcut(Qt::Key_F3);
    menu.ok = menu.menu->addAction(QStringLiteral("OK"));
    menu.cancel = menu.menu->addAction(QStringLiteral("Cancela"));
    form->setPopupMenu(menu.menu);
    return menu;
}

void handleKey(int& key, bool inWordPanel, const std::function<void()>& searchWord,
               const std::function<void()>& choose, const std::function<void()>& cancel)
{
    if (key == ui::KeyEnter) {
        key = 0;
        ui::guard(inWordPanel ? searchWord : choose);
    } else if (key == ui::KeyEsc) {
        key = 0;
        ui::guard(cancel);
    }
}

} // namespace PesquisaDialog

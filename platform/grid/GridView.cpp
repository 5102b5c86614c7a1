/*
 * Adds a grid's own behaviour to a table view by overriding its event handlers. Each override does
 * the grid's part through the Grid it was built on and leaves the rest to QTableView. Keys are
 * examined before the base class sees them, while double clicks and painting are handled after it.
 */
#include "GridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "Grid.h"
#include "Localizer.h"
#include "ui/Application.h"

namespace grid {

GridView::GridView(Grid& grid)
    : QTableView(&grid)
    , grid_(grid)
{
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const auto* dataSet = grid_.dataSet();
    // An F3 that the grid does not take goes on to the base class; the later branches are skipped
    // for it.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        if (grid_.pressButton())
            return;
    } else if (event->key() == Qt::Key_Down && grid_.autoAppend() && dataSet && dataSet->active() &&
               currentIndex().row() == model()->rowCount() - 1) {
        // Without rows the comparison is -1 == -1, so Down also starts the first record of an
        // empty grid.
        grid_.appendRow();
        return;
    } else if (grid_.autoAppend() && dataSet && dataSet->active() && dataSet->isEmpty() &&
               !event->text().isEmpty() && event->text()[0].isPrint() && grid_.appendRow()) {
        // the new row's first cell takes what was typed
        QTableView::keyPressEvent(event);
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate gives RevertModelCache when editing is cancelled; closing with another hint
    // keeps the refused value.
    if (hint == QAbstractItemDelegate::RevertModelCache)
        grid_.refused_.reset();
    QTableView::closeEditor(editor, hint);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (grid_.onDblClick)
        ui::guard([this] { grid_.onDblClick(); });
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     localizer().text(texts::NoDataInfo, texts::NoDataInfoBuiltIn));
}

} // namespace grid

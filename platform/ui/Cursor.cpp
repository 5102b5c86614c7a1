/*
 * Pushes and pops the wait cursor on Qt's override stack, so instances can nest.
 */
#include "ui/Cursor.h"

#include <QApplication>

namespace ui {

HourglassCursor::HourglassCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace ui

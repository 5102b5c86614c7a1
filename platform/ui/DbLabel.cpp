/*
 * Refreshes the label when its link reports a data change; a missing field empties it, while an
 * unbound label keeps its text.
 */
#include "ui/DbLabel.h"

#include "db/Field.h"

namespace ui {

DbLabel::DbLabel(QWidget* parent)
    : QLabel(parent)
    , link_(this)
{
    link_.onDataChange = [this] {
        if (!link_.isBound())
            return;
        const db::Field* f = link_.field();
        setText(f ? f->displayText() : QString());
    };
}

} // namespace ui

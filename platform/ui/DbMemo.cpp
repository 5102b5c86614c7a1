/*
 * Shows a text field in a multi-line edit, puts the dataset into editing when the user changes the
 * text, and writes the text back when the link asks for it.
 */
#include "ui/DbMemo.h"

#include "db/Field.h"
#include "ui/Application.h"

namespace ui {

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateRecord = [this] { writeField(); };
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::userEdited);
    link_.lockTypingWhileReadOnly();
}

void DbMemo::writeField()
{
    db::Field* f = link_.field();
    if (!modified_ || !f)
        return;
    f->setAsString(toPlainText());
    modified_ = false;
}

void DbMemo::dataChange()
{
    if (loading_ || !link_.isBound())
        return;
    const db::Field* f = link_.field();
    loading_ = true;
    setPlainText(f ? f->asString() : QString());
    loading_ = false;
    modified_ = false;
}

void DbMemo::userEdited()
{
    if (loading_ || !link_.isBound())
        return;
    bool editing = false;
    // Entering edit state can fire the link's data change, whose reload would overwrite the text
    // just typed; loading_ makes dataChange() return early.
    loading_ = true;
    guard([&] { editing = link_.edit(); });
    loading_ = false;
    modified_ = editing;
    if (!editing)
        dataChange();
}

} // namespace ui

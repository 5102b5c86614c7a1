/*
 * Ties a combo box to a field. dataChange() selects the item whose value equals the field's text,
 * userChose() stores a picked item's value at once, and writeField() stores typed text while the
 * edit is still marked as modified. Both writers go through link_.modify().
 */
#include "ui/DbComboBox.h"

#include <QLineEdit>

#include "db/Field.h"
#include "ui/FieldText.h"
#include "ui/Validators.h"

namespace ui {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent)
    , link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateRecord = [this] { writeField(); };
    connect(this, &QComboBox::activated, this, &DbComboBox::userChose);
}

void DbComboBox::setValues(const QStringList& values)
{
    values_ = values;
    dataChange();
}

QString DbComboBox::valueAt(int index) const
{
    // With values {"D"} and two items, index 0 gives "D" and index 1 gives its item text. The
    // index must not be negative.
    return index < values_.size() ? values_.at(index) : itemText(index);
}

void DbComboBox::dataChange()
{
    if (!link_.isBound())
        return;
    const db::Field* f = link_.field();
    int index = -1;
    for (int i = 0; f && !f->isNull() && i < count() && index < 0; ++i) {
        if (valueAt(i) == f->asString())
            index = i;
    }
    setCurrentIndex(index);
    if (!isEditable())
        return;
    lineEdit()->setReadOnly(!link_.canEdit());
    // Typed text stays within a text column's declared length.
    auto* limit = lineEdit()->findChild<TextLimit*>();
    if (!limit) {
        limit = new TextLimit(lineEdit());
        lineEdit()->setValidator(limit);
    }
    limit->setLimit(f && f->dataType() == db::DataType::String ? f->size() : 0);
    // This has to follow setCurrentIndex(), which replaces the edit's text, so that a value
    // outside the list still shows. It also clears the modified flag, so writeField() has nothing
    // to store.
    setEditText(f && !f->isNull() ? f->asString() : QString());
}

void DbComboBox::writeField()
{
    if (!isEditable() || !lineEdit()->isModified())
        return;
    link_.modify([&](db::Field& field) { setFieldText(field, currentText()); });
    lineEdit()->setModified(false);
}

void DbComboBox::userChose(int index)
{
    if (link_.modify([&](db::Field& field) { setFieldText(field, valueAt(index)); }))
        emit itemChosen(index);
}

} // namespace ui

/*
 * Ties a check box to a field in both directions. Field changes arrive in dataChange(), which sets
 * the check mark, and clicks arrive in userClicked(), which writes through link_.modify().
 */
#include "ui/DbCheckBox.h"

#include "db/Field.h"
#include "ui/FieldText.h"

namespace ui {

DbCheckBox::DbCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    // clicked is emitted for a click but not for setChecked(), so showing a field's value does not
    // write it back.
    connect(this, &QAbstractButton::clicked, this, &DbCheckBox::userClicked);
}

void DbCheckBox::setValueChecked(const QString& value)
{
    valueChecked_ = value;
    dataChange();
}

void DbCheckBox::setValueUnchecked(const QString& value)
{
    valueUnchecked_ = value;
    dataChange();
}

void DbCheckBox::dataChange()
{
    if (!link_.isBound())
        return;
    const db::Field* f = link_.field();
    bool checked = false;
    // A missing or null field shows as unchecked, and so does a text that differs from the checked
    // value by more than case.
    if (f && !f->isNull())
        checked = f->dataType() == db::DataType::Boolean
                      ? f->asBoolean()
                      : f->asString().compare(valueChecked_, Qt::CaseInsensitive) == 0;
    setChecked(checked);
}

void DbCheckBox::userClicked(bool checked)
{
    link_.modify([&](db::Field& field) {
        if (field.dataType() == db::DataType::Boolean)
            field.setValue(checked);
        else
            setFieldText(field, checked ? valueChecked_ : valueUnchecked_);
    });
}

} // namespace ui

#include "ui/DbComboBox.h"

#include "db/Field.h"
#include "ui/FieldText.h"

namespace ui {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent)
    , link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    connect(this, &QComboBox::activated, this, &DbComboBox::userChose);
}

void DbComboBox::dataChange()
{
    const db::Field* f = link_.field();
    setCurrentIndex(f ? findText(f->asString()) : -1);
}

void DbComboBox::userChose(int index)
{
    link_.modify([&](db::Field& field) { setFieldText(field, itemText(index)); });
}

} // namespace ui

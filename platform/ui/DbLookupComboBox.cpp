#include "ui/DbLookupComboBox.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

namespace ui {

DbLookupComboBox::DbLookupComboBox(QWidget* parent)
    : QComboBox(parent)
    , link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::userChose);
}

void DbLookupComboBox::setListSource(db::DataSource* source)
{
    for (const auto& connection : listConnections_)
        disconnect(connection);
    listConnections_.clear();
    listSource_ = source;
    if (source) {
        using db::DataSource;
        for (auto signal : {&DataSource::dataSetChanged, &DataSource::opened, &DataSource::closed,
                            &DataSource::dataChanged})
            listConnections_.append(connect(source, signal, this, &DbLookupComboBox::loadList));
    }
    loadList();
}

void DbLookupComboBox::setKeyField(const QString& name)
{
    keyField_ = name;
    loadList();
}

void DbLookupComboBox::setListField(const QString& name)
{
    listField_ = name;
    loadList();
}

void DbLookupComboBox::loadList()
{
    clear();
    db::DataSet* list = listSource_ ? listSource_->dataSet() : nullptr;
    const db::Field* key = list && list->active() ? list->findField(keyField_) : nullptr;
    const db::Field* text = list && list->active() ? list->findField(listField_) : nullptr;
    for (int row = 0; key && text && row < list->recordCount(); ++row)
        addItem(text->displayTextAt(row), key->valueAt(row));
    dataChange();
}

void DbLookupComboBox::dataChange()
{
    if (!link_.isBound())
        return;
    const db::Field* f = link_.field();
    int index = -1;
    for (int i = 0; f && !f->isNull() && i < count() && index < 0; ++i) {
        if (itemData(i).toString() == f->value().toString())
            index = i;
    }
    setCurrentIndex(index);
}

void DbLookupComboBox::userChose(int index)
{
    link_.modify([&](db::Field& field) { field.setValue(itemData(index)); });
}

} // namespace ui

/*
 * Fills a combo box from the rows of a list dataset and stores the chosen row's key in the bound
 * field. A change of list source, key field or list field ends in loadList(), which rebuilds the
 * items with their keys under Qt::UserRole and then calls dataChange() to select the row matching
 * the field. userChose() goes the other way and writes the key. Several list fields, or captions,
 * turn the drop-down into a table.
 */
#include "ui/DbLookupComboBox.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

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
    // Without this, the previous source would go on triggering reloads.
    for (const auto& connection : listConnections_)
        disconnect(connection);
    listConnections_.clear();
    listSource_ = source;
    if (source) {
        using db::DataSource;
        // The four signals must share one signature, as the braced list deduces a single pointer
        // type.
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
    setUpView();
    loadList();
}

void DbLookupComboBox::setListCaptions(const QStringList& captions)
{
    listCaptions_ = captions;
    qobject_cast<QStandardItemModel*>(model())->setHorizontalHeaderLabels(captions);
    setUpView();
}

QStringList DbLookupComboBox::listFields() const
{
    // "A;B" gives two columns. An empty string still gives one empty entry, so cells.first() in
    // loadList() has a cell to return.
    return listField_.split(QLatin1Char(';'));
}

void DbLookupComboBox::setUpView()
{
    auto* table = qobject_cast<QTableView*>(view());
    // One field without captions keeps the default list view. Once a table is in place it stays,
    // and later calls only show or hide its header.
    if (!table && listFields().size() < 2 && listCaptions_.isEmpty())
        return;
    if (!table) {
        table = new QTableView;
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setShowGrid(false);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        setView(table);
    }
    table->horizontalHeader()->setVisible(!listCaptions_.isEmpty());
}

void DbLookupComboBox::showPopup()
{
    // The drop-down is as wide as its columns, however narrow the box.
    if (auto* table = qobject_cast<QTableView*>(view())) {
        table->resizeColumnsToContents();
        // Columns of 120 and 80 pixels, a frame of 1 and a scroll bar of 15 give 200 + 2 + 15 =
        // 217.
        table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth() +
                               table->verticalScrollBar()->sizeHint().width());
    }
    QComboBox::showPopup();
}

void DbLookupComboBox::loadList()
{
    // QComboBox::clear() removes only the rows, so the header captions set on the model survive a
    // reload.
    clear();
    auto* items = qobject_cast<QStandardItemModel*>(model());
    db::DataSet* list = listSource_ ? listSource_->dataSet() : nullptr;
    const db::Field* key = list && list->active() ? list->findField(keyField_) : nullptr;
    QList<const db::Field*> texts;
    for (const QString& name : listFields())
        texts.append(key ? list->findField(name) : nullptr);
    // A closed dataset, an unknown key field or a single unknown list field leaves the whole list
    // empty.
    for (int row = 0; key && !texts.contains(nullptr) && row < list->recordCount(); ++row) {
        QList<QStandardItem*> cells;
        for (const db::Field* text : texts)
            cells.append(new QStandardItem(text->displayTextAt(row)));
        // itemData() reads the combo box's model column, 0 by default, so the key belongs on the
        // first cell.
        cells.first()->setData(key->valueAt(row), Qt::UserRole);
        items->appendRow(cells);
    }
    dataChange();
}

void DbLookupComboBox::dataChange()
{
    if (!link_.isBound())
        return;
    const db::Field* f = link_.field();
    int index = -1;
    for (int i = 0; f && !f->isNull() && i < count() && index < 0; ++i) {
        // Keys are compared as text, so a number 7 matches a "7". When no row matches, the index
        // stays -1 and no item is shown.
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

#pragma once

#include <QGroupBox>
#include <QStringList>

#include "ui/DataControl.h"
#include "ui/FieldLink.h"

class QButtonGroup;

namespace ui {

/// Data-aware radio group: one radio button per item; the field holds the chosen item's value (its
/// caption when no values are given). A choice is stored when it is made. Not bound to a field of a data
/// source, it is a plain radio group (a filter of the window): the user's choice stays checked and is only
/// announced.
class DbRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(QStringList values READ values WRITE setValues)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }
    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    QStringList values() const { return values_; }
    void setValues(const QStringList& values);
    int columns() const { return columns_; }
    void setColumns(int columns);

    /// Index of the checked item, -1 when none.
    int itemIndex() const;
    /// Checks item `index` (of a plain radio group, also when its items are set later; a bound one shows
    /// its field).
    void setItemIndex(int index);
    /// The value that item `index` stores.
    QString valueAt(int index) const;

    void writeField() override {}

signals:
    /// The user chose an item (after it was stored, when the group is bound).
    void itemClicked(int index);

private:
    void rebuild();
    void dataChange();
    void userClicked(int index);

    FieldLink link_;
    QButtonGroup* buttons_;
    QStringList items_;
    QStringList values_;
    int columns_ = 1;
    int plainIndex_ = -1; ///< the checked item of a plain radio group
};

} // namespace ui

#pragma once

#include <QComboBox>
#include <QStringList>

#include "ui/DataControl.h"
#include "ui/FieldLink.h"

namespace ui {

/// Data-aware combo box over a fixed list: the field holds the chosen item's value, or its text when no
/// values are given (a short code shown under a caption: "Desossa" stores 'D'). A choice is stored when
/// it is made; a value that is not in the list shows no item. An editable one (a drop-down edit) shows the
/// field's text whatever it is and stores what is typed (within a text column's length) when the focus
/// leaves it or the record is posted.
class DbComboBox : public QComboBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QStringList values READ values WRITE setValues)
public:
    explicit DbComboBox(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }
    /// The value item i stores, by position; items beyond the list store their text.
    QStringList values() const { return values_; }
    void setValues(const QStringList& values);
    /// The value that item `index` stores.
    QString valueAt(int index) const;

    void writeField() override;

signals:
    /// The user chose an item and it was stored.
    void itemChosen(int index);

private:
    void dataChange();
    void userChose(int index);

    FieldLink link_;
    QStringList values_;
};

} // namespace ui

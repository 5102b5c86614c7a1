#pragma once

#include <QComboBox>

#include "ui/DataControl.h"
#include "ui/FieldLink.h"

namespace ui {

/// Data-aware combo box over a fixed list: the field holds the chosen item's text. A choice is stored
/// when it is made; a value that is not in the list shows no item.
class DbComboBox : public QComboBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DbComboBox(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }

    void writeField() override {}

private:
    void dataChange();
    void userChose(int index);

    FieldLink link_;
};

} // namespace ui

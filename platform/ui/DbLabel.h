/*
 * Declares a view of one field that takes no input: the data source and field name go straight to
 * the FieldLink, and there is no writeField() because nothing can be typed here.
 */
#pragma once

#include <QLabel>

#include "ui/FieldLink.h"

namespace ui {

/// Data-aware label: shows the display text of its field.
class DbLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DbLabel(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }

private:
    FieldLink link_;
};

} // namespace ui

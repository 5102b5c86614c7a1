#pragma once

#include <QCheckBox>

#include "ui/DataControl.h"
#include "ui/FieldLink.h"

namespace ui {

/// Data-aware check box: checked when the field holds the checked value, unchecked otherwise; a click
/// stores the checked or unchecked value at once. A Boolean field is stored as true/false. Defaults "1"
/// and "0", the flags of this system.
class DbCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString valueChecked READ valueChecked WRITE setValueChecked)
    Q_PROPERTY(QString valueUnchecked READ valueUnchecked WRITE setValueUnchecked)
public:
    explicit DbCheckBox(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }
    QString valueChecked() const { return valueChecked_; }
    void setValueChecked(const QString& value);
    QString valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(const QString& value);

    /// The choice is stored when it is made; nothing is pending on exit.
    void writeField() override {}

private:
    void dataChange();
    void userClicked(bool checked);

    FieldLink link_;
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
};

} // namespace ui

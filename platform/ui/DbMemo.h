#pragma once

#include <QPlainTextEdit>

#include "ui/DataControl.h"
#include "ui/FieldLink.h"

namespace ui {

/// Data-aware memo: a multi-line text bound to a text field; Enter starts a new line. It is read-only while
/// what is typed could not reach the field (FieldLink::canEdit).
class DbMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
public:
    explicit DbMemo(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }

    void writeField() override;

private:
    void dataChange();
    void userEdited();

    FieldLink link_;
    bool loading_ = false;
    bool modified_ = false;
};

} // namespace ui

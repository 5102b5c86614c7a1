#pragma once

#include <QLineEdit>

#include "ui/DataControl.h"
#include "ui/FieldLink.h"

namespace ui {

/// Data-aware edit: shows its field, puts the dataset into edit state when the user types (auto-edit of
/// the data source), writes the field on exit and when the dataset posts; it is read-only while what is typed
/// could not reach the field (FieldLink::canEdit). While it has the focus it shows
/// the value to type over (editText); otherwise as the field displays it (its display format). A text
/// column's declared length, in characters, bounds what can be typed. Options: upper case, and an edit
/// mask as the forms write it ("!90:00;1;_": 0 a digit, 9 an optional digit, ";1" keeps the literals
/// in the value, "_" the blank).
class DbLineEdit : public QLineEdit, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(bool upperCase READ upperCase WRITE setUpperCase)
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
public:
    explicit DbLineEdit(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }
    /// The bound field, or nullptr.
    db::Field* field() const { return link_.field(); }

    bool upperCase() const { return upperCase_; }
    void setUpperCase(bool upperCase);
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& mask);

    void writeField() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChange();
    /// Shows the field as it is shown with the focus where it is, unless the user has typed in it.
    void showField();
    void userEdited();
    /// The typed value: empty when a masked edit holds only its literals; without the literals when the
    /// mask does not keep them.
    QString value() const;

    FieldLink link_;
    QString editMask_;
    bool upperCase_ = false;
    bool keepLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
    bool changing_ = false;
};

} // namespace ui

#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "db/DataSource.h"

class QWidget;

namespace ui {

/// Ties a data-aware control to a field of the dataset behind a data source (which may belong to
/// another window). The control is told to re-read the field whenever the dataset opens, closes,
/// scrolls, changes state or the field's value changes, and to write what it holds when a post starts.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* control);

    db::DataSource* dataSource() const { return source_; }
    void setDataSource(db::DataSource* source);
    QString dataField() const { return fieldName_; }
    void setDataField(const QString& name);

    /// Whether the control names a field of a data source. One that does not is a plain control of its
    /// window: it keeps what the user types or picks.
    bool isBound() const { return source_ && !fieldName_.isEmpty(); }
    /// The bound field, or nullptr while the dataset is closed or has no such field.
    db::Field* field() const;
    /// Whether the user may change the field now (active, writable, neither it, its dataset nor the link
    /// read-only).
    bool canModify() const;
    /// Whether what the user types can reach the field now: it may be changed, and its record is being
    /// edited or the data source puts it into editing.
    bool canEdit() const;
    /// A read-only link refuses every change of the field through its control (a read-only view sets it),
    /// leaving the field as it is.
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    /// For a control typed into (its `readOnly` property: an edit, a memo): keeps it read-only while what is
    /// typed cannot reach the field (canEdit), so that no keystroke is taken and then dropped; what the
    /// window sets the property to holds whenever the field can be changed.
    void lockTypingWhileReadOnly();
    /// For a control the user starts changing: puts the dataset into edit state (the data source's
    /// auto-edit rule). Returns whether the field can be changed now.
    bool edit();
    /// For a choice the user just made (check box, radio button, list item): puts the dataset into edit
    /// state and lets `write` store the choice, through the guard. When that fails the control re-reads
    /// the field. Returns whether the choice was stored (always, for a control that is not bound).
    bool modify(const std::function<void(db::Field&)>& write);

    /// Re-read the field (also when it is gone: show nothing).
    std::function<void()> onDataChange;
    /// Write the pending value into the field; may throw to stop the post.
    std::function<void()> onUpdateRecord;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dataChange();
    void connectSource();
    void applyReadOnly();

    QPointer<db::DataSource> source_;
    QString fieldName_;
    QList<QMetaObject::Connection> connections_;
    bool readOnly_ = false;
    bool locksTyping_ = false;
    /// The control's `readOnly` as the window set it.
    bool controlReadOnly_ = false;
    bool applying_ = false;
};

/// Binds to `source` every data-aware control inside `area` that names a field (its dataField, set in the
/// window's .ui file) and has no data source yet: one call per data source, not one line per control. Where
/// one window shows two sources, bind the inner area (a page, a group box) first.
void bindDataControls(QWidget* area, db::DataSource* source);

} // namespace ui

#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace ui {

/// Marks `control` as a filter: it only chooses what its window shows (the rows of a list), so that neither
/// it nor its parts change a value.
void markAsFilter(QWidget* control);
/// Whether `control` is a filter or part of one.
bool isFilter(const QWidget* control);

/// Whether a user changes a value through `control`: an edit, a memo, a combo or number box, a date
/// edit, a check box, a radio button or a check box group box, unless it is (part of) a filter. The parts
/// of such a control (a combo's line edit) are not controls of their own.
bool changesValue(const QWidget* control);

/// Locks a control while a read-only view shows it: disabled, and with the button-face colour when it
/// shows a text, as the windows' own locked fields look. While locked, what the window sets the control's
/// enabled state and colour to (a rule following the record) is kept, and is what the control shows once
/// the lock goes.
class ControlLock : public QObject {
public:
    explicit ControlLock(QWidget* control);
    ~ControlLock() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lock();

    QPointer<QWidget> control_;
    QPalette palette_;
    bool locking_ = false;
};

} // namespace ui

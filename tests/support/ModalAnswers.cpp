/*
 * Answers modal windows by watching the whole application for Show events. Each live helper is an
 * event filter on qApp and an entry in one shared list, whose last entry alone reacts. A window
 * that shows is recorded, waited for until active, then handed to the answer from the event loop,
 * and closed by force if it is still open afterwards. If none shows in time, a timer closes the
 * visible modal dialogs instead, so that a blocked exec() returns.
 */
#include "ModalAnswers.h"

#include <algorithm>
#include <exception>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Newest last: only the newest answers.
std::vector<ModalAnswers*>& liveHelpers()
{
    // Holds plain pointers that it does not own: the constructor adds each helper and the
    // destructor removes it.
    static std::vector<ModalAnswers*> helpers;
    return helpers;
}

QString nameOf(const QWidget* window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

void closeWithoutAsking(QWidget* window)
{
    // The qualified call bypasses any override of done() in the dialog's class, which might ask a
    // question and block again.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->QDialog::done(QDialog::Rejected);
    else
        window->hide();
}

// 200 ms gives "0.2 s" and 10000 ms gives "10 s".
QString seconds(std::chrono::milliseconds time)
{
    return QString::number(time.count() / 1000.0) + QStringLiteral(" s");
}

} // namespace

ModalAnswers::ModalAnswers(Answer answer, std::chrono::milliseconds deadline, std::source_location made)
    : answer_(std::move(answer))
    , deadline_(deadline)
    , made_(made)
{
    liveHelpers().push_back(this);
    qApp->installEventFilter(this);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::giveUp);
    // Runs only until the first modal window shows. The same span later limits the wait for a
    // window to become active.
    timer_.start(deadline_);
}

ModalAnswers::~ModalAnswers()
{
    qApp->removeEventFilter(this);
    std::erase(liveHelpers(), this);
}

QStringList ModalAnswers::names() const
{
    QStringList names;
    for (const Shown& window : shown)
        names << window.name;
    return names;
}

QStringList ModalAnswers::texts() const
{
    QStringList texts;
    for (const Shown& window : shown)
        texts << window.text;
    return texts;
}

bool ModalAnswers::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    // Every live helper's filter sees the event, so all but the newest must step aside or a window
    // would be answered twice.
    if (event->type() != QEvent::Show || liveHelpers().back() != this || !window || !window->isWindow() ||
        !window->isModal())
        return false;
    // Outer helpers are stopped too: their timers would otherwise run out while an inner helper is
    // at work, and giveUp() would close the windows being answered.
    for (ModalAnswers* helper : liveHelpers())
        helper->timer_.stop();
    auto* box = qobject_cast<QMessageBox*>(window);
    shown.push_back({nameOf(window), window->windowTitle(), box ? box->text() : QString(),
                     box ? box->icon() : QMessageBox::NoIcon});
    // The show event comes before the window's loop runs: act from inside that loop, and only after what
    // the window queued while showing, which the second trip through the queue leaves behind.
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(window)] {
        waitUntilActive(target);
        QTimer::singleShot(0, this, [this, target] { answerWindow(target); });
    });
    // The event is only observed; returning true would keep it from the window.
    return false;
}

void ModalAnswers::waitUntilActive(const QPointer<QWidget>& window)
{
    // Also ends when the window is destroyed or hidden, which is no failure. A timeout is
    // reported, but the answer is still tried.
    if (!QTest::qWaitFor([&] { return !window || !window->isVisible() || window->isActiveWindow(); },
                         static_cast<int>(deadline_.count())))
        fail(nameOf(window) + QStringLiteral(" showed but was not active within ") + seconds(deadline_));
}

void ModalAnswers::answerWindow(const QPointer<QWidget>& window)
{
    if (!window || !window->isVisible())
        return; // closed before its loop ran: nothing left to answer
    // Taken now because the answer may destroy the window, and the messages below need its name.
    const QString name = nameOf(window);
    // An exception must not travel up through Qt's event loop. Once caught, it still leads to the
    // check below, so the window gets closed.
    try {
        answer_(window);
    } catch (const std::exception& e) {
        fail(QStringLiteral("the answer to %1 threw: %2").arg(name, QString::fromUtf8(e.what())));
    } catch (...) {
        fail(QStringLiteral("the answer to %1 threw").arg(name));
    }
    if (window && window->isVisible()) {
        fail(QStringLiteral("the answer left %1 open; closed without asking").arg(name));
        closeWithoutAsking(window);
    }
}

void ModalAnswers::giveUp()
{
    QStringList closed;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Looks at all top-level windows, not at `shown`, because the dialog that blocks the test
        // may have been visible before this helper was made.
        if (qobject_cast<QDialog*>(window) && window->isVisible() && window->isModal()) {
            closed << nameOf(window);
            closeWithoutAsking(window);
        }
    }
    fail(QStringLiteral("no modal window showed within ") + seconds(deadline_) +
         (closed.isEmpty() ? QString() : QStringLiteral("; closed ") + closed.join(QStringLiteral(", "))));
}

void ModalAnswers::fail(const QString& message) const
{
    ADD_FAILURE_AT(made_.file_name(), static_cast<int>(made_.line())) << message.toStdString();
}

ModalAnswers::Answer pressButtons(QStringList buttons)
{
    // The list of buttons left lives in the closure, hence `mutable`, and carries over from one
    // box to the next.
    return [buttons](QWidget* window) mutable {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box) {
            ADD_FAILURE() << "a message box was expected, not " << qPrintable(nameOf(window));
            return;
        }
        // An empty text stands for "any button" and so matches the first one. The text is used up
        // even if no button has it.
        const QString wanted = buttons.isEmpty() ? QString() : buttons.takeFirst();
        for (QAbstractButton* button : box->buttons()) {
            if (wanted.isEmpty() || button->text() == wanted) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << qPrintable(wanted) << " in: " << qPrintable(box->text());
    };
}

ModalAnswers::Answer inOrder(QList<ModalAnswers::Answer> answers)
{
    return [answers, next = qsizetype(0)](QWidget* window) mutable {
        // Returning without closing the window makes answerWindow() add its own failure and close
        // it.
        if (next == answers.size()) {
            ADD_FAILURE() << "one window more than expected: " << qPrintable(nameOf(window));
            return;
        }
        // Counted before answering: a window that this answer opens takes the next one.
        answers[next++](window);
    };
}

} // namespace testsupport

#pragma once

#include <chrono>
#include <functional>
#include <source_location>
#include <vector>

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace testsupport {

/// Drives the modal windows (dialogs, message boxes, modal forms) that a test opens; the one way tests
/// answer them.
///
/// While it lives, every modal window that shows is handed to `answer`, from that window's own event
/// loop, once the window is active and has handled what it queued while showing (a first search, its
/// pages). Whatever the answer does, the window ends up closed: an answer that leaves it open (a failed
/// ASSERT, an exception, a window it did not expect) fails the test, and the window is then closed
/// without asking (`QDialog::done(Rejected)`, so no close handler runs).
///
/// If no modal window has shown by the deadline (10 s from its making) while the test waits in an event
/// loop, the test fails at the line that made the helper, and the visible modal dialogs are closed so that
/// the wait ends. Otherwise a helper under which no window shows is no failure: `shown` tells what did.
///
/// Helpers nest: a window is answered by the newest live helper, so an answer can make its own for the
/// message box that its click opens. Without one, that box goes to the same answer.
///
///     testsupport::ModalAnswers answers(testsupport::pressButtons({"&Sim"}));
///     window->ExcluiRegistro(Q, true, 0);
///     EXPECT_EQ(answers.texts(), QStringList{"Deseja excluir registro?"});
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget* window)>;

    /// A window as it showed, before it was answered.
    struct Shown {
        QString name; ///< its object name; a window without one (a message box) by its class name
        QString caption;
        QString text; ///< a message box's text
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    explicit ModalAnswers(Answer answer, std::chrono::milliseconds deadline = std::chrono::seconds(10),
                          std::source_location made = std::source_location::current());
    ~ModalAnswers() override;

    /// The names, and the texts, of the windows shown, in order.
    QStringList names() const;
    QStringList texts() const;

    /// The windows this helper answered, in the order they showed.
    std::vector<Shown> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void waitUntilActive(const QPointer<QWidget>& window);
    void answerWindow(const QPointer<QWidget>& window);
    void giveUp();
    /// A failure at the line that made the helper.
    void fail(const QString& message) const;

    Answer answer_;
    std::chrono::milliseconds deadline_;
    std::source_location made_;
    QTimer timer_;
};

/// An answer for message boxes: presses the button whose text comes next in `buttons`, the first button
/// once they are used up. A box without the button asked for, or a window that is no message box, fails.
ModalAnswers::Answer pressButtons(QStringList buttons = {});

/// An answer that hands each window to the next of `answers`; a window beyond them fails.
ModalAnswers::Answer inOrder(QList<ModalAnswers::Answer> answers);

} // namespace testsupport

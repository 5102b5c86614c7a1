/*
 * Tests ModalAnswers on real windows: a small dialog that queues work while showing and can open a
 * message box. Most cases run exec(), which blocks until the helper closes the window, then
 * compare what the answer saw, what the helper recorded and how the dialog ended. Where the helper
 * is meant to fail a test, its failures are captured and compared by message, so that the expected
 * ones do not fail the test itself.
 */
#include <functional>
#include <stdexcept>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ModalAnswers.h"

namespace {

using testsupport::ModalAnswers;

/// The failures that `action` records, kept from the test that runs it.
std::vector<std::string> failuresOf(const std::function<void()>& action)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter intercepts failures only inside this block; those recorded after it count
        // against the running test again.
        action();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

/// A dialog with an edit that takes the focus, and whose showing queues work for its loop, as the
/// search dialogs and the preview do.
struct Dialog : QDialog {
    QLineEdit* edit = new QLineEdit(this);
    QPushButton* ask = new QPushButton(QStringLiteral("Pergunta"), this);
    bool queuedWorkDone = false;
    // Stays -1 until the question has been answered, a value that no message box button has.
    int answer = -1;

    Dialog()
    {
        setObjectName(QStringLiteral("Dialogo"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(ask);
        // The click does not return until the box is answered, so `answer` is set by the time
        // ask->click() is over.
        connect(ask, &QPushButton::clicked, this, [this] {
            answer = QMessageBox::question(this, QStringLiteral("Grava"), QStringLiteral("Gravar?"));
        });
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        edit->setFocus();
        // A queued call runs only when an event loop gets to it, so the flag tells whether the
        // window's own work came before the answer.
        QMetaObject::invokeMethod(
            this, [this] { queuedWorkDone = true; }, Qt::QueuedConnection);
    }
};

TEST(ModalAnswers, AnswersFromTheWindowsOwnLoopOnceItIsActiveAndHasDoneWhatItQueued)
{
    Dialog dialog;
    bool active = false;
    bool modal = false;
    bool focused = false;
    bool queued = false;
    // The state is copied into flags while the window is open, since after accept() it is no
    // longer active or modal. They are checked once exec() has returned.
    ModalAnswers answers([&](QWidget* window) {
        active = window->isActiveWindow();
        modal = QApplication::activeModalWidget() == window;
        focused = QApplication::focusWidget() == dialog.edit;
        queued = dialog.queuedWorkDone;
        dialog.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(active);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(queued);
    EXPECT_EQ(answers.names(), QStringList{QStringLiteral("Dialogo")});
}

TEST(ModalAnswers, AWindowTheAnswerLeavesOpenFailsTheTestAndIsClosedWithoutAsking)
{
    // `failures` holds a fragment of each expected message, in the order they are recorded.
    struct Case {
        const char* name;
        ModalAnswers::Answer answer;
        std::vector<const char*> failures;
    };
    const Case cases[] = {
        {"does nothing", [](QWidget*) {}, {"the answer left Dialogo open"}},
        {"a failed assertion",
         [](QWidget* window) {
             // The window is a Dialog, so this fails and returns from the lambda before close(),
             // leaving the window open.
             ASSERT_TRUE(qobject_cast<QMessageBox*>(window));
             window->close();
         },
         {"qobject_cast", "the answer left Dialogo open"}},
        {"an exception",
         [](QWidget*) { throw std::runtime_error("sem resposta"); },
         {"the answer to Dialogo threw: sem resposta", "the answer left Dialogo open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog;
        // Rejected is 0, so starting from -1 shows that the value came from exec().
        int result = -1;
        const std::vector<std::string> failures = failuresOf([&] {
            // Made inside the captured action, as the helper reports its failures while exec()
            // runs.
            ModalAnswers answers(c.answer);
            result = dialog.exec();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        // Fatal, because the loop below indexes both lists by the same position.
        ASSERT_EQ(failures.size(), c.failures.size());
        for (size_t i = 0; i < failures.size(); ++i)
            EXPECT_TRUE(contains(failures[i], c.failures[i])) << failures[i];
    }
}

TEST(ModalAnswers, AWindowThatNeverShowsFailsAtTheDeadlineAndItsWaitEnds)
{
    Dialog dialog;
    dialog.show(); // already showing: exec shows nothing more, so the helper never sees a window
    int result = -1;
    const std::vector<std::string> failures = failuresOf([&] {
        // The answer would accept the dialog, so the Rejected result below proves that the
        // deadline closed it. The 200 ms appear in the message as "0.2 s".
        ModalAnswers answers([&](QWidget*) { dialog.accept(); }, std::chrono::milliseconds(200));
        result = dialog.exec();
        // If this failed it would be captured as well and make the count below two.
        EXPECT_TRUE(answers.shown.empty());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(contains(failures[0], "no modal window showed within 0.2 s; closed Dialogo")) << failures[0];
}

TEST(ModalAnswers, TheNewestHelperAnswersAndWithoutOneANestedBoxGoesToTheSameAnswer)
{
    Dialog dialog;
    ModalAnswers outer([&](QWidget*) {
        // Made while the outer answer is still running, so it is the newest helper when the click
        // opens the box. It presses No, the click returns, and only then is the dialog accepted.
        ModalAnswers inner(testsupport::pressButtons({QStringLiteral("&No")}));
        dialog.ask->click();
        EXPECT_EQ(inner.shown.size(), 1u);
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(dialog.answer, QMessageBox::No);
    // The box is absent here because the inner helper took it.
    EXPECT_EQ(outer.names(), QStringList{QStringLiteral("Dialogo")});

    // `outer` is still alive, but this newer helper takes over. Its answer is entered again for
    // the box while its first call waits in click(), hence the branch on the window's type.
    ModalAnswers same([&](QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window))
            return box->buttons().constFirst()->click();
        dialog.ask->click();
        dialog.accept();
    });
    // accept() hid the dialog, so running it again sends a new Show event.
    dialog.exec();
    EXPECT_EQ(same.names(), (QStringList{QStringLiteral("Dialogo"), QStringLiteral("QMessageBox")}));
    EXPECT_EQ(same.shown[1].text, QStringLiteral("Gravar?"));
    EXPECT_EQ(same.shown[1].caption, QStringLiteral("Grava"));
    EXPECT_EQ(same.shown[1].icon, QMessageBox::Question);
}

TEST(ModalAnswers, PressButtonsTakesTheButtonsInTurnAndFailsOnAMissingOne)
{
    const auto ask = [] {
        return QMessageBox::question(nullptr, QStringLiteral("Grava"), QStringLiteral("Gravar?"));
    };
    {
        // Two texts for three boxes: the third finds the list empty and gets the box's first
        // button, which is Yes.
        ModalAnswers answers(testsupport::pressButtons({QStringLiteral("&No"), QStringLiteral("&Yes")}));
        EXPECT_EQ(ask(), QMessageBox::No);
        EXPECT_EQ(ask(), QMessageBox::Yes);
        EXPECT_EQ(ask(), QMessageBox::Yes) << "the first button once the list is used up";
    }
    const std::vector<std::string> failures = failuresOf([&] {
        ModalAnswers answers(testsupport::pressButtons({QStringLiteral("&Talvez")}));
        ask();
    });
    // One failure comes from pressButtons, which finds no such button, and one from the helper,
    // which then has to close the box.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(contains(failures[0], "no button &Talvez in: Gravar?")) << failures[0];
    EXPECT_TRUE(contains(failures[1], "the answer left QMessageBox open")) << failures[1];
}

TEST(ModalAnswers, InOrderGivesEachWindowItsOwnAnswerAndFailsOnOneMore)
{
    Dialog dialog;
    QStringList order;
    const auto accept = [&](const char* name) {
        // `name` is captured by value because the parameter is gone by the time the answer runs;
        // `order` and `dialog` outlive it.
        return [&, name](QWidget*) {
            order << QString::fromLatin1(name);
            dialog.accept();
        };
    };
    const std::vector<std::string> failures = failuresOf([&] {
        ModalAnswers answers(testsupport::inOrder({accept("primeira"), accept("segunda")}));
        // Runs one and two use up the answers. Run three gets none, so it adds nothing to `order`
        // and records two failures: one window too many, and a dialog left open.
        for (int run = 0; run < 3; ++run)
            dialog.exec();
    });
    EXPECT_EQ(order, (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")}));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(contains(failures[0], "one window more than expected: Dialogo")) << failures[0];
}

} // namespace

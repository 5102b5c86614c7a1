/*
 * Windows are created, shown, closed and destroyed while their handlers write to a log owned by
 * the test, so that both the calls and their order can be compared. `showModal` blocks until its
 * run ends, so whatever closes the window is arranged beforehand, either as a modal answer or as a
 * queued call. Freeing on close is deferred, and those tests deliver the pending deletion
 * themselves before they look at the pointer. The last tests check who gets a key first: the
 * window, its focused control or an action.
 */
#include <functional>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "ModalAnswers.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

/// A window that logs its handlers, as descendants bind them.
class LoggingForm : public ui::Form {
public:
    // The handlers are bound here but "create" is not logged here; `ui::create` fires it once the
    // whole object is built. The parameter hides the member of the same name, hence `this->log` in
    // the handlers.
    explicit LoggingForm(QWidget* owner, std::vector<std::string>& log)
        : ui::Form(owner)
        , log(log)
        , edit(new QLineEdit(this))
    {
        onCreate = [this] { this->log.push_back("create"); };
        onShow = [this] { this->log.push_back("show"); };
        // Reading the edit's text makes this handler depend on the child still existing, so the
        // logged length proves that it runs before the controls are destroyed.
        onDestroy = [this] { this->log.push_back("destroy " + std::to_string(edit->text().size())); };
        onClose = [this](ui::CloseAction& action) {
            this->log.push_back("close");
            // The action is handed back through the reference and decides what the close does; a
            // test changes `closeAction` to refuse, hide or free.
            action = closeAction;
        };
    }
    // This is a reference, written to even while the window is being destroyed, so the vector must
    // outlive the window. The tests declare the log first for that reason.
    std::vector<std::string>& log;
    QLineEdit* edit;
    ui::CloseAction closeAction = ui::CloseAction::Hide;
};

LoggingForm* F_Logging = nullptr;

TEST(Form, CreateRunsAfterConstructionAndDestroyBeforeDestruction)
{
    std::vector<std::string> log;
    auto* form = ui::create<LoggingForm>(nullptr, log);
    form->edit->setText("abc");
    delete form;
    // The whole list is compared: a plain delete logs neither "show" nor "close", and "abc" gives
    // the 3.
    EXPECT_EQ(log, (std::vector<std::string>{"create", "destroy 3"}));
}

TEST(Form, ChildWindowsGoWithTheirOwner)
{
    std::vector<std::string> log;
    auto* owner = new QWidget;
    ui::create<LoggingForm>(owner, log);
    delete owner;
    // The edit was left empty, hence the 0; the window was destroyed through its owner, with its
    // handler still run.
    EXPECT_EQ(log.back(), "destroy 0");
}

TEST(Form, InstanceVariableIsClearedAndOwnedWindowsAreReleased)
{
    std::vector<std::string> log;
    // `createForm` stores the new window in the variable, which returns to null however the window
    // goes: by `releaseOwned` here, by a direct delete below.
    ui::createForm(F_Logging, log);
    ASSERT_NE(F_Logging, nullptr);
    ui::application().releaseOwned();
    EXPECT_EQ(F_Logging, nullptr);
    EXPECT_EQ(log.back(), "destroy 0");

    ui::createForm(F_Logging, log);
    delete F_Logging;
    EXPECT_EQ(F_Logging, nullptr);
    ui::application().releaseOwned(); // the deleted window is not deleted twice
}

TEST(Form, ShowModalReturnsTheResultAndTheCloseHandlerCanRefuse)
{
    std::vector<std::string> log;
    auto form = std::unique_ptr<LoggingForm>(ui::create<LoggingForm>(nullptr, log));
    form->closeAction = ui::CloseAction::None;
    // The answers are used in order, the first for the first `showModal` and the second for the
    // next, and must be in place before the blocking call.
    testsupport::ModalAnswers answers(testsupport::inOrder({
        [&](QWidget*) {
            // Setting a result goes through the close handler, so with `None` the modal run
            // continues and a later attempt can still end it.
            form->setModalResult(ui::mrOk); // refused: stays open
            EXPECT_TRUE(form->isVisible());
            form->closeAction = ui::CloseAction::Hide;
            form->setModalResult(ui::mrOk);
        },
        [&](QWidget*) { form->close(); },
    }));
    EXPECT_EQ(form->showModal(), ui::mrOk);
    EXPECT_FALSE(form->isVisible());
    // The same window is run again, and the `mrOk` of its first run does not carry over.
    EXPECT_EQ(form->showModal(), ui::mrCancel) << "closing a modal window cancels it";
    EXPECT_EQ(std::count(log.begin(), log.end(), "show"), 2);
}

TEST(Form, CloseActionFreeDestroysTheWindow)
{
    std::vector<std::string> log;
    QPointer<LoggingForm> form = ui::create<LoggingForm>(nullptr, log);
    form->closeAction = ui::CloseAction::Free;
    form->show();
    form->close();
    // The window is freed by a deferred delete, and no event loop is running here to carry it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// A close let through while the window shows (its show handler lets pending events run, as a list window's
// does) ends the modal run there: showModal returns at once, with nothing waiting on the hidden window, and a
// window freed on closing goes.
TEST(Form, ACloseWhileTheWindowShowsEndsItsModalRun)
{
    struct Case {
        const char* name;
        std::function<void(ui::Form&)> close;
        ui::CloseAction action;
        int result;
    };
    const Case cases[] = {
        {"close", [](ui::Form& form) { form.close(); }, ui::CloseAction::Hide, ui::mrCancel},
        {"modal result", [](ui::Form& form) { form.setModalResult(ui::mrOk); }, ui::CloseAction::Hide,
         ui::mrOk},
        {"hidden", [](ui::Form& form) { form.hide(); }, ui::CloseAction::Hide, ui::mrNone},
        {"freed", [](ui::Form& form) { form.close(); }, ui::CloseAction::Free, ui::mrCancel},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        QPointer<LoggingForm> form = ui::create<LoggingForm>(nullptr, log);
        form->closeAction = c.action;
        // This replaces the handler set in the constructor. Running pending events inside it makes
        // the queued close below happen before `showModal` has started to wait.
        form->onShow = [&log] {
            log.push_back("show");
            QApplication::processEvents();
        };
        // The call is queued before `showModal`, so it stays pending until the show handler
        // processes events.
        QMetaObject::invokeMethod(
            form, [&] { c.close(*form); }, Qt::QueuedConnection);
        // Answers only a window left open by mistake.
        testsupport::ModalAnswers answers([](QWidget* window) { window->close(); });
        EXPECT_EQ(form->showModal(), c.result) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), c.action == ui::CloseAction::Free) << c.name;
        // Only the `Free` case leaves the pointer null; the other windows have no owner and are
        // deleted at the end of the loop.
        if (!form)
            continue;
        EXPECT_FALSE(form->isVisible()) << c.name;
        EXPECT_FALSE(form->isModal()) << c.name << ": shown modal only for its run";
        delete form;
    }
}

TEST(Form, KeyPreviewSeesKeysBeforeTheControlsAndCanConsumeThem)
{
    std::vector<std::string> log;
    std::unique_ptr<LoggingForm> form(ui::create<LoggingForm>(nullptr, log));
    std::vector<int> seen;
    form->onKeyPress = [&](int& key) {
        seen.push_back(key);
        // The handler gets character codes here, unlike a key-down handler: Return is 13, not
        // `Qt::Key_Return`. Setting 0 consumes the key, so "axb" leaves "ab" while `seen` still
        // holds all four keys.
        if (key == 'x' || key == 13)
            key = 0;
    };
    form->setKeyPreview(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edit->setFocus();
    QTest::keyClicks(form->edit, "axb");
    QTest::keyClick(form->edit, Qt::Key_Return);
    EXPECT_EQ(form->edit->text(), "ab");
    EXPECT_EQ(seen, (std::vector<int>{'a', 'x', 'b', 13}));
}

// A shortcut of a control's own action (a grid's popup menu) that the window's menu shares runs the
// control's action where the control has the focus, and the window's elsewhere.
TEST(Form, AControlsShortcutGoesBeforeTheWindowsSame)
{
    std::vector<std::string> log;
    std::unique_ptr<LoggingForm> form(ui::create<LoggingForm>(nullptr, log));
    auto* other = new QLineEdit(form.get());
    std::vector<std::string> ran;
    auto* janela = new QAction(form.get());
    janela->setShortcut(Qt::Key_Insert);
    form->addAction(janela);
    QObject::connect(janela, &QAction::triggered, [&] { ran.push_back("window"); });
    auto* controle = new QAction(form->edit);
    controle->setShortcut(Qt::Key_Insert);
    // This limits the action to the edit's focus. The window's action keeps Qt's default
    // window-wide context, so both match Insert there, which Qt by itself treats as ambiguous and
    // triggers neither.
    controle->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form->edit->addAction(controle);
    QObject::connect(controle, &QAction::triggered, [&] { ran.push_back("control"); });
    form->setKeyPreview(true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edit->setFocus();
    QTest::keyClick(form->edit, Qt::Key_Insert);
    other->setFocus();
    // With the focus elsewhere the control's action is out of context, so the window's runs.
    QTest::keyClick(other, Qt::Key_Insert);
    EXPECT_EQ(ran, (std::vector<std::string>{"control", "window"}));
}

} // namespace

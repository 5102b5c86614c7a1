/*
 * Simulated keys, clicks, wheel turns and focus calls try to take the focus from a control, and
 * counters show which handlers ran. The `ExitVeto` tests start on an edit holding "bad", which its
 * exit handler refuses; changing the text to "ok" lets the focus go. The outcome is read from the
 * focus widget and the counters together, since a refusal must both keep the focus and run the
 * exit once. The exception handler belongs to the one application object, so a test that installs
 * its own puts an empty one back.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "db/Errors.h"
#include "ui/Application.h"
#include "ui/Focus.h"
#include "ui/Form.h"
#include "ui/Keys.h"

namespace {

/// Edit `code` refuses the text "bad" on exit (silently or with an error); `other` and `button` are
/// places the focus can go.
class VetoWindow : public ui::Form {
public:
    VetoWindow()
        : code(new QLineEdit(this))
        , other(new QLineEdit(this))
        , button(new QPushButton("Botão", this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(code);
        layout->addWidget(other);
        layout->addWidget(button);
        // The count goes up before the text is checked, so `exits` counts attempts to leave,
        // refused ones included.
        ui::setOnExit(code, [this] {
            ++exits;
            // Both branches leave by an exception: the `DatabaseError` is meant to be reported,
            // while `db::abort()` throws `db::Abort`, which refuses without a message.
            if (code->text() == "bad")
                loud ? throw db::DatabaseError("Código inválido") : db::abort();
        });
        ui::setOnEnter(other, [this] { ++otherEnters; });
        connect(button, &QPushButton::clicked, this, [this] { ++buttonClicks; });
    }
    QLineEdit* code;
    QLineEdit* other;
    QPushButton* button;
    bool loud = false;
    int exits = 0;
    int otherEnters = 0;
    int buttonClicks = 0;
};

class ExitVeto : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures the fixture, so `TearDown` has to take it off before the fixture's
        // members are destroyed.
        ui::application().setExceptionHandler([this](const std::exception&) { ++reported; });
        window.show();
        // Qt gives no application focus widget while none of its windows is active, so focus
        // checks made earlier would fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.code->setFocus();
        QTest::keyClicks(window.code, "bad");
    }
    void TearDown() override { ui::application().setExceptionHandler({}); }

    VetoWindow window;
    int reported = 0;
};

TEST_F(ExitVeto, KeepsTheFocusWhicheverWayTheFocusLeaves)
{
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"Tab", [&] { QTest::keyClick(window.code, Qt::Key_Tab); }},
        {"next control (Enter)", [&] { ui::focusNextControl(&window); }},
        {"click on an edit", [&] { QTest::mouseClick(window.other, Qt::LeftButton); }},
        {"click on a button", [&] { QTest::mouseClick(window.button, Qt::LeftButton); }},
        {"focus set by code", [&] { window.other->setFocus(); }},
    };
    // Nothing is reset between the ways: a refusal leaves the focus on `code` with "bad" still in
    // it, which is the starting state of the next way. If one way lets the focus go, later ones
    // may fail too.
    for (const auto& [way, leave] : ways) {
        const int exitsBefore = window.exits;
        leave();
        // Exactly one more exit is expected, so a handler run on the mouse press and again on the
        // focus change would be caught.
        EXPECT_EQ(window.exits, exitsBefore + 1) << way;
        EXPECT_EQ(QApplication::focusWidget(), window.code) << way;
    }
    EXPECT_EQ(window.buttonClicks, 0) << "the click that met the refusal is dropped";
    EXPECT_EQ(window.otherEnters, 0) << "the control the focus only passed by is not entered";
    EXPECT_EQ(reported, 0) << "a silent abort shows nothing";

    window.code->setText("ok");
    QTest::mouseClick(window.button, Qt::LeftButton);
    // A count of 1, not 2, also shows that the dropped click is not replayed later.
    EXPECT_EQ(window.buttonClicks, 1) << "once accepted, clicks work again";
}

TEST_F(ExitVeto, AnErrorIsReportedOnceAndTheFocusStays)
{
    window.loud = true;
    QTest::keyClick(window.code, Qt::Key_Tab);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(QApplication::focusWidget(), window.code);
}

TEST_F(ExitVeto, AnIgnoredFailureIsNotReported)
{
    window.loud = true;
    // `Ignore` silences the report but does not override the refusal: the focus stays although the
    // error goes nowhere.
    ui::focusNextControl(&window, ui::ExitFailure::Ignore);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(QApplication::focusWidget(), window.code);
}

TEST_F(ExitVeto, AcceptedExitMovesOnAndEntersTheNextControl)
{
    window.code->setText("ok");
    QTest::keyClick(window.code, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.other);
    EXPECT_EQ(window.exits, 1);
    EXPECT_EQ(window.otherEnters, 1);
}

TEST_F(ExitVeto, TakeFocusAwayThrowsOnRefusalAndLeavesNoFocusOnAcceptance)
{
    // Here the refusal reaches the caller as an exception, so code that calls `takeFocusAway`
    // stops before its next step.
    EXPECT_THROW(ui::takeFocusAway(&window), db::Abort);
    EXPECT_EQ(QApplication::focusWidget(), window.code);

    window.code->setText("ok");
    // On acceptance the result is the control that had the focus.
    EXPECT_EQ(ui::takeFocusAway(&window), window.code);
    EXPECT_EQ(window.focusWidget(), nullptr);
    // One refused attempt and one accepted attempt make 2.
    EXPECT_EQ(window.exits, 2);
}

TEST_F(ExitVeto, AnExitHandlerTakenOffDoesNotRun)
{
    ui::Handler handler = ui::takeOnExit(window.code);
    ASSERT_TRUE(handler);
    // The text is still "bad", so this call would throw if the handler were still attached.
    ui::takeFocusAway(&window);
    // This is checked before `handler()` is called directly, because that call raises `exits` to
    // 1.
    EXPECT_EQ(window.exits, 0);
    // The handler taken off is the original one and still works, so it can be put back as it was.
    EXPECT_THROW(handler(), db::Abort);
    ui::setOnExit(window.code, handler);
}

TEST_F(ExitVeto, LeavingTheWindowIsNotAnExit)
{
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // The edit still holds "bad", yet activating another window does not consult it; the exit
    // belongs to moves within the window.
    EXPECT_EQ(window.exits, 0);
}

// A page is left as a control is: a click on another tab, Ctrl+Tab or a wheel turn on the tabs first runs
// the exit of the page's focused control. A refusal keeps the page and the focus; once the control accepts,
// the page turns and its exit has run once.
TEST(PageTurn, LeavesThePagesFocusedControlFirst)
{
    ui::Form window;
    auto* pages = new QTabWidget(&window);
    // The edits are created without a parent because `addTab` gives them to the tab widget, which
    // then owns them.
    auto* code = new QLineEdit;
    pages->addTab(code, QStringLiteral("Geral"));
    pages->addTab(new QLineEdit, QStringLiteral("Grupos"));
    (new QVBoxLayout(&window))->addWidget(pages);
    int exits = 0;
    ui::setOnExit(code, [&] {
        ++exits;
        if (code->text() == "bad")
            db::abort();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    code->setFocus();
    QTest::keyClicks(code, "bad");
    QTabBar* tabs = pages->tabBar();
    const auto clickSecondTab = [&] {
        // The point is in the tab bar's own coordinates, so the click must go to `tabs` and not to
        // `pages`.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> turns{
        {"a click on the tab", clickSecondTab},
        {"Ctrl+Tab", [&] { QTest::keyClick(code, Qt::Key_Tab, Qt::ControlModifier); }},
        {"a wheel turn on the tabs",
         [&] {
             const QPointF at = tabs->tabRect(0).center();
             // An angle delta of -120 is one wheel notch downwards, which on a tab bar asks for
             // the next tab. It is sent directly to the bar, as the pointer is not really there.
             QWheelEvent turn(at, tabs->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
             QApplication::sendEvent(tabs, &turn);
         }},
    };
    // Each refused turn leaves page 0 and the focus in place, so the next one starts from the same
    // state.
    for (const auto& [way, turn] : turns) {
        const int before = exits;
        turn();
        EXPECT_EQ(exits, before + 1) << way;
        EXPECT_EQ(pages->currentIndex(), 0) << way;
        EXPECT_EQ(QApplication::focusWidget(), code) << way;
    }

    code->setText("ok");
    // The refused turns are cleared so that the last check counts the accepted one alone.
    exits = 0;
    clickSecondTab();
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(exits, 1);
}

TEST(SelectNextColumn, MovesRightSkippingHiddenColumnsAndWrapsToTheFirst)
{
    QStandardItemModel model(2, 4);
    QTableView grid;
    grid.setModel(&model);
    grid.setColumnHidden(2, true);
    struct Case {
        int from;
        int to;
    };
    // With column 2 hidden, 0 goes to 1, 1 jumps to 3, and 3 wraps to 0. Starting on row 1 shows
    // that wrapping does not fall back to the first row.
    for (const Case c : {Case{0, 1}, Case{1, 3}, Case{3, 0}}) {
        grid.setCurrentIndex(model.index(1, c.from));
        ui::selectNextColumn(&grid);
        EXPECT_EQ(grid.currentIndex().column(), c.to) << "from " << c.from;
        EXPECT_EQ(grid.currentIndex().row(), 1);
    }
}

// A key-down handler sees each key before its control: a consumed key never reaches it, an error goes to
// the guard and the key goes on; a handler set again replaces the first, an empty one removes it.
TEST(KeyDown, SeesTheKeysOfItsControlFirst)
{
    int reported = 0;
    ui::application().setExceptionHandler([&](const std::exception&) { ++reported; });
    QLineEdit edit;
    QList<int> keys;
    // The key comes by reference, and setting it to 0 is how a handler consumes it.
    ui::setOnKeyDown(&edit, [&](int& key) {
        keys << key;
        if (key == Qt::Key_A)
            key = 0;
        if (key == Qt::Key_B)
            throw db::DatabaseError("falhou");
    });
    QTest::keyClicks(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_F3);
    // These are key codes, not characters: typing "a" arrives as `Key_A`, and F3 is seen although
    // it adds no text.
    EXPECT_EQ(keys, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_F3}));
    // "a" was consumed, while "b" arrived in spite of the error its handler threw.
    EXPECT_EQ(edit.text(), "bc");
    EXPECT_EQ(reported, 1);

    int replaced = 0;
    ui::setOnKeyDown(&edit, [&](int&) { ++replaced; });
    QTest::keyClick(&edit, Qt::Key_D);
    ui::setOnKeyDown(&edit, {});
    QTest::keyClick(&edit, Qt::Key_E);
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(replaced, 1);
    // "d" went through the replacing handler and "e" met none; both reached the edit, and `keys`
    // stayed at 4.
    EXPECT_EQ(edit.text(), "bcde");
    // The handler refers to the local `reported`, so it must be gone before the test returns.
    ui::application().setExceptionHandler({});
}

} // namespace

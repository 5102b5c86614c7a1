/*
 * Failures are thrown inside a click or straight inside `ui::guard`, and the tests check where
 * they end up: in the installed exception handler, in a message box when there is none or when it
 * fails itself, or nowhere for a silent abort. The handler is shared by the application, so each
 * test that sets one removes it again.
 */
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ModalAnswers.h"
#include "db/Errors.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace {

class ClickWindow : public ui::Form {
public:
    ClickWindow()
        : button(new QPushButton("&Go", this))
    {
        // The slot is connected through `ui::connect`, which puts the guard around it; an
        // exception must not escape into Qt's signal code.
        ui::connect(button, &QPushButton::clicked, this, &ClickWindow::ButtonClick);
    }
    void ButtonClick()
    {
        ++clicks;
        // Calling an empty `std::function` would itself throw, so a click with no failure set has
        // to skip it.
        if (failure)
            failure();
    }
    QPushButton* button;
    std::function<void()> failure;
    int clicks = 0;
};

class GuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
    }
    void TearDown() override { ui::application().setExceptionHandler({}); }
    std::vector<std::string> reported;
};

TEST_F(GuardTest, ErrorInAClickReachesTheHandlerOnceAndAbortShowsNothing)
{
    ClickWindow window;
    window.failure = [] { throw db::DatabaseError("ORA-00001 violada"); };
    window.button->click();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "ORA-00001 violada");

    window.failure = [] { db::abort(); };
    window.button->click();
    EXPECT_EQ(reported.size(), 1u) << "a silent abort reaches nobody";

    window.failure = nullptr;
    window.button->click();
    // All three clicks were counted, the two that failed included.
    EXPECT_EQ(window.clicks, 3) << "the window stays usable";
}

TEST_F(GuardTest, ExceptionsThatAreNotStandardStillStopAtTheGuard)
{
    // An `int` has no `what()`, so only the number of reports is checked. `guard` returns false
    // after a failure and true otherwise.
    EXPECT_FALSE(ui::guard([] { throw 42; }));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(ui::guard([] {}));
}

TEST(GuardWithoutHandler, ShowsAPlainMessageBoxWithTheText)
{
    // The box blocks inside `guard`, so what presses its button must exist first.
    testsupport::ModalAnswers answers(testsupport::pressButtons());
    EXPECT_FALSE(ui::guard([] { throw std::runtime_error("falhou"); }));
    EXPECT_EQ(answers.texts(), QStringList{"falhou"});
}

TEST(GuardWithFailingHandler, ShowsTheHandlersFailure)
{
    ui::application().setExceptionHandler(
        [](const std::exception&) { throw std::runtime_error("sem mensagem"); });
    testsupport::ModalAnswers answers(testsupport::pressButtons());
    ui::guard([] { throw std::runtime_error("original"); });
    ui::application().setExceptionHandler({});
    // The box shows the handler's own error, not "original".
    EXPECT_EQ(answers.texts(), QStringList{"sem mensagem"});
}

} // namespace

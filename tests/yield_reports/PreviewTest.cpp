/*
 * Shows a preview window modally over small paged reports and checks page turning, zoom, focus,
 * printing and error reporting through its keys. Each test puts its checks in a body that
 * `preview` runs while the window is open, then Esc closes it. Keys go to whichever widget has the
 * focus, so a check also depends on the focus left by the step before. Exceptions that reach the
 * application handler are collected in `reported`, which tests read after the window has closed.
 */
#include <variant>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ModalAnswers.h"
#include "PagedReport.h"
#include "U_Preview.h"
#include "report/PrinterDevice.h"
#include "report/Report.h"
#include "report/Viewer.h"
#include "ui/Application.h"

namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
    }
    // The handler set in SetUp captures `this`, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { ui::application().setExceptionHandler({}); }

    /// Runs Execute and, once the window is shown and its pages generated, `body`; then Esc closes it.
    void preview(report::Report& report, const std::function<void()>& body)
    {
        // Recorded inside the callback, right after Esc: once Execute has returned, the window's
        // state would no longer show which step closed it.
        bool closed = false;
        testsupport::ModalAnswers answers([&](QWidget*) {
            body();
            key(Qt::Key_Escape);
            closed = !window.isVisible();
        });
        window.Execute(report);
        EXPECT_TRUE(closed) << "Esc closes the preview";
    }

    // Sends the key to the focused widget instead of a fixed one, so a misplaced focus makes the
    // test fail as it would fail a user.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }

    QScrollBar* vertical() const { return window.ppViewer1->verticalScrollBar(); }
    QScrollBar* horizontal() const { return window.ppViewer1->horizontalScrollBar(); }
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is emitted by hand.
    void chooseZoom(int index)
    {
        window.ComboBoxZoom->setCurrentIndex(index);
        emit window.ComboBoxZoom->activated(index);
    }

    TF_Preview window;
    std::vector<std::string> reported;
};

TEST_F(PreviewTest, generatesThePagesOncePerShowing)
{
    PagedReport paged(3);
    preview(paged.report, [&] {
        EXPECT_EQ(paged.runs, 1);
        EXPECT_EQ(window.ppViewer1->pageCount(), 3);
        EXPECT_EQ(QApplication::focusWidget(), window.NumEdit1);
        EXPECT_EQ(window.NumEdit1->value(), 1);
        EXPECT_EQ(window.L_Status->text(), "Página 1 de 3");
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.ComboBoxZoom);
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), window.NumEdit1);
        EXPECT_EQ(paged.runs, 1) << "entering the page field again does not generate again";
    });
    // A second showing of the same report generates it again, which takes the count from 1 to 2.
    preview(paged.report, [&] { EXPECT_EQ(paged.runs, 2); });
    EXPECT_TRUE(reported.empty());
}

TEST_F(PreviewTest, aFailingGenerationIsReportedOnceAndTheWindowStaysOpen)
{
    PagedReport paged(3);
    // Set before Execute, so the report's before-print callback throws and no page is produced.
    paged.failure = QStringLiteral("Field 'PESO' not found");
    preview(paged.report, [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.ppViewer1->pageCount(), 0);
        // Leaving the page field, entering it again, running the event loop and paging with no
        // pages: none of these may start a second run, so `runs` stays at 1.
        key(Qt::Key_Tab);
        key(Qt::Key_G, Qt::ControlModifier);
        QCoreApplication::processEvents();
        key(Qt::Key_PageDown);
    });
    EXPECT_EQ(paged.runs, 1);
    EXPECT_EQ(reported, (std::vector<std::string>{"Field 'PESO' not found"}));
}

// Vertical scroll positions: Top is 0, Bottom the scroll bar's maximum and Middle half of that
// maximum, rounded down.
enum class At { Top, Middle, Bottom };

// One row of the key table: the zoom, page and scroll position to start from, the key to press,
// and the page and position it must lead to.
struct KeyCase {
    const char* name;
    int zoom; ///< row of the zoom list
    int page;
    At at;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expectedPage;
    std::variant<At, int> expected; ///< a position, or steps from where it started
};

TEST_F(PreviewTest, keysOfThePageFieldTurnPagesAtTheScrollEnds)
{
    // Rows of the zoom list. With wholePage the top is also the bottom, so PgDn and PgUp turn the
    // page at once.
    constexpr int pageWidth = 0, wholePage = 1, percent150 = 8;
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
    const KeyCase cases[] = {
        {"PgDn at the bottom", pageWidth, 1, At::Bottom, Qt::Key_PageDown, none, 2, At::Top},
        {"PgDn at the top", pageWidth, 1, At::Top, Qt::Key_PageDown, none, 1, 10},
        {"PgDn at the bottom of the last page", pageWidth, 3, At::Bottom, Qt::Key_PageDown, none, 3,
         At::Bottom},
        {"PgUp at the top", pageWidth, 2, At::Top, Qt::Key_PageUp, none, 1, At::Bottom},
        {"PgUp at the bottom", pageWidth, 2, At::Bottom, Qt::Key_PageUp, none, 2, -10},
        {"PgUp at the top of the first page", pageWidth, 1, At::Top, Qt::Key_PageUp, none, 1, At::Top},
        {"PgDn on a page that fits", wholePage, 1, At::Top, Qt::Key_PageDown, none, 2, At::Top},
        {"PgUp on a page that fits", wholePage, 2, At::Top, Qt::Key_PageUp, none, 1, At::Top},
        {"Ctrl+End", pageWidth, 1, At::Middle, Qt::Key_End, ctrl, 3, At::Middle},
        {"End", pageWidth, 1, At::Top, Qt::Key_End, none, 1, At::Bottom},
        {"Ctrl+Shift+End", pageWidth, 1, At::Top, Qt::Key_End, ctrl | Qt::ShiftModifier, 1, At::Bottom},
        {"Ctrl+Home", pageWidth, 3, At::Middle, Qt::Key_Home, ctrl, 1, At::Middle},
        {"Home", pageWidth, 2, At::Bottom, Qt::Key_Home, none, 2, At::Top},
        {"Down", pageWidth, 1, At::Top, Qt::Key_Down, none, 1, 1},
        {"Up", pageWidth, 1, At::Bottom, Qt::Key_Up, none, 1, -1},
    };
    // One window serves all the cases, so each case sets zoom, page and scroll position itself and
    // does not rely on the one before.
    PagedReport paged(3);
    preview(paged.report, [&] {
        for (const KeyCase& c : cases) {
            // The zoom and the page come first because they can change the scroll range; the
            // maximum is read only after both.
            chooseZoom(c.zoom);
            window.ppViewer1->gotoPage(c.page);
            const int start = c.at == At::Top      ? 0
                              : c.at == At::Bottom ? vertical()->maximum()
                                                   : vertical()->maximum() / 2;
            vertical()->setValue(start);
            // The key goes to the focused widget, so a case means something only if choosing the
            // zoom gave the focus back to the page field.
            ASSERT_EQ(QApplication::focusWidget(), window.NumEdit1) << c.name;

            key(c.key, c.modifiers);

            EXPECT_EQ(window.ppViewer1->currentPage(), c.expectedPage) << c.name;
            EXPECT_EQ(window.NumEdit1->value(), c.expectedPage) << c.name;
            int expected = 0;
            // A number counts single steps from the start, kept within the scroll range: 10 from
            // the top gives ten steps down, or the maximum if the range is shorter. -1 from the
            // bottom gives the maximum less one step.
            if (const int* steps = std::get_if<int>(&c.expected))
                expected = std::clamp(start + *steps * vertical()->singleStep(), 0, vertical()->maximum());
            else
                expected = std::get<At>(c.expected) == At::Top      ? 0
                           : std::get<At>(c.expected) == At::Bottom ? vertical()->maximum()
                                                                    : start;
            EXPECT_EQ(vertical()->value(), expected) << c.name;
        }

        // At this zoom the page has to be wider than the view, or the horizontal bar would have no
        // range to move in.
        chooseZoom(percent150);
        horizontal()->setValue(0);
        key(Qt::Key_Right);
        EXPECT_EQ(horizontal()->value(), horizontal()->singleStep());
        key(Qt::Key_Left);
        EXPECT_EQ(horizontal()->value(), 0);
    });
}

TEST_F(PreviewTest, enterGoesToTheTypedPageOrTheNearestOne)
{
    PagedReport paged(3);
    preview(paged.report, [&] {
        for (auto [typed, shown] : {std::pair{"2", 2}, std::pair{"99", 3}, std::pair{"0", 1}}) {
            // Selects the old number so that the typed one replaces it instead of being added to
            // its digits.
            window.NumEdit1->selectAll();
            QTest::keyClicks(window.NumEdit1, typed);
            key(Qt::Key_Return);
            EXPECT_EQ(window.ppViewer1->currentPage(), shown) << typed;
            EXPECT_EQ(window.NumEdit1->value(), shown) << typed;
        }
        window.NumEdit1->selectAll();
        QTest::keyClicks(window.NumEdit1, "2");
        // No Return this time: losing the focus alone has to apply the typed number.
        key(Qt::Key_Tab);
        EXPECT_EQ(window.ppViewer1->currentPage(), 2) << "leaving the field goes to its page";
    });
}

TEST_F(PreviewTest, zoomListAndWindowKeys)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("preview.pdf");
    // Sends the print to a file the test can measure. The setting is static and outlives the test,
    // so it is cleared at the end.
    report::PrinterDevice::setPrintToFile(pdf);
    PagedReport paged(2);
    preview(paged.report, [&] {
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), window.ComboBoxZoom)
            << "Ctrl+Z from the page field: the zoom list";
        chooseZoom(2);
        const double normal = window.ppViewer1->zoomPercentage();
        EXPECT_EQ(QApplication::focusWidget(), window.NumEdit1) << "the focus goes back to the page field";
        // Row 7 must give the same zoom as row 2, which was stored in `normal`.
        chooseZoom(7);
        EXPECT_DOUBLE_EQ(window.ppViewer1->zoomPercentage(), normal) << "Tamanho Normal is 100%";
        EXPECT_DOUBLE_EQ(normal, 100);
        chooseZoom(3);
        EXPECT_DOUBLE_EQ(window.ppViewer1->zoomPercentage(), 10);

        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(QFile(pdf).size() > 0) << "Ctrl+P prints";
    });
    report::PrinterDevice::setPrintToFile({});
}

TEST_F(PreviewTest, aFailedPrintNoLongerSaysPrintingAndReachesTheErrorHandler)
{
    QTemporaryDir dir;
    // The folders nao/existe are not in the new temporary directory, so the file cannot be created
    // and printing fails.
    const QString pdf = dir.filePath("nao/existe/preview.pdf");
    report::PrinterDevice::setPrintToFile(pdf);
    // A guard clears the setting even when the ASSERT below leaves the test early.
    const auto restore = qScopeGuard([] { report::PrinterDevice::setPrintToFile({}); });
    PagedReport paged(2);
    preview(paged.report, [&] {
        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(window.L_Status->text().toStdString(), "Impressão não concluída");
    });
    // Stops the test here if nothing was reported, because the next line reads element 0.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(reported[0]).contains(pdf)) << reported[0];
}

} // namespace

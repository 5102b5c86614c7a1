/*
 * Runs a real Viewer over a three-page report and checks its navigation, zoom, scrolling and
 * painting. The fixture shows the widget at a fixed size before handing it the document, so each
 * test starts on page 1. Expected sizes are worked out from the A4 millimetres and the viewport's
 * own measurements rather than written as fixed pixels.
 */
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/TextComponents.h"
#include "report/Viewer.h"

using namespace report;

namespace {

/// Three A4 portrait pages, one row each.
Document threePages()
{
    // A new page per group on N turns three distinct values into three pages. The report only
    // points at the pipeline, which is declared first and so outlives it.
    MemoryPipeline pipeline({QVariantMap{{"N", 1}}, QVariantMap{{"N", 2}}, QVariantMap{{"N", 3}}});
    Report report;
    report.setPipeline(&pipeline);
    report.addGroup(QStringLiteral("N")).setNewPage(true);
    report.detail().add<DBText>(QString(), QStringLiteral("N")).setGeometry(QRectF(0, 0, 20, 5));
    return report.generate();
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.resize(800, 600);
        viewer.show();
        viewer.setDocument(threePages());
    }

    Viewer viewer;
};

TEST_F(ViewerTest, navigatesPagesAndSignalsPageAndStatus)
{
    QSignalSpy pages(&viewer, &Viewer::pageChanged);
    QSignalSpy status(&viewer, &Viewer::statusChanged);
    EXPECT_EQ(viewer.currentPage(), 1);

    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.lastPage();
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.nextPage();
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.priorPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.firstPage();
    EXPECT_EQ(viewer.currentPage(), 1);

    // The moves 1-2-3-2-1 change the page four times. The count is a lower bound, which leaves
    // open whether the nextPage() on page 3 signals too.
    ASSERT_GE(pages.count(), 4);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 2);
    EXPECT_EQ(pages.last().at(0).toInt(), 1);
    EXPECT_EQ(status.last().at(0).toString(), "Página 1 de 3");
}

TEST_F(ViewerTest, aPageOutOfRangeGoesToTheNearestPage)
{
    QSignalSpy pages(&viewer, &Viewer::pageChanged);
    for (auto [asked, shown] : {std::pair{99, 3}, std::pair{0, 1}, std::pair{-4, 1}, std::pair{2, 2}}) {
        viewer.gotoPage(asked);
        EXPECT_EQ(viewer.currentPage(), shown) << asked;
        EXPECT_EQ(pages.last().at(0).toInt(), shown) << asked;
    }
}

TEST_F(ViewerTest, zoomModesFitThePageOrUseARealSizePercentage)
{
    // The fitted page leaves 30 pixels free at either end. Millimetres become pixels as mm * zoom
    // / 100 * dpi / 25.4: at 96 dpi and 100 %, 210 mm are about 794 pixels.
    const int room = 2 * 30;
    viewer.setZoomMode(Viewer::ZoomMode::PageWidth);
    const double widthZoom = viewer.zoomPercentage();
    EXPECT_NEAR(210 * widthZoom / 100 * viewer.logicalDpiX() / 25.4, viewer.viewport()->width() - room, 1);
    EXPECT_GT(viewer.verticalScrollBar()->maximum(), 0);

    viewer.setZoomMode(Viewer::ZoomMode::WholePage);
    EXPECT_NEAR(297 * viewer.zoomPercentage() / 100 * viewer.logicalDpiY() / 25.4,
                viewer.viewport()->height() - room, 1);
    // The whole page fits: there is nothing to scroll, so the page is at its top and its end at once.
    EXPECT_TRUE(viewer.atTop());
    EXPECT_TRUE(viewer.atBottom());

    viewer.setZoomPercentage(100);
    EXPECT_EQ(viewer.zoomMode(), Viewer::ZoomMode::Percentage);
    EXPECT_DOUBLE_EQ(viewer.zoomPercentage(), 100);
}

TEST_F(ViewerTest, scrollPositionIsReadableAndMovable)
{
    viewer.setZoomMode(Viewer::ZoomMode::PageWidth);
    QScrollBar* bar = viewer.verticalScrollBar();
    EXPECT_TRUE(viewer.atTop());
    EXPECT_FALSE(viewer.atBottom());
    viewer.scrollSteps(0, 2);
    // The bar starts at 0, as atTop() has just shown, so its value is the distance scrolled.
    EXPECT_EQ(bar->value(), 2 * bar->singleStep());
    viewer.scrollToBottom();
    EXPECT_TRUE(viewer.atBottom());
    EXPECT_EQ(bar->value(), bar->maximum());
    viewer.scrollToTop();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ViewerTest, paintsTheWhitePageOnAGreyBackground)
{
    const QImage shot = viewer.viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::gray));
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 200)), viewer.palette().color(QPalette::Window));
}

} // namespace

/*
 * Shows one page of a document at a time in a scrollable area, with zooming, page navigation and
 * printing. The scale is computed afresh from the zoom mode and the viewport size, and page size,
 * scroll ranges and painting all derive from it. Whatever changes the document, zoom, dead space
 * or viewport size therefore updates the scroll bars too. Navigation goes through gotoPage(),
 * which keeps the page number in range and signals it, while status texts go through setStatus().
 */
#include "report/Viewer.h"

#include <QPainter>
#include <QScrollBar>

#include "i18n/ProcessLanguage.h"
#include "i18n/Translator.h"
#include "report/PagePainter.h"
#include "report/PrinterDevice.h"

namespace report {

Viewer::Viewer(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // Only the viewport's palette turns grey; the paper is filled from the viewer's own palette
    // and keeps its window colour.
    QPalette grey = viewport()->palette();
    grey.setColor(QPalette::Dark, Qt::gray);
    viewport()->setPalette(grey);
}

void Viewer::setDocument(Document document)
{
    document_ = std::move(document);
    // Page 0 means no page. Starting from it makes gotoPage(1) see a change, so the status is set
    // for the new document even if page 1 was showing before.
    currentPage_ = 0;
    updateScrollBars();
    if (pageCount() > 0)
        gotoPage(1);
    else
        setStatus(i18n::inProcessLanguage({QStringLiteral("Nenhuma página"), QStringLiteral("Ninguna página"),
                                           QStringLiteral("No pages")}));
    viewport()->update();
}

void Viewer::setZoomMode(ZoomMode mode)
{
    zoomMode_ = mode;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percent)
{
    // A percentage of at least 1 keeps the scale above zero.
    percent_ = std::max(1, percent);
    setZoomMode(ZoomMode::Percentage);
}

void Viewer::setDeadSpace(int pixels)
{
    deadSpace_ = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

double Viewer::pixelsPerMm() const
{
    const double realSize = logicalDpiX() / 25.4;
    const QSizeF page = document_.pageSize;
    // An empty page size has nothing to fit to and would mean dividing by zero, so it uses the
    // percentage in every mode.
    if (zoomMode_ == ZoomMode::Percentage || page.isEmpty())
        return realSize * percent_ / 100;
    const double byWidth = std::max(1, viewport()->width() - 2 * deadSpace_) / page.width();
    if (zoomMode_ == ZoomMode::PageWidth)
        return byWidth;
    // Fits the whole page by taking the smaller scale. An A4 portrait page in an 840 x 600
    // viewport with a dead space of 10 gives 820 / 210 = 3.90 by width and 580 / 297 = 1.95 by
    // height, so 1.95 is used.
    return std::min(byWidth, std::max(1, viewport()->height() - 2 * deadSpace_) / page.height());
}

double Viewer::zoomPercentage() const
{
    // Turns the scale in use back into a percentage, so it also reports what the fitting modes
    // arrived at: 1.95 pixels per mm at 96 dpi is about 52.
    return pixelsPerMm() * 25.4 / logicalDpiX() * 100;
}

QSize Viewer::pagePixels() const
{
    return (document_.pageSize * pixelsPerMm()).toSize();
}

void Viewer::updateScrollBars()
{
    // The dead space counts on both sides, so the margin beyond the page can be scrolled into
    // view. A page 1000 pixels high with a dead space of 10 in a 600-pixel viewport scrolls from 0
    // to 420 in steps of 30.
    const QSize total = pagePixels() + QSize(2 * deadSpace_, 2 * deadSpace_);
    const QSize view = viewport()->size();
    for (auto [bar, content, visible] : {std::tuple{horizontalScrollBar(), total.width(), view.width()},
                                         std::tuple{verticalScrollBar(), total.height(), view.height()}}) {
        bar->setRange(0, std::max(0, content - visible));
        bar->setPageStep(visible);
        bar->setSingleStep(std::max(1, visible / 20));
    }
}

void Viewer::paintEvent(QPaintEvent*)
{
    if (currentPage_ < 1)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scrolling moves the page the opposite way: a dead space of 10 and a scroll value of 150 put
    // the page's corner at -140.
    const QPointF origin(deadSpace_ - horizontalScrollBar()->value(),
                         deadSpace_ - verticalScrollBar()->value());
    painter.fillRect(QRectF(origin, QSizeF(pagePixels())), palette().color(QPalette::Window));
    paintPage(painter, document_.pages[currentPage_ - 1], origin, pixelsPerMm());
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes the visible part and, in the fitting modes, the scale itself.
    updateScrollBars();
}

bool Viewer::atTop() const
{
    // When the page fits the viewport the range is 0 to 0, so atTop() and atBottom() are both
    // true.
    return verticalScrollBar()->value() == verticalScrollBar()->minimum();
}

bool Viewer::atBottom() const
{
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

void Viewer::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void Viewer::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void Viewer::scrollSteps(int horizontal, int vertical)
{
    // Negative steps go left or up; the scroll bar limits the value to its range.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    horizontal * horizontalScrollBar()->singleStep());
    verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                  vertical * verticalScrollBar()->singleStep());
}

void Viewer::firstPage()
{
    gotoPage(1);
}

void Viewer::priorPage()
{
    // May ask for page 0, which gotoPage() turns into page 1.
    gotoPage(currentPage_ - 1);
}

void Viewer::nextPage()
{
    gotoPage(currentPage_ + 1);
}

void Viewer::lastPage()
{
    gotoPage(pageCount());
}

void Viewer::gotoPage(int page)
{
    // Must come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
    // 1.
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    const bool changed = page != currentPage_;
    currentPage_ = page;
    viewport()->update();
    // Signalled also when the page stays, so a page field that asked for page 0 shows the real one again.
    emit pageChanged(currentPage_);
    if (changed)
        setStatus(
            i18n::inProcessLanguage({QStringLiteral("Página %1 de %2"), QStringLiteral("Página %1 de %2"),
                                     QStringLiteral("Page %1 of %2")})
                .arg(currentPage_)
                .arg(pageCount()));
}

void Viewer::print()
{
    if (pageCount() == 0)
        return;
    setStatus(i18n::inProcessLanguage(
        {QStringLiteral("Imprimindo..."), QStringLiteral("Imprimiendo..."), QStringLiteral("Printing...")}));
    bool printed = false;
    try {
        printed = PrinterDevice::print(document_, this);
    } catch (...) {
        // The failure itself goes on to the caller; the status no longer says that it prints.
        setStatus(i18n::inProcessLanguage({QStringLiteral("Impressão não concluída"),
                                           QStringLiteral("Impresión no concluida"),
                                           QStringLiteral("Printing not completed")}));
        throw;
    }
    setStatus(printed ? i18n::inProcessLanguage({QStringLiteral("Impressão concluída"),
                                                 QStringLiteral("Impresión concluida"),
                                                 QStringLiteral("Printing completed")})
                      : i18n::inProcessLanguage({QStringLiteral("Impressão cancelada"),
                                                 QStringLiteral("Impresión cancelada"),
                                                 QStringLiteral("Printing cancelled")}));
}

void Viewer::setStatus(const QString& status)
{
    // Listeners hear only of real changes; setting the same text twice emits nothing.
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

} // namespace report

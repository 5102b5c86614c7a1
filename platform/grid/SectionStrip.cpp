/*
 * Paints labelled boxes lined up with a table view's columns. The spans are asked for at each
 * paint and their positions computed from the header at that moment, so no layout is cached. The
 * header and scroll bar signals merely trigger a repaint.
 */
#include "SectionStrip.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace grid {

SectionStrip::SectionStrip(QTableView& view, QWidget* parent)
    : QWidget(parent)
    , view_(view)
{
    setFixedHeight(fontMetrics().height() + 8);
    setAutoFillBackground(true);
    const auto repaint = [this] { update(); };
    QHeaderView* header = view.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QRect SectionStrip::spanRect(const Span& span) const
{
    const QHeaderView* header = view_.horizontalHeader();
    // Section positions count from the header's viewport, so the view's frame and row header are
    // added to reach strip coordinates.
    const int offset =
        view_.frameWidth() + (view_.verticalHeader()->isVisible() ? view_.verticalHeader()->width() : 0);
    int left = INT_MAX;
    int right = INT_MIN;
    for (int column = span.first; column <= span.last; ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int x = header->sectionViewportPosition(column);
        left = std::min(left, x);
        right = std::max(right, x + header->sectionSize(column));
    }
    // Also true when no column was visible, as left and right then still hold INT_MAX and INT_MIN.
    if (left >= right)
        return {};
    // Clips what is scrolled under the row header: offset 12, left -30 and right 70 give a box
    // from -18, cut to start at 12 and be 70 wide.
    return QRect(offset + left, 0, right - left, height()).intersected(rect().adjusted(offset, 0, 0, 0));
}

void SectionStrip::paintEvent(QPaintEvent*)
{
    if (!spans)
        return;
    QPainter painter(this);
    for (const Span& span : spans()) {
        const QRect box = spanRect(span);
        if (box.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(box.adjusted(3, 0, -3, 0), int(span.alignment | Qt::AlignVCenter), span.text);
    }
}

} // namespace grid

/*
 * Draws one generated page through QPainter, turning millimetre positions into device pixels.
 * paintPage() visits the items in their stored order, so later ones cover earlier ones, and a
 * function object with one overload for each item type does the drawing. The overloads share an
 * origin and a scale, which is how the same items fit a screen, a printer or a PDF.
 */
#include "report/PagePainter.h"

#include <QPaintDevice>
#include <QPainter>

namespace report {

namespace {

constexpr double mmPerPoint = 25.4 / 72;

class ItemPainter {
public:
    ItemPainter(QPainter& painter, QPointF origin, double scale)
        : painter_(painter)
        , origin_(origin)
        , scale_(scale)
    {}

    void operator()(const TextRun& run) const
    {
        // Gives 10 pt at 1200 dpi and scale 1200 / 25.4 as 10 pt again; half that scale gives 5
        // pt, so text shrinks with the page.
        QFont font = run.font.toQFont();
        // Points on the page become device pixels at this scale, whatever the device's resolution.
        font.setPointSizeF(run.font.pointSize * mmPerPoint * scale_ * 72 / painter_.device()->logicalDpiY());
        painter_.setFont(font);
        painter_.setPen(run.color);
        painter_.drawText(map(run.rect), int(run.alignment | Qt::AlignTop) | Qt::TextDontClip, run.text);
    }

    void operator()(const LineItem& item) const
    {
        painter_.setPen(pen(item.widthPt, item.color));
        painter_.drawLine(QLineF(map(item.line.p1()), map(item.line.p2())));
    }

    void operator()(const RectItem& item) const
    {
        painter_.setPen(item.widthPt > 0 ? pen(item.widthPt, item.penColor) : QPen(Qt::NoPen));
        painter_.setBrush(item.brush.isValid() ? QBrush(item.brush) : QBrush(Qt::NoBrush));
        painter_.drawRect(map(item.rect));
    }

    void operator()(const ImageItem& item) const { painter_.drawImage(map(item.rect), item.image); }

private:
    QPointF map(QPointF mm) const { return origin_ + mm * scale_; }
    QRectF map(const QRectF& mm) const { return QRectF(map(mm.topLeft()), mm.size() * scale_); }
    QPen pen(double widthPt, const QColor& color) const
    {
        // A 0.75 pt line is 12.5 pixels at 1200 dpi; thinner results are raised to one pixel so
        // that hairlines stay visible when zoomed out.
        QPen pen(color, std::max(1.0, widthPt * mmPerPoint * scale_));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    QPainter& painter_;
    QPointF origin_;
    double scale_;
};

} // namespace

void paintPage(QPainter& painter, const Page& page, QPointF origin, double pixelsPerMm)
{
    // The items change pen, brush and font, so the caller's painter state is put back afterwards.
    painter.save();
    const ItemPainter itemPainter(painter, origin, pixelsPerMm);
    for (const PageItem& item : page.items)
        std::visit(itemPainter, item);
    painter.restore();
}

} // namespace report

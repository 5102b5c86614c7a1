/*
 * Draws lines, frames, pictures and check boxes as page items in the band's design coordinates.
 * Each render appends to out, leaves its component unchanged and returns the lower edge it needs,
 * from which Generator derives the band height before shifting the items into place.
 */
#include "report/Graphics.h"

#include <algorithm>

#include "report/Pipeline.h"

namespace report {

Line::Line(QString name, Position position)
    : Component(std::move(name))
    , position_(position)
{}

double Line::render(const RenderContext&, std::vector<PageItem>& out) const
{
    const QRectF r = geometry();
    QLineF line;
    switch (position_) {
    case Position::Top:
        line = QLineF(r.topLeft(), r.topRight());
        break;
    case Position::Bottom:
        line = QLineF(r.bottomLeft(), r.bottomRight());
        break;
    case Position::Left:
        line = QLineF(r.topLeft(), r.bottomLeft());
        break;
    case Position::Right:
        line = QLineF(r.topRight(), r.bottomRight());
        break;
    }
    out.push_back(LineItem{line, weightPt_, Qt::black});
    return r.bottom();
}

double Shape::render(const RenderContext&, std::vector<PageItem>& out) const
{
    out.push_back(RectItem{geometry(), weightPt_, Qt::black, brush_});
    return geometry().bottom();
}

double Image::render(const RenderContext& context, std::vector<PageItem>& out) const
{
    QImage picture = picture_;
    // A field replaces the directly set picture whenever there is a pipeline. Data that cannot be
    // decoded gives a null image, with no return to picture_.
    if (!field_.isEmpty() && context.pipeline)
        picture = QImage::fromData(context.pipeline->value(field_).toByteArray());
    QRectF box = geometry();
    // Returning the top means a missing picture claims no height in a stretching band.
    if (picture.isNull())
        return box.top();
    if (keepAspectRatio_) {
        // A 200 x 100 picture in a 40 x 40 box becomes 40 x 20 and starts 10 below the top of the
        // box.
        const QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        box = QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    out.push_back(ImageItem{box, picture});
    return geometry().bottom();
}

double CheckBox::render(const RenderContext& context, std::vector<PageItem>& out) const
{
    // The set state applies only without a field or without a pipeline.
    const bool checked =
        field_.isEmpty() || !context.pipeline ? checked_ : context.pipeline->value(field_).toBool();
    // The shorter side keeps the box square, at the top left of the geometry.
    const double side = std::min(geometry().width(), geometry().height());
    const QRectF box(geometry().topLeft(), QSizeF(side, side));
    out.push_back(RectItem{box, 0.75, Qt::black, QColor()});
    if (checked) {
        // Insets the cross by a fifth on each side: a square of 5 gets a cross 3 wide.
        const QRectF cross = box.adjusted(side / 5, side / 5, -side / 5, -side / 5);
        out.push_back(LineItem{QLineF(cross.topLeft(), cross.bottomRight()), 0.75, Qt::black});
        out.push_back(LineItem{QLineF(cross.bottomLeft(), cross.topRight()), 0.75, Qt::black});
    }
    return geometry().bottom();
}

} // namespace report

/*
 * Turns a component's text into positioned line runs and reports the lowest point used.
 */
#include "report/Component.h"

#include <algorithm>

namespace report {

Component::Component(QString name)
    : name_(std::move(name))
{}

Component::~Component() = default;

double TextComponent::render(const RenderContext& context, std::vector<PageItem>& out) const
{
    return renderText(text(context), false, out);
}

double TextComponent::renderText(const QString& text, bool pageFields, std::vector<PageItem>& out) const
{
    QRectF box = geometry();
    if (text.isEmpty())
        return box.top();
    if (autoSize_) {
        const double width = metrics::textWidth(font_, text);
        if (alignment_ & Qt::AlignRight)
            box.setLeft(box.right() - width);
        else if (alignment_ & Qt::AlignHCenter)
            box.setLeft(box.center().x() - width / 2);
        // setLeft keeps the right edge, so a centred or left-aligned box gets its final width only
        // here.
        box.setWidth(width);
    }
    const QStringList lines = wordWrap_ ? metrics::wrap(font_, text, box.width()) : text.split(u'\n');
    // A fixed box 10 high with lines of 4 shows 2 lines (2.5 cut down); at height 3 the 0 is
    // raised to 1.
    const double lineHeight = metrics::lineHeight(font_);
    // Fixed boxes keep the lines that fit, but always the first.
    const qsizetype shown =
        stretch_ ? lines.size()
                 : std::clamp<qsizetype>(qsizetype(box.height() / lineHeight), 1, lines.size());
    double top = box.top();
    for (qsizetype i = 0; i < shown; ++i, top += lineHeight)
        out.push_back(TextRun{QRectF(box.left(), top, box.width(), lineHeight), lines.at(i), font_,
                              alignment_, color_, pageFields});
    // A stretching box never ends above its own bottom, even when its text is shorter.
    return stretch_ ? std::max(top, box.bottom()) : box.bottom();
}

} // namespace report

/*
 * Moves and measures page items, and answers questions about finished pages. Items are a variant,
 * so the helpers pick the right geometry through std::visit at compile time.
 */
#include "report/PageModel.h"

#include <algorithm>

namespace report {

void translate(PageItem& item, QPointF offset)
{
    std::visit(
        [&](auto& i) {
            using T = std::decay_t<decltype(i)>;
            // A LineItem stores its two end points; the other item types share a rect member,
            // which a new type must also have to compile here.
            if constexpr (std::is_same_v<T, LineItem>)
                i.line.translate(offset);
            else
                i.rect.translate(offset);
        },
        item);
}

double bottomOf(const PageItem& item)
{
    return std::visit(
        [](const auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>)
                return std::max(i.line.y1(), i.line.y2());
            else
                return i.rect.bottom();
        },
        item);
}

QStringList Page::texts() const
{
    QStringList result;
    for (const PageItem& item : items)
        if (const auto* run = std::get_if<TextRun>(&item))
            result.append(run->text);
    return result;
}

QPageLayout Document::pageLayout() const
{
    // QPageSize takes the portrait size and the orientation turns it, so a landscape 297 x 210 is
    // passed as 210 x 297.
    const QSizeF portrait = orientation == QPageLayout::Landscape ? pageSize.transposed() : pageSize;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), orientation, QMarginsF(),
                       QPageLayout::Millimeter);
}

// Gives the zero-based index of the first page with a text run equal to the whole text, not merely
// containing it, or -1.
int Document::pageOf(const QString& text) const
{
    for (int i = 0; i < pageCount(); ++i)
        if (pages[i].texts().contains(text))
            return i;
    return -1;
}

} // namespace report

#pragma once

#include <variant>
#include <vector>

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include "report/Font.h"

namespace report {

/// One line of text in its box (millimetres from the page's top-left corner), aligned inside the box.
struct TextRun {
    QRectF rect;
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    /// While generating: the text holds "%1" for the page number and "%2" for the page count, filled in
    /// once the pages are known.
    bool pageFields = false;
};

/// A line, in millimetres; its width in points.
struct LineItem {
    QLineF line;
    double widthPt = 0.75;
    QColor color = Qt::black;
};

/// A rectangle: its outline (no outline with widthPt 0) and its fill (none when the brush is invalid).
struct RectItem {
    QRectF rect;
    double widthPt = 0.75;
    QColor penColor = Qt::black;
    QColor brush;
};

/// A picture stretched into its box.
struct ImageItem {
    QRectF rect;
    QImage image;
};

using PageItem = std::variant<TextRun, LineItem, RectItem, ImageItem>;

/// Moves an item by offset (millimetres).
void translate(PageItem& item, QPointF offset);
/// The lowest point an item reaches (millimetres).
double bottomOf(const PageItem& item);

/// One generated page: its items in printing order.
struct Page {
    std::vector<PageItem> items;

    /// The texts of the page's text runs, in printing order.
    QStringList texts() const;
};

/// The pages of one run of a report; devices draw them, tests inspect them.
struct Document {
    QString title;
    /// Page size as printed (landscape pages are wider than high), millimetres.
    QSizeF pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    /// The page layout that printers and PDF writers are set to.
    QPageLayout pageLayout() const;
    /// Index of the first page with a text run equal to text, or -1.
    int pageOf(const QString& text) const;
};

} // namespace report

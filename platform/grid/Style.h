#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

namespace grid {

/// How one part of a grid is drawn; an unset member keeps the grid's own look.
struct Style {
    std::optional<QColor> background;
    std::optional<QColor> text;
    std::optional<QFont> font;
};

/// A named set of styles that grids take over as a whole (the data module's `Default` for table views and
/// `Default2` for banded views). The even and odd content styles go before `content` for their rows;
/// `inactive` draws the selected row while the grid has no focus.
struct StyleSheet {
    QString caption;
    Style content;
    Style contentEven;
    Style contentOdd;
    Style inactive;
    Style selection;
    Style footer;
    Style group;
    Style groupByBox;
    Style header;
    Style indicator;
    Style preview;
    Style bandHeader;
};

} // namespace grid

#pragma once

#include <QPointF>

#include "report/PageModel.h"

class QPainter;

namespace report {

/// Draws a page on any painter (screen, printer, PDF) with the same code: origin is where the page's
/// top-left corner goes, pixelsPerMm the scale in the painter's device pixels.
void paintPage(QPainter& painter, const Page& page, QPointF origin, double pixelsPerMm);

} // namespace report

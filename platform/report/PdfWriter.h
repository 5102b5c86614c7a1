#pragma once

#include <QString>

#include "report/PageModel.h"

namespace report {

/// Writes every page of the document to a PDF file; throws ReportError when the file cannot be written.
void writePdf(const Document& document, const QString& path);

} // namespace report

#pragma once

#include <QString>

#include "report/PageModel.h"

namespace report {

/// Writes every page of the document to a PDF file; throws ReportError naming the file and the system's
/// reason when it cannot be written. A regular file is written beside its name and replaces it only once
/// complete, so a failed write (a full disk) leaves the file that was there, or none.
void writePdf(const Document& document, const QString& path);
/// The same for the pages fromPage to toPage (1-based, both included).
void writePdf(const Document& document, const QString& path, int fromPage, int toPage);

} // namespace report

#pragma once

#include <QString>

#include "report/PageModel.h"

class QPrinter;
class QWidget;

namespace report {

/// Sends documents to a printer. The host may set a print-to-file path for the process: then printing
/// writes that PDF file without asking; otherwise the print dialog chooses the printer, the pages and the
/// copies (its own "print to file" included).
class PrinterDevice {
public:
    /// Process-wide: a PDF path that every print goes to without a dialog; empty to use the dialog.
    static void setPrintToFile(const QString& pdfPath);
    static QString printToFile();

    /// Prints the document; returns false when the user cancels the dialog. Throws ReportError when the
    /// printer or file cannot be opened.
    static bool print(const Document& document, QWidget* parent = nullptr);
    /// Prints the pages that the printer's range selects on a printer already set up.
    static void print(const Document& document, QPrinter& printer);
};

} // namespace report

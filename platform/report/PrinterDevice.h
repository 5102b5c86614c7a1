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
    /// A PDF path that every print goes to without a dialog; empty to use the dialog. Kept by the
    /// application object, so that the host and every plug-in (each with its own copy of this layer) share
    /// it; needs a QCoreApplication.
    static void setPrintToFile(const QString& pdfPath);
    static QString printToFile();
    /// How many documents were written to the print-to-file path in this process.
    static int printedToFile();

    /// Prints the document; returns false when the user cancels the dialog. Throws ReportError when the
    /// printer or file cannot be opened or the printing does not complete.
    static bool print(const Document& document, QWidget* parent = nullptr);
    /// Prints the pages that the printer's range selects on a printer already set up; a printer that
    /// prints to a PDF file writes it as writePdf() does.
    static void print(const Document& document, QPrinter& printer);
};

} // namespace report

#include "report/PrinterDevice.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "report/PagePainter.h"
#include "report/ReportError.h"

namespace report {

namespace {
QString& printToFilePath()
{
    static QString path;
    return path;
}
} // namespace

void PrinterDevice::setPrintToFile(const QString& pdfPath)
{
    printToFilePath() = pdfPath;
}

QString PrinterDevice::printToFile()
{
    return printToFilePath();
}

bool PrinterDevice::print(const Document& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    if (!printToFile().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToFile());
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, document.pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    print(document, printer);
    return true;
}

void PrinterDevice::print(const Document& document, QPrinter& printer)
{
    // Page items are placed from the paper's corner; the report's own margins keep them off the edge.
    printer.setFullPage(true);
    int from = 1;
    int to = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(
            QStringLiteral("Não foi possível abrir a impressora '%1'.").arg(printer.printerName()));
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        paintPage(painter, document.pages[page - 1], QPointF(), printer.resolution() / 25.4);
    }
    painter.end();
}

} // namespace report

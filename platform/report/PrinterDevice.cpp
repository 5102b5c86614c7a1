/*
 * Sends a document either to a preset PDF path or to the printer chosen in a dialog. The path and
 * the count of documents written are properties of the application object, not variables here. The
 * public print() with a parent sets up the printer and hands it to the overload that takes a
 * printer, which works out the page range and then either delegates to writePdf() or paints the
 * pages itself.
 */
#include "report/PrinterDevice.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "i18n/ProcessLanguage.h"
#include "i18n/Translator.h"
#include "plugin/EntryPoints.h"
#include "report/PagePainter.h"
#include "report/PdfWriter.h"
#include "report/ReportError.h"

namespace report {

namespace {

// Without an application object the result is an invalid QVariant, which reads as an empty path
// and a count of 0.
QVariant applicationProperty(const char* name)
{
    return qApp ? qApp->property(name) : QVariant();
}

} // namespace

void PrinterDevice::setPrintToFile(const QString& pdfPath)
{
    qApp->setProperty(hostContract::printToFile, pdfPath);
}

QString PrinterDevice::printToFile()
{
    return applicationProperty(hostContract::printToFile).toString();
}

int PrinterDevice::printedToFile()
{
    return applicationProperty(hostContract::printedToFile).toInt();
}

bool PrinterDevice::print(const Document& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    const QString toFile = printToFile();
    if (!toFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(toFile);
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, document.pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    print(document, printer);
    // Reached only when printing did not throw, so failed documents are not counted.
    if (!toFile.isEmpty())
        qApp->setProperty(hostContract::printedToFile, printedToFile() + 1);
    return true;
}

void PrinterDevice::print(const Document& document, QPrinter& printer)
{
    int from = 1;
    int to = document.pageCount();
    // The selected range is cut to the document: pages 2 to 9 of a 5-page document become 2 to 5.
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage());
    }
    // Covers both the preset path and a PDF file chosen in the dialog. It must come before the
    // painter begins, or the printer would open the same file itself.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(document, printer.outputFileName(), from, to);
        return;
    }
    // Page items are placed from the paper's corner; the report's own margins keep them off the edge.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(
            i18n::inProcessLanguage({QStringLiteral("Não foi possível abrir a impressora '%1'."),
                                     QStringLiteral("No se pudo abrir la impresora '%1'."),
                                     QStringLiteral("Could not open the printer '%1'.")})
                .arg(printer.printerName()));
    for (int page = from; page <= to; ++page) {
        // The printer begins with a page ready, so the first one printed needs no newPage().
        if (page > from)
            printer.newPage();
        paintPage(painter, document.pages[page - 1], QPointF(), printer.resolution() / 25.4);
    }
    if (!painter.end())
        throw ReportError(
            i18n::inProcessLanguage({QStringLiteral("A impressora '%1' não concluiu a impressão."),
                                     QStringLiteral("La impresora '%1' no concluyó la impresión."),
                                     QStringLiteral("The printer '%1' did not finish printing.")})
                .arg(printer.printerName()));
}

} // namespace report

/*
 * Writes a page range of a document as a PDF through a target file that is opened first and
 * committed last. Pages go through paintPage() at a fixed resolution, and a failure at opening,
 * painting or committing becomes a ReportError with the file's own error text. An exception before
 * the commit leaves the function without committing.
 */
#include "report/PdfWriter.h"

#include <memory>

#include <QPainter>
#include <QPdfWriter>

#include "fileio/TargetFile.h"
#include "i18n/ProcessLanguage.h"
#include "i18n/Translator.h"
#include "report/PagePainter.h"
#include "report/ReportError.h"

namespace report {

namespace {

constexpr int pdfDpi = 1200;

ReportError cannotWrite(const QString& path, const QString& reason)
{
    return ReportError(
        i18n::inProcessLanguage({QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2."),
                                 QStringLiteral("No se pudo grabar el archivo PDF '%1': %2."),
                                 QStringLiteral("Could not write the PDF file '%1': %2.")})
            .arg(path, reason));
}

} // namespace

void writePdf(const Document& document, const QString& path)
{
    writePdf(document, path, 1, document.pageCount());
}

// Both bounds must lie within 1 to pageCount(), because they index the page list directly.
void writePdf(const Document& document, const QString& path, int fromPage, int toPage)
{
    const std::unique_ptr<QFileDevice> file = fileio::openTarget(path);
    if (!file->isOpen())
        throw cannotWrite(path, file->errorString());
    {
        // This scope destroys the painter and then the writer before the commit, so that neither
        // still uses the file.
        QPdfWriter writer(file.get());
        writer.setResolution(pdfDpi);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Orven"));
        writer.setPageLayout(document.pageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw cannotWrite(path, file->errorString());
        for (int page = fromPage; page <= toPage; ++page) {
            // The writer starts on a first page, so a new one is needed only between pages.
            if (page > fromPage)
                writer.newPage();
            paintPage(painter, document.pages[page - 1], QPointF(), pdfDpi / 25.4);
        }
        if (!painter.end())
            throw cannotWrite(path, file->errorString());
    }
    if (!fileio::commit(*file))
        throw cannotWrite(path, file->errorString());
}

} // namespace report

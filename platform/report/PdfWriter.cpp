#include "report/PdfWriter.h"

#include <QPainter>
#include <QPdfWriter>

#include "report/PagePainter.h"
#include "report/ReportError.h"

namespace report {

namespace {
constexpr int pdfDpi = 1200;
}

void writePdf(const Document& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(pdfDpi);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Orven"));
    writer.setPageLayout(document.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo PDF '%1'.").arg(path));
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(painter, document.pages[i], QPointF(), pdfDpi / 25.4);
    }
    painter.end();
}

} // namespace report

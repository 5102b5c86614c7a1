#include "report/PdfWriter.h"

#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "report/PagePainter.h"
#include "report/ReportError.h"

namespace report {

namespace {

constexpr int pdfDpi = 1200;

ReportError cannotWrite(const QString& path, const QString& reason)
{
    return ReportError(QStringLiteral("Não foi possível gravar o arquivo PDF '%1': %2.").arg(path, reason));
}

// A device or a pipe is written in place: a file renamed over it would replace it.
std::unique_ptr<QFileDevice> openTarget(const QString& path)
{
    const QFileInfo info(path);
    std::unique_ptr<QFileDevice> file;
    if (info.exists() && !info.isFile())
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        throw cannotWrite(path, file->errorString());
    return file;
}

// Whether every byte reached the file; a complete temporary file then replaces the target (an incomplete
// one is discarded with its QSaveFile).
bool finish(QFileDevice& file)
{
    // The buffer's last bytes go out here, and neither commit() nor close() keeps a failure of this flush.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return false;
    if (auto* saveFile = qobject_cast<QSaveFile*>(&file))
        return saveFile->commit();
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace

void writePdf(const Document& document, const QString& path)
{
    writePdf(document, path, 1, document.pageCount());
}

void writePdf(const Document& document, const QString& path, int fromPage, int toPage)
{
    const std::unique_ptr<QFileDevice> file = openTarget(path);
    {
        QPdfWriter writer(file.get());
        writer.setResolution(pdfDpi);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Orven"));
        writer.setPageLayout(document.pageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw cannotWrite(path, file->errorString());
        for (int page = fromPage; page <= toPage; ++page) {
            if (page > fromPage)
                writer.newPage();
            paintPage(painter, document.pages[page - 1], QPointF(), pdfDpi / 25.4);
        }
        if (!painter.end())
            throw cannotWrite(path, file->errorString());
    }
    if (!finish(*file))
        throw cannotWrite(path, file->errorString());
}

} // namespace report

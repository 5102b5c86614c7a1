/*
 * Reads a finished zip package back part by part and names the first part that fails. Each part is
 * decompressed in chunks that feed a streaming XML parser, and it passes when the read, the
 * checksum and the parse all succeed.
 */
#include "xls/PackageCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <unzip.h>

namespace xls {

namespace {

constexpr int chunkSize = 64 * 1024;

// Owns the handle, null when the package did not open, so that every early return closes it.
// Copies are deleted because two of them would close it twice.
class Unzip {
public:
    explicit Unzip(const QString& path)
        : handle_(unzOpen64(QFile::encodeName(path).constData()))
    {}
    ~Unzip()
    {
        if (handle_)
            unzClose(handle_);
    }
    Unzip(const Unzip&) = delete;
    Unzip& operator=(const Unzip&) = delete;

    unzFile get() const { return handle_; }

private:
    unzFile handle_;
};

/// Follows one XML part as it is read.
class XmlPart {
public:
    void add(const QByteArray& data)
    {
        xml_.addData(data);
        // A chunk may end inside a tag. The reader then stops with a premature-end error, and the
        // next addData lets it go on from there.
        while (!xml_.atEnd()) {
            if (xml_.readNext() == QXmlStreamReader::StartElement)
                count();
        }
    }
    /// Well-formed to its end; shared strings as many as declared.
    bool whole() const
    {
        // A count still at -1 means that none was declared, and the comparison is skipped.
        return xml_.tokenType() == QXmlStreamReader::EndDocument && !xml_.hasError() &&
               (declaredStrings_ < 0 || declaredStrings_ == strings_);
    }

private:
    void count()
    {
        // A cut that joins two strings' texts leaves well-formed XML; the declared count does not match.
        if (xml_.name() == QLatin1String("si")) {
            ++strings_;
        } else if (xml_.name() == QLatin1String("sst")) {
            const QXmlStreamAttributes attributes = xml_.attributes();
            if (attributes.hasAttribute(QLatin1String("uniqueCount")))
                declaredStrings_ = attributes.value(QLatin1String("uniqueCount")).toLongLong();
        }
    }

    QXmlStreamReader xml_;
    qint64 declaredStrings_ = -1;
    qint64 strings_ = 0;
};

bool currentPartIsWhole(unzFile zip)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    XmlPart part;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    int read;
    // The loop ends on 0 at the end of the part and on a negative value for an error, hence the
    // later test of read.
    while ((read = unzReadCurrentFile(zip, chunk.data(), chunkSize)) > 0)
        part.add(chunk.first(read));
    // Closing compares the checksum with what was read.
    const bool checksumMatches = unzCloseCurrentFile(zip) == UNZ_OK;
    return read == 0 && checksumMatches && part.whole();
}

} // namespace

std::optional<BrokenPart> firstBrokenPart(const QString& path)
{
    const BrokenPart package{QFileInfo(path).fileName(), QFileInfo(path).size()};
    const Unzip zip(path);
    if (!zip.get())
        return package;
    int at = unzGoToFirstFile(zip.get());
    for (; at == UNZ_OK; at = unzGoToNextFile(zip.get())) {
        unz_file_info64 info;
        char name[256];
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return package;
        if (!currentPartIsWhole(zip.get()))
            return BrokenPart{QString::fromUtf8(name), qint64(info.uncompressed_size)};
    }
    // Any other code means that the walk over the package's directory broke off before its end.
    if (at != UNZ_END_OF_LIST_OF_FILE)
        return package;
    return std::nullopt;
}

} // namespace xls

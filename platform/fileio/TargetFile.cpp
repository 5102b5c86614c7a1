#include "fileio/TargetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fileio {

namespace {

/// A file that writes all it is given or fails with the system's reason. A write that stores fewer bytes
/// than it was given (the disk filled, a size limit) leaves no error, so the rest is written again, and
/// that write says why it cannot be done. Writes go straight to the system, as a short write in Qt's
/// buffer would leave bytes that cannot be told apart from those stored. After a failure every write
/// fails, so that the writer that ignores one (the PDF engine) still leaves the error for commit().
template <class File>
class WholeWrites : public File {
public:
    using File::File;

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (this->error() != QFileDevice::NoError)
            return -1;
        for (qint64 written = 0; written < length;) {
            const qint64 step = File::writeData(data + written, length - written);
            if (step <= 0)
                return -1;
            written += step;
        }
        return length;
    }
};

} // namespace

std::unique_ptr<QFileDevice> openTarget(const QString& path)
{
    // A device or a pipe is written in place: a file renamed over it would replace it.
    const QFileInfo info(path);
    std::unique_ptr<QFileDevice> file;
    if (info.exists() && !info.isFile())
        file = std::make_unique<WholeWrites<QFile>>(path);
    else
        file = std::make_unique<WholeWrites<QSaveFile>>(path);
    file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}

bool commit(QFileDevice& file)
{
    // Neither QSaveFile::commit() nor close() keeps the error of a write that failed.
    if (file.error() != QFileDevice::NoError)
        return false;
    if (auto* saveFile = qobject_cast<QSaveFile*>(&file))
        return saveFile->commit();
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace fileio

#include "fileio/TargetFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace fileio {

std::unique_ptr<QFileDevice> openTarget(const QString& path)
{
    // A device or a pipe is written in place: a file renamed over it would replace it.
    const QFileInfo info(path);
    std::unique_ptr<QFileDevice> file;
    if (info.exists() && !info.isFile())
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    file->open(QIODevice::WriteOnly);
    return file;
}

bool commit(QFileDevice& file)
{
    // The buffer's last bytes go out here, and neither QSaveFile::commit() nor close() keeps a failure of
    // this flush.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return false;
    if (auto* saveFile = qobject_cast<QSaveFile*>(&file))
        return saveFile->commit();
    file.close();
    return file.error() == QFileDevice::NoError;
}

} // namespace fileio

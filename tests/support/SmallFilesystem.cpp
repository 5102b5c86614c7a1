#include "SmallFilesystem.h"

#include <cerrno>

#include <sys/mount.h>

#include <QFile>

namespace testsupport {

SmallFilesystem::SmallFilesystem(qint64 bytes)
{
    if (!folder_.isValid()) {
        skipReason_ = folder_.errorString();
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
              MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData()) != 0)
        skipReason_ =
            QStringLiteral("a tmpfs cannot be mounted (it takes root): %1").arg(qt_error_string(errno));
}

SmallFilesystem::~SmallFilesystem()
{
    if (!skipReason_.isEmpty())
        return;
    // A file still open there keeps it busy: it is then detached, so that the folder is never left mounted.
    const QByteArray folder = QFile::encodeName(folder_.path());
    if (umount2(folder.constData(), 0) != 0)
        umount2(folder.constData(), MNT_DETACH);
}

} // namespace testsupport

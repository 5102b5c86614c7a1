#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

/// A real file system of `bytes` (a tmpfs) mounted on a folder of its own while it lives, so that a write
/// can fill a disk part-way, as a user's disk fills. Mounting needs root (CI runs as root): where it cannot
/// be done, skipReason() says why and nothing is mounted. The folder is unmounted and removed when it goes,
/// whatever the test did.
class SmallFilesystem {
public:
    explicit SmallFilesystem(qint64 bytes);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    /// Empty once mounted.
    QString skipReason() const { return skipReason_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QString skipReason_;
};

} // namespace testsupport

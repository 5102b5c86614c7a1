#pragma once

#include <memory>

#include <QFileDevice>
#include <QString>

namespace fileio {

/// Opens `path` for writing so that a failed write leaves what was there: a regular file, or a new one, is
/// written beside its name and replaces it only in commit(); a device or a pipe is written in place. A
/// file that cannot be opened comes back closed, its errorString() telling why. A write stores all it is
/// given or fails with the system's reason in errorString() ("No space left on device", "File too
/// large"), never Qt's "Unknown error"; after a failed write every later one fails.
std::unique_ptr<QFileDevice> openTarget(const QString& path);

/// Whether every byte reached the file. A complete file written beside its name then replaces it; an
/// incomplete one is discarded, and so is one whose device is destroyed without commit().
bool commit(QFileDevice& file);

} // namespace fileio

#pragma once

#include <optional>

#include <QString>

namespace xls {

/// A part of a written .xlsx package that did not read back whole.
struct BrokenPart {
    QString name; ///< its name in the package; the package's own file name when it cannot be read at all
    qint64 bytes; ///< its size as stored
};

/// Reads every part of the .xlsx package `path` back and returns the first that is not whole: one that does
/// not decompress to its checksum, XML that is cut short or otherwise not well-formed, or shared strings
/// other than as many as they declare. Nothing when every part is whole.
std::optional<BrokenPart> firstBrokenPart(const QString& path);

} // namespace xls

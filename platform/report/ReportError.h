#pragma once

#include <stdexcept>

#include <QString>

namespace report {

/// An error of the report engine (unknown field, a file that cannot be written). what() is UTF-8.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

} // namespace report

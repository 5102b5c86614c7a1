#pragma once

#include <QString>

namespace testsupport {

/// Whether `text` (a message Qt logged, or a program's standard error) holds a warning that an item view
/// gives about a cell editor that outlived its row or was opened where no edit can happen.
bool hasGridWarning(const QString& text);

/// From now on, such a warning logged in this process fails the running test; every message still reaches
/// the handler that was installed before.
void failOnGridWarnings();

} // namespace testsupport

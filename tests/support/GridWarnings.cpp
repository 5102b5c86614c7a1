/*
 * Hooks into Qt's process-wide message handler so that a logged item view warning becomes a test
 * failure.
 */
#include "GridWarnings.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QtMessageHandler previous = nullptr;

void check(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (hasGridWarning(message))
        ADD_FAILURE() << "Qt warned: " << qPrintable(message);
    previous(type, context, message);
}

} // namespace

bool hasGridWarning(const QString& text)
{
    return text.contains(
               QLatin1String("commitData called with an editor that does not belong to this view")) ||
           text.contains(QLatin1String("edit: editing failed"));
}

void failOnGridWarnings()
{
    // Call once per process: a second call would store `check` as its own `previous`, and each
    // message would then recurse.
    previous = qInstallMessageHandler(check);
}

} // namespace testsupport

#pragma once

#include <QString>
#include <QVariant>

namespace report {

/// Text of a field value: numbers through textformat::formatFloat (a non-empty format applies to anything
/// that converts to a number), dates as "dd/MM/yyyy", date-times with " hh:mm:ss" when the time is not
/// midnight, NULL as an empty text. With blankWhenZero a zero number prints as an empty text.
QString displayText(const QVariant& value, const QString& format = {}, bool blankWhenZero = false);

} // namespace report

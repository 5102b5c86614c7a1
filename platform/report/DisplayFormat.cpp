/*
 * Turns a QVariant into printable text by testing its type in a fixed order: null, date,
 * date-time, number, then whatever QVariant::toString gives. No state is kept between calls.
 */
#include "report/DisplayFormat.h"

#include <QDateTime>

#include "format/NumberFormat.h"

namespace report {

QString displayText(const QVariant& value, const QString& format, bool blankWhenZero)
{
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (type == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    const bool isNumber = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                          type == QMetaType::LongLong || type == QMetaType::UInt ||
                          type == QMetaType::ULongLong;
    bool converts = isNumber;
    // Text is tried as a number too: with a non-empty format "12.5" is formatted, while "abc"
    // clears converts and falls through to its own text.
    const double number = isNumber ? value.toDouble() : value.toString().toDouble(&converts);
    if (converts && (isNumber || !format.isEmpty())) {
        if (blankWhenZero && number == 0)
            return {};
        // Integers without a format bypass the double, which cannot hold every 64-bit value beyond
        // 2^53 exactly.
        if (format.isEmpty() && type != QMetaType::Double && type != QMetaType::Float)
            return value.toString();
        return textformat::formatFloat(format, number);
    }
    return value.toString();
}

} // namespace report

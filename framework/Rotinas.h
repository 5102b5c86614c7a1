#pragma once

#include <QString>

/// A time of day as a fraction of a day: hours/24 + minutes/1440 (06:30 is 0.2708333...).
using FracaoDia = double;

/// The library's short date format: every date it turns into text or reads from text uses it.
inline const QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");

/// Converts "HH:MM" (hours in characters 1-2, minutes in 4-5, as the mask "!90:00;1;_" leaves them) to a
/// fraction of a day. No range check (25:99 is 25/24 + 99/1440); any text that does not convert, an empty
/// or blank one included, gives 0.
FracaoDia HoraParaTempo(const QString& Hora);

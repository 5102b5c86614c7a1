#include "Rotinas.h"

#include <optional>

#include <QLocale>

namespace {

// A decimal number as the user's edits hold it: digits with an optional sign and a decimal comma.
std::optional<double> toNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

FracaoDia HoraParaTempo(const QString& Hora)
{
    const auto hours = toNumber(Hora.mid(0, 2));
    const auto minutes = toNumber(Hora.mid(3, 2));
    if (!hours || !minutes)
        return 0;
    return *minutes / 24 / 60 + *hours / 24;
}

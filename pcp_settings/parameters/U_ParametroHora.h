#pragma once

#include <optional>

#include <QString>

#include "Rotinas.h"

namespace db {
class Field;
}

/// Hours of the production-module parameters, typed as "HH:MM" in edits with the mask "!90:00;1;_" and
/// stored as a fraction of a day.
namespace U_ParametroHora {

/// The warning of an hour that is not a time of day.
inline const QString HorarioInvalido =
    QStringLiteral("Horário inválido! Informe a hora no formato HH:MM, entre 00:00 e 23:59.");

/// `texto` (blanks around it ignored) as a fraction of a day when it is a whole time of day, "H:MM" or
/// "HH:MM" from 00:00 to 23:59; nothing otherwise.
std::optional<FracaoDia> HoraDoDia(const QString& texto);

/// Stores the hour typed in an edit into `hora`: nothing typed (only the separator left) clears it; a time
/// of day is stored when it differs from the stored one. Anything else shows HorarioInvalido, changes
/// nothing and aborts silently, so that the focus stays on the edit.
void GravaHora(const QString& texto, db::Field& hora);

} // namespace U_ParametroHora

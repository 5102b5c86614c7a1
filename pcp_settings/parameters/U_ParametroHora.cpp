/*
 * Turns an hour typed in an edit into a fraction of a day and puts it in a field, which is written
 * only when its value really changes.
 */
#include "U_ParametroHora.h"

#include <QRegularExpression>

#include "db/Errors.h"
#include "db/Field.h"
#include "ui/Messages.h"

namespace U_ParametroHora {

std::optional<FracaoDia> HoraDoDia(const QString& texto)
{
    static const QRegularExpression hora(QStringLiteral("^([01]?[0-9]|2[0-3]):[0-5][0-9]$"));
    const QString t = texto.trimmed();
    if (!hora.match(t).hasMatch())
        return std::nullopt;
    // A one-digit hour is padded first, so "7:30" is converted as "07:30".
    return HoraParaTempo(t.rightJustified(5, QLatin1Char('0')));
}

void GravaHora(const QString& texto, db::Field& hora)
{
    // An edit left blank gives "  :  ", which trims to ":".
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String(":")) {
        if (!hora.isNull())
            hora.clear();
        return;
    }
    const std::optional<FracaoDia> valor = HoraDoDia(t);
    if (!valor) {
        ui::messageDlg(HorarioInvalido, ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
        db::abort();
    }
    if (hora.isNull() || hora.asFloat() != *valor)
        hora.setAsFloat(*valor);
}

} // namespace U_ParametroHora

/*
 * Gathers stateless helpers for reading a typed group code, clearing and comparing fields, and
 * showing messages. Recusa does not return, so callers use it to end an action, while MostraFalha
 * and Advertencia let the caller go on.
 */
#include "U_ParametrosRendimentoComum.h"

#include <cmath>

#include <QLocale>

#include "db/DataSet.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "ui/Focus.h"
#include "ui/Form.h"

namespace U_ParametrosRendimentoComum {

QVariant CodigoGrupoDigitado(const QString& texto)
{
    bool numero = false;
    // The order matters: the Brazilian reading takes 1.234 as 1234, but rejects 1.5 for its
    // misplaced separator, which the C locale then reads as one and a half.
    double codigo = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &numero);
    if (!numero)
        codigo = QLocale::c().toDouble(texto.trimmed(), &numero);
    // The conversion accepts inf and nan as numbers; neither can be a code.
    return numero && std::isfinite(codigo) ? QVariant(codigo) : QVariant();
}

void Esvazia(db::DataSet& linha, std::initializer_list<const char*> campos)
{
    for (const char* nome : campos) {
        db::Field& campo = linha.fieldByName(QString::fromLatin1(nome));
        if (!campo.isNull())
            campo.clear();
    }
}

bool Alterado(const db::Field& campo)
{
    const QVariant antes = campo.oldValue();
    // Nullness is compared first, because a null read as a number could pass for a stored 0.
    return campo.isNull() != antes.isNull() || (!antes.isNull() && campo.asFloat() != antes.toDouble());
}

void Recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco)
{
    ui::messageDlg(texto, tipo, ui::MsgButtons::Ok);
    ui::focusIfPossible(foco);
    db::abort();
}

void MostraFalha(const QString& texto, const db::DatabaseError& erro)
{
    ui::messageDlg(texto + QLatin1Char('\n') + erro.message(), ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
}

void Advertencia(const QString& texto)
{
    ui::messageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MsgIcon::Warning);
}

} // namespace U_ParametrosRendimentoComum

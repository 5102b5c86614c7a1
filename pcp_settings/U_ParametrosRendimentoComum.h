#pragma once

#include <initializer_list>
#include <utility>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "ui/Messages.h"

class QWidget;
namespace db {
class DatabaseError;
class DataSet;
class Field;
} // namespace db

/// Statements and messages that the yield windows share.
namespace U_ParametrosRendimentoComum {

/// Values bound by parameter name, as their fields hold them (a number as its exact text, null as NULL).
using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

/// Runs `sql` at once with `parametros`; returns how many rows it touched. Throws the database's error.
qint64 Executa(const QStringList& sql, Parametros parametros);
/// Whether `sql` returns a row with `parametros`.
bool Existe(const QStringList& sql, Parametros parametros);
/// The first column of the first row that `sql` returns with `parametros`; null without a row.
QVariant Valor(const QStringList& sql, Parametros parametros);

/// The columns of the first row that `sql` returns with `parametros`; empty without a row.
QVariantList Registro(const QStringList& sql, Parametros parametros);

/// A group code as typed (Brazilian notation, else the C locale's): the number, or null for a text that is
/// none (letters, a sign alone) or empty, so that it names no group and never fails a conversion.
QVariant CodigoGrupoDigitado(const QString& texto);

/// Empties the fields `campos` of the current record of `linha` that hold a value (so that showing a
/// record changes nothing).
void Esvazia(db::DataSet& linha, std::initializer_list<const char*> campos);

/// Whether the number in `campo` differs from the one it was read with (null and a number differ).
bool Alterado(const db::Field& campo);

/// Asks `texto` with Yes and No; true on Yes.
bool Confirma(const QString& texto);
/// Shows `texto` as a dialog of `tipo`, focuses `foco` when it can take the focus, and aborts silently.
[[noreturn]] void Recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr);
/// Shows `texto` and, on a line of its own, the database's error, as a warning.
void MostraFalha(const QString& texto, const db::DatabaseError& erro);
/// Shows `texto` in a message box captioned ".:: Advertência ::." with the warning icon.
void Advertencia(const QString& texto);

} // namespace U_ParametrosRendimentoComum

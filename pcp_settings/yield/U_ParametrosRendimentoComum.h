#pragma once

#include <initializer_list>

#include <QString>
#include <QVariant>

#include "ui/Messages.h"

class QWidget;
namespace db {
class DatabaseError;
class DataSet;
class Field;
} // namespace db

/// Readings and messages that the yield windows share (the statements they run at once: U_ComandosDiretos).
namespace U_ParametrosRendimentoComum {

/// A group code as typed (Brazilian notation, else the C locale's): the number, or null for a text that is
/// none (letters, a sign alone) or empty, so that it names no group and never fails a conversion.
QVariant CodigoGrupoDigitado(const QString& texto);

/// Empties the fields `campos` of the current record of `linha` that hold a value (so that showing a
/// record changes nothing).
void Esvazia(db::DataSet& linha, std::initializer_list<const char*> campos);

/// Whether the number in `campo` differs from the one it was read with (null and a number differ).
bool Alterado(const db::Field& campo);

/// Shows `texto` as a dialog of `tipo`, focuses `foco` when it can take the focus, and aborts silently.
[[noreturn]] void Recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr);
/// Shows `texto` and, on a line of its own, the database's error, as a warning.
void MostraFalha(const QString& texto, const db::DatabaseError& erro);
/// Shows `texto` in a message box captioned ".:: Advertência ::." with the warning icon.
void Advertencia(const QString& texto);

} // namespace U_ParametrosRendimentoComum

#pragma once

#include <initializer_list>
#include <utility>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Query;
}

/// Statements run at once on the library's database with bound values, and the question that precedes a
/// change written so: what the parameter lists and the yield windows share.
namespace U_ComandosDiretos {

/// Values bound by parameter name, as their fields hold them (a number as its exact text, null as NULL).
using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

/// Runs `sql` at once with `parametros`; returns how many rows it touched. Throws the database's error; a row
/// it writes that names a row no longer there (another user deleted it since it was read or picked) raises
/// db::RecordChanged.
qint64 Executa(const QStringList& sql, Parametros parametros);
/// Runs `comando`, its parameters bound, as Executa does.
qint64 Executa(db::Query& comando);
/// Whether `sql` returns a row with `parametros`.
bool Existe(const QStringList& sql, Parametros parametros);
/// The first column of the first row that `sql` returns with `parametros`; null without a row.
QVariant Valor(const QStringList& sql, Parametros parametros);
/// The columns of the first row that `sql` returns with `parametros`; empty without a row.
QVariantList Registro(const QStringList& sql, Parametros parametros);

/// Asks `texto` with Yes and No; true on Yes.
bool Confirma(const QString& texto);

} // namespace U_ComandosDiretos

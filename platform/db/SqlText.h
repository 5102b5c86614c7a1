#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "db/Export.h"

namespace db {

/// An SQL text with ":name" parameters turned into "$n" placeholders.
struct DB_EXPORT ParsedSql {
    /// The text with every parameter replaced by $n (n = slot + 1).
    QString text;
    /// The name of each slot as first written (one slot per distinct name, ignoring case).
    QStringList names;
};

/// Finds ":name" parameters (a name is letters, digits and '_', e.g. ":1", ":OLD_ID"). Not taken for
/// parameters: string literals ('...', E'...', $tag$...$tag$), quoted names ("..."), comments (-- and
/// nested /* */), "::" casts and ":=".
DB_EXPORT ParsedSql parseParameters(const QString& sql);

/// True when sql holds nothing but white space and comments.
DB_EXPORT bool isEmptyStatement(const QString& sql);

/// The tables that `sql` inserts into (INSERT INTO) or updates (UPDATE [ONLY]), its common table
/// expressions included, each as written but named as the server names it: unquoted names in lower case,
/// quoted ones as quoted ("orven_pcp.grupo", "grupo"). A table written by a routine that the statement calls
/// is not seen.
DB_EXPORT QStringList insertedOrUpdatedTables(const QString& sql);

/// A number written for SQL text in the C locale, shortest form that reads back the same ("0.1",
/// "1234.5", "-3", "1e+20").
DB_EXPORT QString sqlNumber(double value);
DB_EXPORT QString sqlNumber(qlonglong value);
/// Reads a number in the C locale; ok (when given) tells whether the whole text was a number.
DB_EXPORT double parseSqlNumber(const QString& text, bool* ok = nullptr);
/// A string literal: 'it''s'.
DB_EXPORT QString sqlQuote(const QString& text);
/// A date literal typed for the server: DATE '2024-03-31'.
DB_EXPORT QString sqlDate(const QDate& date);
/// A timestamp literal typed for the server: TIMESTAMP '2024-03-31 08:15:00'.
DB_EXPORT QString sqlTimestamp(const QDateTime& dateTime);

} // namespace db

#pragma once

#include <QString>
#include <QStringList>

#include "db/Field.h"

namespace db {
class Query;
}

/// The search style of a call of the search dialogs: the list alone, or with the word-search panel.
enum pgStyle { pgSingle, pgWordSearch };

/// The statement rules the search dialogs share: the marker lines of their statement, the search
/// condition built from a column, an operator, a case mode and the typed word, and the ordering by a
/// clicked column. The typed word never enters the SQL text: it is bound as the text parameter
/// `WordSearch`. A column name is always one of the result's columns, quoted.
namespace PesquisaSql {

/// The case mode of a search (RadioMaiuscula, RadioMinuscula, RadioIdentico).
enum class CaseMode { Maiusculas, Minusculas, Identico };

inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
inline const QString WordSearchParam = QStringLiteral("WordSearch");

/// The operator list of most dialogs: "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=",
/// "<>".
QStringList operators();

/// `name` in double quotes, a double quote inside it doubled.
QString quoteName(const QString& name);

/// A search condition: the WHERE line and the value bound to WordSearch.
struct Condition {
    QString line;
    QString value;
};

/// The condition searching `word` with `op` (an entry of operators()) in the result column `name` of
/// type `type`. LIKE operators compare the column's text (dates as "dd/mm/yyyy", with the time when it
/// has one; numbers without trailing zeros) with only % and _ special; comparison operators compare the
/// column's text in the upper- and lower-case modes and the column itself in the identical mode, where the
/// server converts the word to the column's type. An empty word with a comparison finds nothing.
Condition condition(const QString& name, db::DataType type, const QString& op, CaseMode mode,
                    const QString& word);

/// Replaces the earlier search condition: the lines from the last WHERE marker up to the last ORDER BY
/// marker become the WHERE marker followed by `line`.
void replaceWhere(QStringList& sql, const QString& line);

/// Replaces the ordering: every line from the last ORDER BY marker on becomes the marker and
/// "ORDER BY" with the quoted column name (ascending).
void replaceOrderBy(QStringList& sql, const QString& name);

/// Orders by a clicked grid title: every line from the last ORDER BY marker on (unless that marker is the
/// first line) goes; the WHERE marker is added when the text has none, so that a filter can follow; then
/// the ORDER BY marker and "ORDER BY" with the quoted column name (ascending).
void orderByTitle(QStringList& sql, const QString& name);

/// Writes `condition` into the query's text and binds its value (the query is left closed).
void applyCondition(db::Query& query, const Condition& condition);

} // namespace PesquisaSql

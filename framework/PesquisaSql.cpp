/*
 * Edits a search statement held as a list of lines, with two marker comments bounding the parts
 * that may be replaced. condition() turns the user's choices into a WHERE line and a value;
 * applyCondition() closes the query, writes the line between the markers and binds the value. The
 * ordering functions rewrite the tail from the ORDER BY marker on, so a condition placed before it
 * survives a new sort.
 */
#include "PesquisaSql.h"

#include "db/Query.h"

namespace PesquisaSql {

namespace {

bool isLike(const QString& op)
{
    return op == QLatin1String("Iniciado") || op == QLatin1String("Finalizado") ||
           op == QLatin1String("Contendo");
}

// The column as the text the user sees and types.
QString textOf(const QString& quoted, db::DataType type)
{
    switch (type) {
    case db::DataType::String:
    case db::DataType::Unknown:
        return quoted;
    case db::DataType::Date:
        return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(quoted);
    case db::DataType::DateTime:
        // A midnight value is searched as 05/03/2024 alone, while half past two that day is
        // searched as 05/03/2024 14:30:00.
        return QStringLiteral("CASE WHEN %1::time = time '00:00' THEN to_char(%1, 'DD/MM/YYYY') "
                              "ELSE to_char(%1, 'DD/MM/YYYY HH24:MI:SS') END")
            .arg(quoted);
    case db::DataType::Numeric:
        return QStringLiteral("trim_scale(%1)::text").arg(quoted);
    default:
        return QStringLiteral("%1::text").arg(quoted);
    }
}

// Searches from the end, so the last marker wins when the text holds several; -1 means there is
// none.
qsizetype lastLineWith(const QStringList& sql, const QString& marker)
{
    for (qsizetype i = sql.size() - 1; i >= 0; --i) {
        if (sql[i].contains(marker))
            return i;
    }
    return -1;
}

} // namespace

QStringList operators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString quoteName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

Condition condition(const QString& name, db::DataType type, const QString& op, CaseMode mode,
                    const QString& word)
{
    const QString quoted = quoteName(name);
    QString value = word.trimmed();
    QString column;
    switch (mode) {
    case CaseMode::Maiusculas:
        column = QStringLiteral("Upper(%1)").arg(textOf(quoted, type));
        value = value.toUpper();
        break;
    case CaseMode::Minusculas:
        column = QStringLiteral("Lower(%1)").arg(textOf(quoted, type));
        value = value.toLower();
        break;
    case CaseMode::Identico:
        // Leaving the column uncast keeps its own order for comparisons: as numbers 9 is below 10,
        // but as text "10" sorts before "9".
        column = isLike(op) ? textOf(quoted, type) : quoted;
        break;
    }
    if (!isLike(op)) {
        // The operator is pasted into the SQL text, so anything outside the fixed list is refused
        // here.
        if (!operators().contains(op))
            throw std::invalid_argument("unknown search operator");
        return {QStringLiteral("WHERE %1 %2 :WordSearch").arg(column, op), value};
    }
    // For the word abc this gives %abc%, abc% or %abc. An empty word leaves just wildcards, which
    // match every non-null text.
    if (op == QLatin1String("Contendo"))
        value = QLatin1Char('%') + value + QLatin1Char('%');
    else if (op == QLatin1String("Iniciado"))
        value += QLatin1Char('%');
    else
        value.prepend(QLatin1Char('%'));
    return {QStringLiteral("WHERE %1 LIKE :WordSearch ESCAPE ''").arg(column), value};
}

void replaceWhere(QStringList& sql, const QString& line)
{
    qsizetype where = lastLineWith(sql, WhereMarker);
    const qsizetype orderBy = lastLineWith(sql, OrderByMarker);
    // A missing ORDER BY marker is -1 and so also fails the second test, since where is at least 0
    // by then.
    if (where < 0 || orderBy < where)
        throw std::logic_error("search statement without its marker lines");
    sql.remove(where, orderBy - where);
    sql.insert(where, WhereMarker);
    sql.insert(where + 1, line);
}

void replaceOrderBy(QStringList& sql, const QString& name)
{
    const qsizetype orderBy = lastLineWith(sql, OrderByMarker);
    if (orderBy < 0)
        throw std::logic_error("search statement without its ORDER BY marker");
    sql.resize(orderBy);
    sql << OrderByMarker << QStringLiteral("ORDER BY ") + quoteName(name);
}

void orderByTitle(QStringList& sql, const QString& name)
{
    const bool hasWhere = sql.join(QLatin1Char('\n')).contains(WhereMarker);
    const qsizetype orderBy = lastLineWith(sql, OrderByMarker);
    if (orderBy > 0)
        sql.resize(orderBy);
    if (!hasWhere)
        sql << WhereMarker;
    sql << OrderByMarker << QStringLiteral("ORDER BY ") + quoteName(name);
}

void applyCondition(db::Query& query, const Condition& condition)
{
    query.close();
    // The WHERE line brings :WordSearch into the text, so it is written before that parameter is
    // bound.
    replaceWhere(query.sql(), condition.line);
    query.paramByName(WordSearchParam).setAsString(condition.value);
}

} // namespace PesquisaSql

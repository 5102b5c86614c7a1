#include "db/UpdateTable.h"

#include "db/DataSet.h"
#include "db/Errors.h"

namespace db {
namespace {

// The column names written by one kind of statement.
QStringList written(const QList<TableColumn>& columns, Written skipped)
{
    QStringList names;
    for (const TableColumn& column : columns)
        if (column.written != skipped)
            names << column.name;
    return names;
}

// Each item on a line of its own, indented, separated by `separator`.
QStringList listed(const QStringList& items, const QString& separator)
{
    QStringList lines;
    for (qsizetype i = 0; i < items.size(); ++i)
        lines << QStringLiteral("  ") + items[i] + (i + 1 < items.size() ? separator : QString());
    return lines;
}

// The row as the server holds it before the change: "key = :OLD_key" for each key column.
QStringList keyConditions(const UpdateTable& update)
{
    if (update.key.isEmpty())
        throw DatabaseError(QStringLiteral("Update table %1 has no key").arg(update.table));
    QStringList conditions;
    for (const QString& name : update.key)
        conditions << name + QStringLiteral(" = :OLD_") + name;
    return conditions;
}

// The statement's lines after the change-request comment, when there is one.
QStringList commented(const QString& comment, const QStringList& statement)
{
    return comment.isEmpty() ? statement : QStringList{comment} + statement;
}

} // namespace

QStringList UpdateTable::insertSql() const
{
    const QStringList names = written(columns, Written::OnUpdate);
    if (names.isEmpty())
        return {};
    QStringList parameters;
    for (const QString& name : names)
        parameters << QLatin1Char(':') + name;
    return commented(comment, QStringList{QStringLiteral("INSERT INTO %1 (").arg(table)}
                                  << listed(names, QStringLiteral(",")) << QStringLiteral(") VALUES (")
                                  << listed(parameters, QStringLiteral(",")) << QStringLiteral(")"));
}

QStringList UpdateTable::modifiedColumns() const
{
    return written(columns, Written::OnInsert);
}

QStringList UpdateTable::modifySql(const QStringList& changed) const
{
    if (changed.isEmpty())
        return {};
    QStringList assignments;
    QStringList conditions = keyConditions(*this);
    for (const QString& name : changed) {
        assignments << name + QStringLiteral(" = :") + name;
        // Another user who already wrote this very value made no change this one would overwrite.
        conditions
            << QStringLiteral("(%1 IS NOT DISTINCT FROM :OLD_%1 OR %1 IS NOT DISTINCT FROM :%1)").arg(name);
    }
    return commented(comment, QStringList{QStringLiteral("UPDATE %1 SET").arg(table)}
                                  << listed(assignments, QStringLiteral(",")) << QStringLiteral("WHERE")
                                  << listed(conditions, QStringLiteral(" AND")));
}

QStringList UpdateTable::deleteSql() const
{
    return commented(comment,
                     QStringList{QStringLiteral("DELETE FROM %1").arg(table), QStringLiteral("WHERE")}
                         << listed(keyConditions(*this), QStringLiteral(" AND")));
}

void UpdateTable::setDefaults(DataSet& dataSet) const
{
    for (const TableColumn& column : columns)
        if (!column.defaultValue.isNull())
            dataSet.fieldByName(column.name).setValue(column.defaultValue);
}

} // namespace db

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "db/Export.h"

namespace db {

class DataSet;

/// Which statements of an update object write a column.
enum class Written { Always, OnInsert, OnUpdate };

/// A column that an update object writes from the dataset's field of the same name, with the value a new
/// record takes (null: it stays null).
struct DB_EXPORT TableColumn {
    QString name;
    QVariant defaultValue = {};
    Written written = Written::Always;
};

/// A table as an update object writes it, listed once: the insert, modify and delete statements (for
/// UpdateSql::setStatements) follow from it. Rows are found by the key's ":OLD_" values, so a key that
/// changes is still found; a key column is written like any other, when it is listed. A modify writes only
/// the columns a change touched and finds its row only while each of those columns holds the value it was
/// read with or the value being written, so that two users who change one row keep each other's changes
/// (also when both write one value), and a change made on values that another user changed otherwise
/// meanwhile finds no row. Each statement starts with `comment` (a change-request marker such as
/// "/*PRG #4882*/") when it is not empty.
///
/// Table and column names come from the code, never from what a user typed.
struct DB_EXPORT UpdateTable {
    QString comment;
    QString table;
    QStringList key;
    QList<TableColumn> columns;

    /// "INSERT INTO table (...) VALUES (:...)" over the columns written on insert; empty without any.
    QStringList insertSql() const;
    /// The columns that a modify writes (those written on update).
    QStringList modifiedColumns() const;
    /// "UPDATE table SET col = :col, ... WHERE key = :OLD_key AND (col IS NOT DISTINCT FROM :OLD_col OR col
    /// IS NOT DISTINCT FROM :col) ..." over `changed` (columns written on update; by default all of them);
    /// empty without any.
    QStringList modifySql(const QStringList& changed) const;
    QStringList modifySql() const { return modifySql(modifiedColumns()); }
    /// "DELETE FROM table WHERE key = :OLD_key".
    QStringList deleteSql() const;

    /// Sets every column that has a default on the current record of `dataSet` (in insert or edit state).
    void setDefaults(DataSet& dataSet) const;
};

} // namespace db

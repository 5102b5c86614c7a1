#pragma once

#include <optional>

#include <QObject>
#include <QStringList>

#include "db/DataSet.h"
#include "db/Export.h"
#include "db/UpdateTable.h"

namespace db {

class Database;

/// The update object of a cached query: one statement per kind of change, with ":FIELD" parameters taking
/// the record's new values and ":OLD_FIELD" parameters the values the server holds before the change
/// (field names matched ignoring case). A statement that is empty or only a comment does nothing.
///
/// Set from a column table, a modify writes only the columns the change touched (nothing when it touched
/// none), found by their values as read (or as being written); a modify or delete that then finds no row
/// raises RecordChanged: another user changed or deleted the row since it was read. A record that names a
/// row no longer there (a foreign key finds none) raises RecordChanged too: that row was there when the
/// record was read or the row picked, so another user deleted it since.
class DB_EXPORT UpdateSql : public QObject {
    Q_OBJECT
public:
    explicit UpdateSql(QObject* parent = nullptr);

    QStringList& modifySql() { return modifySql_; }
    QStringList& insertSql() { return insertSql_; }
    QStringList& deleteSql() { return deleteSql_; }
    const QStringList& sql(UpdateKind kind) const;
    QStringList& sql(UpdateKind kind);
    /// Sets the insert, modify and delete statements from a column table (the modify statement shown is the
    /// one for a change of every column).
    void setStatements(const UpdateTable& table);

    /// Runs the statement of record.kind on database with the parameters taken from record (fields of
    /// dataSet). A parameter that names no field is NULL. Throws the server's error.
    void apply(Database& database, const DataSet& dataSet, const UpdateRecord& record) const;

private:
    /// The statement for `record`: from the column table when there is one.
    QString statement(const DataSet& dataSet, const UpdateRecord& record) const;

    std::optional<UpdateTable> table_;
    QStringList modifySql_;
    QStringList insertSql_;
    QStringList deleteSql_;
};

} // namespace db

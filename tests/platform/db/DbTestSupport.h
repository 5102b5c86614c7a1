#pragma once

#include <QString>

#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"

namespace dbtest {

inline QString conninfo()
{
    return QString::fromStdString(testsupport::testDatabase().conninfo());
}

/// A query on database with the given SQL lines.
inline void setSql(db::Query& query, db::Database& database, const QStringList& lines)
{
    query.setDatabase(&database);
    query.sql() = lines;
}

/// The first column of the first row of sql, as text ("" for NULL or no row).
inline QString scalar(db::Database& database, const QString& sql)
{
    db::Query query;
    setSql(query, database, {sql});
    query.open();
    return query.isEmpty() ? QString() : query.fields().first()->asString();
}

} // namespace dbtest

#pragma once

#include <QString>
#include <QVariant>

#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"
#include "lib_entry.h"

// The library as the host sees it: loaded (LibInit) beside a host connection of its own to the test
// database, bound with bind() and released (LibExit) at the end.
struct BoundLibrary {
    db::Database host;

    BoundLibrary()
    {
        host.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        LibInit();
    }
    ~BoundLibrary() { LibExit(); }

    void bind() { DBSync(nullptr, host.handle(), nullptr); }
    void exec(const QString& sql) { host.exec(sql); }

    // The first column of the first row of `sql` on the host's connection.
    QVariant value(const QString& sql)
    {
        db::Query query;
        query.setDatabase(&host);
        query.sql() << sql;
        query.open();
        return query.isEmpty() ? QVariant() : query.fields().first()->value();
    }
};

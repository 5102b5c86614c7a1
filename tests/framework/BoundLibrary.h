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

    /// Ends the server process of the host's connection from another connection, as a server that goes
    /// away does, and returns once it is gone.
    void endSession()
    {
        const QString pid = value(QStringLiteral("select pg_backend_pid()")).toString();
        testsupport::testDatabase().exec("select pg_terminate_backend(" + pid.toStdString() + ", 10000)");
    }

    /// A new host connection in place of a lost one, bound again.
    void reconnect()
    {
        host.close();
        host.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        bind();
    }

    /// The session user's rights row: 1 forbids inserting, updating or deleting.
    void setRights(int noInsert, int noUpdate, int noDelete)
    {
        exec(QStringLiteral("delete from orven.permissao_usuario where username = session_user;"
                            "insert into orven.permissao_usuario values (session_user, %1, %2, %3)")
                 .arg(noInsert)
                 .arg(noUpdate)
                 .arg(noDelete));
    }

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

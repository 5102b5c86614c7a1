#pragma once

#include <QString>

#include "db/Database.h"

/// The host's own connection and session: what the ERP's main program sets up before it binds a plug-in.
class HostSession {
public:
    /// Connects (conninfo empty: the libpq environment, PGHOST, PGDATABASE, PGUSER, PGPASSFILE, ...) and
    /// makes `company` the session's company. Throws db::DatabaseError on failure.
    HostSession(const QString& conninfo, int company, int language);

    db::Database& database() { return database_; }

    /// Writes the session parameter rows a plug-in reads in DBSync (which deletes them, so they are written
    /// again before each plug-in is bound): "*BDE*SERVER NAME" (the database), "*BDE*USER NAME",
    /// "*BDE*LANGUAGE" and "*BDE*DEFAULT COMPANY". No secret goes into them.
    void writeSessionRows();

private:
    db::Database database_;
    int company_;
    int language_;
};

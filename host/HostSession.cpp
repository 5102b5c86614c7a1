/*
 * Opens the host's database connection, selects the company on it and, on request, writes the
 * session rows that a plug-in reads when it is bound.
 */
#include "HostSession.h"

#include "db/Query.h"

HostSession::HostSession(const QString& conninfo, int company, int language)
    : company_(company)
    , language_(language)
{
    // The connection must be open before the company can be set on it; if either step throws, no
    // HostSession comes into being.
    database_.open(conninfo);
    db::Query query;
    query.setDatabase(&database_);
    query.sql() << QStringLiteral("SELECT pkg_orven.set_empresa(:empresa)");
    query.paramByName(QStringLiteral("empresa")).setAsInteger(company_);
    query.execSQL();
}

void HostSession::writeSessionRows()
{
    db::Query query;
    query.setDatabase(&database_);
    query.sql() << QStringLiteral("INSERT INTO orven.orven_session (name, c_value, n_value) VALUES")
                << QStringLiteral("  ('*BDE*SERVER NAME', current_database(), 1),")
                << QStringLiteral("  ('*BDE*USER NAME', session_user, 2),")
                << QStringLiteral("  ('*BDE*LANGUAGE', :language, 3),")
                << QStringLiteral("  ('*BDE*DEFAULT COMPANY', :company, 4)");
    // Language and company go in as text because c_value also holds names; language 1 is stored as
    // "1".
    query.paramByName(QStringLiteral("language")).setAsString(QString::number(language_));
    query.paramByName(QStringLiteral("company")).setAsString(QString::number(company_));
    query.execSQL();
}

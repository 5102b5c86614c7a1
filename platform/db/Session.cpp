/*
 * Keeps a session's list of databases and finds them by name, which is how a Query with only a
 * database name gets its connection. Destroyed databases read as null pointers, so lookups skip
 * them and removeDatabase() sweeps them out.
 */
#include "db/Session.h"

#include "db/Database.h"

namespace db {

Session::Session(const QString& name)
    : name_(name)
{}

Session::~Session() = default;

Session& Session::instance()
{
    static Session session(QStringLiteral("Default"));
    return session;
}

// With equal names, the database added first wins.
Database* Session::findDatabase(const QString& name) const
{
    for (const auto& database : databases_)
        if (database && database->databaseName().compare(name, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

QList<Database*> Session::databases() const
{
    QList<Database*> list;
    for (const auto& database : databases_)
        if (database)
            list.append(database);
    return list;
}

void Session::addDatabase(Database* database)
{
    databases_.append(database);
}

void Session::removeDatabase(Database* database)
{
    databases_.removeIf([database](const QPointer<Database>& d) { return !d || d == database; });
}

} // namespace db

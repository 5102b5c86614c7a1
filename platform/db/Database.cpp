/*
 * Holds at most one connection handle, opened here or adopted from another Database of the same
 * session, and runs transactions and statements through it. owner_ tells the two cases apart and
 * is passed on when the handle is given up. Attached datasets are tracked by weak pointers, and
 * close() closes them before it lets the handle go.
 */
#include "db/Database.h"

#include "Connection_p.h"
#include "db/DataSet.h"
#include "db/Errors.h"
#include "db/Session.h"

namespace db {

Database::Database(QObject* parent)
    : Database(Session::instance(), parent)
{}

Database::Database(Session& session, QObject* parent)
    : QObject(parent)
    , session_(&session)
{
    session_->addDatabase(this);
}

Database::~Database()
{
    release();
    session_->removeDatabase(this);
}

void Database::setDatabaseName(const QString& name)
{
    databaseName_ = name;
}

void Database::setParams(const QStringList& lines)
{
    if (handle_)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    params_ = lines;
}

QString Database::paramValue(const QString& key) const
{
    for (const QString& line : params_) {
        // The split is at the first '=' and only the key is trimmed: "role = a=b" gives key "role"
        // and value " a=b".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void Database::open(const QString& conninfo)
{
    if (handle_)
        return;
    handle_ = detail::connect(*session_, conninfo);
    owner_ = true;
    try {
        if (afterConnect)
            afterConnect(*this);
    } catch (...) {
        // handle_ is set before the handler runs so that it can use this database; if it throws,
        // the handle is given up and connectedChanged is not emitted.
        release();
        throw;
    }
    emit connectedChanged(true);
}

void Database::adopt(Handle* handle)
{
    Handle* live = detail::findHandle(handle);
    if (!live)
        throw DatabaseError(QStringLiteral("Invalid database handle"));
    if (detail::sessionOf(live) != session_)
        throw DatabaseError(QStringLiteral("Database handle owned by a different session"));
    // Adopting the handle already held changes nothing, so owner_ stays true for a connection
    // opened here.
    if (live == handle_)
        return;
    // The checks come first, so a refused handle leaves the present connection in place.
    release();
    detail::retain(live);
    handle_ = live;
    owner_ = false;
    emit connectedChanged(true);
}

void Database::close()
{
    if (!handle_)
        return;
    // Must precede release(): closing a dataset can post a pending edit, which may still need the
    // connection.
    closeDataSets();
    release();
    emit connectedChanged(false);
}

void Database::release()
{
    if (handle_)
        detail::release(std::exchange(handle_, nullptr), owner_);
    owner_ = false;
}

bool Database::connected() const
{
    return handle_ && detail::isOk(handle_);
}

bool Database::adopted() const
{
    return handle_ && !owner_;
}

static Handle* requireHandle(Handle* handle)
{
    if (!handle)
        throw ConnectionError(QStringLiteral("Database is not connected"), QStringLiteral("08003"));
    return handle;
}

void Database::startTransaction(Isolation isolation)
{
    detail::beginTransaction(requireHandle(handle_), isolation);
}

void Database::commit()
{
    detail::endTransaction(requireHandle(handle_), true);
}

void Database::rollback()
{
    detail::endTransaction(requireHandle(handle_), false);
}

bool Database::inTransaction() const
{
    return handle_ && detail::inTransaction(handle_);
}

void Database::closeDataSets()
{
    // Loops over the separate list that dataSets() builds, so a detach() during a close does not
    // disturb it.
    for (DataSet* dataSet : dataSets())
        dataSet->close();
}

QList<DataSet*> Database::dataSets() const
{
    QList<DataSet*> list;
    for (const auto& dataSet : dataSets_)
        if (dataSet)
            list.append(dataSet);
    return list;
}

qint64 Database::exec(const QString& sql)
{
    return detail::execute(requireHandle(handle_), sql).rowsAffected();
}

void Database::attach(DataSet* dataSet)
{
    if (!dataSets_.contains(dataSet))
        dataSets_.append(dataSet);
}

void Database::detach(DataSet* dataSet)
{
    // Entries whose dataset was destroyed are dropped here too.
    dataSets_.removeIf([dataSet](const QPointer<DataSet>& d) { return !d || d == dataSet; });
}

} // namespace db

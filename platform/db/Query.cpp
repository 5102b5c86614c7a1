/*
 * Runs a parameterised SQL statement through libpq and loads its rows into the dataset's column
 * store. The SQL lines are parsed lazily into a statement and a list of parameter slots, which
 * run() sends with the query's server settings wrapped around the call. Opening copies every cell
 * of the result into typed columns, while execSQL() keeps just the affected row count. Changed
 * records go the other way, through the update object, on the same database.
 */
#include "db/Query.h"

#include <libpq-fe.h>

#include "Connection_p.h"
#include "RowStore_p.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Session.h"
#include "db/SqlText.h"
#include "db/UpdateSql.h"

namespace db {
namespace {

// Maps a server type oid to a field type. An oid not listed becomes String, so its server text is
// kept unchanged.
DataType typeOf(Oid oid)
{
    switch (oid) {
    case 16:
        return DataType::Boolean;
    case 17:
        return DataType::Blob;
    case 21:
    case 23:
        return DataType::Integer;
    case 20:
    case 26:
        return DataType::LargeInt;
    case 700:
    case 701:
        return DataType::Float;
    case 1700:
        return DataType::Numeric;
    case 1082:
        return DataType::Date;
    case 1083:
        return DataType::Time;
    case 1114:
    case 1184:
        return DataType::DateTime;
    default:
        return DataType::String;
    }
}

using Settings = std::vector<std::pair<QString, QString>>;

// Gives each setting its value for the session and returns the values they had. The old value is read in
// a subquery, which runs before the outer select list sets the new one.
Settings changeSettings(Handle* handle, const Settings& settings)
{
    // Filled in the order given, so passing the returned list back to this function undoes the
    // change.
    Settings previous;
    for (const auto& [name, value] : settings) {
        Param nameParam(QStringLiteral("name"));
        nameParam.setAsString(name);
        Param valueParam(QStringLiteral("value"));
        valueParam.setAsString(value);
        const detail::Result result =
            detail::execute(handle,
                            QStringLiteral("SELECT s.before, set_config($1, $2, false) FROM (SELECT "
                                           "current_setting($1) AS before OFFSET 0) s"),
                            {&nameParam, &valueParam});
        previous.emplace_back(name,
                              QString::fromUtf8(PQgetvalue(static_cast<PGresult*>(result.raw()), 0, 0)));
    }
    return previous;
}

} // namespace

Query::Query(QObject* parent)
    : DataSet(parent)
{}

Query::~Query()
{
    // The owner of the handlers may be half destroyed by now: close without events.
    beforeClose = nullptr;
    afterClose = nullptr;
    close();
    if (database_)
        database_->detach(this);
}

Database* Query::database() const
{
    // The QPointer turns null when the Database is destroyed; the lookup by name then takes over
    // again.
    if (database_)
        return database_;
    return databaseName_.isEmpty() ? nullptr : Session::instance().findDatabase(databaseName_);
}

void Query::setDatabase(Database* database)
{
    if (database_ == database)
        return;
    if (database_)
        database_->detach(this);
    // Only stored here; run() attaches the query once a statement has succeeded.
    database_ = database;
}

Database& Query::requireDatabase() const
{
    Database* db = database();
    if (!db)
        throw DatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    // The callback may fail to connect without throwing, which is why the handle is tested again
    // below.
    if (!db->handle() && db->openOnDemand)
        db->openOnDemand(*db);
    if (!db->handle())
        throw ConnectionError(QStringLiteral("Database is not connected"), QStringLiteral("08003"));
    return *db;
}

void Query::parse() const
{
    // The null test makes the first call parse even when sql_ is empty and so equals the empty
    // parsedLines_.
    if (parsedLines_ == sql_ && !statement_.isNull())
        return;
    const ParsedSql parsed = parseParameters(sql_.join(QLatin1Char('\n')));
    parsedLines_ = sql_;
    statement_ = parsed.text;
    paramSlots_.clear();
    for (const QString& name : parsed.names) {
        // Entries are not erased when a name leaves the text, so Param pointers handed out earlier
        // stay valid, and a name that comes back finds its old value. The lower-case key makes
        // ":Id" and ":ID" share one Param.
        auto& param = paramsByName_[name.toLower()];
        if (!param)
            param = std::make_unique<Param>(name);
        paramSlots_.append(param.get());
    }
}

QString Query::statementText() const
{
    parse();
    return statement_;
}

QList<Param*> Query::params() const
{
    parse();
    return paramSlots_;
}

int Query::paramCount() const
{
    parse();
    return int(paramSlots_.size());
}

Param* Query::findParam(const QString& name) const
{
    parse();
    for (Param* param : paramSlots_)
        if (param->name().compare(name, Qt::CaseInsensitive) == 0)
            return param;
    return nullptr;
}

Param& Query::paramByName(const QString& name) const
{
    Param* param = findParam(name);
    if (!param)
        throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *param;
}

void Query::setServerSetting(const QString& name, const QString& value)
{
    for (auto& [settingName, settingValue] : serverSettings_)
        if (settingName == name) {
            settingValue = value;
            return;
        }
    serverSettings_.emplace_back(name, value);
}

void Query::prepare()
{
    parse();
}

detail::Result Query::run()
{
    Database& db = requireDatabase();
    parse();
    std::vector<const Param*> values(paramSlots_.begin(), paramSlots_.end());
    const Settings previous = changeSettings(db.handle(), serverSettings_);
    detail::Result result;
    try {
        result = detail::execute(db.handle(), statement_, values);
    } catch (...) {
        try {
            changeSettings(db.handle(), previous);
        } catch (const DatabaseError&) {
            // the statement's own error is the one to report (the connection may be gone)
        }
        throw;
    }
    changeSettings(db.handle(), previous);
    // A database found by name is stored from here on, so database() returns it without another
    // lookup.
    if (database_ != &db)
        setDatabase(&db);
    db.attach(this);
    return result;
}

void Query::execSQL()
{
    rowsAffected_ = run().rowsAffected();
}

void Query::openCursor()
{
    const detail::Result result = run();
    auto* res = static_cast<PGresult*>(result.raw());
    // The statement has already run by this point; the check only decides whether there are rows
    // to load.
    if (PQresultStatus(res) != PGRES_TUPLES_OK)
        throw DatabaseError(QStringLiteral("The statement returned no rows to open"), {}, {}, {}, statement_);
    const int columns = PQnfields(res);
    const int rows = PQntuples(res);
    rowsAffected_ = rows;
    for (int c = 0; c < columns; ++c) {
        const Oid oid = PQftype(res, c);
        const int mod = PQfmod(res, c);
        int size = 0;
        int precision = 0;
        // The type modifier packs digits and scale, plus 4. For numeric(10,2) it is 655366: minus
        // 4 leaves 655362, whose high half is 10 (precision) and low half 2 (size, here the
        // scale). For varchar(30) it is 34, giving size 30. Without a declared limit it is -1 and
        // both stay 0.
        if (oid == 1700 && mod >= 4) {
            precision = ((mod - 4) >> 16) & 0xffff;
            size = (mod - 4) & 0xffff;
        } else if ((oid == 1043 || oid == 1042) && mod >= 4) {
            size = mod - 4;
        }
        addDataField(QString::fromUtf8(PQfname(res, c)), typeOf(oid), size, precision, oid);
    }
    // The store needs one column per result field by now, in the same order, since both are
    // indexed by c.
    detail::RowStore& store = rowStore();
    for (int c = 0; c < columns; ++c) {
        detail::Column& column = store.columns[c];
        column.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            if (PQgetisnull(res, r, c))
                column.appendNull();
            else
                column.appendText(PQgetvalue(res, r, c), PQgetlength(res, r, c));
        }
    }
    // Set only after each column holds that many entries; an exception while filling leaves the
    // count as it was.
    store.rows = rows;
}

void Query::applyRecord(const UpdateRecord& record)
{
    if (!updateObject_)
        return;
    Database& db = requireDatabase();
    updateObject_->apply(db, *this, record);
    if (detail::transactionId(db.handle()) != 0)
        detail::noteApplied(db.handle(), this);
}

quint64 Query::transactionId() const
{
    Database* db = database();
    // Unlike requireDatabase(), this does not open a connection: with no database or no handle the
    // answer is 0.
    return db && db->handle() ? detail::transactionId(db->handle()) : 0;
}

} // namespace db

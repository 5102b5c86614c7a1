#include "Connection_p.h"

#include <set>

#include <QList>
#include <QPointer>

#include <libpq-fe.h>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Session.h"

namespace db {

struct Handle {
    PGconn* conn = nullptr;
    Session* session = nullptr;
    int refs = 1;
    quint64 tx = 0;
    QList<QPointer<DataSet>> applied; // datasets that applied rows in tx
};

namespace detail {
namespace {

std::set<Handle*>& liveHandles()
{
    static std::set<Handle*> handles;
    return handles;
}

quint64 nextTransactionId()
{
    static quint64 last = 0;
    return ++last;
}

QString field(const PGresult* res, int code)
{
    return QString::fromUtf8(PQresultErrorField(res, code));
}

bool isBroken(const Handle* h)
{
    return !h->conn || PQstatus(h->conn) != CONNECTION_OK;
}

void notifyEnd(Handle* h, bool committed)
{
    const quint64 tx = h->tx;
    const auto applied = std::exchange(h->applied, {});
    h->tx = 0;
    for (const auto& dataSet : applied)
        if (dataSet)
            Access::transactionEnded(*dataSet, tx, committed);
}

// Keeps the transaction bookkeeping in step with the server: a transaction that ended behind our back
// (a COMMIT sent as a statement, a lost connection) is closed here.
void syncTransaction(Handle* h)
{
    if (h->tx != 0 && !inTransaction(h))
        notifyEnd(h, !isBroken(h));
}

QString sqlStateOf(const PGresult* res)
{
    return res ? field(res, PG_DIAG_SQLSTATE) : QString();
}

// The server went away: libpq may tell it only through the connection's status, without a SQLSTATE, and the
// server only through a SQLSTATE, before libpq sees the connection closed.
bool lost(const Handle* h, const PGresult* res)
{
    return isBroken(h) || endsSession(sqlStateOf(res));
}

[[noreturn]] void throwConnectionLost(Handle* h, const QString& statement, const QString& sqlState = {})
{
    syncTransaction(h);
    const QString reason = h->conn ? QString::fromUtf8(PQerrorMessage(h->conn)).trimmed() : QString();
    throw ConnectionLost(reason.isEmpty() ? QStringLiteral("Database connection is closed") : reason,
                         sqlState.isEmpty() ? QStringLiteral("08006") : sqlState, statement);
}

[[noreturn]] void throwResultError(Handle* h, const PGresult* res, const QString& statement)
{
    if (isBroken(h))
        throwConnectionLost(h, statement, sqlStateOf(res));
    QString message = res ? field(res, PG_DIAG_MESSAGE_PRIMARY) : QString();
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(h->conn)).trimmed();
    const auto fieldOf = [res](int code) { return res ? field(res, code) : QString(); };
    // throwError raises a SQLSTATE that ends the session as ConnectionLost.
    throwError(message, sqlStateOf(res), fieldOf(PG_DIAG_MESSAGE_DETAIL), fieldOf(PG_DIAG_MESSAGE_HINT),
               statement, fieldOf(PG_DIAG_SCHEMA_NAME), fieldOf(PG_DIAG_TABLE_NAME));
}

bool succeeded(const PGresult* res)
{
    const auto status = PQresultStatus(res);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

// A statement of our own (transaction control); throws on failure.
void command(Handle* h, const char* sql)
{
    Result res(PQexec(h->conn, sql));
    if (!succeeded(static_cast<PGresult*>(res.raw())))
        throwResultError(h, static_cast<PGresult*>(res.raw()), QString::fromLatin1(sql));
}

unsigned typeOid(ParamType type)
{
    switch (type) {
    case ParamType::Untyped:
        return 0;
    case ParamType::Integer:
        return 20;
    case ParamType::Float:
    case ParamType::Numeric:
        return 1700;
    case ParamType::Boolean:
        return 16;
    case ParamType::Date:
        return 1082;
    case ParamType::DateTime:
        return 1114;
    case ParamType::Time:
        return 1083;
    case ParamType::String:
        return 25;
    case ParamType::Blob:
        return 17;
    }
    return 0;
}

// Parameter values in the form libpq takes them.
struct Values {
    explicit Values(const std::vector<const Param*>& params)
        : n(int(params.size()))
        , types(n)
        , texts(n)
        , values(n)
        , lengths(n)
        , formats(n)
    {
        for (int i = 0; i < n; ++i) {
            const Param& p = *params[i];
            types[i] = typeOid(p.dataType());
            if (p.isNull())
                continue;
            texts[i] = p.wireText();
            // Text goes to the server as a C string, cut at a NUL; and no text column can hold one.
            if (p.dataType() != ParamType::Blob && texts[i].contains('\0'))
                throw DatabaseError(
                    QStringLiteral("O valor do parâmetro '%1' contém o caractere NUL (código 0), "
                                   "que o banco de dados não aceita num texto.")
                        .arg(p.name()));
            values[i] = texts[i].constData();
            lengths[i] = int(texts[i].size());
            formats[i] = p.dataType() == ParamType::Blob ? 1 : 0;
        }
    }

    int n;
    std::vector<Oid> types;
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
};

PGresult* send(Handle* h, const QByteArray& sql, const Values& v)
{
    if (v.n == 0)
        return PQexec(h->conn, sql.constData());
    return PQexecParams(h->conn, sql.constData(), v.n, v.types.data(), v.values.data(), v.lengths.data(),
                        v.formats.data(), 0);
}

// Runs what send() sends; inside a transaction under a savepoint, so that a failure undoes only itself.
template <typename Send>
Result underSavepoint(Handle* h, const QString& sql, Send send)
{
    if (isBroken(h))
        throwConnectionLost(h, sql);
    const bool savepoint = PQtransactionStatus(h->conn) == PQTRANS_INTRANS;
    if (savepoint)
        command(h, "SAVEPOINT orven_statement");
    Result res(send());
    auto* raw = static_cast<PGresult*>(res.raw());
    if (!succeeded(raw)) {
        if (savepoint && !lost(h, raw))
            command(h, "ROLLBACK TO SAVEPOINT orven_statement; RELEASE SAVEPOINT orven_statement");
        throwResultError(h, raw, sql);
    }
    if (savepoint && PQtransactionStatus(h->conn) == PQTRANS_INTRANS)
        command(h, "RELEASE SAVEPOINT orven_statement");
    syncTransaction(h);
    return res;
}

} // namespace

Result::Result(void* raw)
    : raw_(raw)
{}

Result::Result(Result&& other) noexcept
    : raw_(std::exchange(other.raw_, nullptr))
{}

Result& Result::operator=(Result&& other) noexcept
{
    std::swap(raw_, other.raw_);
    return *this;
}

Result::~Result()
{
    if (raw_)
        PQclear(static_cast<PGresult*>(raw_));
}

qint64 Result::rowsAffected() const
{
    const auto* res = static_cast<const PGresult*>(raw_);
    if (!res)
        return -1;
    if (PQresultStatus(res) == PGRES_TUPLES_OK)
        return PQntuples(res);
    const char* text = PQcmdTuples(const_cast<PGresult*>(res));
    return text && *text ? QByteArray(text).toLongLong() : 0;
}

Handle* connect(Session& session, const QString& conninfo)
{
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw ConnectionError(message, QStringLiteral("08001"));
    }
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    auto* h = new Handle;
    h->conn = conn;
    h->session = &session;
    liveHandles().insert(h);
    try {
        if (PQsetClientEncoding(conn, "UTF8") != 0)
            throwConnectionLost(h, {});
        const char* dateStyle = PQparameterStatus(conn, "DateStyle");
        if (!dateStyle || qstrncmp(dateStyle, "ISO", 3) != 0)
            command(h, "SET DateStyle TO 'ISO, DMY'");
        // Our statements are interactive and finish well within a second; compiling them just in time,
        // which the server starts by estimated cost, took longer than running them.
        command(h, "SET jit = off");
    } catch (...) {
        release(h, true);
        throw;
    }
    return h;
}

Handle* findHandle(Handle* handle)
{
    return liveHandles().count(handle) ? handle : nullptr;
}

Session* sessionOf(const Handle* handle)
{
    return handle->session;
}

void retain(Handle* handle)
{
    ++handle->refs;
}

void release(Handle* handle, bool close)
{
    if (close && handle->conn) {
        if (handle->tx != 0)
            notifyEnd(handle, false);
        PQfinish(handle->conn);
        handle->conn = nullptr;
    }
    if (--handle->refs == 0) {
        liveHandles().erase(handle);
        if (handle->conn)
            PQfinish(handle->conn);
        delete handle;
    }
}

bool isOk(const Handle* handle)
{
    return !isBroken(handle);
}

Result execute(Handle* h, const QString& sql, const std::vector<const Param*>& params)
{
    // Values refused before anything reaches the server.
    const Values values(params);
    return underSavepoint(h, sql, [&] { return send(h, sql.toUtf8(), values); });
}

void beginTransaction(Handle* h, Isolation isolation)
{
    if (isBroken(h))
        throwConnectionLost(h, QStringLiteral("BEGIN"));
    if (inTransaction(h))
        throw DatabaseError(QStringLiteral("A transaction is already active"));
    command(h, isolation == Isolation::RepeatableRead ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "BEGIN");
    h->tx = nextTransactionId();
}

void endTransaction(Handle* h, bool commit)
{
    const char* sql = commit ? "COMMIT" : "ROLLBACK";
    if (isBroken(h))
        throwConnectionLost(h, QString::fromLatin1(sql));
    if (!inTransaction(h))
        throw DatabaseError(QStringLiteral("No transaction is active"));
    // COMMIT of a failed transaction rolls back: tell the datasets what really happened.
    const bool failed = PQtransactionStatus(h->conn) == PQTRANS_INERROR;
    Result res(PQexec(h->conn, sql));
    auto* raw = static_cast<PGresult*>(res.raw());
    if (succeeded(raw)) {
        notifyEnd(h, commit && !failed);
        return;
    }
    if (commit && lost(h, raw)) {
        // The server may have committed before the connection went. The applied rows are kept as applied,
        // so that a later apply never sends them twice; the user reopens the data and checks.
        const QString reason = QString::fromUtf8(PQerrorMessage(h->conn)).trimmed();
        notifyEnd(h, true);
        throw CommitInDoubt(reason);
    }
    // A COMMIT that the server refused (a deferred constraint) rolled back: the rows are pending again.
    notifyEnd(h, false);
    throwResultError(h, raw, QString::fromLatin1(sql));
}

bool inTransaction(const Handle* h)
{
    if (isBroken(h))
        return false;
    const auto status = PQtransactionStatus(h->conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

quint64 transactionId(Handle* h)
{
    syncTransaction(h);
    if (!inTransaction(h))
        return 0;
    if (h->tx == 0) // begun by a statement of the caller's
        h->tx = nextTransactionId();
    return h->tx;
}

void noteApplied(Handle* h, DataSet* dataSet)
{
    if (!h->applied.contains(dataSet))
        h->applied.append(dataSet);
}

} // namespace detail
} // namespace db

/*
 * Runs SQL over one libpq connection and turns its results into C++ values or exceptions. The
 * statements go through run(), whose result clears itself on each way out, and ok() decides
 * whether they succeeded. error() is the one that returns a failure's message instead of throwing
 * it.
 */
#include "Connection.h"

#include <memory>
#include <stdexcept>

#include <libpq-fe.h>

#include "TestDatabase.h"

namespace dbtest {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

bool ok(const PGresult* res)
{
    const auto status = PQresultStatus(res);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string primaryMessage(const PGresult* res)
{
    const char* msg = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
    // For a null result libpq gives a null field and an empty message, so the string is not built
    // from a null pointer.
    return msg ? msg : PQresultErrorMessage(res);
}

Result run(PGconn* conn, const std::string& sql)
{
    return Result(PQexec(conn, sql.c_str()), &PQclear);
}

} // namespace

Connection::Connection()
    : conn_(PQconnectdb(testsupport::testDatabase().conninfo().c_str()))
{
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection and must be copied before PQfinish. The destructor
        // does not run when a constructor throws, so the connection is closed here.
        const std::string msg = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw std::runtime_error("cannot connect: " + msg);
    }
}

Connection::~Connection()
{
    PQfinish(conn_);
}

void Connection::exec(const std::string& sql)
{
    const auto res = run(conn_, sql);
    if (!ok(res.get()))
        throw std::runtime_error(primaryMessage(res.get()) + " in: " + sql);
}

std::optional<std::string> Connection::value(const std::string& sql)
{
    const auto res = run(conn_, sql);
    if (!ok(res.get()))
        throw std::runtime_error(primaryMessage(res.get()) + " in: " + sql);
    if (PQntuples(res.get()) == 0)
        throw std::runtime_error("no row from: " + sql);
    // PQgetvalue gives an empty string for NULL too, so the two must be told apart first.
    if (PQgetisnull(res.get(), 0, 0))
        return std::nullopt;
    return std::string(PQgetvalue(res.get(), 0, 0));
}

int Connection::rows(const std::string& sql)
{
    const auto res = run(conn_, sql);
    if (!ok(res.get()))
        throw std::runtime_error(primaryMessage(res.get()) + " in: " + sql);
    return PQntuples(res.get());
}

std::string Connection::error(const std::string& sql)
{
    const auto res = run(conn_, sql);
    return ok(res.get()) ? std::string() : primaryMessage(res.get());
}

} // namespace dbtest

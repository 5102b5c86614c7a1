#pragma once

// Internal to orven_db: the connection handle and statement execution. libpq stays in the .cpp files.

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "db/Param.h"

namespace db {
class DataSet;
class Session;
struct Handle;
enum class Isolation;
} // namespace db

namespace db::detail {

/// A result of a statement; frees itself. raw() is the PGresult for the library's .cpp files.
class Result {
public:
    Result() = default;
    explicit Result(void* raw);
    Result(Result&& other) noexcept;
    Result& operator=(Result&& other) noexcept;
    ~Result();
    void* raw() const { return raw_; }
    /// Rows affected by INSERT/UPDATE/DELETE (and rows returned by SELECT).
    qint64 rowsAffected() const;

private:
    void* raw_ = nullptr;
};

Handle* connect(Session& session, const QString& conninfo);
/// The handle when it is one this process made and still holds, else nullptr.
Handle* findHandle(Handle* handle);
Session* sessionOf(const Handle* handle);
void retain(Handle* handle);
/// Drops a reference; the last one frees the handle. close means the owner is done: the connection ends.
void release(Handle* handle, bool close);
bool isOk(const Handle* handle);

/// Runs sql with params ($1.. in the text); inside a transaction under a savepoint. Throws DatabaseError.
/// Without params the text may hold several statements.
Result execute(Handle* handle, const QString& sql, const std::vector<const Param*>& params = {});

void beginTransaction(Handle* handle, Isolation isolation);
void endTransaction(Handle* handle, bool commit);
bool inTransaction(const Handle* handle);
/// The open transaction's number (0 outside one).
quint64 transactionId(Handle* handle);
/// dataSet applied rows in the open transaction: tell it when the transaction ends.
void noteApplied(Handle* handle, DataSet* dataSet);

/// Gives the library's own code access to DataSet internals.
struct Access {
    static void transactionEnded(DataSet& dataSet, quint64 tx, bool committed);
};

} // namespace db::detail

#pragma once

#include <stdexcept>
#include <string>

#include <QString>

#include "db/Export.h"

namespace db {

/// The silent abort: an event handler throws it (through abort()) to stop the action that raised the
/// event. The action stops as for any exception, and the application's exception guard swallows it without
/// showing anything.
class DB_EXPORT Abort : public std::exception {
public:
    const char* what() const noexcept override;
};

/// Throws db::Abort.
[[noreturn]] DB_EXPORT void abort();

/// An error of the data-access layer. Errors reported by the server carry its primary message, detail,
/// hint, SQLSTATE and the statement that failed; errors found by the layer itself (a field that does not
/// exist, a dataset that is not in edit mode) have an empty SQLSTATE. what() is the primary message in
/// UTF-8.
class DB_EXPORT DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, const QString& sqlState = {}, const QString& detail = {},
                           const QString& hint = {}, const QString& statement = {});

    /// The server's primary message (or the layer's own message).
    QString message() const { return message_; }
    QString detail() const { return detail_; }
    QString hint() const { return hint_; }
    /// Five-character SQLSTATE, e.g. "23505"; empty for the layer's own errors.
    QString sqlState() const { return sqlState_; }
    /// The statement as sent to the server ($n placeholders), when the error came from one.
    QString statement() const { return statement_; }

private:
    QString message_;
    QString sqlState_;
    QString detail_;
    QString hint_;
    QString statement_;
};

/// SQLSTATE 23505.
class DB_EXPORT UniqueViolation : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// SQLSTATE 23503.
class DB_EXPORT ForeignKeyViolation : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// The connection is not usable: it could not be made, or the server went away (SQLSTATE class 08 when
/// the server said so, "08006" when libpq found the connection broken).
class DB_EXPORT ConnectionError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// The connection went while a COMMIT ran, so whether the server committed is unknown (SQLSTATE "08007").
/// The message tells the user that the save may or may not have been stored and that the data should be
/// reopened and checked; the detail is what the connection reported. The rows that the transaction applied
/// are not pending again: nothing is sent twice.
class DB_EXPORT CommitInDoubt : public ConnectionError {
public:
    explicit CommitInDoubt(const QString& reason);
};

/// Throws the subclass that fits sqlState (UniqueViolation, ForeignKeyViolation, ConnectionError or
/// DatabaseError).
[[noreturn]] DB_EXPORT void throwError(const QString& message, const QString& sqlState,
                                       const QString& detail = {}, const QString& hint = {},
                                       const QString& statement = {});

} // namespace db

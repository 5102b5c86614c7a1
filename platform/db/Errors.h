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
/// hint, SQLSTATE, the statement that failed and the table it names; errors found by the layer itself (a
/// field that does not exist, a dataset that is not in edit mode) have an empty SQLSTATE. what() is the
/// primary message in UTF-8. The message, detail and hint are in the server's language (its
/// lc_messages); the SQLSTATE and the names are not, so only they tell what an error means.
class DB_EXPORT DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, const QString& sqlState = {}, const QString& detail = {},
                           const QString& hint = {}, const QString& statement = {},
                           const QString& schemaName = {}, const QString& tableName = {});

    /// The server's primary message (or the layer's own message).
    QString message() const { return message_; }
    QString detail() const { return detail_; }
    QString hint() const { return hint_; }
    /// Five-character SQLSTATE, e.g. "23505"; empty for the layer's own errors.
    QString sqlState() const { return sqlState_; }
    /// The statement as sent to the server ($n placeholders), when the error came from one.
    QString statement() const { return statement_; }
    /// The schema and the table that the server's error names (a constraint's table), when it names one.
    QString schemaName() const { return schemaName_; }
    QString tableName() const { return tableName_; }

private:
    QString message_;
    QString sqlState_;
    QString detail_;
    QString hint_;
    QString statement_;
    QString schemaName_;
    QString tableName_;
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

    /// Whether the row being written names a row that is not there (rather than a row being deleted or
    /// rekeyed being still named by others). The server names the constraint's own table (the one whose
    /// rows name others) either way, so the statement tells: a row it inserts into that table or updates
    /// there names a missing row. A table that names its own rows is taken so too when a statement rekeys
    /// one of them; a statement that writes only through a server routine is never taken so.
    bool namesMissingRow() const;
};

/// The connection is not usable: it could not be made ("08001"), the database holds none ("08003"), or it
/// was lost (ConnectionLost, CommitInDoubt).
class DB_EXPORT ConnectionError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// The server went away or ended the session, and the statement that found it so stored nothing (a COMMIT
/// cut short is CommitInDoubt instead): the server rolled back any open transaction, and the connection
/// cannot be used again. Every later statement on it raises this error again. message() is text() in
/// Portuguese; detail() is what the driver reported; sqlState() is the server's when it sent one (see
/// endsSession()), else "08006".
class DB_EXPORT ConnectionLost : public ConnectionError {
public:
    ConnectionLost(const QString& reason, const QString& sqlState, const QString& statement);

    /// The message for the user in `language`: 1 Portuguese, 2 Spanish, 3 English (the host's "LANGUAGE");
    /// any other value gives Portuguese.
    static QString text(int language);
};

/// The connection went while a COMMIT ran, so whether the server committed is unknown (SQLSTATE "08007").
/// The message tells the user that the save may or may not have been stored and that the data should be
/// reopened and checked; the detail is what the connection reported. The rows that the transaction applied
/// are not pending again: nothing is sent twice. message() is text() in Portuguese.
class DB_EXPORT CommitInDoubt : public ConnectionError {
public:
    explicit CommitInDoubt(const QString& reason);

    /// The message for the user in `language`: 1 Portuguese, 2 Spanish, 3 English (the host's "LANGUAGE");
    /// any other value gives Portuguese.
    static QString text(int language);
};

/// A change found no row: another user changed or deleted, since they were read, the values it was made
/// on (SQLSTATE "40001"). Nothing of it was written. message() is text() in Portuguese.
class DB_EXPORT RecordChanged : public DatabaseError {
public:
    explicit RecordChanged(const QString& statement);

    /// The message for the user in `language`: 1 Portuguese, 2 Spanish, 3 English (the host's "LANGUAGE");
    /// any other value gives Portuguese.
    static QString text(int language);
};

/// The server could not run a statement as of the transaction's snapshot: a row that it writes or locks
/// was changed by another session after a repeatable-read transaction (db::Snapshot) took its snapshot
/// (SQLSTATE "40001", from the server). The statement did nothing; the snapshot cannot give the rows as
/// they are now, so whoever began the transaction rolls it back and runs the action again. message() is
/// the server's; text() is the message for the user.
class DB_EXPORT SerializationFailure : public DatabaseError {
public:
    using DatabaseError::DatabaseError;

    /// The message for the user in `language`: 1 Portuguese, 2 Spanish, 3 English (the host's "LANGUAGE");
    /// any other value gives Portuguese.
    static QString text(int language);
};

/// A snapshot (db::Snapshot) was asked for on a connection inside a transaction that something else began,
/// such as another window's save that is not finished (SQLSTATE "25001"). That transaction's statements
/// read each at their own moment and it is not the asker's to end, so nothing was done and it is left as
/// it was. message() is text() in Portuguese.
class DB_EXPORT TransactionAlreadyOpen : public DatabaseError {
public:
    TransactionAlreadyOpen();

    /// The message for the user in `language`: 1 Portuguese, 2 Spanish, 3 English (the host's "LANGUAGE");
    /// any other value gives Portuguese.
    static QString text(int language);
};

/// Runs `write`, a statement (`statement`) that writes rows naming rows that were there when they were read
/// or picked: when a row it writes names one that is no longer there (a foreign key finds none), another user
/// deleted it since, and RecordChanged is raised instead of the violation.
template <class Write>
auto writeNamingReadRows(const QString& statement, Write&& write)
{
    try {
        return write();
    } catch (const ForeignKeyViolation& error) {
        if (error.namesMissingRow())
            throw RecordChanged(statement);
        throw;
    }
}

/// True for the SQLSTATEs with which the server ends the session: class 08 (connection exception), 57P01
/// to 57P05 (shutdown, crash, database dropped, idle-session timeout) and 25P03 (idle-in-transaction
/// timeout).
DB_EXPORT bool endsSession(const QString& sqlState);

/// Throws the subclass that fits sqlState (UniqueViolation, ForeignKeyViolation, SerializationFailure,
/// ConnectionLost with the message as its reason, or DatabaseError).
[[noreturn]] DB_EXPORT void throwError(const QString& message, const QString& sqlState,
                                       const QString& detail = {}, const QString& hint = {},
                                       const QString& statement = {}, const QString& schemaName = {},
                                       const QString& tableName = {});

} // namespace db

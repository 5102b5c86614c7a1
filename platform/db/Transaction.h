#pragma once

#include <QtGlobal>

#include "db/Database.h"
#include "db/Export.h"

namespace db {

/// A transaction for the length of a block. It begins one on `database` when none is open and remembers
/// whether it did; commit() and rollback() act on the connection's open transaction, whoever began it (a
/// save commits whatever the connection has pending); when the guard goes without either, it rolls back the
/// transaction it began, if that one is still open, and never one that was open before it.
///
///     db::Transaction transaction(database);
///     ... statements, applyUpdates() ...
///     transaction.commit();
class DB_EXPORT Transaction {
public:
    /// Begins a transaction of that isolation unless one is open (which keeps its own). Throws what
    /// beginning throws.
    explicit Transaction(Database& database, Isolation isolation = Isolation::ReadCommitted);
    /// Rolls back the transaction it began unless commit() or rollback() ran; never throws.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// True when the constructor began the transaction.
    bool began() const { return began_; }

    /// Commits the open transaction, when one is open. A connection lost while the COMMIT runs throws
    /// CommitInDoubt; one lost before it throws ConnectionLost (the server rolled back); a COMMIT that the
    /// server refuses rolls back and throws its error.
    void commit();
    /// Rolls back the open transaction, when one is open.
    void rollback();

private:
    Database& database_;
    bool began_ = false;
    quint64 id_ = 0; // the transaction it began
    bool done_ = false;
};

} // namespace db

#pragma once

#include "db/Export.h"
#include "db/Transaction.h"

namespace db {

/// A repeatable-read transaction of its own for the length of a block: every statement in it reads the
/// database as it stood when the first of them started (the server takes the snapshot then, not at BEGIN),
/// and sees its own writes besides. It locks nothing beyond what its statements lock, and a reader's locks
/// hold up no writer of the rows it reads.
///
///     db::Snapshot snapshot(database);
///     ... statements ...
///     snapshot.commit();
///
/// It begins only on a connection outside any transaction: one that something else began reads each
/// statement at its own moment and is not this block's to end, so TransactionAlreadyOpen is thrown and that
/// transaction is left as it was. A write that meets a row changed by another session since the snapshot
/// raises SerializationFailure. commit() keeps what the block wrote (work tables it made, say); leaving the
/// block otherwise rolls it all back.
class DB_EXPORT Snapshot {
public:
    /// Begins the transaction. Throws TransactionAlreadyOpen, or what beginning throws.
    explicit Snapshot(Database& database);

    /// Commits the transaction. A connection lost meanwhile throws ConnectionLost (or CommitInDoubt while
    /// the COMMIT runs): the transaction does not pass for committed.
    void commit() { transaction_.commit(); }

private:
    Transaction transaction_;
};

} // namespace db

#include "db/Transaction.h"

#include "Connection_p.h"
#include "db/Database.h"

namespace db {

Transaction::Transaction(Database& database, Isolation isolation)
    : database_(database)
{
    if (database_.inTransaction())
        return;
    database_.startTransaction(isolation);
    began_ = true;
    id_ = detail::transactionId(database_.handle());
}

Transaction::~Transaction()
{
    if (done_ || !began_ || !database_.handle() || detail::transactionId(database_.handle()) != id_)
        return;
    try {
        database_.rollback();
    } catch (...) {
        // Only a lost connection makes a ROLLBACK fail, and the server then rolls back by itself.
    }
}

void Transaction::commit()
{
    done_ = true;
    // A transaction that a lost connection took with it must not pass for committed.
    if (database_.inTransaction() || !database_.connected())
        database_.commit();
}

void Transaction::rollback()
{
    done_ = true;
    if (database_.inTransaction())
        database_.rollback();
}

} // namespace db

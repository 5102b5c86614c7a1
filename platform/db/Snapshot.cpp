#include "db/Snapshot.h"

#include "Connection_p.h"
#include "db/Database.h"
#include "db/Errors.h"

namespace db {

Snapshot::Snapshot(Database& database)
    : database_(database)
{
    if (database_.inTransaction())
        throw TransactionAlreadyOpen();
    database_.startTransaction(Isolation::RepeatableRead);
    id_ = detail::transactionId(database_.handle());
}

Snapshot::~Snapshot()
{
    if (done_ || !ownsOpenTransaction())
        return;
    try {
        database_.rollback();
    } catch (...) {
        // Only a lost connection makes a ROLLBACK fail, and the server then rolls back by itself.
    }
}

void Snapshot::commit()
{
    done_ = true;
    if (ownsOpenTransaction() || !database_.connected())
        database_.commit();
}

bool Snapshot::ownsOpenTransaction() const
{
    return database_.handle() && detail::transactionId(database_.handle()) == id_;
}

} // namespace db

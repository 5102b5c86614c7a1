/*
 * Refuses a connection already in a transaction before building its own, since Transaction would
 * otherwise silently join the open one.
 */
#include "db/Snapshot.h"

#include "db/Errors.h"

namespace db {

namespace {

Database& outsideAnyTransaction(Database& database)
{
    if (database.inTransaction())
        throw TransactionAlreadyOpen();
    return database;
}

} // namespace

Snapshot::Snapshot(Database& database)
    : transaction_(outsideAnyTransaction(database), Isolation::RepeatableRead)
{}

} // namespace db

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/Errors.h"
#include "db/Snapshot.h"

namespace {

using dbtest::conninfo;
using dbtest::scalar;

// Two connections to one database: `db`, on which the snapshot runs, and `other`, another user's session.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(conninfo());
        other.open(conninfo());
        // another user's write held up by a lock fails here instead of waiting
        other.exec("SET lock_timeout = '10s'");
        db.exec("DROP TABLE IF EXISTS sn_t; CREATE TABLE sn_t (id int PRIMARY KEY, peso int)");
        db.exec("INSERT INTO sn_t VALUES (1, 10), (2, 20)");
    }

    static QString soma(db::Database& database) { return scalar(database, "SELECT sum(peso) FROM sn_t"); }

    db::Database db;
    db::Database other;
};

// Another user's change committed between two statements is not seen by the second, nor is another's
// delete; the block's own writes are, and the next statement after the block sees everything.
TEST_F(SnapshotTest, EveryStatementReadsAsOfTheFirst)
{
    {
        db::Snapshot snapshot(db);
        EXPECT_TRUE(db.inTransaction());
        EXPECT_EQ(soma(db), "30");
        other.exec("UPDATE sn_t SET peso = 100 WHERE id = 1; DELETE FROM sn_t WHERE id = 2");
        EXPECT_EQ(soma(db), "30");
        db.exec("CREATE TEMP TABLE sn_trabalho AS SELECT sum(peso) AS peso FROM sn_t");
        EXPECT_EQ(scalar(db, "SELECT peso FROM sn_trabalho"), "30");
        snapshot.commit();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(soma(db), "100");
    EXPECT_EQ(scalar(db, "SELECT peso FROM sn_trabalho"), "30") << "what the block wrote is committed";
}

// The snapshot's first statement starts it: a change committed after BEGIN but before any statement is
// seen.
TEST_F(SnapshotTest, TheSnapshotIsTakenAtTheFirstStatement)
{
    db::Snapshot snapshot(db);
    other.exec("UPDATE sn_t SET peso = 100 WHERE id = 1");
    EXPECT_EQ(soma(db), "120");
    other.exec("UPDATE sn_t SET peso = 1 WHERE id = 1");
    EXPECT_EQ(soma(db), "120");
    snapshot.commit();
}

// Leaving the block without commit(), by an error or otherwise, rolls back every write of it.
TEST_F(SnapshotTest, LeavingWithoutCommitRollsEverythingBack)
{
    try {
        db::Snapshot snapshot(db);
        db.exec("INSERT INTO sn_t VALUES (3, 30)");
        db.exec("CREATE TEMP TABLE sn_trabalho (peso int)");
        db.exec("SELECT 1 / 0");
        FAIL() << "no error";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.sqlState(), "22012");
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(soma(db), "30");
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM pg_tables WHERE tablename = 'sn_trabalho'"), "0");
}

// Reading takes no lock that holds up another user's writes of the rows read, before the block ends.
TEST_F(SnapshotTest, AnotherUsersWritesOfTheRowsReadAreNotHeldUp)
{
    db::Snapshot snapshot(db);
    EXPECT_EQ(soma(db), "30");
    EXPECT_NO_THROW(other.exec("INSERT INTO sn_t VALUES (3, 30); UPDATE sn_t SET peso = 11 WHERE id = 1;"
                               "DELETE FROM sn_t WHERE id = 2"));
    EXPECT_EQ(soma(db), "30");
    snapshot.commit();
    EXPECT_EQ(soma(db), "41");
}

// A write of the block that meets a row another user changed since the snapshot: SerializationFailure, and
// nothing of the block stays.
TEST_F(SnapshotTest, AWriteOverAnotherUsersLaterChangeIsASerializationFailure)
{
    try {
        db::Snapshot snapshot(db);
        db.exec("INSERT INTO sn_t VALUES (3, 30)");
        other.exec("UPDATE sn_t SET peso = 100 WHERE id = 1");
        db.exec("UPDATE sn_t SET peso = peso + 1 WHERE id = 1");
        FAIL() << "no error";
    } catch (const db::SerializationFailure& error) {
        EXPECT_EQ(error.sqlState(), "40001");
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(scalar(db, "SELECT string_agg(concat(id, ':', peso), ',' ORDER BY id) FROM sn_t"),
              "1:100,2:20");
}

// Inside a transaction that something else began, no snapshot begins: TransactionAlreadyOpen, and that
// transaction stays open with its writes, neither committed nor rolled back.
TEST_F(SnapshotTest, ATransactionAlreadyOpenIsLeftAsItWas)
{
    for (const bool byStatement : {false, true}) {
        SCOPED_TRACE(byStatement ? "begun by a statement" : "begun by startTransaction");
        if (byStatement)
            db.exec("BEGIN");
        else
            db.startTransaction();
        db.exec("INSERT INTO sn_t VALUES (3, 30)");
        try {
            db::Snapshot snapshot(db);
            FAIL() << "began";
        } catch (const db::TransactionAlreadyOpen& error) {
            EXPECT_EQ(error.sqlState(), "25001");
        }
        EXPECT_TRUE(db.inTransaction());
        EXPECT_EQ(soma(db), "60");
        EXPECT_EQ(soma(other), "30");
        db.rollback();
    }
}

} // namespace

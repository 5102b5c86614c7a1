#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "db/UpdateSql.h"

namespace {

using dbtest::conninfo;
using dbtest::scalar;
using dbtest::setSql;

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(conninfo());
        db.exec("DROP TABLE IF EXISTS tg_t; CREATE TABLE tg_t (id int PRIMARY KEY, name text)");
    }

    QString rows() { return scalar(db, "SELECT string_agg(id::text, ',' ORDER BY id) FROM tg_t"); }

    // A cached query over tg_t whose inserts go through an update object.
    void cachedInsert(db::Query& query, db::UpdateSql& update, int id, const QString& name = {})
    {
        update.insertSql() << "INSERT INTO tg_t (id, name) VALUES (:ID, :NAME)";
        setSql(query, db, {"SELECT id, name FROM tg_t ORDER BY id"});
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        query.open();
        query.append();
        query.fieldByName("id").setValue(id);
        query.fieldByName("name").setValue(name);
        query.post();
    }

    db::Database db;
};

TEST_F(TransactionTest, RollsBackOnlyWhatItBegan)
{
    {
        db::Transaction transaction(db);
        EXPECT_TRUE(transaction.began());
        db.exec("INSERT INTO tg_t VALUES (1, 'lost')");
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), "");

    db.startTransaction();
    db.exec("INSERT INTO tg_t VALUES (2, 'kept')");
    {
        db::Transaction transaction(db);
        EXPECT_FALSE(transaction.began());
        db.exec("INSERT INTO tg_t VALUES (3, 'kept too')");
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(rows(), "2,3");
    db.commit();

    // The transaction it began was ended by a statement and another one is open: that one is not its own.
    {
        db::Transaction transaction(db);
        db.exec("COMMIT");
        db.exec("BEGIN");
        db.exec("INSERT INTO tg_t VALUES (4, 'someone else''s')");
    }
    EXPECT_TRUE(db.inTransaction());
    db.commit();
    EXPECT_EQ(rows(), "2,3,4");
}

TEST_F(TransactionTest, CommitAndRollbackActOnTheOpenTransaction)
{
    db.startTransaction();
    db.exec("INSERT INTO tg_t VALUES (1, 'committed with the save')");
    {
        db::Transaction transaction(db);
        db.exec("INSERT INTO tg_t VALUES (2, 'saved')");
        transaction.commit();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), "1,2");

    db.startTransaction();
    db.exec("INSERT INTO tg_t VALUES (3, 'undone')");
    db::Transaction transaction(db);
    transaction.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), "1,2");
}

TEST_F(TransactionTest, ACommitTheServerRefusesRollsBackAndLeavesTheRowsPending)
{
    db.exec("ALTER TABLE tg_t ADD UNIQUE (name) DEFERRABLE INITIALLY DEFERRED;"
            "INSERT INTO tg_t VALUES (1, 'taken')");
    db::Query query;
    db::UpdateSql update;
    cachedInsert(query, update, 2, "taken");

    db::Transaction transaction(db);
    query.applyUpdates();
    EXPECT_THROW(transaction.commit(), db::UniqueViolation);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), "1");

    db.exec("UPDATE tg_t SET name = 'free' WHERE id = 1");
    query.applyUpdates();
    EXPECT_EQ(rows(), "1,2");
}

// A backend that ends itself while its COMMIT runs, through a deferred trigger, but only on connections
// that ask for it: the client cannot know whether the server committed.
TEST_F(TransactionTest, ACommitWhoseConnectionGoesIsInDoubtAndItsRowsAreNotSentAgain)
{
    db.exec(R"(CREATE OR REPLACE FUNCTION tg_end_backend() RETURNS trigger LANGUAGE plpgsql AS $$
               BEGIN
                 IF current_setting('tg.end_backend', true) = 'yes' THEN
                   PERFORM pg_terminate_backend(pg_backend_pid());
                 END IF;
                 RETURN NULL;
               END $$;
               CREATE CONSTRAINT TRIGGER tg_end_backend AFTER INSERT ON tg_t DEFERRABLE INITIALLY DEFERRED
                 FOR EACH ROW EXECUTE FUNCTION tg_end_backend())");
    db.exec("SET tg.end_backend = 'yes'");
    db::Query query;
    db::UpdateSql update;
    cachedInsert(query, update, 7);

    db::Transaction transaction(db);
    query.applyUpdates();
    try {
        transaction.commit();
        FAIL() << "the commit did not fail";
    } catch (const db::CommitInDoubt& e) {
        EXPECT_EQ(e.sqlState(), "08007");
        EXPECT_TRUE(e.message().contains("podem ou não ter sido gravados")) << e.message().toStdString();
        EXPECT_FALSE(e.detail().isEmpty());
    }
    EXPECT_FALSE(db.connected());

    db::Database again;
    again.open(conninfo());
    query.setDatabase(&again);
    query.applyUpdates();
    EXPECT_EQ(scalar(again, "SELECT count(*) FROM tg_t"), "0");
}

// The server process ends in the middle of a transaction, and a statement finds it gone (its error caught,
// as a window may catch one): the COMMIT is not sent, so it is no commit in doubt but a lost connection;
// nothing was stored, and the rows applied in the transaction are pending again for a new connection.
TEST_F(TransactionTest, AConnectionFoundLostBeforeTheCommitStoredNothingAndItsRowsArePendingAgain)
{
    db::Query query;
    db::UpdateSql update;
    cachedInsert(query, update, 4);
    db::Database witness;
    witness.open(conninfo());
    {
        db::Transaction transaction(db);
        query.applyUpdates();
        witness.exec("SELECT pg_terminate_backend(" + scalar(db, "SELECT pg_backend_pid()") + ", 10000)");
        EXPECT_THROW(db.exec("INSERT INTO tg_t VALUES (5, 'lost')"), db::ConnectionLost);
        EXPECT_THROW(transaction.commit(), db::ConnectionLost);
    }
    EXPECT_TRUE(query.updatesPending());
    EXPECT_EQ(scalar(witness, "SELECT count(*) FROM tg_t"), "0");

    query.setDatabase(&witness);
    query.applyUpdates();
    EXPECT_EQ(scalar(witness, "SELECT string_agg(id::text, ',') FROM tg_t"), "4");
}

} // namespace

/*
 * Checks how db::Query caches changes: posted records wait in the query until applyUpdates sends
 * them through the statements of an UpdateSql object, and commitUpdates or cancelUpdates ends the
 * cycle. SetUp recreates a three-row table and opens the query in cached mode for each test. The
 * table is read back over the same connection, and its hits column counts how often a row was
 * updated, which exposes changes sent twice.
 */
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/Errors.h"
#include "db/UpdateSql.h"

namespace {

using dbtest::conninfo;
using dbtest::scalar;
using dbtest::setSql;

class CachedUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(conninfo());
        db.exec("DROP TABLE IF EXISTS cu_t; CREATE TABLE cu_t (id int PRIMARY KEY, name text, "
                "amount numeric(30,12), hits int NOT NULL DEFAULT 0);"
                "INSERT INTO cu_t (id, name, amount) VALUES (1, 'one', 1.000000000001), (2, 'two', 2), (3, "
                "'three', 3)");
        update.insertSql() << "INSERT INTO cu_t (id, name, amount)"
                           << "VALUES (:ID, :NAME, :AMOUNT)";
        // Each UPDATE that reaches a row raises hits by one. The row is found by :OLD_ID, the key
        // before the edit, because SET may change id itself.
        update.modifySql() << "UPDATE cu_t SET id = :ID, name = :NAME, amount = :AMOUNT, hits = hits + 1"
                           << "WHERE id = :OLD_ID";
        update.deleteSql() << "DELETE FROM cu_t WHERE id = :OLD_ID";
        setSql(q, db, {"SELECT id, name, amount, upper(name) AS shown FROM cu_t ORDER BY id"});
        q.setCachedUpdates(true);
        q.setUpdateObject(&update);
        q.open();
    }

    // Gives one id:name:hits entry per row in id order. concat treats a null name as empty, so a
    // row without one reads "10::0".
    QString table()
    {
        return scalar(db, "SELECT string_agg(concat(id, ':', name, ':', hits), ',' ORDER BY id) FROM cu_t");
    }

    db::Database db;
    // The query is given only a pointer to this object. Members are destroyed in reverse order, so
    // declaring it before q keeps it alive as long as q.
    db::UpdateSql update;
    db::Query q;
};

TEST_F(CachedUpdatesTest, ChangesWaitForApplyAndAreSentOnce)
{
    q.edit();
    q.fieldByName("name").setValue("uno");
    q.post();
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Modified);
    q.next();
    q.remove();
    q.append();
    q.fieldByName("id").setValue(4);
    q.fieldByName("name").setValue("four");
    q.post();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(table(), "1:one:0,2:two:0,3:three:0");

    q.applyUpdates();
    EXPECT_EQ(table(), "1:uno:1,3:three:0,4:four:0");
    q.applyUpdates(); // nothing is sent twice (a second insert of 4 would fail)
    EXPECT_EQ(table(), "1:uno:1,3:three:0,4:four:0");
    // Applying does not empty the cache. The changes count as pending until commitUpdates, which
    // leaves room to send them again after a rollback.
    EXPECT_TRUE(q.updatesPending());

    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    q.first();
    // commitUpdates has made the applied "uno" the old value, the base for the next edit.
    EXPECT_EQ(q.fieldByName("name").oldValue(), QVariant("uno"));
    EXPECT_EQ(q.fieldByName("shown").asString(), "ONE"); // read-only column, never written
}

TEST_F(CachedUpdatesTest, OldValuesFindTheRowWhenTheKeyChanges)
{
    q.edit();
    q.fieldByName("id").setValue(100);
    q.post();
    q.applyUpdates();
    // Moves the old id from 1 to 100. The second UPDATE therefore looks for 100, and both updates
    // land on the same row: "100:hundred:2".
    q.commitUpdates();
    q.edit();
    q.fieldByName("name").setValue("hundred");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(table(), "2:two:0,3:three:0,100:hundred:2");
}

TEST_F(CachedUpdatesTest, ExactNumericValuesAreWrittenBackUnchanged)
{
    q.edit();
    // Only the name changes, but the UPDATE writes amount too, so the value read must return with
    // all twelve decimals.
    q.fieldByName("name").setValue("uno");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(scalar(db, "SELECT amount FROM cu_t WHERE id = 1"), "1.000000000001");
}

TEST_F(CachedUpdatesTest, AFailedApplyInsideATransactionIsSentAgainAfterTheRollback)
{
    // Takes id 11 without the query knowing, so that one of its two inserts fails.
    db.exec("INSERT INTO cu_t (id, name) VALUES (11, 'in the way')");
    q.append();
    q.fieldByName("id").setValue(10);
    q.post();
    q.append();
    q.fieldByName("id").setValue(11);
    q.post();
    q.first();
    q.edit();
    q.fieldByName("name").setValue("uno");
    q.post();

    db.startTransaction();
    EXPECT_THROW(q.applyUpdates(), db::UniqueViolation);
    // Undoes whatever was sent before the failure, so those changes must count as unsent again.
    // The next apply sends all three, and hits for row 1 ends at 1.
    db.rollback();
    EXPECT_EQ(table(), "1:one:0,2:two:0,3:three:0,11:in the way:0");

    db.exec("DELETE FROM cu_t WHERE id = 11");
    db.startTransaction();
    q.applyUpdates();
    db.commit();
    EXPECT_EQ(table(), "1:uno:1,2:two:0,3:three:0,10::0,11::0");
    q.applyUpdates();
    EXPECT_EQ(table(), "1:uno:1,2:two:0,3:three:0,10::0,11::0");
}

TEST_F(CachedUpdatesTest, AFailedRowStaysPendingOutsideATransaction)
{
    db.exec("INSERT INTO cu_t (id, name) VALUES (11, 'in the way')");
    q.append();
    q.fieldByName("id").setValue(11);
    q.post();
    // No transaction is open here, so nothing is rolled back; the failed row itself has to remain
    // pending for the next apply.
    EXPECT_THROW(q.applyUpdates(), db::UniqueViolation);
    db.exec("DELETE FROM cu_t WHERE id = 11");
    q.applyUpdates();
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM cu_t WHERE id = 11"), "1");
}

TEST_F(CachedUpdatesTest, CancelUpdatesPutsBackWhatTheServerHolds)
{
    q.edit();
    q.fieldByName("name").setValue("uno");
    q.post();
    q.next();
    q.remove();
    q.append();
    q.fieldByName("id").setValue(4);
    q.post();
    // Has to undo all three kinds of change: the edited name, the deleted row and the appended
    // one.
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.fieldByName("name").asString();
    EXPECT_EQ(names, QStringList({"one", "two", "three"}));
}

TEST_F(CachedUpdatesTest, WithoutCachedUpdatesPostWritesAtOnce)
{
    q.setCachedUpdates(false);
    q.edit();
    q.fieldByName("name").setValue("uno");
    q.post();
    EXPECT_EQ(table(), "1:uno:1,2:two:0,3:three:0");
    EXPECT_FALSE(q.updatesPending());
    q.last();
    q.remove();
    EXPECT_EQ(table(), "1:uno:1,2:two:0");

    // Removing the last row left the cursor on row 2, so this edit tries to give row 2 the key of
    // row 1.
    q.edit();
    q.fieldByName("id").setValue(1); // duplicate key: the post fails and the record stays in edit
    EXPECT_THROW(q.post(), db::UniqueViolation);
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
}

TEST_F(CachedUpdatesTest, AnUpdateObjectWithCommentStatementsWritesNothing)
{
    db::UpdateSql comments;
    // A modify statement that is only a comment makes the query editable without storing anything.
    // applyUpdates must accept it although no row is changed.
    comments.modifySql() << "/* inserido para permitir alterar */";
    q.setUpdateObject(&comments);
    q.edit();
    q.fieldByName("name").setValue("uno");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(table(), "1:one:0,2:two:0,3:three:0");
}

} // namespace

/*
 * Pins down how db::Query behaves as a dataset: the order of its events, its states, cursor moves,
 * editing, bookmarks, derived fields and the signals a DataSource passes on. SetUp fills a
 * three-row table and hooks a recorder to the events, so a test compares the names logged since
 * the last take(). It leaves the query closed, because parameters, handlers and extra fields are
 * set before open(). Edits are checked in the query's own records, not by reading the table again.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/DataSource.h"
#include "db/Errors.h"

namespace {

using dbtest::conninfo;
using dbtest::setSql;

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(conninfo());
        db.exec("DROP TABLE IF EXISTS ds_t; CREATE TABLE ds_t (id int, name text, photo bytea);"
                "INSERT INTO ds_t VALUES (1, 'Alpha', NULL), (2, 'beta', NULL), (3, 'Gamma', NULL)");
        // The comment line stands for a marker inside the statement; it has to survive in
        // statementText() after a reopen.
        setSql(q, db, {"SELECT * FROM ds_t", "/* Clausula WHERE */", "WHERE id <= :max", "ORDER BY id"});
        // 100 lets all three rows in. A test that wants fewer lowers it before open().
        q.paramByName("max").setAsInteger(100);
        record("beforeOpen", q.beforeOpen);
        record("afterOpen", q.afterOpen);
        record("beforeInsert", q.beforeInsert);
        record("afterInsert", q.afterInsert);
        record("beforeEdit", q.beforeEdit);
        record("afterEdit", q.afterEdit);
        record("beforePost", q.beforePost);
        record("afterPost", q.afterPost);
        record("beforeCancel", q.beforeCancel);
        record("afterCancel", q.afterCancel);
        record("beforeDelete", q.beforeDelete);
        record("afterDelete", q.afterDelete);
        record("beforeScroll", q.beforeScroll);
        record("afterScroll", q.afterScroll);
        record("onNewRecord", q.onNewRecord);
    }

    // Overwrites the event's handler with one that logs the name. A test that assigns the same
    // event later loses the logging unless its handler appends the name itself. Only the pointer
    // is captured, so name must outlive the fixture, as a literal does.
    void record(const char* name, db::DataSet::Event& event)
    {
        event = [this, name](db::DataSet&) { events << name; };
    }

    // Hands over the log and empties it in one step. Called without using the result, it discards
    // events that the next check should not see.
    QStringList take() { return std::exchange(events, {}); }

    db::Database db;
    db::Query q;
    QStringList events;
};

TEST_F(DataSetTest, OpenAndNavigate)
{
    q.open();
    EXPECT_EQ(take(), QStringList({"beforeOpen", "afterOpen", "afterScroll"}));
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.fieldByName("name").asString();
    EXPECT_EQ(names, QStringList({"Alpha", "beta", "Gamma"}));
    // The next() that set eof did not move past the data: the cursor stays on record 3, counted
    // from 1, so prior() goes to 2.
    EXPECT_EQ(q.recNo(), 3);
    q.prior();
    EXPECT_EQ(q.recNo(), 2);
    take();
    q.last();
    EXPECT_EQ(take(), QStringList({"beforeScroll", "afterScroll"}));
    EXPECT_TRUE(q.eof());

    EXPECT_TRUE(q.locate("NAME", {"BETA"}, db::LocateOption::CaseInsensitive));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
    // Without the option, "BETA" does not match "beta". A failed locate leaves the cursor where it
    // was.
    EXPECT_FALSE(q.locate("name", {"BETA"}));
    EXPECT_EQ(q.recNo(), 2);
    // Fields are separated by semicolons and matched in the order of the values; PartialKey lets
    // "Gam" find "Gamma".
    EXPECT_TRUE(q.locate("id;name", {3, "Gam"}, db::LocateOption::PartialKey));
    // lookup reads from record 1 without moving the cursor, which is still on record 3 afterwards.
    EXPECT_EQ(q.lookup("id", {1}, "name"), QVariant("Alpha"));
    EXPECT_EQ(q.recNo(), 3);
}

TEST_F(DataSetTest, ParametersAndMarkerLinesStayAcrossReopen)
{
    q.paramByName("max").setAsInteger(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_TRUE(q.statementText().contains("/* Clausula WHERE */"));
}

TEST_F(DataSetTest, InsertRunsItsEventsAndNewRecordDefaultsDoNotMarkModified)
{
    // Replaces the recorder, hence the logging by hand. A value set here is a default and leaves
    // modified() false; only the later assignment to id turns it true.
    q.onNewRecord = [this](db::DataSet& ds) {
        events << "onNewRecord";
        ds.fieldByName("name").setValue("default");
    };
    q.open();
    q.next();
    take();
    q.insert();
    EXPECT_EQ(take(),
              QStringList({"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}));
    EXPECT_EQ(q.state(), db::DataSetState::Insert);
    // The new record takes the cursor's place, 2, and pushes "beta" to 3. That is why next() after
    // the post arrives at id 2.
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_FALSE(q.modified());
    EXPECT_EQ(q.fieldByName("name").asString(), "default");
    EXPECT_TRUE(q.fieldByName("name").oldValue().isNull());
    q.fieldByName("id").setValue(10);
    EXPECT_TRUE(q.modified());
    q.post();
    EXPECT_EQ(take(), QStringList({"beforePost", "afterPost"}));
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_EQ(q.fieldByName("id").asInteger(), 10);
    q.next();
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
}

TEST_F(DataSetTest, AppendPostsTheModifiedPendingRecordAndCancelsAnUntouchedOne)
{
    q.open();
    q.append();
    q.fieldByName("id").setValue(4);
    take();
    q.append();
    EXPECT_EQ(take().mid(0, 3), QStringList({"beforePost", "afterPost", "beforeInsert"}));
    // Three rows, the posted record with id 4 and the new empty one make 5. The following append
    // drops the empty one and adds another, so the count stays at 5.
    EXPECT_EQ(q.recordCount(), 5);
    q.append(); // the untouched record goes away
    EXPECT_EQ(take().mid(0, 2), QStringList({"beforeCancel", "afterCancel"}));
    EXPECT_EQ(q.recordCount(), 5);
    EXPECT_EQ(q.recNo(), 5);
}

TEST_F(DataSetTest, EditOnAnEmptyDataSetInserts)
{
    q.paramByName("max").setAsInteger(0);
    q.open();
    ASSERT_TRUE(q.isEmpty());
    take();
    q.edit();
    EXPECT_EQ(q.state(), db::DataSetState::Insert);
    EXPECT_TRUE(take().contains("beforeInsert"));
}

TEST_F(DataSetTest, DeletingARecordBeingInsertedOnlyCancelsIt)
{
    q.open();
    q.insert();
    take();
    // The record was never posted, so it is cancelled without any delete events and the count
    // returns to 3. The second remove() finds the dataset in Browse and deletes a real row.
    q.remove();
    EXPECT_EQ(take(), QStringList({"beforeCancel", "afterCancel"}));
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.state(), db::DataSetState::Browse);

    q.remove();
    EXPECT_EQ(take(), QStringList({"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("name").asString(), "beta");
}

TEST_F(DataSetTest, AnAbortInBeforePostKeepsTheRecordInEdit)
{
    q.beforePost = [](db::DataSet& ds) {
        if (ds.fieldByName("name").asString().isEmpty())
            db::abort();
    };
    q.open();
    q.edit();
    q.fieldByName("name").setValue("");
    // The abort leaves post() as an exception before anything is stored. The record keeps its new
    // and old values, so it can be corrected and posted again.
    EXPECT_THROW(q.post(), db::Abort);
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    // An empty string assigned to this text field reads back as null.
    EXPECT_TRUE(q.fieldByName("name").isNull());
    EXPECT_EQ(q.fieldByName("name").oldValue(), QVariant("Alpha"));
    q.fieldByName("name").setValue("Omega");
    q.post();
    EXPECT_EQ(q.fieldByName("name").asString(), "Omega");
    q.cancel(); // nothing to cancel in browse
    EXPECT_EQ(q.fieldByName("name").asString(), "Omega");
}

TEST_F(DataSetTest, CancelPutsBackTheRecord)
{
    q.open();
    q.edit();
    q.fieldByName("name").setValue("changed");
    q.cancel();
    EXPECT_EQ(q.fieldByName("name").asString(), "Alpha");
    EXPECT_THROW(q.fieldByName("name").setValue("x"), db::DatabaseError); // not in edit state
}

TEST_F(DataSetTest, ScrollingPostsAPendingEdit)
{
    q.open();
    q.edit();
    q.fieldByName("name").setValue("posted by next");
    // Moving away posts the edit first, which is why the dataset is in Browse and the change
    // survives.
    q.next();
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    q.prior();
    EXPECT_EQ(q.fieldByName("name").asString(), "posted by next");
}

TEST_F(DataSetTest, BookmarksSurviveInsertsBeforeThem)
{
    q.open();
    q.last();
    const db::Bookmark mark = q.bookmark();
    q.first();
    q.insert();
    q.fieldByName("id").setValue(0);
    q.post();
    // The bookmark follows the record, not its position: "Gamma" was record 3 when marked and is
    // record 4 once a row is inserted before it.
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("id").asInteger(), 3);
    EXPECT_EQ(q.recNo(), 4);
}

TEST_F(DataSetTest, BlobModifiedFlagFollowsAssignment)
{
    q.open();
    db::Field& photo = q.fieldByName("photo");
    EXPECT_TRUE(photo.isBlob());
    q.edit();
    EXPECT_FALSE(photo.isModified());
    // The length is given explicitly, and the first byte lies outside ASCII, so the value must be
    // kept as bytes and not pass through text.
    photo.setValue(QByteArray("\x89PNG", 4));
    EXPECT_TRUE(photo.isModified());
    q.post();
    // The flag covers only the current edit, so post() clears it while the new bytes stay.
    EXPECT_FALSE(photo.isModified());
    EXPECT_EQ(photo.asBytes(), QByteArray("\x89PNG", 4));
}

TEST_F(DataSetTest, CalculatedAndLookupFields)
{
    db::Query names;
    setSql(names, db, {"SELECT id AS code, upper(name) AS label FROM ds_t"});
    names.open();
    q.addCalculatedField("double_id", db::DataType::Integer);
    // Takes this record's id, finds the row of names whose code equals it and shows that row's
    // label: id 3 gives "GAMMA".
    q.addLookupField("label", db::DataType::String, &names, "id", "code", "label");
    // Inside this handler the calculated field accepts a value, although isWritable() is false for
    // it elsewhere.
    q.onCalcFields = [](db::DataSet& ds) {
        ds.fieldByName("double_id").setValue(ds.fieldByName("id").asInteger() * 2);
    };
    q.open();
    q.last();
    EXPECT_EQ(q.fieldByName("double_id").asInteger(), 6);
    EXPECT_EQ(q.fieldByName("label").asString(), "GAMMA");
    // Reads the first record while the cursor is on the last: 1 * 2 = 2.
    EXPECT_EQ(q.fieldByName("double_id").valueAt(0), QVariant(2));
    EXPECT_FALSE(q.fieldByName("double_id").isWritable());
    q.edit();
    q.fieldByName("id").setValue(1);
    // Assigning id refreshes the derived fields at once, before any post: 1 * 2 = 2, and the label
    // follows to "ALPHA".
    EXPECT_EQ(q.fieldByName("double_id").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("label").asString(), "ALPHA");
    EXPECT_THROW(q.fieldByName("label").setValue("x"), db::DatabaseError);
}

TEST_F(DataSetTest, DataSourceRepeatsTheDataSetsSignals)
{
    db::DataSource source;
    source.setDataSet(&q);
    // The spies are attached before open(), so the change to browse is counted too.
    QSignalSpy states(&source, &db::DataSource::stateChanged);
    QSignalSpy scrolls(&source, &db::DataSource::scrolled);
    QSignalSpy values(&source, &db::DataSource::recordChanged);
    q.open();
    q.next();
    EXPECT_TRUE(source.edit());
    q.fieldByName("name").setValue("x");
    EXPECT_EQ(states.count(), 2); // browse, edit
    // Only next() counts as a scroll; opening the dataset does not.
    EXPECT_EQ(scrolls.count(), 1);
    EXPECT_GE(values.count(), 1);
    EXPECT_EQ(values.last().first().value<db::Field*>(), &q.fieldByName("name"));

    // Leaves the edit state first, so that the refusal below comes from autoEdit being off.
    q.cancel();
    source.setAutoEdit(false);
    EXPECT_FALSE(source.edit());
    source.setEnabled(false);
    // A disabled source reports Inactive although the query is open, and repeats no signals: the
    // next() below leaves the scroll count at 1.
    EXPECT_EQ(source.state(), db::DataSetState::Inactive);
    q.next();
    EXPECT_EQ(scrolls.count(), 1);
}

} // namespace

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "SpanishServerMessages.h"
#include "db/Errors.h"
#include "db/UpdateSql.h"
#include "db/UpdateTable.h"

namespace {

using dbtest::conninfo;
using dbtest::scalar;
using dbtest::setSql;

// A key written on both statements, a column only the insert writes (with a default), one only the
// update writes, and one both write.
const db::UpdateTable table{
    "/*PRG #0001*/",
    "ut_t",
    {"ID"},
    {
        {"ID"},
        {"NAME", "sem nome"},
        {"CREATED", "novo", db::Written::OnInsert},
        {"CHANGED", {}, db::Written::OnUpdate},
    },
};

class UpdateTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(conninfo());
        db.exec("DROP TABLE IF EXISTS ut_t;"
                "CREATE TABLE ut_t (id int PRIMARY KEY, name text, created text, changed text, other text);"
                "INSERT INTO ut_t VALUES (1, 'one', 'old', NULL, 'untouched')");
        update.setStatements(table);
        setSql(q, db, {"SELECT id, name, created, changed, other FROM ut_t ORDER BY id"});
        q.setCachedUpdates(true);
        q.setUpdateObject(&update);
        q.open();
    }

    QString stored()
    {
        return scalar(db,
                      "SELECT string_agg(concat_ws('|', id, name, created, changed, other), ',' ORDER BY id) "
                      "FROM ut_t");
    }

    void expectOvertakenOrRefused();

    db::Database db;
    db::UpdateSql update;
    db::Query q;
};

TEST_F(UpdateTableTest, EachStatementWritesItsColumnsAndFindsTheRowByItsOldKey)
{
    q.append();
    table.setDefaults(q);
    q.fieldByName("id").setValue(2);
    q.fieldByName("changed").setValue("ignored on insert");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(stored(), "1|one|old|untouched,2|sem nome|novo");

    q.first();
    q.edit();
    q.fieldByName("id").setValue(10);
    q.fieldByName("name").setValue("ten");
    q.fieldByName("created").setValue("ignored on update");
    q.fieldByName("changed").setValue("yes");
    q.fieldByName("other").setValue("not listed");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(stored(), "2|sem nome|novo,10|ten|old|yes|untouched");

    q.remove();
    q.applyUpdates();
    EXPECT_EQ(stored(), "2|sem nome|novo");
}

// Two users on one row: a change writes only the columns it touched, found by the values they were read
// with or the values it writes. Another user's change of another column stays, and so does one that wrote
// the very value this change writes; a change of a column that another user changed otherwise (or of a row
// another user deleted) meanwhile finds no row, writes nothing and says so.
TEST_F(UpdateTableTest, AChangeKeepsAnotherUsersAndNeverOvertakesIt)
{
    const struct {
        const char* outro; // what another user committed after the row was read
        const char* campo; // what this change touches
        bool recusada;
        const char* guardado;
    } casos[] = {
        {"UPDATE ut_t SET changed = 'other'", "name", false, "1|mine|old|other|untouched"},
        {"UPDATE ut_t SET name = 'other'", "name", true, "1|other|old|untouched"},
        {"UPDATE ut_t SET changed = 'other'", "changed", true, "1|one|old|other|untouched"},
        {"DELETE FROM ut_t", "name", true, ""},
        {"UPDATE ut_t SET name = NULL", "other", false, "1|old|untouched"},
        {"UPDATE ut_t SET name = 'mine', changed = 'other'", "name", false, "1|mine|old|other|untouched"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outro);
        q.close();
        db.exec("TRUNCATE ut_t; INSERT INTO ut_t VALUES (1, 'one', 'old', NULL, 'untouched')");
        q.open();
        q.edit();
        q.fieldByName(c.campo).setValue("mine");
        q.post();
        db::Database outro;
        outro.open(conninfo());
        outro.exec(QString::fromUtf8(c.outro));
        if (c.recusada) {
            EXPECT_THROW(q.applyUpdates(), db::RecordChanged);
            EXPECT_TRUE(q.updatesPending()) << "nothing of it is taken as written";
        } else {
            q.applyUpdates();
        }
        EXPECT_EQ(stored(), QString::fromUtf8(c.guardado));
    }
}

TEST_F(UpdateTableTest, ADeleteOfARowAnotherUserDeletedSaysSo)
{
    db::Database outro;
    outro.open(conninfo());
    outro.exec("DELETE FROM ut_t");
    q.remove();
    EXPECT_THROW(q.applyUpdates(), db::RecordChanged);
}

// A record that names a row another user deleted since it was read is refused as a change overtaken; a
// delete of a row that others still name keeps the server's own refusal, also when they are rows of its own
// table.
void UpdateTableTest::expectOvertakenOrRefused()
{
    db.exec("DROP TABLE IF EXISTS ut_filho; DROP TABLE IF EXISTS ut_pai;"
            "CREATE TABLE ut_pai (id int PRIMARY KEY, id_espelho int REFERENCES ut_pai (id));"
            "CREATE TABLE ut_filho (id int PRIMARY KEY, id_pai int REFERENCES ut_pai (id));"
            "INSERT INTO ut_pai VALUES (1, NULL), (2, NULL), (3, NULL), (4, 3); INSERT INTO ut_filho VALUES "
            "(1, 1)");
    db::UpdateSql filhos;
    filhos.setStatements({{}, "ut_filho", {"ID"}, {{"ID"}, {"ID_PAI"}}});
    db::Query f;
    setSql(f, db, {"SELECT id, id_pai FROM ut_filho ORDER BY id"});
    f.setCachedUpdates(true);
    f.setUpdateObject(&filhos);
    f.open();
    db::Database outro;
    outro.open(conninfo());
    outro.exec("DELETE FROM ut_pai WHERE id = 2");

    f.append();
    f.fieldByName("id").setValue(2);
    f.fieldByName("id_pai").setValue(2);
    f.post();
    EXPECT_THROW(f.applyUpdates(), db::RecordChanged) << "a new row under a parent that is gone";
    f.cancelUpdates();
    f.first();
    f.edit();
    f.fieldByName("id_pai").setValue(2);
    f.post();
    EXPECT_THROW(f.applyUpdates(), db::RecordChanged) << "a row moved to a parent that is gone";
    f.cancelUpdates();

    update.setStatements({{}, "ut_pai", {"ID"}, {{"ID"}}});
    q.close();
    setSql(q, db, {"SELECT id FROM ut_pai ORDER BY id"});
    q.open();
    for (const int named : {1, 3}) {
        SCOPED_TRACE(named == 1 ? "named by a row of another table" : "named by a row of its own table");
        ASSERT_TRUE(q.locate("id", {named}));
        q.remove();
        try {
            q.applyUpdates();
            ADD_FAILURE() << "a parent still named was deleted";
        } catch (const db::RecordChanged&) {
            ADD_FAILURE() << "a parent still named is no change overtaken";
        } catch (const db::ForeignKeyViolation&) {
        }
        q.cancelUpdates();
    }
    EXPECT_EQ(scalar(db, "SELECT string_agg(concat(id, ':', id_pai), ',') FROM ut_filho"), "1:1");
    EXPECT_EQ(scalar(db, "SELECT string_agg(id::text, ',' ORDER BY id) FROM ut_pai"), "1,3,4");
}

TEST_F(UpdateTableTest, ARecordNamingARowAnotherUserDeletedSaysSo)
{
    expectOvertakenOrRefused();
}

// The server's messages are no guide: one that writes them in Spanish gets the same answers.
TEST_F(UpdateTableTest, ARecordNamingARowAnotherUserDeletedSaysSoWhateverTheServersLanguage)
{
    const testsupport::SpanishServerMessages spanish(testsupport::testDatabase());
    if (!spanish.skipReason().isEmpty())
        GTEST_SKIP() << spanish.skipReason().toStdString();
    q.close();
    db.close();
    db.open(conninfo());
    expectOvertakenOrRefused();
}

TEST_F(UpdateTableTest, EveryStatementStartsWithTheComment)
{
    for (const QStringList& statement : {table.insertSql(), table.modifySql(), table.deleteSql()})
        EXPECT_EQ(statement.value(0), "/*PRG #0001*/");
    db::UpdateTable bare = table;
    bare.comment.clear();
    EXPECT_TRUE(bare.deleteSql().value(0).startsWith("DELETE"));
}

TEST_F(UpdateTableTest, ATableWithoutColumnsForAStatementGetsNoneAndOneWithoutAKeyIsRefused)
{
    const db::UpdateTable insertOnly{{}, "ut_t", {"ID"}, {{"ID", {}, db::Written::OnInsert}}};
    EXPECT_TRUE(insertOnly.modifySql().isEmpty());
    update.setStatements(insertOnly);
    q.edit();
    q.fieldByName("name").setValue("not written");
    q.post();
    q.applyUpdates();
    EXPECT_EQ(stored(), "1|one|old|untouched");

    const db::UpdateTable keyless{{}, "ut_t", {}, {{"NAME"}}};
    EXPECT_FALSE(keyless.insertSql().isEmpty());
    EXPECT_THROW(keyless.modifySql(), db::DatabaseError);
    EXPECT_THROW(keyless.deleteSql(), db::DatabaseError);
}

TEST_F(UpdateTableTest, ACompositeKeyMatchesEveryKeyColumn)
{
    db.exec("DROP TABLE IF EXISTS ut_k; CREATE TABLE ut_k (a int, b int, v text, PRIMARY KEY (a, b));"
            "INSERT INTO ut_k VALUES (1, 1, 'x'), (1, 2, 'y')");
    update.setStatements({{}, "ut_k", {"A", "B"}, {{"A"}, {"B"}, {"V"}}});
    db::Query k;
    setSql(k, db, {"SELECT a, b, v FROM ut_k ORDER BY a, b"});
    k.setCachedUpdates(true);
    k.setUpdateObject(&update);
    k.open();
    k.next();
    k.edit();
    k.fieldByName("v").setValue("z");
    k.post();
    k.applyUpdates();
    EXPECT_EQ(scalar(db, "SELECT string_agg(v, ',' ORDER BY a, b) FROM ut_k"), "x,z");
}

} // namespace

/*
 * Runs db::Query against a real PostgreSQL table and checks what goes in through parameters and
 * comes out through fields, together with lookup by name, reopening, failed opens and per-query
 * server settings. The fixture rebuilds types_t, with one column for each type tested, before each
 * test. Tests that need data write it with insertRow and read it back through a second query, so a
 * value makes the whole trip to the server and back.
 */
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/Errors.h"

namespace {

using dbtest::conninfo;
using dbtest::setSql;

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(conninfo());
        // The declared limits matter to the tests: numeric(30,15) must come back as precision 30
        // and size 15, varchar(20) as size 20, and timestamp(0) keeps whole seconds only.
        db.exec("DROP TABLE IF EXISTS types_t; CREATE TABLE types_t (i int, big bigint, n numeric(30,15), "
                "d date, ts timestamp(0), t text, v varchar(20), b bytea, f float8, ok boolean)");
    }

    // Inserts one row, with bind setting just the parameters a test cares about; the rest are
    // stored as NULL.
    void insertRow(const std::function<void(db::Query&)>& bind)
    {
        db::Query insert;
        setSql(insert, db,
               {"INSERT INTO types_t (i, big, n, d, ts, t, v, b, f, ok)",
                "VALUES (:i, :big, :n, :d, :ts, :t, :v, :b, :f, :ok)"});
        // Clearing comes before bind, since afterwards it would wipe the values that bind has set.
        for (db::Param* p : insert.params())
            p->clear();
        bind(insert);
        insert.execSQL();
        EXPECT_EQ(insert.rowsAffected(), 1);
    }

    db::Database db;
};

TEST_F(QueryTest, ValuesRoundTripWithTheirTypes)
{
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. The quote and the backslash followed by x would show a mistake in escaping.
    const QByteArray blob("\x00\x01\xff' \\x", 7);
    const QDateTime stamp(QDate(2024, 3, 31), QTime(23, 59, 58));
    insertRow([&](db::Query& q) {
        q.paramByName("i").setAsInteger(-42);
        // This is 2^53 + 1, which a double cannot hold: passing through one would give
        // 9007199254740992.
        q.paramByName("big").setAsInteger(9007199254740993LL);
        // With 29 significant digits the value is beyond a double, so it travels and is compared
        // as text; asFloat below is only its nearest double.
        q.paramByName("n").setAsDecimalText("12345678901234.123456789012345");
        q.paramByName("d").setAsDate(QDate(2024, 2, 29));
        q.paramByName("ts").setAsDateTime(stamp);
        q.paramByName("t").setAsString("Ação, coração e pé");
        q.paramByName("v").setAsString("");
        q.paramByName("b").setAsBlob(blob);
        q.paramByName("f").setAsFloat(0.1);
        q.paramByName("ok").setAsBoolean(true);
    });

    db::Query q;
    setSql(q, db, {"SELECT * FROM types_t"});
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("i").dataType(), db::DataType::Integer);
    EXPECT_EQ(q.fieldByName("i").asInteger(), -42);
    EXPECT_EQ(q.fieldByName("big").asLargeInt(), 9007199254740993LL);
    EXPECT_EQ(q.fieldByName("n").dataType(), db::DataType::Numeric);
    EXPECT_EQ(q.fieldByName("n").asDecimalText(), "12345678901234.123456789012345");
    EXPECT_EQ(q.fieldByName("n").size(), 15);
    EXPECT_EQ(q.fieldByName("n").precision(), 30);
    EXPECT_DOUBLE_EQ(q.fieldByName("n").asFloat(), 12345678901234.123456789012345);
    EXPECT_EQ(q.fieldByName("d").value(), QVariant(QDate(2024, 2, 29)));
    // A date read as a date and time is midnight of that day.
    EXPECT_EQ(q.fieldByName("d").asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(q.fieldByName("ts").asDateTime(), stamp);
    EXPECT_EQ(q.fieldByName("ts").asDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(q.fieldByName("t").asString(), "Ação, coração e pé");
    EXPECT_TRUE(q.fieldByName("v").isNull()); // an empty text is NULL, as on Oracle
    EXPECT_EQ(q.fieldByName("v").size(), 20);
    EXPECT_EQ(q.fieldByName("b").asBytes(), blob);
    EXPECT_EQ(q.fieldByName("f").asFloat(), 0.1);
    EXPECT_TRUE(q.fieldByName("ok").asBoolean());
}

TEST_F(QueryTest, NullReadsAsZeroOrEmpty)
{
    // The empty callback leaves each parameter cleared, so all the columns of the row are NULL.
    insertRow([](db::Query&) {});
    db::Query q;
    setSql(q, db, {"SELECT * FROM types_t"});
    q.open();
    for (db::Field* field : q.fields()) {
        EXPECT_TRUE(field->isNull()) << field->name().toStdString();
        EXPECT_EQ(field->asInteger(), 0);
        EXPECT_EQ(field->asFloat(), 0);
        EXPECT_EQ(field->asString(), "");
        EXPECT_FALSE(field->asDateTime().isValid());
    }
}

TEST_F(QueryTest, UntypedTextIsConvertedByTheServer)
{
    insertRow([](db::Query& q) {
        q.paramByName("n").setAsDecimalText("2.5");
        q.paramByName("d").setAsDate(QDate(2024, 3, 31));
        q.paramByName("ts").setAsDateTime(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    });
    db::Query q;
    // The one text for :2 is compared with a date and with a timestamp. The stored timestamp is
    // midnight, so both comparisons can match; read month first, 31/03/2024 would be no date at
    // all.
    setSql(q, db, {"SELECT count(*) FROM types_t WHERE n = :1 AND d = :2 AND ts = :2"});
    q.paramByName("1").setAsString("2.5");
    q.paramByName("2").setAsString("31/03/2024"); // the database reads dates day first
    q.open();
    EXPECT_EQ(q.fields().first()->asInteger(), 1);
}

// Text reaches the server as a C string: a value holding a NUL would arrive cut short ("axb") and match
// what it is not. It is refused before anything is sent, and a transaction goes on.
TEST_F(QueryTest, TextHoldingANulIsRefusedBeforeItReachesTheServer)
{
    insertRow([](db::Query& q) { q.paramByName("t").setAsString("axb"); });
    const QString withNul = QStringLiteral("axb") + QChar(0) + QStringLiteral("zzz");
    db.startTransaction();
    // The refusal must hold both for text with an explicit type and for text whose type is left to
    // the server.
    for (const bool typed : {false, true}) {
        db::Query q;
        setSql(q, db, {"SELECT count(*) FROM types_t WHERE t = :t"});
        if (typed)
            q.paramByName("t").set(db::ParamType::String, withNul);
        else
            q.paramByName("t").setAsString(withNul);
        try {
            q.open();
            ADD_FAILURE() << "opened with " << q.fields().first()->asInteger() << " rows matched";
        } catch (const db::DatabaseError& error) {
            EXPECT_TRUE(error.message().contains("'t'")) << error.message().toStdString();
        }
    }
    // This insert runs in the transaction begun above and would fail if either refused query had
    // put it in an error state.
    insertRow([](db::Query& q) { q.paramByName("t").setAsString("kept"); });
    db.commit();
    db::Query q;
    setSql(q, db, {"SELECT string_agg(t, ',' ORDER BY t) FROM types_t"});
    q.open();
    EXPECT_EQ(q.fields().first()->asString(), "axb,kept");
}

TEST_F(QueryTest, ParametersMatchIgnoringCaseAndKeepTheirValues)
{
    db::Query q;
    // Two spellings of one name make a single parameter, and the ::date casts are not taken for
    // parameters.
    setSql(q, db, {"SELECT :data_movimento_final::date AS d, :Data_Movimento_Final::date + 1 AS e"});
    EXPECT_EQ(q.paramCount(), 1);
    q.paramByName("DATA_MOVIMENTO_Final").setAsDate(QDate(2024, 1, 31));
    q.open();
    EXPECT_EQ(q.fieldByName("E").asDate(), QDate(2024, 2, 1));
    q.close();
    // Changing the SQL of the closed query keeps the value bound earlier, so the second open still
    // gives 31 January without binding again.
    q.sql() << "/* Clausula ORDER BY */"
            << "ORDER BY 1";
    q.open();
    EXPECT_EQ(q.fieldByName("d").asDate(), QDate(2024, 1, 31));
    EXPECT_THROW(q.paramByName("nope"), db::DatabaseError);
}

TEST_F(QueryTest, FieldsAreFoundIgnoringCaseAndKeepTheServersCase)
{
    db::Query q;
    // A quoted alias keeps its capitals. Of the two columns called plain, the first keeps the name
    // and the second is found as plain_1.
    setSql(q, db, {"SELECT 1 AS \"MixedCase\", 2 AS plain, 3 AS plain"});
    q.open();
    EXPECT_EQ(q.fieldByName("mixedcase").name(), "MixedCase");
    EXPECT_EQ(q.fieldByName("PLAIN").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("plain_1").asInteger(), 3);
    // findField reports an unknown name by returning null, fieldByName by throwing.
    EXPECT_EQ(q.findField("none"), nullptr);
    EXPECT_THROW(q.fieldByName("none"), db::DatabaseError);
}

TEST_F(QueryTest, FieldPointersSurviveReopening)
{
    db::Query q;
    setSql(q, db, {"SELECT 7 AS x"});
    q.open();
    // With the SQL unchanged, closing empties the field but keeps the object, so a pointer held by
    // a caller is valid again with the new value after reopening.
    db::Field* x = &q.fieldByName("x");
    q.close();
    EXPECT_TRUE(x->isNull());
    q.open();
    EXPECT_EQ(x, &q.fieldByName("X"));
    EXPECT_EQ(x->asInteger(), 7);
}

TEST_F(QueryTest, OpeningAStatementWithoutRowsFails)
{
    db::Query q;
    // A DELETE returns no result set, so there is nothing to open, and the query must not be left
    // active.
    setSql(q, db, {"DELETE FROM types_t"});
    EXPECT_THROW(q.open(), db::DatabaseError);
    EXPECT_FALSE(q.active());
}

// A query's own server setting holds while its statement runs and is put back afterwards, also when the
// statement fails, in and outside a transaction.
TEST_F(QueryTest, ServerSettingsHoldOnlyWhileTheStatementRuns)
{
    db.exec("SET work_mem = '4MB'");
    db::Query q;
    setSql(q, db, {"SELECT current_setting('work_mem') AS work_mem, 1 / :divisor AS quotient"});
    q.setServerSetting("work_mem", "32MB");
    // Setting the same name again replaces the earlier value: the statement must see 64MB, not
    // 32MB.
    q.setServerSetting("work_mem", "64MB");
    for (const bool transaction : {false, true}) {
        SCOPED_TRACE(transaction ? "in a transaction" : "outside a transaction");
        if (transaction)
            db.startTransaction();
        q.close();
        q.paramByName("divisor").setAsInteger(1);
        q.open();
        EXPECT_EQ(q.fieldByName("work_mem").asString(), "64MB");
        // q is still open here, so the setting is put back when the statement has run, not when
        // the query is closed.
        EXPECT_EQ(dbtest::scalar(db, "SHOW work_mem"), "4MB");

        q.close();
        // Dividing by 0 makes the statement fail on the server. In the pass with a transaction,
        // the SHOW that follows also proves that the transaction is still usable.
        q.paramByName("divisor").setAsInteger(0);
        EXPECT_THROW(q.open(), db::DatabaseError);
        EXPECT_EQ(dbtest::scalar(db, "SHOW work_mem"), "4MB");
        if (transaction)
            db.rollback();
    }
    // After the rollback of the second pass the session value must still be the 4MB set at the
    // start.
    EXPECT_EQ(dbtest::scalar(db, "SHOW work_mem"), "4MB");
}

} // namespace

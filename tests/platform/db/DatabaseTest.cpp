/*
 * Tests how db::Database connects, shares its connection, runs statements and transactions, and
 * reports errors, against a real PostgreSQL server. The fixture opens db and rebuilds the table
 * tx_t before each test, so no test depends on rows another one left. Further Database objects
 * play an adopter of db's handle, a client with its own connection, or one whose connection is
 * cut. An adopter sees db's uncommitted work, while a separate connection shows what was really
 * committed.
 */
#include <functional>

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/Errors.h"
#include "db/Session.h"

namespace {

using dbtest::conninfo;
using dbtest::scalar;

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SessionFindsDatabasesByName depends on this name, which it looks up both in upper case
        // and as written here.
        db.setDatabaseName("Data_Base");
        db.open(conninfo());
        // The table stays in the database after a test, so it is dropped first, along with its
        // rows.
        db.exec("DROP TABLE IF EXISTS tx_t; CREATE TABLE tx_t (id int PRIMARY KEY, name text)");
    }

    db::Database db;
};

TEST_F(DatabaseTest, AdoptsAHandleOfTheSameSessionAndLeavesItOpenForItsOwner)
{
    int connects = 0;
    db::Database plugin;
    plugin.afterConnect = [&](db::Database&) { ++connects; };
    plugin.adopt(db.handle());
    EXPECT_TRUE(plugin.adopted());
    EXPECT_EQ(connects, 0); // the connect hook runs only on a connection of its own
    EXPECT_EQ(plugin.exec("INSERT INTO tx_t VALUES (1, 'a')"), 1);

    // Closing an adopter only lets go of the handle: db must still be connected and able to run
    // the count.
    plugin.close();
    EXPECT_FALSE(plugin.connected());
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM tx_t"), "1");

    // Having let go, the same object can open a connection of its own, and now the hook runs,
    // taking connects from 0 to 1.
    plugin.open(conninfo());
    EXPECT_EQ(connects, 1);
}

TEST_F(DatabaseTest, RefusesAHandleOfAnotherSession)
{
    db::Session other("Other");
    // foreign belongs to the session other, while plugin is built without naming one, so the
    // handle would cross from one session to another.
    db::Database foreign(other);
    foreign.open(conninfo());
    db::Database plugin;
    try {
        plugin.adopt(foreign.handle());
        FAIL() << "adopted a foreign handle";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), "Database handle owned by a different session");
    }
    EXPECT_FALSE(plugin.connected());
}

TEST_F(DatabaseTest, ParamsAreKeyValueLinesReplacedOnlyWhileClosed)
{
    EXPECT_THROW(db.setParams({"LANGUAGE=2"}), db::DatabaseError);
    db::Database other;
    // LANGUAGE and language are one key, and its first line wins, giving 2 and not 3. A key may
    // hold a space, and a missing key reads as empty text.
    other.setParams({"SERVER NAME=orven", "LANGUAGE=2", "language=3"});
    EXPECT_EQ(other.paramValue("Language"), "2");
    EXPECT_EQ(other.paramValue("server name"), "orven");
    EXPECT_EQ(other.paramValue("MISSING"), "");
}

TEST_F(DatabaseTest, SessionFindsDatabasesByName)
{
    EXPECT_EQ(db::Session::instance().findDatabase("DATA_BASE"), &db);
    db::Query query;
    // The query gets a name and no pointer, so opening it has to find db through the session.
    query.setDatabaseName("Data_Base");
    query.sql() << "SELECT 1 AS one";
    query.open();
    EXPECT_EQ(query.fieldByName("ONE").asInteger(), 1);
}

TEST_F(DatabaseTest, CloseDataSetsClosesEveryQueryOfTheDatabase)
{
    db::Query a, b;
    dbtest::setSql(a, db, {"SELECT 1"});
    dbtest::setSql(b, db, {"SELECT 2"});
    a.open();
    b.open();
    db.closeDataSets();
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
}

TEST_F(DatabaseTest, AFailedStatementInsideATransactionUndoesOnlyItself)
{
    db.exec("INSERT INTO tx_t VALUES (1, 'kept')");
    db.startTransaction();
    EXPECT_TRUE(db.inTransaction());
    // PostgreSQL normally refuses further statements in a transaction after an error, so the
    // insert of row 2 can succeed only if the failed one was undone by itself.
    EXPECT_THROW(db.exec("INSERT INTO tx_t VALUES (1, 'duplicate')"), db::UniqueViolation);
    EXPECT_EQ(db.exec("INSERT INTO tx_t VALUES (2, 'second')"), 1);
    db.commit();
    EXPECT_FALSE(db.inTransaction());

    // A second connection sees committed rows only, so reading "kept,second" here proves that the
    // commit reached the server.
    db::Database other;
    other.open(conninfo());
    EXPECT_EQ(scalar(other, "SELECT string_agg(name, ',' ORDER BY id) FROM tx_t"), "kept,second");
}

TEST_F(DatabaseTest, TheTransactionBelongsToTheSharedConnection)
{
    db::Database plugin;
    plugin.adopt(db.handle());
    db.startTransaction();
    EXPECT_TRUE(plugin.inTransaction());
    EXPECT_THROW(plugin.startTransaction(), db::DatabaseError);
    plugin.exec("INSERT INTO tx_t VALUES (5, 'x')");
    // Either object may end the transaction, whichever began it: rolling back through plugin ends
    // it for db too and removes row 5.
    plugin.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM tx_t"), "0");
}

TEST_F(DatabaseTest, ServerErrorsCarryMessageDetailStateAndStatement)
{
    // Both tables stay in the database between tests. fk_parent gets no row here, so the 7
    // inserted into fk_child below has no parent to refer to.
    db.exec("CREATE TABLE IF NOT EXISTS fk_parent (id int PRIMARY KEY);"
            "CREATE TABLE IF NOT EXISTS fk_child (id int REFERENCES fk_parent)");
    db.exec("INSERT INTO tx_t VALUES (1, 'a')");
    try {
        db.exec("INSERT INTO tx_t VALUES (1, 'b')");
        FAIL();
    } catch (const db::UniqueViolation& e) {
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_TRUE(e.message().contains("tx_t_pkey"));
        EXPECT_TRUE(e.detail().contains("(id)=(1)"));
        EXPECT_EQ(e.statement(), "INSERT INTO tx_t VALUES (1, 'b')");
    }
    EXPECT_THROW(db.exec("INSERT INTO fk_child VALUES (7)"), db::ForeignKeyViolation);
    try {
        db.exec("SELEC 1");
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "42601");
    }
}

// A server process ended from another connection: the statement that finds it gone, and every later one,
// raise ConnectionLost with one message for the user, the driver's words as the detail.
TEST_F(DatabaseTest, ALostConnectionIsReportedAlikeOnEveryLaterStatement)
{
    db::Database victim;
    victim.open(conninfo());
    // The second argument makes the call wait up to 10000 ms for the process to end, so the first
    // action below meets a connection already gone.
    db.exec("SELECT pg_terminate_backend(" + scalar(victim, "SELECT pg_backend_pid()") + ", 10000)");
    const std::function<void()> actions[] = {
        [&] { victim.exec("SELECT 1"); },
        [&] { scalar(victim, "SELECT 1"); },
        [&] { victim.startTransaction(); },
        [&] { victim.exec("INSERT INTO tx_t VALUES (1, 'a')"); },
    };
    for (const auto& action : actions) {
        try {
            action();
            ADD_FAILURE() << "the statement ran";
        } catch (const db::ConnectionLost& e) {
            EXPECT_EQ(e.message(), db::ConnectionLost::text(1));
            EXPECT_TRUE(e.detail().contains("terminating connection due to administrator command"))
                << e.detail().toStdString();
        }
    }
    EXPECT_FALSE(victim.connected());
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM tx_t"), "0");
}

// What the server says ends the session is a lost connection, also while libpq still reports the
// connection as good; other errors, query cancellation included, are not.
TEST_F(DatabaseTest, TheSqlStatesThatEndTheSessionAreALostConnection)
{
    struct Case {
        const char* sqlState;
        bool lost;
    };
    const Case cases[] = {
        {"57P01", true}, {"57P02", true}, {"57P05", true},  {"08006", true},
        {"08003", true}, {"25P03", true}, {"57014", false}, {"22012", false},
    };
    for (const Case& c : cases) {
        try {
            // The error comes from an ordinary block, so the server process lives on and db can
            // serve the next case.
            db.exec(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'raised' USING ERRCODE = '%1'; END $$")
                        .arg(QLatin1String(c.sqlState)));
            ADD_FAILURE() << c.sqlState << " raised nothing";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(dynamic_cast<const db::ConnectionLost*>(&e) != nullptr, c.lost) << c.sqlState;
            EXPECT_EQ(e.sqlState(), QLatin1String(c.sqlState));
            // For a lost connection the fixed message takes the place of the server's text, which
            // moves to the detail; for the other errors neither comparison may hold.
            EXPECT_EQ(e.message() == db::ConnectionLost::text(1), c.lost) << c.sqlState;
            EXPECT_EQ(e.detail().contains(QLatin1String("raised")), c.lost) << c.sqlState;
        }
    }
}

TEST_F(DatabaseTest, AQueryOpensADatabaseThatOpensOnDemand)
{
    db::Database later;
    db::Query query;
    dbtest::setSql(query, later, {"SELECT 1"});
    // Without the hook, a closed database is an error; once openOnDemand is set, the same query
    // opens the database and then itself.
    EXPECT_THROW(query.open(), db::ConnectionError);
    later.openOnDemand = [](db::Database& database) { database.open(conninfo()); };
    query.open();
    EXPECT_TRUE(later.connected());
}

TEST_F(DatabaseTest, ConnectingToNothingThrowsConnectionError)
{
    db::Database nowhere;
    EXPECT_THROW(nowhere.open("dbname=no_such_database_here"), db::ConnectionError);
    EXPECT_FALSE(nowhere.connected());
}

} // namespace

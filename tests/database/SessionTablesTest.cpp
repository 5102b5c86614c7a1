#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Connection.h"

namespace {

using dbtest::Connection;

struct SessionTable {
    std::string name;   // the public name
    std::string stored; // where the rows live
    std::string row;    // the values of one row, after "INSERT INTO name "
    std::string key;    // a condition that picks the rows written with `row`
};

const std::vector<SessionTable> sessionTables{
    {"orven.clausula_in", "orven_sessao.clausula_in", "(chave, numero) VALUES (1, 12345)", "chave = 1"},
    {"orven.orven_session", "orven_sessao.orven_session",
     "(name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)", "name LIKE '*BDE*%'"},
    {"orven_fis.inconsistencia_contabilizacao", "orven_sessao.inconsistencia_contabilizacao",
     "(codigo_empresa, chave, especie, descricao_erro) VALUES (1, 7, 'NF', 'conta sem plano')", "chave = 7"},
};

int count(Connection& db, const SessionTable& t)
{
    return std::stoi(db.value("SELECT count(*) FROM " + t.name + " WHERE " + t.key).value());
}

TEST(SessionTables, EachSessionSeesAndDeletesOnlyItsOwnRows)
{
    for (const auto& t : sessionTables) {
        SCOPED_TRACE(t.name);
        Connection a;
        Connection b;
        a.exec("INSERT INTO " + t.name + " " + t.row);
        a.exec("INSERT INTO " + t.name + " " + t.row);
        b.exec("INSERT INTO " + t.name + " " + t.row);
        EXPECT_EQ(count(a, t), 2);
        EXPECT_EQ(count(b, t), 1);

        b.exec("DELETE FROM " + t.name + " WHERE " + t.key);
        EXPECT_EQ(count(b, t), 0);
        EXPECT_EQ(count(a, t), 2);

        b.exec("INSERT INTO " + t.name + " " + t.row);
        a.exec("DELETE FROM " + t.name);
        EXPECT_EQ(count(a, t), 0);
        EXPECT_EQ(count(b, t), 1);
        b.exec("DELETE FROM " + t.name);
    }
}

TEST(SessionTables, UpdatesTouchOnlyTheSessionsRows)
{
    Connection a;
    Connection b;
    a.exec("INSERT INTO orven.clausula_in (chave, numero) VALUES (2, 1)");
    b.exec("INSERT INTO orven.clausula_in (chave, numero) VALUES (2, 1)");
    b.exec("UPDATE orven.clausula_in SET numero = 9 WHERE chave = 2");
    EXPECT_EQ(a.value("SELECT numero FROM orven.clausula_in WHERE chave = 2"), "1");
    EXPECT_EQ(b.value("SELECT numero FROM orven.clausula_in WHERE chave = 2"), "9");
}

TEST(SessionTables, RowsOfAClosedSessionAreNotSeen)
{
    for (const auto& t : sessionTables) {
        SCOPED_TRACE(t.name);
        {
            Connection gone;
            gone.exec("INSERT INTO " + t.name + " " + t.row);
        }
        Connection next;
        EXPECT_EQ(count(next, t), 0);
    }
}

// Rows of a backend that no longer runs, and rows left under a backend's pid by an earlier session (a
// reused pid), are removed by the first insert of the next session; later inserts of that session do not
// scan the table again.
TEST(SessionTables, TheFirstInsertOfASessionRemovesRowsOfEndedSessions)
{
    for (const auto& t : sessionTables) {
        SCOPED_TRACE(t.name);
        Connection next;
        const std::string pid = next.value("SELECT pg_backend_pid()").value();
        const std::string ours =
            "SELECT count(*) FROM " + t.stored + " WHERE sessao_pid IN (-1, " + pid + ")";
        {
            // Leftovers of ended sessions: one under a pid that no longer runs, one under next's pid.
            Connection earlier;
            earlier.exec("INSERT INTO " + t.name + " " + t.row);
            earlier.exec("INSERT INTO " + t.name + " " + t.row);
            earlier.exec("UPDATE " + t.stored + " SET sessao_pid = " + pid +
                         ", sessao_chave = 'an earlier session' WHERE ctid IN (SELECT ctid FROM " + t.stored +
                         " WHERE sessao_pid = pg_backend_pid() LIMIT 1)");
            earlier.exec("UPDATE " + t.stored + " SET sessao_pid = -1 WHERE sessao_pid = pg_backend_pid()");
        }
        EXPECT_EQ(count(next, t), 0);
        ASSERT_EQ(next.value(ours), "2");

        next.exec("INSERT INTO " + t.name + " " + t.row);
        EXPECT_EQ(next.value(ours), "1");
        EXPECT_EQ(count(next, t), 1);
        next.exec("DELETE FROM " + t.name);
    }
}

} // namespace

namespace {

TEST(SessionTables, ApplicationUsersReachTheirRowsOnlyThroughThePublicNames)
{
    for (const auto& t : sessionTables) {
        SCOPED_TRACE(t.name);
        Connection db;
        db.exec("SET ROLE orven_user");
        db.exec("INSERT INTO " + t.name + " " + t.row);
        EXPECT_EQ(count(db, t), 1);
        db.exec("DELETE FROM " + t.name);
        EXPECT_EQ(count(db, t), 0);
        EXPECT_NE(db.error("SELECT * FROM " + t.stored), "");
    }
}

} // namespace

namespace {

// The data layer runs each statement of a transaction under a savepoint; rolling one back must not
// lose the session's rows.
TEST(SessionTables, RowsSurviveRolledBackSavepointsAndTransactions)
{
    const std::string insert = "INSERT INTO orven.clausula_in (chave, numero) VALUES (3, 1)";
    const std::string select = "SELECT count(*) FROM orven.clausula_in";
    const std::vector<std::vector<std::string>> sequences{
        {"BEGIN", "SAVEPOINT s", select, "ROLLBACK TO SAVEPOINT s", insert, "COMMIT"},
        {"BEGIN", insert, "SAVEPOINT s", "SELECT 1 / 0", "ROLLBACK TO SAVEPOINT s", select, "COMMIT"},
        {"BEGIN", select, "ROLLBACK", insert},
    };
    for (const auto& steps : sequences) {
        Connection db;
        for (const auto& step : steps)
            db.error(step);
        EXPECT_EQ(db.value("SELECT count(*) FROM orven.clausula_in WHERE chave = 3"), "1") << steps[2];
    }
}

} // namespace

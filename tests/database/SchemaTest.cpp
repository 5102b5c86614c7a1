#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "TestDatabase.h"

namespace {

bool exists(const std::string& sql)
{
    PGconn* conn = PQconnectdb(testsupport::testDatabase().conninfo().c_str());
    PGresult* res = PQexec(conn, sql.c_str());
    const bool found = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1;
    PQclear(res);
    PQfinish(conn);
    return found;
}

TEST(Schema, EverySchemaExists)
{
    const std::vector<std::string> schemas{"orven",     "orven_pcp", "orven_ven", "orven_fis",
                                           "orven_pec", "orven_mat", "orven_rh",  "orven_fin"};
    for (const auto& s : schemas)
        EXPECT_TRUE(exists("SELECT 1 FROM pg_namespace WHERE nspname = '" + s + "'")) << s;
}

} // namespace

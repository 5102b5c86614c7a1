/*
 * Clones a template into a throwaway PostgreSQL database, runs SQL in it and drops it again. Every
 * statement passes through run(), which opens a libpq connection for that one call, so no session
 * state carries over to the next. The object holds only the database's name, from which conninfo()
 * builds the connection string. execDemo() hands its files to execFile(), which reads them below
 * ORVEN_SOURCE_DIR and ends in exec().
 */
#include "TestDatabase.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include <libpq-fe.h>

namespace testsupport {
namespace {

// A variable set to the empty string counts as unset, so the fallback applies to it too.
std::string env(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::string quoteLiteral(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? "''" : std::string(1, c);
    return out + "'";
}

void run(const std::string& conninfo, const std::string& sql)
{
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string msg = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("test database: cannot connect: " + msg);
    }
    PGresult* res = PQexec(conn, sql.c_str());
    const auto status = PQresultStatus(res);
    // The text belongs to the result, so it is copied before PQclear() frees it.
    std::string msg = PQresultErrorMessage(res);
    PQclear(res);
    PQfinish(conn);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("test database: " + msg);
}

std::string adminConninfo()
{
    return "dbname=postgres";
}

} // namespace

TestDatabase::TestDatabase()
{
    // The process id keeps parallel test programs apart, the counter the objects within one:
    // t_4711_0, then t_4711_1.
    static std::atomic<int> counter{0};
    name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    const std::string templ = env("ORVEN_TEST_TEMPLATE", "orven_template");
    // CREATE DATABASE cannot run in a transaction block, which several statements in one PQexec()
    // form, so the ALTER goes in a call of its own.
    run(adminConninfo(), "CREATE DATABASE " + name_ + " TEMPLATE " + templ);
    // Database settings are not copied with the template.
    run(adminConninfo(), "ALTER DATABASE " + name_ + " SET datestyle = 'ISO, DMY'");
}

TestDatabase::~TestDatabase()
{
    try {
        // FORCE ends sessions still open on the database, which would otherwise make the drop
        // fail.
        run(adminConninfo(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
        // The throwaway cluster goes away with the run anyway.
    }
}

std::string TestDatabase::conninfo() const
{
    return "dbname=" + quoteLiteral(name_);
}

void TestDatabase::exec(const std::string& sql) const
{
    run(conninfo(), sql);
}

void TestDatabase::execFile(const std::string& relativePath) const
{
    const std::string path = env("ORVEN_SOURCE_DIR", ".") + "/" + relativePath;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("test database: cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    exec(text.str());
}

void TestDatabase::execDemo() const
{
    const std::filesystem::path folder =
        std::filesystem::path(env("ORVEN_SOURCE_DIR", ".")) / "database/demo";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".sql")
            files.push_back(entry.path().filename().string());
    if (files.empty())
        throw std::runtime_error("test database: no demo data in " + folder.string());
    // directory_iterator gives the files in no particular order.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        execFile("database/demo/" + file);
}

TestDatabase& testDatabase()
{
    static TestDatabase db;
    return db;
}

} // namespace testsupport

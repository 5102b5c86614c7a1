#pragma once

#include <string>

namespace testsupport {

/// A database of a test program's own, copied from the schema template that scripts/test loads
/// (ORVEN_TEST_TEMPLATE) and dropped when the object goes away. The server is reached through the
/// standard libpq environment (PGHOST, PGUSER).
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    /// libpq connection string of this database.
    std::string conninfo() const;
    /// Runs SQL (one or more statements) on a connection of its own; throws std::runtime_error on error.
    void exec(const std::string& sql) const;
    /// Runs a file from the source tree, e.g. "tests/fixtures/yield.sql".
    void execFile(const std::string& relativePath) const;
    /// Loads the demo plant: the files of database/demo in name order, as scripts/db loads them.
    void execDemo() const;

private:
    std::string name_;
};

/// The process-wide test database, made on first use.
TestDatabase& testDatabase();

} // namespace testsupport

#pragma once

#include <optional>
#include <string>

struct pg_conn;

namespace dbtest {

/// One libpq connection to the test database, closed when the object goes away.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Runs SQL; throws std::runtime_error with the server's primary message when it fails.
    void exec(const std::string& sql);
    /// The first column of the first row (nullopt for NULL); throws when the statement fails or has no row.
    std::optional<std::string> value(const std::string& sql);
    /// The number of rows the statement returns.
    int rows(const std::string& sql);
    /// The server's primary message of a statement expected to fail; empty when it succeeded.
    std::string error(const std::string& sql);

private:
    pg_conn* conn_;
};

} // namespace dbtest

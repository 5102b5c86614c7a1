#include "SpanishServerMessages.h"

#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <libpq-fe.h>

#include "TestDatabase.h"

namespace testsupport {
namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// The server's primary message of `sql` on `conninfo`; empty when it succeeded.
QString error(const std::string& conninfo, const std::string& sql)
{
    const Connection connection(PQconnectdb(conninfo.c_str()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        return QString::fromUtf8(PQerrorMessage(connection.get())).trimmed();
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), sql.c_str()),
                                                               &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return {};
    return QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY));
}

// lc_messages is the superuser's to set: the cluster's, as scripts/test makes it.
const std::string superuser = "dbname=postgres user=postgres";

// Sets lc_messages on the database; the server's refusal when it cannot. A server that lacks the locale gets
// it made, one test program at a time, as a folder of its own rather than in the locale archive, which a
// running server looks into only once. Whether it is there is asked of the server (a new connection is a
// new server process): this process would not look for a locale again after missing it once.
QString setSpanish(const std::string& database)
{
    const std::string set = "ALTER DATABASE " + database + " SET lc_messages = 'es_ES.UTF-8'";
    QString refused = error(superuser, set);
    if (refused.isEmpty())
        return {};
    if (geteuid() != 0)
        return QStringLiteral("%1 (making the locale es_ES.UTF-8 takes root)").arg(refused);
    const int lock = open("/tmp/orven-pcp-locale.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    refused = error(superuser, set);
    if (!refused.isEmpty()) {
        // Whether it made the locale is asked of the server, as above.
        [[maybe_unused]] const int status =
            std::system("localedef --no-archive -i es_ES -f UTF-8 es_ES.UTF-8 >/dev/null 2>&1");
        refused = error(superuser, set);
    }
    if (lock >= 0)
        close(lock);
    return refused;
}

} // namespace

SpanishServerMessages::SpanishServerMessages(const TestDatabase& database)
    : database_(database)
{
    const QString refused = setSpanish(database.name());
    if (!refused.isEmpty()) {
        skipReason_ = QStringLiteral("the server's messages cannot be made Spanish: %1").arg(refused);
        return;
    }
    const QString division = error(database.conninfo(), "SELECT 1 / 0");
    if (division != QStringLiteral("división por cero")) {
        skipReason_ = QStringLiteral("the server has no Spanish messages (\"%1\")").arg(division);
        error(superuser, "ALTER DATABASE " + database.name() + " RESET lc_messages");
    }
}

SpanishServerMessages::~SpanishServerMessages()
{
    if (skipReason_.isEmpty())
        error(superuser, "ALTER DATABASE " + database_.name() + " RESET lc_messages");
}

} // namespace testsupport

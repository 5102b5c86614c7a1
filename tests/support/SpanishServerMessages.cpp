#include "SpanishServerMessages.h"

#include <clocale>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <libpq-fe.h>

#include "TestDatabase.h"

namespace testsupport {
namespace {

const char* const spanish = "es_ES.UTF-8";

bool localeExists()
{
    const locale_t locale = newlocale(LC_ALL_MASK, spanish, locale_t(0));
    if (locale)
        freelocale(locale);
    return locale;
}

// Makes the locale where the system lacks it, one test program at a time. Made as a folder of its own rather
// than in the locale archive: a server already running looks into the archive only once.
QString makeLocale()
{
    const int lock = open("/tmp/orven-pcp-locale.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    QString reason;
    if (!localeExists()) {
        if (geteuid() != 0)
            reason = QStringLiteral("the system lacks the locale %1, and making it takes root")
                         .arg(QLatin1String(spanish));
        else if (std::system("localedef --no-archive -i es_ES -f UTF-8 es_ES.UTF-8 >/dev/null 2>&1") != 0 ||
                 !localeExists())
            reason = QStringLiteral("localedef could not make the locale %1").arg(QLatin1String(spanish));
    }
    if (lock >= 0)
        close(lock);
    return reason;
}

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

} // namespace

SpanishServerMessages::SpanishServerMessages(const TestDatabase& database)
    : database_(database)
{
    skipReason_ = makeLocale();
    if (!skipReason_.isEmpty())
        return;
    const QString refused =
        error(superuser, "ALTER DATABASE " + database.name() + " SET lc_messages = '" + spanish + "'");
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

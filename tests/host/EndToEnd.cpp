/*
 * Runs pcp-host as a child process on the demo copy and judges it by exit code and standard error.
 * host() and the checks built on it go through run(), which waits for the end, whereas start() and
 * launch() return at once and leave the caller to call finish(). demoValue() reads over a
 * connection of its own, so it sees only what the host has committed.
 */
#include "EndToEnd.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include "GridWarnings.h"
#include "db/Database.h"
#include "db/Query.h"

namespace endtoend {

namespace {

testsupport::TestDatabase& loadDemo()
{
    testsupport::TestDatabase& database = testsupport::testDatabase();
    database.execDemo();
    return database;
}

QStringList hostArguments(const QStringList& arguments, const QString& exportName)
{
    // Asking for the connection text loads the demo copy if need be, so the data is in place
    // before the host starts.
    return QStringList{QStringLiteral("--db"), QString::fromStdString(demoCopy().conninfo()),
                       QStringLiteral("--open"), exportName} +
           arguments;
}

} // namespace

const testsupport::TestDatabase& demoCopy()
{
    // Only the first call runs loadDemo(), so changes made by one test stay for the later ones in
    // the same process.
    static const testsupport::TestDatabase& database = loadDemo();
    return database;
}

QString run(const QString& program, const QStringList& arguments, int& exitCode, QString& errors)
{
    QProcess process;
    process.start(program, arguments);
    exitCode = finish(process, errors);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int finish(QProcess& process, QString& errors, QDeadlineTimer deadline)
{
    // A deadline that never expires has -1 left, which waitForFinished takes as no limit.
    if (!process.waitForFinished(static_cast<int>(deadline.remainingTime())))
        process.kill();
    // kill() does not wait, so this second wait lets the exit status and the last output arrive
    // before they are read.
    process.waitForFinished();
    errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_FALSE(testsupport::hasGridWarning(errors)) << qPrintable(errors);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void host(const QStringList& arguments, int& exitCode, QString& errors, const QString& exportName)
{
    run(QStringLiteral(PCP_HOST_PATH),
        hostArguments(QStringList{QStringLiteral("--quit")} + arguments, exportName), exitCode, errors);
}

void start(QProcess& process, const QString& steps, const QString& exportName)
{
    launch(process, exportName, {QStringLiteral("--quit"), QStringLiteral("--run"), steps});
}

void launch(QProcess& process, const QString& exportName, const QStringList& arguments)
{
    process.start(QStringLiteral(PCP_HOST_PATH), hostArguments(arguments, exportName));
}

bool lockWaiters(int count)
{
    const QString waiting =
        QStringLiteral("SELECT count(*) FROM pg_stat_activity"
                       " WHERE datname = current_database() AND wait_event_type = 'Lock'");
    // The count must match exactly, and each poll asks again through a new connection.
    return QTest::qWaitFor([&] { return demoValue(waiting).toInt() == count; }, 60000);
}

QString demoValue(const QString& sql)
{
    db::Database connection;
    connection.open(QString::fromStdString(demoCopy().conninfo()));
    db::Query query;
    query.setDatabase(&connection);
    query.sql() << sql;
    query.open();
    // No row gives an empty text. A statement that changes data can be run here too if it returns
    // rows, as with RETURNING.
    return query.isEmpty() ? QString() : query.fields().first()->asString();
}

void parametros(const QString& steps)
{
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"), steps}, exitCode, errors, QStringLiteral("Ex_F_ParametroPCP"));
    EXPECT_EQ(exitCode, 0) << qPrintable(steps) << "\n" << qPrintable(errors);
}

void falha(const QString& exportName, const QString& steps, const QString& error)
{
    int exitCode = 0;
    QString errors;
    host({QStringLiteral("--run"), steps}, exitCode, errors, exportName);
    // Exactly 1, so a crash or a kill, which give -1, does not pass for the expected refusal.
    EXPECT_EQ(exitCode, 1) << qPrintable(steps);
    EXPECT_TRUE(errors.contains(error)) << qPrintable(steps) << "\n" << qPrintable(errors);
}

void parametrosFalham(const QString& steps, const QString& error)
{
    falha(QStringLiteral("Ex_F_ParametroPCP"), steps, error);
}

} // namespace endtoend

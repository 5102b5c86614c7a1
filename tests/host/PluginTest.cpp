#include <dlfcn.h>

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "HostSession.h"
#include "Plugin.h"
#include "TestDatabase.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/Session.h"

namespace {

QString conninfo()
{
    return QString::fromStdString(testsupport::testDatabase().conninfo());
}

int sessionRows(HostSession& session)
{
    db::Query query;
    query.setDatabase(&session.database());
    query.sql() << QStringLiteral("SELECT count(*) FROM orven.orven_session WHERE name LIKE '*BDE*%'");
    query.open();
    return query.fields().first()->asInteger();
}

QString fileOf(void* symbol)
{
    Dl_info info{};
    return dladdr(symbol, &info) ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

TEST(Plugin, BothPluginsLoadInOneProcessWithoutMixingSymbols)
{
    HostSession session(conninfo(), 1, 2);
    Plugin yield(QStringLiteral(YIELD_REPORTS_PATH));
    Plugin pcp(QStringLiteral(PCP_SETTINGS_PATH));
    for (Plugin* plugin : {&yield, &pcp}) {
        for (const char* name : {"DBSync", "LibExit"})
            EXPECT_TRUE(fileOf(plugin->symbol(name)).endsWith(QFileInfo(plugin->path()).fileName())) << name;
        EXPECT_EQ(plugin->symbol("LibInit"), nullptr); // only the entry points are visible
        session.writeSessionRows();
        EXPECT_EQ(sessionRows(session), 4);
        plugin->dbSync(session.database().handle());
        EXPECT_EQ(sessionRows(session), 0);
    }
    EXPECT_NE(yield.symbol("DBSync"), pcp.symbol("DBSync"));
    // A library bound again without rows binds without parameters.
    EXPECT_NO_THROW(yield.dbSync(session.database().handle()));
}

TEST(Plugin, WhatDBSyncThrowsReachesTheHost)
{
    db::Session other(QStringLiteral("Other"));
    db::Database foreign(other);
    foreign.open(conninfo());
    Plugin yield(QStringLiteral(YIELD_REPORTS_PATH));
    try {
        yield.dbSync(foreign.handle());
        FAIL() << "handle accepted";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Database handle owned by a different session"));
    }
}

TEST(Plugin, LoadingSomethingElseFailsWithTheLoadersMessage)
{
    EXPECT_THROW(Plugin(QStringLiteral("/nonexistent/libNothing.so")), std::runtime_error);
}

TEST(PcpHost, UnknownExportOrBadStepEndsWithAnErrorStatus)
{
    const QString pluginDir = QFileInfo(QStringLiteral(YIELD_REPORTS_PATH)).absolutePath();
    struct {
        QStringList arguments;
        const char* message;
    } const cases[] = {
        {{QStringLiteral("--open"), QStringLiteral("Ex_F_Nenhuma")},
         "no loaded plug-in exports Ex_F_Nenhuma"},
        {{QStringLiteral("--run"), QStringLiteral("click B_Grava")}, "--run and --quit need --open"},
        {{QStringLiteral("--open"), QStringLiteral("Ex_F_ParametroPCP"), QStringLiteral("--run"),
          QStringLiteral("jump B_Grava")},
         "unknown step"},
    };
    for (const auto& c : cases) {
        QProcess host;
        host.start(QStringLiteral(PCP_HOST_PATH), QStringList{QStringLiteral("--db"), conninfo(),
                                                              QStringLiteral("--plugin-dir"), pluginDir} +
                                                      c.arguments);
        ASSERT_TRUE(host.waitForFinished(30000));
        EXPECT_NE(host.exitCode(), 0) << c.message;
        EXPECT_TRUE(host.readAllStandardError().contains(c.message)) << c.message;
    }
}

} // namespace

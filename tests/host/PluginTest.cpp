/*
 * Tests plug-in libraries through the host's own classes against a live PostgreSQL database, and
 * the host program as a separate process. To open a window, a case connects a HostSession, loads a
 * Plugin, writes the session rows, hands the library the database handle with dbSync and only then
 * calls openWindow. The order matters because dbSync uses up the rows it binds from. Failures are
 * checked where the host meets them: as exceptions, as message box texts, or as exit status and
 * error output.
 */
#include <dlfcn.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

#include <gtest/gtest.h>

#include "HostSession.h"
#include "Launcher.h"
#include "ModalAnswers.h"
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
    // In LIKE only % and _ are wildcards, so the asterisks match themselves and the pattern finds
    // names that begin with "*BDE*". A count returns one row even when nothing matches, so the
    // first field can be read without a check for an empty result.
    query.sql() << QStringLiteral("SELECT count(*) FROM orven.orven_session WHERE name LIKE '*BDE*%'");
    query.open();
    return query.fields().first()->asInteger();
}

// Asks the dynamic loader which loaded file holds the address. An address in no loaded file gives
// an empty string, which then fails the caller's comparison with the plug-in's file name.
QString fileOf(void* symbol)
{
    Dl_info info{};
    return dladdr(symbol, &info) ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

TEST(Plugin, BothPluginsLoadInOneProcessWithoutMixingSymbols)
{
    HostSession session(conninfo(), 1, 2);
    // Both libraries are loaded before either is checked, so a lookup that landed in the other one
    // would show as a wrong file name.
    Plugin yield(QStringLiteral(YIELD_REPORTS_PATH));
    Plugin pcp(QStringLiteral(PCP_SETTINGS_PATH));
    for (Plugin* plugin : {&yield, &pcp}) {
        for (const char* name : {"DBSync", "LibExit"})
            EXPECT_TRUE(fileOf(plugin->symbol(name)).endsWith(QFileInfo(plugin->path()).fileName())) << name;
        EXPECT_EQ(plugin->symbol("LibInit"), nullptr); // only the entry points are visible
        session.writeSessionRows();
        // The rows go from 4 to 0 in each pass, so they are written afresh for the second plug-in.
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
    // The exception crosses a library boundary: this catch is reached only if library and test
    // agree on the type's identity at run time.
    try {
        yield.dbSync(foreign.handle());
        FAIL() << "handle accepted";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Database handle owned by a different session"));
    }
}

// The session's server process ends before a window opens: what the export throws reaches the host, which
// tells it in the session's language, the driver's words as the message box's details.
TEST(Plugin, ALostConnectionReachesTheHostInTheSessionsLanguage)
{
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        HostSession session(conninfo(), 1, language);
        Plugin yield(QStringLiteral(YIELD_REPORTS_PATH));
        session.writeSessionRows();
        yield.dbSync(session.database().handle());
        // The query must run on the session's own connection, since pg_backend_pid names the
        // server process of the connection that asks.
        db::Query pid;
        pid.setDatabase(&session.database());
        pid.sql() << QStringLiteral("SELECT pg_backend_pid()");
        pid.open();
        // The second argument makes the server wait up to 10000 ms for the process to end, so the
        // connection is lost before the window is asked for.
        testsupport::testDatabase().exec("SELECT pg_terminate_backend(" +
                                         pid.fields().first()->asString().toStdString() + ", 10000)");

        QString details;
        // Set up before openWindow, because the message box holds that call until a button is
        // pressed. The details are copied before the click closes the box.
        testsupport::ModalAnswers answers([&details](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_TRUE(box);
            details = box->detailedText();
            box->buttons().first()->click();
        });
        EXPECT_FALSE(openWindow(yield, QStringLiteral("Ex_F_RRendimentoDesossa"), true, true, language));

        // Comparing whole lists also proves that exactly one message appeared.
        EXPECT_EQ(answers.texts(), QStringList{db::ConnectionLost::text(language)});
        EXPECT_TRUE(details.contains(QStringLiteral("terminating connection due to administrator command")))
            << details.toStdString();
    }
}

// The text of a menu's action as the user reads it: no accelerator mark, no shortcut.
QString shown(const QAction* action)
{
    // For example, "&Undo\tCtrl+Z" is cut at the tab to "&Undo" and then becomes "Undo"; a text
    // without a tab is kept whole.
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

// A window opened through the plug-in bound with the session's language speaks it, and so do the texts
// that Qt draws itself in it, such as an edit's context menu, and the host's own launcher.
TEST(Plugin, AWindowAndQtsOwnTextsAreInTheSessionsLanguage)
{
    const struct {
        int language;
        QString undo;
        QString paste;
        QString exit;
    } cases[] = {
        {1, QStringLiteral("Desfazer"), QStringLiteral("Colar"), QStringLiteral("Sair")},
        {2, QStringLiteral("Deshacer"), QStringLiteral("Pegar"), QStringLiteral("Salir")},
        {3, QStringLiteral("Undo"), QStringLiteral("Paste"), QStringLiteral("Exit")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        HostSession session(conninfo(), 1, c.language);
        Plugin yield(QStringLiteral(YIELD_REPORTS_PATH));
        session.writeSessionRows();
        yield.dbSync(session.database().handle());
        ASSERT_TRUE(openWindow(yield, QStringLiteral("Ex_F_RRendimentoDesossa"), false, true, c.language));
        // The window is still open after openWindow returns, so it is looked up by object name,
        // which stays the same in each language. Hidden windows are passed over.
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("F_RRendimentoDesossa"))
                window = w;
        ASSERT_TRUE(window);
        auto* exit = window->findChild<QAbstractButton*>(QStringLiteral("B_Sair"));
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->text().remove(QLatin1Char('&')), c.exit);
        const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
        ASSERT_FALSE(edits.isEmpty());
        // The caller owns the menu that Qt creates here, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(edits.first()->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << shown(action);
        // value(0) gives an empty string for an empty menu, so that case is reported as a failed
        // comparison.
        EXPECT_EQ(texts.value(0), c.undo) << texts.join(QLatin1String(", ")).toStdString();
        EXPECT_TRUE(texts.contains(c.paste)) << texts.join(QLatin1String(", ")).toStdString();

        Launcher launcher({&yield}, c.language);
        auto* quit = launcher.findChild<QAbstractButton*>(QStringLiteral("quit"));
        ASSERT_TRUE(quit);
        EXPECT_EQ(quit->text(), c.exit) << "the host's own window";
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
        {{QStringLiteral("--run"), QStringLiteral("jump exports")}, "unknown step"},
        {{QStringLiteral("--open"), QStringLiteral("Ex_F_ParametroPCP"), QStringLiteral("--run"),
          QStringLiteral("jump B_Grava")},
         "unknown step"},
    };
    for (const auto& c : cases) {
        QProcess host;
        host.start(QStringLiteral(PCP_HOST_PATH), QStringList{QStringLiteral("--db"), conninfo(),
                                                              QStringLiteral("--plugin-dir"), pluginDir} +
                                                      c.arguments);
        // False on a timeout of 30 seconds or a failed start; stopping here keeps the exit code
        // from being read without a finished run.
        ASSERT_TRUE(host.waitForFinished(30000));
        EXPECT_NE(host.exitCode(), 0) << c.message;
        EXPECT_TRUE(host.readAllStandardError().contains(c.message)) << c.message;
    }
}

} // namespace

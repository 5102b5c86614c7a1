#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "TestDatabase.h"

/// The real pcp-host run on a copy of the demo plant loaded into the test program's own database (the shared
/// demo database may be in use by other test programs).
namespace endtoend {

/// The demo copy, loaded on first use.
const testsupport::TestDatabase& demoCopy();

/// Runs `program` with `arguments`; its standard output, with its exit code (-1 when it crashed or was
/// killed) and its standard error. A program still running well inside the test's own time limit is killed,
/// so that a host that hangs fails here, with what it wrote.
QString run(const QString& program, const QStringList& arguments, int& exitCode, QString& errors);

/// pcp-host on the demo copy with the window of `exportName` open, closing everything after the steps.
void host(const QStringList& arguments, int& exitCode, QString& errors,
          const QString& exportName = QStringLiteral("Ex_F_RRendimentoDesossa"));

/// pcp-host started in `process` as host() runs it, with `steps`, while the test goes on: another user at
/// work on the same data.
void start(QProcess& process, const QString& steps, const QString& exportName);
/// pcp-host started in `process` on the demo copy with the window of `exportName` open and `arguments` as
/// they are (closing everything after the steps only with --quit among them), while the test goes on.
void launch(QProcess& process, const QString& exportName, const QStringList& arguments);
/// Waits for `process` to end, as run() does, killing it when it runs past `deadline`: its exit code (-1 when
/// it crashed or was killed) and standard error. A grid warning of Qt's in that error (an editor that
/// outlived its row) fails the test.
int finish(QProcess& process, QString& errors, QDeadlineTimer deadline = QDeadlineTimer(90000));
/// Waits until `count` sessions of the demo copy wait for a lock that another session holds (a user's save
/// held up by another's); false when they do not within a minute.
bool lockWaiters(int count);

/// The first column of the first row of `sql` on the demo copy, as text.
QString demoValue(const QString& sql);

/// The production-module parameter window run with `steps`; fails the test unless the run ends well.
void parametros(const QString& steps);

/// pcp-host on the demo copy with the window of `exportName` run with `steps`; fails the test unless the run
/// fails (status 1) telling `error`.
void falha(const QString& exportName, const QString& steps, const QString& error);

/// The production-module parameter window run with `steps`; fails the test unless the run fails (status 1)
/// telling `error`.
void parametrosFalham(const QString& steps, const QString& error);

} // namespace endtoend

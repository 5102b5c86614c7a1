// pcp-host: opens the connection and the session, loads the plug-ins, binds them and opens their windows,
// from the launcher or, with --open, directly (either scripted with --run).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QCommandLineParser>

#include "HostSession.h"
#include "Launcher.h"
#include "Plugin.h"
#include "ScriptRunner.h"
#include "i18n/ProcessLanguage.h"
#include "plugin/EntryPoints.h"
#include "report/PrinterDevice.h"

namespace {

struct Options {
    QString conninfo;
    int company = 1;
    int language = 1;
    QString open;
    bool modal = true;
    QString run;
    bool quit = false;
    QString printTo;
    QString pluginDir;
};

Options parseOptions(const QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Hosts the plug-ins libPcpSettings.so and libYieldReports.so."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("libpq connection string (default: the libpq environment)."),
                                QStringLiteral("CONNINFO"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("Session company (default 1)."), QStringLiteral("N"),
                                     QStringLiteral("1"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Portuguese, 2 Spanish, 3 English (default 1)."),
                                      QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption open(QStringLiteral("open"), QStringLiteral("Opens the window of this export."),
                                  QStringLiteral("Ex_F_..."));
    const QCommandLineOption modeless(QStringLiteral("modeless"), QStringLiteral("Opens it modelessly."));
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("Performs these steps (see README)."),
                                 QStringLiteral("STEPS"));
    const QCommandLineOption quit(QStringLiteral("quit"),
                                  QStringLiteral("Closes everything after the steps."));
    const QCommandLineOption printTo(QStringLiteral("print-to"),
                                     QStringLiteral("Prints to this PDF file without a print dialog."),
                                     QStringLiteral("FILE.pdf"));
    const QCommandLineOption pluginDir(
        QStringLiteral("plugin-dir"),
        QStringLiteral("Folder of the plug-ins (default: ORVEN_PLUGIN_DIR, the "
                       "program's folder, then the build tree)."),
        QStringLiteral("DIR"), qEnvironmentVariable("ORVEN_PLUGIN_DIR"));
    parser.addOptions({db, company, language, open, modeless, run, quit, printTo, pluginDir});
    parser.process(app);

    Options options;
    options.conninfo = parser.value(db);
    bool companyOk = false, languageOk = false;
    options.company = parser.value(company).toInt(&companyOk);
    options.language = parser.value(language).toInt(&languageOk);
    if (!companyOk || !languageOk)
        throw std::invalid_argument("--company and --language take whole numbers");
    options.open = parser.value(open);
    options.modal = !parser.isSet(modeless);
    options.run = parser.value(run);
    options.quit = parser.isSet(quit);
    options.printTo = parser.value(printTo);
    options.pluginDir = parser.value(pluginDir);
    ScriptRunner::parse(options.run); // a faulty script stops before anything opens
    return options;
}

std::vector<std::unique_ptr<Plugin>> loadPlugins(const QString& directory)
{
    std::vector<std::unique_ptr<Plugin>> plugins;
    for (const QString& path : pluginPaths(directory))
        if (!path.isEmpty())
            plugins.push_back(std::make_unique<Plugin>(path));
    if (plugins.empty())
        throw std::runtime_error("no plug-in found (see --plugin-dir)");
    return plugins;
}

Plugin* exporter(const std::vector<std::unique_ptr<Plugin>>& plugins, const QString& name)
{
    for (const auto& plugin : plugins)
        if (plugin->windowExports().contains(name))
            return plugin.get();
    throw std::runtime_error(("no loaded plug-in exports " + name).toStdString());
}

bool anyWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) { return w->isVisible(); });
}

// The script's runner, started, when there are steps or --quit; none otherwise.
std::unique_ptr<ScriptRunner> startScript(const Options& options)
{
    if (options.run.isEmpty() && !options.quit)
        return nullptr;
    auto runner = std::make_unique<ScriptRunner>(options.run, options.quit);
    runner->start();
    return runner;
}

// Opens one window; scripted when asked. Returns false when something failed.
bool openDirectly(QApplication& app, const Options& options, Plugin& plugin)
{
    const std::unique_ptr<ScriptRunner> runner = startScript(options);
    const bool opened = openWindow(plugin, options.open, options.modal, !runner, options.language);
    // The application's loop ends as its last window closes: a window closed while it opened (its show lets
    // pending events through) has already gone, and the loop would wait for ever.
    if (opened && !options.modal && anyWindowShown())
        app.exec();
    return opened && !(runner && runner->failed());
}

int run(QApplication& app)
{
    const Options options = parseOptions(app);
    // Qt's own texts (an edit's context menu, the standard dialogs) in the session's language; each plug-in
    // sets it again from the session rows as it is bound.
    i18n::setProcessLanguage(options.language);
    if (!options.printTo.isEmpty())
        report::PrinterDevice::setPrintToFile(options.printTo);
    HostSession session(options.conninfo, options.company, options.language);
    // Declared after the session: the plug-ins are released (LibExit, unload) first.
    const auto plugins = loadPlugins(options.pluginDir);
    for (const auto& plugin : plugins) {
        session.writeSessionRows();
        plugin->dbSync(session.database().handle());
    }

    bool ok = true;
    if (!options.open.isEmpty()) {
        ok = openDirectly(app, options, *exporter(plugins, options.open));
    } else {
        std::vector<Plugin*> loaded;
        for (const auto& plugin : plugins)
            loaded.push_back(plugin.get());
        // Scripted, the steps act on the launcher as a user does, and on the windows it opens.
        const std::unique_ptr<ScriptRunner> runner = startScript(options);
        Launcher launcher(loaded, options.language);
        launcher.exec();
        ok = !(runner && runner->failed());
    }
    const bool errorsShown = app.property(hostContract::errorCount).toInt() > 0;
    // A click that opened a message box instead of printing must not pass for a printed report.
    const bool nothingPrinted = !options.printTo.isEmpty() && report::PrinterDevice::printedToFile() == 0;
    if (nothingPrinted)
        std::fprintf(stderr, "pcp-host: nothing was printed to %s\n", qPrintable(options.printTo));
    return ok && !errorsShown && !nothingPrinted ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        return run(app);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pcp-host: %s\n", error.what());
        return 2;
    }
}

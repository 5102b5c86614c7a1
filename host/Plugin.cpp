/*
 * Loads a plug-in library, finds its entry points by name and calls them through the function
 * types of plugin/EntryPoints.h. The expected order is construction, dbSync(), any number of
 * open() calls and destruction, which says goodbye to the library before unloading it.
 * pluginPaths() works out which files to load.
 */
#include "Plugin.h"

#include <stdexcept>

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "plugin/EntryPoints.h"

const QStringList Plugin::windowExportNames = {
    QStringLiteral("Ex_F_ParametroPCP"),
    QStringLiteral("Ex_F_ParametrosRendimento"),
    QStringLiteral("Ex_F_RRendimentoDesossa"),
    QStringLiteral("Ex_F_RRendimentoDesossaRetornoMP"),
};

namespace {

std::runtime_error loaderError(const QString& what)
{
    // dlerror() clears the message as it returns it, so it is called once and kept; it may also
    // return null, shown as "?".
    const char* message = dlerror();
    return std::runtime_error(
        (what + QStringLiteral(": ") + QString::fromLocal8Bit(message ? message : "?")).toStdString());
}

} // namespace

Plugin::Plugin(const QString& path)
    : path_(path)
    , library_(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
{
    if (!library_)
        throw loaderError(QStringLiteral("Cannot load ") + path);
    if (!symbol("DBSync") || !symbol("LibExit")) {
        // The destructor does not run when a constructor throws, so the library has to be closed
        // here.
        dlclose(library_);
        throw std::runtime_error(
            (path + QStringLiteral(" is not a plug-in (no DBSync or LibExit)")).toStdString());
    }
}

Plugin::~Plugin()
{
    // LibExit is code inside the library and must run before dlclose(); a plug-in that was never
    // bound is unloaded without it.
    if (bound_)
        reinterpret_cast<LibExitEntry>(symbol("LibExit"))();
    dlclose(library_);
}

void* Plugin::symbol(const char* name) const
{
    return dlsym(library_, name);
}

QStringList Plugin::windowExports() const
{
    QStringList names;
    for (const QString& name : windowExportNames)
        if (symbol(name.toLatin1().constData()))
            names << name;
    return names;
}

void Plugin::dbSync(db::Handle* handle)
{
    // Set before the call, so that LibExit also runs after a DBSync that threw halfway and left
    // some of its steps done.
    bound_ = true;
    reinterpret_cast<DBSyncEntry>(symbol("DBSync"))(nullptr, handle, nullptr);
}

void Plugin::open(const QString& exportName, bool modal)
{
    auto window = reinterpret_cast<WindowExport>(symbol(exportName.toLatin1().constData()));
    if (!window)
        throw std::runtime_error((path_ + QStringLiteral(" has no export ") + exportName).toStdString());
    window(nullptr, modal);
}

QStringList pluginPaths(const QString& directory)
{
    const QDir here(QCoreApplication::applicationDirPath());
    QStringList paths;
    for (const auto& [file, buildFolder] :
         {std::pair{"libYieldReports.so", "yield_reports"}, std::pair{"libPcpSettings.so", "pcp_settings"}}) {
        const QStringList candidates =
            directory.isEmpty()
                ? QStringList{here.filePath(QLatin1String(file)),
                              here.filePath(QStringLiteral("../%1/%2")
                                                .arg(QLatin1String(buildFolder), QLatin1String(file)))}
                : QStringList{QDir(directory).filePath(QLatin1String(file))};
        QString found;
        // The first existing candidate wins, so a library beside the host comes before the one in
        // the build tree. The canonical path removes the "..":
        // /opt/host/../yield_reports/libYieldReports.so becomes
        // /opt/yield_reports/libYieldReports.so.
        for (const QString& candidate : candidates)
            if (found.isEmpty() && QFileInfo::exists(candidate))
                found = QFileInfo(candidate).canonicalFilePath();
        // Added even when empty, so the result keeps one entry per plug-in in a fixed order and
        // the caller can tell which one is absent.
        paths << found;
    }
    return paths;
}

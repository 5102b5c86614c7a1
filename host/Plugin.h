#pragma once

#include <QString>
#include <QStringList>

namespace db {
struct Handle;
}

/// One plug-in library loaded with dlopen(RTLD_LOCAL), so that the symbols of two plug-ins never mix.
/// Loading runs the library's load routine; the destructor calls LibExit (once bound) and unloads it.
class Plugin {
public:
    /// The window exports a plug-in may carry, looked up by name.
    static const QStringList windowExportNames;

    /// Loads `path`; throws std::runtime_error with the loader's message when it cannot, or when the
    /// library lacks DBSync or LibExit.
    explicit Plugin(const QString& path);
    ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    QString path() const { return path_; }
    /// The exports of windowExportNames this library has.
    QStringList windowExports() const;
    /// The address of an export, or nullptr (for tests of symbol separation).
    void* symbol(const char* name) const;

    /// Binds the library to the host's connection; what DBSync throws reaches the caller.
    void dbSync(db::Handle* handle);
    /// Opens a window by its export; what the export throws reaches the caller.
    void open(const QString& exportName, bool modal);

private:
    QString path_;
    void* library_ = nullptr;
    bool bound_ = false;
};

/// The plug-ins the host loads: libYieldReports.so and libPcpSettings.so from `directory` when it is given
/// (ORVEN_PLUGIN_DIR or --plugin-dir), else from the host program's folder, else from the build tree
/// (../yield_reports and ../pcp_settings beside the host's folder). Empty strings for plug-ins not found.
QStringList pluginPaths(const QString& directory);

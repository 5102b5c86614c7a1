#pragma once

#include <vector>

#include <QDialog>

class Plugin;
class QCheckBox;
class QListWidget;

/// The host's small window: lists the window exports of the loaded plug-ins and opens the chosen one,
/// modally or not. What an export throws is shown (and written to standard error).
class Launcher : public QDialog {
    Q_OBJECT
public:
    explicit Launcher(const std::vector<Plugin*>& plugins, QWidget* parent = nullptr);

private:
    void openSelected();

    QListWidget* exports_;
    QCheckBox* modal_;
};

/// Opens `exportName` of `plugin`; an exception is written to standard error and, when `show`, shown in a
/// message box. Returns false when the export failed.
bool openWindow(Plugin& plugin, const QString& exportName, bool modal, bool show);

#pragma once

#include <vector>

#include <QDialog>

class Plugin;
class QCheckBox;
class QListWidget;

/// The host's small window: lists the window exports of the loaded plug-ins and opens the chosen one,
/// modally or not, once per Enter (its default button "Abrir"), click on "Abrir" or double click. Its texts
/// are in `language` (1 Portuguese, 2 Spanish, 3 English), and so is what an export throws, shown (and
/// written to standard error) as openWindow() shows it.
class Launcher : public QDialog {
    Q_OBJECT
public:
    Launcher(const std::vector<Plugin*>& plugins, int language, QWidget* parent = nullptr);

private:
    void openSelected();

    QListWidget* exports_;
    QCheckBox* modal_;
    int language_;
};

/// Opens `exportName` of `plugin`; an exception is written to standard error and, when `show`, shown in a
/// message box. A lost connection (db::ConnectionLost) is told in `language`, with what the driver reported
/// as the box's details. Returns false when the export failed.
bool openWindow(Plugin& plugin, const QString& exportName, bool modal, bool show, int language);

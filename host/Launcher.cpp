#include "Launcher.h"

#include <cstdio>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Plugin.h"
#include "db/Errors.h"

Launcher::Launcher(const std::vector<Plugin*>& plugins, int language, QWidget* parent)
    : QDialog(parent)
    , exports_(new QListWidget(this))
    , modal_(new QCheckBox(QStringLiteral("Modal"), this))
    , language_(language)
{
    setWindowTitle(QStringLiteral("pcp-host"));
    exports_->setObjectName(QStringLiteral("exports"));
    modal_->setObjectName(QStringLiteral("modal"));
    modal_->setChecked(true);
    for (Plugin* plugin : plugins) {
        for (const QString& name : plugin->windowExports()) {
            auto* item = new QListWidgetItem(name, exports_);
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(plugin)));
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("Abrir"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("open"));
    QPushButton* quit = buttons->addButton(QStringLiteral("Sair"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(exports_);
    layout->addWidget(modal_);
    layout->addWidget(buttons);
    if (exports_->count() > 0)
        exports_->setCurrentRow(0);
    else
        exports_->addItem(QStringLiteral("(os plug-ins carregados não exportam janelas)"));

    connect(open, &QPushButton::clicked, this, &Launcher::openSelected);
    connect(exports_, &QListWidget::itemActivated, this, &Launcher::openSelected);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Launcher::openSelected()
{
    QListWidgetItem* item = exports_->currentItem();
    auto* plugin = item ? static_cast<Plugin*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
    if (plugin)
        openWindow(*plugin, item->text(), modal_->isChecked(), true, language_);
}

bool openWindow(Plugin& plugin, const QString& exportName, bool modal, bool show, int language)
{
    try {
        plugin.open(exportName, modal);
        return true;
    } catch (const std::exception& error) {
        // The driver's words on a lost connection are for support, not the message the user acts on.
        const auto* lost = dynamic_cast<const db::ConnectionLost*>(&error);
        const QString text = lost ? db::ConnectionLost::text(language) : QString::fromUtf8(error.what());
        const QString technical = lost ? lost->detail() : QString();
        std::fprintf(stderr, "pcp-host: %s: %s\n", qPrintable(exportName), qPrintable(text));
        if (lost)
            std::fprintf(stderr, "pcp-host: %s\n", qPrintable(technical));
        std::fflush(stderr);
        if (show) {
            QMessageBox box(QMessageBox::Critical, exportName, text);
            box.setDetailedText(technical);
            box.exec();
        }
        return false;
    }
}

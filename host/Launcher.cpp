/*
 * Lets the user pick a window from the loaded plug-ins and opens it, turning a failure into a
 * message. The constructor fills the list and ties every entry to its plug-in; openSelected()
 * reads that tie back and calls openWindow(), which can also be used without the dialog. The
 * plug-ins are held by plain pointers and must outlive the dialog.
 */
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
#include "i18n/Translator.h"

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
            // The pointer travels as void* and openSelected() casts it back to the same type. Two
            // plug-ins with an export of the same name get an entry each, and each entry opens its
            // own.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(plugin)));
        }
    }
    auto* buttons = new QDialogButtonBox(this);
    const i18n::Texts abrir{QStringLiteral("Abrir"), QStringLiteral("Abrir"), QStringLiteral("Open")};
    QPushButton* open = buttons->addButton(abrir.in(language), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("open"));
    const i18n::Texts sair{QStringLiteral("Sair"), QStringLiteral("Salir"), QStringLiteral("Exit")};
    QPushButton* quit = buttons->addButton(sair.in(language), QDialogButtonBox::RejectRole);
    quit->setObjectName(QStringLiteral("quit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(exports_);
    layout->addWidget(modal_);
    layout->addWidget(buttons);
    // Selecting the first entry lets Enter open a window at once. The placeholder for an empty
    // list carries no plug-in pointer, so choosing it does nothing.
    if (exports_->count() > 0)
        exports_->setCurrentRow(0);
    else
        exports_->addItem(i18n::Texts{QStringLiteral("(os plug-ins carregados não exportam janelas)"),
                                      QStringLiteral("(los plug-ins cargados no exportan ventanas)"),
                                      QStringLiteral("(the plug-ins loaded export no windows)")}
                              .in(language));

    // Enter in the list reaches the default button "Abrir" (the list passes it on after activating the
    // item), so the list opens the window only on a double click: one window per Enter.
    connect(open, &QPushButton::clicked, this, &Launcher::openSelected);
    connect(exports_, &QListWidget::itemDoubleClicked, this, &Launcher::openSelected);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Launcher::openSelected()
{
    QListWidgetItem* item = exports_->currentItem();
    // Data that was never set reads as a null pointer, which covers the placeholder entry as well
    // as a list with no current item.
    auto* plugin = item ? static_cast<Plugin*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
    if (plugin)
        openWindow(*plugin, item->text(), modal_->isChecked(), true, language_);
}

// Exceptions derived from std::exception end here and become the return value, so a failing export
// does not bring down the caller.
bool openWindow(Plugin& plugin, const QString& exportName, bool modal, bool show, int language)
{
    try {
        plugin.open(exportName, modal);
        return true;
    } catch (const std::exception& error) {
        // The driver's words on a lost connection are for support, not the message the user acts on.
        const auto* lost = dynamic_cast<const db::ConnectionLost*>(&error);
        // For a lost connection the user gets a translated sentence and the driver's words go to
        // the details; for other errors what() is the message and the details stay empty.
        const QString text = lost ? db::ConnectionLost::text(language) : QString::fromUtf8(error.what());
        const QString technical = lost ? lost->detail() : QString();
        std::fprintf(stderr, "pcp-host: %s: %s\n", qPrintable(exportName), qPrintable(text));
        if (lost)
            std::fprintf(stderr, "pcp-host: %s\n", qPrintable(technical));
        // Flushed before the box opens, because exec() waits for the user and a script reading the
        // output should see the message by then.
        std::fflush(stderr);
        if (show) {
            QMessageBox box(QMessageBox::Critical, exportName, text);
            // With an empty text the box shows no details button.
            box.setDetailedText(technical);
            box.exec();
        }
        return false;
    }
}

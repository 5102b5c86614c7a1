/*
 * Keeps exceptions from escaping event handlers and tracks the objects the library has to destroy.
 * guard() passes what it catches to report(), which tries the installed handler and falls back to
 * a message box. Owned objects sit in one list of weak pointers, so an object deleted elsewhere
 * just reads as null there.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QMessageBox>

#include "db/Errors.h"

namespace ui {

namespace {

void showPlainMessage(const QString& text)
{
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Erro"), text);
}

QString textOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

Application::Application() = default;

Application::~Application()
{
    // Widgets can only be destroyed while the QApplication exists.
    if (QApplication::instance())
        releaseOwned();
}

void Application::setExceptionHandler(ExceptionHandler handler)
{
    handler_ = std::move(handler);
}

bool Application::guard(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const db::Abort&) {
    } catch (const std::exception& error) {
        report(error);
    } catch (...) {
        report(std::runtime_error("Unknown error"));
    }
    return false;
}

void Application::report(const std::exception& error)
{
    if (!handler_) {
        showPlainMessage(textOf(error));
        return;
    }
    try {
        handler_(error);
    } catch (const db::Abort&) {
    } catch (const std::exception& failure) {
        showPlainMessage(textOf(failure));
    } catch (...) {
        // A thrown value that is no std::exception has no text to show, so the original error is
        // shown instead.
        showPlainMessage(textOf(error));
    }
}

void Application::own(QObject* object)
{
    // Windows freed by their callers leave empty entries behind; drop them so the list does not grow.
    owned_.removeAll(QPointer<QObject>());
    owned_.append(object);
}

void Application::releaseOwned()
{
    // Each entry leaves the list before its object is deleted, so a destructor that calls own()
    // changes a consistent list and the loop picks up the new entry too.
    while (!owned_.isEmpty()) {
        QPointer<QObject> object = owned_.takeLast();
        delete object.data();
    }
}

Application& application()
{
    static Application instance;
    return instance;
}

} // namespace ui

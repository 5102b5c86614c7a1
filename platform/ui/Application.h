#pragma once

#include <exception>
#include <functional>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QVector>

namespace ui {

/// Receives every exception that an event handler of a library window lets escape (the silent abort
/// excepted).
using ExceptionHandler = std::function<void(const std::exception&)>;

/// The library's application object: one per library (each plug-in links this layer statically and so
/// has its own). It owns the library's shared instances and the windows an export leaves open, and holds
/// the exception handler that the guard reports to.
///
/// Ownership: objects handed to own() are destroyed by releaseOwned(), in the reverse order of own(),
/// unless someone deleted them before. The library calls releaseOwned() before it is unloaded; windows
/// still open then are destroyed with it, never after the library is gone.
class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    /// The handler that guard() reports to; an empty handler restores the plain message box.
    void setExceptionHandler(ExceptionHandler handler);
    bool hasExceptionHandler() const { return bool(handler_); }

    /// Runs `action` so that no exception leaves it: the silent abort (db::Abort) is swallowed, any other
    /// exception goes to the installed handler, or to a plain message box when none is installed. When
    /// the handler itself fails, its failure is shown in the message box. Returns false when `action`
    /// did not finish.
    bool guard(const std::function<void()>& action);

    /// Takes ownership of `object` (a shared instance or a window with no other owner).
    void own(QObject* object);
    /// Destroys every object still owned, the last owned first.
    void releaseOwned();

private:
    void report(const std::exception& error);

    ExceptionHandler handler_;
    QVector<QPointer<QObject>> owned_;
};

/// The library's application object.
Application& application();

/// Runs `action` through the application object's guard (see Application::guard).
inline bool guard(const std::function<void()>& action)
{
    return application().guard(action);
}

/// Connects `signal` of `sender` to the member `handler` of `receiver` so that the handler runs through
/// the guard; it may take fewer arguments than the signal carries. Every event handler of a library
/// window is connected this way.
template <class Sender, class Signal, class Receiver, class Class, class... Args>
QMetaObject::Connection connect(Sender* sender, Signal signal, Receiver* receiver,
                                void (Class::*handler)(Args...))
{
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        guard([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    });
}

/// Makes `instance` point at `object` and clears it when the object is destroyed, as the library's
/// `F_` variables behave.
template <class T>
void setInstance(T*& instance, T* object)
{
    instance = object;
    QObject::connect(object, &QObject::destroyed, [&instance, object] {
        if (instance == object)
            instance = nullptr;
    });
}

} // namespace ui

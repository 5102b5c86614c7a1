#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace i18n {

class Dispatcher;

/// One text in the three languages; an empty Spanish or English text keeps the Portuguese one.
struct Texts {
    QString portuguese;
    QString spanish;
    QString english;

    QString in(int language) const;
};

/// The text table of one window: properties of its controls (a caption, a menu item's text) and named
/// strings (messages), each in three languages. The registered properties are set to the dispatcher's
/// active language as they are added and again whenever the language changes, for as long as the
/// translator lives; make it a child of its window.
class Translator : public QObject {
    Q_OBJECT
public:
    Translator(Dispatcher& dispatcher, QObject* parent);

    /// Registers `property` of `target` (e.g. "text", "title", "windowTitle") and sets it at once.
    void addProperty(QObject* target, const char* property, const Texts& texts);
    /// Registers a named string, read back with string().
    void addString(const QString& name, const Texts& texts);
    /// The named string in the active language; empty when the name is unknown.
    QString string(const QString& name) const;
    int language() const;

signals:
    /// After the registered properties were set to a newly active language.
    void translated(int language);

private:
    struct Entry {
        QPointer<QObject> target;
        QByteArray property;
        Texts texts;
    };
    void translate();
    void apply(const Entry& entry) const;

    Dispatcher& dispatcher_;
    QVector<Entry> properties_;
    QHash<QString, Texts> strings_;
};

} // namespace i18n

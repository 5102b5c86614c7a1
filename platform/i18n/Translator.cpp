/*
 * Sets registered properties and resolves named strings in the dispatcher's active language. A
 * property is applied when added and again on languageChanged. A string is resolved at each call,
 * so a caller that keeps the result must ask again after a change.
 */
#include "i18n/Translator.h"

#include <QVariant>

#include "i18n/Dispatcher.h"

namespace i18n {

QString Texts::in(int language) const
{
    // Any number other than Spanish or English picks Portuguese.
    const QString& text = language == Spanish ? spanish : language == English ? english : portuguese;
    return text.isEmpty() ? portuguese : text;
}

Translator::Translator(Dispatcher& dispatcher, QObject* parent)
    : QObject(parent)
    , dispatcher_(dispatcher)
{
    connect(&dispatcher, &Dispatcher::languageChanged, this, &Translator::translate);
}

void Translator::addProperty(QObject* target, const char* property, const Texts& texts)
{
    properties_.append({target, property, texts});
    apply(properties_.last());
}

void Translator::addString(const QString& name, const Texts& texts)
{
    strings_.insert(name, texts);
}

QString Translator::string(const QString& name) const
{
    return strings_.value(name).in(language());
}

int Translator::language() const
{
    return dispatcher_.activeLanguage();
}

void Translator::translate()
{
    for (const Entry& entry : properties_)
        apply(entry);
    emit translated(language());
}

void Translator::apply(const Entry& entry) const
{
    // The QPointer turns null once its target is destroyed, so the entry stays in the list but is
    // skipped.
    if (entry.target)
        entry.target->setProperty(entry.property.constData(), entry.texts.in(language()));
}

} // namespace i18n

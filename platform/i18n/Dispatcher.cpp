/*
 * Stores the active language and signals only real changes.
 */
#include "i18n/Dispatcher.h"

namespace i18n {

Dispatcher::Dispatcher(QObject* parent)
    : QObject(parent)
{}

void Dispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    if (language == activeLanguage_)
        return;
    // Stored before the signal, because Translator reads activeLanguage() while handling it.
    activeLanguage_ = language;
    emit languageChanged(language);
}

} // namespace i18n

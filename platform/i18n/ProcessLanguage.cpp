#include "i18n/ProcessLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QVariant>

#include "i18n/Dispatcher.h"
#include "i18n/Translator.h"
#include "plugin/EntryPoints.h"

namespace i18n {

namespace {

// The translator is found again by its name, whichever copy of this layer installed it. The name is copied
// from a C string, not a QStringLiteral: the translator outlives the plug-in that made it, and a literal's
// text would stay in the plug-in's memory.
QString qtTranslatorName()
{
    return QString::fromLatin1("orvenQtTranslation");
}

QString qtTranslationFile(int language)
{
    switch (language) {
    case English:
        return {};
    case Spanish:
        return QStringLiteral("qtbase_es");
    default:
        return QStringLiteral("qtbase_pt_BR");
    }
}

void installQtTranslation(QCoreApplication& app, int language)
{
    // A translator removes itself from the application as it goes.
    delete app.findChild<QTranslator*>(qtTranslatorName(), Qt::FindDirectChildrenOnly);
    const QString file = qtTranslationFile(language);
    if (file.isEmpty())
        return;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(qtTranslatorName());
    if (translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

int processLanguage()
{
    const QCoreApplication* app = QCoreApplication::instance();
    const QVariant language = app ? app->property(hostContract::language) : QVariant();
    return language.isValid() ? language.toInt() : Portuguese;
}

QString inProcessLanguage(const Texts& texts)
{
    return texts.in(processLanguage());
}

void setProcessLanguage(int language)
{
    QCoreApplication& app = *QCoreApplication::instance();
    app.setProperty(hostContract::language, language);
    installQtTranslation(app, language);
}

} // namespace i18n

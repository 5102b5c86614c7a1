#pragma once

#include <QObject>

namespace i18n {

/// The languages a window can be shown in; the numbers are those the host passes as "LANGUAGE".
enum Language { Portuguese = 1, Spanish = 2, English = 3 };

/// Holds the active language of a library's windows. Translators follow it: changing it re-translates
/// every open window that registered texts, and windows opened later start in it.
class Dispatcher : public QObject {
    Q_OBJECT
public:
    explicit Dispatcher(QObject* parent = nullptr);

    int activeLanguage() const { return activeLanguage_; }
    /// A value outside 1-3 selects Portuguese.
    void setActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int activeLanguage_ = Portuguese;
};

} // namespace i18n

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "grid/Style.h"

namespace db {
class Database;
}
namespace i18n {
class Dispatcher;
}

/// The name of the database on which every query of the library runs (Database1). A constant, so that the
/// load routine, which runs before the library's other globals are made, can use it.
inline constexpr QLatin1String Data_Base("Data_Base");

/// The library's data module: the database every query runs on, the translation dispatcher of the base
/// windows, the grid texts and the grid style sheets. One instance, DataModule_Library, made by LibInit and
/// freed by LibExit.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    /// Makes the components (Database1 closed, language 1) and loads the grid texts (DataModuleCreate).
    explicit TDataModule_Library(QObject* owner = nullptr);

    /// Named Data_Base in the default session. After DBSync it holds the host's connection; before, it
    /// holds nothing until connected() opens a connection of its own from its parameters, which the first
    /// query that runs on it does.
    db::Database* Database1;
    i18n::Dispatcher* siLangDispatcher_Main;
    /// Table views.
    grid::StyleSheet Default;
    /// Banded table views.
    grid::StyleSheet Default2;

    /// Database1, connected: when it holds no connection it opens one of its own from its parameters
    /// ("SERVER NAME" the database, "USER NAME", "PASSWORD"; empty ones come from the libpq environment),
    /// which runs Database1AfterConnect.
    db::Database& connected();

    /// Sets the current company of the database session.
    void SetEmpresa(double codigo_empresa);

    /// Makes `idioma` (1 Portuguese, 2 Spanish, 3 English; any other value Portuguese) the library's
    /// language: that of the base windows (siLangDispatcher_Main), of the texts the process writes itself
    /// and Qt's own (i18n::setProcessLanguage), and, when Database1 holds a connection, of the database
    /// session, whose error texts (pkg_erro.mensagem_erro) follow it.
    void SetIdioma(int idioma);

    /// Connect handler: the role orven_user (when it exists), the session's date style and the company of
    /// the parameter "DEFAULT COMPANY" (1 when missing or not a number).
    void Database1AfterConnect(db::Database& database);

    /// Parameters of Database1 before DBSync: the installation's account (see installationSetting()),
    /// "DEFAULT COMPANY=1" and the driver keys the host's own database carries.
    static QStringList initialParams();
    /// The grid text file: "traducaodevexpress.ini" in the host program's folder.
    static QString translationFilePath();

private:
    void DataModuleCreate();
};

/// The data module, or nullptr outside LibInit..LibExit.
extern TDataModule_Library* DataModule_Library;

/// An installation setting (ORVEN_SERVER_NAME, ORVEN_USER_NAME, ORVEN_PASSWORD): the environment variable
/// of that name, else the line "NAME=value" of the settings file named by ORVEN_SETTINGS_FILE (default
/// ~/.config/orven-pcp/settings). The file is read only when it belongs to the user and nobody else may read
/// or write it (otherwise it is ignored with a warning), so a password never sits in a file that others
/// can read or change. Empty when not set.
QString installationSetting(const QString& name);

/*
 * Sets up the library's shared database session, language and grid looks. The constructor fills
 * Database1 with parameters from the environment or the settings file and installs two hooks: one
 * connects on demand, the other prepares a new session. connected() turns the parameters into a
 * libpq string and opens when no handle is held; the session then gets its role, its settings and
 * its company, in that order. A language change goes to the dispatcher first, then to the process
 * and, if connected, to the session.
 */
#include "U_Datamodule_Library.h"

#include <optional>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "db/Database.h"
#include "db/Query.h"
#include "grid/Localizer.h"
#include "i18n/Dispatcher.h"
#include "i18n/ProcessLanguage.h"
#include "ui/Application.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace {

grid::Style style(QColor background, QColor text, const QFont& font)
{
    return grid::Style{background, text, font};
}

grid::StyleSheet windowsStandard()
{
    const QFont verdana(QStringLiteral("Verdana"), 8);
    const QColor white(255, 255, 255), black(0, 0, 0), navy(10, 36, 106), silver(212, 208, 200);
    grid::StyleSheet sheet;
    sheet.caption = QStringLiteral("Windows Standard");
    sheet.content = style(white, black, verdana);
    sheet.contentEven = style(QColor(241, 240, 237), black, verdana);
    sheet.contentOdd = style(white, black, verdana);
    sheet.inactive = style(navy, white, verdana);
    sheet.selection = style(navy, white, verdana);
    sheet.footer = style(silver, black, verdana);
    sheet.group = style(QColor(128, 128, 128), silver, verdana);
    sheet.groupByBox = style(QColor(58, 110, 165), white, verdana);
    // The header's text colour is left unset, unlike that of the other styles here.
    sheet.header = grid::Style{QColor(222, 222, 188), std::nullopt, verdana};
    sheet.indicator = style(silver, black, verdana);
    sheet.preview = style(white, navy, verdana);
    return sheet;
}

// Single quotes around a libpq connection value, with its quotes and backslashes escaped.
QString quoted(QString value)
{
    // Backslashes are doubled first; in the other order, the backslash put before a quote would
    // itself be doubled and the quote would end the value early. For example, a'b becomes 'a\'b'.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Builds text such as dbname='db1' user='u1'. An empty parameter is left out entirely, so that
// libpq applies its own default instead of receiving an empty value. The remaining parameters of
// Database1 play no part in the connection string.
QString conninfoOf(const db::Database& database)
{
    const std::pair<const char*, const char*> keys[] = {
        {"SERVER NAME", "dbname"}, {"USER NAME", "user"}, {"PASSWORD", "password"}};
    QStringList parts;
    for (const auto& [param, key] : keys) {
        const QString value = database.paramValue(QLatin1String(param));
        if (!value.isEmpty())
            parts << QLatin1String(key) + QLatin1Char('=') + quoted(value);
    }
    return parts.join(QLatin1Char(' '));
}

// Runs one statement for its effect on the session and drops any result. The company is bound just
// when given, because the other statements have no :empresa parameter.
void run(db::Database& database, const QString& sql, const std::optional<double>& empresa = std::nullopt)
{
    db::Query query;
    query.setDatabase(&database);
    query.sql() << sql;
    if (empresa)
        query.paramByName(QStringLiteral("empresa")).setAsFloat(*empresa);
    query.execSQL();
}

QString settingsFilePath()
{
    const QString named = qEnvironmentVariable("ORVEN_SETTINGS_FILE");
    if (!named.isEmpty())
        return named;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orven-pcp/settings"));
}

QString settingFromFile(const QString& name)
{
    QFile file(settingsFilePath());
    if (!file.exists())
        return {};
    // Owner-only: a file that others may read gives the password away; one they may write, or that
    // belongs to someone else, chooses the server and user that the password is sent to.
    const auto othersMayReadOrWrite =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if ((file.permissions() & othersMayReadOrWrite) || QFileInfo(file).ownerId() != geteuid()) {
        qWarning("Settings file %s can be read or written by others than the user: ignored",
                 qPrintable(file.fileName()));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The equals sign belongs to the prefix, so a name that merely begins with the wanted one does
    // not match, nor does a line with a space before the sign. The first match wins, and later
    // equals signs stay in the value: NAME=a=b gives a=b.
    const QString prefix = name + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

} // namespace

QString installationSetting(const QString& name)
{
    // A variable that is set but empty counts as unset and falls through to the file.
    const QString value = qEnvironmentVariable(qPrintable(name));
    return value.isEmpty() ? settingFromFile(name) : value;
}

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner)
    , Database1(new db::Database(this))
    , siLangDispatcher_Main(new i18n::Dispatcher(this))
    , Default(windowsStandard())
    , Default2(windowsStandard())
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(Data_Base);
    Database1->setParams(initialParams());
    // Both hooks are set before the constructor returns, so the first query can already trigger
    // the connection and its session setup.
    Database1->afterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
    Database1->openOnDemand = [this](db::Database&) { connected(); };
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // Default2 starts as a copy of the same look and differs from Default in this band header.
    Default2.bandHeader = style(QColor(212, 208, 200), Qt::black, QFont(QStringLiteral("Tahoma"), 10));
    DataModuleCreate();
}

QStringList TDataModule_Library::initialParams()
{
    // A setting found nowhere leaves its entry with an empty value, which conninfoOf() later
    // skips.
    return {
        QStringLiteral("SERVER NAME=") + installationSetting(QStringLiteral("ORVEN_SERVER_NAME")),
        QStringLiteral("USER NAME=") + installationSetting(QStringLiteral("ORVEN_USER_NAME")),
        QStringLiteral("PASSWORD=") + installationSetting(QStringLiteral("ORVEN_PASSWORD")),
        QStringLiteral("DEFAULT COMPANY=1"),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
    };
}

QString TDataModule_Library::translationFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = translationFilePath();
    // A missing file is a normal case: the grids keep their built-in texts and no message appears.
    if (!QFileInfo::exists(path))
        return;
    // A broken file is shown and the library goes on with the grids' built-in texts.
    ui::guard([&] { grid::localizer().loadFile(path); });
}

db::Database& TDataModule_Library::connected()
{
    // A handle taken over from the host counts as connected, so the parameters above are not used
    // and its session is not set up again.
    if (!Database1->handle())
        Database1->open(conninfoOf(*Database1));
    return *Database1;
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    // Opens a connection if there is none. The company belongs to the session, so a connection
    // opened later starts again from DEFAULT COMPANY.
    run(connected(), QStringLiteral("SELECT pkg_orven.set_empresa(:empresa)"), codigo_empresa);
}

void TDataModule_Library::SetIdioma(int idioma)
{
    siLangDispatcher_Main->setActiveLanguage(idioma);
    // The language is read back because the dispatcher may not keep the argument: 7 comes back as
    // 1, and process and session must both follow that result.
    const int ativo = siLangDispatcher_Main->activeLanguage();
    i18n::setProcessLanguage(ativo);
    // Choosing a language does not by itself open a connection.
    if (!Database1->handle())
        return;
    db::Query query;
    query.setDatabase(Database1);
    query.sql() << QStringLiteral("SELECT pkg_orven.set_idioma(:idioma)");
    query.paramByName(QStringLiteral("idioma")).setAsInteger(ativo);
    query.execSQL();
}

void TDataModule_Library::Database1AfterConnect(db::Database& database)
{
    db::Query role;
    role.setDatabase(&database);
    role.sql() << QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = 'orven_user'");
    role.open();
    // SET ROLE fails for a role that does not exist, hence the lookup. It comes first so that the
    // calls below already run under that role.
    if (!role.isEmpty())
        run(database, QStringLiteral("SET ROLE orven_user"));
    run(database, QStringLiteral("SELECT orven.set_nls_parameters()"));
    bool isNumber = false;
    const double empresa = database.paramValue(QStringLiteral("DEFAULT COMPANY")).toDouble(&isNumber);
    // Uses the database passed in; SetEmpresa() would go through connected() again while the
    // connect handler is still running. A parameter of 12 gives company 12, and abc gives 1.
    run(database, QStringLiteral("SELECT pkg_orven.set_empresa(:empresa)"), isNumber ? empresa : 1.0);
}

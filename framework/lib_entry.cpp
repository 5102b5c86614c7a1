/*
 * Takes a plug-in library through its life, from creating its shared windows and data module to
 * binding it to the host's connection, showing its windows and tearing all of it down. LibInit has
 * to run before DBSync, which uses the data module without checking for it. From DBSync until
 * LibExit, errors that reach the application's exception handler go through Translate, which tells
 * the host and then the user.
 */
#include "lib_entry.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QDateTime>
#include <QLocale>

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_ORVEN.h"
#include "db/Database.h"
#include "grid/Localizer.h"
#include "i18n/Dispatcher.h"
#include "ui/Form.h"
#include "ui/Messages.h"

namespace {

constexpr qint64 maxClockDifference = 3 * 60 * 60; // seconds

// --- The error window ---------------------------------------------------------------------------------
// TF_Erro joins here and only here: createErrorWindow() makes F_Erro (ui::createForm), showError() hands
// the exception to F_Erro->Translate and freeErrorWindow() frees F_Erro. Without F_Erro errors show in a
// plain error dialog.
void createErrorWindow()
{
    ui::createForm(F_Erro);
}

void showError(const std::exception& error)
{
    if (F_Erro)
        F_Erro->Translate(error);
    else
        ui::messageDlg(QString::fromUtf8(error.what()), ui::MsgDlgType::Error, ui::MsgButtons::Ok);
}

void freeErrorWindow()
{
    // The pointer is cleared before the window is destroyed, so an error shown meanwhile takes the
    // plain dialog instead of a half-destroyed window.
    delete std::exchange(F_Erro, nullptr);
}
// ------------------------------------------------------------------------------------------------------

// The host learns of every error shown, so that a scripted run can fail on it.
void tellHost(const std::exception& error)
{
    std::fprintf(stderr, "Error: %s\n", error.what());
    std::fflush(stderr);
    // An unset property reads as 0, so the first error stores 1. Without an application object the
    // line on standard error is the only trace.
    if (qApp)
        qApp->setProperty(hostContract::errorCount, qApp->property(hostContract::errorCount).toInt() + 1);
}

void Translate(const std::exception& error)
{
    // The host is told first, so the error is counted even while the window waits for the user or
    // if showing it fails.
    tellHost(error);
    showError(error);
}

QStringList linesOf(const QString& text)
{
    // Splitting an empty text would give a list with one empty line, which would pass for a
    // parameter.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QDateTime toWholeSeconds(QDateTime time)
{
    const QTime t = time.time();
    time.setTime(QTime(t.hour(), t.minute(), t.second()));
    return time;
}

} // namespace

void LibInit()
{
    ui::createForm(F_PesquisaGlobal);
    ui::createForm(F_PesquisaGlobal2);
    ui::createForm(F_PesquisaGlobal5);
    ui::createForm(F_PesquisaGlobal5Report);
    createErrorWindow();
    ui::setInstance(DataModule_Library, new TDataModule_Library);
    ui::application().own(DataModule_Library);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void DBSync(void*, db::Handle* DBHandle, void*)
{
    // Installed before the steps that can fail, so it stays in place if one of them throws.
    ui::application().setExceptionHandler(Translate);
    db::Database& database = *DataModule_Library->Database1;
    database.closeDataSets();
    database.close();
    // Adopted a first time so that the session parameters can be read over the host's connection,
    // and again below once they are set.
    database.adopt(DBHandle);
    QString Texto;
    LeParametrosSessao(Texto);
    // Parameters can only be replaced while the database holds no connection.
    database.close();
    database.setParams(linesOf(Texto));
    database.adopt(DBHandle);
    bool isNumber = false;
    const int language = database.paramValue(QStringLiteral("LANGUAGE")).toInt(&isNumber);
    // The flag decides, not the value, because toInt() also returns 0 for text that is not a
    // number.
    DataModule_Library->SetIdioma(isNumber ? language : i18n::Portuguese);
}

void LibExit()
{
    // Detached first, since the handler is code of this library and uses the error window freed
    // below. The pointers are cleared as they are deleted, so a second call deletes nothing twice.
    ui::application().setExceptionHandler({});
    delete std::exchange(F_PesquisaGlobal, nullptr);
    delete std::exchange(F_PesquisaGlobal2, nullptr);
    delete std::exchange(F_PesquisaGlobal5, nullptr);
    delete std::exchange(F_PesquisaGlobal5Report, nullptr);
    freeErrorWindow();
    delete std::exchange(DataModule_Library, nullptr);
    grid::localizer().clear();
}

void LibUnload()
{
    ui::application().releaseOwned();
}

void ExibeForm(ui::Form* Form, bool Modal)
{
    const QDateTime server = DataServidor();
    const QDateTime local = toWholeSeconds(QDateTime::currentDateTime());
    if (!Modal) {
        Form->show();
        return;
    }
    // The sign does not matter, and the limit itself still passes: a server at 10:00:00 accepts a
    // local 13:00:00 (10800 seconds) but warns at 13:00:01.
    if (std::abs(server.secsTo(local)) > maxClockDifference)
        ui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                       ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
    else
        Form->showModal();
    delete Form;
}

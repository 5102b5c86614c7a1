/*
 * Tests the calls through which a host uses the library: binding it to a session, showing a form
 * and releasing it. Rows written to orven_session before bind() become the connection parameters
 * and the language, and the end of BoundLibrary's scope frees the shared forms and detaches the
 * exception handler. The form tests shift the server's clock through a setting to check how
 * ExibeForm treats a difference from the local one.
 */
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "ModalAnswers.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "db/Errors.h"
#include "db/Session.h"
#include "i18n/Dispatcher.h"
#include "i18n/ProcessLanguage.h"
#include "ui/Form.h"

namespace {

struct SessionCase {
    const char* name;
    QString rows; // INSERT ... VALUES list, or empty
    // Expected in ascending n_value order and without the marker: ('*BDE*LANGUAGE', '3', 2) and
    // ('*BDE*LANGUAGE', '2', 1) give LANGUAGE=2, then LANGUAGE=3.
    QStringList params;
    // Comes from the first LANGUAGE parameter, so 2 in that case; without one, or with a value
    // such as E that is no number, it is 1.
    int language;
};

class SessionRowsTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionRowsTest, BecomeTheParametersAndTheLanguage)
{
    BoundLibrary library;
    // An INSERT with nothing after VALUES is a syntax error, so the case without rows skips it.
    if (!GetParam().rows.isEmpty())
        library.exec(QStringLiteral("INSERT INTO orven.orven_session (name, c_value, n_value) VALUES ") +
                     GetParam().rows);
    library.bind();
    EXPECT_EQ(DataModule_Library->Database1->params(), GetParam().params);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), GetParam().language);
    EXPECT_EQ(i18n::processLanguage(), GetParam().language) << "the process's own texts";
    EXPECT_EQ(library.value(QStringLiteral("SELECT pkg_orven.get_idioma()")).toInt(), GetParam().language)
        << "the session's, for the server's error texts";
    // bind() uses up the marked rows, which is why the second bind below finds none; the OTHER row
    // is not marked and is not counted.
    EXPECT_EQ(
        library.value(QStringLiteral("SELECT count(*) FROM orven.orven_session WHERE name LIKE '*BDE*%'"))
            .toInt(),
        0);
    EXPECT_TRUE(DataModule_Library->Database1->adopted());

    // Bound again without new rows (as a second library would be): nothing, Portuguese.
    library.bind();
    EXPECT_EQ(DataModule_Library->Database1->params(), QStringList());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    EXPECT_EQ(i18n::processLanguage(), 1);
    EXPECT_EQ(library.value(QStringLiteral("SELECT pkg_orven.get_idioma()")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionRowsTest,
    ::testing::Values(
        SessionCase{"none", {}, {}, 1},
        SessionCase{"two languages",
                    QStringLiteral("('*BDE*LANGUAGE', '3', 2), ('*BDE*LANGUAGE', '2', 1), ('OTHER', 'x', 0)"),
                    {QStringLiteral("LANGUAGE=2"), QStringLiteral("LANGUAGE=3")},
                    2},
        SessionCase{"letter", QStringLiteral("('*BDE*LANGUAGE', 'E', 1)"), {QStringLiteral("LANGUAGE=E")}, 1},
        SessionCase{"marker twice",
                    QStringLiteral("('*BDE*LANG*BDE*UAGE', '3', 1)"),
                    {QStringLiteral("LANGUAGE=3")},
                    3},
        SessionCase{"server name",
                    QStringLiteral("('*BDE*SERVER NAME', 'orven', 1), ('*BDE*DEFAULT COMPANY', '2', 2)"),
                    {QStringLiteral("SERVER NAME=orven"), QStringLiteral("DEFAULT COMPANY=2")},
                    1}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in these names, so "two languages" becomes
        // "two_languages".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(DBSync, RefusesAHandleOfAnotherSessionAfterInstallingTheHandler)
{
    BoundLibrary library;
    db::Session other(QStringLiteral("Other"));
    db::Database foreign(other);
    foreign.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
    try {
        DBSync(nullptr, foreign.handle(), nullptr);
        FAIL() << "handle accepted";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Database handle owned by a different session"));
    }
    EXPECT_TRUE(ui::application().hasExceptionHandler());
}

TEST(DBSync, HandlerShowsErrorsAndCountsThemForTheHost)
{
    BoundLibrary library;
    library.bind();
    // The count is kept on the application object, which outlives a single test, so only the
    // increase is compared; an unset property reads as 0.
    const int before = qApp->property(hostContract::errorCount).toInt();
    QString shown;
    testsupport::ModalAnswers answers([&](QWidget*) {
        shown = F_Erro->Memo1->toPlainText();
        F_Erro->SpeedButton1->click();
    });
    ui::guard([] { throw std::runtime_error("falhou"); });
    EXPECT_EQ(shown, QStringLiteral("falhou"));
    EXPECT_EQ(qApp->property(hostContract::errorCount).toInt(), before + 1);
    ui::guard([] { db::abort(); }); // the silent abort is not an error
    EXPECT_EQ(qApp->property(hostContract::errorCount).toInt(), before + 1);
}

TEST(LibExit, FreesTheSharedInstancesAndDetachesTheHandler)
{
    {
        BoundLibrary library;
        library.bind();
        EXPECT_NE(DataModule_Library, nullptr);
        EXPECT_NE(F_PesquisaGlobal, nullptr);
        EXPECT_NE(F_PesquisaGlobal2, nullptr);
        EXPECT_NE(F_PesquisaGlobal5, nullptr);
        EXPECT_NE(F_PesquisaGlobal5Report, nullptr);
        EXPECT_NE(F_Erro, nullptr);
    }
    // The end of the block destroyed library, and the globals must be null by now so that nothing
    // reaches a freed form through them.
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_FALSE(ui::application().hasExceptionHandler());
}

class ExibeFormTest : public ::testing::Test {
protected:
    void SetUp() override { library.bind(); }

    // Starts just after a second begins, so that both clocks are read within the same second.
    void moveServerClock(const QString& offset)
    {
        library.exec(QStringLiteral("SET orven.clock_offset = '%1'").arg(offset));
        // Waits for the first 200 ms of a second, leaving about 800 ms for the two readings: at
        // .950 it sleeps into the next second, at .150 it returns at once. If a second ticked over
        // between the readings, an offset of exactly 3 hours could measure 3:00:01 and bring up
        // the warning.
        while (QTime::currentTime().msec() > 200)
            QThread::msleep(10);
    }

    // createForm also stores the window in form, which reads null again once ExibeForm has freed
    // it.
    ui::Form* newForm() { return ui::createForm(form); }

    BoundLibrary library;
    ui::Form* form = nullptr;
};

TEST_F(ExibeFormTest, ModalOpensWithinThreeHours)
{
    // Exactly three hours either way still counts as within the limit; the next test goes one
    // second past it.
    for (const char* offset : {"3 hours", "-3 hours", "0"}) {
        // QPointer turns null when the window is deleted, which is how the tests see that
        // ExibeForm freed it.
        QPointer<ui::Form> made = newForm();
        bool shown = false;
        testsupport::ModalAnswers answers([&](QWidget* modal) {
            shown = modal == made;
            modal->close();
        });
        moveServerClock(QString::fromLatin1(offset));
        ExibeForm(made, true);
        EXPECT_TRUE(shown) << offset;
        EXPECT_TRUE(made.isNull()) << offset;
    }
}

TEST_F(ExibeFormTest, ModalWarnsBeyondThreeHoursAndFreesTheWindow)
{
    for (const char* offset : {"3 hours 1 second", "-3 hours -1 second", "1 day"}) {
        QPointer<ui::Form> made = newForm();
        testsupport::ModalAnswers answers(testsupport::pressButtons());
        moveServerClock(QString::fromLatin1(offset));
        ExibeForm(made, true);
        EXPECT_EQ(answers.texts(),
                  QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")})
            << offset;
        EXPECT_TRUE(made.isNull()) << offset;
        EXPECT_EQ(form, nullptr);
    }
}

TEST_F(ExibeFormTest, ModelessOpensWhateverTheClocksSay)
{
    QPointer<ui::Form> made = newForm();
    moveServerClock(QStringLiteral("1 day"));
    ExibeForm(made, false);
    ASSERT_FALSE(made.isNull());
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(form, made.data());
    // A modeless window outlives the call, so the test has to delete it.
    delete made;
}

TEST_F(ExibeFormTest, FailingClockReadReachesTheCallerAndKeepsTheWindow)
{
    QPointer<ui::Form> made = newForm();
    library.exec(QStringLiteral("SET orven.clock_offset = 'not an interval'"));
    // The modeless call reads the clock too, although the difference does not matter to it, so a
    // failed read stops both kinds before the window shows. The window is not freed then and stays
    // with the caller.
    EXPECT_THROW(ExibeForm(made, false), db::DatabaseError);
    EXPECT_THROW(ExibeForm(made, true), db::DatabaseError);
    ASSERT_FALSE(made.isNull());
    EXPECT_FALSE(made->isVisible());
    delete made;
}

} // namespace

/*
 * Checks what the user sees and can copy when an action fails: the sentence in the error window,
 * the technical text behind it, and which windows open. Most tests hand a failing lambda to
 * clickFailing, which runs it from a real button click while a ModalAnswers object answers the
 * windows that open. The answering function records what F_Erro shows into a Shown, and the test
 * compares that afterwards. The tests share one bound library and its connection, so SetUp brings
 * the connection, the language and the table of inconsistencies back to a known state, and some
 * tests call it again between their cases.
 */
#include <functional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "ModalAnswers.h"
#include "SpanishServerMessages.h"
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/Snapshot.h"
#include "grid/Grid.h"
#include "i18n/Dispatcher.h"
#include "ui/Application.h"

namespace {

// A QMessageBox ignores close() when it has no escape button, which would leave the modal loop
// running, so a box is answered through its first button instead. Other windows are simply closed.
void closeWindow(QWidget* window)
{
    if (auto* box = qobject_cast<QMessageBox*>(window))
        box->buttons().first()->click();
    else
        window->close();
}

// A form with one button that runs whatever the test put in action. The slot is connected with
// ui::connect because the actions throw: the tests expect the exception to end in the error window
// and not to come out of click().
class ClickWindow : public ui::Form {
public:
    ClickWindow()
        : button(new QPushButton(QStringLiteral("&Grava"), this))
    {
        ui::connect(button, &QPushButton::clicked, this, &ClickWindow::ButtonClick);
    }
    // action must be set before the click, since calling an empty std::function throws
    // std::bad_function_call, which would then be shown in place of the error under test.
    void ButtonClick() { action(); }

    QPushButton* button;
    std::function<void()> action;
};

// The library loaded and bound to a host connection: DBSync installed F_Erro's Translate as the handler.
class ErroTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->bind();
    }
    // The pointer is already null when the destructor runs, so nothing can reach the library
    // through it from then on.
    static void TearDownTestSuite() { delete std::exchange(library, nullptr); }
    void SetUp() override
    {
        // A test that ends the session may stop before it reconnects, and the next test must not
        // inherit the dead connection.
        if (!library->host.connected())
            library->reconnect();
        // Several tests switch the language and leave it switched; the expected sentences of the
        // others are Portuguese.
        DataModule_Library->SetIdioma(i18n::Portuguese);
        // The accounting tests count the rows of this table, so each test has to start from none.
        database().exec(QStringLiteral("delete from orven_fis.inconsistencia_contabilizacao"));
    }

    static inline BoundLibrary* library = nullptr;

    // The connection that the library itself works on, as opposed to testsupport::testDatabase().
    // Errors and transactions raised here are the ones F_Erro has to deal with. Usable only while
    // DataModule_Library exists.
    static db::Database& database() { return *DataModule_Library->Database1; }

    // Runs the statement through a db::Query, as the program's windows do with their data, and
    // lets the error out. The tests expect the technical text of such an error to name the
    // statement after "Comando:".
    static void run(const QString& sql)
    {
        db::Query query;
        query.setDatabase(&database());
        query.sql() << sql;
        query.execSQL();
    }

    static int inconsistencias()
    {
        db::Query query;
        query.setDatabase(&database());
        query.sql() << QStringLiteral("select count(*) n from orven_fis.inconsistencia_contabilizacao");
        query.open();
        // A count without grouping gives exactly one row, so the field can be read without testing
        // for an empty result.
        return query.fieldByName(QStringLiteral("n")).asInteger();
    }

    static void gravaInconsistencias(int count)
    {
        // arg() replaces every %1 of the text, so the second row gets the date 2024-03-02, the key
        // 2 and the document DOC-2. The zero before the day is fixed, which suits counts of up to
        // 9. A count of 0 inserts nothing, as one of the marker cases needs.
        for (int i = 1; i <= count; ++i)
            run(QStringLiteral("insert into orven_fis.inconsistencia_contabilizacao "
                               "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                               "values (1, timestamp '2024-03-0%1', %1, 'NFE', 'DOC-%1', 'Conta sem plano')")
                    .arg(i));
    }

    static void expectRefusals();

    // Clicks a button whose handler fails as `action` does; F_Erro (or whatever shows) answers `answer`.
    static QStringList clickFailing(std::function<void()> action, std::function<void(QWidget*)> answer)
    {
        ClickWindow window;
        window.action = std::move(action);
        // The answers must be in place before the click: click() returns only after the windows it
        // opened are closed, and without an answer the test would wait for ever. The form itself
        // is never shown, which click() does not need.
        testsupport::ModalAnswers answers(std::move(answer));
        window.button->click();
        // The names come in the order in which the windows appeared, so a test can tell both that
        // a window opened and that no other did.
        return answers.names();
    }
};

// What F_Erro showed when it was answered.
struct Shown {
    QString memo;
    QString clipboard;
    // Stays at mrNone when F_Erro was never answered, so a missing window cannot pass for one
    // closed with OK.
    int result = ui::mrNone;
};

// Copies the technical information, then closes F_Erro with Enter.
std::function<void(QWidget*)> copyAndPressEnter(Shown& shown)
{
    // The Shown is captured by reference and has to outlive the click that fills it.
    return [&shown](QWidget* window) {
        // An unexpected window is closed as well, so that the test goes on and fails on its
        // expectations instead of hanging in a modal loop.
        if (window != F_Erro)
            return closeWindow(window);
        shown.memo = F_Erro->Memo1->toPlainText();
        F_Erro->Copiarinformaestcnicas1->trigger();
        shown.clipboard = QApplication::clipboard()->text();
        // The key goes to the memo and not to the window, because the memo is a text edit that
        // could keep Enter for itself. QTest delivers it at once, so the result can be read on the
        // next line.
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        shown.result = F_Erro->modalResult();
    };
}

TEST_F(ErroTest, aDatabaseErrorFromAButtonShowsTheServersTextAndCopiesTheFivePartText)
{
    Shown shown;
    // The server's own words are "division by zero". The memo must show only the translated
    // sentence, while the copy puts both together with the SQLSTATE and the statement.
    const QStringList windows =
        clickFailing([] { run(QStringLiteral("select 1/0")); }, copyAndPressEnter(shown));

    EXPECT_EQ(windows, QStringList{QStringLiteral("F_Erro")});
    EXPECT_EQ(shown.memo, QStringLiteral("Divisão por zero."));
    EXPECT_EQ(shown.clipboard, QStringLiteral("****** Mensagem Exibida ******\n"
                                              "Divisão por zero.\n"
                                              "\n"
                                              "****** Mensagem Técnica ******\n"
                                              "division by zero\n"
                                              "SQLSTATE: 22012\n"
                                              "Comando: select 1/0\n"));
    EXPECT_EQ(shown.result, ui::mrOk) << "Enter closes the window with OK";
    // F_Erro is still there after it closes, which is why this and other tests can go on asking it
    // questions once the click has returned.
    EXPECT_FALSE(F_Erro->isVisible());
}

TEST_F(ErroTest, aMessageOfTwoLinesShowsAndCopiesBothLines)
{
    Shown shown;
    // An exception that does not come from the database has no SQLSTATE and no statement. The
    // endsWith below therefore also proves that nothing is added after the message's second line.
    clickFailing([] { throw std::runtime_error("Primeira linha\nSegunda linha"); }, copyAndPressEnter(shown));

    EXPECT_EQ(shown.memo, QStringLiteral("Primeira linha\nSegunda linha"));
    EXPECT_TRUE(shown.clipboard.endsWith(
        QStringLiteral("****** Mensagem Técnica ******\nPrimeira linha\nSegunda linha\n")));
}

TEST_F(ErroTest, anErrorInsideAStartedTransactionStillGetsItsMessage)
{
    // Runs before the transaction starts, so the row is committed and the second insert of code 90
    // breaks the unique key. The rollback further down does not take this row away.
    run(QStringLiteral(
        "insert into orven_fis.empresa (codigo_empresa, razao_social) values (90, 'Primeira')"));
    // After an error PostgreSQL refuses further ordinary statements in the transaction until it is
    // rolled back. The sentence must be found in that state too, and the handler must not end a
    // transaction that belongs to someone else.
    database().startTransaction();
    Shown shown;
    clickFailing(
        [] {
            run(QStringLiteral(
                "insert into orven_fis.empresa (codigo_empresa, razao_social) values (90, 'Repetida')"));
        },
        copyAndPressEnter(shown));
    EXPECT_TRUE(database().inTransaction());
    database().rollback();

    EXPECT_EQ(shown.memo, QStringLiteral("Registro já cadastrado: o valor informado já existe."));
    // Read after the window closed: the technical text stays until the next error replaces it.
    EXPECT_TRUE(F_Erro->MensagemTecnica().contains(QStringLiteral("SQLSTATE: 23505")));
    EXPECT_TRUE(F_Erro->MensagemTecnica().contains(QStringLiteral("Detalhe: Key (codigo_empresa)=(90)")));
}

// A delete of a family that a group names is refused with the refusal sentence in the library's language,
// and a group written under a family that is not there with its own.
void ErroTest::expectRefusals()
{
    // Group 900 depends on family 900. That one pair serves both refusals in all the languages,
    // because the failing statements change nothing.
    run(QStringLiteral(
        "insert into orven_pcp.familia (id_familia) values (900);"
        "insert into orven_pcp.grupo (id_grupo, id_familia, codigo_grupo) values (900, 900, 900)"));
    const struct {
        int language;
        QString refused;
        QString missing;
    } cases[] = {
        {i18n::Portuguese,
         QStringLiteral("O registro não pode ser excluído: existem outros registros que dependem dele."),
         QStringLiteral("Registro relacionado não encontrado: verifique os códigos informados.")},
        {i18n::Spanish,
         QStringLiteral("El registro no puede ser eliminado: existen otros registros que dependen de él."),
         QStringLiteral("Registro relacionado no encontrado: verifique los códigos informados.")},
        {i18n::English, QStringLiteral("The record cannot be deleted: other records depend on it."),
         QStringLiteral("Related record not found: check the codes entered.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        DataModule_Library->SetIdioma(c.language);
        Shown refused, missing;
        // Both statements break the same foreign key, from opposite sides: this one removes a
        // family still in use, the next one points the group at family 901, which does not exist.
        // Each side has a sentence of its own.
        clickFailing([] { run(QStringLiteral("delete from orven_pcp.familia where id_familia = 900")); },
                     copyAndPressEnter(refused));
        clickFailing(
            [] { run(QStringLiteral("update orven_pcp.grupo set id_familia = 901 where id_grupo = 900")); },
            copyAndPressEnter(missing));
        EXPECT_EQ(refused.memo, c.refused);
        EXPECT_EQ(missing.memo, c.missing);
    }
    // The group goes first, as the family cannot be deleted while the group names it. Without this
    // cleanup the second test that calls expectRefusals would fail on its own inserts.
    run(QStringLiteral("delete from orven_pcp.grupo where id_grupo = 900;"
                       "delete from orven_pcp.familia where id_familia = 900"));
}

TEST_F(ErroTest, aRefusedDeleteIsToldInTheLibrarysLanguage)
{
    expectRefusals();
}

// The sentences expected are the same although the server's words are now Spanish, so a
// translation that relied on matching the English text would fail here.
TEST_F(ErroTest, aRefusedDeleteIsToldAlikeWhenTheServerWritesInSpanish)
{
    {
        const testsupport::SpanishServerMessages spanish(testsupport::testDatabase());
        // GTEST_SKIP returns from the test body, so neither reconnect runs, but the destructor of
        // spanish still does.
        if (!spanish.skipReason().isEmpty())
            GTEST_SKIP() << spanish.skipReason().toStdString();
        // The session open until now began before the server's language was changed; a new one is
        // opened for the refusals.
        library->reconnect();
        expectRefusals();
    }
    // Comes after the block on purpose: spanish is destroyed by then, so the session that the
    // later tests use starts with the server's usual language.
    library->reconnect();
}

// The session's server process is ended from another connection. Every later action says, in the
// library's language, that the connection was lost and nothing was stored: a statement's error without
// asking the dead connection for a text, any other error because asking finds it dead. The driver's words,
// or the other error's, stay apart as the technical text.
TEST_F(ErroTest, aLostConnectionIsToldInTheLibrarysLanguageOnEveryLaterAction)
{
    struct Case {
        int language;
        const char* text;
    };
    const Case cases[] = {
        {i18n::Portuguese, "A conexão com o banco de dados foi perdida. Nada desta operação foi gravado. "
                           "Feche e abra o programa novamente."},
        {i18n::Spanish, "Se perdió la conexión con la base de datos. No se grabó nada de esta operación. "
                        "Cierre el programa y ábralo nuevamente."},
        {i18n::English, "The connection to the database was lost. Nothing of this operation was saved. "
                        "Close the program and open it again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The previous case left the session dead, so this reconnects. It also puts Portuguese
        // back, which is why the case's language is set after it.
        SetUp();
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(c.language);
        library->endSession();

        Shown gravacao, consulta, outroErro;
        const QStringList windows = clickFailing(
            [] {
                run(QStringLiteral("insert into orven_fis.empresa (codigo_empresa, razao_social) "
                                   "values (91, 'Perdida')"));
            },
            copyAndPressEnter(gravacao));
        // Taken before the next click, because the following error replaces the technical text in
        // the window.
        const QString tecnica = F_Erro->MensagemTecnica();
        clickFailing([] { run(QStringLiteral("select 1")); }, copyAndPressEnter(consulta));
        // This error has nothing to do with the database, yet the memo must tell of the lost
        // connection. Its own message is expected only as the technical text.
        clickFailing([] { throw std::runtime_error("Registro não encontrado"); },
                     copyAndPressEnter(outroErro));

        EXPECT_EQ(windows, QStringList{QStringLiteral("F_Erro")});
        for (const Shown* shown : {&gravacao, &consulta, &outroErro})
            EXPECT_EQ(shown->memo, QString::fromUtf8(c.text));
        // These are the words PostgreSQL sends to a session that another one terminates; they
        // reach the program with the first statement after that.
        EXPECT_TRUE(tecnica.contains(QStringLiteral("terminating connection due to administrator command")))
            << tecnica.toStdString();
        EXPECT_TRUE(tecnica.contains(QStringLiteral("Comando: insert into orven_fis.empresa")))
            << tecnica.toStdString();
        EXPECT_TRUE(gravacao.clipboard.startsWith(
            QStringLiteral("****** Mensagem Exibida ******\n%1\n").arg(QString::fromUtf8(c.text))));
        EXPECT_TRUE(outroErro.clipboard.endsWith(
            QStringLiteral("****** Mensagem Técnica ******\nRegistro não encontrado\n")));
    }

    SetUp(); // reconnects, as the user does by opening the program again
    // The sentence promised that nothing was stored, and the count over the new connection proves
    // it for company 91.
    EXPECT_EQ(
        library->value(QStringLiteral("select count(*) from orven_fis.empresa where codigo_empresa = 91"))
            .toInt(),
        0);
    Shown shown;
    // An ordinary error gets its ordinary sentence again, so the lost state does not outlast the
    // reconnect.
    clickFailing([] { run(QStringLiteral("select 1/0")); }, copyAndPressEnter(shown));
    EXPECT_EQ(shown.memo, QStringLiteral("Divisão por zero."));
}

// Data that could not be read in one snapshot (the server's serialization failure) and a snapshot that
// could not begin inside another window's open transaction tell the user, in the library's language, what
// to do; the server's words stay in the technical text.
TEST_F(ErroTest, aSnapshotBrokenOrRefusedIsToldInTheLibrarysLanguage)
{
    const struct {
        int language;
        QString broken;
        QString refused;
    } cases[] = {
        {i18n::Portuguese,
         QStringLiteral(
             "Outro usuário alterou os dados enquanto esta operação os lia, e eles não puderam ser "
             "lidos num só momento. Nada desta operação foi gravado. Execute-a novamente."),
         QStringLiteral("Esta operação lê os dados num só momento e não pode começar enquanto outra tela tem "
                        "alterações não gravadas. Grave ou cancele essas alterações e execute-a novamente.")},
        {i18n::Spanish,
         QStringLiteral("Otro usuario modificó los datos mientras esta operación los leía, y no se pudieron "
                        "leer en un solo momento. No se grabó nada de esta operación. Ejecútela nuevamente."),
         QStringLiteral("Esta operación lee los datos en un solo momento y no puede empezar mientras otra "
                        "pantalla tiene cambios sin grabar. Grabe o cancele esos cambios y ejecútela "
                        "nuevamente.")},
        {i18n::English,
         QStringLiteral("Another user changed the data while this operation was reading them, so they could "
                        "not be read as of one moment. Nothing of this operation was saved. Run it again."),
         QStringLiteral("This operation reads the data as of one moment and cannot start while another "
                        "window has unsaved changes. Save or cancel those changes and run it again.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        DataModule_Library->SetIdioma(c.language);
        Shown broken, refused;
        clickFailing(
            [] {
                // Raising the condition by name gives the server's real SQLSTATE, 40001, without
                // having to stage two sessions that update the same rows.
                run(QStringLiteral(
                    "do $$ begin raise exception 'could not serialize access due to concurrent "
                    "update' using errcode = 'serialization_failure'; end $$"));
            },
            copyAndPressEnter(broken));
        const QString tecnica = F_Erro->MensagemTecnica();
        database().startTransaction();
        // The open transaction stands for another window's unsaved changes. The snapshot's
        // constructor must throw and leave that transaction open, as the next line checks, since
        // ending it would decide over those changes.
        clickFailing([] { db::Snapshot snapshot(database()); }, copyAndPressEnter(refused));
        EXPECT_TRUE(database().inTransaction());
        database().rollback();

        EXPECT_EQ(broken.memo, c.broken);
        EXPECT_EQ(refused.memo, c.refused);
        // Only the beginning is compared, because the statement follows in the technical text.
        EXPECT_TRUE(tecnica.startsWith(QStringLiteral("could not serialize access due to concurrent update\n"
                                                      "SQLSTATE: 40001")))
            << tecnica.toStdString();
    }
}

TEST_F(ErroTest, anErrorRaisedWhileTheWindowShowsGoesToAPlainMessageBox)
{
    QString boxText;
    QString memo;
    // The answering function is called twice, one call inside the other: first for F_Erro, and
    // during that call for the message box raised by the second error. The box is tested for first
    // so that the inner call ends there.
    const QStringList windows = clickFailing([] { throw std::runtime_error("primeiro erro"); },
                                             [&](QWidget* window) {
                                                 if (auto* box = qobject_cast<QMessageBox*>(window)) {
                                                     boxText = box->text();
                                                     return closeWindow(box);
                                                 }
                                                 // ui::guard passes the exception on to the handler
                                                 // while F_Erro is still open. When it returns the
                                                 // box has been closed, and the memo must still hold
                                                 // the first error.
                                                 ui::guard([] { throw std::runtime_error("segundo erro"); });
                                                 memo = F_Erro->Memo1->toPlainText();
                                                 F_Erro->SpeedButton1->click();
                                             });

    EXPECT_EQ(windows, (QStringList{QStringLiteral("F_Erro"), QStringLiteral("QMessageBox")}));
    EXPECT_EQ(boxText, QStringLiteral("segundo erro"));
    EXPECT_EQ(memo, QStringLiteral("primeiro erro")) << "the window keeps the first error";
    EXPECT_EQ(F_Erro->MensagemTecnica(), QStringLiteral("primeiro erro"));
}

// The accounting marker is looked for in the error's text, case-sensitively.
TEST_F(ErroTest, theAccountingMarkerListsTheInconsistenciesThenClearsThem)
{
    struct Case {
        const char* message;
        int rows;
        QStringList windows;
        int rowsAfter;
    };
    const QString lista = QStringLiteral("F_ProcessarContabilizacaoInconsistencia");
    // With the marker and two rows only the list opens, and the rows are gone afterwards. With the
    // marker and no rows no window opens at all. With the marker in small letters the error is an
    // ordinary one: F_Erro opens and the row stays.
    const Case cases[] = {
        {"ORA-20001: CTB_ONLINE - lançamento sem conta", 2, {lista}, 0},
        {"CTB_ONLINE", 0, {}, 0},
        {"ORA-20001: ctb_online - lançamento sem conta", 1, {QStringLiteral("F_Erro")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SetUp();
        gravaInconsistencias(c.rows);
        // Starts at -1 to tell a list that never opened from one that opened empty.
        int listed = -1;
        QString footer;
        const QStringList windows = clickFailing(
            [&] { throw db::DatabaseError(QString::fromUtf8(c.message)); },
            [&](QWidget* window) {
                // Count and footer are read while the window is open, because the rows are cleared
                // once it has closed. This lista is the window and hides the string of the same
                // name outside.
                if (auto* lista = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(window)) {
                    listed = lista->Q_Inconsistencia->recordCount();
                    footer = lista->cxGrid1->footerText(0);
                }
                closeWindow(window);
            });
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(inconsistencias(), c.rowsAfter);
        if (windows.contains(lista)) {
            EXPECT_EQ(listed, c.rows);
            EXPECT_EQ(footer, QStringLiteral("Total:%1").arg(c.rows));
        }
    }
}

TEST_F(ErroTest, aFailureWhileListingStillClearsAndLeavesTheHandler)
{
    // Without the select right the list cannot be read, while a plain delete of all rows needs
    // only the delete right. So the listing fails and the clearing can still succeed.
    gravaInconsistencias(2);
    testsupport::testDatabase().exec(
        "revoke select on orven_fis.inconsistencia_contabilizacao from current_user, orven_user");
    QStringList windows;
    {
        testsupport::ModalAnswers answers(closeWindow);
        // Translate is called directly because the click would hand the exception to the handler
        // again; here the test sees it come out.
        EXPECT_THROW(F_Erro->Translate(db::DatabaseError(QStringLiteral("CTB_ONLINE"))), db::DatabaseError);
        windows = answers.names();
    }
    // Must come before the count below, which reads the same table, and before any other test that
    // lists it.
    testsupport::testDatabase().exec(
        "grant select on orven_fis.inconsistencia_contabilizacao to current_user, orven_user");

    EXPECT_TRUE(windows.isEmpty());
    EXPECT_EQ(inconsistencias(), 0);
}

} // namespace

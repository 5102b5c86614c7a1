/*
 * Drives an edit window through whole modal runs on a live database and checks what each run
 * leaves in the window, in the cached dataset and in the tables. A test hands its steps to
 * during(), then calls AlteraRegistro, NovoRegistro or ConsultaRegistro; that call shows the
 * window and the steps click and type inside it, so results are carried out in local variables and
 * checked afterwards. The bound library, its host connection and the two tables are shared by the
 * suite: SetUp resets rows, rights and language, and a test that alters the schema has to restore
 * it.
 */
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "C_DetailGrid5.h"
#include "ModalAnswers.h"
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_ORVEN.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/UpdateSql.h"
#include "grid/Grid.h"
#include "i18n/Dispatcher.h"
#include "ui/ControlLock.h"
#include "ui/DbLineEdit.h"
#include "ui/Focus.h"

namespace {

// Shared by the suite. nameOf() and rowsIn() read through the same session the window writes in,
// so they would see uncommitted rows too; a row count alone does not prove that a save was
// committed.
BoundLibrary* library = nullptr;

/// An edit window over a record of teste_detalhe: two edits, a child grid over the record's notes that
/// writes at once, a button of its own for the child list, two choices bound to no field (a port and
/// whether it is used) whose rule the test may run, and a filter of the notes listed.
class Detalhe : public TF_DetailGrid5 {
public:
    explicit Detalhe(QWidget* owner)
        : TF_DetailGrid5(owner)
        , edtNome(new ui::DbLineEdit(ClientArea))
        , edtValor(new ui::DbLineEdit(ClientArea))
        , Grade(new grid::Grid(ClientArea))
        , btnNota(new QPushButton(QStringLiteral("Nota"), ClientArea))
        , ckbPorta(new QCheckBox(QStringLiteral("Usa porta"), ClientArea))
        , cmbPorta(new QComboBox(ClientArea))
        , cmbFiltro(new QComboBox(ClientArea))
    {
        auto* layout = new QVBoxLayout(ClientArea);
        layout->addWidget(edtNome);
        layout->addWidget(edtValor);
        layout->addWidget(Grade);
        layout->addWidget(btnNota);
        layout->addWidget(ckbPorta);
        layout->addWidget(cmbPorta);
        layout->addWidget(cmbFiltro);
        cmbPorta->addItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
        cmbFiltro->addItems({QStringLiteral("Todas"), QStringLiteral("Recentes")});
        // The mark is what sets this combo apart from cmbPorta, which a read-only view locks.
        ui::markAsFilter(cmbFiltro);
        // The window's own FormShow() runs first and the test's rule after it. aoMostrar is looked
        // up at each show, so a test may set it long after the window was made.
        onShow = [this] {
            FormShow();
            if (aoMostrar)
                aoMostrar();
        };
        edtNome->setDataSource(&DS);
        edtNome->setDataField(QStringLiteral("nome"));
        edtValor->setDataSource(&DS);
        edtValor->setDataField(QStringLiteral("valor"));
        ui::setOnExit(edtNome, [this] { ++exits; });
        FirstTabField = edtNome;

        // This query keeps no cached updates, unlike the fixture's Q, and has SQL for modifying
        // only.
        useDataBase(Q_Nota);
        Q_Nota.setSql({QStringLiteral("select id, id_detalhe, nota from teste_nota order by id")});
        UPD_Nota.modifySql() << QStringLiteral("update teste_nota set nota = :nota where id = :old_id");
        Q_Nota.setUpdateObject(&UPD_Nota);
        DS_Nota.setDataSet(&Q_Nota);
        Grade->setDataSource(&DS_Nota);
        Grade->addActions(PopupMenu2->actions());
        // Runs while the fixture is being constructed, so teste_nota must exist by then. SetUp
        // comes later: the notes read here are those from before it refilled the table.
        Q_Nota.open();
    }

    db::DataSource DS;
    db::Query Q_Nota;
    db::UpdateSql UPD_Nota;
    db::DataSource DS_Nota;
    ui::DbLineEdit* edtNome;
    ui::DbLineEdit* edtValor;
    grid::Grid* Grade;
    QPushButton* btnNota;
    QCheckBox* ckbPorta;
    QComboBox* cmbPorta;
    QComboBox* cmbFiltro;
    // How often edtNome's exit handler ran; a test sets it to 0 just before the step it wants to
    // count.
    int exits = 0;
    /// A rule of the window's show handler.
    std::function<void()> aoMostrar;
};

// Reads the stored name, not the dataset's. Without such a record the result is an empty string.
QString nameOf(qint64 id)
{
    return library->value(QStringLiteral("select nome from teste_detalhe where id = %1").arg(id)).toString();
}

// The table name goes into the SQL text as it is, so pass only a literal name.
int rowsIn(const char* table)
{
    return library->value(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))).toInt();
}

class DetailGrid5 : public ::testing::Test {
protected:
    // Runs before the first fixture is constructed, which matters because Detalhe's constructor
    // already opens a query on teste_nota through the bound library.
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->bind();
        // The constraints are what make saves and deletes fail on demand: a second record with the
        // same `nome` breaks the unique key, and a record that has a note cannot be deleted.
        library->exec(
            "create table teste_detalhe (id int primary key, nome varchar(30) unique, valor numeric);"
            "create table teste_nota (id int primary key,"
            " id_detalhe int references teste_detalhe, nota varchar(30))");
    }
    static void TearDownTestSuite()
    {
        delete library;
        library = nullptr;
    }

    void SetUp() override
    {
        // The foreign key sets the order: notes are deleted before their records and inserted
        // after them. Record 2 has the one note, record 1 has none.
        library->exec("delete from teste_nota; delete from teste_detalhe;"
                      "insert into teste_detalhe values (1, 'A', 10), (2, 'B', 20);"
                      "insert into teste_nota values (1, 2, 'nota')");
        library->setRights(0, 0, 0);
        // The language belongs to the shared library, so one that an earlier test chose would
        // otherwise still be active.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::Portuguese);
        // Errors raised by a click inside the modal run end up here instead of in the test's body;
        // the tests check the count and the last message.
        ui::application().setExceptionHandler([this](const std::exception& e) {
            ++reported;
            lastError = QString::fromUtf8(e.what());
        });

        useDataBase(Q);
        Q.setSql({QStringLiteral("select id, nome, valor from teste_detalhe order by id")});
        // Posted changes stay in the dataset until the window saves them, so a failed save can
        // leave a change pending.
        Q.setCachedUpdates(true);
        UPD.modifySql() << QStringLiteral(
            "update teste_detalhe set nome = :nome, valor = :valor where id = :old_id");
        UPD.insertSql() << QStringLiteral(
            "insert into teste_detalhe (id, nome, valor) values (:id, :nome, :valor)");
        UPD.deleteSql() << QStringLiteral("delete from teste_detalhe where id = :old_id");
        Q.setUpdateObject(&UPD);
        // Starts at 100, clear of records 1 and 2, so the first new record of a test is found with
        // nameOf(100).
        Q.onNewRecord = [this](db::DataSet& d) { d.fieldByName(QStringLiteral("id")).setValue(nextId++); };
        // The tests' business rule. It fails at the post, before the record reaches the server.
        Q.beforePost = [](db::DataSet& d) {
            if (d.fieldByName(QStringLiteral("nome")).isNull())
                throw db::DatabaseError(QStringLiteral("Informe o nome"));
        };
        Q.open();
        w->DS.setDataSet(&Q);
    }
    // The handler captures this fixture, which is destroyed right after the test, while the
    // application object lives on.
    void TearDown() override { ui::application().setExceptionHandler({}); }

    /// Runs `steps` in the window's next modal run; closes it afterwards, without the close question, when
    /// it is still open, and tells in `leftOpen`.
    void during(std::function<void()> steps)
    {
        // Kept in a member because the window opens only after during() has returned. A later call
        // replaces the earlier steps.
        answers = std::make_unique<testsupport::ModalAnswers>([this, steps](QWidget* window) {
            // Steps are accepted for `w` alone. When they bring up a question or an error window,
            // they need a ModalAnswers of their own around that action.
            ASSERT_EQ(window, w.get());
            steps();
            // Taken before the forced close below, so it tells whether the steps themselves closed
            // the window.
            leftOpen = w->isVisible();
            if (leftOpen)
                w->QDialog::done(ui::mrCancel);
        });
    }

    // Selecting everything first makes the keys replace the old text instead of adding to it. The
    // keys go through the widget, so a read-only edit ignores them as it would a user's.
    void type(ui::DbLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    db::Query Q;
    db::UpdateSql UPD;
    int nextId = 100;
    int reported = 0;
    QString lastError;
    bool leftOpen = false;
    // Declared after Q, so the window goes first and its data source does not outlive the dataset
    // it points at. `answers` refers to the window and goes before both.
    std::unique_ptr<Detalhe> w{ui::create<Detalhe>(nullptr)};
    std::unique_ptr<testsupport::ModalAnswers> answers;
};

TEST_F(DetailGrid5, ARuleThatFailsOnSaveRollsBackAndKeepsTheRecordInTheOpenWindow)
{
    // The start values are the opposite of the expected ones, so the test also fails if its steps
    // never ran.
    bool inTransaction = true;
    db::DataSetState state = db::DataSetState::Browse;
    during([&] {
        w->B_Grava->click();
        inTransaction = library->host.inTransaction();
        state = Q.state();
    });
    w->NovoRegistro(Q);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(lastError, "Informe o nome");
    EXPECT_TRUE(leftOpen);
    EXPECT_FALSE(inTransaction);
    EXPECT_EQ(state, db::DataSetState::Insert);
    EXPECT_EQ(rowsIn("teste_detalhe"), 2);
    EXPECT_EQ(Q.recordCount(), 2) << "the unsaved record is discarded after the run";
}

// Record 1 is renamed to "B", which record 2 holds, so the first save fails on the unique key.
// Renaming record 2 to 'Z' frees the name, and the second save sends the same cached change
// without anything being typed again.
TEST_F(DetailGrid5, AnApplyFailureKeepsTheChangeCachedAndTheNextSaveAppliesIt)
{
    Q.first();
    bool pending = false;
    db::DataSetState state = db::DataSetState::Browse;
    during([&] {
        type(w->edtNome, "B"); // taken by record 2
        w->B_Grava->click();
        pending = Q.updatesPending();
        state = Q.state();
        library->exec("update teste_detalhe set nome = 'Z' where id = 2");
        w->B_Grava->click();
    });
    w->AlteraRegistro(Q);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(pending);
    EXPECT_EQ(state, db::DataSetState::Edit);
    EXPECT_FALSE(leftOpen) << "the second save closes the window";
    EXPECT_EQ(nameOf(1), "B");
    EXPECT_FALSE(Q.updatesPending());
    EXPECT_FALSE(library->host.inTransaction());
}

// The dataset starts with two records and the new one makes three. The click without a name must
// not add another; after "C" is saved the next empty record makes four. That last one is not
// stored, so the table ends with three.
TEST_F(DetailGrid5, NovoSavesAndStartsTheNextRecordOnlyWhenTheRulesPass)
{
    int countAfterFailure = 0;
    int countAfterSave = 0;
    during([&] {
        w->B_Novo->click(); // no name
        countAfterFailure = Q.recordCount();
        type(w->edtNome, "C");
        w->B_Novo->click();
        countAfterSave = Q.recordCount();
        EXPECT_EQ(Q.state(), db::DataSetState::Insert);
        EXPECT_TRUE(Q.fieldByName("nome").isNull()) << "a fresh record";
    });
    w->NovoRegistro(Q);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(countAfterFailure, 3) << "still the one new record";
    EXPECT_EQ(countAfterSave, 4);
    EXPECT_EQ(rowsIn("teste_detalhe"), 3);
    EXPECT_EQ(nameOf(100), "C");
}

TEST_F(DetailGrid5, EscAfterTypingRunsTheExitOnceThenAsksAndFollowsTheAnswer)
{
    struct Case {
        const char* answer;
        bool staysOpen;
        QString savedName;
    };
    // The order matters: the first two answers leave record 1 as "A" for the next case, while
    // "&Sim" stores "Novo" and so comes last.
    const Case cases[] = {{"Cancelar", true, "A"}, {"&Não", false, "A"}, {"&Sim", false, "Novo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Q.first();
        QStringList questions;
        QString shownText;
        bool open = false;
        during([&] {
            type(w->edtNome, "Novo");
            // Typing may move the focus; from here on only the exit caused by Esc is counted.
            w->exits = 0;
            // Must be in place before the key is sent: keyClick returns only when the question has
            // been answered.
            testsupport::ModalAnswers question(testsupport::pressButtons({QString::fromUtf8(c.answer)}));
            QTest::keyClick(w->edtNome, Qt::Key_Escape);
            questions = question.texts();
            open = w->isVisible();
            shownText = w->edtNome->text();
        });
        w->AlteraRegistro(Q);
        EXPECT_EQ(w->exits, 1);
        EXPECT_EQ(questions, QStringList{"Dados alterados. Deseja gravar o registro?"});
        EXPECT_EQ(open, c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(shownText, "Novo");
        }
        // With "Cancelar" the window stays open with the typed text, and during() then closes it
        // without saving, so the stored name is still "A".
        EXPECT_EQ(nameOf(1), c.savedName);
        EXPECT_EQ(Q.fieldByName("nome").asString(), c.savedName);
        EXPECT_EQ(reported, 0);
    }
}

TEST_F(DetailGrid5, ExcluiRegistroDeletesOnlyOnYesAndAFailedDeleteBringsTheRecordBack)
{
    struct Case {
        const char* name;
        qint64 id;
        const char* answer;
        bool fails;
        int rowsAfter;
    };
    // The case that really deletes comes last, since the others expect both records. Record 2
    // fails because the note refers to it.
    const Case cases[] = {
        {"No", 1, "&Não", false, 2},
        {"Yes, referenced by a note", 2, "&Sim", true, 2},
        {"Yes", 1, "&Sim", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ExcluiRegistro acts on the current record, so the case's record is made current first.
        ASSERT_TRUE(Q.locate("id", {c.id}));
        // Looked at while the box is open: a transaction begun before the question would stay open
        // for as long as the user thinks.
        bool transactionWhileAsking = true;
        const auto press = testsupport::pressButtons({QString::fromUtf8(c.answer)});
        testsupport::ModalAnswers question([&](QWidget* box) {
            transactionWhileAsking = library->host.inTransaction();
            press(box);
        });
        // There is no modal edit window around this call, so the error reaches the caller directly
        // instead of the application's handler.
        if (c.fails)
            EXPECT_THROW(w->ExcluiRegistro(Q, true, 0), db::ForeignKeyViolation);
        else
            w->ExcluiRegistro(Q, true, 0);
        EXPECT_EQ(question.texts(), QStringList{"Deseja excluir registro?"});
        EXPECT_FALSE(transactionWhileAsking);
        EXPECT_FALSE(library->host.inTransaction());
        EXPECT_EQ(rowsIn("teste_detalhe"), c.rowsAfter);
        EXPECT_EQ(Q.recordCount(), c.rowsAfter);
        EXPECT_FALSE(Q.updatesPending());
        if (c.fails) {
            EXPECT_TRUE(Q.locate("id", {c.id})) << "the record reappears";
        }
    }
    EXPECT_FALSE(w->isVisible());
}

// The backend ends itself while the save's COMMIT runs (a deferred trigger, on this session only): the
// error window tells, in the library's language, that the save may or may not have been stored; nothing
// stays pending, and a save after reconnecting sends nothing again.
TEST_F(DetailGrid5, ACommitWhoseConnectionGoesIsToldInTheLibrarysLanguageAndNothingIsSentTwice)
{
    // Being deferred, the trigger lets the INSERT succeed and fires during COMMIT. The second
    // argument of current_setting gives null instead of an error when the setting is missing, so
    // sessions that have not set it commit as usual.
    library->exec(R"(create function teste_encerra() returns trigger language plpgsql as $$
                     begin
                       if current_setting('teste.encerra', true) = 'sim' then
                         perform pg_terminate_backend(pg_backend_pid());
                       end if;
                       return null;
                     end $$;
                     create constraint trigger teste_encerra after insert on teste_detalhe
                       deferrable initially deferred for each row execute function teste_encerra())");
    // Undoes the schema change however the test is left; the table is shared with the tests that
    // follow.
    const auto rebind = qScopeGuard([] {
        library->bind();
        library->exec("drop trigger teste_encerra on teste_detalhe; drop function teste_encerra()");
    });
    ui::application().setExceptionHandler([](const std::exception& e) { F_Erro->Translate(e); });
    struct Case {
        int language;
        const char* text;
    };
    const Case cases[] = {
        {i18n::Portuguese, "A conexão com o banco de dados caiu enquanto a gravação era confirmada: os dados "
                           "podem ou não ter sido gravados. Feche a tela, abra os dados de novo e confira-os "
                           "antes de gravar outra vez."},
        {i18n::Spanish,
         "Se perdió la conexión con la base de datos mientras se confirmaba la grabación: los "
         "datos pueden haber sido grabados o no. Cierre la pantalla, abra los datos nuevamente "
         "y revíselos antes de grabar otra vez."},
        {i18n::English,
         "The connection to the database was lost while the save was being confirmed: the data "
         "may or may not have been saved. Close the window, open the data again and check it "
         "before saving again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The setting lives in the session and is lost with it, so it is set again for each
        // language and the new connection's saves are not hit.
        library->exec("set teste.encerra = 'sim'");
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(c.language);
        QString shown;
        QString technical;
        bool pending = true;
        during([&] {
            type(w->edtNome, "C");
            // Closes whatever modal window comes up, so that the run cannot hang, but reads the
            // texts from the error window alone.
            testsupport::ModalAnswers error([&](QWidget* modal) {
                if (modal == F_Erro) {
                    shown = F_Erro->Memo1->toPlainText();
                    technical = F_Erro->MensagemTecnica();
                }
                modal->close();
            });
            w->B_Grava->click();
            pending = Q.updatesPending();
        });
        w->NovoRegistro(Q);
        EXPECT_EQ(shown.toStdString(), c.text);
        // 08007 is the standard SQLSTATE for a transaction whose outcome is unknown, as opposed to
        // one known to have failed.
        EXPECT_TRUE(technical.contains(QStringLiteral("SQLSTATE: 08007"))) << technical.toStdString();
        EXPECT_FALSE(pending);

        // A new connection under the same datasets, as they were when the error came.
        library->host.close();
        library->host.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        // Adopts the new connection directly because bind() would close the datasets, and then
        // Grava() would have nothing left to send and prove nothing.
        DataModule_Library->Database1->adopt(library->host.handle());
        w->Grava();
        EXPECT_EQ(rowsIn("teste_detalhe"), 2) << "the row whose save is in doubt was not sent again";
    }
}

// The session's server process ends while a new record is typed: saving it, and saving again, tells in the
// library's language that the connection was lost (the driver's words kept apart), and nothing is stored.
TEST_F(DetailGrid5, SavingOnALostConnectionTellsItInTheLibrarysLanguageAndStoresNothing)
{
    ui::application().setExceptionHandler([](const std::exception& e) { F_Erro->Translate(e); });
    for (int language : {i18n::Portuguese, i18n::Spanish, i18n::English}) {
        SCOPED_TRACE(language);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
        QStringList shown;
        QStringList technical;
        during([&] {
            type(w->edtNome, "C");
            // The session ends after the typing and before the save, so the save is the first to
            // notice the loss.
            library->endSession();
            testsupport::ModalAnswers error([&](QWidget* modal) {
                ASSERT_EQ(modal, F_Erro);
                shown << F_Erro->Memo1->toPlainText();
                technical << F_Erro->MensagemTecnica();
                F_Erro->SpeedButton1->click();
            });
            w->B_Grava->click();
            // The second click shows that the window is still usable after the error and that the
            // message does not change on a repeated save.
            w->B_Grava->click();
        });
        w->NovoRegistro(Q);
        library->reconnect();
        Q.open(); // binding again closed it

        const QString text = db::ConnectionLost::text(language);
        // One text for each of the two clicks. The failing command is BEGIN, so the insert itself
        // was never sent.
        EXPECT_EQ(shown, QStringList({text, text}));
        for (const QString& t : technical)
            EXPECT_TRUE(t.contains(QStringLiteral("Detalhe: FATAL:  terminating connection")) &&
                        t.endsWith(QStringLiteral("Comando: BEGIN")))
                << t.toStdString();
        EXPECT_EQ(rowsIn("teste_detalhe"), 2);
    }
}

/// The enabled state of each write action of the window, and whether its grid and its edit take typing.
struct Actions {
    // actionsOf() and the expected values fill these by position, so a change of order here has to
    // be made there too.
    bool novo, grava, sair, nota, adiciona, gridEditable, typing;
    bool operator==(const Actions&) const = default;
};

// Lets a failed comparison print the states by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Actions& a)
{
    return out << "novo " << a.novo << " grava " << a.grava << " sair " << a.sair << " nota " << a.nota
               << " adiciona " << a.adiciona << " grid " << a.gridEditable << " typing " << a.typing;
}

// Takes one snapshot of the window while it is shown. Each main button must agree with its menu
// action, so only the button's state goes into the result.
Actions actionsOf(const Detalhe& w)
{
    EXPECT_EQ(w.B_Novo->isEnabled(), w.Novo1->isEnabled());
    EXPECT_EQ(w.B_Grava->isEnabled(), w.Grava1->isEnabled());
    EXPECT_EQ(w.B_Sair->isEnabled(), w.Sair1->isEnabled());
    return {w.B_Novo->isEnabled(),    w.B_Grava->isEnabled(), w.B_Sair->isEnabled(),   w.btnNota->isEnabled(),
            w.Adiciona1->isEnabled(), !w.Grade->isReadOnly(), !w.edtNome->isReadOnly()};
}

TEST_F(DetailGrid5, RightsDecideWhatTheEditWindowOffers)
{
    struct Case {
        const char* name;
        int noInsert, noUpdate;
        Actions expected;
    };
    // Without the insert right only "novo" is lost. Without the update right the whole window is a
    // view in which just "sair" works, whatever the insert right says.
    const Case cases[] = {
        {"all granted", 0, 0, {true, true, true, true, true, true, true}},
        {"no insert", 1, 0, {false, true, true, true, true, true, true}},
        {"no update: read-only view", 0, 1, {false, false, true, false, false, false, false}},
        {"no insert, no update", 1, 1, {false, false, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        library->setRights(c.noInsert, c.noUpdate, 0);
        Q.first();
        Actions seen{};
        bool asked = false;
        during([&] {
            seen = actionsOf(*w);
            // The rest applies to read-only views: keys typed there must not change the record, so
            // Esc has nothing to ask about.
            if (!c.noUpdate)
                return;
            type(w->edtNome, "Lido");
            // A question would block Esc: answer it, and tell.
            testsupport::ModalAnswers question([](QWidget* box) { static_cast<QDialog*>(box)->reject(); });
            QTest::keyClick(w->edtNome, Qt::Key_Escape);
            asked = !question.shown.empty();
        });
        w->AlteraRegistro(Q);
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(asked) << "a read-only view never asks";
        EXPECT_EQ(Q.state(), db::DataSetState::Browse);
        EXPECT_EQ(Q.fieldByName("nome").asString(), "A");
        EXPECT_EQ(nameOf(1), "A");
    }
}

// The missing update right makes a view of an existing record only. A new one needs the insert
// right, which is granted here, so Esc still asks and "&Sim" stores it as record 100.
TEST_F(DetailGrid5, ANewRecordTypedWithoutTheUpdateRightIsStillOfferedForSavingOnClose)
{
    library->setRights(0, 1, 0);
    QStringList questions;
    during([&] {
        type(w->edtNome, "C");
        testsupport::ModalAnswers question(testsupport::pressButtons({QStringLiteral("&Sim")}));
        QTest::keyClick(w->edtNome, Qt::Key_Escape);
        questions = question.texts();
    });
    w->NovoRegistro(Q);
    EXPECT_EQ(questions, QStringList{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(nameOf(100), "C");
    EXPECT_EQ(reported, 0);
}

TEST_F(DetailGrid5, AFailingRightsQueryStopsTheWindowBeforeItShows)
{
    // Renaming the function makes the rights query fail with a real server error; the guard below
    // gives the name back for the tests that follow.
    library->exec("alter function pkg_orven.get_no_update() rename to get_no_update_off");
    const auto restore = qScopeGuard(
        [] { library->exec("alter function pkg_orven.get_no_update_off() rename to get_no_update"); });
    // Would close the window if it did open, so that a failure shows up in `opened.shown` instead
    // of as a hang.
    testsupport::ModalAnswers opened([&](QWidget*) { w->QDialog::done(ui::mrCancel); });
    Q.first();
    EXPECT_THROW(w->AlteraRegistro(Q), db::DatabaseError);
    EXPECT_THROW(w->NovoRegistro(Q), db::DatabaseError);
    EXPECT_TRUE(opened.shown.empty());
    EXPECT_EQ(Q.state(), db::DataSetState::Browse);
}

TEST_F(DetailGrid5, TwoReadOnlyViewsThenANewRecordGiveTheWindowItsStatesBack)
{
    w->btnNota->setEnabled(false); // as designed: only the window enables it
    library->setRights(0, 1, 0);
    // Two views in a row, because the second must not take states left disabled by the first for
    // the window's own and restore those later.
    for (int view = 0; view < 2; ++view) {
        Q.first();
        // No steps are needed: the run only has to open, and during() closes it.
        during([] {});
        w->AlteraRegistro(Q);
    }
    library->setRights(0, 0, 0);
    Actions seen{};
    during([&] {
        seen = actionsOf(*w);
        type(w->edtNome, "C");
        w->B_Grava->click();
    });
    w->NovoRegistro(Q);
    // Everything is back except "nota", which was already disabled before the first view and has
    // to stay so.
    EXPECT_EQ(seen, (Actions{true, true, true, false, true, true, true}));
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(nameOf(100), "C");
}

// A read-only view parks only the window's own actions: a button that opens a child record to be seen stays
// usable, and an edit window that it owns keeps its own states (its "&Sair" closes it).
TEST_F(DetailGrid5, AReadOnlyViewLeavesItsViewButtonsAndTheWindowsItOwns)
{
    Detalhe* filho = ui::create<Detalhe>(w.get());
    filho->DS.setDataSet(&Q);
    // Being in this list is what keeps the button enabled in the view: "nota" is true below, but
    // false for the same rights in RightsDecideWhatTheEditWindowOffers.
    w->BotoesConsulta.append(w->btnNota);
    library->setRights(0, 1, 0);
    Actions seen{};
    Actions seenOfChild{};
    during([&] {
        seen = actionsOf(*w);
        seenOfChild = actionsOf(*filho);
    });
    Q.first();
    w->AlteraRegistro(Q);
    EXPECT_EQ(seen, (Actions{false, false, true, true, false, false, false}));
    EXPECT_EQ(seenOfChild, (Actions{true, true, true, true, true, true, true}));
}

// Being disabled is not enough: the control's background must also be the application's button
// colour instead of the usual edit colour.
bool looksLocked(const QWidget* control)
{
    return !control->isEnabled() &&
           control->palette().color(QPalette::Base) == QApplication::palette(control).color(QPalette::Button);
}

// Every control that changes a value is locked in a read-only view and looks it, bound to a field or not; a
// rule of the window that enables one meanwhile (following the record) does not unlock it, and what the
// window set is what the next editable run shows. A filter, which only chooses what is shown, stays usable.
TEST_F(DetailGrid5, AReadOnlyViewLocksEveryControlThatChangesAValue)
{
    w->cmbPorta->setEnabled(false); // as the window's rule leaves it while the port is not used
    library->setRights(0, 1, 0);
    Q.first();
    during([&] {
        for (const QWidget* control : {static_cast<QWidget*>(w->edtNome), static_cast<QWidget*>(w->edtValor),
                                       static_cast<QWidget*>(w->cmbPorta)})
            EXPECT_TRUE(looksLocked(control)) << control->metaObject()->className();
        EXPECT_FALSE(w->ckbPorta->isEnabled());
        QTest::mouseClick(w->ckbPorta, Qt::LeftButton);
        EXPECT_FALSE(w->ckbPorta->isChecked()) << "a click changes nothing";
        EXPECT_TRUE(w->cmbFiltro->isEnabled());
        QTest::keyClick(w->cmbFiltro, Qt::Key_Down);
        EXPECT_EQ(w->cmbFiltro->currentIndex(), 1) << "the filter chooses";
        // The rule of the choice, as the record would run it.
        w->cmbPorta->setEnabled(true);
        // The rule turns both states round: the combo goes from disabled to enabled and the check
        // box from enabled to disabled. The lock hides this now, and the next editable run must
        // show it.
        w->ckbPorta->setEnabled(false);
        EXPECT_TRUE(looksLocked(w->cmbPorta));
        EXPECT_FALSE(w->ckbPorta->isEnabled());
    });
    w->AlteraRegistro(Q);

    library->setRights(0, 0, 0);
    // Each value starts as the opposite of what is expected below, so steps that never run cannot
    // pass.
    bool edits = false, combo = false, box = true, colour = false;
    during([&] {
        edits = w->edtNome->isEnabled() && w->edtValor->isEnabled();
        combo = w->cmbPorta->isEnabled();
        box = w->ckbPorta->isEnabled();
        colour = w->edtNome->palette().color(QPalette::Base) ==
                 QApplication::palette(w->edtNome).color(QPalette::Base);
    });
    w->NovoRegistro(Q);
    EXPECT_TRUE(edits);
    EXPECT_TRUE(combo) << "the window enabled it during the view";
    EXPECT_FALSE(box) << "the window disabled it during the view";
    EXPECT_TRUE(colour);
}

// What the show's own rules make of the record (a column cleared because its option is off) is no change
// of the user's: closing asks nothing and stores nothing. A change typed beside it is asked about, and Yes
// stores both.
TEST_F(DetailGrid5, ARuleRunOnShowIsNoChangeOfTheUsers)
{
    // Clears `valor` at each show, after FormShow(), so the record differs from the stored row
    // before the user touches anything.
    w->aoMostrar = [this] { Q.fieldByName(QStringLiteral("valor")).setValue(QVariant()); };
    const struct {
        const char* typed;
        QStringList questions;
        const char* stored;
    } cases[] = {
        {"", {}, "A|10"},
        {"Novo", {"Dados alterados. Deseja gravar o registro?"}, "Novo|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Puts the row back as the previous case may have changed it; the query is reopened
        // because it still holds the old values.
        library->exec("update teste_detalhe set nome = 'A', valor = 10 where id = 1");
        Q.close();
        Q.open();
        QStringList questions;
        during([&] {
            if (*c.typed)
                type(w->edtNome, QString::fromUtf8(c.typed));
            testsupport::ModalAnswers question(testsupport::pressButtons({QStringLiteral("&Sim")}));
            QTest::keyClick(w->FirstTabField, Qt::Key_Escape);
            questions = question.texts();
        });
        w->AlteraRegistro(Q);
        EXPECT_EQ(questions, c.questions);
        EXPECT_FALSE(leftOpen);
        // The coalesce is needed because in SQL joining a null to a text gives null, and the name
        // would be lost with it.
        EXPECT_EQ(library
                      ->value(QStringLiteral(
                          "select nome || '|' || coalesce(valor::text, '') from teste_detalhe where id = 1"))
                      .toString(),
                  QString::fromUtf8(c.stored));
    }
}

TEST_F(DetailGrid5, ConsultaRegistroDisablesSavingOnlyForItsRun)
{
    Actions seen{};
    during([&] { seen = actionsOf(*w); });
    w->ConsultaRegistro(Q);
    // Unlike the view for a missing update right, this one turns off just "novo" and "grava"; the
    // grid and the edit still take typing.
    EXPECT_EQ(seen, (Actions{false, false, true, true, true, true, true}));
    EXPECT_TRUE(w->B_Grava->isEnabled());
    EXPECT_TRUE(w->Novo1->isEnabled());
}

TEST_F(DetailGrid5, TheQuestionsAndCaptionsFollowTheLanguage)
{
    // The window already exists when the language changes, so its captions have to change in place
    // and not merely at creation.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::Spanish);
    EXPECT_EQ(w->B_Novo->text(), "&Nuevo");
    EXPECT_EQ(w->Sair1->text(), "&Salir");
    EXPECT_EQ(w->Adiciona1->text(), "&Añade");
    EXPECT_EQ(w->B_Grava->text(), "&Grava");
    // The button is found by its caption, so the answer must be the Spanish "&No" here, not
    // "&Não".
    testsupport::ModalAnswers question(testsupport::pressButtons({QStringLiteral("&No")}));
    w->ExcluiRegistro(Q, true, 0);
    EXPECT_EQ(question.texts(), QStringList{"Desea borrar el registro?"});
    EXPECT_EQ(rowsIn("teste_detalhe"), 2);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::English);
    EXPECT_EQ(w->B_Sair->text(), "E&xit");
}

} // namespace

/*
 * Drives a TF_EntryGrid5 window against a real database table and checks what a user would see:
 * enabled buttons, the SQL after a title click, filter criteria, print titles, Enter handling, and
 * closing during the show. One database serves the whole suite, while rows, rights, language and
 * exception handler are set again before each test. A window reads its rights and rows when it is
 * shown, so a test prepares both first and then calls show(). Errors that the window reports go to
 * a handler that counts them and keeps the last text. The filter and print steps are replaced
 * through the global hooks CriaFiltroGlobal2 and ImprimeListagem5, which are emptied after each
 * test.
 */
#include <functional>
#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "C_EntryGrid5.h"
#include "ModalAnswers.h"
#include "PesquisaSql.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "db/Errors.h"
#include "i18n/Dispatcher.h"
#include "lib_entry.h"

namespace {

BoundLibrary* library = nullptr;

/// A list window over teste_lista with its grid.
class Lista : public TF_EntryGrid5 {
public:
    explicit Lista(QWidget* owner)
        : TF_EntryGrid5(owner)
    {
        setWindowTitle(QStringLiteral("Parâmetros"));
        auto* layout = new QVBoxLayout(ClientArea);
        Grid = new grid::Grid(ClientArea);
        layout->addWidget(Grid);
        Grid->setDataSource(&DS_MainTable);
        Grid->onTitleClick = [this](grid::Column& column) { CliqueTitulo(*Grid, column); };
        MainTable.setSql({QStringLiteral("select id, nome from teste_lista"),
                          QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                          QStringLiteral("order by id")});
        UPD_MainTable.deleteSql() << QStringLiteral("delete from teste_lista where id = :old_id");
    }
};

/// A criteria filter that records the criteria it starts from and, when told to, accepts its own.
class FakeFiltro : public FiltroCriterios {
public:
    // Keeps references to `seen` and `released`, so both must outlive the filter. `run` is held by
    // value, so changing the test's variable later does not affect a filter already built.
    FakeFiltro(QStringList& seen, int& released, std::function<bool(db::Query&)> run)
        : seen_(seen)
        , released_(released)
        , run_(std::move(run))
    {
        useDataBase(criterio_);
        // The `1 = 0` condition yields no rows but still defines five text columns, wide enough
        // for the values that the tests append.
        criterio_.setSql(
            {QStringLiteral("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador,"
                            " rpad(' ',40) valor1, rpad(' ',40) valor2 from dual where 1 = 0")});
        // The rows come from a select on dual with no table behind them, so posted rows have to
        // stay in memory.
        criterio_.setCachedUpdates(true);
    }
    ~FakeFiltro() override { ++released_; }

    db::Query& Q_Criterio() override { return criterio_; }
    // Records the rows before calling run_, because run_ replaces them: a row with campo NOME and
    // valor1 A is noted as "NOMEA". ok_ is assigned only once run_ has returned, so a run_ that
    // throws leaves the filter not accepted.
    void Filtro(db::Query&) override
    {
        seen_.clear();
        for (criterio_.first(); !criterio_.eof(); criterio_.next())
            seen_ << criterio_.fieldByName("campo").asString() + criterio_.fieldByName("valor1").asString();
        ok_ = run_(criterio_);
    }
    bool OK() const override { return ok_; }

private:
    QStringList& seen_;
    int& released_;
    std::function<bool(db::Query&)> run_;
    db::Query criterio_;
    bool ok_ = false;
};

/// Replaces the criteria by one row (campo, valor1) and answers `accept`.
std::function<bool(db::Query&)> criterio(const QString& campo, const QString& valor, bool accept)
{
    // Captures by copy, since the returned function is called after the arguments have gone.
    // Closing and reopening drops the starting rows, because the select itself returns none; the
    // appended row is then the only one.
    return [=](db::Query& q) {
        q.close();
        q.open();
        q.append();
        q.fieldByName("conector").setValue(QStringLiteral("E"));
        q.fieldByName("campo").setValue(campo);
        q.fieldByName("operador").setValue(QStringLiteral("="));
        q.fieldByName("valor1").setValue(valor);
        q.post();
        return accept;
    };
}

class EntryGrid5 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->bind();
        library->exec("create table teste_lista (id int primary key, nome varchar(30))");
    }
    static void TearDownTestSuite()
    {
        delete library;
        library = nullptr;
    }

    void SetUp() override
    {
        // The names run against the ids on purpose: by id the rows are 1, 2, 3, by nome they are
        // 2, 3, 1, so the two orders can be told apart.
        library->exec("delete from teste_lista; insert into teste_lista values (1, 'C'), (2, 'A'), (3, 'B')");
        library->setRights(0, 0, 0);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::Portuguese);
        ui::application().setExceptionHandler([this](const std::exception& e) {
            ++reported;
            lastError = QString::fromUtf8(e.what());
        });
    }
    // The handler captures the fixture and the hooks capture locals of the test by reference, so
    // none of them may stay installed for the next test.
    void TearDown() override
    {
        ui::application().setExceptionHandler({});
        CriaFiltroGlobal2 = {};
        ImprimeListagem5 = {};
    }

    void show()
    {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    // Walks the open table in its current order and leaves the cursor past the last row.
    QList<int> ids()
    {
        QList<int> result;
        for (w->MainTable.first(); !w->MainTable.eof(); w->MainTable.next())
            result << w->MainTable.fieldByName("id").asInteger();
        return result;
    }

    int reported = 0;
    QString lastError;
    // Built with the fixture, after the suite's database is bound but before SetUp has reset rows
    // and rights. That order works because the window reads them only when shown.
    std::unique_ptr<Lista> w{ui::create<Lista>(nullptr)};
};

/// Enabled states of the buttons governed by rights and rows.
struct Buttons {
    bool novo, altera, exclui, print;
    bool operator==(const Buttons&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Buttons& b)
{
    return out << "novo " << b.novo << " altera " << b.altera << " exclui " << b.exclui << " print "
               << b.print;
}

// Besides returning the four states, checks that each button agrees with its menu action and that
// locate, filter and exit stay enabled whatever the rights and rows, so every caller verifies
// these too.
Buttons buttonsOf(const TF_EntryGrid5& w)
{
    EXPECT_EQ(w.B_Novo->isEnabled(), w.Novo1->isEnabled());
    EXPECT_EQ(w.B_Altera->isEnabled(), w.Altera1->isEnabled());
    EXPECT_EQ(w.B_Exclui->isEnabled(), w.Exclui1->isEnabled());
    EXPECT_EQ(w.B_Print->isEnabled(), w.Imprime1->isEnabled());
    for (const QToolButton* always : {w.B_Localiza, w.B_Filtro, w.B_Sair})
        EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
    EXPECT_TRUE(w.Filtro1->isEnabled());
    EXPECT_TRUE(w.Sair1->isEnabled());
    EXPECT_TRUE(w.B_Pesquisa_Principal->isHidden());
    return {w.B_Novo->isEnabled(), w.B_Altera->isEnabled(), w.B_Exclui->isEnabled(), w.B_Print->isEnabled()};
}

TEST_F(EntryGrid5, RightsAndRowsDecideTheButtons)
{
    struct Case {
        const char* name;
        int noInsert, noUpdate, noDelete;
        bool rows;
        Buttons expected;
    };
    // A 1 denies the right. Insert rights alone decide Novo; Altera, Exclui and Print also need a
    // row, and a denied update leaves Altera enabled. The cases without rows must stay last,
    // because nothing refills the table inside the loop.
    const Case cases[] = {
        {"all granted", 0, 0, 0, true, {true, true, true, true}},
        {"no insert", 1, 0, 0, true, {false, true, true, true}},
        {"no update keeps Altera", 0, 1, 0, true, {true, true, true, true}},
        {"no delete", 0, 0, 1, true, {true, true, false, true}},
        {"no rows", 0, 0, 0, false, {true, false, false, false}},
        {"no insert, no rows", 1, 0, 0, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        library->setRights(c.noInsert, c.noUpdate, c.noDelete);
        if (!c.rows)
            library->exec("delete from teste_lista");
        w = std::unique_ptr<Lista>(ui::create<Lista>(nullptr));
        show();
        EXPECT_EQ(buttonsOf(*w), c.expected);
        EXPECT_EQ(reported, 0);
    }
}

TEST_F(EntryGrid5, RightsThatCannotBeReadAreShownAndKeepTheirActionsDisabled)
{
    library->exec("alter function pkg_orven.get_no_delete() rename to get_no_delete_off");
    // The database is shared by the suite, so the function must get its name back even when the
    // test leaves early.
    const auto restore = qScopeGuard(
        [] { library->exec("alter function pkg_orven.get_no_delete_off() rename to get_no_delete"); });
    show();
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(lastError.contains("get_no_delete")) << lastError.toStdString();
    // All four are disabled although the table has three rows and only one right could not be
    // read.
    EXPECT_EQ(buttonsOf(*w), (Buttons{false, false, false, false}));
}

TEST_F(EntryGrid5, TheButtonsFollowTheRowsAndLeaveAHiddenButtonAlone)
{
    w->B_Print->hide();
    // Leaves a single row, so one remove() takes the open window from having rows to having none.
    library->exec("delete from teste_lista where id > 1");
    show();
    EXPECT_EQ(buttonsOf(*w), (Buttons{true, true, true, true}));
    w->MainTable.remove(); // the last row
    EXPECT_EQ(buttonsOf(*w), (Buttons{true, false, false, true}))
        << "the hidden B_Print keeps its state and Imprime1 follows it";
    EXPECT_TRUE(w->B_Print->isHidden());
}

TEST_F(EntryGrid5, TitleClickOrdersThroughTheMarkers)
{
    const QString where = PesquisaSql::WhereMarker;
    const QString orderBy = PesquisaSql::OrderByMarker;
    struct Case {
        const char* name;
        QStringList sql;
        QStringList expected;
        QList<int> ids;
    };
    // In the first case ids 2 (A) and 3 (B) come out alike by id or by nome, so the statement
    // comparison is what shows the new order. In the second all three rows remain and the ids
    // change from 1, 2, 3 to 2, 3, 1.
    const Case cases[] = {
        {"markers: the condition stays",
         {"select id, nome from teste_lista", where, "where id > 1", orderBy, "order by id"},
         {"select id, nome from teste_lista", where, "where id > 1", orderBy, "ORDER BY \"nome\""},
         {2, 3}},
        {"no markers: both are appended",
         {"select id, nome from teste_lista"},
         {"select id, nome from teste_lista", where, orderBy, "ORDER BY \"nome\""},
         {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w = std::unique_ptr<Lista>(ui::create<Lista>(nullptr));
        w->MainTable.setSql(c.sql);
        show();
        for (int click = 0; click < 2; ++click) {      // the same title twice: the same statement
            w->Grid->onTitleClick(w->Grid->column(1)); // nome
            EXPECT_EQ(w->MainTable.sql(), c.expected);
            EXPECT_EQ(ids(), c.ids);
        }
        // Checked after ids() has run to the end of the table: the button depends on there being
        // rows, not on the cursor's place.
        EXPECT_TRUE(w->B_Altera->isEnabled());
    }
    EXPECT_EQ(reported, 0);

    // A title clicked while the list is not open yet (the window shown, its show still opening it) sorts
    // nothing and reports nothing.
    const QStringList sql = w->MainTable.sql();
    w->MainTable.close();
    w->Grid->onTitleClick(w->Grid->column(1));
    EXPECT_EQ(w->MainTable.sql(), sql);
    EXPECT_EQ(reported, 0);
}

TEST_F(EntryGrid5, TheFilterStartsFromTheLastAcceptedCriteriaUntilTheWindowCloses)
{
    QStringList seen;
    int released = 0;
    std::function<bool(db::Query&)> run;
    // Captures `run` by reference, so each filter takes a copy of whatever was assigned just
    // before the click.
    CriaFiltroGlobal2 = [&](QWidget*) { return std::make_unique<FakeFiltro>(seen, released, run); };
    show();

    run = criterio("NOME", "A", true);
    w->B_Filtro->click();
    EXPECT_TRUE(seen.isEmpty());

    run = criterio("NOME", "B", false); // cancelled
    w->B_Filtro->click();
    EXPECT_EQ(seen, QStringList{"NOMEA"});

    // Throws before the filter can be accepted; the error must reach the handler, making the count
    // 1.
    run = [](db::Query&) -> bool { throw db::DatabaseError("Filtro inválido"); };
    w->B_Filtro->click();
    EXPECT_EQ(reported, 1);

    run = criterio("ID", "1", true);
    w->Filtro1->trigger();
    EXPECT_EQ(seen, QStringList{"NOMEA"}) << "neither the cancelled nor the failed run changed the memory";

    // The same window object is closed and shown again. Had it kept its memory, the next run would
    // start from the accepted "ID1".
    w->close();
    show();
    run = criterio("NOME", "C", false);
    w->B_Filtro->click();
    EXPECT_TRUE(seen.isEmpty()) << "a closed window forgets its criteria";
    // One filter for each of the five runs, including the cancelled ones and the one that threw.
    EXPECT_EQ(released, 5);
}

TEST_F(EntryGrid5, PrintListsTheGridUnderTheTitleInTheActiveLanguage)
{
    QStringList titles;
    ImprimeListagem5 = [&](grid::Grid& grade, const QString& titulo) {
        EXPECT_EQ(&grade, w->Grid.data());
        titles << titulo;
    };
    show();
    w->B_Print->click();
    // Switched while the window is open: its captions and the next print title must follow without
    // a new show.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::Spanish);
    EXPECT_EQ(w->B_Localiza->text(), "En&contra");
    w->Imprime1->trigger();
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::English);
    w->B_Print->click();
    EXPECT_EQ(titles, (QStringList{"Listagem Parâmetros", "ListadoParâmetros", "ReportParâmetros"}));
}

TEST_F(EntryGrid5, EnterLeavesAMemoForTheNextControl)
{
    auto* memo = new QPlainTextEdit(w->ClientArea);
    auto* next = new QLineEdit(w->ClientArea);
    w->ClientArea->layout()->addWidget(memo);
    w->ClientArea->layout()->addWidget(next);
    show();
    w->activateWindow();
    // Keyboard focus is given only inside an active window, so the key press has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(QApplication::focusWidget(), next);
}

// "&Sair" or the window's close while the list opens (its show lets pending events run before it reads the
// rights and the rows) ends its show and its run: the list is not read, and ExibeForm returns and frees the
// window, as after any close.
TEST_F(EntryGrid5, ClosedWhileItOpensTheListEndsItsRunAndIsFreed)
{
    struct Case {
        const char* name;
        std::function<void(Lista&)> close;
    };
    const Case cases[] = {
        {"Sair", [](Lista& lista) { lista.B_Sair->click(); }},
        {"the window's close", [](Lista& lista) { lista.close(); }},
    };
    for (const Case& c : cases) {
        // ExibeForm frees the window, so a QPointer is used: it turns null on destruction, which
        // the test checks afterwards.
        QPointer<Lista> lista = ui::create<Lista>(nullptr);
        bool opening = false;
        // Queued, so it runs only when events are processed, which first happens inside the show
        // started by ExibeForm.
        QMetaObject::invokeMethod(
            lista,
            [&] {
                // Visible but not yet exposed means the close landed in the middle of the show;
                // without this check the test could pass by closing too late.
                opening = lista->isVisible() && !lista->windowHandle()->isExposed();
                c.close(*lista);
            },
            Qt::QueuedConnection);
        int listasLidas = 0;
        lista->MainTable.beforeOpen = [&listasLidas](db::DataSet&) { ++listasLidas; };
        // Answers only a window left open by mistake.
        testsupport::ModalAnswers answers([](QWidget* window) { window->close(); });
        ExibeForm(lista, true);
        EXPECT_TRUE(opening) << c.name << ": closed while the window showed, before it was on screen";
        EXPECT_TRUE(lista.isNull()) << c.name;
        EXPECT_EQ(listasLidas, 0) << c.name;
        EXPECT_EQ(reported, 0) << c.name << " " << lastError.toStdString();
    }
}

} // namespace

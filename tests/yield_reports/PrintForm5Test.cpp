/*
 * Tests the base report window through a small derived one whose two buttons share a handler. A
 * click makes the edited control exit first and then runs the handler, which logs the call and
 * runs `during`, the hook a test uses to click again or throw. The order of steps is read from
 * `events`, and exceptions that reach the application handler from `reported`. The data module
 * with the language dispatcher is shared by the whole suite, while the window is new for each
 * test.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "C_Print_Form5.h"
#include "U_Datamodule_Library.h"
#include "db/Errors.h"
#include "i18n/Dispatcher.h"
#include "i18n/Translator.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

namespace {

/// A report window as the yield reports derive it: one handler for both buttons, a filter edit, a grid
/// and a memo.
class ReportWindow : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* owner)
        : TF_Print_Form5(owner)
        , edit(new QLineEdit(ClientArea))
        , grid(new QTableView(ClientArea))
        , memo(new QPlainTextEdit(ClientArea))
        , last(new QLineEdit(ClientArea))
        , model(2, 3, grid)
    {
        setWindowTitle(QStringLiteral("Rendimento Desossa"));
        grid->setModel(&model);
        auto* layout = new QVBoxLayout(ClientArea);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, grid, memo, last})
            layout->addWidget(w);
        // Both events get the same lambda, so only the Sender passed on tells which button was
        // clicked.
        EventoVisualizaFilho = EventoImprimeFilho = [this](QObject* Sender) { B_VisualizaClick(Sender); };
    }

    void B_VisualizaClick(QObject* Sender)
    {
        // Logged before `during` runs, so a call that throws is still counted.
        senders.push_back(Sender);
        events.push_back(QStringLiteral("report"));
        if (during)
            during();
    }

    QLineEdit* edit;
    QTableView* grid;
    QPlainTextEdit* memo;
    QLineEdit* last;
    // Declared after `grid`, because members are initialized in declaration order and this one
    // takes the grid as its parent. As a member it is destroyed before the base class and leaves
    // the grid's child list then, so the grid does not delete it.
    QStandardItemModel model;
    std::function<void()> during;
    std::vector<QObject*> senders;
    QStringList events;
};

class PrintForm5Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ui::setInstance(DataModule_Library, new TDataModule_Library); }
    static void TearDownTestSuite() { delete DataModule_Library; }

    void SetUp() override
    {
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
        window.reset(ui::create<ReportWindow>(nullptr));
        window->show();
        // The tests read and move the keyboard focus, which needs an active window; the ASSERT
        // ends SetUp if it does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        ui::application().setExceptionHandler({});
        // The dispatcher outlives each test, so a language chosen in one would carry over to the
        // next.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::Portuguese);
    }

    std::vector<std::string> reported;
    std::unique_ptr<ReportWindow> window;
};

TEST_F(PrintForm5Test, aClickWhileAHandlerRunsIsIgnoredAndBothButtonsWorkAfterwards)
{
    // These clicks arrive while the first handler is still running. Neither may add an entry, so
    // `events` holds 1 afterwards and not 3.
    window->during = [this] {
        QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
        QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    };
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window->events.size(), 1);

    window->during = nullptr;
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window->senders,
              (std::vector<QObject*>{window->B_Visualiza, window->B_Imprime, window->B_Visualiza}))
        << "one handler tells the buttons apart by the Sender";
    EXPECT_TRUE(reported.empty());
}

TEST_F(PrintForm5Test, aFailingHandlerIsReportedOnceAndTheNextClickRunsAgain)
{
    window->during = [] { throw db::DatabaseError("ORA-01403 no data found"); };
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    ASSERT_EQ(reported, (std::vector<std::string>{"ORA-01403 no data found"}));

    window->during = nullptr;
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    // One entry from the call that threw and one from the click after it; the single report shows
    // that the second ran without an error.
    EXPECT_EQ(window->events.size(), 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(PrintForm5Test, theEditedControlExitsBeforeTheReportAndCanStopIt)
{
    bool refuse = false;
    // Logs each exit of the edit and, when told to refuse, aborts it. The abort stops the report
    // silently: `reported` is still empty at the end.
    ui::setOnExit(window->edit, [&] {
        window->events.push_back(QStringLiteral("exit"));
        if (refuse)
            db::abort();
    });
    window->edit->setFocus();
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window->events, (QStringList{"exit", "report"}));

    window->events.clear();
    refuse = true;
    window->edit->setFocus();
    QTest::mouseClick(window->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(window->events, (QStringList{"exit"})) << "a refused exit keeps the report from starting";
    EXPECT_EQ(window->focusWidget(), window->edit);

    refuse = false;
    // The edit is not focused again here: the refused exit left the focus in it, so this click
    // logs a second exit and then the report.
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window->events, (QStringList{"exit", "exit", "report"}));
    EXPECT_TRUE(reported.empty());
}

TEST_F(PrintForm5Test, enterMovesOnSelectsTheNextGridColumnAndIsALineBreakInAMemo)
{
    // Looks up the focused widget at each call, so every Enter goes where the one before left the
    // focus.
    const auto enter = [this] { QTest::keyClick(window->focusWidget(), Qt::Key_Return); };
    window->edit->setFocus();
    enter();
    EXPECT_EQ(window->focusWidget(), window->grid);

    // Column 2 is the last of the model's three, so Enter has to wrap round to column 0 and stay
    // in the grid.
    window->grid->setCurrentIndex(window->model.index(0, 2));
    enter();
    EXPECT_EQ(window->grid->currentIndex().column(), 0) << "from the last column, the first";
    EXPECT_EQ(window->focusWidget(), window->grid);

    window->memo->setFocus();
    enter();
    EXPECT_EQ(window->focusWidget(), window->memo);
    EXPECT_EQ(window->memo->toPlainText(), "\n");
}

TEST_F(PrintForm5Test, followsTheDispatcherLanguageWithMessageTextsKeptInEnglishForPortuguese)
{
    EXPECT_EQ(ui::messageTexts().warning, "Warning");
    EXPECT_EQ(ui::messageTexts().yes, "&Yes");
    EXPECT_EQ(window->B_Visualiza->text(), "&Visualiza");

    // The window is already open, so its captions and the shared message texts have to change in
    // place.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::Spanish);
    EXPECT_EQ(window->B_Visualiza->text(), "&Ver");
    EXPECT_EQ(window->B_Sair->toolTip(), "Cierre la ventana");
    EXPECT_EQ(ui::messageTexts().warning, "Advertencia");
    EXPECT_EQ(ui::messageTexts().yes, "&Sí");
    EXPECT_EQ(ui::messageTexts().cancel, "Cancelar");
    EXPECT_EQ(window->siLang_F_Print_Form5->string("Ignore"), "&Pasar por alto");
    EXPECT_EQ(window->windowTitle(), "Rendimento Desossa") << "a derived window keeps its caption";

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::English);
    EXPECT_EQ(window->B_Sair->text(), "E&xit");
    // Created after the switch, so it has to take the current language as it is built. Unlike the
    // derived window, it has no caption of its own and gets the translated one.
    std::unique_ptr<TF_Print_Form5> base(ui::create<TF_Print_Form5>(nullptr));
    EXPECT_EQ(base->windowTitle(), "Report");
    EXPECT_EQ(base->B_Imprime->text(), "&Print");
    // This window is never shown, so isVisible would be false for every button; isVisibleTo tells
    // whether the button would appear if the window were shown.
    EXPECT_FALSE(base->B_Exportar->isVisibleTo(base.get()));
    EXPECT_FALSE(base->B_Envia->isVisibleTo(base.get()));
}

} // namespace

#include "PrintForm5Test.moc"

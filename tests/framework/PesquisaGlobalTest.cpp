/*
 * Tests the shared TF_PesquisaGlobal dialog, whose caller sets the statement, WordSearch and
 * ResultField on the form and then calls Open without arguments. The dialog function does this
 * preparation, a ModalAnswers lambda plays the user, and Open returns the chosen column or null.
 * The whole chosen row stays available through GetResults after the query is closed. A first
 * statement that fails goes to the application's error handler and the dialog opens all the same,
 * so CaughtErrors must be in place before Open.
 */
#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "C_PesquisaGlobal.h"
#include "ModalAnswers.h"
#include "PesquisaGlobalFixture.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Application.h"

namespace {

/// The shared dialog, made once as the library makes it, prepared by the caller with `sql`.
TF_PesquisaGlobal& dialog(const QStringList& sql, bool wordSearch, int resultField = 1)
{
    pesquisaDatabase();
    if (!F_PesquisaGlobal)
        ui::createForm(F_PesquisaGlobal);
    // Set on every call, since the shared form still holds the values of the previous use.
    F_PesquisaGlobal->Query->setSql(sql);
    F_PesquisaGlobal->WordSearch = wordSearch;
    F_PesquisaGlobal->ResultField = resultField;
    return *F_PesquisaGlobal;
}

// The column side is turned to upper case, so the dialog must bind the word in upper case too. The
// wildcards also have to come with the bound value, as the statement has none.
const QStringList Searched{"select id as \"Código\", nome as \"Nome\" from pesq",
                           "where upper(nome) like :WordSearch", "order by id"};

QStringList listed(TF_PesquisaGlobal& d)
{
    QStringList names;
    for (int row = 0; row < d.Query->recordCount(); ++row)
        names << d.Query->fieldByName("Nome").displayTextAt(row);
    return names;
}

/// Records what reaches the library's error handler while it lives.
struct CaughtErrors {
    CaughtErrors()
    {
        ui::application().setExceptionHandler([this](const std::exception& e) { messages << e.what(); });
    }
    // Takes the handler out while messages still exists, because the handler writes to it through
    // a pointer to this object.
    ~CaughtErrors() { ui::application().setExceptionHandler({}); }
    QStringList messages;
};

TEST(PesquisaGlobal, TheSearchModesBindTheUpperCaseWord)
{
    TF_PesquisaGlobal& d = dialog(Searched, true);
    // Open has to clear this text: if it were kept, it would match no name and the first list
    // would be empty.
    d.Word_Search->setText("left from before");
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_TRUE(d.Word_Search->text().isEmpty());
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_TRUE(d.Pesquisar1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_EQ(d.Query->recordCount(), 3) << "the empty word shows every named row";

        // RadioButton1 looks for the word anywhere, RadioButton2 at the start and RadioButton3 at
        // the end: "o" gives two names with the first but "O'Brien 50%" alone with the second. The
        // spaces in " o " have to be trimmed, since no name has an O between two spaces.
        const struct {
            QRadioButton* mode;
            QString word;
            QStringList found;
        } cases[] = {
            {d.RadioButton1, " o ", {"AÇÃO ESPECIAL", "O'Brien 50%"}},
            {d.RadioButton1, "ção", {"AÇÃO ESPECIAL"}},
            {d.RadioButton1, "50%", {"O'Brien 50%"}},
            {d.RadioButton2, "o", {"O'Brien 50%"}},
            {d.RadioButton3, "L", {"AÇÃO ESPECIAL"}},
            {d.RadioButton3, "zzz", {}},
        };
        for (const auto& c : cases) {
            c.mode->setChecked(true);
            d.Word_Search->setText(c.word);
            d.B_Pesquisa->click();
            EXPECT_EQ(listed(d), c.found) << c.mode->text().toStdString() << " " << c.word.toStdString();
            EXPECT_TRUE(d.isVisible()) << "a search never closes the dialog";
        }

        d.RadioButton1->setChecked(true);
        d.Word_Search->setText("e");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_TRUE(d.DBGrid1->isAncestorOf(QApplication::focusWidget())) << "Enter searches, then the grid";
        ASSERT_EQ(d.Query->recordCount(), 2);
        d.Query->setRecNo(2);
        QTest::keyClick(d.DBGrid1->view(), Qt::Key_Return);
    });
    const QVariant chosen = d.Open();
    EXPECT_EQ(chosen.typeId(), QMetaType::Int);
    EXPECT_EQ(chosen.toInt(), 2);
    // The query is closed by now, so GetResults answers from values kept when the row was chosen.
    // Its index counts from 1, and one past the last column gives null.
    EXPECT_EQ(d.GetResults(1), chosen);
    EXPECT_EQ(d.GetResults(2).toString(), QStringLiteral("O'Brien 50%"));
    EXPECT_TRUE(d.GetResults(3).isNull());
    EXPECT_FALSE(d.Query->active());
}

TEST(PesquisaGlobal, WithoutWordSearchTheStatementRunsAsWritten)
{
    TF_PesquisaGlobal& d = dialog({"select id, nome from pesq where id in (1, 3) order by id"}, false, 2);
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        QTest::keyClick(d.DBGrid1->view(), Qt::Key_F3);
        EXPECT_EQ(d.Query->recordCount(), 2);
        // Record 2 is id 3, and ResultField 2 makes Open return its name.
        d.Query->setRecNo(2);
        d.B_OK->click();
    });
    EXPECT_EQ(d.Open().toString(), QStringLiteral("C:\\dir_x"));

    // The returned reference is not needed, as it is the form that d already refers to.
    dialog({"select id, nome from pesq where id = 2"}, false, 2);
    testsupport::ModalAnswers cancel([&](QWidget*) { d.B_Cancela->click(); });
    EXPECT_TRUE(d.Open().isNull());
    EXPECT_EQ(d.GetResults(1).toInt(), 3) << "Cancel keeps the row of the last OK";

    dialog({"select id, nome from pesq where false"}, false, 2);
    testsupport::ModalAnswers ok([&](QWidget*) { d.B_OK->click(); });
    EXPECT_TRUE(d.Open().isNull());
    EXPECT_TRUE(d.GetResults(1).isNull()) << "OK over an empty list chose no row";
    EXPECT_FALSE(d.Query->active());
}

TEST(PesquisaGlobal, AStatementThatFailsReachesTheErrorHandlerAndChoosesNothing)
{
    CaughtErrors errors;
    TF_PesquisaGlobal& d = dialog({"select no_such_column from pesq"}, false);
    testsupport::ModalAnswers answers([&](QWidget*) {
        // When the lambda runs, the statement has already failed and been reported. The dialog
        // stands open without a list, and OK then returns null.
        EXPECT_EQ(errors.messages.size(), 1);
        EXPECT_FALSE(d.Query->active());
        d.B_OK->click();
    });
    EXPECT_TRUE(d.Open().isNull());
}

TEST(PesquisaGlobal, TitleClicksToggleTheOrderAndKeepTheCondition)
{
    TF_PesquisaGlobal& d = dialog(Searched, true);
    testsupport::ModalAnswers answers([&](QWidget*) {
        d.Word_Search->setText("e");
        d.B_Pesquisa->click();
        ASSERT_EQ(d.Query->recordCount(), 2);

        // Repeated clicks on one title alternate between ASC and DESC, while a different title
        // starts at ASC. The direction is also written as a comment at the end of the statement,
        // so the expected endings include it.
        const struct {
            int section;
            QString ending;
            QStringList names;
        } clicks[] = {
            {1, "order by \"Nome\" ASC /* ORDER ASC */", {"AÇÃO ESPECIAL", "O'Brien 50%"}},
            {1, "order by \"Nome\" DESC /* ORDER DESC */", {"O'Brien 50%", "AÇÃO ESPECIAL"}},
            {1, "order by \"Nome\" ASC /* ORDER ASC */", {"AÇÃO ESPECIAL", "O'Brien 50%"}},
            {0, "order by \"Código\" ASC /* ORDER ASC */", {"AÇÃO ESPECIAL", "O'Brien 50%"}},
            {0, "order by \"Código\" DESC /* ORDER DESC */", {"O'Brien 50%", "AÇÃO ESPECIAL"}},
        };
        for (const auto& click : clicks) {
            // Emitting the header's signal takes the place of a mouse click; section 0 is the
            // first column.
            emit d.DBGrid1->view()->horizontalHeader()->sectionClicked(click.section);
            const QString text = d.Query->sql().join('\n');
            EXPECT_TRUE(text.endsWith(click.ending)) << text.toStdString();
            EXPECT_EQ(text.count("where", Qt::CaseInsensitive), 1) << text.toStdString();
            EXPECT_EQ(listed(d), click.names) << "the bound word still filters";
        }
        d.B_Cancela->click();
    });
    d.Open();
}

TEST(PesquisaGlobal, ATitleClickOnTheStatementsOwnOrderingTurnsItAround)
{
    TF_PesquisaGlobal& d = dialog(
        {"select id as \"Código\", nome as \"Nome\" from pesq", "where id <= 3", "ORDER BY \"Nome\""}, false);
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_EQ(listed(d), (QStringList{"AÇÃO ESPECIAL", "C:\\dir_x", "O'Brien 50%"}));
        // An ORDER BY without a direction is ascending, so the first click on this column has to
        // give descending order, not ascending again.
        d.OrdenaGrid("Nome");
        EXPECT_EQ(listed(d), (QStringList{"O'Brien 50%", "C:\\dir_x", "AÇÃO ESPECIAL"}));
        d.B_Cancela->click();
    });
    d.Open();
}

TEST(PesquisaGlobal, AnOrderingThatFailsShowsErrorNoFiltroAndPutsTheStatementBack)
{
    // Two columns share the name x, so an ordering by "x" is ambiguous and the database rejects
    // it.
    const QStringList sql{"select id as x, nome as x from pesq where id <= 2"};
    TF_PesquisaGlobal& d = dialog(sql, false);
    CaughtErrors errors;
    testsupport::ModalAnswers answers([&](QWidget*) {
        // Has to exist before the signal is emitted, because the message box opens during that
        // call and needs an answer for it to return.
        testsupport::ModalAnswers message(testsupport::pressButtons());
        emit d.DBGrid1->view()->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(message.texts(), QStringList{QStringLiteral("Erro no filtro!")});
        EXPECT_TRUE(errors.messages.isEmpty()) << "the action ends silently";
        EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is reset";
        EXPECT_EQ(d.Query->sql(), sql);
        EXPECT_TRUE(d.Query->active());
        EXPECT_EQ(d.Query->recordCount(), 2);
        d.B_Cancela->click();
    });
    d.Open();
}

} // namespace

/*
 * Drives the one shared TF_PesquisaGlobal2 dialog with keys, clicks and typed words, and checks
 * what Open returns. Open blocks until the dialog closes, so a test first creates a ModalAnswers
 * with a lambda and then calls Open; the lambda acts on the visible dialog while the call is
 * running. The form outlives the tests, so a word or case mode left by one test is still there in
 * the next. Tests that depend on these set them first or restore them at the end.
 */
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "C_PesquisaGlobal2.h"
#include "ModalAnswers.h"
#include "PesquisaGlobalFixture.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Application.h"

namespace {

// Rows come in id order, so record number and id are the same here: choosing record 2 must return
// 2. Row 4, whose name is null, is left out.
const QString Names = "select id as \"Código\", nome as \"Nome\" from pesq where id <= 3 order by id";

/// The shared dialog, made once as the library makes it.
TF_PesquisaGlobal2& dialog()
{
    // The connection has to exist before the form is created and opened, since the dialogs run on
    // it.
    pesquisaDatabase();
    if (!F_PesquisaGlobal2)
        ui::createForm(F_PesquisaGlobal2);
    return *F_PesquisaGlobal2;
}

bool gridHasFocus(TF_PesquisaGlobal2& d)
{
    // The focus sits on a widget inside the grid, so the test asks for an ancestor instead of
    // comparing with DBGrid1 itself.
    return d.DBGrid1->isAncestorOf(QApplication::focusWidget());
}

/// Records what reaches the library's error handler while it lives.
struct CaughtErrors {
    CaughtErrors()
    {
        // The handler keeps a pointer to this object, so the object must stay where it was created
        // while the handler is installed.
        ui::application().setExceptionHandler([this](const std::exception& e) { messages << e.what(); });
    }
    // The body of a destructor runs before the members are destroyed, so the handler is gone
    // before the list it writes to.
    ~CaughtErrors() { ui::application().setExceptionHandler({}); }
    QStringList messages;
};

TEST(PesquisaGlobal2, ASearchNeverClosesTheDialogAndEnterChoosesFromTheGrid)
{
    TF_PesquisaGlobal2& d = dialog();
    d.Word_Search->clear();
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa "));
        EXPECT_EQ(d.ComboBox2->itemText(0), QStringLiteral("Contendo")) << "DefaultOperator 1 is Contendo";
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(d.ComboBox2->itemText(1), QStringLiteral("Iniciado"));
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Nome"));
        EXPECT_TRUE(d.B_Pesquisa->isEnabled()) << "enabled without a word";
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);

        d.Word_Search->setText("'brien");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(d.Query->recordCount(), 1);
        EXPECT_TRUE(d.isVisible()) << "one row does not close the dialog";
        EXPECT_TRUE(gridHasFocus(d)) << "Enter in the word field moves to the grid";

        // The letter occurs in "AÇÃO ESPECIAL" and "O'Brien 50%" but not in "C:\dir_x", so ids 1
        // and 2 remain. Record 2 is then id 2, the value Open returns below.
        d.Word_Search->setText("e");
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query->recordCount(), 2);
        EXPECT_EQ(d.Query->recNo(), 1);
        d.Query->setRecNo(2);
        QTest::keyClick(d.DBGrid1->view(), Qt::Key_Return);
    });
    // The numbers count from 1: return column 1, search in column 2, start with operator 1.
    const QVariant chosen = d.Open(Names, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(chosen.typeId(), QMetaType::Int);
    EXPECT_EQ(chosen.toInt(), 2);
    EXPECT_FALSE(d.Query->active());
}

TEST(PesquisaGlobal2, CancelAndOkOverAnEmptyListReturnNull)
{
    TF_PesquisaGlobal2& d = dialog();
    testsupport::ModalAnswers escape([&](QWidget*) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_TRUE(d.Open(Names, 1, 2, 1, pgWordSearch).isNull());

    testsupport::ModalAnswers ok([&](QWidget*) { d.B_OK->click(); });
    EXPECT_TRUE(d.Open("select 1 as a where false", 1, 1, 1, pgWordSearch).isNull());
    EXPECT_FALSE(d.Query->active());
}

TEST(PesquisaGlobal2, ARowIdColumnIsAnOrdinaryColumn)
{
    TF_PesquisaGlobal2& d = dialog();
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("rowid"));
        EXPECT_FALSE(d.DBGrid1->view()->isColumnHidden(0));
        // Of the four rows one has id 3, and result column 2 makes Open return its name instead of
        // its id.
        d.ComboBox2->setCurrentText("=");
        d.Word_Search->setText("3");
        d.B_Pesquisa->click();
        ASSERT_EQ(d.Query->recordCount(), 1);
        d.B_OK->click();
    });
    EXPECT_EQ(d.Open("select id as rowid, nome as \"Nome\" from pesq", 2, 1, 1, pgWordSearch).toString(),
              QStringLiteral("C:\\dir_x"));
}

TEST(PesquisaGlobal2, SingleStyleHasNoSearchAndChoosesByDoubleClick)
{
    TF_PesquisaGlobal2& d = dialog();
    // If F3 did search in this style, this word would cut the list to one row; three rows show
    // that it did not.
    d.Word_Search->setText("brien");
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.B_Pesquisa->isVisible());
        EXPECT_TRUE(gridHasFocus(d)) << "the word field cannot take the focus";
        QTest::keyClick(d.DBGrid1->view(), Qt::Key_F3);
        EXPECT_EQ(d.Query->recordCount(), 3) << "F3 does not search";
        // visualRect gives viewport coordinates, so the double click is sent to the viewport.
        // Index (2, 1) lies in the third row, which is id 3.
        const QRect row = d.DBGrid1->view()->visualRect(d.DBGrid1->view()->model()->index(2, 1));
        QTest::mouseDClick(d.DBGrid1->view()->viewport(), Qt::LeftButton, {}, row.center());
    });
    EXPECT_EQ(d.Open(Names, 1, 2, 1, pgSingle).toInt(), 3);
}

TEST(PesquisaGlobal2, TheWordAndCaseModeCarryOverAndATitleClickKeepsTheCondition)
{
    TF_PesquisaGlobal2& d = dialog();
    testsupport::ModalAnswers answers([&](QWidget*) {
        d.RadioMinuscula->setChecked(true);
        d.Word_Search->setText("O");
        d.B_Pesquisa->click();
        EXPECT_EQ(d.Query->recordCount(), 2) << "ação and o'brien";
        d.DBGrid1TitleClick("Nome");
        ASSERT_EQ(d.Query->recordCount(), 2);
        EXPECT_EQ(d.Query->fieldByName("Nome").displayTextAt(1), QStringLiteral("O'Brien 50%"));
        d.B_Cancela->click();
    });
    d.Open(Names, 1, 2, 1, pgWordSearch);

    // The word from the first call is still in the field, but it does not filter the list until a
    // search is started.
    testsupport::ModalAnswers again([&](QWidget*) {
        EXPECT_EQ(d.Word_Search->text(), QStringLiteral("O"));
        EXPECT_TRUE(d.RadioMinuscula->isChecked());
        EXPECT_EQ(d.Query->recordCount(), 3) << "the first list is not filtered";
        d.B_Cancela->click();
    });
    d.Open(Names, 1, 2, 1, pgWordSearch);
    d.RadioMaiuscula->setChecked(true);
}

TEST(PesquisaGlobal2, FailuresRaiseInOpenAndReachTheErrorHandlerDuringTheDialog)
{
    TF_PesquisaGlobal2& d = dialog();
    EXPECT_THROW(d.Open("select no_such_column from pesq", 1, 1, 1, pgWordSearch), db::DatabaseError);
    EXPECT_FALSE(d.isVisible());

    // Installed after the first Open, which throws to its caller; an error from a key press inside
    // the dialog goes to this handler instead.
    CaughtErrors errors;
    testsupport::ModalAnswers answers([&](QWidget*) {
        d.ComboBox1->setCurrentText("Código");
        d.ComboBox2->setCurrentText("=");
        d.RadioIdentico->setChecked(true);
        d.Word_Search->setText("abc");
        QTest::keyClick(d.Word_Search, Qt::Key_F3);
        EXPECT_EQ(errors.messages.size(), 1) << "a word the number column cannot take";
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Query->active());
        EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is reset";
        d.Word_Search->setText("1");
        QTest::keyClick(d.Word_Search, Qt::Key_F3);
        EXPECT_EQ(d.Query->recordCount(), 1) << "the next search opens the list again";
        d.B_OK->click();
    });
    EXPECT_EQ(d.Open(Names, 1, 2, 1, pgWordSearch).toInt(), 1);
    d.RadioMaiuscula->setChecked(true);
}

} // namespace

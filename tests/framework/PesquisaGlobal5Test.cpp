/*
 * Exercises the shared TF_PesquisaGlobal5 dialog through Open, with ModalAnswers lambdas playing
 * the user while the call blocks. The central rule is when the dialog closes by itself: a search
 * that leaves one row closes it and returns that row, but a statement that yields one row from the
 * start does not. The word and the case mode live on in the form between calls, while the first
 * list of a call is unfiltered.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "C_PesquisaGlobal5.h"
#include "ModalAnswers.h"
#include "PesquisaGlobalFixture.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "grid/Grid.h"

namespace {

const QString Names = "select id as \"Código\", nome as \"Nome\" from pesq where id <= 3";

/// The shared dialog, made once as the library makes it.
TF_PesquisaGlobal5& dialog()
{
    pesquisaDatabase();
    if (!F_PesquisaGlobal5)
        ui::createForm(F_PesquisaGlobal5);
    return *F_PesquisaGlobal5;
}

// Collects the names in the list's current order, so one comparison checks both the filter and the
// ordering.
QStringList listed(TF_PesquisaGlobal5& d)
{
    QStringList names;
    for (int row = 0; row < d.Query->recordCount(); ++row)
        names << d.Query->fieldByName("Nome").displayTextAt(row);
    return names;
}

TEST(PesquisaGlobal5, ReturnsTheChosenRowTypedAndNullOtherwise)
{
    TF_PesquisaGlobal5& d = dialog();
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_EQ(d.Query->recordCount(), 3) << "the first list is not filtered";
        d.Query->setRecNo(2);
        d.B_OK->click();
    });
    // The query is closed when Open returns, so the chosen value has to be read before that.
    const QVariant chosen = d.Open(Names, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(chosen.typeId(), QMetaType::Int);
    EXPECT_EQ(chosen.toInt(), 2);
    EXPECT_FALSE(d.Query->active());

    testsupport::ModalAnswers cancel([&](QWidget*) { d.B_Cancela->click(); });
    EXPECT_TRUE(d.Open(Names, 1, 2, 3, pgWordSearch).isNull());

    testsupport::ModalAnswers ok([&](QWidget*) { d.B_OK->click(); });
    EXPECT_TRUE(d.Open("select 1 as a where false", 1, 1, 3, pgWordSearch).isNull()) << "OK on an empty list";
}

TEST(PesquisaGlobal5, OnlyASearchThatLeavesOneRowCloses)
{
    TF_PesquisaGlobal5& d = dialog();
    bool shown = false;
    testsupport::ModalAnswers oneRow([&](QWidget*) {
        shown = true;
        d.B_OK->click();
    });
    EXPECT_EQ(d.Open("select 7 as x", 1, 1, 3, pgWordSearch).toInt(), 7);
    EXPECT_TRUE(shown) << "a one-row statement still shows the dialog";

    testsupport::ModalAnswers search([&](QWidget*) {
        // This word lies inside the name, so it is found because operator 3 is Contendo. One row
        // is left and the search itself closes the dialog; the lambda presses no button.
        d.Word_Search->setText("'brien");
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(d.Open(Names, 1, 2, 3, pgWordSearch).toInt(), 2);

    testsupport::ModalAnswers noneLeft([&](QWidget*) {
        // "AÇÃO ESPECIAL" and "O'Brien 50%" both match, and with two rows left the dialog stays
        // open until it is cancelled.
        d.Word_Search->setText("o");
        QTest::keyClick(d.Word_Search, Qt::Key_F3);
        EXPECT_EQ(d.Query->recordCount(), 2);
        EXPECT_EQ(d.Query->recNo(), 1) << "the first row is current";
        EXPECT_TRUE(d.isVisible());
        d.B_Cancela->click();
    });
    EXPECT_TRUE(d.Open(Names, 1, 2, 3, pgWordSearch).isNull());
}

TEST(PesquisaGlobal5, OrderFieldAndTitleClicksKeepTheCondition)
{
    TF_PesquisaGlobal5& d = dialog();
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_EQ(listed(d), (QStringList{"AÇÃO ESPECIAL", "C:\\dir_x", "O'Brien 50%"}));
        d.ComboBox2->setCurrentIndex(2); // Contendo
        d.Word_Search->setText("e");
        d.B_Localiza->click();
        d.DBGrid1TitleClick("Código");
        EXPECT_EQ(listed(d), (QStringList{"AÇÃO ESPECIAL", "O'Brien 50%"}));
        d.B_Cancela->click();
    });
    // The order column is passed with spaces around it and must still be found as Nome. In id
    // order "O'Brien 50%" would come before "C:\dir_x".
    d.Open(Names, 1, 2, 3, pgWordSearch, " Nome ");
}

TEST(PesquisaGlobal5, TheWordAndCaseModeCarryOverAndRowIdIsHidden)
{
    TF_PesquisaGlobal5& d = dialog();
    testsupport::ModalAnswers first([&](QWidget*) {
        // The exact spelling occurs in "O'Brien 50%" alone, so this search too closes the dialog.
        d.RadioIdentico->setChecked(true);
        d.Word_Search->setText("Brien");
        d.B_Localiza->click();
    });
    d.Open(Names, 1, 2, 3, pgWordSearch);

    testsupport::ModalAnswers again([&](QWidget*) {
        EXPECT_EQ(d.Word_Search->text(), QStringLiteral("Brien"));
        EXPECT_TRUE(d.RadioIdentico->isChecked());
        EXPECT_EQ(d.ComboBox1->count(), 2) << "ROWID is not offered";
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Nome")) << "DefaultField counts ROWID";
        EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        EXPECT_TRUE(d.DBGrid1->view()->isColumnHidden(0));
        EXPECT_EQ(d.Query->recordCount(), 3) << d.Query->sql().join("\n").toStdString();
        d.B_Cancela->click();
    });
    // Columns count from 1 with the hidden one included: 2 is "Código" and 3 is "Nome". Operator 1
    // is Iniciado.
    d.Open("select id as rowid, id as \"Código\", nome as \"Nome\" from pesq where id <= 3", 2, 3, 1,
           pgWordSearch);
    // Otherwise later tests on this form would search case-sensitively.
    d.RadioMaiuscula->setChecked(true);
}

TEST(PesquisaGlobal5, AStatementThatFailsRaisesTheDatabaseError)
{
    TF_PesquisaGlobal5& d = dialog();
    EXPECT_THROW(d.Open("select no_such_column from pesq", 1, 1, 3, pgWordSearch), db::DatabaseError);
    EXPECT_FALSE(d.isVisible());
}

} // namespace

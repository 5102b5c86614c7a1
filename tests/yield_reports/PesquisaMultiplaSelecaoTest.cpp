/*
 * Drives the multiple-selection search dialog against a table of five rows and checks which order
 * numbers Open gives back. Each test passes a query and a callback to `open`; the callback works
 * the widgets while the dialog is on screen, and the test then reads the optional list. No value
 * means the dialog was cancelled, while an empty list is a valid answer. The dialog is new for
 * each test, but the database connection is shared by all of them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "C_PesquisaMultiplaSelecao.h"
#include "ModalAnswers.h"
#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/Query.h"
#include "grid/Column.h"
#include "grid/Grid.h"

namespace {

/// Five orders whose descriptions sort in another order than their numbers.
const QString Ordens = QStringLiteral("select id as \"Ordem\", descricao as \"Descrição\" from ordens_teste");

// The static initializer runs its lambda on the first call only, so the SetUp of later tests does
// not create the table a second time.
void dataBase()
{
    static std::unique_ptr<db::Database> database = [] {
        testsupport::testDatabase().exec("create table ordens_teste (id int, descricao varchar(20));"
                                         "insert into ordens_teste values (1, 'E'), (2, 'D'), (3, 'C'),"
                                         " (4, 'B'), (5, 'A');");
        auto db = std::make_unique<db::Database>();
        db->setDatabaseName(Data_Base);
        db->open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        return db;
    }();
}

class PesquisaMultiplaSelecao : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataBase();
        dialog.reset(ui::create<TF_PesquisaMultiplaSelecao>(nullptr));
    }

    /// Runs Open over `sql`, doing `answer` in the dialog once it shows.
    std::optional<QStringList> open(const QString& sql, const std::function<void()>& answer,
                                    const QString& orderField = {})
    {
        // Declared before Open, which returns only once the dialog has closed, so that the
        // callback is already in place when the window appears.
        testsupport::ModalAnswers answers([answer](QWidget*) { answer(); });
        return dialog->Open(sql, 1, 2, 3, orderField);
    }

    // Writes `value` into the first field of row `recNo`, counted from 1 in the current row order,
    // and leaves that row current.
    void tick(int recNo, int value)
    {
        dialog->Query->setRecNo(recNo);
        dialog->Query->edit();
        dialog->Query->fields()[0]->setValue(value);
        dialog->Query->post();
    }

    std::unique_ptr<TF_PesquisaMultiplaSelecao> dialog;
};

TEST_F(PesquisaMultiplaSelecao, ReturnsTheTickedRowsInTheGridsOrder)
{
    const auto answer = open(
        Ordens,
        [&] {
            EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("Descrição")) << "default column";
            EXPECT_EQ(dialog->ComboBox1->count(), 2) << "SEL is not offered";
            EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Contendo"));
            EXPECT_TRUE(dialog->cxGrid1DBTableView1Column1->caption().isEmpty());
            // Sorted by description, A to E, the rows are orders 5, 4, 3, 2, 1: record 2 is order
            // 4 and record 4 is order 2.
            tick(2, 1); // order 4
            tick(4, 1); // order 2
            dialog->B_OK->click();
        },
        QStringLiteral("Descrição"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (QStringList{"4", "2"}));
}

TEST_F(PesquisaMultiplaSelecao, AnswersWithoutTicks)
{
    // several rows, none ticked: an empty list
    auto answer = open(Ordens, [&] { dialog->B_OK->click(); });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isEmpty());

    // one row: that row, ticked or not
    answer = open(Ordens + " where id = 3", [&] { dialog->B_OK->click(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QStringList{"3"});

    // Cancel: nothing, even with ticks
    answer = open(Ordens, [&] {
        dialog->b_SelecionarTodosClick();
        dialog->B_Cancela->click();
    });
    EXPECT_FALSE(answer);
}

TEST_F(PesquisaMultiplaSelecao, ASearchClearsTheTicksAndOneRowFoundClosesWithIt)
{
    auto answer = open(Ordens, [&] {
        dialog->b_SelecionarTodosClick();
        dialog->Word_Search->setText(QStringLiteral(""));
        dialog->Pesquisar1Click(); // every row again, unticked
        EXPECT_EQ(dialog->Query->recordCount(), 5);
        dialog->B_OK->click();
    });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isEmpty());

    answer = open(Ordens, [&] {
        // The lower-case "c" finds only the description 'C', order 3. The callback does not press
        // B_OK, because a single hit closes the dialog by itself.
        dialog->Word_Search->setText(QStringLiteral("c"));
        dialog->Pesquisar1Click();
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QStringList{"3"});
}

TEST_F(PesquisaMultiplaSelecao, InvertKeepsTheCurrentRow)
{
    const auto answer = open(Ordens + " order by id", [&] {
        tick(1, 1);
        // Moves off the ticked row first, so that the row to be kept is neither the first nor the
        // ticked one. With ids in order, inverting {1} gives {2, 3, 4, 5}.
        dialog->Query->setRecNo(3);
        dialog->b_InverterSelecaoClick();
        EXPECT_EQ(dialog->Query->recNo(), 3);
        dialog->B_OK->click();
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (QStringList{"2", "3", "4", "5"}));
}

TEST_F(PesquisaMultiplaSelecao, NineColumnsAtMost)
{
    const QString nove = QStringLiteral("select 1 c1, 2 c2, 3 c3, 4 c4, 5 c5, 6 c6, 7 c7, 8 c8, 9 c9");
    const auto answer = open(nove, [&] {
        int visible = 0;
        // Grid column 0 is left out of the count, so the nine expected are the query's own columns
        // c1 to c9.
        for (int i = 1; i < dialog->cxGrid1->columnCount(); ++i)
            visible += dialog->cxGrid1->column(i).isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 9);
        dialog->B_OK->click();
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QStringList{"1"});

    // No callback is waiting here to close a dialog: with ten columns Open has to throw instead of
    // waiting for an answer.
    EXPECT_THROW(dialog->Open(nove + ", 10 c10", 1, 2, 3), std::exception);
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace

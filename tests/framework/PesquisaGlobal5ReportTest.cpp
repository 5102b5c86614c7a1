/*
 * Checks the shared TF_PesquisaGlobal5Report dialog, which takes its request from
 * parametrosPesquisa and returns an optional list of strings. A test fills in the request, creates
 * a ModalAnswers lambda to act on the open dialog, then calls Open. An empty optional means that
 * the user cancelled or the request was not carried out, whereas a present but empty list means OK
 * with no row ticked. Open resets the request, so it has to be filled in again before the next
 * call.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "C_PesquisaGlobal5Report.h"
#include "ModalAnswers.h"
#include "PesquisaGlobalFixture.h"
#include "db/Query.h"
#include "grid/Grid.h"

namespace {

TF_PesquisaGlobal5Report& dialog()
{
    pesquisaDatabase();
    if (!F_PesquisaGlobal5Report)
        ui::createForm(F_PesquisaGlobal5Report);
    return *F_PesquisaGlobal5Report;
}

TEST(PesquisaGlobal5Report, StatusFilterByTheTickedBoxes)
{
    TF_PesquisaGlobal5Report& d = dialog();
    // Ids 1 and 3 are active and id 2 is not, so the row count goes 2, 3 and then 1 as the boxes
    // change.
    d.parametrosPesquisa.Sql = "select id, nome, ativo from pesq where id <= 3";
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_TRUE(d.pnlAtivo->isVisible());
        EXPECT_EQ(d.ComboBox1->count(), 2) << "the status column is not offered";
        EXPECT_EQ(d.Query->recordCount(), 2) << "active rows only";
        d.chkInativos->click();
        EXPECT_EQ(d.Query->recordCount(), 3) << "both boxes: every row";
        d.chkAtivos->click();
    });
    // unticking Ativos leaves only the inactive row, which closes the dialog with it
    const auto answer = d.Open();
    // ASSERT ends the test here, because dereferencing an empty optional is undefined.
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, QStringList{"2"});
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty()) << "the request is reset after the call";
}

TEST(PesquisaGlobal5Report, NeitherBoxTickedShowsTheMessageAndSearchesNothing)
{
    TF_PesquisaGlobal5Report& d = dialog();
    d.parametrosPesquisa.Sql = "select id, nome, ativo from pesq";
    QStringList messages;
    testsupport::ModalAnswers answers([&](QWidget*) {
        const int rows = d.Query->recordCount();
        // setChecked does not emit clicked, unlike the click() calls in the test above, so the
        // search is started by Pesquisar1Click below.
        d.chkAtivos->setChecked(false);
        // This inner helper answers the message box that opens on top of the modal dialog. Its
        // texts are copied out because it dies with the lambda.
        testsupport::ModalAnswers message(testsupport::pressButtons());
        d.Pesquisar1Click();
        messages = message.texts();
        EXPECT_EQ(d.Query->recordCount(), rows);
        d.B_Cancela->click();
    });
    EXPECT_FALSE(d.Open());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
}

TEST(PesquisaGlobal5Report, MultipleSelectionReturnsTheTickedRowsInOrder)
{
    TF_PesquisaGlobal5Report& d = dialog();
    const QString sql = "select 0 as sel, id, nome from pesq where id <= 3 order by id";
    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    testsupport::ModalAnswers answers([&](QWidget*) {
        EXPECT_TRUE(d.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(d.grdColunSelecionado->caption().isEmpty());
        EXPECT_EQ(d.ComboBox1->count(), 2) << "SEL is not offered";
        d.b_SelecionarTodosClick();
        // All three rows are ticked at this point. The two inversions cancel each other out, and
        // the edit then clears the tick in the first column of record 2, which leaves ids 1 and 3.
        d.Query->setRecNo(2);
        d.b_InverterSelecaoClick();
        d.b_InverterSelecaoClick();
        d.Query->edit();
        d.Query->fields()[0]->setValue(0);
        d.Query->post();
        d.B_OK->click();
    });
    auto answer = d.Open();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (QStringList{"1", "3"}));

    d.parametrosPesquisa.Sql = sql;
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    testsupport::ModalAnswers again([&](QWidget*) { d.B_OK->click(); });
    answer = d.Open();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isEmpty()) << "no row ticked";
}

TEST(PesquisaGlobal5Report, CancelFailuresAndTooManyColumnsReturnNothing)
{
    TF_PesquisaGlobal5Report& d = dialog();
    d.parametrosPesquisa.Sql = "select id, nome from pesq";
    d.parametrosPesquisa.DefaultOperator = 4;
    testsupport::ModalAnswers answers([&](QWidget*) { d.B_Cancela->click(); });
    EXPECT_FALSE(d.Open());
    EXPECT_EQ(d.parametrosPesquisa.DefaultOperator.toInt(), 3) << "Cancel resets the request";

    // Unlike the Open of TF_PesquisaGlobal5, this one does not let the database error out: it
    // returns an empty optional and leaves the dialog hidden.
    d.parametrosPesquisa.Sql = "select no_such_column from pesq";
    EXPECT_FALSE(d.Open());
    EXPECT_FALSE(d.isVisible());

    d.parametrosPesquisa.Sql = "select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k";
    EXPECT_FALSE(d.Open()) << "eleven columns without multiple selection";
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty());

    // Ten columns are accepted where eleven were refused, but one of the ten stays hidden.
    d.parametrosPesquisa.Sql = "select id a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j from pesq";
    testsupport::ModalAnswers tenColumns([&](QWidget*) {
        int shown = 0;
        for (int i = 0; i < d.cxGrid1->columnCount(); ++i)
            shown += d.cxGrid1->view()->isColumnHidden(i) ? 0 : 1;
        EXPECT_EQ(shown, 9);
        d.B_Cancela->click();
    });
    d.Word_Search->clear();
    EXPECT_FALSE(d.Open());
}

} // namespace

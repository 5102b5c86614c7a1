/*
 * Drives the deboning yield window against a test database: a test shows the window, fills fields,
 * calls handlers or clicks buttons, then checks the texts shown and the orders left under clause
 * key 1. The window and the checks share the suite's library connection, because clause rows
 * belong to the session that writes them. The fixture file is loaded again before each test.
 * Exceptions that reach the application's handler are collected in `reported`, while those from a
 * handler called directly reach the test itself.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "C_PesquisaMultiplaSelecao.h"
#include "ModalAnswers.h"
#include "ReportWindowFixture.h"
#include "U_RRendimentoDesossa.h"
#include "db/Errors.h"
#include "report/PrinterDevice.h"

namespace {

class RRendimentoDesossa : public ReportWindowFixture {
protected:
    RRendimentoDesossa()
        : ReportWindowFixture("tests/fixtures/window/rendimento_desossa.sql")
    {}

    /// A new window, shown, with the period of October 2026.
    std::unique_ptr<TF_RRendimentoDesossa> abre()
    {
        // Showing the window resets both dates to today, so `mostra` shows it first and sets the
        // period afterwards. The other way round, the period would be lost.
        std::unique_ptr<TF_RRendimentoDesossa> window(ui::create<TF_RRendimentoDesossa>(nullptr));
        mostra(*window, QDate(2026, 10, 1), QDate(2026, 10, 31));
        return window;
    }

    /// The orders of clause key 1 on the library's connection, in order.
    static QString chave1()
    {
        // With no rows, `string_agg` gives NULL, which reads back as an empty string, so an empty
        // result means the key holds no orders. `trim_scale` drops trailing decimal zeros, and the
        // sort is by number, not by text.
        return library
            ->value(QStringLiteral("SELECT string_agg(trim_scale(numero)::text, ',' ORDER BY numero) "
                                   "FROM orven.clausula_in WHERE chave = 1"))
            .toString();
    }
};

TEST_F(RRendimentoDesossa, ShowingSetsTheDefaultsAndEmptiesKey1)
{
    // A leftover row makes the clearing visible: without 999, the check for an empty key would
    // pass even if showing the window deleted nothing.
    library->exec(QStringLiteral("INSERT INTO orven.clausula_in (chave, numero) VALUES (1, 999)"));
    std::unique_ptr<TF_RRendimentoDesossa> window(ui::create<TF_RRendimentoDesossa>(nullptr));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    // Today is asked of the database, so the check doesn't depend on the test machine's clock
    // agreeing with the server's.
    const QDate hoje = library->value(QStringLiteral("SELECT current_date")).toDate();
    EXPECT_EQ(window->dtMovimento->date(), hoje);
    EXPECT_EQ(window->dtMovimentoFinal->date(), hoje);
    EXPECT_EQ(window->DBLookupComboBox1->count(), 1) << "only allowed companies";
    EXPECT_EQ(window->DBLookupComboBox1->currentText(), QStringLiteral(" 01 - FRIGORIFICO UM"));
    ASSERT_EQ(window->dblLinhaProducao->count(), 3) << "deboning lines of the company";
    EXPECT_EQ(window->dblLinhaProducao->currentText(), QStringLiteral("<Todas>"));
    EXPECT_EQ(window->dblLinhaProducao->itemText(2), QStringLiteral("2 - DESOSSA 2"));
    EXPECT_EQ(chave1(), QString());
    EXPECT_TRUE(window->pnlRecepcao->isVisible());
    EXPECT_TRUE(reported.empty());
}

TEST_F(RRendimentoDesossa, TheReceptionPanelFollowsTheCompanysParameter)
{
    // The values are pasted into the SQL as text, which lets NULL be written as the keyword. A new
    // window is opened after each update.
    for (const char* valor : {"0", "NULL", "2"}) {
        library->exec(QStringLiteral("UPDATE orven_pcp.parametros SET relaciona_recepcao_com_op = %1 "
                                     "WHERE codigo_empresa = 1")
                          .arg(valor));
        const auto window = abre();
        EXPECT_FALSE(window->pnlRecepcao->isVisible()) << valor;
        EXPECT_FALSE(window->pnlRecepcao->isEnabled()) << valor;
    }
}

TEST_F(RRendimentoDesossa, AMotherOrderFillsTheMemoWithItsOrders)
{
    const auto window = abre();
    // Order 104 is there to be replaced: mother order 11 overwrites the memo with 101 and 102 and
    // does not add to it.
    window->edtOrdemProducao->setPlainText(QStringLiteral("104"));
    window->edtOpMae->setText(QStringLiteral("11"));
    window->edtOpMaeExit();
    EXPECT_EQ(window->edtOrdemProducao->toPlainText(), QStringLiteral("101\n102"));
    EXPECT_EQ(window->lblOpMae->text(), QStringLiteral("PROGRAMACAO 05/10"));
    EXPECT_EQ(window->lblOrdemProducao->text(), QString());
    EXPECT_EQ(chave1(), QStringLiteral("101,102"));
}

TEST_F(RRendimentoDesossa, AnUnknownMotherOrderWarnsAndResets)
{
    const auto window = abre();
    window->edtOrdemProducao->setPlainText(QStringLiteral("103"));
    for (const char* mae : {"12" /* outside the period */, "99"}) {
        window->edtOpMae->setText(QString::fromLatin1(mae));
        // The message is modal and blocks inside the handler, so whatever answers it must exist
        // before the call.
        testsupport::ModalAnswers message(testsupport::pressButtons());
        EXPECT_THROW(window->edtOpMaeExit(), db::Abort);
        EXPECT_EQ(message.texts(),
                  QStringList{QStringLiteral("Ordem de Produção Mãe não cadastrada no Sistema!")});
        EXPECT_EQ(window->edtOpMae->text(), QStringLiteral("0"));
        EXPECT_EQ(window->lblOpMae->text(), QStringLiteral("<Todas>"));
        EXPECT_EQ(window->edtOrdemProducao->toPlainText(), QStringLiteral("103")) << "the memo stays";
    }
}

TEST_F(RRendimentoDesossa, ARecepionFillsTheMemoWithItsOrders)
{
    const auto window = abre();
    window->nedtRecepcaoProduto->setText(QStringLiteral("70"));
    window->nedtRecepcaoProdutoExit();
    EXPECT_EQ(window->LblRecepcao->text(), QStringLiteral("PECUARIA BOA VISTA"));
    EXPECT_EQ(window->edtOrdemProducao->toPlainText(), QStringLiteral("101\n103"));

    // Reception 71 finds no name, so the label is cleared, but the orders filled in by reception
    // 70 stay.
    window->nedtRecepcaoProduto->setText(QStringLiteral("71"));
    window->nedtRecepcaoProdutoExit();
    EXPECT_EQ(window->LblRecepcao->text(), QString());
    EXPECT_EQ(window->edtOrdemProducao->toPlainText(), QStringLiteral("101\n103"));
}

TEST_F(RRendimentoDesossa, TheOrderSearchOffersOnlyOrdersNotListed)
{
    const auto window = abre();
    window->edtOrdemProducao->setPlainText(QStringLiteral("101"));
    QStringList oferecidas;
    // This runs while the search is open, inside the `click()` below. A failed ASSERT here leaves
    // only the lambda, not the test.
    testsupport::ModalAnswers answers([&](QWidget* modal) {
        auto* pesquisa = qobject_cast<TF_PesquisaMultiplaSelecao*>(modal);
        ASSERT_TRUE(pesquisa);
        db::Query& q = *pesquisa->Query;
        for (q.first(); !q.eof(); q.next())
            oferecidas << q.fields()[1]->asDecimalText();
        pesquisa->b_SelecionarTodosClick();
        pesquisa->B_OK->click();
    });
    window->btnOrdemProducao->click();
    EXPECT_EQ(oferecidas, (QStringList{"102", "103", "107"})) << "origin P, in the period, any company";
    EXPECT_EQ(window->edtOrdemProducao->toPlainText(), QStringLiteral("101\n102\n103\n107"));
    EXPECT_EQ(chave1(), QStringLiteral("101,102,103,107"));
    // The streamed text is evaluated only when the check fails, so `front()` is not called on an
    // empty vector.
    EXPECT_TRUE(reported.empty()) << reported.front();
}

TEST_F(RRendimentoDesossa, MemoLinesAreTrimmedAndABadLineIsNamed)
{
    const auto window = abre();
    // Four lines, two of them blank: the blanks are skipped and the spaces around 103 dropped,
    // which leaves 101 and 103.
    window->edtOrdemProducao->setPlainText(QStringLiteral("101\n\n  103 \n"));
    window->PreencheClausulaOrdens();
    EXPECT_EQ(chave1(), QStringLiteral("101,103"));

    window->edtOrdemProducao->setPlainText(QStringLiteral("101\n1o3"));
    try {
        window->PreencheClausulaOrdens();
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Ordem de Produção inválida na linha 2: \"1o3\" não é um número inteiro.");
    }
    EXPECT_EQ(chave1(), QString()) << "nothing written";
}

// One filter case: the family as typed, where "0" sets no limit, and the orders expected under key
// 1, in the format `chave1` returns.
struct Filtro {
    const char* nome;
    const char* familia;
    int linha; ///< index in the line list
    QString ordens;
};

// The window fixture already derives from `::testing::Test`, so only the parameter interface is
// added; `TestWithParam` would bring in a second `Test` base.
class RRendimentoDesossaFiltros : public RRendimentoDesossa, public ::testing::WithParamInterface<Filtro> {};

TEST_P(RRendimentoDesossaFiltros, ABlankMemoRunsEveryProductionOrderOfTheFilters)
{
    QTemporaryDir dir;
    // Sends the print to a file in the temporary folder. The setting is static and not tied to
    // this window, so it is cleared again right after the click.
    report::PrinterDevice::setPrintToFile(dir.filePath(QStringLiteral("relatorio.pdf")));
    const auto window = abre();
    window->nedtFamilia->setText(QString::fromLatin1(GetParam().familia));
    window->dblLinhaProducao->setCurrentIndex(GetParam().linha);
    // Setting the index from code doesn't close a drop-down list, so the close-up handler is
    // called by hand.
    window->dblLinhaProducaoCloseUp();
    // Mother order 11 covers only 101 and 102, so if it limited the run, 103 would be missing from
    // the "todas" case. Its exit handler is not called, as that would fill the memo.
    window->edtOpMae->setText(QStringLiteral("11")); // neither the mother order nor the lot limit the list
    window->nedtLote->setText(QStringLiteral("3"));
    window->edtOrdemProducao->setPlainText(QStringLiteral(" \n"));
    window->B_Imprime->click();
    report::PrinterDevice::setPrintToFile({});
    EXPECT_TRUE(reported.empty()) << reported.front();
    EXPECT_EQ(chave1(), GetParam().ordens);
    EXPECT_TRUE(window->Q_Relatorio->active()) << "printing leaves the queries open";
}

// Family 6 gives 103 and the first line after `<Todas>` gives 101 and 102; with neither filter all
// three run. The last argument names the cases, and GoogleTest needs those names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Filtros, RRendimentoDesossaFiltros,
                         ::testing::Values(Filtro{"todas", "0", 0, "101,102,103"},
                                           Filtro{"familia", "6", 0, "103"},
                                           Filtro{"linha", "0", 1, "101,102"}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace

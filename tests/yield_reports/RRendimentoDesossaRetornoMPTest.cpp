/*
 * Drives the window of the yield report with raw-material return through its print and preview
 * buttons and checks what its queries hold afterwards. Each test takes a shown window from abre
 * and clicks; the print tests go through imprime, which turns the printer to a file in a temporary
 * directory. What a run reports as an error is read from reported, and changes to the data go
 * through library before the click that must see them.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ModalAnswers.h"
#include "ReportWindowFixture.h"
#include "U_Preview.h"
#include "U_RRendimentoDesossaRetornoMP.h"
#include "db/Query.h"
#include "report/PrinterDevice.h"
#include "report/Viewer.h"

namespace {

// The window of the report with raw-material return over order 100 of the retorno fixture.
class RRendimentoDesossaRetornoMP : public ReportWindowFixture {
protected:
    RRendimentoDesossaRetornoMP()
        : ReportWindowFixture("tests/fixtures/retorno/retorno.sql")
    {}

    /// A new window, shown, for order 100 in March 2024.
    std::unique_ptr<TF_RRendimentoDesossaRetornoMP> abre()
    {
        std::unique_ptr<TF_RRendimentoDesossaRetornoMP> window(
            ui::create<TF_RRendimentoDesossaRetornoMP>(nullptr));
        mostra(*window, QDate(2024, 3, 1), QDate(2024, 3, 31));
        window->edtOrdemProducao->setPlainText(QStringLiteral("100"));
        return window;
    }

    /// Clicks B_Imprime with the printer writing to a file of dir; whether the file was written.
    static bool imprime(TF_RRendimentoDesossaRetornoMP& window, const QTemporaryDir& dir)
    {
        const QString arquivo = dir.filePath(QStringLiteral("relatorio.pdf"));
        // The target is static state of PrinterDevice, not of the window, so it is cleared right
        // after the click; left set, it would still apply to later prints in the process.
        report::PrinterDevice::setPrintToFile(arquivo);
        window.B_Imprime->click();
        report::PrinterDevice::setPrintToFile({});
        return QFile::exists(arquivo);
    }

    // Lists the product codes in the query's own order. It leaves the query past its last row, so
    // a caller must position it again before reading a field.
    static QStringList linhas(db::Query& query)
    {
        QStringList resultado;
        for (query.first(); !query.eof(); query.next())
            resultado << query.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
        return resultado;
    }
};

TEST_F(RRendimentoDesossaRetornoMP, ARunOpensTheReturnedProductsOfTheRawMaterialItReads)
{
    const auto window = abre();
    EXPECT_EQ(window->objectName(), QStringLiteral("F_RRendimentoDesossaRetornoMP"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rendimento Desossa"));
    window->ckQuebrarPorLinhaAbate->setChecked(true);
    QTemporaryDir dir;
    EXPECT_TRUE(imprime(*window, dir));
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(reported.empty()) << reported.front();

    ASSERT_TRUE(window->Q_RetornoMP->active());
    EXPECT_EQ(linhas(*window->Q_RetornoMP), (QStringList{"9", "10"}));
    // The raw material of this variant: entry 1000's 30 kg and entry 1001's 60 kg returned.
    double retorno = 0;
    // Q_Relatorio must still be open after printing for this loop to work, whereas a preview
    // leaves it closed.
    for (window->Q_Relatorio->first(); !window->Q_Relatorio->eof(); window->Q_Relatorio->next())
        retorno += window->Q_Relatorio->fieldByName(QStringLiteral("PESO_RETORNO")).asFloat();
    EXPECT_DOUBLE_EQ(retorno, 90);

    // The next run reads the data again.
    library->exec(
        QStringLiteral("DELETE FROM orven_pec.entrada_desossa_retorno WHERE id_ordem_producao = 1001"));
    EXPECT_TRUE(imprime(*window, dir));
    // Code 10 stays in the list through entry 1000's 20 kg, so the codes alone would not show the
    // deletion; its weight does, at 80 - 60 = 20.
    EXPECT_EQ(linhas(*window->Q_RetornoMP), (QStringList{"9", "10"}));
    window->Q_RetornoMP->last();
    EXPECT_DOUBLE_EQ(window->Q_RetornoMP->fieldByName(QStringLiteral("PESO")).asFloat(), 20);
}

TEST_F(RRendimentoDesossaRetornoMP, ThePreviewClosesTheReportQueriesButNotTheReturnedProducts)
{
    const auto window = abre();
    QStringList previa;
    // The answer is set up before the click because the preview is modal: the lambda has to read
    // the page and close it while the click is still running. The texts are copied to previa for
    // the checks that follow.
    testsupport::ModalAnswers answers([&](QWidget* modal) {
        auto* preview = qobject_cast<TF_Preview*>(modal);
        ASSERT_TRUE(preview);
        ASSERT_GT(preview->ppViewer1->document().pageCount(), 0);
        previa = preview->ppViewer1->document().pages[0].texts();
        preview->B_SairClick();
    });
    window->B_Visualiza->click();
    ASSERT_TRUE(reported.empty()) << reported.front();
    EXPECT_TRUE(previa.contains(QStringLiteral("Retorno Matéria-Prima"))) << previa.join(" | ").toStdString();
    EXPECT_TRUE(previa.contains(QStringLiteral("Peso (Rendimento)")));
    EXPECT_FALSE(window->Q_Relatorio->active());
    EXPECT_FALSE(window->Q_SubRelatorio->active());
    EXPECT_TRUE(window->Q_RetornoMP->active());
}

TEST_F(RRendimentoDesossaRetornoMP, AReturnedCodeThatIsNotANumberStopsTheRunBeforePrinting)
{
    // The list is ordered by the code's numeric value, so '10A' makes its query fail on opening,
    // before anything is printed.
    library->exec(
        QStringLiteral("UPDATE orven_ven.produto SET codigo_produto = '10A' WHERE sequencial_produto = 110"));
    const auto window = abre();
    QTemporaryDir dir;
    // The directory is new, so the missing file shows that this run printed nothing.
    EXPECT_FALSE(imprime(*window, dir));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(
        QString::fromStdString(reported.front()).section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Retorno Matéria-Prima: um produto devolvido tem código que não é numérico; a lista é "
                       "ordenada pelo valor numérico do código."));
    // The first line does not name the code, so 10A has to come from the lines after it.
    EXPECT_TRUE(QString::fromStdString(reported.front()).contains(QStringLiteral("10A")));
}

} // namespace

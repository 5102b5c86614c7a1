#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "U_RRendimentoDesossaLayout.h"
#include "U_RRendimentoDesossaRetornoMPSQL.h"
#include "U_RRendimentoDesossaSQL.h"
#include "YieldReportFixture.h"
#include "db/Database.h"
#include "db/Query.h"

namespace {

namespace sql = U_RRendimentoDesossaSQL;
namespace retorno = U_RRendimentoDesossaRetornoMPSQL;
namespace layout = U_RRendimentoDesossaLayout;

// Orders 100 (operation 'P', with returns) and 101 (operation 'R', without) of family 5.
class RRendimentoDesossaRetornoMPLayout : public yieldtest::LayoutFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::testDatabase().execFile("tests/fixtures/retorno/retorno.sql");
    }

    /// Runs the report with raw-material return as the window does.
    report::Document gera()
    {
        const sql::Variante& variante = retorno::varianteRetornoMP();
        db::Query relatorio;
        db::Query cortes;
        db::Query cortesContrato;
        db::Query retornoMP;
        db::Query parametros;
        calculaMateriaPrima();
        abre(relatorio, sql::Q_Relatorio(variante), true);
        abre(parametros, sql::ParametrosCabecalho(), true);
        calculaCortes(sql::CortesDaExecucao(variante));
        abre(cortes, sql::Q_SubRelatorio(), false);
        abre(cortesContrato, sql::Q_SubRelatorioContrato(), false);
        abre(retornoMP, retorno::Q_RetornoMP(), true);
        layout::Dados dados{relatorio, cortes, cortesContrato, parametros, {}};
        dados.retornoMP = &retornoMP;
        return layout::criaRelatorio(dados)->ppRelatorio().generate();
    }
};

using yieldtest::emOrdem;
using yieldtest::runs;

TEST_F(RRendimentoDesossaRetornoMPLayout, RawMaterialShowsReturnedAndNetWeights)
{
    const report::Document doc = gera();
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& producao = doc.pages[0];

    EXPECT_TRUE(emOrdem(producao, {"Procedência", "Matéria Prima", "Classificação", "Peças", "Peso",
                                   "Peso Médio", "%", "Retorno (Kg)", "Peso (Rendimento)"}))
        << producao.texts().join(" | ").toStdString();
    // Gross weight, average, share, returned weight, net weight. (100, "Boa") carries entry 1000's 30 kg:
    // 220 - 30 = 190; (100, "Média") entry 1001's 60 kg: 50 - 60 = -10. Group "-": 90 returned, 180 net;
    // group "2-Ossos" returns nothing. Block: 390 gross, 78 a weighing, 90 returned, 300 net.
    EXPECT_TRUE(emOrdem(
        producao, {"Traseiro Boi", "Boa",    "220,000",  "110,000", "56,410 %", "30,000",          "190,000",
                   "Traseiro Boi", "Média",  "50,000",   "50,000",  "12,821 %", "60,000",          "-10,000",
                   "270,000",      "90,000", "69,231 %", "90,000",  "180,000",  "Ponta de Agulha", "Boa",
                   "120,000",      "60,000", "30,769 %", "0,000",   "120,000",  "Total Geral",     "390,000",
                   "78,000",       "100 %",  "90,000",   "300,000"}))
        << producao.texts().join(" | ").toStdString();

    // The two columns stand right of "%" (the block's head prints before the cuts' own), the net weight
    // last.
    const auto percentual = runs(producao, "%");
    const auto retornoKg = runs(producao, "Retorno (Kg)");
    const auto pesoRendimento = runs(producao, "Peso (Rendimento)");
    ASSERT_FALSE(percentual.empty());
    ASSERT_EQ(retornoKg.size(), 1u);
    ASSERT_EQ(pesoRendimento.size(), 1u);
    EXPECT_LT(percentual[0].rect.right(), retornoKg[0].rect.left());
    EXPECT_LT(retornoKg[0].rect.right(), pesoRendimento[0].rect.left());
    EXPECT_LE(pesoRendimento[0].rect.right(), 297 - 12.7 + 0.01);
}

TEST_F(RRendimentoDesossaRetornoMPLayout, EveryBlockListsTheRunsReturnedProductsAboveItsCuts)
{
    const report::Document doc = gera();
    ASSERT_EQ(doc.pageCount(), 2);
    for (const report::Page& page : doc.pages) {
        // Code 9 before 10; sums 1 + 5 = 6 pieces and 10 + 80 = 90 kg, without a display format.
        EXPECT_TRUE(emOrdem(page, {"Total Geral", "Retorno Matéria-Prima", "Produto", "Peças", "Peso", "9",
                                   "Aba", "1", "10,00", "10", "Acém", "5", "80,00", "6", "90"}))
            << page.texts().join(" | ").toStdString();
    }
    // The cuts print below the list.
    const report::Page& producao = doc.pages[0];
    const auto titulo = runs(producao, "Retorno Matéria-Prima");
    const auto cortes = runs(producao, "PRODUTO");
    ASSERT_EQ(titulo.size(), 1u);
    ASSERT_FALSE(cortes.empty());
    EXPECT_LT(titulo[0].rect.bottom(), cortes[0].rect.top());
    EXPECT_TRUE(emOrdem(producao, {"Retorno Matéria-Prima", "Acém", "PRODUTO", "Miolo da Alcatra", "Maminha",
                                   "Picanha", "Osso", "Total Geral"}));
}

} // namespace

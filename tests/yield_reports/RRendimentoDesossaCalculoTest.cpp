#include <gtest/gtest.h>

#include <cmath>

#include <QStringList>

#include "U_RRendimentoDesossaCalculo.h"

namespace {

namespace calc = U_RRendimentoDesossaCalculo;

/// Equal to the thousandth of a gram: the totals are long double, the expectations decimal.
void esperaPerto(long double obtido, long double esperado, const char* contexto)
{
    EXPECT_LT(std::fabs(obtido - esperado), 1e-9L)
        << contexto << ": " << double(obtido) << " != " << double(esperado);
}

TEST(RRendimentoDesossaCalculo, RoundsToTheHundredthWithTiesToEvenOnTheExactDigits)
{
    const struct {
        const char* texto;
        long double esperado;
    } casos[] = {
        {"12.345", 12.34L},  {"12.355", 12.36L},    {"0.125", 0.12L},
        {"0.145", 0.14L},    {"-0.125", -0.12L},    {"99.995", 100.00L},
        {"12.3451", 12.35L}, {"0.135", 0.14L},      {"7", 7.00L},
        {"", 0.0L},          {"1.005", 1.00L},      {"2.675", 2.68L},
        {"1.25e-1", 0.12L},  {"-99.995", -100.00L},
    };
    for (const auto& caso : casos)
        esperaPerto(calc::arredondaCentesimo(QString(caso.texto)), caso.esperado, caso.texto);
    // Computed values round halves to even as well.
    esperaPerto(calc::arredondaCentesimo(12.5L / 100), 0.12L, "0.125 computed");
    esperaPerto(calc::arredondaCentesimo(37.5L / 100), 0.38L, "0.375 computed");
}

/// A parent group as its footer reads it, for a family of 1000 kg of raw material and 700 kg of cuts.
calc::GrupoPai grupo(const char* apuracao, const char* tipo, const char* rendimento, long double somaPeso = 0,
                     const char* rendimentoGrupoPai = "")
{
    return {apuracao, tipo, rendimento, rendimentoGrupoPai, "1000", "700", somaPeso};
}

TEST(RRendimentoDesossaCalculo, StandardAndComplementGroupsShareWhatTheProductionLeaves)
{
    calc::Totais totais;
    // A production group adds nothing; 'R' 12.345 % gives 123.45 kg and 12.34 to the loss yield.
    calc::acumulaGrupoPai(totais, grupo("P", "PRODUTO", "70", 700));
    const calc::PesoPadrao r = calc::pesoPadrao(grupo("R", "SUB-PRODUTO", "12.345"), totais);
    esperaPerto(r.peso, 123.45L, "R weight");
    esperaPerto(r.rendimento, 12.345L, "R yield");
    calc::acumulaGrupoPai(totais, grupo("R", "SUB-PRODUTO", "12.345"));
    esperaPerto(totais.PesoTotalGrupoPadrao, 123.45L, "after R");
    esperaPerto(totais.RendimentoQuebra, 12.34L, "after R");

    // 'D' takes the rest: 1000 - (700 + 123.45) = 176.55 kg, 17.655 %.
    const calc::PesoPadrao d = calc::pesoPadrao(grupo("D", "SUB-PRODUTO", "0"), totais);
    esperaPerto(d.peso, 176.55L, "D weight");
    esperaPerto(d.rendimento, 17.655L, "D yield");
    calc::acumulaGrupoPai(totais, grupo("D", "SUB-PRODUTO", "0"));
    esperaPerto(totais.PesoTotalGrupoPadrao, 300L, "after D");

    // The complement's yield goes into the loss yield rounded: 1000 - (700 + 123.4) = 176.6 kg, 17.66 %.
    calc::Totais outro;
    calc::acumulaGrupoPai(outro, grupo("R", "SUB-PRODUTO", "12.34"));
    calc::acumulaGrupoPai(outro, grupo("D", "SUB-PRODUTO", "0"));
    esperaPerto(outro.RendimentoQuebra, 12.34L + 17.66L, "R and D yields");

    // A second 'D' finds nothing left.
    const calc::PesoPadrao nada = calc::pesoPadrao(grupo("D", "SUB-PRODUTO", "0"), totais);
    EXPECT_EQ(nada.peso, 0);
    EXPECT_EQ(nada.rendimento, 0);
}

TEST(RRendimentoDesossaCalculo, ComplementIsNeverNegative)
{
    calc::Totais totais;
    // 'R' groups of 20 % and 15 % ask for 350 kg where 300 kg are left.
    calc::acumulaGrupoPai(totais, grupo("R", "SUB-PRODUTO", "20"));
    calc::acumulaGrupoPai(totais, grupo("R", "SUB-PRODUTO", "15"));
    for (int i = 0; i < 2; ++i) {
        const calc::PesoPadrao d = calc::pesoPadrao(grupo("D", "SUB-PRODUTO", "0"), totais);
        EXPECT_EQ(d.peso, 0);
        EXPECT_EQ(d.rendimento, 0);
        calc::acumulaGrupoPai(totais, grupo("D", "SUB-PRODUTO", "0"));
    }
    esperaPerto(totais.PesoTotalGrupoPadrao, 350L, "standard weights");
    esperaPerto(totais.RendimentoQuebra, 35L, "rounded yields");

    // Without raw material there is no share to give, whatever production came from leftovers.
    calc::Totais vazio;
    const calc::PesoPadrao semEntrada = calc::pesoPadrao({"D", "SUB-PRODUTO", "0", "", "0", "-5", 0}, vazio);
    EXPECT_EQ(semEntrada.rendimento, 0);
}

TEST(RRendimentoDesossaCalculo, ByProductsAddTheirWeightAndRoundedYieldProductsNothing)
{
    calc::Totais totais;
    calc::acumulaGrupoPai(totais, grupo("P", "PRODUTO", "55.555", 555.55L, "55.555"));
    calc::acumulaGrupoPai(totais, grupo("", "PRODUTO", "10", 100, "10"));
    EXPECT_EQ(totais.PesoTotalSubProduto, 0);
    EXPECT_EQ(totais.RendimentoQuebra, 0);
    // Types compare in upper case; NULL yields read as 0.
    calc::acumulaGrupoPai(totais, grupo("P", "Sub-Produto", "4", 40.5L, "4.125"));
    calc::acumulaGrupoPai(totais, grupo("M", "SUB-PRODUTO", "", 10, ""));
    esperaPerto(totais.PesoTotalSubProduto, 50.5L, "by-product weight");
    esperaPerto(totais.RendimentoQuebra, 4.12L, "by-product yields");
    EXPECT_EQ(totais.PesoTotalGrupoPadrao, 0);
    // The loss footer shows standard, complement and by-product weights together.
    calc::acumulaGrupoPai(totais, grupo("R", "SUB-PRODUTO", "2.5"));
    esperaPerto(totais.PesoTotalGrupoPadrao + totais.PesoTotalSubProduto, 75.5L, "loss weight");
    esperaPerto(totais.RendimentoQuebra, 4.12L + 2.5L, "loss yield");
}

TEST(RRendimentoDesossaCalculo, SummaryTotalWithoutStandardGroupsCountsTheRestOfTheRawMaterial)
{
    const struct {
        const char* contexto;
        long double padrao;
        const char* entrada;
        const char* producao;
        long double total;
    } casos[] = {
        {"production below raw material", 0, "1000", "700", 1000},
        {"production above raw material", 0, "1000", "1200", 1200},
        {"standard weights already given", 120, "1000", "700", 820},
        {"no raw material", 0, "", "30", 30},
    };
    for (const auto& caso : casos) {
        calc::Totais totais;
        totais.PesoTotalGrupoPadrao = caso.padrao;
        esperaPerto(calc::pesoTotalGeral(totais, caso.entrada, caso.producao), caso.total, caso.contexto);
    }
    EXPECT_EQ(calc::textoPesoMedio(1000, 0), "0,000");
    EXPECT_EQ(calc::textoPesoMedio(1234567.5L, 1000), "1.234,568");
    EXPECT_EQ(calc::textoPesoMedio(-10, 4), "-2,500");
}

TEST(RRendimentoDesossaCalculo, TotalsRunOnUntilTheSubReportZeroesThem)
{
    // Totals are kept across the types of one sub-report: the by-product type footer sees the weights of
    // standard groups counted under the product type.
    calc::Totais totais;
    calc::acumulaGrupoPai(totais, grupo("R", "PRODUTO", "10"));
    calc::acumulaGrupoPai(totais, grupo("P", "SUB-PRODUTO", "3", 30, "3"));
    esperaPerto(totais.PesoTotalGrupoPadrao + totais.PesoTotalSubProduto, 130L, "loss weight");
    esperaPerto(totais.RendimentoQuebra, 13L, "loss yield");
    totais.zera();
    EXPECT_EQ(totais.PesoTotalGrupoPadrao + totais.PesoTotalSubProduto + totais.RendimentoQuebra, 0);
}

TEST(RRendimentoDesossaCalculo, VisibilityAndHeaderTexts)
{
    for (const char* apuracao : {"R", "D"})
        EXPECT_FALSE(calc::mostraProduto(apuracao)) << apuracao;
    for (const char* apuracao : {"", "P", "M"})
        EXPECT_TRUE(calc::mostraProduto(apuracao)) << apuracao;
    EXPECT_FALSE(calc::mostraCaixas("P"));
    for (const char* operacao : {"R", "C", "X"})
        EXPECT_TRUE(calc::mostraCaixas(operacao)) << operacao;

    EXPECT_EQ(calc::textoFiltro(0, "<Todas>"), "0 - <Todas>");
    EXPECT_EQ(calc::textoFiltro(12, "Traseiro"), "12 - Traseiro");
}

// The header's order list, cut to the room it has (here: a number of characters).
TEST(RRendimentoDesossaCalculo, TheOrderListIsCutToItsRoomWithTheCountLeftOut)
{
    QStringList duasMil;
    for (int ordem = 1001; ordem <= 3000; ++ordem)
        duasMil << QString::number(ordem);
    const struct {
        const char* memo;
        qsizetype room;
        const char* shown;
    } cases[] = {
        {"  \n\n", 5, "<Todas>"},
        {" 100 \n\n101\r\n  \n102", 15, "100, 101, 102"},
        {"100\n101\n102\n103\n104", 15, "100, e mais 4"},
        {"100\n101\n102\n103\n104", 20, "100, 101, e mais 3"},
        {"1234567", 3, "1234567"},
    };
    for (const auto& c : cases) {
        const auto cabe = [&](const QString& texto) { return texto.size() <= c.room; };
        EXPECT_EQ(calc::textoOrdens(c.memo, "<Todas>", cabe), c.shown) << c.memo;
    }
    const QString cortada = calc::textoOrdens(duasMil.join('\n'), "<Todas>",
                                              [](const QString& texto) { return texto.size() <= 100; });
    EXPECT_EQ(cortada, duasMil.first(14).join(", ") + ", e mais 1.986");
}

} // namespace

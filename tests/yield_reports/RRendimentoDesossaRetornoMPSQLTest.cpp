#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "U_RRendimentoDesossaRetornoMPSQL.h"
#include "U_RRendimentoDesossaSQL.h"
#include "YieldReportFixture.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"

namespace {

namespace sql = U_RRendimentoDesossaSQL;
namespace retorno = U_RRendimentoDesossaRetornoMPSQL;

// Order 100 of family 5: entry 1000 weighs product 100 (100 + 120 kg, quality "Boa") and 101 (80 kg,
// "Boa") and returns 30 kg; entry 1001 weighs 100 (50 kg, "Média") and returns 60 kg; entry 1002 weighs
// 101 (40 kg, "Boa") and returns nothing.
class RRendimentoDesossaRetornoMPSQL : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::testDatabase().execFile("tests/fixtures/retorno/retorno.sql");
        db.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        yieldtest::listaOrdens(db, {100});
    }

    /// Opens query with the run's parameters for family 5 and 390 kg of raw material; overrides by name.
    void abre(db::Query& query, const QStringList& texto, const QVariantMap& outros = {})
    {
        yieldtest::abreFamilia5(query, db, texto, 390, outros);
    }

    /// Works out the run's cuts (cortesDaExecucao) and opens family 5's production block of them on
    /// bloco, the same way.
    void abreCortes(db::Query& query, const QStringList& cortesDaExecucao, const QStringList& bloco)
    {
        yieldtest::abreCortesFamilia5(query, db, cortesDaExecucao, bloco, 390, {});
    }

    static double soma(db::Query& query, const QString& campo)
    {
        double total = 0;
        for (query.first(); !query.eof(); query.next())
            total += query.fieldByName(campo).asFloat();
        return total;
    }

    db::Database db;
};

using yieldtest::linhas;
using yieldtest::num;
using yieldtest::vaiPara;

// --- raw material -------------------------------------------------------------------------------

TEST_F(RRendimentoDesossaRetornoMPSQL, EachEntrysReturnIsChargedOnceToOneOfItsRows)
{
    struct Caso {
        const char* nome;
        const char* mudanca;
        QStringList esperado;
    } casos[] = {
        // Entry 1000's rows are (100, "Boa") 220 kg and (101, "Boa") 80 kg: the first by product carries
        // its 10 + 20 = 30 kg, 220 - 30 = 190 net. Entry 1001's only row carries 60 kg: 50 - 60 = -10, and
        // stays. Row (101, "Boa") adds entry 1000's 80 kg (charged 0) and entry 1002's 40 kg (no returns):
        // 120 kg, 0 returned, 120 net.
        {"as weighed",
         "",
         {"-|100|Boa|2|220|30|190", "-|100|Média|1|50|60|-10", "2-Ossos|101|Boa|2|120|0|120"}},
        // Entry 1000's products swapped: product 100 is now its 80 kg row, which carries the 30 kg:
        // (100, "Boa") 80 kg with 50 net; (101, "Boa") 220 + 40 = 260 kg charged 0.
        {"products swapped",
         "UPDATE orven_pec.pesagem_desossa SET sequencial_produto = 201 - sequencial_produto"
         " WHERE id_ordem_producao = 1000 AND sequencial_produto IN (100, 101)",
         {"-|100|Boa|1|80|30|50", "-|100|Média|1|50|60|-10", "2-Ossos|101|Boa|3|260|0|260"}},
    };
    for (const Caso& caso : casos) {
        if (*caso.mudanca)
            testsupport::testDatabase().exec(caso.mudanca);
        db::Query q;
        abre(q, sql::Q_Relatorio(retorno::varianteRetornoMP()));
        EXPECT_EQ(linhas(q, {"GRUPO", "CODIGO_PRODUTO", "CLASSIFICACAO", "QUANTIDADE", "PESO", "PESO_RETORNO",
                             "PESO_TOTAL_SEM_RETORNO"}),
                  caso.esperado)
            << caso.nome;
        // The block's totals do not depend on the row that carries a return: 30 + 60 returned,
        // 390 - 90 = 300 net.
        EXPECT_DOUBLE_EQ(soma(q, "PESO_RETORNO"), 90) << caso.nome;
        EXPECT_DOUBLE_EQ(soma(q, "PESO_TOTAL_SEM_RETORNO"), 300) << caso.nome;
    }
}

TEST_F(RRendimentoDesossaRetornoMPSQL, SharesAndAveragesStayOnTheGrossWeight)
{
    db::Query q;
    abre(q, sql::Q_Relatorio(retorno::varianteRetornoMP()));
    vaiPara(q, "CLASSIFICACAO", "Média");
    EXPECT_DOUBLE_EQ(num(q, "PESO_TOTAL"), 390);          // 220 + 50 + 120, no return taken off
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 12.821);       // 50 * 100 / 390 = 12.8205
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_GERAL"), 78);     // 390 / 5 weighings
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_GRUPO"), 69.231); // group "-": 270 * 100 / 390 = 69.2308
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_GRUPO"), 90);     // 270 / 3
}

// --- returned products -----------------------------------------------------------------------------

TEST_F(RRendimentoDesossaRetornoMPSQL, ReturnedProductsOfTheRunsEntriesByNumericCode)
{
    struct Caso {
        QList<int> ordens;
        QStringList esperado;
    } casos[] = {
        // Code 9: entry 1000's lot 700 (1 piece, 10 kg). Code 10: entry 1000's lot 701 (2, 20) and entry
        // 1001's lot 702 (3, 60): 5 pieces, 80 kg. Entry 1002 returns nothing; order 102 is not listed.
        {{100}, {"9|Aba|1|10", "10|Acém|5|80"}},
        // With order 102: its entry 1003 adds lot 703 (1 piece, 5 kg) to code 9.
        {{100, 102}, {"9|Aba|2|15", "10|Acém|5|80"}},
        // Order 101's entry returns nothing.
        {{101}, {}},
    };
    for (const Caso& caso : casos) {
        yieldtest::listaOrdens(db, caso.ordens);
        db::Query q;
        abre(q, retorno::Q_RetornoMP(), {{"CODIGO_FAMILIA", 0}});
        EXPECT_EQ(linhas(q, {"CODIGO_PRODUTO", "DESCRICAO", "QUANTIDADE", "PESO"}), caso.esperado);
    }
}

TEST_F(RRendimentoDesossaRetornoMPSQL, ReturnedProductsFollowTheRawMaterialFilters)
{
    // The same filters as the raw material: the lot number, and no weighing of a leftover lot.
    db::Query outroLote;
    abre(outroLote, retorno::Q_RetornoMP(), {{"PARAMETRO_LOTE", 1}});
    EXPECT_TRUE(outroLote.isEmpty());
    // Entry 1001 weighs only a leftover lot now: its 3 pieces and 60 kg of code 10 leave the list.
    testsupport::testDatabase().exec("UPDATE orven_pec.pesagem_desossa SET id_lote_entrada = 607"
                                     " WHERE id_ordem_producao = 1001");
    db::Query q;
    abre(q, retorno::Q_RetornoMP());
    EXPECT_EQ(linhas(q, {"CODIGO_PRODUTO", "QUANTIDADE", "PESO"}), QStringList({"9|1|10", "10|2|20"}));
}

TEST_F(RRendimentoDesossaRetornoMPSQL, AReturnedCodeThatIsNotANumberFailsTheList)
{
    testsupport::testDatabase().exec(
        "UPDATE orven_ven.produto SET codigo_produto = '10A' WHERE sequencial_produto = 110");
    db::Query q;
    try {
        abre(q, retorno::Q_RetornoMP());
        FAIL() << "opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "22P02") << e.what();
    }
}

// --- cuts --------------------------------------------------------------------------------------------

TEST_F(RRendimentoDesossaRetornoMPSQL, EachRawMaterialProductOfAnEntryLosesTheEntrysWholeReturn)
{
    db::Query q;
    abreCortes(q, sql::CortesDaExecucao(retorno::varianteRetornoMP()), sql::Q_SubRelatorio());
    // Product 100: entry 1000 220 - 30 = 190, entry 1001 50 - 60 = -10: 180 kg, 3 weighings.
    // Product 101: entry 1000 80 - 30 = 50, entry 1002 40: 90 kg, 2 weighings.
    // Group 1.1 (100 and 101): 270; group 1.2 (100): 180; the family 270, its gross 390 less entry 1000's
    // 30 kg twice (two products) and entry 1001's 60 kg once.
    vaiPara(q, "CODIGO_PRODUTO", "201");
    EXPECT_DOUBLE_EQ(num(q, "PESO_GP_ENT"), 270);
    EXPECT_DOUBLE_EQ(num(q, "QUANTIDADE_ENT_GP"), 5);
    EXPECT_DOUBLE_EQ(num(q, "PESO_TOTAL_ENT"), 270);
    EXPECT_DOUBLE_EQ(num(q, "QUANTIDADE_TOTAL_ENT"), 5);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 20); // 54 * 100 / 270
    vaiPara(q, "CODIGO_PRODUTO", "203");
    EXPECT_DOUBLE_EQ(num(q, "PESO_GP_ENT"), 180);
    EXPECT_DOUBLE_EQ(num(q, "QUANTIDADE_ENT_GP"), 3);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 15); // 27 * 100 / 180
    vaiPara(q, "CODIGO_PRODUTO", "204");
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 16.6667); // by-product on the family: 45 * 100 / 270
    // The variations in kg still rest on the block's gross weight: (20 - 20 * 54 / 63) % of 390 kg,
    // 20 * 54 / 63 = 17.142857, rounded 2.857.
    vaiPara(q, "CODIGO_PRODUTO", "201");
    EXPECT_NEAR(num(q, "VARIACAO_PRODUTO_KG"), 2.857 / 100 * 390, 1e-9);
}

TEST_F(RRendimentoDesossaRetornoMPSQL, LotsOfReturnedRawMaterialAreNeverCut)
{
    // Lot types 4 and 5 hold returned raw material: lot 602 (202, 10 kg produced), lot 605 (202, a 7 kg
    // leftover of the period), lot 607 (201, an earlier 6 kg leftover read by weighing 6) and the product
    // weighing of 203 (7 kg). Only lot 606 (202, a 9 kg leftover of type 2) stays beside the plain cuts.
    // The first report counts them all, which shows that the fixture reaches every branch.
    struct Caso {
        const char* nome;
        QStringList (*execucao)(const sql::Variante&);
        QStringList (*bloco)();
        QStringList campos;
        QStringList retornoMP;
        QStringList primeiroRelatorio;
    } casos[] = {
        // First report: 201 54 - 6 = 48; 202 10 + (7 + 9) = 26.
        {"plain",
         sql::CortesDaExecucao,
         sql::Q_SubRelatorio,
         {"CODIGO_PRODUTO", "PESO", "PESO_PRODUZIDAS", "PESO_SOBRA_PERIODO", "PESO_SOBRA_ANTERIOR"},
         {"201|54|54|0|0", "202|9|0|9|0", "203|27|27|0|0", "204|45|45|0|0"},
         {"201|48|54|0|6", "202|26|10|16|0", "203|27|27|0|0", "204|45|45|0|0"}},
        // Ordered by description within a group; the first report adds the product weighing to 203:
        // 27 + 7 = 34.
        {"contract",
         sql::CortesDaExecucaoContrato,
         sql::Q_SubRelatorioContrato,
         {"CODIGO_PRODUTO", "PESO"},
         {"202|9", "201|54", "203|27", "204|45"},
         {"202|26", "201|48", "203|34", "204|45"}},
    };
    for (const Caso& caso : casos) {
        db::Query comRetorno;
        abreCortes(comRetorno, caso.execucao(retorno::varianteRetornoMP()), caso.bloco());
        EXPECT_EQ(linhas(comRetorno, caso.campos), caso.retornoMP) << caso.nome;
        db::Query primeiro;
        abreCortes(primeiro, caso.execucao(sql::variantePadrao()), caso.bloco());
        EXPECT_EQ(linhas(primeiro, caso.campos), caso.primeiroRelatorio) << caso.nome;
    }
}

} // namespace

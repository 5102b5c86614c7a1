#include <gtest/gtest.h>

#include <QDate>

#include "TestDatabase.h"
#include "U_RRendimentoDesossaSQL.h"
#include "YieldReportFixture.h"
#include "db/Database.h"
#include "db/Query.h"

namespace {

namespace sql = U_RRendimentoDesossaSQL;

// Every fixture runs on top of base.sql, which empties the tables first.
class RRendimentoDesossaSQL : public ::testing::Test {
protected:
    void SetUp() override { db.open(QString::fromStdString(testsupport::testDatabase().conninfo())); }

    void carrega(const std::string& fixture, const QList<int>& ordens = {100})
    {
        testsupport::testDatabase().execFile("tests/fixtures/yield/base.sql");
        testsupport::testDatabase().execFile("tests/fixtures/yield/" + fixture);
        yieldtest::listaOrdens(db, ordens);
    }

    /// Opens query with the run's parameters for family 5 and 600 kg of raw material; overrides by name.
    void abre(db::Query& query, const QStringList& texto, const QVariantMap& outros = {})
    {
        yieldtest::abreFamilia5(query, db, texto, 600, outros);
    }

    /// Works out the run's cuts (cortesDaExecucao) and opens family 5's production block of them on
    /// bloco, the same way.
    void abreCortes(db::Query& query, const QStringList& cortesDaExecucao, const QStringList& bloco,
                    const QVariantMap& outros = {})
    {
        yieldtest::abreCortesFamilia5(query, db, cortesDaExecucao, bloco, 600, outros);
    }

    db::Database db;
};

using yieldtest::linhas;
using yieldtest::num;
using yieldtest::vaiPara;

// --- raw material -------------------------------------------------------------------------------

TEST_F(RRendimentoDesossaSQL, RawMaterialNetsReturnsPerEntryLotAndLeavesLeftoversOut)
{
    carrega("materia_prima_retornos.sql");
    db::Query q;
    abre(q, sql::Q_Relatorio());

    // 100: weighings 1 and 2 of lot 500 each lose its whole 10 kg return: (100 - 10) + (120 - 10) = 200;
    // weighing 3 (50 kg, lot returns 30 + 25) disappears. 101: weighing 4 is a leftover lot; weighing 5
    // has no lot: 40.
    EXPECT_EQ(linhas(q, {"GRUPO", "CODIGO_PRODUTO", "QUANTIDADE", "CAIXAS", "PESO"}),
              QStringList({"-|100|2|2|200", "2-Ossos|101|1|1|40"}));

    vaiPara(q, "CODIGO_PRODUTO", "100");
    EXPECT_EQ(q.fieldByName("TIPO").asString(), "MATÉRIA-PRIMA");
    EXPECT_EQ(q.fieldByName("NOME_FAMILIA").asString(), "[ Traseiro ]");
    EXPECT_EQ(q.fieldByName("TIPO_PROCESSO").asString(), "Produção");
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO"), 100);       // 200 / 2
    EXPECT_DOUBLE_EQ(num(q, "PESO_TOTAL"), 240);       // 200 + 40
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_GERAL"), 80);  // 240 / 3
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 83.333);    // 200 * 100 / 240 = 83.3333
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_GRUPO"), 100); // group "-": 200 / 2
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_GRUPO"), 83.333);
    EXPECT_EQ(q.fieldByName("P_EMPRESA").asString(), "1 -  Frigorífico Modelo");
    EXPECT_EQ(q.fieldByName("P_TABELA_MAE").asString(), "<Todas>");
    EXPECT_EQ(q.fieldByName("P_DATA_MOVIMENTO").asDate(), QDate(2024, 3, 1));
    EXPECT_FALSE(q.fieldByName("NOME_USUARIO").asString().isEmpty());
    vaiPara(q, "CODIGO_PRODUTO", "101");
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 16.667); // 40 * 100 / 240 = 16.6667
}

TEST_F(RRendimentoDesossaSQL, RawMaterialProcessTypesAndSlaughterLines)
{
    // Order 100 is listed twice; order 103's family has no code, so "all families" still leaves it out.
    carrega("materia_prima_quebras.sql", {100, 100, 101, 102, 103});
    const QStringList campos{"TIPO_PROCESSO",  "OPERACAO",   "DESCRICAO_LINHA_ABATE",
                             "CODIGO_PRODUTO", "QUANTIDADE", "PESO",
                             "RENDIMENTO"};
    struct Caso {
        int quebra;
        QStringList esperado;
    } casos[] = {
        // Produção: 90 + 90 + 90 = 270, each 90 * 100 / 270 = 33.333 (the shares sum to 99.999).
        {0,
         {"Produção|P||100|2|90|33.333", "Produção|P||201|1|90|33.333", "Produção|P||101|1|90|33.333",
          "Reclassificacao|X||100|1|25|100.000", "Reprocesso|R||100|1|50|100.000"}},
        // Split: 60 * 100 / 270 = 22.222 and 30 * 100 / 270 = 11.111; the shares stay per family.
        {1,
         {"Produção|P|Linha A|100|1|60|22.222", "Produção|P|Não Identificada|100|1|30|11.111",
          "Produção|P|Não Identificada|201|1|90|33.333", "Produção|P|Não Identificada|101|1|90|33.333",
          "Reclassificacao|X|Não Identificada|100|1|25|100.000",
          "Reprocesso|R|Não Identificada|100|1|50|100.000"}},
    };
    for (const Caso& caso : casos) {
        db::Query q;
        abre(q, sql::Q_Relatorio(), {{"CODIGO_FAMILIA", 0}, {"QUEBRALINHAPRODUCAO", caso.quebra}});
        EXPECT_EQ(linhas(q, campos), caso.esperado) << "quebraLinhaProducao " << caso.quebra;
    }
}

TEST_F(RRendimentoDesossaSQL, RawMaterialFiltersKeepOraclesAllMeaning)
{
    carrega("materia_prima_quebras.sql", {100, 101, 102, 103});
    struct Caso {
        const char* nome;
        QVariantMap parametros;
        int linhas;
    } casos[] = {
        {"other company", {{"CODIGO_EMPRESA", 2}}, 0},
        {"all companies", {{"CODIGO_EMPRESA", 0}}, 5},
        {"lot 3", {{"PARAMETRO_LOTE", 3}}, 5},
        {"lot 1", {{"PARAMETRO_LOTE", 1}}, 0},
        {"line 10", {{"ID_LINHA_PRODUCAO", 10}}, 5},
        {"a mother order", {{"ID_TABELA_PCP_MAE", 7}}, 0},
        {"before the period", {{"DATA_MOVIMENTO_FINAL", QDate(2024, 3, 9)}}, 0},
    };
    for (const Caso& caso : casos) {
        db::Query q;
        abre(q, sql::Q_Relatorio(), caso.parametros);
        EXPECT_EQ(q.recordCount(), caso.linhas) << caso.nome;
    }
}

// One pass over the weighings serves both: each applies its own rules to it.
TEST_F(RRendimentoDesossaSQL, TheRunsRawMaterialFeedsTheListingAndTheCutsEachByItsOwnRules)
{
    carrega("cortes.sql");
    testsupport::testDatabase().execFile("tests/fixtures/yield/materia_prima_leituras.sql");
    db::Query relatorio;
    abre(relatorio, sql::Q_Relatorio());
    db::Query cortes;
    abreCortes(cortes, sql::CortesDaExecucao(), sql::Q_SubRelatorio());

    // The listing leaves out weighing 11, whose lot's returns (30 + 25) exceed its 50 kg, and weighing 13,
    // which weighs nothing; it keeps weighing 12 of the same lot at 70 - 55 = 15 kg: product 100 has
    // weighings 1, 2 and 12, 200 + 300 + 15.
    vaiPara(relatorio, "CODIGO_PRODUTO", "100");
    EXPECT_DOUBLE_EQ(num(relatorio, "QUANTIDADE"), 3);
    EXPECT_DOUBLE_EQ(num(relatorio, "PESO"), 515);
    EXPECT_DOUBLE_EQ(num(relatorio, "PESO_TOTAL"), 615); // with product 101's 100 kg
    // The cuts count every weighing, 11 at 50 - 55 = -5 and 13 at 0: product 100 feeds group 1.1 with
    // 500 - 5 + 15 + 0 = 510 kg in 5 weighings; the family, with product 101, 610 kg in 6.
    vaiPara(cortes, "CODIGO_PRODUTO", "201");
    EXPECT_DOUBLE_EQ(num(cortes, "PESO_GP_ENT"), 510);
    EXPECT_DOUBLE_EQ(num(cortes, "QUANTIDADE_ENT_GP"), 5);
    EXPECT_DOUBLE_EQ(num(cortes, "PESO_TOTAL_ENT"), 610);
    EXPECT_DOUBLE_EQ(num(cortes, "QUANTIDADE_TOTAL_ENT"), 6);
}

// --- cuts --------------------------------------------------------------------------------------------

TEST_F(RRendimentoDesossaSQL, CutsCountProductionLeftoversAndCondemnation)
{
    carrega("cortes.sql");
    db::Query q;
    abreCortes(q, sql::CortesDaExecucao(), sql::Q_SubRelatorio());

    // Ordered by type, group code, product code: 1.1 (201, 202), 1.2 (203), then the by-product 2 (204).
    EXPECT_EQ(linhas(q, {"TIPO", "CODIGO_GRUPO", "GRUPO_PAI", "CODIGO_PRODUTO"}),
              QStringList({"PRODUTO|   1.1|1|201", "PRODUTO|   1.1|1|202", "PRODUTO|   1.2|1|203",
                           "SUB-PRODUTO|   2.0|2|204"}));

    const QStringList contagens{"CAIXAS",
                                "PECAS",
                                "PESO",
                                "PESO_PRODUZIDAS",
                                "PESO_SOBRA_PERIODO",
                                "PESO_SOBRA_ANTERIOR",
                                "PESO_CONDENACAO",
                                "PECAS_PROD_COND",
                                "PESO_PROD_COND"};
    // 201: lots 601 (60) and 602 (40) less the earlier leftover 608 (20) read by this run; lot 606 lies
    // in another company's stock room. 202: 50 produced plus the period's leftover 607 (10).
    // 203: 30 produced, condemned 2 pieces / 8 kg only in the production-plus-condemnation columns.
    EXPECT_EQ(linhas(q, contagens), QStringList({"1|1|80|100|0|20|0|1|80", "2|4|60|50|10|0|0|4|60",
                                                 "1|1|30|30|0|0|8|3|38", "1|5|90|90|0|0|0|5|90"}));
}

TEST_F(RRendimentoDesossaSQL, CutsYieldsTargetsAndVariationsBySubgroup)
{
    carrega("cortes.sql");
    db::Query q;
    abreCortes(q, sql::CortesDaExecucao(), sql::Q_SubRelatorio());

    // Raw material: groups 1.1 and 1.2 are fed by product 100 (200 + 300 = 500 kg, 2 weighings); the
    // family also has product 101 (100 kg): 600 kg, 3 weighings. Group 2 has no raw material mapped.
    vaiPara(q, "CODIGO_PRODUTO", "201");
    EXPECT_DOUBLE_EQ(num(q, "PESO_GP_ENT"), 500);
    EXPECT_DOUBLE_EQ(num(q, "PESO_TOTAL_ENT"), 600);
    EXPECT_DOUBLE_EQ(num(q, "QUANTIDADE_ENT_GP"), 2);
    EXPECT_DOUBLE_EQ(num(q, "QUANTIDADE_TOTAL_ENT"), 3);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_CORTE"), 16);      // 80 * 100 / 500
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_TOTAL"), 13.3333); // 80 * 100 / 600 = 13.33333
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 16);            // a "PRODUTO" row takes the cut yield
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PADRAO_PRODUTO"), 20);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PADRAO_GRUPO"), 30);
    EXPECT_DOUBLE_EQ(num(q, "PESO_TOTAL_GRUPO"), 140);                           // 80 + 60
    EXPECT_DOUBLE_EQ(num(q, "PESO_TOTAL_GRUPO_PAI"), 170);                       // 140 + 30
    EXPECT_NEAR(num(q, "RENDIMENTO_PONDERADO_PRODUTO"), 20.0 * 80 / 140, 1e-12); // 11.428571
    EXPECT_DOUBLE_EQ(num(q, "VARIACAO_PRODUTO_PERCENTUAL"), 4.571);              // 16 - 11.428571
    EXPECT_NEAR(num(q, "VARIACAO_PRODUTO_KG"), 4.571 / 100 * 600, 1e-9);         // peso_total 600
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_GRUPO"), 28);                            // 16 + 12
    // 11.428571 + 10 * 60 / 140 (4.285714) = 15.714286
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PONDERADO_GRUPO"), 15.714);
    EXPECT_DOUBLE_EQ(num(q, "VARIACAO_GRUPO_PERCENTUAL"), 12.285); // 4.571 + 7.714 (12 - 4.285714)
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_GRUPO_PAI"), 34);          // 16 + 12 + 6
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_PC"), 40);                 // 80 / 2 pieces produced
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_PC_ENT"), 40);             // 80 / 2 weighings
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_PC_ENT_GRUPO"), 70);       // 140 / 2
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_PC_GRUPO"), 28);           // 140 / (1 + 4) pieces
    EXPECT_DOUBLE_EQ(num(q, "PESO_TOTAL_PRODUCAO"), 260);          // 80 + 60 + 30 + 90
    EXPECT_EQ(q.fieldByName("QTDE_GRUPOS").asInteger(), 2);        // 1.1 and 1.2
    EXPECT_EQ(q.fieldByName("DESCRICAO_GRUPO_PAI").asString(), QString());
    EXPECT_EQ(q.fieldByName("TIPO_LABEL").asString(), "PRODUTO");

    // 203's group has a weighted target of 12.5, which replaces both standards.
    vaiPara(q, "CODIGO_PRODUTO", "203");
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PADRAO_PRODUTO"), 12.5);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PADRAO_GRUPO"), 12.5);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PONDERADO_PRODUTO"), 12.5); // alone in its subgroup
    EXPECT_DOUBLE_EQ(num(q, "VARIACAO_PRODUTO_PERCENTUAL"), -6.5);  // 30 * 100 / 500 = 6, less 12.5

    // 204's group 2 has no raw material mapped: its by-product yield rests on the family's 600 kg.
    vaiPara(q, "CODIGO_PRODUTO", "204");
    EXPECT_TRUE(q.fieldByName("PESO_GP_ENT").isNull());
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_CORTE"), 15); // 90 * 100 / 600
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 15);
    EXPECT_DOUBLE_EQ(num(q, "PESO_MEDIO_PC_ENT_GRUPO"), 30); // 90 / 3 weighings of the family
    EXPECT_TRUE(q.fieldByName("TIPO_LABEL").isNull());
}

TEST_F(RRendimentoDesossaSQL, CutsWeighByGroupWithMethodOne)
{
    carrega("cortes.sql");
    db::Query q;
    abreCortes(q, sql::CortesDaExecucao(), sql::Q_SubRelatorio(), {{"METODO_RENDIMENTO_PONDERADO", 1}});
    // Shares of the parent group 1 (170 kg): 20 * 80/170 + 10 * 60/170 + 12.5 * 30/170.
    const double esperado[] = {20.0 * 80 / 170, 10.0 * 60 / 170, 12.5 * 30 / 170};
    int i = 0;
    for (const char* produto : {"201", "202", "203"}) {
        vaiPara(q, "CODIGO_PRODUTO", produto);
        EXPECT_NEAR(num(q, "RENDIMENTO_PONDERADO_PRODUTO"), esperado[i++], 1e-12) << produto;
    }
    // (1600 + 600 + 375) / 170 = 15.147059
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PONDERADO_GRUPO_PAI"), 15.147);
}

TEST_F(RRendimentoDesossaSQL, CutsOfReprocessingTakeTheReprocessingYield)
{
    carrega("cortes.sql", {100, 101});
    db::Query q;
    abreCortes(q, sql::CortesDaExecucao(), sql::Q_SubRelatorio(), {{"OPERACAO", "R"}});
    // Order 101 only: lot 620 (10 kg of 201) against its 100 kg of product 100.
    EXPECT_EQ(linhas(q, {"CODIGO_PRODUTO", "PESO"}), QStringList({"201|10"}));
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PADRAO_PRODUTO"), 25);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 10); // 10 * 100 / 100
}

TEST_F(RRendimentoDesossaSQL, CutsListStandardComplementAndManualGroups)
{
    carrega("cortes_grupos.sql");
    db::Query q;
    abreCortes(q, sql::CortesDaExecucao(), sql::Q_SubRelatorio());

    // The 'M' group takes the stock entry of the current account (not the one posted at closing, not
    // the exit); then the 'R' group and the 'D' group, after the production groups.
    EXPECT_EQ(linhas(q, {"CODIGO_GRUPO", "ORDENA_GRUPO", "APURACAO_RENDIMENTO", "CODIGO_PRODUTO", "CAIXAS",
                         "PECAS", "PESO"}),
              QStringList({"   5.0|0|M|206|1|4|12.5", "   3.0|1|R|205|0|0|0", "   4.0|2|D||0|0|0"}));

    vaiPara(q, "CODIGO_GRUPO", "   3.0");
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 5); // its standard
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_GRUPO"), 5);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PADRAO_PRODUTO"), 0);
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO_PONDERADO_GRUPO"), 0);
    EXPECT_DOUBLE_EQ(num(q, "VARIACAO_PRODUTO_PERCENTUAL"), 0);
    vaiPara(q, "CODIGO_GRUPO", "   4.0");
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 0);
    EXPECT_DOUBLE_EQ(num(q, "VARIACAO_GRUPO_PERCENTUAL"), 0);
}

TEST_F(RRendimentoDesossaSQL, ContractCutsSplitByContractAndCountWhatThePlainListingLeavesOut)
{
    carrega("cortes.sql");
    testsupport::testDatabase().exec(
        "INSERT INTO orven_pcp.pesagem_produto VALUES (1, 203, 1, 1, 10, '2024-03-31 18:00', 2, 7)");
    db::Query q;
    abreCortes(q, sql::CortesDaExecucaoContrato(), sql::Q_SubRelatorioContrato());

    // 201 splits by contract: lot 601 (60 kg) under EXP-1; lots 602 (40) and 606 (25, another
    // company's stock room now counts) less the earlier leftover 608 (20) without a contract.
    // 203 adds the product weighing of the last day (2 pieces, 7 kg) to its 30 kg.
    EXPECT_EQ(linhas(q, {"CODIGO_PRODUTO", "NUMERO_REFERENCIA_FRIGORIFICO", "CLIENTE", "PECAS", "PESO"}),
              QStringList({"202|||4|60", "201|EXP-1|50-Importadora X|1|60", "201|||1|45", "203|||3|37",
                           "204|||5|90"}));

    vaiPara(q, "NUMERO_REFERENCIA_FRIGORIFICO", "EXP-1");
    // Yield 60 * 100 / 500 = 12; subgroup 1.1 holds 60 + 45 + 60 = 165 kg: target 20 * 60 / 165.
    EXPECT_DOUBLE_EQ(num(q, "RENDIMENTO"), 12);
    EXPECT_NEAR(num(q, "RENDIMENTO_PONDERADO_PRODUTO"), 20.0 * 60 / 165, 1e-12);
    // The variation in kg rests on the row's own weight: round(12 - 7.272727, 3) = 4.727 of 60 kg.
    EXPECT_NEAR(num(q, "VARIACAO_PRODUTO_KG"), 4.727 / 100 * 60, 1e-9);
    vaiPara(q, "CODIGO_PRODUTO", "203");
    EXPECT_DOUBLE_EQ(num(q, "PESO_PROD_COND_TOTAL_ENT"), 608); // 600 of raw material + 8 condemned
}

TEST_F(RRendimentoDesossaSQL, ContractCutsListAProductsOrderOutputBeforeItsWeighingsOutsideTheOrders)
{
    carrega("cortes.sql", {100, 101});
    testsupport::testDatabase().exec(
        "INSERT INTO orven_pcp.pesagem_produto VALUES (1, 201, 1, 1, 10, '2024-03-31 18:00', 2, 7)");
    db::Query q;
    abreCortes(q, sql::CortesDaExecucaoContrato(), sql::Q_SubRelatorioContrato(), {{"OPERACAO", "R"}});

    // In the reprocessing block order 101's 10 kg of 201 take the reprocessing target (25) and the product
    // weighing, which belongs to no order, the standard one (20): two rows of one product, neither with a
    // contract, so only where they come from orders them.
    EXPECT_EQ(linhas(q, {"CODIGO_PRODUTO", "RENDIMENTO_PADRAO_PRODUTO", "PESO"}).mid(0, 2),
              QStringList({"201|25|10", "201|20|7"}));
}

TEST_F(RRendimentoDesossaSQL, EachRawMaterialBlockReopensTheCutsWithItsFamilyOperationAndWeight)
{
    carrega("cortes.sql", {100, 101});
    db::Query relatorio;
    abre(relatorio, sql::Q_Relatorio(), {{"CODIGO_FAMILIA", 0}});
    db::Query cortes;
    abreCortes(cortes, sql::CortesDaExecucao(), sql::Q_SubRelatorio(),
               {{"CODIGO_FAMILIA", 0}, {"OPERACAO", "X"}, {"PESO_TOTAL", 1}});
    EXPECT_TRUE(cortes.isEmpty());

    // Block "Reprocesso" of family 5: order 101's 100 kg.
    vaiPara(relatorio, "OPERACAO", "R");
    sql::AbreSubRelatorio(cortes, relatorio);
    EXPECT_EQ(linhas(cortes, {"CODIGO_PRODUTO", "PESO"}), QStringList({"201|10"}));
    // 10 * 100 / 100 = 10 against the reprocessing target 25: -15 % of the block's 100 kg.
    EXPECT_DOUBLE_EQ(num(cortes, "VARIACAO_PRODUTO_KG"), -15);

    // Block "Produção": 500 + 100 = 600 kg.
    vaiPara(relatorio, "OPERACAO", "P");
    sql::AbreSubRelatorio(cortes, relatorio);
    EXPECT_EQ(cortes.recordCount(), 4);
    EXPECT_EQ(cortes.paramByName("peso_total").value().toString(), "600");
}

TEST_F(RRendimentoDesossaSQL, TheRunsCutsKeepEachFamilyAndOperationApart)
{
    carrega("cortes.sql", {100, 101, 102});
    testsupport::testDatabase().execFile("tests/fixtures/yield/cortes_grupos.sql");
    testsupport::testDatabase().execFile("tests/fixtures/yield/cortes_familias.sql");
    db::Query relatorio;
    abre(relatorio, sql::Q_Relatorio(), {{"CODIGO_FAMILIA", 0}});
    db::Query cortes;
    abreCortes(cortes, sql::CortesDaExecucao(), sql::Q_SubRelatorio(), {{"CODIGO_FAMILIA", 0}});
    const QStringList campos{"CODIGO_PRODUTO", "PESO", "PESO_TOTAL_PRODUCAO"};

    // Family 5, production: 201 80, 202 60, 203 30, 204 90, the 'M' group's 12.5 and the 'R' and 'D'
    // groups; 272.5 produced in all, nothing of order 101 nor of family 6.
    relatorio.first();
    sql::AbreSubRelatorio(cortes, relatorio);
    EXPECT_EQ(linhas(cortes, campos),
              QStringList({"201|80|272.5", "202|60|272.5", "203|30|272.5", "204|90|272.5", "206|12.5|272.5",
                           "205|0|272.5", "|0|272.5"}));

    // Family 5, reprocessing: order 101's 10 kg; the 'R' and 'D' groups belong to every operation.
    vaiPara(relatorio, "OPERACAO", "R");
    sql::AbreSubRelatorio(cortes, relatorio);
    EXPECT_EQ(linhas(cortes, campos), QStringList({"201|10|10", "205|0|10", "|0|10"}));

    // Family 6: 20 kg of 207 out of 50 kg of raw material, 20 * 100 / 50 = 40 % against its target 45.
    vaiPara(relatorio, "CODIGO_FAMILIA", 6);
    sql::AbreSubRelatorio(cortes, relatorio);
    EXPECT_EQ(linhas(cortes, campos), QStringList({"207|20|20"}));
    EXPECT_DOUBLE_EQ(num(cortes, "PESO_TOTAL_ENT"), 50);
    EXPECT_DOUBLE_EQ(num(cortes, "RENDIMENTO"), 40);
    EXPECT_DOUBLE_EQ(num(cortes, "RENDIMENTO_PONDERADO_PRODUTO"), 45);
    EXPECT_EQ(cortes.fieldByName("QTDE_GRUPOS").asInteger(), 1);
    EXPECT_DOUBLE_EQ(num(cortes, "VARIACAO_PRODUTO_KG"), -2.5); // -5 % of the block's 50 kg

    // No reprocessing of family 6 ran.
    cortes.close();
    cortes.paramByName("OPERACAO").setAsString("R");
    cortes.open();
    EXPECT_TRUE(cortes.isEmpty());
}

TEST_F(RRendimentoDesossaSQL, AFamilyCodedZeroGetsOnlyItsOwnCuts)
{
    // 0 is "every family" among the run's filters, never a block's family.
    carrega("cortes.sql", {100, 102});
    testsupport::testDatabase().execFile("tests/fixtures/yield/cortes_familias.sql");
    testsupport::testDatabase().exec("UPDATE orven_pcp.familia SET codigo_familia = 0 WHERE id_familia = 2");
    db::Query cortes;
    abreCortes(cortes, sql::CortesDaExecucao(), sql::Q_SubRelatorio(), {{"CODIGO_FAMILIA", 0}});
    cortes.close();
    cortes.paramByName("CODIGO_FAMILIA").setAsInteger(0);
    cortes.open();
    EXPECT_EQ(linhas(cortes, {"CODIGO_PRODUTO", "PESO"}), QStringList({"207|20"}));
}

} // namespace

#pragma once

#include <QString>
#include <QStringList>

namespace db {
class DataSet;
class Query;
} // namespace db

/// SQL of the deboning yield report: the raw material that entered deboning (Q_Relatorio) and the cuts
/// that came out of it. The raw material comes in blocks, an operation and a family each. A run first
/// keeps its orders and sums their weighings once (MateriaPrimaDaExecucao, through CalculaMateriaPrima),
/// which Q_Relatorio and the cuts both read. The cuts of every block are worked out once per run
/// (CortesDaExecucao, CortesDaExecucaoContrato, through CalculaCortes) and then read block by block
/// (Q_SubRelatorio, Q_SubRelatorioContrato). Each statement is one text (U_RRendimentoDesossaModelo)
/// whose slots the report's variants fill.
///
/// Parameters, bound by name:
/// - the run's raw material and cuts: DATA_MOVIMENTO, DATA_MOVIMENTO_FINAL (dates), PARAMETRO_LOTE,
///   CODIGO_FAMILIA, ID_LINHA_PRODUCAO, CODIGO_EMPRESA, ID_TABELA_PCP_MAE (numbers, 0 = all), the same
///   values for both;
/// - the run's raw material: QUEBRALINHAPRODUCAO (1 splits by slaughter line);
/// - Q_Relatorio: the period, CODIGO_EMPRESA, ID_TABELA_PCP_MAE and QUEBRALINHAPRODUCAO, for its texts;
/// - the run's cuts: METODO_RENDIMENTO_PONDERADO (0 by subgroup, else by group);
/// - a block's cuts: OPERACAO (text) and CODIGO_FAMILIA of the block; Q_SubRelatorio also PESO_TOTAL
///   (the block's raw material, kg) and ORDENA_POR ('C' by code, else by description).
/// The production orders are the NUMERO values of key 1 of orven.clausula_in, on the same connection.
namespace U_RRendimentoDesossaSQL {

/// The pieces through which a report variant changes how returned raw material is netted, each filling
/// its slot of the statements.
struct Variante {
    /// Q_Relatorio: common table expressions ending in "pesagens_liquidas", over level 1 ("pesagens":
    /// the run's raw material that the report reads, per entry (id_ordem_producao), the entry's
    /// id_familia, operacao and id_procedencia, and the weighing's sequencial_produto,
    /// id_qualidade_carcaca and id_linha_abate_registro, with quantidade and caixas (the weighings),
    /// peso_bruto, and quantidade_liquida and peso_liquido: those that the returns of their entry lot
    /// leave with weight, net); gives rows with the entry's and the weighing's keys, quantidade, caixas,
    /// their net "peso" and the columns of "somas".
    QString pesagensLiquidas;
    /// Q_Relatorio: columns of "pesagens_liquidas" added up into the result besides quantidade, caixas
    /// and peso.
    QStringList somas;
    /// Cuts: common table expressions ending in "entradas_produto", over "pesagens_entrada" (the run's raw
    /// material per entry, with id_ordem_producao, sequencial_produto, the operacao and codigo_familia of
    /// its block, quantidade, peso_bruto and peso_retorno: what the returns of their entry lots take off
    /// them); gives one row per block and raw-material product with operacao, codigo_familia, "quantidade"
    /// (its weighings) and net "peso". The groups that each product yields are joined afterwards.
    QString entradasProduto;
    /// Cuts: condition added to the lot type "pl" of the branches of produced lots (empty: none).
    QString loteProducao;
};

/// This report's variant: returns netted per entry lot read, every weighing of the lot losing the
/// lot's whole returned weight.
const Variante& variantePadrao();

/// The run's orders (those of key 1), kept for the session in place of an earlier run's; without
/// parameters. CalculaMateriaPrima runs it.
QStringList OrdensDaExecucao();
/// The run's raw material: a statement that keeps it for the session, in place of an earlier run's.
QStringList MateriaPrimaDaExecucao();
/// Runs OrdensDaExecucao and then materiaPrimaDaExecucao (MateriaPrimaDaExecucao with the run's
/// parameters) on its connection. Q_Relatorio and the run's cuts read what they keep.
void CalculaMateriaPrima(db::Query& materiaPrimaDaExecucao);

/// Raw material: one row per product and classification within a family and process type.
QStringList Q_Relatorio(const Variante& variante = variantePadrao());
/// The run's parameters as the page header prints them, in one row also when the run has none:
/// P_DATA_MOVIMENTO, P_DATA_MOVIMENTO_FINAL, P_EMPRESA, NOME_USUARIO and P_TABELA_MAE, as Q_Relatorio
/// gives them on each row.
QStringList ParametrosCabecalho();

/// The cuts by product of every block of the run: a statement that keeps them for the session, in
/// place of an earlier run's. Each row carries its block in OPERACAO_BLOCO and CODIGO_FAMILIA.
QStringList CortesDaExecucao(const Variante& variante = variantePadrao());
/// The same by product and export sales contract.
QStringList CortesDaExecucaoContrato(const Variante& variante = variantePadrao());
/// Runs cortesDaExecucao (CortesDaExecucao or CortesDaExecucaoContrato with the run's parameters) on
/// its connection.
void CalculaCortes(db::Query& cortesDaExecucao);

/// Cuts by product of one block of the run's cuts that CalculaCortes kept.
QStringList Q_SubRelatorio();
/// Cuts by product and export sales contract of one block of what CortesDaExecucaoContrato kept.
QStringList Q_SubRelatorioContrato();

/// Re-opens a block's cuts query for the raw-material block of the current row of relatorio
/// (Q_Relatorio): closes it, takes CODIGO_FAMILIA, OPERACAO and (when the query has it) PESO_TOTAL from
/// that row and opens it. ORDENA_POR keeps the value the run gave it.
void AbreSubRelatorio(db::Query& subRelatorio, const db::DataSet& relatorio);

} // namespace U_RRendimentoDesossaSQL

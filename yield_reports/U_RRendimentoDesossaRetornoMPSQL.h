#pragma once

#include <QStringList>

#include "U_RRendimentoDesossaSQL.h"

/// SQL of the yield report with raw-material return: the returned weight of each production-order entry
/// (a row of orven_pcp.ordem_producao) is netted once, and lots of returned raw material are not
/// production. The texts are those of U_RRendimentoDesossaSQL with this variant's pieces.
namespace U_RRendimentoDesossaRetornoMPSQL {

/// The pieces of this variant:
/// - Q_Relatorio sums the weighings per entry and report row; the entry's whole returned weight is charged
///   to one of those rows (the first by product, carcass quality and slaughter line, identifiers ascending,
///   nulls last) and 0 to the others. PESO and the shares stay gross; the result adds
///   PESO_RETORNO and PESO_TOTAL_SEM_RETORNO (gross less the charged return). Rows of a gross weight of 0 or
///   less are left out before the return is charged, so a return is never lost with them.
/// - The cuts take from each raw-material product of an entry the entry's whole returned weight.
/// - The produced, leftover and (contract) product-weighing branches count only lot types with
///   retorno_materia_prima = 0.
const U_RRendimentoDesossaSQL::Variante& varianteRetornoMP();

/// The returned products of the entries that Q_Relatorio reads, from the run's raw material (no
/// parameters: the run's statement applied the filters): one row per product (CODIGO_PRODUTO, DESCRICAO,
/// QUANTIDADE pieces, PESO kg), ordered by the numeric value of the code, then by the description. A code
/// that is not a number fails the query with SQLSTATE 22P02.
QStringList Q_RetornoMP();

} // namespace U_RRendimentoDesossaRetornoMPSQL

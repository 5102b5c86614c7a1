#pragma once

#include <QString>

namespace db {
class DataSet;
}

/// The rules that a row of ORVEN_PCP.PARAMETROS must pass before it is written, checked in a fixed order:
/// movement types of the right operation, pH bounds, tares, cold-loss types, active layouts, idle time,
/// the blocking of inactive products, the reversal limit and motive. The first that fails shows its
/// message, turns the detail window (F_ParametroDetalhe) to the offending page where the rule names one,
/// focuses the offending control when it can take the focus, and aborts the post silently; the row stays
/// in editing. Once every rule passed, DESMONTAR_PALLET_COMP_PADRAO takes the detail window's choice (a
/// choice of none keeps the column's value).
namespace U_ParametroRegras {

/// The warnings of a cold-loss movement type that is not one of its operation.
inline const QString NaoCadastradoEntrada =
    QStringLiteral("Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!");
inline const QString NaoCadastradoSaida =
    QStringLiteral("Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Saída!");

void VerificaParametro(db::DataSet& DataSet);

} // namespace U_ParametroRegras

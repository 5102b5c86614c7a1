#pragma once

#include <QString>

#include "U_RRendimentoDesossaComponentes.h"

namespace report {
class Band;
class Pipeline;
} // namespace report

/// The raw material of the "Rendimento Desossa" report: its columns and the returned products listed
/// under each block of the report with raw-material return.
namespace U_RRendimentoDesossaMateriaPrima {

/// The raw-material columns of the main report. With the returned and net weights after them, the
/// number columns move left and the weights narrow.
U_RRendimentoDesossaComponentes::Colunas colunasMateriaPrima(bool retorno);

/// Names of the raw-material heads that handlers or readers look up.
QString nomeCabecalhoMateriaPrima(const QString& chave);

/// The returned products of the run's orders (ppSubReport3), the same list under every block.
void constroiRetorno(report::Band& band, double topo, report::Pipeline* pipeline);

} // namespace U_RRendimentoDesossaMateriaPrima

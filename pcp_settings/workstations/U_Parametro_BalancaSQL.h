#pragma once

#include <QStringList>

#include "db/UpdateTable.h"

/// The statements of the workstations and their scales.
namespace U_Parametro_BalancaSQL {

/// ORVEN_PCP.PARAMETRO_BALANCA as the station list writes it, with a new station's defaults; the company,
/// the antenna and the earlier per-station scale columns are written only on insert.
const db::UpdateTable& Estacao();
/// The stations of one company (:CODIGO_EMPRESA) as an inline view that a title click re-sorts, with the
/// model and routine of the station's scale and the description of its RFID antenna.
QStringList Q_Parametro_Balanca();
/// Deletes the scales and the antennas of the station :ID_PARAMETRO_BALANCA (before the station itself).
QStringList ExcluiItensEstacao();
/// The server's copy of the station :ID_PARAMETRO_BALANCA_ORIGEM to the computer :ESTACAO_DESTINO of the
/// company :CODIGO_EMPRESA_DESTINO.
QStringList CopiaEstacao();
/// ORVEN_PEC.PARAMETROS.UTILIZA_PISTOLA_CLASSIFICADORA of the company :CODIGO_EMPRESA.
QStringList UtilizaPistolaClassificadora();
/// The deboning-station choices: "Nenhum", "Entrada Desossa", "Saída Desossa".
QStringList Q_TerminalDesossa();

/// ORVEN_PCP.PARAMETRO_BALANCA_ITEM: all its columns, written by the insert and the update.
const db::UpdateTable& BalancaItem();
/// The scales of the station :ID_PARAMETRO_BALANCA that have a model, with the model's name and routine.
QStringList qryBalancaItem();

/// ORVEN_PCP.PARAMETRO_BALANCA_RFID.
const db::UpdateTable& AntenaItem();
/// The antennas of the station :ID_PARAMETRO_BALANCA, with the antenna's description, communication,
/// address and port.
QStringList Q_AntenaRFIDItem();
/// Whether the antenna :ID_ANTENA_RFID is on a station of the computer :ESTACAO (any company), or on any
/// station when :ESTACAO is null.
QStringList AntenaCadastrada();
/// The antenna rows of the station :ID_PARAMETRO_BALANCA, deleted.
QStringList ExcluiAntenas();

} // namespace U_Parametro_BalancaSQL

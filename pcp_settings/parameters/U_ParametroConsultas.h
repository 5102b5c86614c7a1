#pragma once

#include <QStringList>

/// SQL of the production-module parameters: the list of the rows (MainTable) and the statements of the
/// inactive-product blocking job. Parameters are bound by name.
namespace U_ParametroConsultas {

/// Every column of ORVEN_PCP.PARAMETROS ("p.*") with the display columns of U_ParametroColunas: the
/// company's name by inner join (a row without its company is not listed), every other description by
/// outer join (an empty or unknown code leaves it null); ordered by company in a subquery, so that a filter
/// and an ordering can follow its marker lines.
QStringList MainTable();

/// The hour of every other company (:CODIGO_EMPRESA) that blocks inactive products, as HORARIO_JOB and
/// as its "HH:MM" text DESC_HR_EXECUCAO_JOB.
QStringList Q_ValidaJob();

/// Sets the hour :HORA_BLOQUEIO_PRODUTO on every other company (:CODIGO_EMPRESA) that blocks.
QStringList Q_AtualizaParametrosBloqueio();

} // namespace U_ParametroConsultas

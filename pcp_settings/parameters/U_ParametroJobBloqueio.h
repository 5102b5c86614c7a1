#pragma once

#include <QString>

namespace db {
class DataSet;
class Query;
} // namespace db

/// The inactive-product blocking job: one database job (a row of DBA_JOBS) that runs once a day at the
/// hour that every blocking company shares and blocks the products without production or movement.
namespace U_ParametroJobBloqueio {

/// The job's body and the start of its interval, as the database schedules them.
inline const QString CorpoJob = QStringLiteral(
    " begin      ORVEN_VEN.PKG_PRODUTO.BLOQUEIO_PRODUTOS_INATIVOS;     COMMIT;        end;             ");
inline const QString InicioIntervalo = QStringLiteral("trunc(SYSDATE) + 1 +  ");

/// Keeps the job in step with the parameter row being posted (`DataSet`, in insert or edit state), inside
/// the transaction of its save: run last in its before-post rules. `Q_ValidaJob` and
/// `Q_AtualizaParametrosBloqueio` are the list window's queries (U_ParametroConsultas).
///
/// - A blocking row whose hour differs from the hour of the other blocking companies asks whether to
///   change the job's hour; any answer but Yes aborts the post silently, before anything was written.
/// - The row takes the live job's number. Every blocking company then shares the row's hour; when the
///   hour changed (Yes to the question, or a sole blocker changing its hour), the job is dropped and
///   created again at the new hour.
/// - When no live job is left (the first blocker, or the job removed outside the system), a job is
///   created, first run tomorrow at the row's hour, and every blocking row takes its number and hour.
/// - The last blocking row switching off drops the job and clears its number; any other keeps it.
///
/// A switch on at the job's own hour leaves the job as it is, whatever hour the row held before.
void gerenciaJobBloqueio(db::DataSet& DataSet, db::Query& Q_ValidaJob,
                         db::Query& Q_AtualizaParametrosBloqueio);

/// The hour as the job's interval ends with it: 15 significant digits, a point as the decimal separator
/// (a quarter past six is "0.260416666666667").
QString TextoHora(double hora);

} // namespace U_ParametroJobBloqueio

/*
 * Keeps one database job shared by the parameter rows that block inactive products, and brings it
 * in line with the row being saved. gerenciaJobBloqueio first finds the hour of the job the row
 * would join, then the live job, which it drops when the hour changes. A blocking row then takes
 * the live job's number or gets a new job, whose number and hour go to the other blocking rows.
 * The row itself is changed only in the DataSet; the other rows are updated by SQL at once.
 */
#include "U_ParametroJobBloqueio.h"

#include <cmath>

#include <QLocale>

#include "U_ORVEN.h"
#include "db/DataSet.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "ui/Form.h"
#include "ui/Messages.h"

namespace U_ParametroJobBloqueio {

namespace {

// Hours closer than this (a few seconds) are the same hour.
bool mesmaHora(double a, double b)
{
    // Rounds to steps of 8.64 seconds, while a minute is almost seven steps: 07:30 gives 3125 and
    // 07:31 gives 3132, so different minutes stay apart.
    return std::llround(a * 10000) == std::llround(b * 10000);
}

// The live job that some parameter row points to: its number, 0 when there is none.
double jobExistente()
{
    db::Query query;
    // The join skips a number still kept in a parameter row when its job is gone from dba_jobs.
    useDataBase(query,
                {QStringLiteral("SELECT j.job"), QStringLiteral("  FROM dba_jobs j"),
                 QStringLiteral("  JOIN orven_pcp.parametros p ON p.numero_job_bloqueio_produto = j.job")});
    query.open();
    return query.isEmpty() ? 0 : query.fieldByName(QStringLiteral("job")).asFloat();
}

double proximoJob()
{
    db::Query query;
    useDataBase(query, {QStringLiteral("SELECT coalesce(max(job), 0) + 1 proximo FROM dba_jobs")});
    query.open();
    return query.fieldByName(QStringLiteral("proximo")).asFloat();
}

void criaJob(double numero, double hora)
{
    // The first run is tomorrow by the server's date, at the given hour: 0.3125 of a day is 27000
    // seconds after midnight, 07:30.
    const QDateTime amanha(DataServidor().date().addDays(1), QTime(0, 0));
    db::Query query;
    useDataBase(
        query, {QStringLiteral(
                   "SELECT pkg_notificacao.criar_job_notificacao(:job, :p_nextDate, :p_interval, :p_what)")});
    query.paramByName(QStringLiteral("job")).setAsFloat(numero);
    query.paramByName(QStringLiteral("p_nextDate")).setAsDateTime(amanha.addSecs(std::llround(hora * 86400)));
    query.paramByName(QStringLiteral("p_interval")).setAsString(InicioIntervalo + TextoHora(hora));
    query.paramByName(QStringLiteral("p_what")).setAsString(CorpoJob);
    query.execSQL();
}

// Drops the job only; the number kept in the row is cleared by the caller.
void removeJob(double numero)
{
    db::Query query;
    useDataBase(query, {QStringLiteral("SELECT pkg_notificacao.drop_job_notificacao(:job)")});
    query.paramByName(QStringLiteral("job")).setAsFloat(numero);
    query.execSQL();
}

// A new job is every blocker's: the other blocking rows take its number and hour with this one.
void compartilhaJob(const db::DataSet& DataSet, double numero, double hora)
{
    db::Query query;
    // The current row is left out because its number is set in the DataSet by gerenciaJobBloqueio.
    useDataBase(query, {QStringLiteral("UPDATE orven_pcp.parametros"),
                        QStringLiteral("   SET numero_job_bloqueio_produto = :job,"),
                        QStringLiteral("       hora_bloqueio_produto = :hora"),
                        QStringLiteral(" WHERE bloqueio_produtos_inativos = 1"),
                        QStringLiteral("   AND id_parametros <> :id_parametros")});
    query.paramByName(QStringLiteral("job")).setAsFloat(numero);
    query.paramByName(QStringLiteral("hora")).setAsFloat(hora);
    query.paramByName(QStringLiteral("id_parametros"))
        .setValue(DataSet.fieldByName(QStringLiteral("ID_PARAMETROS")).value());
    query.execSQL();
}

// The hour of the job that the row would join: that of the other blocking companies (after asking, when the
// row's differs), else the row's own former hour (none for a new row).
double horaDoJob(const db::DataSet& DataSet, db::Query& Q_ValidaJob, bool bloqueia, double hora)
{
    // The query stays open on return, because gerenciaJobBloqueio tests it again to know whether
    // others still block.
    Q_ValidaJob.close();
    Q_ValidaJob.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    Q_ValidaJob.open();
    if (Q_ValidaJob.isEmpty())
        return DataSet.state() == db::DataSetState::Insert
                   ? 0
                   : DataSet.fieldByName(QStringLiteral("HORA_BLOQUEIO_PRODUTO")).oldValue().toDouble();
    const double horaJob = Q_ValidaJob.fieldByName(QStringLiteral("HORARIO_JOB")).asFloat();
    // Any answer but yes aborts here, before a job or another row has been touched.
    if (bloqueia && hora != horaJob &&
        ui::messageDlg(QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: ") +
                           Q_ValidaJob.fieldByName(QStringLiteral("DESC_HR_EXECUCAO_JOB")).asString() +
                           QStringLiteral("  , deseja realmente alterar o horário do JOB?"),
                       ui::MsgDlgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
        db::abort();
    return horaJob;
}

} // namespace

QString TextoHora(double hora)
{
    // The Brazilian locale writes a decimal comma, which becomes a point: 0.3125 gives "0,3125"
    // and then "0.3125".
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return SubstituiTexto(local.toString(hora, 'g', 15), QStringLiteral(","), QStringLiteral("."));
}

// Call it while the row is still being inserted or edited: it depends on that state and on the
// former hour, and leaves the job number in the row for the post.
void gerenciaJobBloqueio(db::DataSet& DataSet, db::Query& Q_ValidaJob,
                         db::Query& Q_AtualizaParametrosBloqueio)
{
    db::Field& bloqueio = DataSet.fieldByName(QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS"));
    db::Field& numeroJob = DataSet.fieldByName(QStringLiteral("NUMERO_JOB_BLOQUEIO_PRODUTO"));
    const bool bloqueia = !bloqueio.isNull() && bloqueio.asFloat() == 1;
    const double hora = DataSet.fieldByName(QStringLiteral("HORA_BLOQUEIO_PRODUTO")).asFloat();

    const double horaJob = horaDoJob(DataSet, Q_ValidaJob, bloqueia, hora);
    const bool outrosBloqueiam = !Q_ValidaJob.isEmpty();
    double job = jobExistente();
    const bool mudouHora = bloqueia && !mesmaHora(hora, horaJob);

    if (job != 0 && bloqueia && (DataSet.state() == db::DataSetState::Insert || mudouHora)) {
        Q_AtualizaParametrosBloqueio.paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
        Q_AtualizaParametrosBloqueio.paramByName(QStringLiteral("HORA_BLOQUEIO_PRODUTO")).setAsFloat(hora);
        Q_AtualizaParametrosBloqueio.execSQL();
    }
    // A new hour means a new job: setting job to 0 leads to the creation below, which mudouHora
    // guarantees is reached since it implies bloqueia.
    if (job != 0 && mudouHora) {
        removeJob(job);
        numeroJob.clear();
        job = 0;
    }

    if (bloqueia) {
        if (job != 0) {
            // The live job already runs at this hour, so the row only takes its number.
            numeroJob.setAsFloat(job);
            return;
        }
        // The number is taken after the removal above and set in the row first, so that the job
        // and the other rows get the same one.
        numeroJob.setAsFloat(proximoJob());
        criaJob(numeroJob.asFloat(), hora);
        compartilhaJob(DataSet, numeroJob.asFloat(), hora);
    } else if (!bloqueio.isNull() && bloqueio.asFloat() == 0 && numeroJob.asFloat() != 0 &&
               !outrosBloqueiam) {
        // Reached only when the flag is exactly 0, not null, the row holds a number and
        // Q_ValidaJob found no row; while others block, the job and this row's number stay.
        removeJob(numeroJob.asFloat());
        numeroJob.clear();
    }
}

} // namespace U_ParametroJobBloqueio

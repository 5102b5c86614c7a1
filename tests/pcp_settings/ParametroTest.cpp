/*
 * Saves rows of the parameter table through an edit window and reads the outcome back from the
 * database with SQL of its own. Posting a row runs the blocking-job rules first, and the window's
 * save then writes it with the column table's statements. The tests compare the stored rows and
 * the job catalogue together, since one save can change the rows of other companies and replace a
 * job. The library object is shared by the whole suite, while the queries and the window are built
 * anew for each test, after a fixture script has reset the rows. The tests of hour texts alone
 * need neither.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../framework/BoundLibrary.h"
#include "C_DetailGrid5.h"
#include "ModalAnswers.h"
#include "U_ORVEN.h"
#include "U_ParametroColunas.h"
#include "U_ParametroConsultas.h"
#include "U_ParametroHora.h"
#include "U_ParametroJobBloqueio.h"
#include "db/Errors.h"
#include "db/UpdateSql.h"
#include "ui/Form.h"

namespace {

// Lives from SetUpTestSuite to TearDownTestSuite and is null outside them, so the helpers below
// that query through it work in tests of the Parametro fixture but not in the plain TEST cases.
BoundLibrary* library = nullptr;

QString texto(const QString& sql)
{
    // An aggregate over no rows gives null, which reads here as an empty text.
    return library->value(sql).toString();
}

// Each row as company:blocking:hour:job, in company order (the row of the missing company 9 left out).
QString linhas()
{
    // concat_ws skips nulls, so a missing hour or job becomes '-' to keep the parts in place:
    // company 1 blocking at 06:15 with job 8 reads "1:1:06:15:8", and company 2 with neither reads
    // "2:0:-:-". The hour is cut to its first five characters, HH:MM.
    return texto(QStringLiteral(
        "SELECT string_agg(concat_ws(':', codigo_empresa, bloqueio_produtos_inativos,"
        " coalesce(substr(orven.converte_numero_em_horas(hora_bloqueio_produto), 1, 5), '-'),"
        " coalesce(numero_job_bloqueio_produto::text, '-')), ' ' ORDER BY codigo_empresa, id_parametros)"
        " FROM orven_pcp.parametros WHERE codigo_empresa <> 9"));
}

// Each job as number@HH:MM of its next run, "+1" when that run is tomorrow.
QString catalogo()
{
    // The day is compared with the server clock that the suite shifts, not with the machine's own
    // date. A job at 06:15 reads "8@06:15" when due today and "8@06:15+1" when due tomorrow, which
    // tells a newly created job from one left alone.
    return texto(QStringLiteral("SELECT string_agg(job || '@' || to_char(next_date, 'HH24:MI')"
                                " || CASE WHEN next_date::date = orven.server_clock()::date + 1 THEN '+1' "
                                "ELSE '' END, ' ' ORDER BY job)"
                                " FROM dba_jobs"));
}

// Gives an SQL expression, not a number, to be spliced unquoted into a statement. For 06:15 the
// server computes 22500 / 86400, about 0.2604: the hour columns hold a fraction of a day.
QString fracao(const char* hora)
{
    return QStringLiteral("extract(epoch FROM time '%1') / 86400").arg(QString::fromLatin1(hora));
}

// The list's query and update statements, the blocking job's queries and an edit window that saves them.
class Parametro : public ::testing::Test {
protected:
    // The clock offset is the distance from the present time to noon: 03:00:00 when the suite
    // starts at 09:00, -03:30:00 when it starts at 15:30. The false passed to set_config makes it
    // last for the session instead of one transaction, so later tests on the same connection still
    // see it.
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->exec(QStringLiteral("SELECT pkg_orven.set_empresa(1)"));
        library->bind();
        // Noon on the server: a job's first run is tomorrow however long the test takes.
        library->exec(QStringLiteral(
            "SELECT set_config('orven.clock_offset', (time '12:00' - localtime(0))::text, false)"));
    }
    static void TearDownTestSuite()
    {
        delete library;
        library = nullptr;
    }

    void SetUp() override
    {
        // The tests change rows and jobs, so each one starts from the script's state: companies 1
        // and 2 not blocking, a further row for company 9, and job 7 due at midnight.
        testsupport::testDatabase().execFile("tests/fixtures/parametros/parametros.sql");
        // The handler keeps a pointer to this fixture object, which is why TearDown has to replace
        // it before the object is destroyed.
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
        useDataBase(MainTable, U_ParametroConsultas::MainTable());
        UPD_MainTable.setStatements(U_ParametroColunas::UPD_MainTable());
        MainTable.setCachedUpdates(true);
        MainTable.setUpdateObject(&UPD_MainTable);
        useDataBase(Q_ValidaJob, U_ParametroConsultas::Q_ValidaJob());
        useDataBase(Q_AtualizaParametrosBloqueio, U_ParametroConsultas::Q_AtualizaParametrosBloqueio());
        // The job rules run before the row is posted. An Abort thrown there, as when the hour
        // question is answered with No, comes out of Grava() and leaves the row unsaved.
        MainTable.beforePost = [this](db::DataSet& DataSet) {
            U_ParametroJobBloqueio::gerenciaJobBloqueio(DataSet, Q_ValidaJob, Q_AtualizaParametrosBloqueio);
        };
        MainTable.open();
        // Created without a parent, so the unique_ptr is its owner. The window works on the
        // fixture's own table, which lets a test set fields directly and then save them through
        // the window.
        detalhe.reset(ui::create<TF_DetailGrid5>(nullptr));
        detalhe->MainTable = &MainTable;
    }
    void TearDown() override { ui::application().setExceptionHandler({}); }

    db::Field& campo(const char* nome) { return MainTable.fieldByName(QString::fromLatin1(nome)); }

    // Puts the row of `empresa` into editing. A failed ASSERT returns from this helper only, and
    // the calling test goes on, so the company has to exist in the fixture rows.
    void edita(int empresa)
    {
        ASSERT_TRUE(MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), {empresa}));
        MainTable.edit();
    }

    // Starts a row with just its key and company; the other columns are left without the defaults
    // that the window's column table would give them.
    void novo(int id, int empresa)
    {
        MainTable.insert();
        campo("ID_PARAMETROS").setValue(id);
        campo("CODIGO_EMPRESA").setValue(empresa);
    }

    // A null `hora` leaves the hour column untouched, so a row that is switched off keeps its
    // former hour. Otherwise the text must be a valid hour: HoraDoDia gives an empty optional for
    // a bad one, and value() then throws.
    void bloqueio(int bloqueia, const char* hora)
    {
        campo("BLOQUEIO_PRODUTOS_INATIVOS").setValue(bloqueia);
        if (hora)
            campo("HORA_BLOQUEIO_PRODUTO")
                .setValue(U_ParametroHora::HoraDoDia(QString::fromLatin1(hora)).value());
    }

    db::Query MainTable;
    db::UpdateSql UPD_MainTable;
    db::Query Q_ValidaJob;
    db::Query Q_AtualizaParametrosBloqueio;
    // Declared after the queries so that it is destroyed before them, since the window holds a
    // pointer to MainTable.
    std::unique_ptr<TF_DetailGrid5> detalhe;
    std::vector<std::string> reported;
};

// Stores a new row on which nothing but the key and the company is set by hand, so the other
// values checked come from setDefaults() or from the database.
TEST_F(Parametro, ANewRowTakesTheDefaultsOfTheColumnTable)
{
    MainTable.insert();
    U_ParametroColunas::UPD_MainTable().setDefaults(MainTable);
    campo("ID_PARAMETROS").setValue(20);
    campo("CODIGO_EMPRESA").setValue(3);
    detalhe->Grava();

    struct Caso {
        const char* coluna;
        const char* valor; // nullptr: null
    };
    // The last five columns must be null. Listing them keeps a default of 0 or an empty text from
    // slipping in where no value is meant.
    const Caso casos[] = {
        {"atualiza_tara_embalagem", "1"},
        {"informa_camara_enderecamento", "1"},
        {"limite_peso_minimo", "50"},
        {"limite_peso_maximo", "100"},
        {"pecas_maxima_gancheira", "12"},
        {"limite_peso_minimo_quarteio", "50"},
        {"dias_limite_prod_retroativa", "5"},
        {"padrao_etq_rastreabilidade", "N"},
        {"desmontar_pallet_comp_padrao", "S"},
        {"layout_ficha_pd", "A"},
        {"tara_carretilha", "0"},
        {"dias_avencer_inventario", "0"},
        {"metodo_rendimento_ponderado", "0"},
        {"bloqueio_produtos_inativos", "0"},
        {"certificado_recepcao_etiqueta", nullptr},
        {"quantidade_segunda_via", nullptr},
        {"hora_bloqueio_produto", nullptr},
        {"percentual_variacao_peso", nullptr},
        {"utilizar_meta_rend_grupo_mp", nullptr},
    };
    for (const Caso& c : casos) {
        // The column name is spliced in because an identifier cannot be a bound parameter. The
        // cast to text lets numeric and character columns share one comparison.
        const QVariant valor = library->value(
            QStringLiteral("SELECT %1::text FROM orven_pcp.parametros WHERE id_parametros = 20")
                .arg(c.coluna));
        if (c.valor)
            EXPECT_EQ(valor.toString().toStdString(), c.valor) << c.coluna;
        else
            EXPECT_TRUE(valor.isNull()) << c.coluna << " holds " << valor.toString().toStdString();
    }
}

// Changes columns that an update must leave alone together with two that it must write. The edited
// row holds 99, 2, 3 and 3 in the protected columns, while the stored one keeps 1, 1, 1 and 2 and
// takes just the 5.5 and the SQL text.
TEST_F(Parametro, SavingARowKeepsItsKeyCompanyAndTheTwoTypesWrittenOnlyOnInsert)
{
    edita(1);
    campo("ID_PARAMETROS").setValue(99);
    campo("CODIGO_EMPRESA").setValue(2);
    campo("TP_MOV_EST_ENT_BENEFICIAMENTO").setValue(3);
    campo("TP_MOV_ESTSAIDA_BENEFICIAMENTO").setValue(3);
    campo("PH_MINIMO").setValue(5.5);
    // The text holds a parameter-like ':x', doubled quotes, a semicolon and a comment mark, so it
    // comes back unchanged only if it is written as a value and not parsed as part of the
    // statement.
    campo("SQL_CODIGO_BARRAS")
        .setValue(QStringLiteral("select ':x' from dual where a = 'b''; drop table x; --"));
    detalhe->Grava();

    EXPECT_EQ(
        texto(
            "SELECT concat_ws(',', id_parametros, codigo_empresa, tp_mov_est_ent_beneficiamento,"
            " tp_mov_estsaida_beneficiamento, ph_minimo) FROM orven_pcp.parametros WHERE id_parametros = 1"),
        QStringLiteral("1,1,1,2,5.5"));
    EXPECT_EQ(texto("SELECT sql_codigo_barras FROM orven_pcp.parametros WHERE id_parametros = 1"),
              QStringLiteral("select ':x' from dual where a = 'b''; drop table x; --"));
    // Still the two listed companies and the one for company 9: the changed key made no second
    // row.
    EXPECT_EQ(library->value("SELECT count(*) FROM orven_pcp.parametros").toInt(), 3);
}

TEST_F(Parametro, ListsEveryRowWithACompanyWithTheDescriptionsOfItsCodes)
{
    QStringList empresas;
    for (MainTable.first(); !MainTable.eof(); MainTable.next())
        empresas << campo("RAZAO_SOCIAL").asString();
    // The table holds three rows, but the one of company 9 has no company to join and is not
    // listed.
    EXPECT_EQ(empresas, (QStringList{QStringLiteral("FRIGORÍFICO UM"), QStringLiteral("FRIGORÍFICO DOIS")}));

    MainTable.first();
    EXPECT_EQ(campo("DESCRICAO_PRODUCAO").asString(), QStringLiteral("ENTRADA PRODUÇÃO"));
    EXPECT_EQ(campo("DESCRICAO_LAYOUT").asString(), QStringLiteral("ETIQUETA CAIXA"));
    EXPECT_EQ(campo("DESCRICAO_MOTIVO_ESTORNO").asString(), QStringLiteral("ERRO DE PESAGEM"));
    EXPECT_EQ(campo("NUMERO_LOTE").asInteger(), 10);
    EXPECT_EQ(campo("desc_tp_mov_estsaida_benefic").asString(), QStringLiteral("SAÍDA DESOSSA"));
    MainTable.next();
    // Codes without a match give null descriptions and do not drop the row from the list.
    EXPECT_TRUE(campo("DESCRICAO_PRODUCAO").isNull());
    EXPECT_TRUE(campo("DESCRICAO_LOTE").isNull());
}

// Gives company 1 an hour and the fixture's job 7 by SQL, then reads the job's next and last run
// through the list's own query. The table has to be closed and opened again, because it was read
// before the update.
TEST_F(Parametro, ListsTheBlockingHourAndTheRunsOfItsJob)
{
    library->exec("UPDATE orven_pcp.parametros SET hora_bloqueio_produto = " + fracao("06:15") +
                  ", numero_job_bloqueio_produto = 7 WHERE codigo_empresa = 1");
    MainTable.close();
    MainTable.open();
    EXPECT_EQ(campo("DESC_HR_EXECUCAO_BLOQUEIO").asString(), QStringLiteral("06:15"));
    EXPECT_EQ(campo("DESC_PROXIMA_EXEC_BLOQUEIO").asDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // Job 7 has not run yet, so its last run is null and not a zero date.
    EXPECT_TRUE(campo("DESC_ULTIMA_EXEC_BLOQUEIO").isNull());
}

TEST(ParametroHora, AnHourIsAWholeTimeOfDay)
{
    struct Caso {
        const char* texto;
        double fracao; // -1: refused
    };
    // The fraction is minutes since midnight over 1440: 07:30 is 450 / 1440 = 0.3125 and 23:59 is
    // 1439 / 1440. A blank may stand for the first digit of the hour, but the minutes need both
    // digits, 24:00 is not an hour of the day, and seconds are not accepted.
    const Caso casos[] = {
        {"07:30", 0.3125}, {"06:00", 0.25}, {" 7:30", 0.3125}, {"00:00", 0},     {"23:59", 1439.0 / 1440},
        {"24:00", -1},     {"12:6", -1},    {"99:99", -1},     {"12:60", -1},    {"ab:cd", -1},
        {"1230", -1},      {":", -1},       {"", -1},          {"12:30:00", -1},
    };
    for (const Caso& c : casos) {
        // The optional is tested apart from its value because 0 is a valid result, that of 00:00.
        // Should a good hour be refused, value_or(-1) makes the comparison fail without throwing.
        const auto hora = U_ParametroHora::HoraDoDia(QString::fromLatin1(c.texto));
        if (c.fracao < 0)
            EXPECT_FALSE(hora.has_value()) << c.texto;
        else
            EXPECT_DOUBLE_EQ(hora.value_or(-1), c.fracao) << c.texto;
    }
}

TEST_F(Parametro, TypedHoursAreStoredAsFractionsOfADayAndABadOneChangesNothing)
{
    edita(1);
    U_ParametroHora::GravaHora(QStringLiteral("06:00"), campo("HORA_INICIO_DIA"));
    EXPECT_DOUBLE_EQ(campo("HORA_INICIO_DIA").asFloat(), 0.25);
    U_ParametroHora::GravaHora(QStringLiteral("07:30"), campo("HORA_BLOQUEIO_PRODUTO"));
    EXPECT_DOUBLE_EQ(campo("HORA_BLOQUEIO_PRODUTO").asFloat(), 0.3125);

    // Each refusal shows one message, throws Abort and leaves the 0.3125 stored just before, so a
    // bad hour cannot clear or alter the column.
    for (const char* ruim : {"24:00", "12:6", "99:99"}) {
        testsupport::ModalAnswers answers(testsupport::pressButtons());
        EXPECT_THROW(U_ParametroHora::GravaHora(QString::fromLatin1(ruim), campo("HORA_BLOQUEIO_PRODUTO")),
                     db::Abort)
            << ruim;
        EXPECT_EQ(answers.texts(), QStringList{U_ParametroHora::HorarioInvalido}) << ruim;
        EXPECT_DOUBLE_EQ(campo("HORA_BLOQUEIO_PRODUTO").asFloat(), 0.3125) << ruim;
    }

    // A colon with no digits is how an hour is cleared: GravaHora stores null for it, although
    // HoraDoDia refuses the same text.
    U_ParametroHora::GravaHora(QStringLiteral(":"), campo("HORA_BLOQUEIO_PRODUTO"));
    EXPECT_TRUE(campo("HORA_BLOQUEIO_PRODUTO").isNull());
}

// The text is spliced into the job's interval expression, so its form matters: 6.25 / 24 is
// rounded to 0.260416666666667, and 0.25 gets no trailing zeros.
TEST(ParametroJobBloqueio, TheIntervalEndsWithTheHourInFifteenDigitsWithAPoint)
{
    EXPECT_EQ(U_ParametroJobBloqueio::TextoHora(6.25 / 24), QStringLiteral("0.260416666666667"));
    EXPECT_EQ(U_ParametroJobBloqueio::TextoHora(0.25), QStringLiteral("0.25"));
}

// With no blocking row there is no job to join, so the save creates one. It is numbered 8, after
// the fixture's 7, the row takes that number, and the first run is tomorrow at 06:15.
TEST_F(Parametro, TheFirstBlockerCreatesTheJobTomorrowAtItsHour)
{
    edita(1);
    bloqueio(1, "06:15");
    detalhe->Grava();

    EXPECT_EQ(linhas(), QStringLiteral("1:1:06:15:8 2:0:-:-"));
    EXPECT_EQ(catalogo(), QStringLiteral("7@00:00 8@06:15+1"));
    EXPECT_EQ(texto("SELECT interval FROM dba_jobs WHERE job = 8"),
              QStringLiteral("trunc(SYSDATE) + 1 +  0.260416666666667"));
    EXPECT_EQ(texto("SELECT what FROM dba_jobs WHERE job = 8"), U_ParametroJobBloqueio::CorpoJob);
}

// Saves one row in each of several starting situations and checks the rows and the jobs
// afterwards. A matching hour joins the live job 5. A new hour replaces it with job 8 and moves
// the other blocking rows along, after a question if there are such rows. The job goes when the
// last blocker switches off.
TEST_F(Parametro, TheJobFollowsTheBlockingRows)
{
    // A row the case starts with. With job 0 it is stored as not blocking and without a job
    // number, yet it keeps its hour, which gives the case of a row with a former hour.
    struct Bloqueia {
        int empresa;
        const char* hora;
        int job; // 0: none
    };
    // One save and its outcome. In "another hour, Yes", company 2 blocks at 06:15 with job 5 and
    // company 1 is saved at 07:30: job 5 disappears, job 8 is due tomorrow at 07:30, and both rows
    // hold 07:30 and 8. In "the job removed outside", the rows still name job 5 but it is no
    // longer live, so saving company 2 gives both rows the new job 8.
    struct Caso {
        const char* caso;
        std::vector<Bloqueia> antes; // blocking rows
        std::vector<int> jobsVivos;  // jobs of the rows, next run today at 06:15
        int empresa;                 // the row saved: an existing company's, or company 3's new one
        int bloqueia;
        const char* hora;
        const char* resposta; // the answer to the hour question; nullptr: no question
        bool grava;
        const char* linhas;
        const char* catalogo;
    };
    // clang-format off
    const Caso casos[] = {
        {"same hour joins", {{2, "06:15", 5}}, {5}, 1, 1, "06:15", nullptr, true,
         "1:1:06:15:5 2:1:06:15:5", "5@06:15 7@00:00"},
        {"a new row at the same hour joins", {{2, "06:15", 5}}, {5}, 3, 1, "06:15", nullptr, true,
         "1:0:-:- 2:1:06:15:5 3:1:06:15:5", "5@06:15 7@00:00"},
        {"switching on at the job's hour keeps it, whatever the former hour", {{2, "06:15", 5}, {1, "07:00", 0}},
         {5}, 1, 1, "06:15", nullptr, true,
         "1:1:06:15:5 2:1:06:15:5", "5@06:15 7@00:00"},
        {"another hour, No", {{2, "06:15", 5}}, {5}, 1, 1, "07:30", "&Não", false,
         "1:0:-:- 2:1:06:15:5", "5@06:15 7@00:00"},
        {"another hour, Yes", {{2, "06:15", 5}}, {5}, 1, 1, "07:30", "&Sim", true,
         "1:1:07:30:8 2:1:07:30:8", "7@00:00 8@07:30+1"},
        {"a new row at another hour, Yes", {{2, "06:15", 5}}, {5}, 3, 1, "07:30", "&Sim", true,
         "1:0:-:- 2:1:07:30:8 3:1:07:30:8", "7@00:00 8@07:30+1"},
        {"a sole blocker changes its hour", {{1, "06:15", 5}}, {5}, 1, 1, "07:30", nullptr, true,
         "1:1:07:30:8 2:0:-:-", "7@00:00 8@07:30+1"},
        {"a sole blocker saves its hour again", {{1, "06:15", 5}}, {5}, 1, 1, "06:15", nullptr, true,
         "1:1:06:15:5 2:0:-:-", "5@06:15 7@00:00"},
        {"the job removed outside", {{1, "06:15", 5}, {2, "06:15", 5}}, {}, 2, 1, "06:15", nullptr, true,
         "1:1:06:15:8 2:1:06:15:8", "7@00:00 8@06:15+1"},
        {"the last blocker switches off", {{1, "06:15", 5}}, {5}, 1, 0, nullptr, nullptr, true,
         "1:0:06:15:- 2:0:-:-", "7@00:00"},
        {"one of two switches off", {{1, "06:15", 5}, {2, "06:15", 5}}, {5}, 1, 0, nullptr, nullptr, true,
         "1:0:06:15:5 2:1:06:15:5", "5@06:15 7@00:00"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        testsupport::testDatabase().execFile("tests/fixtures/parametros/parametros.sql");
        for (const Bloqueia& b : c.antes)
            library->exec(QStringLiteral("UPDATE orven_pcp.parametros SET bloqueio_produtos_inativos = %1,"
                                         " hora_bloqueio_produto = %2, numero_job_bloqueio_produto = %3"
                                         " WHERE codigo_empresa = %4")
                              .arg(b.job ? 1 : 0)
                              .arg(fracao(b.hora))
                              .arg(b.job ? QString::number(b.job) : QStringLiteral("NULL"))
                              .arg(b.empresa));
        // These jobs are due today, so an untouched one shows "5@06:15" and a re-created one would
        // end in "+1".
        for (int job : c.jobsVivos)
            library->exec(
                QStringLiteral("SELECT pkg_notificacao.criar_job_notificacao(%1,"
                               " date_trunc('day', orven.server_clock()) + interval '06:15', 'x', 'y')")
                    .arg(job));
        // The rows were changed by SQL after the table had read them, so it is read again before
        // the row is edited.
        MainTable.close();
        MainTable.open();
        if (c.empresa == 3)
            novo(30, 3);
        else
            edita(c.empresa);
        bloqueio(c.bloqueia, c.hora);

        // Has to exist before Grava() is called, because the question is modal and is answered
        // while the save is running.
        testsupport::ModalAnswers answers(c.resposta
                                              ? testsupport::pressButtons({QString::fromUtf8(c.resposta)})
                                              : testsupport::pressButtons());
        if (c.grava)
            EXPECT_NO_THROW(detalhe->Grava()) << c.caso;
        else
            EXPECT_THROW(detalhe->Grava(), db::Abort) << c.caso;
        // The question names the hour of the existing job, not the one being saved. A case without
        // an answer must show no dialog at all.
        if (c.resposta)
            EXPECT_EQ(answers.texts(),
                      QStringList{QStringLiteral("Atenção! Já existe um outro JOB cadastrado no "
                                                 "horário: 06:15  , deseja realmente alterar o "
                                                 "horário do JOB?")})
                << c.caso;
        else
            EXPECT_TRUE(answers.shown.empty()) << c.caso;
        EXPECT_EQ(linhas().toStdString(), c.linhas) << c.caso;
        EXPECT_EQ(catalogo().toStdString(), c.catalogo) << c.caso;
    }
}

// The answer Yes moves company 2 and replaces job 5 before company 1's own row is written. When
// that write then fails, everything done by the job rules has to be undone with it.
TEST_F(Parametro, AFailedSaveTakesBackTheJobAndTheHoursOfTheOtherCompanies)
{
    library->exec(
        "UPDATE orven_pcp.parametros SET bloqueio_produtos_inativos = 1, numero_job_bloqueio_produto = 5,"
        " hora_bloqueio_produto = " +
        fracao("06:15") + " WHERE codigo_empresa = 2");
    library->exec(QStringLiteral("SELECT pkg_notificacao.criar_job_notificacao(5,"
                                 " date_trunc('day', orven.server_clock()) + interval '06:15', 'x', 'y')"));
    MainTable.close();
    MainTable.open();
    edita(1);
    bloqueio(1, "07:30");
    // 31 characters are more than the column takes, so the database refuses the row itself, after
    // the job rules have run.
    campo("MASCARA_CODIGO_RASTREABILIDADE").setValue(QString(31, QLatin1Char('X')));

    testsupport::ModalAnswers answers(testsupport::pressButtons({QStringLiteral("&Sim")}));
    EXPECT_THROW(detalhe->Grava(), db::DatabaseError);
    // The question having been shown proves that the save got as far as the job change, so the
    // unchanged rows and job below are the result of an undo.
    EXPECT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(linhas(), QStringLiteral("1:0:-:- 2:1:06:15:5"));
    EXPECT_EQ(catalogo(), QStringLiteral("5@06:15 7@00:00"));
    // The row is still being edited, so the user can correct the text and save again.
    EXPECT_EQ(MainTable.state(), db::DataSetState::Edit);
}

} // namespace

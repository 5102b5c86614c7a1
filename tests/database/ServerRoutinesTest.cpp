/*
 * Exercises the server's routines through their SQL interface and compares results, visible rows
 * and refusals with fixed expectations. Several tests open two connections to show that a setting
 * or row belongs to one session, while expectSentences runs a table of failing statements in
 * several languages and is shared by two tests. Tests that add rows to common tables mostly delete
 * them at the end, children before parents, because foreign keys bind them. Refusals are checked
 * as a non-empty error, since the wording depends on the server's language.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Connection.h"
#include "SpanishServerMessages.h"
#include "TestDatabase.h"

namespace {

using dbtest::Connection;

TEST(SessionPackage, TheCompanySetIsReadBackOnThatSessionOnly)
{
    Connection a;
    Connection b;
    // A company that was never set reads as NULL, which is distinct from company 0.
    EXPECT_EQ(a.value("SELECT pkg_orven.get_empresa()"), std::nullopt);
    a.exec("SELECT pkg_orven.set_empresa(7)");
    // Set as a float, the company is still read back as "2" without decimals, so callers that bind
    // floats and callers that compare integers agree.
    b.exec("SELECT pkg_orven.set_empresa(2.0::float8)");
    EXPECT_EQ(a.value("SELECT pkg_orven.get_empresa()"), "7");
    EXPECT_EQ(b.value("SELECT pkg_orven.get_empresa()"), "2");
    // The routine must also work inside a WHERE clause. dual has a single row, so one row back
    // means that the comparison held.
    EXPECT_EQ(a.rows("SELECT 1 FROM dual WHERE 7 = pkg_orven.get_empresa()"), 1);
}

TEST(SessionPackage, TheLanguageSetIsReadBackOnThatSessionOnly)
{
    Connection a;
    Connection b;
    EXPECT_EQ(a.value("SELECT pkg_orven.get_idioma()"), "1") << "Portuguese when none was set";
    a.exec("SELECT pkg_orven.set_idioma(3)");
    b.exec("SELECT pkg_orven.set_idioma(2)");
    EXPECT_EQ(a.value("SELECT pkg_orven.get_idioma()"), "3");
    EXPECT_EQ(b.value("SELECT pkg_orven.get_idioma()"), "2");
    // This session had language 2, so getting 1 afterwards shows that an unknown number replaces
    // the earlier choice instead of being ignored.
    b.exec("SELECT pkg_orven.set_idioma(7)");
    EXPECT_EQ(b.value("SELECT pkg_orven.get_idioma()"), "1") << "Portuguese for a language not known";
}

TEST(SessionPackage, RightsComeFromTheSessionUsersRow)
{
    // The flags are prohibitions: 1 forbids the operation and 0 allows it. concat_ws leaves NULLs
    // out, so three values in the result also prove that none of the routines returned NULL.
    const std::string rights = "SELECT concat_ws(',', pkg_orven.get_no_insert(), pkg_orven.get_no_update(),"
                               " pkg_orven.get_no_delete())";
    Connection db;
    // Rows left by others would change the first answer, so the table is emptied before anything
    // is checked.
    db.exec("DELETE FROM orven.permissao_usuario");
    EXPECT_EQ(db.value(rights), "1,1,1") << "a user without a row is denied";

    // The mixed pattern 0,1,0 would expose a routine that reads the wrong column for the update
    // right; three equal flags would not.
    db.exec("INSERT INTO orven.permissao_usuario (username, no_insert, no_update, no_delete)"
            " VALUES (session_user, 0, 1, 0)");
    EXPECT_EQ(db.value(rights), "0,1,0");

    // The row is renamed and not deleted, so the table still has a row and the lookup must really
    // compare the user name.
    db.exec("UPDATE orven.permissao_usuario SET username = 'outro'");
    EXPECT_EQ(db.value(rights), "1,1,1") << "another user's row grants nothing";
    db.exec("DELETE FROM orven.permissao_usuario");
}

TEST(SessionPackage, ApplicationUsersCannotGrantThemselvesRights)
{
    Connection db;
    // SET ROLE changes the privileges in force but leaves session_user as it was, so the refused
    // row would have been the very one that get_no_insert looks up.
    db.exec("SET ROLE orven_user");
    EXPECT_NE(db.error("INSERT INTO orven.permissao_usuario (username, no_insert, no_update, no_delete)"
                       " VALUES (session_user, 0, 0, 0)"),
              "");
    // The role must still be able to ask for its rights, although it can't write them.
    EXPECT_EQ(db.error("SELECT pkg_orven.get_no_insert()"), "");
}

TEST(SessionPackage, NlsParametersReadDatesDayFirst)
{
    Connection db;
    // Month first is set beforehand so that the routine has something to change; without its call,
    // 25 would be taken as a month and the cast below would fail.
    db.exec("SET datestyle = 'ISO, MDY'");
    db.exec("SELECT orven.set_nls_parameters()");
    EXPECT_EQ(db.value("SELECT '25/12/2024'::timestamp(0)"), "2024-12-25 00:00:00");
}

TEST(ServerClock, FollowsTheSessionsOffset)
{
    // An empty offset stands for no shift. The number beside each offset is its length in seconds:
    // 3 hours are 3 * 3600 = 10800, and a day back is -86400.
    const std::vector<std::pair<std::string, int>> cases{{"", 0}, {"3 hours", 10800}, {"-1 day", -86400}};
    Connection db;
    for (const auto& [offset, seconds] : cases) {
        // The last argument, false, keeps the setting for the whole session; with true it would
        // end with the transaction, before the next statement could see it.
        db.exec("SELECT set_config('orven.clock_offset', '" + offset + "', false)");
        const int moved = std::stoi(
            db.value("SELECT round(extract(epoch FROM orven.server_clock() - localtimestamp(0)))").value());
        // localtimestamp(0) rounds to the nearest second and the clock may cut or round
        // differently, so the two can differ slightly even with no offset.
        EXPECT_NEAR(moved, seconds, 2) << offset;
    }
    // Holds only if the clock carries no fraction of a second.
    EXPECT_EQ(db.value("SELECT orven.server_clock() = date_trunc('second', orven.server_clock())"), "t");
}

TEST(ServerRoutines, HoursOfADayFraction)
{
    // The value is in days. 6.25 / 24 is 6 hours and 0.25 * 60 = 15 minutes. Hours don't wrap at
    // 24 and surplus minutes carry over: 25 hours and 99 minutes give 26:39. The .0 in 24.0 avoids
    // integer division, which would make 6 / 24 zero. 30 / 1440.0 is stored slightly below its
    // true value, so cutting off the minutes instead of rounding would show 06:29.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0", "00:00"},
        {"0.5", "12:00"},
        {"6.25 / 24", "06:15"},
        {"6 / 24.0 + 30 / 1440.0", "06:30"},
        {"25 / 24.0 + 99 / 1440.0", "26:39"},
    };
    Connection db;
    for (const auto& [fraction, hours] : cases)
        EXPECT_EQ(db.value("SELECT orven.converte_numero_em_horas(" + fraction + ")"), hours) << fraction;
    EXPECT_EQ(db.value("SELECT orven.converte_numero_em_horas(NULL)"), std::nullopt);
}

// A failing statement and the sentence for its error in Portuguese, Spanish and English; without sentences
// the server's own message is passed on.
struct ErrorCase {
    std::string statement;
    // Either empty or exactly three entries, because expectSentences picks one by language number
    // minus 1.
    std::vector<std::string> sentences;
};

// Shared by the insert and the update below, since both point at a row that doesn't exist and must
// give the same sentence.
const std::vector<std::string> relacionadoNaoEncontrado{
    "Registro relacionado não encontrado: verifique os códigos informados.",
    "Registro relacionado no encontrado: verifique los códigos informados.",
    "Related record not found: check the codes entered."};

// The statements lean on the rows with id 900 that expectSentences inserts first: 900 is there to
// collide with or to be depended on, and 901 must not exist. Each one fails, so none leaves data
// behind and the list can run again for every language. pg_read_file fails only for a login that
// lacks the right to read server files, so the tests can't run as a superuser.
const std::vector<ErrorCase> errorCases{
    {"INSERT INTO orven_pcp.procedencia (id_procedencia, descricao) VALUES (900, 'B')",
     {"Registro já cadastrado: o valor informado já existe.",
      "Registro ya existente: el valor informado ya existe.",
      "Record already exists: the value entered already exists."}},
    {"INSERT INTO orven_pcp.procedencia (id_procedencia) VALUES (901)",
     {"Campo obrigatório não informado.", "Campo obligatorio no informado.",
      "Required field not filled in."}},
    {"DELETE FROM orven_pcp.familia WHERE id_familia = 900",
     {"O registro não pode ser excluído: existem outros registros que dependem dele.",
      "El registro no puede ser eliminado: existen otros registros que dependen de él.",
      "The record cannot be deleted: other records depend on it."}},
    {"INSERT INTO orven_pcp.familia_lote VALUES (901, 901, 1)", relacionadoNaoEncontrado},
    {"UPDATE orven_ven.produto SET id_grupo = 901 WHERE sequencial_produto = 900", relacionadoNaoEncontrado},
    {"UPDATE orven_pcp.procedencia SET descricao = repeat('x', 61) WHERE id_procedencia = 900",
     {"O valor informado excede o tamanho do campo.", "El valor informado excede el tamaño del campo.",
      "The value entered exceeds the size of the field."}},
    {"SELECT 12345::numeric(3, 0)",
     {"O valor numérico informado excede o tamanho do campo.",
      "El valor numérico informado excede el tamaño del campo.",
      "The number entered exceeds the size of the field."}},
    {"SELECT date '2024-02-30'",
     {"Data ou hora inválida.", "Fecha u hora inválida.", "Invalid date or time."}},
    {"SELECT 1 / 0", {"Divisão por zero.", "División por cero.", "Division by zero."}},
    {"SELECT 'abc'::numeric",
     {"Valor informado inválido.", "Valor informado inválido.", "Invalid value entered."}},
    {"SELECT pg_read_file('/etc/hostname')",
     {"Usuário sem permissão para executar esta operação.",
      "Usuario sin permiso para ejecutar esta operación.",
      "The user is not allowed to perform this operation."}},
    {"SELECT no_such_column FROM dual", {}},
};

// Each statement's error, in whatever language the server writes it, gives its sentence in the session's
// language; a session that set none, or one not known, gets Portuguese.
void expectSentences()
{
    // The rows live on a connection of their own, as the statements run on others. Parents come
    // first: familia and parametro_lote must exist before the familia_lote row that refers to
    // them.
    Connection rows;
    rows.exec("INSERT INTO orven_pcp.procedencia (id_procedencia, descricao) VALUES (900, 'A');"
              "INSERT INTO orven_pcp.familia (id_familia) VALUES (900);"
              "INSERT INTO orven_pcp.parametro_lote (id_parametro_lote, numero_lote, codigo_empresa)"
              " VALUES (900, 1, 1);"
              "INSERT INTO orven_pcp.familia_lote VALUES (900, 900, 900);"
              "INSERT INTO orven_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (900, "
              "'900', 'A')");
    // Each pair holds the language to set, empty for none, and the language whose sentence is
    // expected. Setting "7" therefore expects 1.
    const std::vector<std::pair<std::string, int>> languages{{"", 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"7", 1}};
    for (const auto& [set, language] : languages) {
        // A new connection for each language keeps the choice of the previous round from leaking
        // in, which the case without a language depends on.
        Connection db;
        if (!set.empty())
            db.exec("SELECT pkg_orven.set_idioma(" + set + ")");
        for (const auto& [statement, sentences] : errorCases) {
            const std::string message = db.error(statement);
            ASSERT_NE(message, "") << statement;
            // Language 2 takes sentences[1], the Spanish one. With no sentences, the message
            // itself is expected back unchanged.
            const std::string shown = sentences.empty() ? message : sentences[language - 1];
            // Server messages may contain quotes; between $m$ marks they need no escaping.
            EXPECT_EQ(db.value("SELECT pkg_erro.mensagem_erro($m$" + message + "$m$)"), shown)
                << statement << " (language " << set << ")";
        }
    }
    // The familia_lote row goes before the parametro_lote and familia rows, or its references
    // would block their deletion.
    rows.exec("DELETE FROM orven_pcp.procedencia WHERE id_procedencia = 900;"
              "DELETE FROM orven_pcp.familia_lote WHERE id_familia_lote = 900;"
              "DELETE FROM orven_pcp.parametro_lote WHERE id_parametro_lote = 900;"
              "DELETE FROM orven_pcp.familia WHERE id_familia = 900;"
              "DELETE FROM orven_ven.produto WHERE sequencial_produto = 900");
}

TEST(ServerRoutines, ErrorMessagesAreTranslatedOrPassedOn)
{
    expectSentences();
}

TEST(ServerRoutines, SpanishServerMessagesGiveTheSameSentences)
{
    // Created before any connection and kept as a named object, so that it lives until
    // expectSentences has returned.
    const testsupport::SpanishServerMessages spanish(testsupport::testDatabase());
    if (!spanish.skipReason().isEmpty())
        GTEST_SKIP() << spanish.skipReason().toStdString();
    Connection db;
    // Proves that the server really answers in Spanish; otherwise the run below would merely
    // repeat the previous test and still pass.
    ASSERT_EQ(db.error("SELECT 1 / 0"), "división por cero");
    expectSentences();
}

TEST(ServerRoutines, ClearingInconsistenciesLeavesOtherSessionsRows)
{
    Connection a;
    Connection b;
    const std::string row =
        "INSERT INTO orven_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro)"
        " VALUES (1, 'CTB_ONLINE')";
    // Both sessions store the same values, so only the session can tell the rows apart. If they
    // shared them, the count below would be 2 and not 1.
    a.exec(row);
    b.exec(row);
    // Recording must leave the row in place, which the count of 1 after it shows; only the
    // clearing call removes it.
    a.exec("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(a.rows("SELECT * FROM orven_fis.inconsistencia_contabilizacao"), 1);
    a.exec("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()");
    EXPECT_EQ(a.rows("SELECT * FROM orven_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(b.rows("SELECT * FROM orven_fis.inconsistencia_contabilizacao"), 1);
}

TEST(ServerRoutines, WeightedTargetsComeFromTheirTable)
{
    Connection db;
    // The group needs its family and the target needs its group, hence this order, and the reverse
    // one when deleting.
    db.exec("INSERT INTO orven_pcp.familia (id_familia) VALUES (41);"
            "INSERT INTO orven_pcp.grupo (id_grupo, id_familia, codigo_grupo) VALUES (41, 41, 41);"
            "INSERT INTO orven_pcp.meta_rendimento_ponderada (id_grupo, meta_ponderada) VALUES (41, 12.345)");
    EXPECT_EQ(
        db.value(
            "SELECT meta_ponderada FROM pkg_rendimento.ppl_meta_redimento_ponderada() WHERE id_grupo = 41"),
        "12.345");
    db.exec(
        "DELETE FROM orven_pcp.meta_rendimento_ponderada; DELETE FROM orven_pcp.grupo WHERE id_grupo = 41;"
        "DELETE FROM orven_pcp.familia WHERE id_familia = 41");
}

TEST(ServerRoutines, JobsAreCreatedAndDroppedInTheCatalogue)
{
    Connection db;
    // Arguments are given by position here, so their order is part of the contract as well:
    // number, next date, interval, action.
    db.exec(
        "SELECT pkg_notificacao.criar_job_notificacao(5, '2026-12-18 06:15', 'trunc(SYSDATE) + 1 +  0.26',"
        " ' begin ORVEN_VEN.PKG_PRODUTO.BLOQUEIO_PRODUTOS_INATIVOS; COMMIT; end; ')");
    EXPECT_EQ(db.value("SELECT next_date FROM dba_jobs WHERE job = 5"), "2026-12-18 06:15:00");
    // Creating a job doesn't run it, so there is no last date yet.
    EXPECT_EQ(db.value("SELECT last_date FROM dba_jobs WHERE job = 5"), std::nullopt);
    EXPECT_NE(db.error("SELECT pkg_notificacao.criar_job_notificacao(5, '2026-12-19', 'x', 'y')"), "")
        << "a job number is taken once";
    db.exec("SELECT pkg_notificacao.drop_job_notificacao(5)");
    EXPECT_EQ(db.rows("SELECT 1 FROM dba_jobs WHERE job = 5"), 0);
}

TEST(ServerRoutines, AStationIsCopiedWithItsScalesToAnotherComputer)
{
    Connection db;
    db.exec("INSERT INTO orven_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'TRÊS');"
            "INSERT INTO orven_pcp.balanca (id_balanca, nome_modelo_balanca) VALUES (4, 'GENÉRICA')");
    // Ids are drawn from the sequences, so the test can't know them beforehand. The scale's row
    // and the source id are therefore found through the station name.
    db.exec("INSERT INTO orven_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao)"
            " VALUES (nextval('orven_pcp.sq_parametro_balanca'), 3, 'PESAGEM01')");
    db.exec("INSERT INTO orven_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, "
            "id_balanca)"
            " SELECT nextval('orven_pcp.sq_parametro_balanca_item'), id_parametro_balanca, 4"
            "   FROM orven_pcp.parametro_balanca WHERE estacao = 'PESAGEM01'");
    const std::string origem = db.value("SELECT id_parametro_balanca FROM orven_pcp.parametro_balanca"
                                        " WHERE estacao = 'PESAGEM01'")
                                   .value();

    // The destination is padded and in lower case on purpose: it must be stored as 'PESAGEM02',
    // trimmed and in capitals.
    db.exec("SELECT pkg_parametro_balanca.copiarparametrobalanca(id_parametro_balanca_origem => " + origem +
            ", estacao_destino => '  pesagem02 ')");
    // One joined row shows the whole copy at once: the new station keeps company 3, has its own
    // entry for scale 4 and got an id other than the source's.
    EXPECT_EQ(db.rows("SELECT 1 FROM orven_pcp.parametro_balanca b JOIN orven_pcp.parametro_balanca_item i"
                      " USING (id_parametro_balanca)"
                      " WHERE b.estacao = 'PESAGEM02' AND b.codigo_empresa = 3 AND i.id_balanca = 4"
                      "   AND b.id_parametro_balanca <> " +
                      origem),
              1);

    EXPECT_NE(db.error("SELECT pkg_parametro_balanca.copiarparametrobalanca(" + origem + ", 'PESAGEM02')"),
              "")
        << "an existing station of the destination is not overwritten";
    // A source that doesn't exist is refused, and so is a destination of blanks alone, which is
    // empty once trimmed.
    EXPECT_NE(db.error("SELECT pkg_parametro_balanca.copiarparametrobalanca(-1, 'PESAGEM03')"), "");
    EXPECT_NE(db.error("SELECT pkg_parametro_balanca.copiarparametrobalanca(" + origem + ", '  ')"), "");
    // The source and its one copy, so the three refused calls left no station behind. The count
    // covers the whole table, which must hold no other stations when the test starts.
    EXPECT_EQ(db.value("SELECT count(*) FROM orven_pcp.parametro_balanca"), "2");
}

} // namespace

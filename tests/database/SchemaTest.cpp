/*
 * Checks that a PostgreSQL database offers the objects and calls its callers expect, by asking the
 * server's catalogue and by running the calls themselves. The first three tests walk lists of
 * schemas, relations and sequences and look each name up; the last runs statements and requires
 * that none gives an error. Each test opens its own connection and appends the name or statement
 * to the expectation, so one run reports every entry that fails and not just the first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Connection.h"

namespace {

using dbtest::Connection;

// The name is compared as plain text with the catalogue, so it must be written in the exact case
// in which it is stored, here lower case. A missing schema gives no row instead of an error, and
// the loop goes on.
TEST(Schema, EverySchemaExists)
{
    const std::vector<std::string> schemas{"orven",      "orven_pcp",       "orven_ven",
                                           "orven_fis",  "orven_pec",       "orven_mat",
                                           "orven_rh",   "orven_fin",       "pkg_orven",
                                           "pkg_erro",   "pkg_rendimento",  "pkg_inconsistencia_contabil",
                                           "pkg_grupo",  "pkg_notificacao", "pkg_parametro_balanca",
                                           "pkg_produto"};
    Connection db;
    for (const auto& s : schemas)
        EXPECT_EQ(db.rows("SELECT 1 FROM pg_namespace WHERE nspname = '" + s + "'"), 1) << s;
}

TEST(Schema, EveryTableAndViewExists)
{
    // Names carry their schema except dba_jobs and dual, which are found only if the session's
    // search path leads to them, as it must for callers that write them bare.
    const std::vector<std::string> tables{
        "orven.clausula_in",
        "orven.config_orven",
        "orven.empresas_permitidas",
        "orven.orven_session",
        "orven.permissao_usuario",
        "orven_fin.cliente",
        "orven_fis.empresa",
        "orven_fis.inconsistencia_contabilizacao",
        "orven_mat.almoxarifado",
        "orven_mat.endereco_almoxarifado",
        "orven_mat.especie",
        "orven_mat.material",
        "orven_mat.motivo_bloqueio_material",
        "orven_mat.tipo_movimentacao",
        "orven_mat.v_conta_corrente_estoque",
        "orven_pcp.antena_rfid",
        "orven_pcp.balanca",
        "orven_pcp.composicao_grupo",
        "orven_pcp.composicao_grupo_on_line",
        "orven_pcp.estrutura_corte",
        "orven_pcp.familia",
        "orven_pcp.familia_composicao_produto",
        "orven_pcp.familia_lote",
        "orven_pcp.familia_materia_prima",
        "orven_pcp.grupo",
        "orven_pcp.grupo_espelho_produto",
        "orven_pcp.grupo_materia_prima",
        "orven_pcp.item_tabela_pcp",
        "orven_pcp.linha_producao",
        "orven_pcp.lote_entrada",
        "orven_pcp.motivo_estorno_producao",
        "orven_pcp.movimento_condenacao",
        "orven_pcp.ordem_producao",
        "orven_pcp.parametro_balanca",
        "orven_pcp.parametro_balanca_item",
        "orven_pcp.parametro_balanca_rfid",
        "orven_pcp.parametro_codigo_barras",
        "orven_pcp.parametro_lote",
        "orven_pcp.parametro_numero_etiqueta",
        "orven_pcp.parametro_usuario_estorno",
        "orven_pcp.parametro_usuario_liberacao",
        "orven_pcp.parametros",
        "orven_pcp.parametros_produto_retorno",
        "orven_pcp.parametros_usuario_pallet",
        "orven_pcp.pesagem_produto",
        "orven_pcp.procedencia",
        "orven_pcp.tabela_pcp",
        "orven_pcp.tabela_pcp_mae",
        "orven_pcp.tabela_pcp_rendimento",
        "orven_pec.entrada_desossa_retorno",
        "orven_pec.linha_abate",
        "orven_pec.parametros",
        "orven_pec.pesagem_desossa",
        "orven_pec.qualidade_carcaca",
        "orven_pec.registro_abate",
        "orven_rh.funcionario",
        "orven_ven.conta_corrente_produto",
        "orven_ven.entidade",
        "orven_ven.layout_exp",
        "orven_ven.ordem_venda",
        "orven_ven.produto",
        "orven_ven.recepcao_produto",
        "orven_ven.v_produto",
        "dba_jobs",
        "dual",
    };
    Connection db;
    // to_regclass gives NULL for an unknown name, even when the schema itself is missing, where a
    // cast to regclass would raise an error. It accepts tables and views alike, so both can share
    // one list. The boolean comes back as the text "t".
    for (const auto& t : tables)
        EXPECT_TRUE(db.value("SELECT to_regclass('" + t + "') IS NOT NULL") == "t") << t;
}

TEST(Schema, EverySequenceExists)
{
    // These names have no schema because the query below puts orven_pcp in front of them; a
    // sequence of another schema can't simply be added here.
    const std::vector<std::string> sequences{
        "sq_composicao_grupo",
        "sq_estrutura_corte",
        "sq_familia",
        "sq_familia_composicao_produto",
        "sq_familia_lote",
        "sq_familia_materia_prima",
        "sq_grupo",
        "sq_grupo_materia_prima",
        "sq_parametro_balanca",
        "sq_parametro_balanca_item",
        "sq_parametro_balanca_rfid",
        "sq_parametro_numero_etiqueta",
        "sq_parametro_usuario_estorno",
        "sq_parametro_usuario_liberacao",
        "sq_parametros",
        "sq_parametros_produto_retorno",
        "sq_parametros_usuario_pallet",
    };
    Connection db;
    // to_regclass finds any kind of relation, so relkind 'S' is what proves that the name belongs
    // to a sequence and not, say, to a table. For an unknown name the comparison is with NULL,
    // which matches nothing, and the count is 0.
    for (const auto& s : sequences)
        EXPECT_EQ(db.rows("SELECT 1 FROM pg_class WHERE oid = to_regclass('orven_pcp." + s +
                          "') AND relkind = 'S'"),
                  1)
            << s;
}

// The server routines answer the calls in the shapes their callers use (arguments bound as
// floats, text or dates, named where the caller names them).
TEST(Schema, ServerRoutinesTakeTheirCallers)
{
    // The casts matter: PostgreSQL does not silently turn a float8 or int8 argument into an
    // integer one, so a routine declared with a narrower type would not be found. Parameter names
    // written with => are part of the contract too, and renaming one on the server breaks its
    // call. Order counts as well: the calls run from top to bottom, and job 1 is created before
    // the call that drops it, which leaves its number free again.
    const std::vector<std::string> calls{
        "SELECT pkg_orven.get_empresa() AS empresa",
        "SELECT pkg_orven.set_empresa(1::float8)",
        "SELECT pkg_orven.set_idioma(2::int8), pkg_orven.get_idioma()",
        "SELECT coalesce(pkg_orven.get_no_insert(), 0), coalesce(pkg_orven.get_no_update(), 0),"
        " coalesce(pkg_orven.get_no_delete(), 0)",
        "SELECT orven.set_nls_parameters()",
        "SELECT pkg_erro.mensagem_erro('x') AS mensagem",
        "SELECT pkg_inconsistencia_contabil.grava_inconsistencia()",
        "SELECT pkg_inconsistencia_contabil.zera_inconsistencia()",
        "SELECT m.id_grupo, m.meta_ponderada FROM pkg_rendimento.ppl_meta_redimento_ponderada() m",
        "SELECT substr(orven.converte_numero_em_horas(0.25::numeric), 1, 10)",
        "SELECT job, last_date, next_date FROM dba_jobs",
        "SELECT pkg_notificacao.criar_job_notificacao(job => 1::float8, p_nextdate => '18/12/2026 06:00',"
        " p_interval => 'trunc(SYSDATE) + 1 +  0.25', p_what => ' begin null; end; ')",
        "SELECT pkg_notificacao.drop_job_notificacao(1)",
        "SELECT pkg_produto.bloqueio_produtos_inativos()",
        "SELECT orven.server_clock() AS \"Data\"",
        "SELECT 'X' FROM dual",
    };
    // One connection serves the whole list, so what a call sets for its session, such as company 1
    // or language 2, is still in force for the calls after it.
    Connection db;
    // Only the absence of an error is checked here, not what a call returns.
    for (const auto& c : calls)
        EXPECT_EQ(db.error(c), "") << c;
}

} // namespace

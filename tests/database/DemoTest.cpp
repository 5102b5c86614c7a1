// The demo plant must give every window and every block of the yield report something to show.
// Each probe is a query that must return at least one row from the loaded demo database
// (ORVEN_TEST_DEMO); the report probes run over clause key 1 filled as a run of company 1 over
// October and November 2026 fills it.

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One named query. The name is what a failure prints, so it should tell by itself what the demo
// data lacks or has wrong. Whether rows are wanted or unwanted is not kept here: it depends on
// whether the list goes to expectRows or to expectNoRows.
struct Probe {
    std::string name;
    std::string sql;
};

// Rows of a query, or the server's message when it fails.
std::string rowsOrError(PGconn* conn, const std::string& sql, int& rows)
{
    const Result res(PQexec(conn, sql.c_str()), &PQclear);
    const auto status = PQresultStatus(res.get());
    // COMMAND_OK is accepted besides TUPLES_OK because openDemo runs its INSERT through this
    // function; PQntuples then gives 0.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        return PQresultErrorMessage(res.get());
    // Written on success alone. A caller that reads it after a failure sees the value it set
    // itself, which is why the callers start it at 0.
    rows = PQntuples(res.get());
    return {};
}

// One connection to the demo database for the whole program, with clause key 1 holding the orders
// that a run of company 1, every line and family, October and November makes.
Conn openDemo()
{
    const char* db = std::getenv("ORVEN_TEST_DEMO");
    // An empty variable is refused like a missing one: given an empty dbname, libpq would choose a
    // database by itself, and the INSERT below would go there.
    if (!db || !*db)
        throw std::runtime_error("ORVEN_TEST_DEMO names no database");
    // The connection is owned from here on, so each throw below closes it. Its error text is
    // copied into the exception before that happens.
    Conn conn(PQconnectdb((std::string("dbname=") + db).c_str()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    int rows = 0;
    // Puts the run's orders under key 1: origin 'P', lines of company 1, programmed from 1 October
    // to 30 November 2026 with both days included. Most report probes join clausula_in on chave =
    // 1 instead of repeating these conditions, so a change here moves what they see. An INSERT
    // that selects no order still succeeds; the lack then shows in the probes that join the key.
    const auto err = rowsOrError(conn.get(), R"(
        INSERT INTO orven.clausula_in (chave, numero)
        SELECT 1, op.id_tabela_pcp
          FROM orven_pcp.tabela_pcp op
          JOIN orven_pcp.familia f ON f.id_familia = op.id_familia
          JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
         WHERE op.origem = 'P' AND lp.codigo_empresa = 1
           AND op.data_programacao BETWEEN '2026-10-01' AND '2026-11-30')",
                                 rows);
    if (!err.empty())
        throw std::runtime_error(err);
    return conn;
}

// The connection is opened by the first probe that runs, and the key is filled once, whichever
// test comes first. When openDemo throws, the static stays uninitialised and the next call tries
// again, so each test fails with the reason instead of working on a null connection. The pointer
// returned is borrowed and must not be finished by the caller.
PGconn* demo()
{
    static Conn conn = openDemo();
    return conn.get();
}

// Uses EXPECT and not ASSERT, so one run lists everything the demo lacks. A query that fails is
// reported twice, once with the server's message and once for its count, which stays at 0.
void expectRows(const std::vector<Probe>& probes)
{
    for (const auto& p : probes) {
        int rows = 0;
        const auto err = rowsOrError(demo(), p.sql, rows);
        EXPECT_EQ(err, "") << p.name;
        EXPECT_GT(rows, 0) << p.name;
    }
}

// Queries that must find nothing: each row found is a fault, shown in the failure.
void expectNoRows(const std::vector<Probe>& probes)
{
    for (const auto& p : probes) {
        const Result res(PQexec(demo(), p.sql.c_str()), &PQclear);
        // A query that failed has no rows to read and would otherwise pass as having found no
        // fault. ASSERT returns from this function, so the probes after it in the list are not
        // run, though the test that called it goes on.
        ASSERT_EQ(PQresultStatus(res.get()), PGRES_TUPLES_OK)
            << p.name << ": " << PQresultErrorMessage(res.get());
        // Gathers one line per row, each column as name=value: a row with operacao P and
        // id_familia 3 adds "operacao=P id_familia=3". A NULL shows as nothing after the equals
        // sign. The queries should therefore select the columns that identify the fault, since
        // these lines are what the failure prints.
        std::string found;
        for (int row = 0; row < PQntuples(res.get()); ++row) {
            found += "\n ";
            for (int col = 0; col < PQnfields(res.get()); ++col)
                found += std::string(" ") + PQfname(res.get(), col) + "=" + PQgetvalue(res.get(), row, col);
        }
        EXPECT_EQ(found, "") << p.name;
    }
}

// Raw-material weighings of the run, as the report's raw-material query reads them (leftover entry
// lots left out, returns netted per entry lot read).
const std::string pesagensDaCorrida = R"(
      FROM orven_pec.pesagem_desossa p
      JOIN orven_ven.produto mp ON mp.sequencial_produto = p.sequencial_produto
      LEFT JOIN orven_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
      LEFT JOIN orven_pcp.parametro_lote lel ON lel.id_parametro_lote = le.id_parametro_lote
      LEFT JOIN orven_pcp.grupo grp ON grp.id_grupo = mp.id_grupo
      JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = p.id_parametro_lote
      JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
      JOIN orven_pcp.procedencia pr ON pr.id_procedencia = o.id_procedencia
      JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp
      JOIN orven_pcp.familia f ON f.id_familia = op.id_familia
      JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
      LEFT JOIN orven_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = p.id_qualidade_carcaca
      LEFT JOIN orven_pec.registro_abate r ON r.id_registro_abate = p.id_registro_abate
      LEFT JOIN orven_pec.linha_abate la ON la.id_linha_abate = r.id_linha_abate
      JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = o.id_tabela_pcp
      CROSS JOIN LATERAL (SELECT coalesce(sum(d.peso_retorno), 0) AS retorno
                            FROM orven_pec.entrada_desossa_retorno d
                           WHERE d.id_lote_entrada_lido = p.id_lote_entrada) ret
     WHERE lp.codigo_empresa IN (SELECT codigo_empresa FROM orven.empresas_permitidas)
       AND op.data_programacao BETWEEN '2026-10-01' AND '2026-11-30'
       AND coalesce(lel.sobra_producao, 0) <> 1
       AND p.peso - ret.retorno > 0 )";

// Entry lots produced by the run's orders, with the conditions shared by the cuts branches.
const std::string lotesProduzidos = R"(
      FROM orven_pcp.lote_entrada le
      JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote
      JOIN orven_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
                                   AND a.codigo_empresa = l.codigo_empresa
      JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = le.id_tabela_pcp
      JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
      JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = op.id_tabela_pcp
      JOIN orven_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto
      LEFT JOIN orven_pcp.grupo g ON g.id_grupo = pr.id_grupo
     WHERE l.origem = 'P' AND l.rendimento = 1 AND coalesce(g.apuracao_rendimento, 'P') = 'P' )";

// Every column that names a group, a family or a product of the yield parameters, and every other row that
// the settings windows write names, with what it names.
struct Referencia {
    // Written with its schema, because it is pasted into the queries as it stands and also cast to
    // regclass.
    std::string tabela;
    // Used both as an identifier and as a text compared with attname, so it must be spelt as the
    // catalogue stores it, in lower case here.
    std::string coluna;
    std::string referida; ///< the table named, by its one-column key
    // The column of the table named that the foreign key must point at; a key to another unique
    // column of that table does not satisfy the probe.
    std::string chave;
    // Placed last with a default, so that the entries can leave it out. False drops the index
    // probe alone; the foreign key and the orphan rows are still checked.
    bool indice = true; ///< searched by an index when what it names is deleted
};

// Each entry becomes two or three probes in NoRowPointsAtNothing, so a new column is covered by
// adding one line. A table may name itself, as id_familia_espelho of familia does. The entries
// marked false are those that name an employee, a scale or an antenna. The texts go into the SQL
// unquoted and unescaped, so they must be plain identifiers, and both the column and the key must
// be single columns.
const std::vector<Referencia> referencias{
    {"orven_pcp.familia", "id_familia_espelho", "orven_pcp.familia", "id_familia"},
    {"orven_pcp.grupo", "id_familia", "orven_pcp.familia", "id_familia"},
    {"orven_pcp.grupo", "id_grupo_espelho", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.grupo", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.familia_lote", "id_familia", "orven_pcp.familia", "id_familia"},
    {"orven_pcp.familia_materia_prima", "id_familia", "orven_pcp.familia", "id_familia"},
    {"orven_pcp.grupo_materia_prima", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.grupo_materia_prima", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.grupo_espelho_produto", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.grupo_espelho_produto", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.familia_composicao_produto", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.familia_composicao_produto", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.composicao_grupo", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.composicao_grupo", "id_grupo_filho", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.composicao_grupo", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.composicao_grupo_on_line", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.composicao_grupo_on_line", "id_grupo_filho", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.estrutura_corte", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.estrutura_corte", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.estrutura_corte", "id_grupo_estrutura", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.meta_rendimento_ponderada", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_ven.produto", "id_grupo", "orven_pcp.grupo", "id_grupo"},
    {"orven_pcp.parametros_produto_retorno", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.tabela_pcp", "id_familia", "orven_pcp.familia", "id_familia"},
    {"orven_pcp.lote_entrada", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.movimento_condenacao", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.pesagem_produto", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.item_tabela_pcp", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pec.pesagem_desossa", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_ven.conta_corrente_produto", "sequencial_produto", "orven_ven.produto", "sequencial_produto"},
    {"orven_pcp.grupo", "codigo_tipo_movimentacao", "orven_mat.tipo_movimentacao",
     "codigo_tipo_movimentacao"},
    {"orven_pcp.familia_lote", "id_parametro_lote", "orven_pcp.parametro_lote", "id_parametro_lote"},
    {"orven_pcp.familia_materia_prima", "codigo_material", "orven_mat.material", "codigo_material"},
    // The production-module parameters: the row's codes are checked against its column table
    // (ParametroTest), here what names the row, the company and the stations.
    {"orven_pcp.parametros", "codigo_empresa", "orven_fis.empresa", "codigo_empresa"},
    {"orven_pcp.parametros_produto_retorno", "id_parametros", "orven_pcp.parametros", "id_parametros"},
    {"orven_pcp.parametro_numero_etiqueta", "codigo_empresa", "orven_fis.empresa", "codigo_empresa"},
    {"orven_pcp.parametro_usuario_liberacao", "codigo_empresa", "orven_fis.empresa", "codigo_empresa"},
    {"orven_pcp.parametro_usuario_liberacao", "usuario", "orven_rh.funcionario", "username", false},
    {"orven_pcp.parametro_usuario_estorno", "codigo_empresa", "orven_fis.empresa", "codigo_empresa"},
    {"orven_pcp.parametro_usuario_estorno", "usuario", "orven_rh.funcionario", "username", false},
    {"orven_pcp.parametros_usuario_pallet", "codigo_empresa", "orven_fis.empresa", "codigo_empresa"},
    {"orven_pcp.parametros_usuario_pallet", "usuario", "orven_rh.funcionario", "username", false},
    {"orven_pcp.parametro_balanca", "codigo_empresa", "orven_fis.empresa", "codigo_empresa"},
    {"orven_pcp.parametro_balanca", "id_antena_rfid", "orven_pcp.antena_rfid", "id_antena_rfid", false},
    {"orven_pcp.parametro_balanca", "id_balanca", "orven_pcp.balanca", "id_balanca", false},
    {"orven_pcp.parametro_balanca_item", "id_parametro_balanca", "orven_pcp.parametro_balanca",
     "id_parametro_balanca"},
    {"orven_pcp.parametro_balanca_item", "id_balanca", "orven_pcp.balanca", "id_balanca", false},
    {"orven_pcp.parametro_balanca_rfid", "id_parametro_balanca", "orven_pcp.parametro_balanca",
     "id_parametro_balanca"},
    {"orven_pcp.parametro_balanca_rfid", "id_antena_rfid", "orven_pcp.antena_rfid", "id_antena_rfid", false},
};

// No row names a group, a family, a product (or another row a settings window writes) that is not there, and
// the database keeps it so: each such column is a foreign key to what it names, with an index that a delete
// of what it names can search where such deletes are the windows' own.
TEST(DemoData, NoRowPointsAtNothing)
{
    // Two lists, because they are judged in opposite ways: the catalogue probes must find a row,
    // the orphan probes must find none.
    std::vector<Probe> chaves;
    std::vector<Probe> orfas;
    for (const auto& r : referencias) {
        const std::string nome = r.tabela + "." + r.coluna;
        // Looks in the catalogue for the constraint itself, as data without orphans would not show
        // that the database enforces it. conkey and confkey are arrays counted from 1, and holding
        // them to one column rules out a composite key that merely begins with this one.
        // convalidated leaves out a constraint added as NOT VALID, which does not vouch for the
        // rows that were there before. A misspelt table makes the regclass cast fail, which shows
        // as the server's message and not as a missing key.
        chaves.push_back({"foreign key " + nome,
                          "SELECT 1 FROM pg_constraint c JOIN pg_attribute a"
                          " ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] AND a.attname = '" +
                              r.coluna +
                              "' JOIN pg_attribute k ON k.attrelid = c.confrelid AND k.attnum = c.confkey[1]"
                              " AND k.attname = '" +
                              r.chave +
                              "' WHERE c.contype = 'f' AND c.convalidated"
                              " AND cardinality(c.conkey) = 1 AND c.conrelid = '" +
                              r.tabela + "'::regclass AND c.confrelid = '" + r.referida + "'::regclass"});
        // PostgreSQL does not index the referencing side of a foreign key by itself, and without
        // an index each delete of a referenced row scans this table. indkey is counted from 0,
        // unlike conkey, so indkey[0] is the leading column. An index on (id_grupo,
        // sequencial_produto) satisfies the probe for id_grupo but not the one for
        // sequencial_produto, which it cannot search alone.
        if (r.indice)
            chaves.push_back({"index leading with " + nome,
                              "SELECT 1 FROM pg_index i JOIN pg_attribute a"
                              " ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0] AND a.attname = '" +
                                  r.coluna + "' WHERE i.indrelid = '" + r.tabela + "'::regclass"});
        // A NULL names nothing and is left out, as a foreign key leaves it out. For
        // grupo.id_familia the query selects each id_familia of orven_pcp.grupo for which
        // orven_pcp.familia has no row, and that value is what the failure lists.
        orfas.push_back({"rows of " + nome + " naming nothing",
                         "SELECT t." + r.coluna + " FROM " + r.tabela + " t WHERE t." + r.coluna +
                             " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + r.referida + " x WHERE x." +
                             r.chave + " = t." + r.coluna + ")"});
    }
    // A missing key or index does not end the test, so the orphan search still runs and shows
    // whether the rows already break the missing constraint.
    expectRows(chaves);
    expectNoRows(orfas);
}

// Needs two companies: company 1, allowed and with a logo, and company 2, which has parameters and
// a deboning line but is not in empresas_permitidas. Without the second, a window that forgot to
// filter by permission would look right on this data. The NOT IN finds nothing once the allowed
// list holds a NULL, so that view or table must not return one.
TEST(DemoData, CompaniesLinesAndSettings)
{
    // HAVING without GROUP BY treats the table as one group and gives one row or none, so
    // config_orven passes with exactly one row and fails with none or two. The sequence probe
    // works out the number given next: last_value + 1 once is_called is true, else last_value.
    // With a highest key of 40, a last_value of 40 passes when called (41) and fails when not
    // (40), as the next insert would repeat the key. An empty table fails as well, since its max
    // is NULL.
    expectRows({
        {"allowed company with parameters and logo",
         "SELECT 1 FROM orven_fis.empresa e JOIN orven.empresas_permitidas p USING (codigo_empresa)"
         " JOIN orven_pcp.parametros pa USING (codigo_empresa) WHERE e.logotipo IS NOT NULL"},
        {"company not allowed, with parameters",
         "SELECT 1 FROM orven_fis.empresa e JOIN orven_pcp.parametros pa USING (codigo_empresa)"
         " WHERE e.codigo_empresa NOT IN (SELECT codigo_empresa FROM orven.empresas_permitidas)"},
        {"logo is a PNG image", "SELECT 1 FROM orven_fis.empresa WHERE substr(logotipo, 1, 8) = "
                                "'\\x89504e470d0a1a0a'::bytea"},
        {"one configuration row", "SELECT 1 FROM orven.config_orven HAVING count(*) = 1"},
        {"demo user has every right", "SELECT 1 WHERE pkg_orven.get_no_insert() = 0"
                                      " AND pkg_orven.get_no_update() = 0 AND pkg_orven.get_no_delete() = 0"},
        {"deboning line of the allowed company",
         "SELECT 1 FROM orven_pcp.linha_producao WHERE tipo_processo = 'D' AND codigo_empresa = 1"},
        {"line of another process type", "SELECT 1 FROM orven_pcp.linha_producao WHERE tipo_processo <> 'D'"},
        {"deboning line of the company not allowed",
         "SELECT 1 FROM orven_pcp.linha_producao WHERE tipo_processo = 'D' AND codigo_empresa = 2"},
        {"movement types of both operations",
         "SELECT 1 FROM orven_mat.tipo_movimentacao HAVING count(DISTINCT operacao) = 2"},
        {"sequences past the demo's keys",
         "SELECT 1 WHERE (SELECT max(id_grupo) FROM orven_pcp.grupo) < "
         "(SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM orven_pcp.sq_grupo)"
         " AND (SELECT max(id_familia) FROM orven_pcp.familia) < "
         "(SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM orven_pcp.sq_familia)"
         " AND (SELECT max(id_parametros) FROM orven_pcp.parametros) < "
         "(SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM orven_pcp.sq_parametros)"},
    });
}

// The probes are built in loops, one for each code, so that a failure names the very code that has
// no example. The group probes count active groups of deboning families alone; an example in an
// inactive group or in a family of another process type does not help.
TEST(DemoData, YieldParameters)
{
    std::vector<Probe> probes;
    for (const std::string t : {"P", "E", "S"})
        probes.push_back({"group of TIPO_GRUPO " + t,
                          "SELECT 1 FROM orven_pcp.grupo g JOIN orven_pcp.familia f USING (id_familia)"
                          " WHERE g.ativo = 1 AND f.tipo_processo = 'D' AND g.tipo_grupo = '" +
                              t + "'"});
    // These letters decide which block a group's weight is taken from: CutsBlock looks for 'P'
    // among the produced lots, for 'M' in the stock account, and for 'R' and 'D' in the groups of
    // the family with code 10. Each letter needs its own group.
    for (const std::string a : {"P", "R", "M", "D"})
        probes.push_back({"group of APURACAO_RENDIMENTO " + a,
                          "SELECT 1 FROM orven_pcp.grupo g JOIN orven_pcp.familia f USING (id_familia)"
                          " WHERE g.ativo = 1 AND f.tipo_processo = 'D' AND g.apuracao_rendimento = '" +
                              a + "'"});
    // The whole part of a group's code is its parent: 10.1 and 10.2 both truncate to 10 and count
    // as two. One such pair anywhere in the table is enough.
    probes.push_back({"subgroups sharing a parent code",
                      "SELECT 1 FROM orven_pcp.grupo GROUP BY trunc(codigo_grupo) HAVING count(*) > 1"});
    // Both yields must be above 0 on the same product; a NULL in either fails the comparison and
    // the product does not count.
    probes.push_back({"products with standard and reprocessing yields",
                      "SELECT 1 FROM orven_ven.produto WHERE id_grupo IS NOT NULL"
                      " AND rendimento_padrao > 0 AND rendimento_reprocesso > 0"});
    probes.push_back({"free product", "SELECT 1 FROM orven_ven.produto WHERE id_grupo IS NULL"});
    probes.push_back({"inactive family", "SELECT 1 FROM orven_pcp.familia WHERE ativo = 0"});
    // The 10 is the family's code and not its id, so the probe goes through familia to find it.
    // The demo must keep a family with this code, because CutsBlock asks for it too.
    probes.push_back(
        {"lots of a family (lot search)",
         "SELECT 1 FROM orven_pcp.parametro_lote l"
         " JOIN orven_pcp.familia_lote fl ON fl.id_parametro_lote = l.id_parametro_lote"
         " JOIN orven_pcp.familia f ON f.id_familia = fl.id_familia WHERE f.codigo_familia = 10"});
    // The first two conditions may be met by one lot type, while the last asks for a type with
    // both flags at 0. A flag left NULL meets none of them. Origin 'P' and rendimento = 1 are the
    // same conditions that lotesProduzidos puts on a lot type, so each kind found here can take
    // part in the yield.
    for (const std::string flag : {"sobra_producao = 1", "retorno_materia_prima <> 0",
                                   "sobra_producao = 0 AND retorno_materia_prima = 0"})
        probes.push_back(
            {"production lot type with " + flag,
             "SELECT 1 FROM orven_pcp.parametro_lote WHERE origem = 'P' AND rendimento = 1 AND " + flag});
    // Follows the whole chain: the family names a material, a product carries that material, and a
    // group lists that product as its raw material. Rows in the three tables that do not meet give
    // no result, so filling each table by itself is not enough.
    probes.push_back(
        {"raw materials of a family with their groups",
         "SELECT 1 FROM orven_pcp.familia_materia_prima fmp"
         " JOIN orven_ven.produto p ON p.codigo_material = fmp.codigo_material"
         " JOIN orven_pcp.grupo_materia_prima gmp ON gmp.sequencial_produto = p.sequencial_produto"});
    probes.push_back({"composed product", "SELECT 1 FROM orven_pcp.familia_composicao_produto"});
    probes.push_back({"cut structure", "SELECT 1 FROM orven_pcp.estrutura_corte"});
    expectRows(probes);
}

// Covers the kinds of order that the searches and the report tell apart. Some probes go through
// key 1 and so stay within the run, while others read the tables directly; a row that satisfies
// one of the latter need not belong to the run.
TEST(DemoData, OrdersOfThePeriod)
{
    std::vector<Probe> probes;
    // An order counts once it has an entry in ordem_producao and that entry has a weighing,
    // because the report reads its raw material from there. An order that was merely programmed
    // does not satisfy the probe.
    for (const std::string op : {"P", "R", "C"})
        probes.push_back({"weighed order of operation " + op,
                          "SELECT 1 FROM orven_pcp.tabela_pcp op"
                          " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = op.id_tabela_pcp"
                          " JOIN orven_pcp.ordem_producao o ON o.id_tabela_pcp = op.id_tabela_pcp"
                          " JOIN orven_pec.pesagem_desossa p ON p.id_ordem_producao = o.id_ordem_producao"
                          " WHERE op.operacao = '" +
                              op + "'"});
    // The period is tested on the mother order's own date and not on its children's. The join to
    // tabela_pcp still asks for at least one child, so a mother order without orders is not
    // enough.
    probes.push_back({"mother order of a deboning line in the period (mother-order search)",
                      "SELECT 1 FROM orven_pcp.tabela_pcp_mae m"
                      " JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = m.id_linha_producao"
                      " JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp_mae = m.id_tabela_pcp_mae"
                      " WHERE lp.tipo_processo = 'D' AND lp.codigo_empresa = 1"
                      " AND m.data_programacao BETWEEN '2026-10-01' AND '2026-11-30'"});
    probes.push_back({"order without mother",
                      "SELECT 1 FROM orven_pcp.tabela_pcp op"
                      " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = op.id_tabela_pcp"
                      " WHERE op.id_tabela_pcp_mae IS NULL"});
    // Counts the entries of each order over the whole table, not just over the run. ReturnVariant
    // asks for the stricter case, an order of the run whose two entries both have a return.
    probes.push_back({"order with two entries", "SELECT 1 FROM orven_pcp.ordem_producao"
                                                " GROUP BY id_tabela_pcp HAVING count(*) > 1"});
    // The test on e.nome cancels the LEFT JOIN: a reception without an entity has a NULL name and
    // drops out, so the one found has a name to show.
    probes.push_back({"reception with orders (reception search)",
                      "SELECT 1 FROM orven_ven.recepcao_produto r"
                      " JOIN orven_pcp.ordem_producao o ON o.id_recepcao_produto = r.id_recepcao_produto"
                      " LEFT JOIN orven_ven.entidade e ON e.id_entidade = r.id_entidade"
                      " WHERE r.codigo_empresa = 1 AND e.nome IS NOT NULL"});
    // Key 1 cannot be used here, as openDemo puts orders of company 1 under it. These orders must
    // be weighed like the others, so that a report which failed to filter by company would show a
    // difference. The date has a lower bound only.
    probes.push_back({"orders of the company not allowed in the period",
                      "SELECT 1 FROM orven_pcp.tabela_pcp op"
                      " JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao"
                      " JOIN orven_pcp.ordem_producao o ON o.id_tabela_pcp = op.id_tabela_pcp"
                      " JOIN orven_pec.pesagem_desossa p ON p.id_ordem_producao = o.id_ordem_producao"
                      " WHERE lp.codigo_empresa = 2 AND op.data_programacao >= '2026-10-01'"});
    expectRows(probes);
}

// pesagensDaCorrida begins at FROM and ends inside its WHERE, so a probe puts a select list before
// it and an AND, a GROUP BY or a HAVING after it, using its aliases. It keeps weighings whose net
// weight is positive: 120 with returns of 30 and 10 on its entry lot nets 80 and stays, while
// returns of 120 net 0 and drop it. The lateral sum gives one row even without returns, so it
// removes no weighing, and a weighing without an entry lot passes the leftover test as 0.
TEST(DemoData, RawMaterialBlock)
{
    // The first grouped probe needs one product that came from several origins and in several
    // carcass qualities; count(DISTINCT) skips NULL, so unclassified pieces do not help. The
    // process-type probe wants exactly three operations within one family. The slaughter-line
    // probe looks at the run as a whole and needs two lines besides a weighing with none. Mother
    // order 11 and lot number 1 are fixed keys that the demo must keep. The last probe spells out
    // its own joins, because pesagensDaCorrida has already excluded the leftover lots it looks
    // for.
    expectRows({
        {"company list",
         "SELECT 1 FROM orven_fis.empresa e JOIN orven_pcp.parametros p USING (codigo_empresa)"
         " WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM orven.empresas_permitidas)"},
        {"line list",
         "SELECT 1 FROM orven_pcp.linha_producao WHERE tipo_processo = 'D' AND codigo_empresa = 1"
         " AND codigo_empresa IN (SELECT codigo_empresa FROM orven.empresas_permitidas)"},
        {"raw material by family, group and product",
         "SELECT f.codigo_familia, grp.codigo_grupo, mp.codigo_produto" + pesagensDaCorrida +
             " GROUP BY 1, 2, 3 HAVING count(DISTINCT pr.id_procedencia) > 1 AND count(DISTINCT q.descricao) "
             "> 1"},
        {"raw material without a yield group", "SELECT 1" + pesagensDaCorrida + " AND grp.id_grupo IS NULL"},
        {"raw material net of returns per entry lot",
         "SELECT 1" + pesagensDaCorrida + " AND ret.retorno > 0"},
        {"every process type of one family", "SELECT f.codigo_familia" + pesagensDaCorrida +
                                                 " GROUP BY 1 HAVING count(DISTINCT op.operacao) = 3"},
        {"slaughter-line split with unidentified weighings",
         "SELECT 1" + pesagensDaCorrida +
             " HAVING count(DISTINCT la.id_linha_abate) > 1 AND count(*) FILTER (WHERE la.id_linha_abate IS "
             "NULL) > 0"},
        {"weighings of a mother order", "SELECT 1" + pesagensDaCorrida + " AND op.id_tabela_pcp_mae = 11"},
        {"weighings of a lot number", "SELECT 1" + pesagensDaCorrida + " AND l.numero_lote = 1"},
        {"leftover entry lot read in the run, left out of the raw material",
         "SELECT 1 FROM orven_pec.pesagem_desossa p"
         " JOIN orven_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada"
         " JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote"
         " JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao"
         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = o.id_tabela_pcp"
         " WHERE l.sobra_producao = 1"},
    });
}

// Cuts that no plant produces: a production group of the run whose cuts outweigh the raw material
// they came from (its mapped raw material, or the family's when it has none), or a family whose
// product groups together leave it no loss. Production lots only, per operation and family.
const std::string rendimentosDosGrupos = R"(
    WITH entrada AS (
        SELECT op.operacao, op.id_familia, p.sequencial_produto, sum(p.peso - ret.retorno) AS peso)" +
                                         pesagensDaCorrida + R"(
         GROUP BY 1, 2, 3),
    corte AS (
        SELECT op.operacao, op.id_familia, g.id_grupo, g.codigo_grupo, g.tipo_grupo, sum(le.peso) AS peso)" +
                                         lotesProduzidos + R"(
           AND l.sobra_producao = 0 AND op.data_programacao BETWEEN '2026-10-01' AND '2026-11-30'
         GROUP BY 1, 2, 3, 4, 5)
    SELECT c.operacao, c.id_familia, c.codigo_grupo, c.tipo_grupo,
           round(c.peso * 100 / coalesce(
               (SELECT sum(e.peso) FROM entrada e
                  JOIN orven_pcp.grupo_materia_prima gmp ON gmp.sequencial_produto = e.sequencial_produto
                 WHERE gmp.id_grupo = c.id_grupo AND e.operacao = c.operacao AND e.id_familia = c.id_familia),
               (SELECT sum(e.peso) FROM entrada e
                 WHERE e.operacao = c.operacao AND e.id_familia = c.id_familia)), 3) AS rendimento
      FROM corte c )";

// Checks that the figures can be believed, on queries that must come back empty.
// rendimentosDosGrupos divides a group's cuts by the weight of its mapped raw material: 45 out of
// 60 gives 75.000. When none of the mapped products was weighed in that operation and family, the
// sum is NULL and the family's whole weight is used: 45 out of 200 gives 22.500. With no raw
// material at all the yield is NULL, which passes the comparisons unreported. The divisor cannot
// be 0, since the weighings read have a positive net weight.
TEST(DemoData, BelievableYieldReport)
{
    // The first query joins the classes of a raw material to each other on equal pieces and
    // weight, and the comparison of descriptions keeps each pair once: A and B with 12 pieces and
    // 840 each give (A, B), but neither (B, A) nor (A, A). The other two limits differ on purpose
    // in their edge: a single group may reach exactly 100, while the 'P' groups of a family are
    // reported from 100 on, so 60 and 40 together fail. That sum adds percentages which may each
    // rest on a different raw material.
    expectNoRows({
        {"two carcass classifications of one raw material with the same pieces and weight",
         "WITH classe AS (SELECT op.operacao, op.id_familia, o.id_procedencia, p.sequencial_produto,"
         " q.descricao, count(*) AS pecas, sum(p.peso - ret.retorno) AS peso" +
             pesagensDaCorrida +
             " AND q.descricao IS NOT NULL GROUP BY 1, 2, 3, 4, 5)"
             " SELECT a.operacao, a.id_familia, a.sequencial_produto, a.descricao, b.descricao, a.pecas, "
             "a.peso"
             " FROM classe a JOIN classe b USING (operacao, id_familia, id_procedencia, sequencial_produto,"
             " pecas, peso) WHERE a.descricao < b.descricao"},
        {"production group yielding more than its raw material",
         "SELECT * FROM (" + rendimentosDosGrupos + ") r WHERE rendimento > 100"},
        {"family whose product groups leave no loss",
         "SELECT operacao, id_familia, sum(rendimento) FROM (" + rendimentosDosGrupos +
             ") r WHERE tipo_grupo = 'P' GROUP BY 1, 2 HAVING sum(rendimento) >= 100"},
    });
}

// lotesProduzidos, like pesagensDaCorrida, is cut off inside its WHERE. It fixes the run, the
// lot's origin and yield flag, and a group measured by production; a product without a group
// counts as 'P'. It leaves the leftover flag and the period open, so each probe must add
// sobra_producao = 0 or 1 itself. Forgetting it would let leftovers stand in for production.
TEST(DemoData, CutsBlock)
{
    // The earlier leftover involves two orders: the one that produced the lot before October, and
    // the one in the run that weighed it as raw material. Condemnations carry a time of day, so
    // their period ends at 23:59:59 to take in the last day. The 'M' entry must be missing from
    // tabela_pcp_rendimento, where the postings made at order closing are kept and are probed
    // separately. The probes with FILTER put two conditions in one HAVING, so family 10 must show
    // both cases at once: groups with and without mapped raw material, or 'R' and 'D' groups, the
    // 'R' one naming a product that exists.
    expectRows({
        {"production", "SELECT 1" + lotesProduzidos +
                           " AND l.sobra_producao = 0"
                           " AND op.data_programacao BETWEEN '2026-10-01' AND '2026-11-30'"},
        {"production of every group type",
         "SELECT 1" + lotesProduzidos + " AND l.sobra_producao = 0 HAVING count(DISTINCT g.tipo_grupo) = 3"},
        {"leftover of the period", "SELECT 1" + lotesProduzidos + " AND l.sobra_producao = 1"},
        {"earlier leftover used now, from before the period",
         "SELECT 1 FROM orven_pcp.lote_entrada le"
         " JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = le.id_parametro_lote"
         " JOIN orven_pcp.tabela_pcp produziu ON produziu.id_tabela_pcp = le.id_tabela_pcp"
         " JOIN orven_pec.pesagem_desossa p ON p.id_lote_entrada = le.id_lote_entrada"
         " JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao"
         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = o.id_tabela_pcp"
         " WHERE l.origem = 'P' AND l.rendimento = 1 AND l.sobra_producao = 1"
         " AND produziu.data_programacao < '2026-10-01'"},
        {"condemnation", "SELECT 1 FROM orven_pcp.movimento_condenacao c"
                         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = c.id_tabela_pcp"
                         " WHERE c.data_movimento BETWEEN '2026-10-01' AND '2026-11-30 23:59:59'"},
        {"current account of an 'M' group",
         "SELECT 1 FROM orven_mat.v_conta_corrente_estoque c"
         " JOIN orven_ven.conta_corrente_produto cp ON cp.conta_corrente_estoque = "
         "c.sequencial_conta_corrente"
         " JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = cp.id_tabela_pcp AND op.origem = 'P'"
         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = op.id_tabela_pcp"
         " JOIN orven_ven.produto pr ON pr.codigo_material = c.codigo_material"
         " JOIN orven_pcp.grupo g ON g.id_grupo = pr.id_grupo AND g.apuracao_rendimento = 'M'"
         " WHERE c.operacao = 'E' AND c.codigo_empresa = 1"
         " AND c.sequencial_conta_corrente NOT IN (SELECT sequencial_conta_corrente"
         " FROM orven_pcp.tabela_pcp_rendimento)"},
        {"posting at order closing",
         "SELECT 1 FROM orven_pcp.tabela_pcp_rendimento r"
         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = r.id_tabela_pcp"},
        {"'R' and 'D' groups of a family in the run",
         "SELECT 1 FROM orven_pcp.grupo g JOIN orven_pcp.familia f ON f.id_familia = g.id_familia"
         " LEFT JOIN orven_ven.produto pr ON pr.sequencial_produto = g.sequencial_produto"
         " WHERE f.codigo_familia = 10 HAVING count(*) FILTER (WHERE g.apuracao_rendimento = 'R'"
         " AND pr.sequencial_produto IS NOT NULL) > 0 AND count(*) FILTER (WHERE g.apuracao_rendimento = "
         "'D') > 0"},
        {"raw material per group, and a production group without raw material",
         "SELECT 1 FROM orven_pcp.grupo g JOIN orven_pcp.familia f ON f.id_familia = g.id_familia"
         " WHERE f.codigo_familia = 10 AND g.apuracao_rendimento = 'P'"
         " HAVING count(*) FILTER (WHERE g.id_grupo IN (SELECT id_grupo FROM orven_pcp.grupo_materia_prima)) "
         "> 0"
         " AND count(*) FILTER (WHERE g.id_grupo NOT IN (SELECT id_grupo FROM "
         "orven_pcp.grupo_materia_prima)) > 0"},
        {"weighted target of a group with production",
         "SELECT 1 FROM pkg_rendimento.ppl_meta_redimento_ponderada() m"
         " JOIN orven_ven.produto pr ON pr.id_grupo = m.id_grupo"
         " JOIN orven_pcp.lote_entrada le ON le.sequencial_produto = pr.sequencial_produto"
         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = le.id_tabela_pcp"},
        {"group without weighted target with production",
         "SELECT 1" + lotesProduzidos +
             " AND g.id_grupo NOT IN (SELECT id_grupo FROM pkg_rendimento.ppl_meta_redimento_ponderada())"},
    });
}

// These rows serve a report split by contract. A sales order counts as an export contract when
// numero_referencia_frigorifico is filled, and its client must exist, because the join is an inner
// one. The other two probes look for weight that no order accounts for.
TEST(DemoData, ContractVariant)
{
    // Neither the product weighings nor the stock entries join key 1, since they have no order to
    // look up; they are bounded by their own dates instead, with the last day taken to 23:59:59.
    // The 'CSO' probe is the counterpart of the 'M' account in CutsBlock: there the stock entry
    // must be linked to an order through conta_corrente_produto, here it must have no such link.
    // Its movement type must also be the one its group names.
    expectRows({
        {"production by export contract and client",
         "SELECT 1" + lotesProduzidos +
             " AND le.id_ordem_venda IN (SELECT ov.id_ordem_venda FROM orven_ven.ordem_venda ov"
             " JOIN orven_fin.cliente c ON c.codigo_cliente = ov.codigo_cliente"
             " WHERE ov.numero_referencia_frigorifico IS NOT NULL)"},
        {"product weighings outside the orders",
         "SELECT 1 FROM orven_pcp.pesagem_produto pp"
         " JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = pp.id_parametro_lote"
         " JOIN orven_ven.produto pr ON pr.sequencial_produto = pp.sequencial_produto"
         " JOIN orven_pcp.grupo g ON g.id_grupo = pr.id_grupo"
         " WHERE l.rendimento = 1 AND l.sobra_producao = 0 AND pp.codigo_empresa = 1"
         " AND pp.data_movimento BETWEEN '2026-10-01' AND '2026-11-30 23:59:59'"},
        {"stock entries of 'CSO' products of an 'M' group not tied to an order",
         "SELECT 1 FROM orven_mat.v_conta_corrente_estoque c"
         " JOIN orven_ven.produto pr ON pr.codigo_material = c.codigo_material AND pr.tipo_classificacao = "
         "'CSO'"
         " JOIN orven_pcp.grupo g ON g.id_grupo = pr.id_grupo AND g.apuracao_rendimento = 'M'"
         " AND g.codigo_tipo_movimentacao = c.codigo_tipo_movimentacao"
         " WHERE c.operacao = 'E' AND c.data_saldo BETWEEN '2026-10-01' AND '2026-11-30 23:59:59'"
         " AND NOT EXISTS (SELECT 1 FROM orven_ven.conta_corrente_produto cp"
         " WHERE cp.conta_corrente_estoque = c.sequencial_conta_corrente)"},
    });
}

// A return row names two lots. id_lote_entrada_lido is the lot that was read, against which
// pesagensDaCorrida nets the weight; id_lote_entrada_retorno is the lot that went back, and it is
// the one whose product is listed here.
TEST(DemoData, ReturnVariant)
{
    // The second probe counts distinct entries and not returns: two returns of entry 7 count as
    // one and fail, while one return each for entries 7 and 8 of the same order passes. The last
    // probe approaches the matter from the production side, through a lot type flagged with
    // retorno_materia_prima, and so needs a lot that an order of the run itself produced.
    expectRows({
        {"returned products of the run's entries",
         "SELECT pr.codigo_produto, sum(d.qtde_pecas_retorno), sum(d.peso_retorno)"
         " FROM orven_pec.entrada_desossa_retorno d"
         " JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = d.id_ordem_producao"
         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = o.id_tabela_pcp"
         " JOIN orven_pcp.lote_entrada le ON le.id_lote_entrada = d.id_lote_entrada_retorno"
         " JOIN orven_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"
         " GROUP BY pr.codigo_produto, pr.descricao"},
        {"order with two entries, each with a return",
         "SELECT 1 FROM orven_pec.entrada_desossa_retorno d"
         " JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = d.id_ordem_producao"
         " JOIN orven.clausula_in i ON i.chave = 1 AND i.numero = o.id_tabela_pcp"
         " GROUP BY o.id_tabela_pcp HAVING count(DISTINCT o.id_ordem_producao) > 1"},
        {"lot of returned raw material produced by an order of the run",
         "SELECT 1" + lotesProduzidos + " AND l.retorno_materia_prima <> 0"},
    });
}

} // namespace

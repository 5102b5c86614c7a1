// Times the yield report's queries on a generated plant (200,000 weighings, 2,000 orders, 20 families):
// Q_Relatorio and the cuts query of every raw-material block of March 2024, against a single-pass
// aggregate of the same weighings as the floor. Target: the whole run within 5 times the floor.
// Needs the libpq environment of a server with the schema template (as scripts/test sets it up) and
// ORVEN_SOURCE_DIR pointing at the source tree. With --explain it also prints EXPLAIN ANALYZE of
// Q_Relatorio and of the slowest block's cuts.
#include <chrono>
#include <cstdio>

#include <QCoreApplication>

#include "Database.h"
#include "Query.h"
#include "TestDatabase.h"
#include "U_RRendimentoDesossaSQL.h"
#include "YieldReportParams.h"

namespace {

namespace sql = U_RRendimentoDesossaSQL;
using Clock = std::chrono::steady_clock;

double segundos(Clock::time_point inicio)
{
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

// EXPLAIN ANALYZE of query's statement with its parameter values, run on its connection.
void explica(const char* titulo, const db::Query& query)
{
    db::Query plano;
    plano.setDatabase(query.database());
    plano.setSql(QStringList{"EXPLAIN (ANALYZE, COSTS OFF)"} + query.sql());
    for (const db::Param* p : query.params())
        plano.paramByName(p->name()).set(p->dataType(), p->value());
    plano.open();
    std::printf("\n%s\n", titulo);
    for (plano.first(); !plano.eof(); plano.next())
        std::printf("%s\n", qPrintable(plano.fields().first()->asString()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testsupport::TestDatabase banco;
    std::printf("generating the plant...\n");
    banco.execFile("bench/yield_queries/gerar_planta.sql");

    db::Database db;
    db.open(QString::fromStdString(banco.conninfo()));
    // ... and autovacuum has set the visibility maps as well, which index-only scans rely on.
    db.exec("VACUUM");
    db.exec("INSERT INTO orven.clausula_in (chave, numero) SELECT 1, id_tabela_pcp FROM orven_pcp.tabela_pcp "
            "WHERE data_programacao BETWEEN '2024-03-01' AND '2024-03-31'");

    auto inicio = Clock::now();
    db::Query piso;
    piso.setDatabase(&db);
    piso.setSql({"SELECT f.codigo_familia, p.sequencial_produto, sum(p.peso)",
                 "  FROM orven_pec.pesagem_desossa p",
                 "  JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao",
                 "  JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp",
                 "  JOIN orven_pcp.familia f ON f.id_familia = op.id_familia",
                 " WHERE o.id_tabela_pcp IN (SELECT numero FROM orven.clausula_in WHERE chave = 1)",
                 " GROUP BY f.codigo_familia, p.sequencial_produto"});
    piso.open();
    const double tempoPiso = segundos(inicio);

    inicio = Clock::now();
    db::Query relatorio;
    relatorio.setDatabase(&db);
    relatorio.setSql(sql::Q_Relatorio());
    testsupport::defineParametrosRendimento(relatorio);
    relatorio.open();
    const double tempoRelatorio = segundos(inicio);

    inicio = Clock::now();
    db::Query cortes;
    cortes.setDatabase(&db);
    cortes.setSql(sql::Q_SubRelatorio());
    testsupport::defineParametrosRendimento(cortes);
    int blocos = 0;
    QString bloco;
    double tempoMaisLento = 0;
    int linhaMaisLenta = 0;
    for (relatorio.first(); !relatorio.eof(); relatorio.next()) {
        const QString chave = relatorio.fieldByName("TIPO_PROCESSO").asString() + "/" +
                              relatorio.fieldByName("PROCEDENCIA").asString() + "/" +
                              relatorio.fieldByName("CODIGO_FAMILIA").asString();
        if (chave == bloco)
            continue;
        bloco = chave;
        const auto inicioBloco = Clock::now();
        sql::AbreSubRelatorio(cortes, relatorio);
        if (segundos(inicioBloco) > tempoMaisLento) {
            tempoMaisLento = segundos(inicioBloco);
            linhaMaisLenta = relatorio.recNo();
        }
        ++blocos;
    }
    const double tempoCortes = segundos(inicio);

    const double total = tempoRelatorio + tempoCortes;
    std::printf("floor (one aggregate):      %8.3f s, %d rows\n", tempoPiso, piso.recordCount());
    std::printf("Q_Relatorio:                %8.3f s, %d rows\n", tempoRelatorio, relatorio.recordCount());
    std::printf("Q_SubRelatorio, %3d blocks: %8.3f s (%.3f s per block, slowest %.3f s)\n", blocos,
                tempoCortes, blocos ? tempoCortes / blocos : 0.0, tempoMaisLento);
    std::printf("whole run:                  %8.3f s\n", total);
    std::printf("whole run / floor:          %8.1f (target 5)\n", total / tempoPiso);

    if (app.arguments().contains("--explain")) {
        explica("Q_Relatorio:", relatorio);
        relatorio.setRecNo(linhaMaisLenta);
        sql::AbreSubRelatorio(cortes, relatorio);
        explica("Q_SubRelatorio, slowest block:", cortes);
    }
    return 0;
}

// Times the yield report's queries on a generated plant (200,000 weighings, 2,000 orders, 20 families):
// the run's raw material, Q_Relatorio, the run's cuts and the reading of every raw-material block's cuts
// for March 2024, against a single-pass aggregate of the same weighings as the floor. Target: the whole
// run within 5 times the floor. Each is timed in five rounds, the first on a new connection, and the medians
// are compared. Needs the libpq environment of a server with the schema template (as scripts/test sets it up)
// and ORVEN_SOURCE_DIR pointing at the source tree. With --explain it also prints EXPLAIN ANALYZE of the
// run's raw material, Q_Relatorio and the run's cuts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <QCoreApplication>

#include "TestDatabase.h"
#include "U_RRendimentoDesossaSQL.h"
#include "YieldReportParams.h"
#include "db/Database.h"
#include "db/Query.h"

namespace {

namespace sql = U_RRendimentoDesossaSQL;
using Clock = std::chrono::steady_clock;

double segundos(Clock::time_point inicio)
{
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

template <typename Passo>
double cronometra(Passo passo)
{
    const auto inicio = Clock::now();
    passo();
    return segundos(inicio);
}

double mediana(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// The times of one round, in seconds.
struct Rodada {
    double piso, materiaPrima, relatorio, execucao, blocos;
};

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

    db::Query piso;
    piso.setDatabase(&db);
    piso.setSql({"SELECT f.codigo_familia, p.sequencial_produto, sum(p.peso)",
                 "  FROM orven_pec.pesagem_desossa p",
                 "  JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao",
                 "  JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp",
                 "  JOIN orven_pcp.familia f ON f.id_familia = op.id_familia",
                 " WHERE o.id_tabela_pcp IN (SELECT numero FROM orven.clausula_in WHERE chave = 1)",
                 " GROUP BY f.codigo_familia, p.sequencial_produto"});
    db::Query materiaPrima;
    materiaPrima.setDatabase(&db);
    materiaPrima.setSql(sql::MateriaPrimaDaExecucao());
    testsupport::defineParametrosRendimento(materiaPrima);
    sql::CalculaMateriaPrima(materiaPrima);
    db::Query relatorio;
    relatorio.setDatabase(&db);
    relatorio.setSql(sql::Q_Relatorio());
    testsupport::defineParametrosRendimento(relatorio);
    db::Query execucao;
    execucao.setDatabase(&db);
    execucao.setSql(sql::CortesDaExecucao());
    testsupport::defineParametrosRendimento(execucao);
    db::Query cortes;
    cortes.setDatabase(&db);
    cortes.setSql(sql::Q_SubRelatorio());
    testsupport::defineParametrosRendimento(cortes);

    int blocos = 0;
    std::vector<Rodada> rodadas;
    for (int i = 0; i < 5; ++i) {
        Rodada r{};
        r.piso = cronometra([&] {
            piso.close();
            piso.open();
        });
        r.materiaPrima = cronometra([&] { sql::CalculaMateriaPrima(materiaPrima); });
        r.relatorio = cronometra([&] {
            relatorio.close();
            relatorio.open();
        });
        r.execucao = cronometra([&] { sql::CalculaCortes(execucao); });
        r.blocos = cronometra([&] {
            blocos = 0;
            QString bloco;
            for (relatorio.first(); !relatorio.eof(); relatorio.next()) {
                const QString chave = relatorio.fieldByName("OPERACAO").asString() + "/" +
                                      relatorio.fieldByName("CODIGO_FAMILIA").asString();
                if (chave == bloco)
                    continue;
                bloco = chave;
                sql::AbreSubRelatorio(cortes, relatorio);
                ++blocos;
            }
        });
        rodadas.push_back(r);
    }

    std::vector<double> pisos, materiasPrimas, relatorios, execucoes, leituras, totais;
    for (const Rodada& r : rodadas) {
        pisos.push_back(r.piso);
        materiasPrimas.push_back(r.materiaPrima);
        relatorios.push_back(r.relatorio);
        execucoes.push_back(r.execucao);
        leituras.push_back(r.blocos);
        totais.push_back(r.materiaPrima + r.relatorio + r.execucao + r.blocos);
        std::printf("round: floor %.3f s, raw material %.3f s, Q_Relatorio %.3f s, the run's cuts %.3f s, "
                    "%d blocks %.3f s\n",
                    r.piso, r.materiaPrima, r.relatorio, r.execucao, blocos, r.blocos);
    }
    std::printf("medians of %zu rounds:\n", rodadas.size());
    std::printf("floor (one aggregate):      %8.3f s, %d rows\n", mediana(pisos), piso.recordCount());
    std::printf("the run's raw material:     %8.3f s\n", mediana(materiasPrimas));
    std::printf("Q_Relatorio:                %8.3f s, %d rows\n", mediana(relatorios),
                relatorio.recordCount());
    std::printf("the run's cuts:             %8.3f s\n", mediana(execucoes));
    std::printf("Q_SubRelatorio, %3d blocks: %8.3f s\n", blocos, mediana(leituras));
    std::printf("whole run:                  %8.3f s\n", mediana(totais));
    std::printf("whole run / floor:          %8.1f (target 5)\n", mediana(totais) / mediana(pisos));

    if (app.arguments().contains("--explain")) {
        // The run's statements without their first line, which keeps the result in a table.
        materiaPrima.setSql(materiaPrima.sql().mid(1));
        testsupport::defineParametrosRendimento(materiaPrima);
        explica("The run's raw material:", materiaPrima);
        explica("Q_Relatorio:", relatorio);
        execucao.setSql(execucao.sql().mid(1));
        testsupport::defineParametrosRendimento(execucao);
        explica("The run's cuts:", execucao);
    }
    return 0;
}

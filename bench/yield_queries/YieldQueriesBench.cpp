// Times a run of the yield report as the user starts it, on a generated plant (at scale 1: 200,000
// weighings, 2,000 orders, 20 families; --scale N multiplies the orders, lots and weighings), for March
// 2024, every family, against the floor: a single aggregate of the same weighings. The run goes through
// the report window as "Imprime" does: the order list and every statement up to the first block (the run's
// raw material and cuts, Q_Relatorio, the page header's parameters) in the run's snapshot, each raw-material
// block's cuts, then the layout with its generated pages, and the PDF file as a figure of its own. Target:
// the order list through the last statement within 3 times the floor. Floor and run alternate over the
// rounds (the first round on a fresh connection), so a busy machine slows both alike; the figures are
// medians.
//
// Needs the libpq environment of a server with the schema template (as scripts/bench sets it up) and
// ORVEN_SOURCE_DIR pointing at the source tree. --explain also prints EXPLAIN ANALYZE of the run's
// statements; --print-sql prints each statement of both report variants as it is sent, and nothing else.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <QApplication>
#include <QDateEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_RRendimentoDesossa.h"
#include "U_RRendimentoDesossaLayout.h"
#include "U_RRendimentoDesossaRetornoMP.h"
#include "U_RRendimentoDesossaSQL.h"
#include "db/Database.h"
#include "db/Query.h"
#include "report/PdfWriter.h"
#include "ui/Form.h"

namespace {

namespace sql = U_RRendimentoDesossaSQL;
using Clock = std::chrono::steady_clock;

template <typename Passo>
double cronometra(Passo passo)
{
    const auto inicio = Clock::now();
    passo();
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

double mediana(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

struct Opcoes {
    int escala = 1;
    int rodadas = 7;
    bool explica = false;
    bool imprimeSql = false;
};

Opcoes leOpcoes(const QStringList& argumentos)
{
    Opcoes opcoes;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        if (argumentos[i] == QLatin1String("--scale") && i + 1 < argumentos.size())
            opcoes.escala = std::max(1, argumentos[++i].toInt());
        else if (argumentos[i] == QLatin1String("--explain"))
            opcoes.explica = true;
        else if (argumentos[i] == QLatin1String("--print-sql"))
            opcoes.imprimeSql = true;
    }
    return opcoes;
}

/// The times of one round, in seconds.
struct Rodada {
    double piso, leitura, blocos, paginas, pdf;
    double execucao() const { return leitura + blocos; }
};

/// The statement as the server receives it, with the names of its parameters.
void imprimeSql(const char* titulo, const db::Query& query)
{
    std::printf("-- %s\n", titulo);
    const QList<db::Param*> params = query.params();
    for (qsizetype i = 0; i < params.size(); ++i)
        std::printf("-- $%lld = :%s\n", static_cast<long long>(i + 1), qPrintable(params[i]->name()));
    std::printf("%s;\n\n", qPrintable(query.statementText()));
}

void imprimeSqlDasJanelas()
{
    std::unique_ptr<TF_RRendimentoDesossa> padrao(ui::create<TF_RRendimentoDesossa>(nullptr));
    std::unique_ptr<TF_RRendimentoDesossaRetornoMP> retorno(
        ui::create<TF_RRendimentoDesossaRetornoMP>(nullptr));
    for (TF_RRendimentoDesossa* janela : {padrao.get(), static_cast<TF_RRendimentoDesossa*>(retorno.get())}) {
        const bool comRetorno = janela == retorno.get();
        std::printf("-- ===== %s =====\n\n",
                    comRetorno ? "TF_RRendimentoDesossaRetornoMP" : "TF_RRendimentoDesossa");
        db::Query ordens;
        ordens.setSql(sql::OrdensDaExecucao());
        imprimeSql("the run's orders", ordens);
        janela->Q_MateriaPrimaExecucao->prepare();
        imprimeSql("the run's raw material", *janela->Q_MateriaPrimaExecucao);
        for (db::Query* query :
             {janela->Q_Relatorio, janela->Q_CortesExecucao, janela->Q_CortesExecucaoContrato,
              janela->Q_SubRelatorio, janela->Q_SubRelatorioContrato})
            query->prepare();
        imprimeSql("Q_Relatorio", *janela->Q_Relatorio);
        if (comRetorno) {
            retorno->Q_RetornoMP->prepare();
            imprimeSql("Q_RetornoMP", *retorno->Q_RetornoMP);
        }
        imprimeSql("the run's cuts", *janela->Q_CortesExecucao);
        imprimeSql("the run's cuts by contract", *janela->Q_CortesExecucaoContrato);
        imprimeSql("Q_SubRelatorio (a block of the run's cuts)", *janela->Q_SubRelatorio);
        imprimeSql("Q_SubRelatorioContrato (a block of the run's cuts by contract)",
                   *janela->Q_SubRelatorioContrato);
    }
}

/// EXPLAIN ANALYZE of query's statement with its parameter values, run on its connection. A statement
/// that keeps a table for the session makes it anew.
void explica(const char* titulo, const db::Query& query)
{
    db::Query plano;
    plano.setDatabase(query.database());
    plano.setSql(QStringList{QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF)")} + query.sql());
    for (const db::Param* p : query.params())
        plano.paramByName(p->name()).set(p->dataType(), p->value());
    static const QRegularExpression tabela(QStringLiteral("^CREATE TEMP TABLE (\\w+)"));
    if (const auto nome = tabela.match(query.sql().value(0)); nome.hasMatch())
        query.database()->exec(QStringLiteral("DROP TABLE pg_temp.%1").arg(nome.captured(1)));
    plano.open();
    std::printf("\n%s\n", titulo);
    for (plano.first(); !plano.eof(); plano.next())
        std::printf("%s\n", qPrintable(plano.fields().first()->asString()));
}

void geraPlanta(const testsupport::TestDatabase& banco, int escala)
{
    const std::string caminho = qEnvironmentVariable("ORVEN_SOURCE_DIR", QStringLiteral(".")).toStdString() +
                                "/bench/yield_queries/gerar_planta.sql";
    std::ifstream arquivo(caminho);
    std::stringstream texto;
    texto << arquivo.rdbuf();
    banco.exec("SELECT set_config('planta.escala', '" + std::to_string(escala) + "', false);" + texto.str());
}

/// The weighings of the orders under clause key 1.
long long pesagensDaExecucao(db::Database& db)
{
    db::Query query;
    query.setDatabase(&db);
    query.setSql({"SELECT count(*) FROM orven_pec.pesagem_desossa p",
                  "  JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao",
                  " WHERE o.id_tabela_pcp IN (SELECT numero FROM orven.clausula_in WHERE chave = 1)"});
    query.open();
    return query.fields().first()->asInteger();
}

/// Reads the cuts of every raw-material block as the report does, block by block; returns the blocks.
int leBlocos(TF_RRendimentoDesossa& janela)
{
    int blocos = 0;
    QString bloco;
    db::Query& relatorio = *janela.Q_Relatorio;
    for (relatorio.first(); !relatorio.eof(); relatorio.next()) {
        const QString chave = relatorio.fieldByName(QStringLiteral("OPERACAO")).asString() + '/' +
                              relatorio.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asString();
        if (chave == bloco)
            continue;
        bloco = chave;
        sql::AbreSubRelatorio(*janela.Q_SubRelatorio, relatorio);
        ++blocos;
    }
    return blocos;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Opcoes opcoes = leOpcoes(app.arguments());
    ui::setInstance(DataModule_Library, new TDataModule_Library);
    if (opcoes.imprimeSql) {
        imprimeSqlDasJanelas();
        return 0;
    }

    testsupport::TestDatabase banco;
    std::printf("generating the plant at scale %d...\n", opcoes.escala);
    geraPlanta(banco, opcoes.escala);

    db::Database db;
    db.open(QString::fromStdString(banco.conninfo()));
    // ... and autovacuum has set the visibility maps as well, which index-only scans rely on.
    db.exec(QStringLiteral("VACUUM"));
    // as the host binds the library: Data_Base adopts the host's connection
    DataModule_Library->Database1->adopt(db.handle());

    std::unique_ptr<TF_RRendimentoDesossa> janela(ui::create<TF_RRendimentoDesossa>(nullptr));
    janela->FormShow();
    janela->dtMovimento->setDate(QDate(2024, 3, 1));
    janela->dtMovimentoFinal->setDate(QDate(2024, 3, 31));

    db::Query piso;
    piso.setDatabase(&db);
    piso.setSql({"SELECT f.codigo_familia, p.sequencial_produto, sum(p.peso)",
                 "  FROM orven_pec.pesagem_desossa p",
                 "  JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao",
                 "  JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp",
                 "  JOIN orven_pcp.familia f ON f.id_familia = op.id_familia",
                 " WHERE o.id_tabela_pcp IN (SELECT numero FROM orven.clausula_in WHERE chave = 1)",
                 " GROUP BY f.codigo_familia, p.sequencial_produto"});

    // the floor reads the run's orders from the start
    janela->PreencheListaOrdens();
    const QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("rendimento.pdf"));
    int blocos = 0;
    qsizetype paginas = 0;
    std::vector<Rodada> rodadas;
    for (int i = 0; i < opcoes.rodadas; ++i) {
        Rodada r{};
        const auto mede = [&] {
            r.leitura = cronometra([&] { janela->LeDados(); });
            r.blocos = cronometra([&] { blocos = leBlocos(*janela); });
            report::Document documento;
            r.paginas = cronometra([&] {
                const auto relatorio = U_RRendimentoDesossaLayout::criaRelatorio(janela->DadosRelatorio());
                documento = relatorio->ppRelatorio().generate();
            });
            paginas = documento.pages.size();
            r.pdf = cronometra([&] { report::writePdf(documento, pdf); });
        };
        const auto medePiso = [&] {
            r.piso = cronometra([&] {
                piso.close();
                piso.open();
            });
        };
        if (i % 2 == 0) {
            medePiso();
            mede();
        } else {
            mede();
            medePiso();
        }
        rodadas.push_back(r);
        std::printf("round %d: floor %.3f s | snapshot %.3f s, %d blocks %.3f s, pages %.3f s, PDF %.3f s\n",
                    i + 1, r.piso, r.leitura, blocos, r.blocos, r.paginas, r.pdf);
    }

    const auto coluna = [&](double (*campo)(const Rodada&)) {
        std::vector<double> valores;
        for (const Rodada& r : rodadas)
            valores.push_back(campo(r));
        return mediana(valores);
    };
    const double tempoPiso = coluna([](const Rodada& r) { return r.piso; });
    const double execucao = coluna([](const Rodada& r) { return r.execucao(); });
    std::printf("scale %d, %lld weighings in the run; medians of %zu alternating rounds:\n", opcoes.escala,
                pesagensDaExecucao(db), rodadas.size());
    std::printf("floor (one aggregate):               %8.3f s\n", tempoPiso);
    std::printf("snapshot (order list to first block): %7.3f s\n",
                coluna([](const Rodada& r) { return r.leitura; }));
    std::printf("cuts of the %3d blocks:              %8.3f s\n", blocos,
                coluna([](const Rodada& r) { return r.blocos; }));
    std::printf("whole run (order list to last cuts): %8.3f s\n", execucao);
    std::printf("whole run / floor:                   %8.2f (target 3)\n", execucao / tempoPiso);
    std::printf("layout, %3lld pages generated:        %8.3f s\n", static_cast<long long>(paginas),
                coluna([](const Rodada& r) { return r.paginas; }));
    std::printf("from \"Imprime\" to the last page:    %8.3f s\n",
                coluna([](const Rodada& r) { return r.leitura + r.paginas; }));
    std::printf("PDF written:                         %8.3f s\n",
                coluna([](const Rodada& r) { return r.pdf; }));

    if (opcoes.explica) {
        explica("The floor:", piso);
        db::Query ordens;
        ordens.setDatabase(&db);
        ordens.setSql(sql::OrdensDaExecucao());
        explica("The run's orders:", ordens);
        explica("The run's raw material:", *janela->Q_MateriaPrimaExecucao);
        explica("Q_Relatorio:", *janela->Q_Relatorio);
        explica("The run's cuts:", *janela->Q_CortesExecucao);
    }
    janela.reset();
    delete DataModule_Library;
    return 0;
}

// Fills clause key 1 for 10,000 production orders the two ways a run does: from a blank memo (one
// INSERT ... SELECT over the filters) and from a memo of 10,000 lines (one insert of the whole list), and
// prints the time and the statements that reached the clause table (one round trip each) of both, counted
// on the server by a statement trigger.
// Needs the libpq environment of a server with the schema template (as scripts/test sets it up).
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QDateEdit>
#include <QPlainTextEdit>

#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_RRendimentoDesossa.h"
#include "db/Database.h"
#include "db/Query.h"
#include "ui/Form.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Ordens = 10000;

double segundos(Clock::time_point inicio)
{
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

qlonglong linhasChave1(db::Database& db)
{
    db::Query query;
    query.setDatabase(&db);
    query.setSql({QStringLiteral("SELECT count(*) FROM orven.clausula_in WHERE chave = 1")});
    query.open();
    return query.fields()[0]->asInteger();
}

/// The statements run on the clause table so far (each read counts itself too).
qlonglong comandos(db::Database& db)
{
    db::Query query;
    query.setDatabase(&db);
    query.setSql({QStringLiteral("SELECT nextval('public.bench_comandos')")});
    query.open();
    return query.fields()[0]->asInteger();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::TestDatabase banco;
    banco.exec(
        "INSERT INTO orven_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'PLANTA');"
        "INSERT INTO orven.empresas_permitidas (codigo_empresa) VALUES (1);"
        "INSERT INTO orven_pcp.parametros (id_parametros, codigo_empresa, metodo_rendimento_ponderado)"
        " VALUES (1, 1, 0);"
        "INSERT INTO orven_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa)"
        " VALUES (1, 'DESOSSA', 1);"
        "INSERT INTO orven_pcp.familia (id_familia, codigo_familia, descricao, ativo)"
        " VALUES (1, 1, 'TRASEIRO', 1);"
        "INSERT INTO orven_pcp.tabela_pcp (id_tabela_pcp, descricao, data_programacao, id_linha_producao,"
        " id_familia) SELECT n, 'ORDEM ' || n, timestamp '2026-10-01' + (n % 30) * interval '1 day', 1, 1"
        " FROM generate_series(1, " +
        std::to_string(Ordens) + ") n;");
    // counts the statements that the client sends to the clause table (not those of its triggers)
    banco.exec("CREATE SEQUENCE public.bench_comandos;"
               "CREATE FUNCTION public.bench_conta() RETURNS trigger LANGUAGE plpgsql"
               " AS $$ BEGIN IF pg_trigger_depth() = 1 THEN PERFORM nextval('public.bench_comandos'); END IF;"
               " RETURN NULL; END $$;"
               "CREATE TRIGGER bench_conta AFTER INSERT OR DELETE ON orven_sessao.clausula_in"
               " FOR EACH STATEMENT EXECUTE FUNCTION public.bench_conta();");

    ui::setInstance(DataModule_Library, new TDataModule_Library);
    // as the host binds the library: Data_Base adopts the host's connection
    db::Database db;
    db.open(QString::fromStdString(banco.conninfo()));
    DataModule_Library->Database1->adopt(db.handle());
    std::unique_ptr<TF_RRendimentoDesossa> janela(ui::create<TF_RRendimentoDesossa>(nullptr));
    janela->FormShow();
    janela->dtMovimento->setDate(QDate(2026, 10, 1));
    janela->dtMovimentoFinal->setDate(QDate(2026, 10, 31));

    qlonglong antes = comandos(db);
    auto inicio = Clock::now();
    janela->PreencheClausulaFiltros();
    const double tempoFiltros = segundos(inicio);
    const qlonglong comandosFiltros = comandos(db) - antes - 1;
    const qlonglong linhasFiltros = linhasChave1(db);

    QStringList memo;
    for (int n = 1; n <= Ordens; ++n)
        memo << QString::number(n);
    janela->edtOrdemProducao->setPlainText(memo.join(QLatin1Char('\n')));
    antes = comandos(db);
    inicio = Clock::now();
    janela->PreencheClausulaOrdens();
    const double tempoMemo = segundos(inicio);
    const qlonglong comandosMemo = comandos(db) - antes - 1;
    const qlonglong linhasMemo = linhasChave1(db);

    std::printf("blank memo:       %6.3f s, %lld orders, %lld round trips\n", tempoFiltros, linhasFiltros,
                comandosFiltros);
    std::printf("10,000-line memo: %6.3f s, %lld orders, %lld round trips\n", tempoMemo, linhasMemo,
                comandosMemo);
    janela.reset();
    delete DataModule_Library;
    return linhasFiltros == Ordens && linhasMemo == Ordens ? 0 : 1;
}

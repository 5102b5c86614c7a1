// A run of the yield report, of either variant, reads its data as of one moment: another user's change
// committed while the run waits between two of its statements is not in the report; the snapshot has
// ended before the preview waits for the user; a snapshot that breaks or cannot begin is told, leaves
// nothing of the run behind, and the report can be run again.
#include <functional>
#include <memory>
#include <thread>
#include <typeinfo>

#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ModalAnswers.h"
#include "ReportWindowFixture.h"
#include "U_Datamodule_Library.h"
#include "U_Preview.h"
#include "U_RRendimentoDesossaRetornoMP.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "report/PrinterDevice.h"
#include "report/Viewer.h"
#include "ui/Application.h"

namespace {

struct Variante {
    const char* nome;
    std::function<TF_RRendimentoDesossa*()> cria;
};

// Order 100 of the retorno fixture in March 2024, in the window of the variant.
class RRendimentoDesossaExecucao : public ReportWindowFixture,
                                   public ::testing::WithParamInterface<Variante> {
protected:
    RRendimentoDesossaExecucao()
        : ReportWindowFixture("tests/fixtures/retorno/retorno.sql")
    {}

    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        outro.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
    }

    std::unique_ptr<TF_RRendimentoDesossa> abre()
    {
        std::unique_ptr<TF_RRendimentoDesossa> window(GetParam().cria());
        mostra(*window, QDate(2024, 3, 1), QDate(2024, 3, 31));
        window->edtOrdemProducao->setPlainText(QStringLiteral("100"));
        return window;
    }

    /// The texts of every page of the preview of a run, one a line, the printing date and time left out;
    /// records whether the library's connection was in a transaction while the preview waited.
    std::string previa(TF_RRendimentoDesossa& window)
    {
        static const QRegularExpression emissao(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
        QStringList textos;
        testsupport::ModalAnswers answers([&](QWidget* modal) {
            auto* preview = qobject_cast<TF_Preview*>(modal);
            ASSERT_TRUE(preview);
            for (const report::Page& page : preview->ppViewer1->document().pages)
                for (const QString& texto : page.texts())
                    if (!emissao.match(texto).hasMatch())
                        textos << texto;
            emTransacaoNaPrevia = DataModule_Library->Database1->inTransaction() ||
                                  estadoDaBiblioteca() != QLatin1String("idle");
            preview->B_SairClick();
        });
        window.B_Visualiza->click();
        return textos.join(QLatin1Char('\n')).toStdString();
    }

    /// Clicks B_Imprime with the printer writing to a file of a folder of its own; whether it was written.
    static bool imprime(TF_RRendimentoDesossa& window)
    {
        const QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("relatorio.pdf"));
        report::PrinterDevice::setPrintToFile(arquivo);
        window.B_Imprime->click();
        report::PrinterDevice::setPrintToFile({});
        return QFile::exists(arquivo);
    }

    static QString pidDaBiblioteca()
    {
        return library->value(QStringLiteral("SELECT pg_backend_pid()")).toString();
    }

    /// The library's session as the server shows it to another session ("idle", "idle in transaction").
    QString estadoDaBiblioteca()
    {
        db::Query query;
        query.setDatabase(&outro);
        query.sql()
            << QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(pidDaBiblioteca());
        query.open();
        return query.fields().first()->asString();
    }

    /// Another user's session that runs `sql` in a transaction, holding it open until the library's
    /// session waits for one of its locks, then runs `enquantoEspera` in the same transaction, and commits.
    /// Returns once `sql` has run: the session names itself after it, so that its locks are held by then.
    std::thread outroUsuario(const QString& sql, const QString& enquantoEspera = {})
    {
        std::thread sessao(
            [script =
                 QStringLiteral("SET statement_timeout = '30s'; BEGIN; %1;"
                                " DO $$ BEGIN"
                                "   PERFORM set_config('application_name', 'o outro usuario espera', false);"
                                "   WHILE NOT pg_backend_pid() = ANY (pg_blocking_pids(%2)) LOOP"
                                "     PERFORM pg_sleep(0.01);"
                                "   END LOOP; END $$;"
                                " %3 COMMIT")
                     .arg(sql, pidDaBiblioteca(), enquantoEspera)
                     .toStdString()] {
                try {
                    testsupport::testDatabase().exec(script);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the other user: " << e.what();
                }
            });
        const auto esperando = [this] {
            db::Query query;
            query.setDatabase(&outro);
            query.sql() << QStringLiteral(
                "SELECT count(*) FROM pg_stat_activity"
                " WHERE application_name = 'o outro usuario espera' AND datname = current_database()");
            query.open();
            return query.fields().first()->asInteger() == 1;
        };
        EXPECT_TRUE(QTest::qWaitFor(esperando, 30000));
        return sessao;
    }

    /// Catches what reaches the exception handler as its type's name.
    void registraTipos()
    {
        ui::application().setExceptionHandler([this](const std::exception& e) {
            reported.push_back(e.what());
            tipos.push_back(typeid(e).name());
        });
    }

    db::Database outro;
    bool emTransacaoNaPrevia = true;
    std::vector<std::string> tipos;
};

// Another user removes a weighing of entry 1000 and changes a produced lot of order 100, holding the
// condemnations, which the cuts read after the raw material, until the run waits for them. The report shows
// the data as they were when the run began (its snapshot is taken at its first statement, before the other
// user commits), never the raw material before with the cuts after.
TEST_P(RRendimentoDesossaExecucao, AChangeCommittedWhileTheRunWaitsIsNotInTheReport)
{
    const auto window = abre();
    const std::string antes = previa(*window);
    ASSERT_FALSE(antes.empty());
    EXPECT_FALSE(emTransacaoNaPrevia) << "the snapshot ended before the preview waited";

    std::thread sessao = outroUsuario(
        QStringLiteral("DELETE FROM orven_pec.pesagem_desossa WHERE id_pesagem_desossa = 2;"
                       " UPDATE orven_pcp.lote_entrada SET peso = 40 WHERE id_lote_entrada = 601;"
                       " LOCK TABLE orven_pcp.movimento_condenacao IN ACCESS EXCLUSIVE MODE"));
    const std::string durante = previa(*window);
    sessao.join();
    const std::string depois = previa(*window);

    EXPECT_TRUE(reported.empty()) << reported.front();
    EXPECT_EQ(durante, antes);
    EXPECT_NE(depois, antes) << "the other user's change shows in the next run";
    EXPECT_FALSE(emTransacaoNaPrevia);
}

// Rows of a session that ended wait in the per-session list; the run's first list removes them. While the
// run waits for the orders, which another user holds, a third session's first list removes them and
// commits, after the run's snapshot began. That removal is the third session's: the run goes on and prints
// the same report as without them.
TEST_P(RRendimentoDesossaExecucao, EndedSessionsRowsRemovedByAnotherSessionDuringTheRunDoNotFailIt)
{
    auto window = abre();
    window->edtOrdemProducao->clear(); // the orders of the period are listed in the snapshot
    const std::string semElas = previa(*window);
    ASSERT_FALSE(semElas.empty());
    window.reset();

    // A session of its own that has listed nothing yet, and the rows of a session that ended.
    library->reconnect();
    library->exec(QStringLiteral("SELECT pkg_orven.set_empresa(1)"));
    const QString encerradas = QStringLiteral("orven_sessao.clausula_in WHERE sessao_pid = 0");
    testsupport::testDatabase().exec(
        "SELECT set_config('orven.sessao_limpa_clausula_in', orven.sessao_chave(), false);"
        "INSERT INTO orven_sessao.clausula_in (sessao_pid, sessao_chave, chave, numero)"
        " VALUES (0, 'encerrada', 1, 100)");
    window = abre();
    window->edtOrdemProducao->clear();

    std::thread terceira([pid = pidDaBiblioteca().toStdString()] {
        try {
            testsupport::testDatabase().exec(
                "SET statement_timeout = '30s';"
                " DO $$ BEGIN"
                "   WHILE NOT EXISTS (SELECT 1 FROM pg_stat_activity WHERE pid = " +
                pid +
                " AND wait_event_type = 'Lock') LOOP"
                "     PERFORM pg_sleep(0.01);"
                "   END LOOP; END $$;"
                " INSERT INTO orven.clausula_in (chave, numero) VALUES (1, 100)");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the third session: " << e.what();
        }
    });
    std::thread sessao = outroUsuario(
        QStringLiteral("LOCK TABLE orven_pcp.tabela_pcp IN ACCESS EXCLUSIVE MODE"),
        QStringLiteral(
            "DO $$ BEGIN WHILE EXISTS (SELECT 1 FROM %1) LOOP PERFORM pg_sleep(0.01); END LOOP; END $$;")
            .arg(encerradas));
    const std::string comElas = previa(*window);
    sessao.join();
    terceira.join();

    EXPECT_TRUE(reported.empty()) << reported.front();
    EXPECT_EQ(comElas, semElas);
    EXPECT_EQ(library->value(QStringLiteral("SELECT count(*) FROM ") + encerradas).toInt(), 0);
}

// Another user removes the run's own order list, left by the run before, and commits after the run's
// snapshot began, while the run waits to empty that list: the run cannot empty it as of its snapshot. The
// user is told, the run's transaction is over, and the next run prints.
TEST_P(RRendimentoDesossaExecucao, ASnapshotThatBreaksIsToldAndTheRunCanBeRepeated)
{
    const auto window = abre();
    ASSERT_TRUE(imprime(*window));
    registraTipos();

    std::thread sessao = outroUsuario(
        QStringLiteral("DELETE FROM orven_sessao.clausula_in WHERE sessao_pid = %1").arg(pidDaBiblioteca()));
    EXPECT_FALSE(imprime(*window));
    sessao.join();
    EXPECT_EQ(tipos, std::vector<std::string>{typeid(db::SerializationFailure).name()});
    EXPECT_FALSE(DataModule_Library->Database1->inTransaction());

    tipos.clear();
    reported.clear();
    EXPECT_TRUE(imprime(*window));
    EXPECT_TRUE(reported.empty()) << reported.front();
}

// A run that fails after it wrote its order list and its work tables leaves the list and the tables of the
// run before it.
TEST_P(RRendimentoDesossaExecucao, AFailedRunLeavesNothingOfItself)
{
    const auto window = abre();
    ASSERT_TRUE(imprime(*window));
    const QString materiaPrima = QStringLiteral("SELECT sum(peso_bruto) FROM pg_temp.materia_prima_execucao");
    const QString pesoAntes = library->value(materiaPrima).toString();

    // The weighted targets fail as the cuts read them, after the raw material was kept.
    library->exec(QStringLiteral("ALTER TABLE orven_pcp.meta_rendimento_ponderada RENAME TO meta_fora"));
    window->edtOrdemProducao->setPlainText(QStringLiteral("100\n101"));
    EXPECT_FALSE(imprime(*window));
    library->exec(QStringLiteral("ALTER TABLE orven_pcp.meta_fora RENAME TO meta_rendimento_ponderada"));

    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(DataModule_Library->Database1->inTransaction());
    EXPECT_EQ(library
                  ->value(QStringLiteral("SELECT string_agg(trim_scale(numero)::text, ',') "
                                         "FROM orven.clausula_in WHERE chave = 1"))
                  .toString(),
              QStringLiteral("100"));
    EXPECT_EQ(library->value(materiaPrima).toString(), pesoAntes);
}

// A transaction that something else began on the connection (another window's save not finished) is
// neither joined nor ended: the run is refused, changes nothing, and runs once that transaction ends.
TEST_P(RRendimentoDesossaExecucao, ATransactionAlreadyOpenOnTheConnectionIsLeftAsItWas)
{
    const auto window = abre();
    registraTipos();
    library->exec(QStringLiteral("BEGIN"));
    library->exec(QStringLiteral("INSERT INTO orven.clausula_in (chave, numero) VALUES (2, 7)"));

    EXPECT_FALSE(imprime(*window));
    EXPECT_EQ(tipos, std::vector<std::string>{typeid(db::TransactionAlreadyOpen).name()});
    EXPECT_TRUE(library->host.inTransaction());
    EXPECT_EQ(library->value(QStringLiteral("SELECT numero FROM orven.clausula_in WHERE chave = 2")).toInt(),
              7);
    EXPECT_EQ(
        library->value(QStringLiteral("SELECT count(*) FROM orven.clausula_in WHERE chave = 1")).toInt(), 0);
    library->exec(QStringLiteral("ROLLBACK"));

    tipos.clear();
    reported.clear();
    EXPECT_TRUE(imprime(*window));
    EXPECT_TRUE(reported.empty()) << reported.front();
}

INSTANTIATE_TEST_SUITE_P(
    Variantes, RRendimentoDesossaExecucao,
    ::testing::Values(Variante{"padrao", [] { return ui::create<TF_RRendimentoDesossa>(nullptr); }},
                      Variante{"retornoMP",
                               [] { return ui::create<TF_RRendimentoDesossaRetornoMP>(nullptr); }}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace

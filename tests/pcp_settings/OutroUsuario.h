#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <QString>
#include <QTest>
#include <QToolButton>
#include <QVariant>

#include <gtest/gtest.h>

#include "C_PesquisaGlobal5.h"
#include "ModalAnswers.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Query.h"

// Another user at work on the rows that this test's user chooses in a search, on connections of its own.
namespace outrousuario {

/// An answer for the search dialog: while it lists its rows, another user runs `sql` when it is not empty
/// (deletes a row, say); then the row whose column `coluna` holds `valor`, still listed as it was read, is
/// chosen with OK.
inline testsupport::ModalAnswers::Answer escolhe(const QString& coluna, const QVariant& valor,
                                                 const std::string& sql = {})
{
    return [=](QWidget*) {
        if (!sql.empty())
            testsupport::testDatabase().exec(sql);
        TF_PesquisaGlobal5& pesquisa = *F_PesquisaGlobal5;
        ASSERT_TRUE(pesquisa.Query->locate(coluna, {valor})) << coluna.toStdString();
        pesquisa.B_OK->click();
    };
}

/// Another user's change held open: `sql` runs in a transaction of its own and stays uncommitted, its rows
/// locked, until a statement of another session waits for them (this user's write that needs them); then it
/// commits, so that the write goes on and finds them changed (a deleted row gone). Until then this user reads
/// the rows as they were (a search, a lookup). Made before the write; its end waits for the commit, and a
/// change that nothing waited for within 20 s (or that failed) fails the test.
class AlteracaoPendente {
public:
    explicit AlteracaoPendente(const std::string& sql)
        : nome_("outro usuario com alteracao pendente " + std::to_string(++instancias))
        , outro_([this, sql] {
            try {
                testsupport::testDatabase().exec(
                    "SET statement_timeout = '20s'; BEGIN; " + sql + "; SET application_name = '" + nome_ +
                    "'; DO $$ BEGIN"
                    "   WHILE NOT EXISTS (SELECT 1 FROM pg_locks l WHERE NOT l.granted"
                    "                        AND pg_backend_pid() = ANY (pg_blocking_pids(l.pid))) LOOP"
                    "     PERFORM pg_sleep(0.01);"
                    "   END LOOP; END $$; COMMIT");
            } catch (const std::exception& e) {
                erro_ = e.what();
            }
            terminou_ = true;
        })
    {
        // The change is made (its rows locked) once the session has taken its name, which no other change's
        // session of this database, however late to leave, has had (another test program, or another shard
        // of this one, numbers its changes alike in a database of its own).
        db::Database conexao;
        conexao.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        const auto pendente = [&] {
            db::Query consulta;
            consulta.setDatabase(&conexao);
            consulta.sql() << QStringLiteral(
                                  "SELECT 1 FROM pg_stat_activity"
                                  " WHERE application_name = '%1' AND datname = current_database()")
                                  .arg(QString::fromStdString(nome_));
            consulta.open();
            return !consulta.isEmpty();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminou_ || pendente(); }, 20000)) << sql;
    }
    ~AlteracaoPendente()
    {
        outro_.join();
        EXPECT_EQ(erro_, std::string()) << "the other user's change";
    }
    AlteracaoPendente(const AlteracaoPendente&) = delete;
    AlteracaoPendente& operator=(const AlteracaoPendente&) = delete;

private:
    static inline std::atomic<int> instancias = 0;
    const std::string nome_;
    std::string erro_; ///< written before terminou_ is set
    std::atomic<bool> terminou_ = false;
    std::thread outro_;
};

} // namespace outrousuario

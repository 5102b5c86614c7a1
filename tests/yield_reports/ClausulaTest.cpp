/*
 * Checks the routines that write and clear the rows of a key in orven.clausula_in by reading the
 * table back as text. The routines are given no connection, so the fixture's SetUp() goes through
 * dataBase(), which opens it before the first routine is called. SetUp() also empties the table,
 * since that connection lives on from one test to the next.
 */
#include <QDate>

#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN_Clausula.h"
#include "db/Database.h"
#include "db/Query.h"

namespace {

/// Data_Base, on which the routines run; the clause rows belong to its connection.
db::Database& dataBase()
{
    // The object is not deleted, so its session is still open when the test database is dropped at
    // exit; the forced drop ends it.
    static db::Database* database = [] {
        auto* db = new db::Database;
        db->setDatabaseName(Data_Base);
        db->open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        return db;
    }();
    return *database;
}

/// The rows of `chave` as "numero|data|caracter", as the connection `db` sees them.
QStringList linhas(db::Database& db, int chave)
{
    db::Query query;
    query.setDatabase(&db);
    // concat() takes a NULL as empty text, so the unused columns leave only their bars: the number
    // 12345 gives "12345||". The order is that of the built text, not of the number.
    query.setSql(
        {QStringLiteral("SELECT concat(trim_scale(numero), '|', to_char(data, 'DD/MM/YYYY HH24:MI'), "
                        "'|', caracter) FROM orven.clausula_in WHERE chave = :chave ORDER BY 1")});
    query.paramByName(QStringLiteral("chave")).setAsInteger(chave);
    QStringList result;
    for (query.open(); !query.eof(); query.next())
        result << query.fields()[0]->asString();
    return result;
}

class Clausula : public ::testing::Test {
protected:
    void SetUp() override { dataBase().exec(QStringLiteral("DELETE FROM orven.clausula_in")); }
};

// One case of the type test: its name, the value passed and the outcome expected.
struct Valor {
    const char* nome;
    QVariant valor;
    QString linha; ///< the row written; empty: the value is refused
};

class InsereClausulaInTipos : public Clausula, public ::testing::WithParamInterface<Valor> {};

TEST_P(InsereClausulaInTipos, WritesTheColumnOfItsTypeOrRefusesIt)
{
    const Valor& v = GetParam();
    InsereClausulaIn(7, 1); // an earlier row of the key stays either way
    if (v.linha.isEmpty()) {
        try {
            InsereClausulaIn(7, v.valor);
            FAIL() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
        EXPECT_EQ(linhas(dataBase(), 7), QStringList{"1||"});
    } else {
        InsereClausulaIn(7, v.valor);
        QStringList esperadas{"1||", v.linha};
        // linhas() returns its rows in text order, so the expected pair is sorted as well:
        // "12345||" comes before "1||", because '2' sorts before '|'.
        esperadas.sort();
        EXPECT_EQ(linhas(dataBase(), 7), esperadas);
    }
}

// The null Int is refused although a plain int is accepted, so a type that fits is not enough. The
// names become part of the test names, where only letters, digits and underscores may stand.
INSTANTIATE_TEST_SUITE_P(
    Tipos, InsereClausulaInTipos,
    ::testing::Values(Valor{"inteiro", 12345, "12345||"}, Valor{"double_inteiro", 12345.0, "12345||"},
                      Valor{"double", 2.5, "2.5||"}, Valor{"short", QVariant::fromValue(short(-3)), "-3||"},
                      Valor{"data", QDate(2026, 10, 1), "|01/10/2026 00:00|"},
                      Valor{"data_hora", QDateTime(QDate(2026, 10, 1), QTime(14, 30)), "|01/10/2026 14:30|"},
                      Valor{"texto", QStringLiteral("O'Brien ção"), "||O'Brien ção"},
                      Valor{"vazio", QVariant(), ""}, Valor{"nulo", QVariant(QMetaType(QMetaType::Int)), ""},
                      Valor{"booleano", true, ""}, Valor{"int64", QVariant::fromValue(qint64(5)), ""},
                      Valor{"hora", QTime(10, 0), ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Clausula, RepeatedValuesGiveRepeatedRowsAndKeysStayApart)
{
    InsereClausulaIn(1, 100);
    InsereClausulaIn(1, 100);
    InsereClausulaIn(2, 200);
    EXPECT_EQ(linhas(dataBase(), 1), (QStringList{"100||", "100||"}));

    LimpaClausulaIn(3); // no rows: nothing happens
    LimpaClausulaIn(1);
    EXPECT_TRUE(linhas(dataBase(), 1).isEmpty());
    EXPECT_EQ(linhas(dataBase(), 2), QStringList{"200||"});
}

TEST_F(Clausula, AListOfNumbersGoesInOneStatementRepeatsIncluded)
{
    InsereClausulaIn(1, 7);
    InsereClausulaIn(1, QList<int>{30, -2, 30, 2147483647});
    InsereClausulaIn(1, QList<int>{}); // nothing to write
    // As text, 2147483647 (the largest 32-bit int) comes before 30. Both 30s and the 7 written
    // earlier are there, so a list adds to the key's rows and does not replace them.
    EXPECT_EQ(linhas(dataBase(), 1), (QStringList{"-2||", "2147483647||", "30||", "30||", "7||"}));
}

TEST_F(Clausula, EachConnectionSeesAndClearsOnlyItsOwnRows)
{
    // A second session on the same database. Its rows go in by plain SQL, because the routines
    // write on Data_Base only; both sessions use key 1, so the key alone could not keep them
    // apart.
    db::Database outra;
    outra.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
    InsereClausulaIn(1, 11);
    outra.exec(QStringLiteral("INSERT INTO orven.clausula_in (chave, numero) VALUES (1, 21), (1, 22)"));
    InsereClausulaIn(1, 12);

    EXPECT_EQ(linhas(dataBase(), 1), (QStringList{"11||", "12||"}));
    EXPECT_EQ(linhas(outra, 1), (QStringList{"21||", "22||"}));
    LimpaClausulaIn(1);
    EXPECT_TRUE(linhas(dataBase(), 1).isEmpty());
    EXPECT_EQ(linhas(outra, 1), (QStringList{"21||", "22||"}));
}

} // namespace

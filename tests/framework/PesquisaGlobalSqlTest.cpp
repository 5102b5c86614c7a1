/*
 * Checks the text that PesquisaSql builds for conditions and ordering, in part by running it
 * against the pesq table. A statement is wrapped in a subselect followed by two marker lines; the
 * condition goes in after the first and the ordering after the second. The search function does
 * the full round for one case and returns the ids found, which the table of cases compares with
 * the expected set.
 */
#include <QSet>

#include <gtest/gtest.h>

#include "PesquisaGlobalFixture.h"
#include "PesquisaSql.h"
#include "db/Query.h"

namespace {

using PesquisaSql::CaseMode;

/// The ids the search finds, run as the dialogs run it: the statement wrapped between the markers.
QSet<int> search(const QString& column, const QString& op, CaseMode mode, const QString& word)
{
    db::Query query;
    query.setDatabase(&pesquisaDatabase());
    query.setSql({"SELECT * FROM (", "select id, nome, valor, dia, momento from pesq", ") T",
                  PesquisaSql::WhereMarker, PesquisaSql::OrderByMarker});
    // Opened first without a condition, because the column's data type is read from the open query
    // and condition needs it.
    query.open();
    const db::DataType type = query.fieldByName(column).dataType();
    PesquisaSql::applyCondition(query, PesquisaSql::condition(column, type, op, mode, word));
    query.open();
    QSet<int> ids;
    for (int row = 0; row < query.recordCount(); ++row)
        ids << query.fieldByName("id").valueAt(row).toInt();
    return ids;
}

TEST(PesquisaSql, PredicatesOfEveryOperatorAndCaseMode)
{
    struct Case {
        QString column;
        QString op;
        CaseMode mode;
        QString word;
        QSet<int> ids;
    };
    const CaseMode up = CaseMode::Maiusculas;
    const CaseMode low = CaseMode::Minusculas;
    const CaseMode same = CaseMode::Identico;
    // Row 1 stores its name in upper case, so "ção" finds it in the Maiusculas mode but not in
    // Identico. Row 4 has a null name and is not found even by an empty Contendo word. Dates are
    // read day first: "01/06/2024" is 1 June, which leaves 25 December; as 6 January it would let
    // 5 March in too. The text of a midnight timestamp ends with its date, with no time after it.
    const QList<Case> cases = {
        {"nome", "Contendo", up, "ção", {1}},
        {"nome", "Contendo", low, " AÇÃO ", {1}},
        {"nome", "Contendo", same, "ção", {}},
        {"nome", "Contendo", same, "ÇÃO", {1}},
        {"nome", "Contendo", up, "'", {2}},
        {"nome", "Contendo", up, "50%", {2}},
        {"nome", "Contendo", up, "\\", {3}},
        {"nome", "Contendo", up, "_", {1, 2, 3}},
        {"nome", "Contendo", up, "", {1, 2, 3}},
        {"nome", "Iniciado", up, "o'b", {2}},
        {"nome", "Finalizado", low, "X", {3}},
        {"nome", "=", up, "", {}},
        {"nome", "=", up, "ação especial", {1}},
        {"nome", "<>", same, "AÇÃO ESPECIAL", {2, 3}},
        {"valor", "Iniciado", up, "35.5", {1}},
        {"valor", "Finalizado", up, "125", {3}},
        {"valor", "=", same, "12", {2}},
        {"valor", ">=", same, "12", {1, 2}},
        {"valor", "<", same, "", {}},
        {"id", "Contendo", up, "4", {4}},
        {"dia", "Contendo", up, "/03/2024", {1}},
        {"dia", "=", same, "25/12/2024", {2}},
        {"dia", ">", same, "01/06/2024", {2}},
        {"momento", "Iniciado", same, "25/12/2024 14:30", {2}},
        {"momento", "Finalizado", same, "05/03/2024", {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.column, c.op, c.mode, c.word), c.ids)
            << c.column.toStdString() << ' ' << c.op.toStdString() << " '" << c.word.toStdString() << "'";
    }
}

TEST(PesquisaSql, MarkerLinesAndOrdering)
{
    QStringList sql{"SELECT * FROM (",          "select 1",           ") T", PesquisaSql::WhereMarker,
                    PesquisaSql::OrderByMarker, "ORDER BY \"Código\""};
    // The first call inserts a line after the marker and the second replaces that line, so
    // repeated searches do not pile up conditions.
    PesquisaSql::replaceWhere(sql, "WHERE a");
    PesquisaSql::replaceWhere(sql, "WHERE b");
    EXPECT_EQ(sql.mid(3), (QStringList{PesquisaSql::WhereMarker, "WHERE b", PesquisaSql::OrderByMarker,
                                       "ORDER BY \"Código\""}));
    PesquisaSql::replaceOrderBy(sql, "Na\"me");
    EXPECT_EQ(sql.mid(3), (QStringList{PesquisaSql::WhereMarker, "WHERE b", PesquisaSql::OrderByMarker,
                                       "ORDER BY \"Na\"\"me\""}));
    EXPECT_THROW(PesquisaSql::condition("x", db::DataType::String, "LIKE", CaseMode::Identico, "a"),
                 std::invalid_argument);
}

TEST(PesquisaSql, AQuotedColumnNameCannotBreakOut)
{
    db::Query query;
    query.setDatabase(&pesquisaDatabase());
    query.setSql({"SELECT * FROM (", "select nome as \"a\"\"b\" from pesq", ") T", PesquisaSql::WhereMarker,
                  PesquisaSql::OrderByMarker});
    // The name is passed bare, as a"b, so condition has to double the quote itself. The word "c:"
    // becomes "C:" in this mode and matches "C:\dir_x".
    PesquisaSql::applyCondition(
        query, PesquisaSql::condition("a\"b", db::DataType::String, "Iniciado", CaseMode::Maiusculas, "c:"));
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
}

} // namespace

/*
 * Checks a DataSetPipeline over a db::Query that runs real SQL on the test database: moving over
 * the rows, typed and null values, and a grouped report that reads through it. The fixture opens
 * the database and hands it to the query before each test; the test then opens its SQL and calls
 * first() or lets a report do the walking. The rows come from literals inside the SQL, so no table
 * has to exist.
 */
#include <gtest/gtest.h>

#include "DataSetPipeline.h"
#include "TestDatabase.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "report/DisplayFormat.h"
#include "report/Report.h"
#include "report/TextComponents.h"

namespace {

class DataSetPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        query.setDatabase(&database);
    }

    void open(const QString& sql)
    {
        // Assigning a new list replaces the whole statement; appending would join it to the SQL
        // already there.
        query.sql() = QStringList{sql};
        query.open();
    }

    db::Database database;
    db::Query query;
    // Built from `query`, so it has to stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    DataSetPipeline pipeline{query};
};

const QString threeRows =
    QStringLiteral("SELECT g, n FROM (VALUES ('A', 1), ('A', 2), ('B', 3)) AS t(g, n) ORDER BY n");

TEST_F(DataSetPipelineTest, walksTheRowsAndKeepsTheLastRowCurrentPastTheEnd)
{
    open(threeRows);
    pipeline.first();
    ASSERT_FALSE(pipeline.eof());
    EXPECT_EQ(pipeline.value("n").toInt(), 1);
    pipeline.next();
    pipeline.next();
    EXPECT_EQ(pipeline.value("n").toInt(), 3);
    EXPECT_FALSE(pipeline.eof());

    pipeline.next();
    EXPECT_TRUE(pipeline.eof());
    // Asked for in upper case on purpose: the lookup finds the column `n` whatever the case.
    EXPECT_EQ(pipeline.value("N").toInt(), 3);

    // Row 3 is still current past the end, so one step back lands on row 2, not on row 3 again.
    pipeline.prior();
    EXPECT_FALSE(pipeline.eof());
    EXPECT_EQ(pipeline.value("n").toInt(), 2);
}

TEST_F(DataSetPipelineTest, anEmptyResultIsAtItsEndAtOnce)
{
    open(QStringLiteral("SELECT 1 AS n WHERE false"));
    pipeline.first();
    EXPECT_TRUE(pipeline.eof());
}

TEST_F(DataSetPipelineTest, handsTypedValuesAndNullAsNull)
{
    open(QStringLiteral("SELECT 1234.50::numeric(8,2) AS kg, -0.10::numeric(5,2) AS neg, "
                        "NULL::numeric AS nothing, 7 AS whole, 'Pá'::text AS word, "
                        "DATE '2024-02-29' AS day"));
    pipeline.first();
    EXPECT_EQ(pipeline.value("kg"), QVariant(1234.5));
    EXPECT_EQ(pipeline.value("neg"), QVariant(-0.1));
    EXPECT_TRUE(pipeline.value("nothing").isNull());
    EXPECT_EQ(pipeline.value("whole"), QVariant(7));
    EXPECT_EQ(pipeline.value("word"), QVariant(QStringLiteral("Pá")));
    EXPECT_EQ(pipeline.value("day").toDate(), QDate(2024, 2, 29));
    EXPECT_THROW(pipeline.value("missing"), db::DatabaseError);
}

// A numeric without a display format prints in the general Brazilian form, not as the server's digits.
TEST_F(DataSetPipelineTest, aNumericWithoutFormatPrintsWithADecimalComma)
{
    open(QStringLiteral("SELECT 1234.50::numeric(8,2) AS kg"));
    pipeline.first();
    EXPECT_EQ(report::displayText(pipeline.value("kg")), QStringLiteral("1234,5"));
}

// The report reads through the pipeline: group footers see their group's last row, formats apply to the
// numerics, and the query is still open (at its end) when the run is over.
TEST_F(DataSetPipelineTest, aGroupedReportReadsTheQueryAndLeavesItOpen)
{
    open(QStringLiteral("SELECT g, n, n * 1.5::numeric(6,2) AS kg FROM (VALUES ('A', 1), ('A', 2), ('B', 3)) "
                        "AS t(g, n) ORDER BY n"));
    report::Report report;
    report.setPipeline(&pipeline);
    report::Group& group = report.addGroup(QStringLiteral("g"));
    group.footer().add<report::DBText>(QString(), QStringLiteral("n")).setGeometry(QRectF(0, 0, 20, 5));
    auto& kg = report.detail().add<report::DBText>(QString(), QStringLiteral("kg"));
    kg.setDisplayFormat(QStringLiteral(",0.000"));
    kg.setGeometry(QRectF(0, 0, 30, 5));

    const report::Document document = report.generate();

    ASSERT_EQ(document.pageCount(), 1);
    // Rows 1 and 2 print 1,500 and 3,000, then group A's footer prints its last n, 2; row 3 prints
    // 4,500 and B's footer prints 3.
    EXPECT_EQ(document.pages[0].texts(), (QStringList{"1,500", "3,000", "2", "4,500", "3"}));
    EXPECT_TRUE(query.active());
    EXPECT_TRUE(query.eof());
}

} // namespace

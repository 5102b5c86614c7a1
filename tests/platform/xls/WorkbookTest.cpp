/*
 * Saves workbooks into a temporary folder and checks the resulting .xlsx by reading it back
 * through the xlsxtest functions, which parse the XML inside the zip, so the writer is not tested
 * against itself. The tests share only the folder, new for each of them. They cover three
 * promises: cells keep their kind and number format, the target file is touched by save() alone,
 * and bad input or a failed save throws xls::Error.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XlsxReader.h"
#include "xls/Workbook.h"

namespace {

class WorkbookTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// Days since 1899-12-30 plus the elapsed fraction of the day, the way a spreadsheet stores a date.
// 2024-03-05 14:30:15 gives 45356 + 52215 / 86400, about 45356.60434.
double serial(const QDateTime& dateTime)
{
    return QDate(1899, 12, 30).daysTo(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / 86400000.0;
}

TEST_F(WorkbookTest, cellsKeepTheirTypeAndFormat)
{
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 30, 15));
    {
        xls::Workbook workbook(file("tipos.xlsx"));
        xls::Worksheet& sheet = workbook.addWorksheet(QStringLiteral("Relatório"));
        sheet.writeNumber(0, 0, 1234.5678);
        sheet.writeNumber(1, 0, 42);
        sheet.writeDate(2, 0, afternoon.date());
        sheet.writeDateTime(3, 0, afternoon);
        // These two look like a number and a date, and must still come back as text with their
        // leading zeros and slash.
        sheet.writeText(4, 0, QStringLiteral("00123"));
        sheet.writeText(5, 0, QStringLiteral("1/2"));
        sheet.writeText(6, 0, QStringLiteral("Coxão mole"));
        workbook.save();
    }
    const QString path = file("tipos.xlsx");
    EXPECT_EQ(xlsxtest::sheetNames(path), QStringList{"Relatório"});
    const xlsxtest::Cells cells = xlsxtest::cells(path);
    // Rows and columns are written from zero, so row 2, column 0 is read as A3. QString::number
    // prints six significant digits by default, enough for the five of a whole date.
    const xlsxtest::ExpectedCell table[] = {
        {"A1", "n", "1234.5678", ""},
        {"A2", "n", "42", ""},
        {"A3", "n", QString::number(serial(afternoon.date().startOfDay())), "dd/mm/yyyy"},
        {"A5", "s", "00123", ""},
        {"A6", "s", "1/2", ""},
        {"A7", "s", "Coxão mole", ""},
    };
    // Stops the test when a cell is missing, which expectCells alone would not do: its ASSERT
    // returns only from itself.
    ASSERT_NO_FATAL_FAILURE(xlsxtest::expectCells(cells, table));
    // Compared apart from the table because its fraction may not print to the same digits; 1e-9 of
    // a day is under 0.1 ms.
    const xlsxtest::Cell& dateTime = cells.at("A4");
    EXPECT_EQ(dateTime.kind, "n");
    EXPECT_NEAR(dateTime.value.toDouble(), serial(afternoon), 1e-9);
    EXPECT_EQ(dateTime.format, "dd/mm/yyyy hh:mm:ss");
}

TEST_F(WorkbookTest, nothingIsWrittenBeforeSave)
{
    const QString path = file("existente.xlsx");
    {
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("anterior");
    }
    {
        xls::Workbook workbook(path);
        // The workbook is destroyed unsaved here, which must leave the old content in place.
        workbook.addWorksheet(QStringLiteral("Relatório")).writeText(0, 0, QStringLiteral("novo"));
    }
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "anterior");
}

TEST_F(WorkbookTest, failuresThrow)
{
    // The path is not checked until save(): an exception from these first two calls would escape
    // and fail the test.
    xls::Workbook missingFolder(file("nao/existe/planilha.xlsx"));
    missingFolder.addWorksheet(QStringLiteral("Relatório"));
    EXPECT_THROW(missingFolder.save(), xls::Error);

    xls::Workbook workbook(file("limites.xlsx"));
    EXPECT_THROW(workbook.addWorksheet(QStringLiteral("a/b")), xls::Error);
    xls::Worksheet& sheet = workbook.addWorksheet(QStringLiteral("Relatório"));
    EXPECT_THROW(sheet.writeText(0, 0, QString(40000, u'x')), xls::Error) << "longer than a cell holds";
    // Row indexes run from 0 to 1048575, so this is the first one refused.
    EXPECT_THROW(sheet.writeNumber(1048576, 0, 1), xls::Error) << "past the last row";
    // The refused calls above must leave the workbook fit to be saved.
    workbook.save();
    EXPECT_THROW(sheet.writeNumber(0, 0, 1), xls::Error) << "a saved workbook cannot change";
}

} // namespace

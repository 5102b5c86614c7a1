/*
 * Checks the functions that work on SQL text and display text without a server: replacing named
 * parameters by numbered ones, finding the tables a statement writes to, recognising empty
 * statements, writing and reading literals, and formatting field values. Most are driven by tables
 * of input and expected output, so a new rule is covered by adding a row. SQL text keeps a fixed
 * notation whatever the locale, while display text follows Brazilian conventions.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include "db/Field.h"
#include "db/SqlText.h"

namespace {

struct ParseCase {
    const char* sql;
    const char* text;
    // Parameter names in slot order, so the first belongs to $1, each spelled as at its first
    // occurrence.
    QStringList names;
};

class ParseParameters : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseParameters, GivesPlaceholdersAndSlots)
{
    const auto& c = GetParam();
    const db::ParsedSql parsed = db::parseParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text, QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.names, c.names);
}

// A name seen again, in whatever case, reuses its slot: :a, :B, :A become $1, $2, $1 with the
// names a and B. Colons inside string literals, quoted names, comments (nested ones too),
// dollar-quoted bodies and :: casts stay untouched. In the E'' case the backslash escapes the
// quote, so the literal runs on past :x and only :y is a parameter. In :1 the digit is a name like
// any other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseParameters,
    ::testing::Values(
        ParseCase{"select * from t where a = :a and b = :B and c = :A",
                  "select * from t where a = $1 and b = $2 and c = $1",
                  {"a", "B"}},
        ParseCase{"select ':x', 'it''s :y', \"col:z\" from t where v = :v",
                  "select ':x', 'it''s :y', \"col:z\" from t where v = $1",
                  {"v"}},
        ParseCase{"select x::numeric, :p::text from t", "select x::numeric, $1::text from t", {"p"}},
        ParseCase{
            "select 1 -- note :c\nfrom t where a = :a", "select 1 -- note :c\nfrom t where a = $1", {"a"}},
        ParseCase{"/* :c /* nested :d */ still :e */ select :f",
                  "/* :c /* nested :d */ still :e */ select $1",
                  {"f"}},
        ParseCase{"where d <= :DATA_MOVIMENTO_Final and e >= :data_movimento_final",
                  "where d <= $1 and e >= $1",
                  {"DATA_MOVIMENTO_Final"}},
        ParseCase{"where codigo = :1", "where codigo = $1", {"1"}},
        ParseCase{"where id = :OLD_ID and x = :ID", "where id = $1 and x = $2", {"OLD_ID", "ID"}},
        ParseCase{"select E'a\\' :x' , :y", "select E'a\\' :x' , $1", {"y"}},
        ParseCase{"do $$ begin x := :z; end $$; select :w", "do $$ begin x := :z; end $$; select $1", {"w"}},
        ParseCase{"select :last", "select $1", {"last"}},
        ParseCase{"select ação from t where ação = :ação", "select ação from t where ação = $1", {"ação"}},
        ParseCase{"select ':' || :a || ' : '", "select ':' || $1 || ' : '", {"a"}}));

// The tables a statement inserts into or updates, named as the server names them: what tells a row naming a
// missing one from a row still named by others.
TEST(SqlText, InsertedOrUpdatedTables)
{
    // Unquoted names are folded to lower case; quoted ones keep their case, and a doubled quote
    // inside them becomes one. Writes inside a WITH clause count, in the order they appear. The
    // word UPDATE alone proves nothing: FOR UPDATE only locks rows, and DO UPDATE belongs to an
    // INSERT whose table is already listed. A DELETE gives no table, nor do words inside literals,
    // quoted names or comments.
    const struct {
        const char* sql;
        QStringList tables;
    } cases[] = {
        {"INSERT INTO orven_pcp.Grupo (id) VALUES (1)", {"orven_pcp.grupo"}},
        {" update /*PRG# 6709*/ ORVEN_VEN.PRODUTO p set id_grupo = 1", {"orven_ven.produto"}},
        {"UPDATE ONLY familia SET x = 1", {"familia"}},
        {"insert into \"Mix\"\"ed\".\"Tabela\" values (1)", {"Mix\"ed.Tabela"}},
        {"DELETE FROM orven_pcp.familia WHERE id_familia = 1", {}},
        {"with c as (delete from a returning id), d as (update b set x = 1 returning id) "
         "insert into e select id from c",
         {"b", "e"}},
        {"SELECT * FROM t FOR UPDATE OF t", {}},
        {"SELECT * FROM t FOR NO KEY UPDATE", {}},
        {"INSERT INTO t VALUES (1) ON CONFLICT (id) DO UPDATE SET x = 2", {"t"}},
        {"select 'insert into x', \"update\" from y -- update z\n", {}},
        {"select pkg_grupo.gerar_espelho_grupo_rendimento($1, $2)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::insertedOrUpdatedTables(QString::fromUtf8(c.sql)), c.tables) << c.sql;
}

// A statement is empty when nothing but blanks and comments is left of it.
TEST(SqlText, EmptyStatements)
{
    EXPECT_TRUE(db::isEmptyStatement(""));
    EXPECT_TRUE(db::isEmptyStatement("  /* inserido para permitir alterar */ \n"));
    EXPECT_TRUE(db::isEmptyStatement("-- only a note\n"));
    EXPECT_FALSE(db::isEmptyStatement("/* x */ delete from t"));
}

TEST(SqlText, NumbersUseTheCLocaleWhateverTheDefault)
{
    // In this locale the decimal separator is a comma, which would break SQL if the functions
    // followed the default. The default is shared by the whole process, so the last line sets it
    // back for later tests.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(db::sqlNumber(0.1), "0.1");
    EXPECT_EQ(db::sqlNumber(1234567.25), "1234567.25");
    EXPECT_EQ(db::sqlNumber(qlonglong(-3)), "-3");
    bool ok = false;
    EXPECT_EQ(db::parseSqlNumber("1234.5", &ok), 1234.5);
    EXPECT_TRUE(ok);
    // A decimal comma must be refused outright, not read as 1234 or 12345.
    db::parseSqlNumber("1234,5", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(db::sqlQuote("it's"), "'it''s'");
    EXPECT_EQ(db::sqlDate(QDate(2024, 3, 31)), "DATE '2024-03-31'");
    QLocale::setDefault(QLocale::c());
}

struct FormatCase {
    // Numeric values are given as QString and floats as double, because the rounding cases depend
    // on the exact decimal digits.
    QVariant value;
    db::DataType type;
    const char* format;
    const char* text;
};

class DisplayFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormat, FormatsAsTheOriginal)
{
    const auto& c = GetParam();
    EXPECT_EQ(db::Field::formatValue(c.value, c.type, QString::fromUtf8(c.format)),
              QString::fromUtf8(c.text));
}

// A comma in the format asks for thousands separators, and the percent sign is only appended: 35
// gives 35,00%, not 3500. "#" drops a leading zero, and -0.001 rounded to zero loses its minus
// sign. As decimal text, 2.675 rounds up to 2,68, though the nearest double lies just below it;
// 999.995 carries over into 1.000,00. Semicolons separate the formats for positive, negative and
// zero values. In dates nn means minutes, an empty format falls back to a default for the type,
// and a null value gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFormat,
    ::testing::Values(FormatCase{35.0, db::DataType::Float, ",0.00%", "35,00%"},
                      FormatCase{1234567.891, db::DataType::Float, ",0.000", "1.234.567,891"},
                      FormatCase{-1234.5, db::DataType::Float, ",0.00", "-1.234,50"},
                      FormatCase{0.5, db::DataType::Float, "0.00", "0,50"},
                      FormatCase{0.5, db::DataType::Float, "#.##", ",5"},
                      FormatCase{-0.001, db::DataType::Float, "0.00", "0,00"},
                      FormatCase{QString("2.675"), db::DataType::Numeric, "0.00", "2,68"},
                      FormatCase{QString("999.995"), db::DataType::Numeric, ",0.00", "1.000,00"},
                      FormatCase{QString("12.5"), db::DataType::Numeric, "", "12,5"},
                      FormatCase{5.0, db::DataType::Float, "0.00;(0.00);zero", "5,00"},
                      FormatCase{-5.0, db::DataType::Float, "0.00;(0.00);zero", "(5,00)"},
                      FormatCase{0.0, db::DataType::Float, "0.00;(0.00);zero", "zero"},
                      FormatCase{QDate(2024, 3, 9), db::DataType::Date, "dd/mm/yyyy", "09/03/2024"},
                      FormatCase{QDate(2024, 3, 9), db::DataType::Date, "", "09/03/2024"},
                      FormatCase{QDateTime(QDate(2024, 3, 9), QTime(8, 5)), db::DataType::DateTime,
                                 "dd/mm/yyyy hh:nn", "09/03/2024 08:05"},
                      FormatCase{QDateTime(QDate(2024, 3, 9), QTime(8, 5)), db::DataType::DateTime, "",
                                 "09/03/2024 08:05:00"},
                      FormatCase{QVariant(), db::DataType::Float, ",0.00", ""}));

} // namespace

/*
 * Checks the helper functions of U_ORVEN, mostly against a live database, with a few tests that
 * need none. SetUp rebuilds the rows before each fixture test and makes 901 the session company,
 * which EmpresaAtual and LogotipoEmpresa depend on without being given a code. Individual tests
 * then change rows or session settings to reach the empty, missing and failing cases.
 */
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "db/Errors.h"

namespace {

class UOrvenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Codes from 900 up belong to these tests and are replaced on every run, leaving other
        // companies and layouts alone. The sequence is dropped and created again so that its first
        // value is 1 each time.
        library.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS public.busca (id numeric, dia timestamp(0), nome varchar, ativo "
            "numeric);"
            "TRUNCATE public.busca;"
            "INSERT INTO public.busca VALUES (1, '05/03/2024', 'um', 1), (2, NULL, NULL, 0);"
            "DROP SEQUENCE IF EXISTS public.sq_teste; CREATE SEQUENCE public.sq_teste;"
            "DELETE FROM orven_fis.empresa WHERE codigo_empresa >= 900;"
            "INSERT INTO orven_fis.empresa VALUES (901, 'Frigorífico íris ltda', NULL);"
            "DELETE FROM orven.config_orven; DELETE FROM orven_ven.layout_exp WHERE id_layout_exp >= 900;"
            "INSERT INTO orven_ven.layout_exp VALUES (901, 'ativo', 1, 1), (902, 'inativo', 0, 1);"
            "SELECT pkg_orven.set_empresa(901)"));
        // Has to precede the functions under test, which take no connection as an argument.
        library.bind();
    }

    BoundLibrary library;
};

TEST_F(UOrvenTest, NomeEmpresaNamesTheCompanyInUpperCaseOfPlainLetters)
{
    // Only unaccented letters are raised: the í stays small both inside FRIGORíFICO and at the
    // start of íRIS.
    EXPECT_EQ(NomeEmpresa(901), QStringLiteral("FRIGORíFICO íRIS LTDA"));
    EXPECT_EQ(NomeEmpresa(999), QString());
}

TEST(UOrvenNoDatabase, NomeEmpresaOfAllCompaniesNeedsNoDatabase)
{
    LibInit();
    // The server name leads nowhere, so a lookup would have to fail; the missing handle afterwards
    // shows that no connection was even opened.
    DataModule_Library->Database1->setParams({QStringLiteral("SERVER NAME=no_such_database")});
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_FALSE(DataModule_Library->Database1->handle());
    LibExit();
}

struct BuscaCase {
    const char* name;
    // Goes into the query as SQL, so an expression such as upper(nome) || id works as well as a
    // column name.
    QString campo;
    QString condicao;
    QVariant valor;
    QVariant expected;
};

TEST_F(UOrvenTest, BuscaCampoReadsOneColumnByKey)
{
    // The key may be a number or a text. A missing row, a null column and a null key all give a
    // null value, so callers cannot tell them apart.
    const BuscaCase cases[] = {
        {"number key", QStringLiteral("nome"), {}, 1.0, QStringLiteral("um")},
        {"text key", QStringLiteral("nome"), {}, QStringLiteral("1"), QStringLiteral("um")},
        {"expression", QStringLiteral("upper(nome) || id"), {}, 1, QStringLiteral("UM1")},
        {"condition kept", QStringLiteral("nome"), QStringLiteral("ativo = 1"), 1, QStringLiteral("um")},
        {"condition excludes", QStringLiteral("nome"), QStringLiteral("ativo = 0"), 1, QVariant()},
        {"no row", QStringLiteral("nome"), {}, 3, QVariant()},
        {"null column", QStringLiteral("nome"), {}, 2, QVariant()},
        {"null key", QStringLiteral("nome"), {}, QVariant(), QVariant()},
    };
    for (const BuscaCase& c : cases)
        EXPECT_EQ(
            BuscaCampo(QStringLiteral("public.busca"), c.campo, QStringLiteral("id"), c.condicao, c.valor),
            c.expected)
            << c.name;
}

TEST_F(UOrvenTest, BuscaCampoBindsDatesDayFirst)
{
    // Read month first, the same digits would mean 3 May, no row would match, and toInt would give
    // 0.
    EXPECT_EQ(BuscaCampo(QStringLiteral("public.busca"), QStringLiteral("id"), QStringLiteral("dia"), {},
                         QDate(2024, 3, 5))
                  .toInt(),
              1);
}

TEST_F(UOrvenTest, BuscaCampoRaisesDatabaseErrors)
{
    EXPECT_THROW(
        BuscaCampo(QStringLiteral("public.busca"), QStringLiteral("nada"), QStringLiteral("id"), {}, 1),
        db::DatabaseError);
}

TEST_F(UOrvenTest, ConfigOrvenReadsTheConfigurationRow)
{
    // SetUp emptied the table, so this is the case of no configuration row: a null value, not an
    // error.
    EXPECT_TRUE(ConfigOrven(QStringLiteral("gerar_estoque_abate")).isNull());
    library.exec(QStringLiteral("INSERT INTO orven.config_orven (gerar_estoque_abate) VALUES ('S')"));
    EXPECT_EQ(ConfigOrven(QStringLiteral("gerar_estoque_abate")), QStringLiteral("S"));
}

TEST_F(UOrvenTest, EmpresaAtualIsTheSessionCompanyOrZero)
{
    EXPECT_EQ(EmpresaAtual(), QVariant(901));
    // The last argument, false, makes the setting last for the session instead of the transaction,
    // so the next call still sees it empty.
    library.exec(QStringLiteral("SELECT set_config('orven.empresa', '', false)"));
    EXPECT_EQ(EmpresaAtual(), QVariant(0));
}

TEST_F(UOrvenTest, ProximoSequencialTrimsTheName)
{
    EXPECT_EQ(ProximoSequencial(QStringLiteral("  Public.SQ_Teste ")), 1.0);
    // Getting 2 shows that both spellings advanced the same sequence.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("public.sq_teste")), 2.0);
    try {
        ProximoSequencial(QStringLiteral(" public.sq_nenhuma  "));
        FAIL() << "no error";
    } catch (const db::DatabaseError& error) {
        // The message carries the name without the spaces it was passed with.
        EXPECT_EQ(error.message(), QStringLiteral("Sequence public.sq_nenhuma não existe!"));
    }
}

TEST_F(UOrvenTest, ProximoSequencialTellsALostConnectionAsSuch)
{
    library.endSession();
    // The error type matters here: a dead session must not be reported as a sequence that does not
    // exist.
    EXPECT_THROW(ProximoSequencial(QStringLiteral("public.sq_teste")), db::ConnectionLost);
}

TEST_F(UOrvenTest, DataServidorReadsTheServerClock)
{
    // Moving the server clock two days ahead sets it apart from the local one. The expected lead
    // is 172800 seconds, with 5 allowed for the time between the two readings.
    library.exec(QStringLiteral("SET orven.clock_offset = '2 days'"));
    const qint64 ahead = QDateTime::currentDateTime().secsTo(DataServidor());
    EXPECT_NEAR(double(ahead), 2 * 86400.0, 5);
}

TEST_F(UOrvenTest, LayoutExpAtivoIsZeroForMissingLayouts)
{
    EXPECT_EQ(LayoutExpAtivo(901), 1.0);
    // Layout 902 exists but is inactive and 903 has no row; both give 0.
    EXPECT_EQ(LayoutExpAtivo(902), 0.0);
    EXPECT_EQ(LayoutExpAtivo(903), 0.0);
}

TEST_F(UOrvenTest, LogotipoEmpresaGivesNothingOnAnyFailure)
{
    EXPECT_EQ(LogotipoEmpresa(), nullptr); // no logo
    library.exec(
        QStringLiteral("UPDATE orven_fis.empresa SET logotipo = '\\x0102' WHERE codigo_empresa = 901"));
    EXPECT_EQ(LogotipoEmpresa(), nullptr); // not an image

    // Unequal sides, so that swapped width and height would show in the size check.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    // The image bytes are written as PostgreSQL's hex form of bytea, a \x followed by two digits
    // per byte.
    library.exec(QStringLiteral("UPDATE orven_fis.empresa SET logotipo = '\\x%1' WHERE codigo_empresa = 901")
                     .arg(QString::fromLatin1(png.toHex())));
    const auto logo = LogotipoEmpresa();
    // Ends the test on null, because the next line dereferences the logo.
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(4, 3));

    library.exec(QStringLiteral("SELECT pkg_orven.set_empresa(999)"));
    EXPECT_EQ(LogotipoEmpresa(), nullptr); // no row
}

TEST_F(UOrvenTest, RegistroAlteradoLooksAtTheRecordState)
{
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query query;
    query.setDatabase(DataModule_Library->Database1);
    // The foto column is a constant of one byte, which gives the query a blob field without
    // needing one in the table. Every edit below is cancelled, so the stored row stays as SetUp
    // left it.
    query.sql() << QStringLiteral(
        "SELECT id, nome, ativo, '\\x01'::bytea foto FROM public.busca WHERE id = :id");
    query.paramByName(QStringLiteral("id")).setAsInteger(1);
    EXPECT_FALSE(RegistroAlterado(&query)); // closed
    query.open();
    EXPECT_FALSE(RegistroAlterado(&query)); // browse

    query.edit();
    EXPECT_FALSE(RegistroAlterado(&query));
    // Assigning equal values is not a change: ordinary fields are judged by comparing contents,
    // not by having been written to.
    query.fieldByName(QStringLiteral("ativo")).setAsFloat(1); // same value
    query.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("um"));
    EXPECT_FALSE(RegistroAlterado(&query));
    query.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("um\nsegunda linha"));
    EXPECT_TRUE(RegistroAlterado(&query));
    query.cancel();

    query.edit();
    // The byte equals the one already there, yet the record counts as altered, unlike the ordinary
    // fields above.
    query.fieldByName(QStringLiteral("foto")).setValue(QByteArray("\x01", 1));
    EXPECT_TRUE(RegistroAlterado(&query)); // a blob counts by its modified flag

    query.cancel();
    query.insert();
    EXPECT_FALSE(RegistroAlterado(&query)); // every field null
    // Zero differs from null, so a 0 typed into a new record already counts as a change.
    query.fieldByName(QStringLiteral("ativo")).setAsFloat(0);
    EXPECT_TRUE(RegistroAlterado(&query));
    query.cancel();

    query.paramByName(QStringLiteral("id")).setAsInteger(99);
    // The query is still open on id 1; it has to be closed and opened again for the new parameter
    // to take effect.
    query.close();
    query.open();
    EXPECT_FALSE(RegistroAlterado(&query)); // empty
}

struct TrocaCase {
    const char* texto;
    const char* procura;
    const char* troca;
    const char* expected;
};

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning)
{
    // In "aaa" each letter becomes two, giving six; searching the replacement again would never
    // end. An empty search text changes nothing, and case matters: "Abc abc" loses only its small
    // a.
    const TrocaCase cases[] = {
        {"1,5", ",", ".", "1.5"},       {"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "x", "abc"},
        {"Abc abc", "a", "", "Abc bc"}, {"", "a", "b", ""},           {"x;y;", ";", " AND ", "x AND y AND "},
    };
    for (const TrocaCase& c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.procura),
                                 QString::fromUtf8(c.troca)),
                  QString::fromUtf8(c.expected))
            << c.texto;
}

TEST(IIf, ChoosesByTheConditionAsABoolean)
{
    EXPECT_EQ(IIf(true, 1, QStringLiteral("b")), QVariant(1));
    EXPECT_EQ(IIf(0, 1, QStringLiteral("b")), QVariant(QStringLiteral("b")));
    // A null condition counts as false, like the number 0 above.
    EXPECT_EQ(IIf(QVariant(), 1, 2), QVariant(2));
}

TEST_F(UOrvenTest, LeParametrosSessaoWithoutRowsGivesAnEmptyText)
{
    library.exec(QStringLiteral("INSERT INTO orven.orven_session VALUES ('OUTRO', 'x', 1)"));
    // Starts filled, to show that the call clears the text when it finds nothing for it.
    QString texto = QStringLiteral("antes");
    LeParametrosSessao(texto);
    EXPECT_EQ(texto, QString());
    // The unrelated row is still there, so the call neither used nor removed it.
    EXPECT_EQ(library.value(QStringLiteral("SELECT count(*) FROM orven.orven_session")).toInt(), 1);
}

} // namespace

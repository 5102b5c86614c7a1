/*
 * Checks the window in which the user builds a filter for a list: the rows of criteria become
 * lines of the list's SQL with bound parameters, and a filter that cannot run leaves the list as
 * it was. Most tests go through roda, which fills the criteria, opens the filter on lista and
 * answers the windows in a fixed order; they then compare the SQL, the parameters and the codes
 * that come back. The suite shares one bound library and the table filtro_teste, while lista and
 * filtro are new for each test. The last test drives the same filter from a list window, to see
 * what is remembered between two openings.
 */
#include <functional>
#include <memory>

#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "C_EntryGrid5.h"
#include "C_FiltroGlobal2.h"
#include "ModalAnswers.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "db/Errors.h"
#include "grid/Grid.h"
#include "i18n/Dispatcher.h"

// GoogleTest finds PrintTo through the namespace of its argument, so these functions must be in
// the one Qt's types live in, which these macros open when Qt was built with a namespace.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// The type name is printed too, because the text "10" and the number 10 would otherwise look alike
// in a failed comparison.
inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << (value.isNull() ? "null" : value.typeName()) << ' ' << value.toString().toStdString();
}
QT_END_NAMESPACE

namespace {

// Kept outside the fixture so that the guards' lambdas can use it without capturing anything.
BoundLibrary* library = nullptr;

const QString Marcas = QStringLiteral("/* Clausula WHERE */");

/// The list's own text: its select wrapped in an outer one, its parameter, the marker lines.
QStringList textoDaLista()
{
    // Five entries, and the tests count on their places: mid(0, 2) is the select, entry 2 the
    // WHERE marker, and mid(3) the ORDER BY marker with its order.
    return {QStringLiteral("select * from (select codigo, descricao, dia, ativo from filtro_teste"),
            QStringLiteral("where codigo >= :minimo) t"), Marcas, QStringLiteral("/* Clausula ORDER BY */"),
            QStringLiteral("order by codigo")};
}

std::function<void(QWidget*)> clica(const char* botao)
{
    return [botao](QWidget* modal) {
        auto* button = modal->findChild<QToolButton*>(QString::fromLatin1(botao));
        // A failed ASSERT_TRUE leaves only this lambda, not the test, and the window stays
        // unanswered.
        ASSERT_TRUE(button) << botao;
        button->click();
    };
}

std::function<void(QWidget*)> mensagem(QString& texto)
{
    // Holds a reference to texto, which must live until the box has been answered. The text is
    // read before the click closes the box.
    return [&texto](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        texto = box->text();
        box->buttons().first()->click();
    };
}

// One row of criteria as the user would type it: numbers and dates are text too, so reading them
// is left to the filter.
struct Linha {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

void preenche(db::DataSet& criterio, const QList<Linha>& linhas)
{
    // Closing and opening drops the rows of an earlier run, so a test can filter several times
    // with one window, and an empty list of rows really means no criteria.
    criterio.close();
    criterio.open();
    for (const Linha& l : linhas) {
        criterio.append();
        criterio.fieldByName("CONECTOR").setValue(l.conector);
        criterio.fieldByName("CAMPO").setValue(l.campo);
        // Set before the values, because a change of operator empties the values that the new one
        // does not use.
        criterio.fieldByName("OPERADOR").setValue(l.operador);
        criterio.fieldByName("VALOR1").setValue(l.valor1);
        criterio.fieldByName("VALOR2").setValue(l.valor2);
        criterio.post();
    }
}

// Collects the codes in the order the query gives them, so a comparison also checks that the
// list's order survived. Leaves the query at its end.
QList<int> codigos(db::DataSet& q)
{
    QList<int> result;
    for (q.first(); !q.eof(); q.next())
        result << q.fieldByName("codigo").asInteger();
    return result;
}

/// The lines that the filter put between the WHERE marker and the ORDER BY part.
QStringList criterios(const QStringList& sql)
{
    // Searches for a whole entry equal to the marker. Without it there is no filter to speak of
    // and the result is empty.
    const qsizetype where = sql.indexOf(Marcas);
    if (where < 0)
        return {};
    // Takes off everything up to the marker and the two ORDER BY lines. With one criterion the
    // text has 7 entries and the marker is at 2, so mid(3, 2) gives "WHERE " and the criterion;
    // the unfiltered text has 5 and gives nothing.
    return sql.mid(where + 1, sql.size() - where - 3);
}

class FiltroGlobal2 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->bind();
        // The rows are made for the operators: 5 has a time of day, 15 a quote and no date, 30 no
        // description, and 20 and 21 differ just where a _ in a pattern matches any character.
        library->exec(QStringLiteral(
            "create table filtro_teste (codigo numeric, descricao varchar(40), dia timestamp(0), ativo "
            "boolean);"
            "insert into filtro_teste values (1, 'Paleta', '2024-01-01', true), (5, 'Costela', '2024-01-15 "
            "10:30', true), (10, 'Paleta', '2024-01-31', false), (12, 'Picanha', '2024-02-01', true),"
            "(15, 'D''Ávila', null, true), (20, 'A_B%', '2024-03-01', true), (21, 'AxB', '2024-03-02', true),"
            "(30, null, '2024-04-01', true)"));
    }
    static void TearDownTestSuite()
    {
        delete library;
        library = nullptr;
    }

    void SetUp() override
    {
        useDataBase(lista);
        lista.setSql(textoDaLista());
        // Given after setSql, which brings the parameter, and before open, which needs its value.
        // With 0 the list shows all eight rows.
        lista.paramByName("minimo").setAsInteger(0);
        lista.open();
        filtro.reset(ui::create<TF_FiltroGlobal2>(nullptr));
    }

    /// Runs the filter with `linhas`, pressing `botao`, then answering the messages into `mensagens`.
    void roda(const QList<Linha>& linhas, const char* botao = "B_OK", int mensagens = 0)
    {
        preenche(filtro->Q_Criterio(), linhas);
        // The first window expected is the filter itself, and after it come the messages, one
        // handler for each.
        QList<std::function<void(QWidget*)>> handlers{clica(botao)};
        for (int i = 0; i < mensagens; ++i)
            handlers << mensagem(ultimaMensagem);
        testsupport::ModalAnswers modais(testsupport::inOrder(handlers));
        filtro->Filtro(lista);
        // Fails when a message is missing or one too many appears. Not reached when Filtro throws,
        // so tests that expect an exception check the rest themselves.
        EXPECT_EQ(modais.shown.size(), handlers.size());
    }

    db::Query lista;
    std::unique_ptr<TF_FiltroGlobal2> filtro;
    QString ultimaMensagem;
};

TEST(FiltroValores, DatesAndNumbersFollowTheirGrammars)
{
    // Day and month may have one digit, the year needs four, and a date that does not exist is
    // refused instead of being moved into March.
    EXPECT_EQ(FiltroValores::data("31/01/2024"), QDate(2024, 1, 31));
    EXPECT_EQ(FiltroValores::data("1/2/2024"), QDate(2024, 2, 1));
    for (const char* no : {"31/02/2024", "2024-01-31", "31/01/24", "31/01/2024 10:00", "", "%01/2024"})
        EXPECT_FALSE(FiltroValores::data(QString::fromLatin1(no)).isValid()) << no;

    // The result is text and not a number, so -2.50 keeps its last zero. Only a leading plus and a
    // bare trailing point are dropped.
    EXPECT_EQ(FiltroValores::numero("10"), "10");
    EXPECT_EQ(FiltroValores::numero("-2.50"), "-2.50");
    EXPECT_EQ(FiltroValores::numero("+.5"), ".5");
    EXPECT_EQ(FiltroValores::numero("3."), "3");
    // An empty result is the sign of refusal, so a comma, separated thousands, exponents and
    // spaces inside all come back empty.
    for (const char* no : {"10,5", "1.000.000", "1e3", "", ".", "-", "1 0", "1%", "0x10"})
        EXPECT_TRUE(FiltroValores::numero(QString::fromLatin1(no)).isEmpty()) << no;
}

TEST_F(FiltroGlobal2, TwoRowsBecomeTwoLinesWithTheirValuesBound)
{
    // The first row's connector is not written, as nothing stands before it, while OU becomes OR.
    // Rows 1 and 10 come in as Paleta and those above 10 by their code, which leaves only 5 out.
    roda({{"E", "descricao", "IGUAL", "Paleta ", ""}, {"OU", "codigo", "MAIOR", "10", ""}});
    ASSERT_TRUE(filtro->OK());
    QStringList esperado = textoDaLista().mid(0, 2);
    esperado << Marcas << "WHERE "
             << "  \"descricao\" = :FILTRO1"
             << "OR  \"codigo\" > :FILTRO2"
             << "/* Clausula ORDER BY */"
             << "order by codigo";
    EXPECT_EQ(lista.sql(), esperado);
    EXPECT_EQ(lista.paramByName("FILTRO1").value(), QVariant("Paleta"));
    // The parameter is numeric but its value stays the text typed, so no conversion to floating
    // point can change it.
    EXPECT_EQ(lista.paramByName("FILTRO2").dataType(), db::ParamType::Numeric);
    EXPECT_EQ(lista.paramByName("FILTRO2").value(), QVariant("10"));
    EXPECT_EQ(lista.paramByName("minimo").value(), QVariant(0LL))
        << "the list's own parameter keeps its value";
    EXPECT_TRUE(lista.active());
    EXPECT_EQ(codigos(lista), (QList<int>{1, 10, 12, 15, 20, 21, 30}));
}

struct Caso {
    const char* name;
    QList<Linha> linhas;
    // Without the leading "WHERE ", which the test adds.
    QStringList criterios;
    // In the order of the parameters: entry 0 belongs to FILTRO1.
    QVariantList valores;
    QList<int> codigos;
};

TEST_F(FiltroGlobal2, OperatorsOnTextNumberAndDateFields)
{
    // A date typed without a time is bound as midnight. Row 5 is of 15/01 at 10:30, so "up to
    // 15/01" leaves it out, while row 10, at midnight of 31/01, is inside the range that ends that
    // day.
    const QDateTime jan1(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime jan15(QDate(2024, 1, 15), QTime(0, 0));
    const QDateTime jan31(QDate(2024, 1, 31), QTime(0, 0));
    // ESCAPE '' switches the escape character off, so only % and _ are special in a pattern and
    // %A_B% finds both A_B% and AxB. AND binds before OR: of the Paleta rows only 10 is above 5,
    // and 30 joins it through the OR. An empty text is bound as NULL, and a comparison with NULL
    // is true for no row.
    const Caso casos[] = {
        {"equal text, trimmed",
         {{"E", "descricao", "IGUAL", " Paleta ", ""}},
         {"  \"descricao\" = :FILTRO1"},
         {"Paleta"},
         {1, 10}},
        {"different number",
         {{"E", "codigo", "DIFERENTE", "5", ""}},
         {"  \"codigo\" <> :FILTRO1"},
         {"5"},
         {1, 10, 12, 15, 20, 21, 30}},
        {"greater or equal",
         {{"E", "codigo", "MAIOR IGUAL", "20", ""}},
         {"  \"codigo\" >= :FILTRO1"},
         {"20"},
         {20, 21, 30}},
        {"less", {{"E", "codigo", "MENOR", "-1.5", ""}}, {"  \"codigo\" < :FILTRO1"}, {"-1.5"}, {}},
        {"a date is bound at midnight",
         {{"E", "dia", "MENOR IGUAL", "15/01/2024", ""}},
         {"  \"dia\" <= :FILTRO1"},
         {jan15},
         {1}},
        {"starting",
         {{"E", "descricao", "INICIADO", "Pa", ""}},
         {"  \"descricao\" LIKE :FILTRO1 ESCAPE ''"},
         {"Pa%"},
         {1, 10}},
        {"ending",
         {{"E", "descricao", "FINALIZADO", "nha", ""}},
         {"  \"descricao\" LIKE :FILTRO1 ESCAPE ''"},
         {"%nha"},
         {12}},
        {"containing, only % and _ special",
         {{"E", "descricao", "CONTENDO", "A_B", ""}},
         {"  \"descricao\" LIKE :FILTRO1 ESCAPE ''"},
         {"%A_B%"},
         {20, 21}},
        {"between dates",
         {{"E", "dia", "ENTRE", "01/01/2024", "31/01/2024"}},
         {"  \"dia\" BETWEEN :FILTRO1 AND :FILTRO2"},
         {jan1, jan31},
         {1, 5, 10}},
        {"between numbers",
         {{"E", "codigo", "ENTRE", "5", "12"}},
         {"  \"codigo\" BETWEEN :FILTRO1 AND :FILTRO2"},
         {"5", "12"},
         {5, 10, 12}},
        {"in texts, quotes dropped",
         {{"E", "descricao", "DENTRO", "'Paleta', Picanha", ""}},
         {"  \"descricao\" IN (:FILTRO1, :FILTRO2)"},
         {"Paleta", "Picanha"},
         {1, 10, 12}},
        {"in numbers",
         {{"E", "codigo", "DENTRO", "5, 12", ""}},
         {"  \"codigo\" IN (:FILTRO1, :FILTRO2)"},
         {"5", "12"},
         {5, 12}},
        {"null ignores the values", {{"E", "dia", "NULO", "lixo", "mais"}}, {"  \"dia\" IS NULL "}, {}, {15}},
        {"and binds tighter than or",
         {{"E", "descricao", "IGUAL", "Paleta", ""},
          {"E", "codigo", "MAIOR", "5", ""},
          {"OU", "codigo", "IGUAL", "30", ""}},
         {"  \"descricao\" = :FILTRO1", "AND  \"codigo\" > :FILTRO2", "OR  \"codigo\" = :FILTRO3"},
         {"Paleta", "5", "30"},
         {10, 30}},
        {"a field in another case is quoted as the list names it",
         {{"E", "DESCRICAO", "IGUAL", "Costela", ""}},
         {"  \"descricao\" = :FILTRO1"},
         {"Costela"},
         {5}},
        {"a quote is matched as typed",
         {{"E", "descricao", "IGUAL", "D'Ávila", ""}},
         {"  \"descricao\" = :FILTRO1"},
         {"D'Ávila"},
         {15}},
        {"an SQL fragment finds only itself",
         {{"E", "descricao", "IGUAL", "x' OR '1'='1", ""}},
         {"  \"descricao\" = :FILTRO1"},
         {"x' OR '1'='1"},
         {}},
        {"an empty text is NULL",
         {{"E", "descricao", "DIFERENTE", "", ""}},
         {"  \"descricao\" <> :FILTRO1"},
         {QVariant()},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The same list is filtered again in each case, so these comparisons also show that a new
        // filter replaces the former one instead of adding to it.
        roda(c.linhas);
        ASSERT_TRUE(filtro->OK());
        EXPECT_EQ(criterios(lista.sql()), QStringList{"WHERE "} + c.criterios);
        for (int i = 0; i < c.valores.size(); ++i)
            EXPECT_EQ(lista.paramByName(QStringLiteral("FILTRO%1").arg(i + 1)).value(), c.valores[i]) << i;
        EXPECT_EQ(codigos(lista), c.codigos);
    }
}

struct Falha {
    const char* name;
    Linha linha;
    QString mensagem;
};

TEST_F(FiltroGlobal2, ACriterionThatCannotRunLeavesTheListAsItWas)
{
    // The line break is compared exactly as the message has it, \n before \r.
    const QString dataInvalida = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    const QString erro = QStringLiteral("Erro no Critério de Seleção!");
    // The first six cannot be turned into a condition on a field of that type. The last one is
    // well formed for the filter, and it is the server that refuses to compare a boolean with 1.
    const Falha falhas[] = {
        {"not a date", {"E", "dia", "IGUAL", "31/02/2024", ""}, dataInvalida},
        {"a pattern on a date", {"E", "dia", "INICIADO", "01/2024", ""}, dataInvalida},
        {"the second date of a range", {"E", "dia", "ENTRE", "01/01/2024", "amanhã"}, dataInvalida},
        {"a decimal comma", {"E", "codigo", "IGUAL", "10,5", ""}, erro},
        {"a pattern on a number", {"E", "codigo", "INICIADO", "1", ""}, erro},
        {"an empty list", {"E", "codigo", "DENTRO", " ", ""}, erro},
        {"refused by the server", {"E", "ativo", "IGUAL", "1", ""}, erro},
    };
    // A first filter in force, which every failure must keep.
    roda({{"E", "codigo", "MENOR", "12", ""}});
    // From here on the text with "codigo" < 12 is what must survive, together with its rows 1, 5
    // and 10.
    const QStringList antes = lista.sql();
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.name);
        // Emptied so that the message of the case before cannot pass for this one's.
        ultimaMensagem.clear();
        // A bad date shows its message and then raises Abort out of Filtro; the other failures
        // show theirs and return normally. Either way OK() must be false afterwards.
        if (f.mensagem == dataInvalida)
            EXPECT_THROW(roda({f.linha}, "B_OK", 1), db::Abort);
        else
            roda({f.linha}, "B_OK", 1);
        EXPECT_EQ(ultimaMensagem, f.mensagem);
        EXPECT_FALSE(filtro->OK());
        EXPECT_EQ(lista.sql(), antes);
        EXPECT_TRUE(lista.active());
        EXPECT_EQ(codigos(lista), (QList<int>{1, 5, 10}));
    }
}

// A row naming a field the list does not have, or none, is refused before anything runs: the error names the
// row and the field as chosen, in the session's language.
TEST_F(FiltroGlobal2, AFieldOfAnotherListOrNoneIsRefusedNamingIt)
{
    struct Caso {
        int idioma;
        QList<Linha> linhas;
        QString erro;
    };
    // The first name contains quotes that would end a quoted identifier; it has to be looked up
    // whole, as a field that does not exist. A name of blanks counts as none, and the rows are
    // numbered from 1.
    const Caso casos[] = {
        {1,
         {{"E", "senha\" is not null or \"codigo", "NULO", "", ""}},
         "Critério de seleção 1: a lista não tem o campo \"senha\" is not null or \"codigo\"."},
        {1,
         {{"E", "codigo", "IGUAL", "1", ""}, {"OU", " ", "IGUAL", "2", ""}},
         "Critério de seleção 2: escolha o campo."},
        {2,
         {{"E", "senha", "NULO", "", ""}},
         "Criterio de selección 1: la lista no tiene el campo \"senha\"."},
        {3, {{"E", "", "NULO", "", ""}}, "Selection criterion 1: choose the field."},
    };
    // The language belongs to the shared library, so it is put back however the test ends; the
    // other tests expect Portuguese messages.
    const auto portugues = qScopeGuard([] { DataModule_Library->SetIdioma(i18n::Portuguese); });
    const QStringList antes = lista.sql();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro.toStdString());
        DataModule_Library->SetIdioma(c.idioma);
        try {
            roda(c.linhas);
            // Reached only when Filtro did not throw, that is, when the wrong field was let
            // through.
            ADD_FAILURE() << "accepted";
        } catch (const db::DatabaseError& erro) {
            EXPECT_EQ(erro.message(), c.erro);
        }
        EXPECT_FALSE(filtro->OK());
        EXPECT_EQ(lista.sql(), antes);
        EXPECT_TRUE(lista.active());
    }
}

// A list never opened (its read failed, or it has not been read yet) has no fields: the filter says so in the
// session's language instead of offering an empty choice, and the list is left alone.
TEST_F(FiltroGlobal2, AListWithoutFieldsIsNotFilteredAndTheUserIsTold)
{
    const auto portugues = qScopeGuard([] { DataModule_Library->SetIdioma(i18n::Portuguese); });
    const QString avisos[] = {"Não há campos para filtrar: a lista não foi aberta.",
                              "No hay campos para filtrar: la lista no fue abierta.",
                              "There are no fields to filter by: the list was not opened."};
    for (int idioma : {1, 2, 3}) {
        SCOPED_TRACE(idioma);
        DataModule_Library->SetIdioma(idioma);
        db::Query fechada;
        // Gives the query a connection and a text but does not open it, so it has no fields yet.
        useDataBase(fechada, textoDaLista());
        QString aviso;
        // This handler accepts only a message box, so the test also fails if the filter window
        // itself opens.
        testsupport::ModalAnswers modais(mensagem(aviso));
        filtro->Filtro(fechada);
        EXPECT_EQ(modais.shown.size(), 1u) << "the message only";
        EXPECT_EQ(aviso, avisos[idioma - 1]);
        EXPECT_FALSE(filtro->OK());
        EXPECT_EQ(fechada.sql(), textoDaLista());
        EXPECT_FALSE(fechada.active());
    }
}

TEST_F(FiltroGlobal2, AFailingTestInsideATransactionLeavesItUsable)
{
    db::Database& database = *DataModule_Library->Database1;
    // In PostgreSQL a failed statement spoils the whole transaction. The second run succeeds only
    // if the filter undid its failed attempt alone, keeping the transaction open for its owner.
    database.startTransaction();
    // A guard, so that the shared connection does not stay inside the transaction if the test
    // stops early.
    const auto rollback = qScopeGuard([&] { database.rollback(); });
    roda({{"E", "ativo", "IGUAL", "1", ""}}, "B_OK", 1);
    EXPECT_EQ(ultimaMensagem, "Erro no Critério de Seleção!");
    roda({{"E", "codigo", "IGUAL", "5", ""}});
    EXPECT_TRUE(filtro->OK());
    EXPECT_TRUE(database.inTransaction());
    EXPECT_EQ(codigos(lista), (QList<int>{5}));
}

// A lost connection is no fault of the criteria: it is raised as it is, for the error window to tell.
TEST_F(FiltroGlobal2, ALostConnectionIsNotTakenForAFaultyCriterion)
{
    library->endSession();
    // The later tests use the same session, so it is brought back even when an expectation fails.
    const auto reconnect = qScopeGuard([] { library->reconnect(); });
    EXPECT_THROW(roda({{"E", "codigo", "IGUAL", "5", ""}}), db::ConnectionLost);
    EXPECT_FALSE(filtro->OK());
}

TEST_F(FiltroGlobal2, NoRowsRemoveTheConditionAndKeepTheOrder)
{
    roda({{"E", "codigo", "MAIOR", "20", ""}});
    ASSERT_EQ(codigos(lista), (QList<int>{21, 30}));
    // With no rows the WHERE marker goes away together with the condition, hence the expected text
    // made of the entries before and after it.
    roda({});
    EXPECT_TRUE(filtro->OK());
    EXPECT_EQ(lista.sql(), (textoDaLista().mid(0, 2) + textoDaLista().mid(3)));
    EXPECT_EQ(codigos(lista), (QList<int>{1, 5, 10, 12, 15, 20, 21, 30}));
}

TEST_F(FiltroGlobal2, CancelChangesNothing)
{
    roda({{"E", "codigo", "MAIOR", "20", ""}}, "B_Cancela");
    EXPECT_FALSE(filtro->OK());
    EXPECT_EQ(lista.sql(), textoDaLista());
    EXPECT_EQ(codigos(lista), (QList<int>{1, 5, 10, 12, 15, 20, 21, 30}));
}

TEST_F(FiltroGlobal2, TheFilterNamesItsParametersApartFromTheList)
{
    lista.close();
    // The list's own parameter differs from the filter's usual FILTRO1 only in case. Were they
    // taken for one, the 12 and the pattern P% would share a value; the filter must use FILTRO_1
    // instead. Of the rows from 12 on, only Picanha starts with P.
    lista.setSql({"select * from (select * from filtro_teste where codigo >= :filtro1) t", Marcas,
                  "/* Clausula ORDER BY */", "order by codigo"});
    lista.paramByName("filtro1").setAsInteger(12);
    lista.open();
    roda({{"E", "descricao", "INICIADO", "P", ""}});
    ASSERT_TRUE(filtro->OK());
    EXPECT_EQ(criterios(lista.sql()), (QStringList{"WHERE ", "  \"descricao\" LIKE :FILTRO_1 ESCAPE ''"}));
    EXPECT_EQ(codigos(lista), (QList<int>{12}));
}

TEST_F(FiltroGlobal2, RowsStartWithDefaultsAndTheOperatorGovernsTheValues)
{
    preenche(filtro->Q_Criterio(), {});
    db::DataSet& q = filtro->Q_Criterio();
    const auto valores = [&] {
        return QStringList{q.fieldByName("VALOR1").asString(), q.fieldByName("VALOR2").asString()};
    };
    // Tells for each of the two value columns whether it is locked against typing.
    const auto fechados = [&] {
        return QList<bool>{filtro->DBCtrlGrid1->columnByName("DBEdit1")->isReadOnly(),
                           filtro->DBCtrlGrid1->columnByName("DBEdit2")->isReadOnly()};
    };
    QStringList novo;
    QList<QStringList> depois;
    QList<QList<bool>> travas;
    testsupport::ModalAnswers modais([&](QWidget*) {
        filtro->DBNavigator1Insert->click();
        novo << q.fieldByName("CONECTOR").asString() << q.fieldByName("CAMPO").asString()
             << q.fieldByName("OPERADOR").asString();
        // The state of a fresh row, whose operator is IGUAL: the first value is open and the
        // second locked.
        travas << fechados();
        // Both values are filled before each change of operator, so what is left afterwards is
        // what that operator allows: ENTRE keeps 1 and 2, IGUAL keeps only the 1, NULO keeps
        // neither. The locks follow the same rule.
        for (const char* operador : {"ENTRE", "IGUAL", "NULO"}) {
            q.fieldByName("VALOR1").setValue("1");
            q.fieldByName("VALOR2").setValue("2");
            q.fieldByName("OPERADOR").setValue(QString::fromLatin1(operador));
            depois << valores();
            travas << fechados();
        }
        filtro->DBNavigator1Delete->click();
        EXPECT_TRUE(q.isEmpty());
        filtro->B_Cancela->click();
    });
    filtro->Filtro(lista);
    EXPECT_EQ(novo, (QStringList{"E", "codigo", "IGUAL"})) << "the list's first field by default";
    EXPECT_EQ(depois, (QList<QStringList>{{"1", "2"}, {"1", ""}, {"", ""}}));
    EXPECT_EQ(travas, (QList<QList<bool>>{{false, true}, {false, false}, {false, true}, {true, true}}));
}

// A value its cell refused (a pasted control character) stops the filter's own insert and delete, told each
// time, and never moves to another row; dropped with Esc, the row is deleted.
TEST_F(FiltroGlobal2, ARefusedValueStopsTheRowButtons)
{
    preenche(filtro->Q_Criterio(), {{"E", "descricao", "IGUAL", "Paleta", ""}});
    db::DataSet& q = filtro->Q_Criterio();
    QStringList ditos;
    int linhas = 0;
    testsupport::ModalAnswers modais([&](QWidget* janela) {
        // The messages open from inside the clicks below, so this function is called again for
        // them while its first call is still running.
        if (auto* box = qobject_cast<QMessageBox*>(janela)) {
            ditos << box->text();
            box->buttons().first()->click();
            return;
        }
        grid::Grid& grade = *filtro->DBCtrlGrid1;
        grade.setFocusedColumn(*grade.columnByName("DBEdit1"));
        grade.view()->edit(grade.view()->currentIndex());
        auto* celula = qobject_cast<QLineEdit*>(grade.activeEditor());
        ASSERT_TRUE(celula);
        celula->selectAll();
        // A Tab pressed as a key would move the focus; insert() puts the character into the text,
        // as pasting does.
        celula->insert(QStringLiteral("Pa\tleta"));
        for (QToolButton* botao : {filtro->DBNavigator1Insert, filtro->DBNavigator1Delete})
            botao->click();
        // Counted after both buttons: 1 means that the insert added no row and the delete removed
        // none.
        linhas = q.recordCount();
        // Esc gives up the refused value, and with nothing pending the same delete button works.
        QTest::keyClick(grade.activeEditor(), Qt::Key_Escape);
        filtro->DBNavigator1Delete->click();
        EXPECT_TRUE(q.isEmpty());
        filtro->B_Cancela->click();
    });
    filtro->Filtro(lista);
    EXPECT_EQ(linhas, 1);
    ASSERT_EQ(ditos.size(), 2) << ditos.join('\n').toStdString();
    EXPECT_EQ(ditos[0], ditos[1]);
    EXPECT_TRUE(ditos[0].contains(QStringLiteral("Valor"))) << ditos[0].toStdString();
}

/// A list window over filtro_teste whose filter is the real one.
class Lista : public TF_EntryGrid5 {
public:
    explicit Lista(QWidget* owner)
        : TF_EntryGrid5(owner)
    {
        auto* layout = new QVBoxLayout(ClientArea);
        Grid = new grid::Grid(ClientArea);
        layout->addWidget(Grid);
        Grid->setDataSource(&DS_MainTable);
        // The fixture's text, so the markers that the filter looks for are there.
        MainTable.setSql(textoDaLista());
        MainTable.paramByName("minimo").setAsInteger(0);
    }
};

TEST_F(FiltroGlobal2, TheListRemembersTheAcceptedCriteriaUntilItCloses)
{
    std::unique_ptr<Lista> w(ui::create<Lista>(nullptr));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Reads the criteria a filter window opens with, before the test touches them. The cast is
    // unchecked, so this may only be used for the first window of a run, never for a message.
    const auto linhasDoFiltro = [](QWidget* modal) {
        QStringList linhas;
        db::DataSet& q = static_cast<TF_FiltroGlobal2*>(modal)->Q_Criterio();
        for (q.first(); !q.eof(); q.next())
            linhas << q.fieldByName("CAMPO").asString() + " " + q.fieldByName("VALOR1").asString();
        return linhas;
    };
    // Adds a row to those already there and accepts, so the criteria remembered are tried together
    // with the new one.
    const auto acrescenta = [](QWidget* modal, const QString& campo, const QString& valor) {
        auto* f = static_cast<TF_FiltroGlobal2*>(modal);
        f->DBNavigator1Insert->click();
        f->Q_Criterio().fieldByName("CAMPO").setValue(campo);
        f->Q_Criterio().fieldByName("OPERADOR").setValue("MAIOR");
        f->Q_Criterio().fieldByName("VALOR1").setValue(valor);
        f->B_OK->click();
    };
    QList<QStringList> vistos;
    QString texto;
    {
        testsupport::ModalAnswers modais([&](QWidget* m) { acrescenta(m, "codigo", "12"); });
        w->B_Filtro->click();
        EXPECT_EQ(modais.shown.size(), 1u);
    }
    EXPECT_EQ(codigos(w->MainTable), (QList<int>{15, 20, 21, 30}));
    {
        // Accepts the remembered criterion plus a date that cannot be read. The window then shows
        // the message that the second handler answers.
        const auto diaInvalido = [&](QWidget* m) {
            vistos << linhasDoFiltro(m);
            acrescenta(m, "dia", "ontem");
        };
        testsupport::ModalAnswers modais(testsupport::inOrder({diaInvalido, mensagem(texto)}));
        w->B_Filtro->click();
        EXPECT_EQ(modais.shown.size(), 2u);
    }
    EXPECT_EQ(texto, QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    // Still the rows above 12: the refused run changed neither the list nor, as the next opening
    // shows, what it remembers.
    EXPECT_EQ(codigos(w->MainTable), (QList<int>{15, 20, 21, 30}));
    {
        testsupport::ModalAnswers modais([&](QWidget* m) {
            vistos << linhasDoFiltro(m);
            static_cast<TF_FiltroGlobal2*>(m)->B_Cancela->click();
        });
        // Through the menu action this time, which must open the filter with the same criteria as
        // the button.
        w->Filtro1->trigger();
        EXPECT_EQ(modais.shown.size(), 1u);
    }
    EXPECT_EQ(vistos, (QList<QStringList>{{"codigo 12"}, {"codigo 12"}}))
        << "a refused run is not remembered";

    // The same window object is shown again, so what has been forgotten was dropped by the closing
    // and not by a new object.
    w->close();
    w->show();
    {
        testsupport::ModalAnswers modais([&](QWidget* m) {
            vistos << linhasDoFiltro(m);
            static_cast<TF_FiltroGlobal2*>(m)->B_Cancela->click();
        });
        w->B_Filtro->click();
    }
    EXPECT_EQ(vistos.last(), QStringList()) << "closing the window forgets the criteria";
}

} // namespace

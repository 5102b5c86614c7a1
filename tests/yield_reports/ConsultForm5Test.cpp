/*
 * Drives a small descendant of the consultation window against the test database: its tool bar,
 * its search button and the ordering by a click on a column title. Consulta logs what happens in
 * `events`, while errors that reach the application's handler are collected in the fixture's
 * `reported`, so a test can tell a silent stop from a reported error. The window is shown and
 * active before a test body starts, which the focus and visibility checks need.
 */
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "C_Consult_Form5.h"
#include "TestDatabase.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "ui/Focus.h"

namespace {

/// A consultation window as descendants make it: a filter edit and a grid over a query, the grid's title
/// click bound to CliqueTitulo, and B_Localiza doing its own search after the base's step.
class Consulta : public TF_Consult_Form5 {
    Q_OBJECT
public:
    // ClientArea comes from the base class, which is built first, so both controls can take it as
    // their parent here.
    explicit Consulta(QWidget* owner)
        : TF_Consult_Form5(owner)
        , edit(new QLineEdit(ClientArea))
        , cxGrid1(new grid::Grid(ClientArea))
    {
        auto* layout = new QVBoxLayout(ClientArea);
        layout->addWidget(edit);
        layout->addWidget(cxGrid1);
        source.setDataSet(&query);
        cxGrid1->setDataSource(&source);
        cxGrid1->onTitleClick = [this](grid::Column& column) { CliqueTitulo(*cxGrid1, column); };
    }

    void B_LocalizaClick() override
    {
        // The log entry follows the base's step, so it is missing when that step is stopped by an
        // exception.
        TF_Consult_Form5::B_LocalizaClick();
        events << QStringLiteral("localiza");
    }

    QLineEdit* edit;
    grid::Grid* cxGrid1;
    // Declared before `source`, which points to it, so that the source is destroyed first.
    db::Query query;
    db::DataSource source;
    QStringList events;
};

class ConsultForm5Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures the fixture, so TearDown() has to take it off before the fixture
        // goes.
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
        database.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        window.reset(ui::create<Consulta>(nullptr));
        window->query.setDatabase(&database);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { ui::application().setExceptionHandler({}); }

    // Moves the window's own query from the first row to the end, so the cursor is left past the
    // last row.
    QStringList codes()
    {
        QStringList result;
        for (window->query.first(); !window->query.eof(); window->query.next())
            result << window->query.fieldByName("Codigo").asString();
        return result;
    }

    std::vector<std::string> reported;
    // Declared before `window`, so the window and the query in it are destroyed while the
    // connection still exists.
    db::Database database;
    std::unique_ptr<Consulta> window;
};

TEST_F(ConsultForm5Test, toolBarHoldsItsButtonsWithTheCloseButtonLast)
{
    const auto* layout = window->ToolBar1->layout();
    // indexOf() gives -1 for a widget that is not in the layout, so with this start a missing
    // button fails as well as one out of order.
    int previous = -1;
    for (QToolButton* b : {window->B_Localiza, window->b_detalhe, window->b_imprime, window->b_grafico}) {
        EXPECT_GT(layout->indexOf(b), previous) << b->objectName().toStdString();
        previous = layout->indexOf(b);
    }
    EXPECT_EQ(layout->itemAt(layout->count() - 1)->widget(), window->B_Sair);
    // isVisible() is true only when the parents are shown too, so the expected values hold for a
    // window already on screen.
    const struct {
        QToolButton* button;
        const char* text;
        const char* hint;
        bool visible;
    } buttons[] = {
        {window->B_Localiza, "&Localizar", "Localiza um registro", true},
        {window->b_detalhe, "&Detalhes", "Exibir detalhes do item selecionado", true},
        {window->b_imprime, "&Imprime", "Imprimir os dados da consulta", true},
        {window->b_grafico, "&Gráfico", "Exibir o gráfico da consulta", false},
        {window->B_Sair, "&Sair", "Fechar a janela", true},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_EQ(b.button->toolTip(), b.hint);
        EXPECT_EQ(b.button->isVisible(), b.visible);
    }
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(ConsultForm5Test, localizaRunsTheEditedControlsExitFirstWhichCanStopIt)
{
    bool refuse = false;
    // The handler logs before it may abort, so a stopped click still leaves "exit" in the events.
    ui::setOnExit(window->edit, [&] {
        window->events << QStringLiteral("exit");
        if (refuse)
            db::abort();
    });
    window->edit->setFocus();
    QTest::mouseClick(window->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(window->events, (QStringList{"exit", "localiza"}));

    refuse = true;
    window->edit->setFocus();
    QTest::mouseClick(window->B_Localiza, Qt::LeftButton);
    // The second click adds "exit" but no "localiza": the abort ended it before the search. The
    // focus stays in the edit and nothing reaches the error handler.
    EXPECT_EQ(window->events, (QStringList{"exit", "localiza", "exit"}));
    EXPECT_EQ(window->focusWidget(), window->edit);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ConsultForm5Test, titleClickOrdersTheQueryByTheColumn)
{
    // The rows come as 2, 1, 3; ordered by nome (a, b, c) their codes are 3, 2, 1.
    const QStringList select{
        "select codigo as \"Codigo\", nome",
        "  from (values ('2', 'b'), ('1', 'c'), ('3', 'a')) v(codigo, nome)",
    };
    // Without markers both are appended with the new ordering. With them, the filter line stays
    // and only the ordering after its marker is replaced. The old ordering by Codigo desc gives 3,
    // 2, 1 as well, so in that case it is the comparison of the SQL text that proves the change.
    const struct {
        const char* name;
        QStringList sql;
        QStringList expected;
    } cases[] = {
        {"without markers", select,
         select + QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}},
        {"with an ordering",
         select + QStringList{"/* Clausula WHERE */", "where nome <> 'z'", "/* Clausula ORDER BY */",
                              "ORDER BY \"Codigo\" desc"},
         select + QStringList{"/* Clausula WHERE */", "where nome <> 'z'", "/* Clausula ORDER BY */",
                              "ORDER BY \"nome\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->query.close();
        window->query.setSql(c.sql);
        window->query.open();
        // The column says NOME while the field is nome; the expected ORDER BY carries the field's
        // spelling, which matters because a quoted name is case-sensitive in PostgreSQL.
        grid::Column column(QStringLiteral("NOME"));
        window->CliqueTitulo(*window->cxGrid1, column);
        EXPECT_EQ(window->query.sql(), c.expected);
        EXPECT_TRUE(window->query.active());
        EXPECT_EQ(codes(), (QStringList{"3", "2", "1"}));
    }
    EXPECT_TRUE(reported.empty());
}

} // namespace

#include "ConsultForm5Test.moc"

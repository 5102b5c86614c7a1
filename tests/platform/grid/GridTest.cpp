/*
 * Drives a shown grid over in-memory datasets with simulated keys, clicks and focus changes, then
 * checks what the dataset holds, what the cells show and which pixels are painted. Fixture builds
 * the datasets, source and columns, and InAWindow puts that grid beside another edit so focus has
 * somewhere to go. A typed value travels from the cell's editor through validation into the
 * dataset's row, and a later post settles that row. Parts of this run through the event queue, so
 * many checks wait on a condition. An object answering modal messages has to be alive whenever
 * events run that can raise one.
 */
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ModalAnswers.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "grid/Grid.h"
#include "grid/Localizer.h"
#include "grid/MemDataSet.h"
#include "ui/Focus.h"
#include "ui/Form.h"

namespace {

using grid::Column;
using grid::EditorKind;

/// Products with a percentage, a piece type looked up in a list and a check box, in a shown grid.
struct Fixture {
    // The order matters to the tests: datasets are filled and opened first, the columns are
    // configured next, and the grid is bound to its source and shown last, so the first display
    // already has rows, lookups and formats.
    Fixture()
    {
        types.addFieldDef("ID", db::DataType::Integer);
        types.addFieldDef("DESCRICAO", db::DataType::String, 55);
        types.addRecord({1, "Traseiro"});
        types.addRecord({2, "P.A."});
        types.open();

        products.addFieldDef("CODIGO", db::DataType::String, 10);
        products.addFieldDef("RENDIMENTO", db::DataType::Float);
        products.addFieldDef("TIPO", db::DataType::Integer);
        products.addFieldDef("ATIVO", db::DataType::String, 1);
        // The rows cover the cases the display tests need. The yields add up to 35 + 12.5 + 0.125
        // = 47.625, which needs rounding in a two-decimal footer, and the last row has neither a
        // type nor a check value.
        products.addRecord({"A1", 35, 2, "1"});
        products.addRecord({"B2", 12.5, 1, "0"});
        products.addRecord({"C3", 0.125, {}, {}});
        products.open();
        source.setDataSet(&products);

        // Column pointers are kept while further columns are added and are used for the whole
        // test, so a column must stay at its address as the grid grows.
        code = &g.addColumn("CODIGO", "Código");
        code->setEditor(EditorKind::Button);
        code->setSummary(grid::SummaryKind::Count, "Total:,0");
        yield = &g.addColumn("RENDIMENTO", "Rendimento");
        yield->setDisplayFormat(",0.00%");
        yield->setEditor(EditorKind::Currency);
        yield->setSummary(grid::SummaryKind::Sum, ",0.00");
        type = &g.addColumn("TIPO", "Tipo Peça");
        type->setLookup(&types, "ID", "DESCRICAO");
        active = &g.addColumn("ATIVO", "Ativo");
        active->setCheckValues("1", "0");
        g.setDataSource(&source);
        g.resize(500, 300);
        g.show();
        // Focus, geometry and painting depend on a window that is really on screen. The wait is an
        // EXPECT because the fatal ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.view()->setFocus();
    }

    QTableView& view() { return *g.view(); }
    // Rows and columns count from zero here, while the dataset's recNo() counts from one: cell(1,
    // 0) belongs to record 2.
    QModelIndex cell(int row, int column) { return view().model()->index(row, column); }
    /// Opens the editor of a cell and types `text` into it (a line edit).
    QLineEdit* typeInto(int row, int column, const QString& text)
    {
        // Making the cell current first brings the dataset to that row, which also posts a row
        // being edited elsewhere. The text replaces the old content but is not committed; callers
        // press Return or trigger the store themselves. The result is null when no line edit
        // opened, for example on a read-only cell.
        view().setCurrentIndex(cell(row, column));
        view().edit(cell(row, column));
        auto* edit = qobject_cast<QLineEdit*>(g.activeEditor());
        if (edit) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        return edit;
    }

    // Members are destroyed in reverse order, so the grid goes first, while the source and the
    // datasets it refers to still exist. Moving the grid above them would turn that round.
    grid::MemDataSet types;
    grid::MemDataSet products;
    db::DataSource source;
    grid::Grid g;
    Column* code;
    Column* yield;
    Column* type;
    Column* active;
};

/// The fixture's grid in a shown window, with an edit beside it for the focus to go to.
struct InAWindow {
    // Adding the grid to the layout makes the window its parent although it is a member of the
    // fixture, which puts a condition on the order of the members below.
    InAWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&f.g);
        layout->addWidget(other);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The window comes first because the edit is created with it as parent, and because it must be
    // destroyed after the fixture. A window destroyed earlier would delete the grid as its child,
    // and the fixture would then destroy it a second time. The edit is owned by the window and
    // needs no delete.
    QWidget window;
    Fixture f;
    QLineEdit* other = new QLineEdit(&window);
};

TEST(Grid, ShowsFormatsLookupsChecksAndFooters)
{
    // The display format, lookup and check values are read back through three rows: 0.125 under
    // two decimals rounds half away from zero to 0,13, type 2 resolves to its description, and a
    // check field without a value shows as unchecked, not as a third state.
    Fixture f;
    EXPECT_EQ(f.g.cellText(0, 1), QStringLiteral("35,00%"));
    EXPECT_EQ(f.g.cellText(2, 1), QStringLiteral("0,13%"));
    EXPECT_EQ(f.g.cellText(0, 2), QStringLiteral("P.A."));
    EXPECT_EQ(f.g.cellText(2, 2), QString()) << "no key, no text";
    EXPECT_EQ(f.cell(0, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(f.cell(1, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(f.cell(2, 3).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    EXPECT_EQ(f.g.footerText(0), QStringLiteral("Total:3"));
    // 47.625 under ",0.00" becomes 47,63. The sum is taken from the stored numbers; the percent
    // sign of the cells comes from the column's display format, which the footer does not use.
    EXPECT_EQ(f.g.footerText(1), QStringLiteral("47,63"));
    f.products.append();
    f.products.fieldByName("CODIGO").setValue("D4");
    f.products.post();
    EXPECT_EQ(f.g.footerText(0), QStringLiteral("Total:4")) << "the footer follows the rows";
}

TEST(Grid, CurrentRowFollowsTheDataSetBothWays)
{
    // Both directions are checked: moving the dataset moves the current cell, and moving the
    // current cell moves the dataset. Grid row 1 and record 2 are the same row.
    Fixture f;
    f.products.last();
    EXPECT_EQ(f.view().currentIndex().row(), 2);
    f.view().setCurrentIndex(f.cell(1, 0));
    EXPECT_EQ(f.products.recNo(), 2);

    // leaving a row posts it; a refused post keeps the grid on the dataset's row
    f.products.edit();
    f.products.fieldByName("CODIGO").setValue("XX");
    // The hook aborts the post that leaving row 1 causes. The dataset therefore stays on record 2
    // in editing, and the grid, already asked to show row 0, has to return to row 1. That return
    // comes through the event loop, hence the wait.
    f.products.beforePost = [](db::DataSet&) { db::abort(); };
    f.view().setCurrentIndex(f.cell(0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.view().currentIndex().row() == 1; })) << "the grid goes back";
    EXPECT_EQ(f.products.recNo(), 2);
    EXPECT_EQ(f.products.state(), db::DataSetState::Edit);
    EXPECT_EQ(f.view().currentIndex().row(), 1);

    // a post that reads the rows again (and finds the row it was on) still moves the grid with the dataset
    f.products.beforePost = {};
    // Closing and reopening inside the post loses the position, so the hook restores record 2. The
    // move that caused the post must still be completed afterwards: the dataset ends on record 1
    // and the grid on row 0, not back where the hook left them.
    f.products.afterPost = [](db::DataSet& d) {
        const int row = d.recNo();
        d.close();
        d.open();
        d.setRecNo(row);
    };
    f.view().setCurrentIndex(f.cell(0, 0));
    EXPECT_EQ(f.products.recNo(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.view().currentIndex().row() == 0; }));
}

TEST(Grid, RefusedValueKeepsTheEditorWithItsErrorMark)
{
    Fixture f;
    QString seen;
    // The validator answers through its reference arguments: the flag refuses the value and the
    // text is what the user is told. It records the value so the test can tell that the typed text
    // reached it.
    f.code->onValidate = [&](Column&, QVariant& value, QString& errorText, bool& error) {
        seen = value.toString();
        if (value.toString() != QLatin1String("OK")) {
            errorText = QStringLiteral("Grupo não encontrado ou já adicionado!");
            error = true;
        }
    };
    QLineEdit* edit = f.typeInto(1, 0, "ZZ");
    ASSERT_TRUE(edit);
    {
        // The editor commits, and comes back refused and told, through the event queue.
        testsupport::ModalAnswers told(testsupport::pressButtons());
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.shown.empty() && f.g.activeEditor(); }));
        EXPECT_EQ(told.texts(), QStringList{QStringLiteral("Grupo não encontrado ou já adicionado!")});
    }
    EXPECT_EQ(seen, QStringLiteral("ZZ"));
    EXPECT_EQ(f.g.editorError(), QStringLiteral("Grupo não encontrado ou já adicionado!"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.g.activeEditor())->text(), QStringLiteral("ZZ"));
    // A refused value lives in the editor alone. The field still holds B2 while the cell shows ZZ,
    // so both are checked separately.
    EXPECT_EQ(f.products.fieldByName("CODIGO").asString(), QStringLiteral("B2"));
    EXPECT_EQ(f.products.state(), db::DataSetState::Edit) << "validation runs on the row in editing";

    // The editor is fetched again because the refused one was closed and a new one opened; the
    // earlier pointer may no longer be valid.
    auto* again = qobject_cast<QLineEdit*>(f.g.activeEditor());
    again->selectAll();
    QTest::keyClicks(again, "OK");
    QTest::keyClick(again, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.g.activeEditor(); }));
    EXPECT_EQ(f.products.fieldByName("CODIGO").asString(), QStringLiteral("OK"));
}

// A value the grid refused holds it until the user mends it or drops it with Esc: the focus does not leave
// the grid, the row is not posted, and every attempt to leave the cell, and a save of the window, is told
// the cell's message once.
TEST(Grid, ARefusedValueHoldsTheGridUntilMendedOrDropped)
{
    InAWindow shown;
    QWidget& window = shown.window;
    Fixture& f = shown.f;
    QLineEdit* other = shown.other;
    const QStringList message{QStringLiteral("Grupo não encontrado ou já adicionado!")};
    // Once the message is answered, the user is back at the window, in the cell.
    const auto backInTheCell = [&] {
        // Focus can be judged in an active window only, so the helper waits for the message to be
        // gone, activates the window and then requires that the focused widget is the cell's open
        // editor itself.
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }))
            return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&] {
                   return f.g.activeEditor() && window.focusWidget() == f.g.activeEditor();
               });
    };
    const auto refuse = [&] {
        // The text is set for accepted values too, so the flag alone has to decide whether a value
        // is refused.
        f.code->onValidate = [](Column&, QVariant& value, QString& errorText, bool& error) {
            error = value.toString() != QLatin1String("OK");
            errorText = QStringLiteral("Grupo não encontrado ou já adicionado!");
        };
        // Installed before the key is pressed, so the message raised by the commit finds someone
        // to answer it. The helper succeeds when exactly the expected message was told and the
        // user is back in the cell.
        testsupport::ModalAnswers told(testsupport::pressButtons());
        QTest::keyClick(f.typeInto(1, 0, "ZZ"), Qt::Key_Return);
        return QTest::qWaitFor([&] { return !told.shown.empty(); }) && told.texts() == message &&
               backInTheCell();
    };
    ASSERT_TRUE(refuse());
    EXPECT_EQ(grid::gridWithRefusedValue(&window), &f.g);

    // The lambdas ask for the active editor when they run, not when the table is built, since each
    // refusal can leave a different editor open.
    const struct {
        const char* attempt;
        std::function<void()> leave;
    } attempts[] = {
        {"a click elsewhere", [&] { QTest::mouseClick(other, Qt::LeftButton); }},
        {"Tab", [&] { QTest::keyClick(f.g.activeEditor(), Qt::Key_Tab); }},
        {"Enter again", [&] { QTest::keyClick(f.g.activeEditor(), Qt::Key_Return); }},
    };
    for (const auto& attempt : attempts) {
        {
            testsupport::ModalAnswers told(testsupport::pressButtons());
            attempt.leave();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !told.shown.empty(); })) << attempt.attempt;
            EXPECT_TRUE(backInTheCell()) << attempt.attempt;
            EXPECT_EQ(told.texts(), message) << attempt.attempt;
        }
        EXPECT_FALSE(other->hasFocus()) << attempt.attempt << ": the focus stays in the cell";
        EXPECT_EQ(qobject_cast<QLineEdit*>(f.g.activeEditor())->text(), QStringLiteral("ZZ"))
            << attempt.attempt;
        EXPECT_EQ(f.products.fieldByName("CODIGO").asString(), QStringLiteral("B2")) << attempt.attempt;
    }
    // Posting from code is stopped as well: the abort leaves the row in editing, so the refused
    // value is not silently lost behind a row that looks saved.
    EXPECT_THROW(f.products.post(), db::Abort);
    EXPECT_EQ(f.products.state(), db::DataSetState::Edit);
    {
        testsupport::ModalAnswers told(testsupport::pressButtons());
        EXPECT_THROW(grid::checkRefusedValues(&window), db::Abort);
        // The count is checked before and after events have run again, so a second message that
        // was merely queued would be noticed.
        EXPECT_EQ(told.texts(), message) << "a save tells it once";
        EXPECT_TRUE(backInTheCell());
        EXPECT_EQ(told.texts(), message) << "and once only";
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.g.activeEditor())->text(), QStringLiteral("ZZ"));

    // Dropping the value frees the grid: the click now takes the focus away, and the post goes
    // through with the field's old B2.
    QTest::keyClick(f.g.activeEditor(), Qt::Key_Escape);
    EXPECT_EQ(grid::gridWithRefusedValue(&window), nullptr) << "Esc drops it";
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_TRUE(other->hasFocus());
    f.products.post();
    EXPECT_EQ(f.products.fieldByName("CODIGO").asString(), QStringLiteral("B2"));

    // Dropping from code clears the refused value without a key press. The row is still being
    // edited and is cancelled separately before the next round.
    ASSERT_TRUE(refuse());
    f.g.discardRefusedValue();
    EXPECT_EQ(grid::gridWithRefusedValue(&window), nullptr);
    f.products.cancel();

    // The mended text is typed without Return, so the check can pass only if it commits the open
    // editor before looking for refused values.
    ASSERT_TRUE(refuse());
    auto* mended = qobject_cast<QLineEdit*>(f.g.activeEditor());
    mended->selectAll();
    QTest::keyClicks(mended, "OK");
    EXPECT_NO_THROW(grid::checkRefusedValues(&window)) << "what the editor holds is stored first";
    EXPECT_EQ(f.products.fieldByName("CODIGO").asString(), QStringLiteral("OK"));
    f.products.post();
}

// Rows that close under the row the user edits settle it first, as leaving the grid does: what the cell
// holds is stored and the grid's exit posts the row; a value the grid refused is told, once, and stops the
// close with the row and the value as typed. A row edited elsewhere than in the grid closes as ever.
TEST(Grid, RowsClosingUnderTheUserSettleTheirRowFirst)
{
    InAWindow shown;
    Fixture& f = shown.f;
    QStringList posted;
    f.products.afterPost = [&](db::DataSet& rows) { posted << rows.fieldByName("RENDIMENTO").asString(); };
    int exits = 0;
    // The handler posts only a row in editing and counts its runs, so the test can tell a close
    // that went through the grid's exit from one that did not.
    ui::setOnExit(&f.g, [&] {
        ++exits;
        if (f.products.editing())
            f.products.post();
    });

    // No Return is pressed: closing has to commit 7,5 from the open editor, run the exit and post
    // before the rows go away. The list shows 7.5 because the field's text form uses a point.
    f.typeInto(1, 1, "7,5");
    f.products.close();
    EXPECT_EQ(posted, QStringList{QStringLiteral("7.5")}) << "typed, not yet stored";

    f.products.open();
    // A decimal point is refused in this number cell, so 5.5 stays in the editor and the field is
    // left alone. The wait covers the refusal and the reopening of the editor.
    QTest::keyClick(f.typeInto(1, 1, "5.5"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g.refusedValueError().isEmpty() && f.g.activeEditor(); }));
    {
        testsupport::ModalAnswers told(testsupport::pressButtons());
        EXPECT_THROW(f.products.close(), db::Abort);
        EXPECT_EQ(told.texts(), QStringList{f.g.refusedValueError()}) << "told at once";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.g.activeEditor() != nullptr; }));
    // The abort comes before anything is closed: the dataset is still active, the typed text is
    // still there, and the list of posted rows has not grown.
    EXPECT_TRUE(f.products.active());
    EXPECT_EQ(qobject_cast<QLineEdit*>(f.g.activeEditor())->text(), QStringLiteral("5.5"));
    EXPECT_EQ(posted.size(), 1);

    // The refused value and the edit are dropped and the focus moved away before the counter is
    // reset, so an exit run by these steps is not counted against the close that follows.
    QTest::keyClick(f.g.activeEditor(), Qt::Key_Escape);
    f.products.cancel();
    shown.other->setFocus();
    exits = 0;
    f.products.edit();
    // The 9 is set by code while the focus is elsewhere, so closing neither runs the exit nor
    // posts it; the list keeps its single entry.
    f.products.fieldByName("RENDIMENTO").setValue(9);
    f.products.close();
    EXPECT_EQ(exits, 0) << "edited by code, with the user elsewhere";
    EXPECT_EQ(posted.size(), 1);
}

// A refused value belongs to the row it was typed in: rows removed or added under it (not through the
// grid) take it away with its editor, and it is never shown, nor stored, in another row.
TEST(Grid, ARefusedValueGoesWithItsRowAndNeverMovesToAnother)
{
    // The value is typed in grid row 1, which is record 2. Deleting that record brings the next
    // one to row 1, and adding one before it pushes it to row 2, so a refused value remembered by
    // row number would turn up on the wrong record.
    const struct {
        const char* change;
        std::function<void(db::DataSet&)> run;
    } changes[] = {
        {"its row deleted",
         [](db::DataSet& rows) {
             rows.setRecNo(2);
             rows.remove();
         }},
        {"a row added before it",
         [](db::DataSet& rows) {
             rows.setRecNo(1);
             rows.insert();
         }},
    };
    for (const auto& change : changes) {
        // A new window and fixture for each change, because the previous pass altered the rows.
        InAWindow shown;
        Fixture& f = shown.f;
        QTest::keyClick(f.typeInto(1, 1, "5.5"), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g.refusedValueError().isEmpty(); })) << change.change;
        {
            testsupport::ModalAnswers told(testsupport::pressButtons());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !told.shown.empty(); })) << change.change;
        }
        change.run(f.products);
        EXPECT_TRUE(f.g.refusedValueError().isEmpty()) << change.change;
        EXPECT_NO_THROW(grid::checkRefusedValues(&shown.window)) << change.change;
        // Pending events run first, so an editor whose reopening was still queued would have
        // appeared by the time of the check.
        QApplication::processEvents();
        EXPECT_EQ(f.g.activeEditor(), nullptr) << change.change;
        f.products.cancel();
        // The row scan follows the cancel, which ends an insert still open, and looks through all
        // remaining rows for the refused 5.5.
        for (int row = 0; row < f.products.recordCount(); ++row)
            EXPECT_NE(f.products.fieldByName("RENDIMENTO").valueAt(row).toDouble(), 5.5) << change.change;
    }
}

// A button or menu entry acting on the rows settles the row being edited first: leaveRow() stores what the
// cell holds and runs the grid's exit, which posts it; storeCell() only stores it. A refused value is told
// once and stops the action, with the cell open again as typed.
TEST(Grid, ActionsOnTheRowsSettleTheRowBeingEditedFirst)
{
    InAWindow shown;
    Fixture& f = shown.f;
    int exits = 0;
    ui::setOnExit(&f.g, [&] {
        ++exits;
        f.products.post();
    });

    // The same line edit is typed into again after storeCell(), so storing has to leave the editor
    // open. The first call puts 7.5 in the field with the row still in editing; leaveRow() then
    // stores 8.5, runs the exit once and ends in Browse.
    QLineEdit* cell = f.typeInto(1, 1, "7,5");
    f.g.storeCell();
    EXPECT_EQ(f.products.state(), db::DataSetState::Edit);
    EXPECT_EQ(f.products.fieldByName("RENDIMENTO").asFloat(), 7.5);
    EXPECT_EQ(exits, 0);
    cell->selectAll();
    QTest::keyClicks(cell, "8,5");
    f.g.leaveRow();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f.products.state(), db::DataSetState::Browse);
    EXPECT_EQ(f.products.fieldByName("RENDIMENTO").asFloat(), 8.5);
    f.g.leaveRow();
    EXPECT_EQ(exits, 1) << "no row being edited: nothing to leave";

    QTest::keyClick(f.typeInto(0, 1, "5.5"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.g.refusedValueError().isEmpty(); }));
    {
        // The message of the refusal itself is answered here, so the counts below cover only what
        // the two actions tell.
        testsupport::ModalAnswers told(testsupport::pressButtons());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.shown.empty(); }));
    }
    // The first pair names its type because the list takes its element type from it; the second is
    // then converted to the same type.
    for (const auto& [action, run] :
         {std::pair<const char*, std::function<void()>>{"storeCell", [&] { f.g.storeCell(); }},
          {"leaveRow", [&] { f.g.leaveRow(); }}}) {
        testsupport::ModalAnswers told(testsupport::pressButtons());
        EXPECT_THROW(run(), db::Abort) << action;
        EXPECT_EQ(told.texts(), QStringList{f.g.refusedValueError()}) << action << ": told at once";
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.g.activeEditor() != nullptr; })) << action;
        EXPECT_EQ(told.shown.size(), 1u) << action << ": and once only";
        EXPECT_EQ(qobject_cast<QLineEdit*>(f.g.activeEditor())->text(), QStringLiteral("5.5")) << action;
    }
    EXPECT_EQ(exits, 1);
    // Neither action let the refused 5.5 through: the first row still has its original 35.
    EXPECT_EQ(f.products.fieldByName("RENDIMENTO").valueAt(0).toDouble(), 35);
}

// Where asked, Esc on the row being edited or added gives it up, also from an open cell editor, before the
// window's own Esc; with no row being edited Esc is the window's.
TEST(Grid, EscOnTheRowBeingEditedGivesItUpWhereAsked)
{
    ui::Form window;
    window.setKeyPreview(true);
    // Declared after the window so that the grid, which becomes the window's child, is destroyed
    // before it.
    Fixture f;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&f.g);
    int windowEscapes = 0;
    auto* sair = new QAction(&window);
    sair->setShortcut(Qt::Key_Escape);
    window.addAction(sair);
    QObject::connect(sair, &QAction::triggered, [&] { ++windowEscapes; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    f.g.setEscapeCancelsRow();

    // The appended row is grid row 3. One Esc in its open editor has to close the editor and
    // remove the new row together, bringing the count back from 4 to 3.
    f.products.append();
    QTest::keyClick(f.typeInto(3, 1, "4,5"), Qt::Key_Escape);
    EXPECT_EQ(f.products.recordCount(), 3) << "the new row goes";
    EXPECT_EQ(f.products.state(), db::DataSetState::Browse);
    EXPECT_EQ(f.g.activeEditor(), nullptr);

    // Return stores 4.5 in the row without posting it, so Esc arrives at the grid with no editor
    // open and the cancel has to bring back 12.5. The window's shortcut must not fire in either
    // case.
    QTest::keyClick(f.typeInto(1, 1, "4,5"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.products.state() == db::DataSetState::Edit; }));
    QTest::keyClick(&f.view(), Qt::Key_Escape);
    EXPECT_EQ(f.products.state(), db::DataSetState::Browse);
    EXPECT_EQ(f.products.fieldByName("RENDIMENTO").valueAt(1).toDouble(), 12.5) << "as it was";
    EXPECT_EQ(windowEscapes, 0);

    QTest::keyClick(&f.view(), Qt::Key_Escape);
    EXPECT_EQ(windowEscapes, 1) << "nothing to give up: the window's Esc";

    int cancelled = 0;
    // The callback here merely counts, so the test ends the edit itself afterwards.
    f.g.setEscapeCancelsRow([&] { ++cancelled; });
    f.products.edit();
    QTest::keyClick(&f.view(), Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1) << "the window's own way of giving the row up";
    f.products.cancel();
}

// A cell whose value is calculated or looked up in another dataset is never written: it opens no editor.
TEST(Grid, CalculatedAndLookedUpCellsOpenNoEditor)
{
    grid::MemDataSet types;
    types.addFieldDef("ID", db::DataType::Integer);
    types.addFieldDef("DESCRICAO", db::DataType::String, 20);
    types.addRecord({1, "Traseiro"});
    types.open();
    grid::MemDataSet rows;
    rows.addFieldDef("TIPO", db::DataType::Integer);
    rows.addFieldDef("PESO", db::DataType::Float);
    rows.addCalculatedField("DOBRO", db::DataType::Float);
    rows.addLookupField("DESCRICAO_TIPO", db::DataType::String, &types, "TIPO", "ID", "DESCRICAO");
    rows.onCalcFields = [](db::DataSet& d) {
        d.fieldByName("DOBRO").setValue(d.fieldByName("PESO").asFloat() * 2);
    };
    rows.addRecord({1, 2.5});
    rows.open();
    db::DataSource source;
    source.setDataSet(&rows);
    grid::Grid g;
    g.setDataSource(&source);
    // No columns were added, so the grid makes one per field in the order of definition: type,
    // weight, calculated double, looked-up text. Indexes 2 and 3 are therefore the two that must
    // refuse editing, while 1 shows that an ordinary field remains editable.
    ASSERT_EQ(g.columnCount(), 4);
    const QAbstractItemModel& model = *g.view()->model();
    EXPECT_TRUE(model.index(0, 1).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(model.index(0, 2).flags() & Qt::ItemIsEditable) << "calculated";
    EXPECT_FALSE(model.index(0, 3).flags() & Qt::ItemIsEditable) << "looked up";
    EXPECT_EQ(g.cellText(0, 3), QStringLiteral("Traseiro"));
}

TEST(Grid, RefusalWithoutTextShowsTheGridsOwnText)
{
    Fixture f;
    // Only the flag is set and the text stays empty, so the grid has to supply its own wording
    // both for the cell's error and for the message.
    f.code->onValidate = [](Column&, QVariant&, QString&, bool& error) { error = true; };
    testsupport::ModalAnswers told(testsupport::pressButtons());
    QTest::keyClick(f.typeInto(0, 0, "Q"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.shown.empty(); }));
    EXPECT_EQ(f.g.editorError(), grid::texts::ValidateErrorBuiltIn);
    EXPECT_EQ(told.texts(), QStringList{grid::texts::ValidateErrorBuiltIn});
}

TEST(Grid, F3RunsTheButtonOfAButtonCell)
{
    Fixture f;
    int pressed = 0;
    f.code->onButtonClick = [&](Column& column) {
        ++pressed;
        EXPECT_EQ(&column, f.code);
        f.products.edit();
        f.products.fieldByName("CODIGO").setValue("NEW");
    };
    // Column 1 has a number editor and no button, so F3 does nothing there; column 0 is the one
    // set up with a button.
    f.view().setCurrentIndex(f.cell(1, 1));
    QTest::keyClick(&f.view(), Qt::Key_F3);
    EXPECT_EQ(pressed, 0) << "F3 on a cell without a button";

    f.view().setCurrentIndex(f.cell(1, 0));
    QTest::keyClick(&f.view(), Qt::Key_F3);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(f.g.cellText(1, 0), QStringLiteral("NEW"));

    // With an editor open, the button's value has to replace the uncommitted x in the editor;
    // otherwise a later commit would write x over it.
    QLineEdit* edit = f.typeInto(1, 0, "x");
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(edit->text(), QStringLiteral("NEW")) << "the open editor shows what the button wrote";

    f.code->setButtonEnabled(false);
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(pressed, 2);
}

// A number typed into a cell is read as an edit reads it: a decimal comma, a point refused with the cell's
// error mark (never taken as a thousands point), the value stored left as it was.
TEST(Grid, TypedNumbersAndImmediatePostOfCheckBoxes)
{
    // The stored value of the refused cases is the row's original 12.5. "1.000" is among them
    // because it could mean one or a thousand, so it is refused rather than read either way.
    const struct {
        const char* typed;
        double stored;
        const char* error;
    } cases[] = {
        {"40,25", 40.25, ""},
        {"5.5", 12.5,
         "'5.5' não é um valor numérico válido para o campo 'Rendimento': use a vírgula como separador "
         "decimal (5,5)."},
        {"1.000", 12.5,
         "'1.000' não é um valor numérico válido para o campo 'Rendimento': use a vírgula como separador "
         "decimal (1,000)."},
        {"1,234.5", 12.5,
         "'1,234.5' não é um valor numérico válido para o campo 'Rendimento': use a vírgula como separador "
         "decimal, sem separador de milhar."},
    };
    for (const auto& c : cases) {
        Fixture f;
        QLineEdit* edit = f.typeInto(1, 1, QString::fromUtf8(c.typed));
        ASSERT_TRUE(edit) << c.typed;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed)) << "every key shows";
        const QString error = QString::fromUtf8(c.error);
        testsupport::ModalAnswers told(testsupport::pressButtons());
        QTest::keyClick(edit, Qt::Key_Return);
        // The three conditions must hold together: the expected error, an editor that is open
        // exactly when there is an error, and one message for a refusal or none for 40,25.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return f.g.editorError() == error && (error.isEmpty() != !!f.g.activeEditor()) &&
                   told.shown.size() == (error.isEmpty() ? 0u : 1u);
        })) << c.typed
            << ": " << f.g.editorError().toStdString();
        EXPECT_EQ(told.texts(), error.isEmpty() ? QStringList() : QStringList{error}) << c.typed;
        EXPECT_DOUBLE_EQ(f.products.fieldByName("RENDIMENTO").asFloat(), c.stored) << c.typed;
    }

    Fixture f;
    // The check state is set through the model. With immediate post the row does not wait to be
    // left: it is back in Browse as soon as the call returns.
    f.active->setImmediatePost(true);
    f.view().model()->setData(f.cell(1, 3), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(f.products.state(), db::DataSetState::Browse);
    EXPECT_EQ(f.products.fieldByName("ATIVO").asString(), QStringLiteral("1"));
}

// Without auto-edit a cell takes what is typed only on the row already being edited: elsewhere no editor
// opens, so nothing typed is dropped.
TEST(Grid, WithoutAutoEditOnlyTheRowBeingEditedOpensAnEditor)
{
    Fixture f;
    f.source.setAutoEdit(false);
    f.view().setCurrentIndex(f.cell(1, 1));
    QTest::keyClick(&f.view(), Qt::Key_F2);
    EXPECT_FALSE(f.g.activeEditor());
    QTest::keyClicks(&f.view(), "7");
    EXPECT_FALSE(f.g.activeEditor());
    EXPECT_EQ(f.products.state(), db::DataSetState::Browse);

    // Editing the row by code is what permits the editor. The permission covers that row alone, so
    // the cell above it stays read-only although the dataset is in editing.
    f.products.edit();
    QTest::keyClick(&f.view(), Qt::Key_F2);
    EXPECT_TRUE(f.g.activeEditor());
    f.view().closePersistentEditor(f.cell(1, 1));
    EXPECT_FALSE(f.cell(0, 1).flags() & Qt::ItemIsEditable) << "another row";
}

TEST(Grid, EnterMovesToTheNextCellWhenAsked)
{
    Fixture f;
    f.g.setEnterMovesToNextCell(true);
    QTest::keyClick(f.typeInto(0, 0, "K"), Qt::Key_Return);
    // Both checks run directly after the key, without a wait: the value has to be stored and the
    // current cell moved from column 0 to 1 by then.
    EXPECT_EQ(f.products.fieldByName("CODIGO").asString(), QStringLiteral("K"));
    EXPECT_EQ(f.view().currentIndex().column(), 1);
}

TEST(Grid, AppendsOnlyWhenAsked)
{
    Fixture f;
    // Down on the last row is the case that matters: by default it adds nothing, and with
    // auto-append it starts a new record, shown as grid row 3 after the existing 0 to 2.
    f.products.last();
    QTest::keyClick(&f.view(), Qt::Key_Down);
    EXPECT_EQ(f.products.recordCount(), 3);
    f.g.setAutoAppend(true);
    QTest::keyClick(&f.view(), Qt::Key_Down);
    EXPECT_EQ(f.products.state(), db::DataSetState::Insert);
    EXPECT_EQ(f.view().currentIndex().row(), 3);
}

TEST(Grid, SelectsSeveralRowsAndColoursRows)
{
    Fixture f;
    f.g.setMultiSelect(true);
    f.view().selectionModel()->select(f.cell(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.view().selectionModel()->select(f.cell(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The rows come back in the order they were selected, 2 before 0, not sorted.
    EXPECT_EQ(f.g.selectedRows(), (QList<int>{2, 0}));

    // The hook runs for the row being drawn, which need not be the current one, so it reads the
    // field with valueAt(row). A style it leaves untouched gives no foreground at all, and the
    // view's own colour applies.
    f.g.onCustomDrawCell = [&](int row, const Column&, grid::Style& style) {
        if (f.products.fieldByName("ATIVO").valueAt(row).toString() != QLatin1String("1"))
            style.text = QColor(Qt::red);
    };
    EXPECT_EQ(f.cell(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(f.cell(0, 0).data(Qt::ForegroundRole).isValid());
}

/// The colour painted in the middle of a cell's left margin.
QColor paintedAt(QWidget* widget, QPoint at)
{
    // The point is in the coordinates of the widget given, so cells are sampled on the viewport
    // and titles on their header, not on the whole view.
    return widget->grab().toImage().pixelColor(at);
}

TEST(Grid, TheSheetColoursTheSelectionByFocusTheIndicatorAndTheTitles)
{
    QWidget window;
    Fixture f;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&f.g);
    QLineEdit other;
    layout->addWidget(&other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Each part gets a different colour, so a pixel painted with the wrong style cannot pass by
    // chance.
    grid::StyleSheet sheet;
    sheet.selection = grid::Style{QColor(10, 36, 106), QColor(Qt::white), std::nullopt};
    sheet.inactive = grid::Style{QColor(200, 0, 0), QColor(Qt::white), std::nullopt};
    sheet.indicator = grid::Style{QColor(0, 128, 0), QColor(Qt::black), std::nullopt};
    sheet.header = grid::Style{QColor(222, 222, 188), std::nullopt, std::nullopt};
    f.g.setStyles(sheet);
    f.view().setCurrentIndex(f.cell(1, 0));
    // The sample lies one pixel inside the left edge, clear of the text, and in column 1 while the
    // current cell is in column 0. It therefore shows that the whole row takes the selection
    // colour, not just the current cell.
    const QRect cell = f.view().visualRect(f.cell(1, 1));
    const QPoint margin(cell.left() + 1, cell.center().y());

    f.view().setFocus();
    EXPECT_EQ(paintedAt(f.view().viewport(), margin), QColor(10, 36, 106));

    other.setFocus();
    EXPECT_EQ(paintedAt(f.view().viewport(), margin), QColor(200, 0, 0)) << "same window, focus elsewhere";

    QHeaderView* indicator = f.view().verticalHeader();
    // Sampled four pixels below the top of row 1, the current row, since the section position
    // gives only where it starts.
    EXPECT_EQ(paintedAt(indicator, {indicator->width() / 2, indicator->sectionViewportPosition(1) + 4}),
              QColor(0, 128, 0));
    QHeaderView* titles = f.view().horizontalHeader();
    EXPECT_EQ(paintedAt(titles, {titles->sectionViewportPosition(1) + 4, 2}), QColor(222, 222, 188));
}

TEST(Grid, TitleClicksAndBands)
{
    Fixture f;
    QString clicked;
    f.g.onTitleClick = [&](Column& column) { clicked = column.caption(); };
    // Emitting the header's signal stands in for a mouse click on title 1, so no coordinates are
    // involved.
    emit f.view().horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, QStringLiteral("Rendimento"));

    // Three columns move to the second band and the first keeps its default. After the refresh,
    // column 1 must begin exactly where column 0 ends, so banding leaves no gap between them.
    f.g.setBands({"Produto", "Rendimentos"});
    f.yield->setBand(1);
    f.type->setBand(1);
    f.active->setBand(1);
    f.g.refreshColumns();
    const QHeaderView* header = f.view().horizontalHeader();
    EXPECT_EQ(header->sectionViewportPosition(1),
              header->sectionViewportPosition(0) + header->sectionSize(0));
}

TEST(Grid, ShowsEveryFieldWithoutColumnsOfItsOwn)
{
    grid::MemDataSet data;
    data.addFieldDef("ROWID", db::DataType::String);
    data.addFieldDef("NOME", db::DataType::String);
    data.addRecord({"r1", "x"});
    db::DataSource source;
    source.setDataSet(&data);
    grid::Grid g;
    g.setDataSource(&source);
    data.open();
    ASSERT_EQ(g.columnCount(), 2);
    EXPECT_EQ(g.column(1).caption(), QStringLiteral("NOME"));
    // The old record has two values, so the records are cleared when a third field is defined.
    // Reopening has to rebuild the columns from the fields, giving three instead of the two made
    // on the first open.
    data.close();
    data.addFieldDef("OUTRO", db::DataType::Integer);
    data.clearRecords();
    data.open();
    EXPECT_EQ(g.columnCount(), 3) << "rebuilt on each open";
}

} // namespace

TEST(Grid, DrawsOverACellAndReportsACellClickOnItsRow)
{
    Fixture f;
    QList<std::pair<int, QRect>> desenhadas;
    f.g.onDrawColumnCell = [&](QPainter& painter, const QRect& rect, int row, const Column& column) {
        if (&column != f.code)
            return;
        desenhadas.append({row, rect});
        painter.fillRect(rect.left() + 40, rect.top() + 2, 4, 4, Qt::red);
    };
    // repaint() paints before it returns, so the list can be checked at once. Three rows give
    // three calls for the one column that passes the filter.
    f.view().viewport()->repaint();
    ASSERT_EQ(desenhadas.size(), 3);
    EXPECT_EQ(desenhadas[1].second, f.view().visualRect(f.cell(1, 0)));
    const QImage imagem = f.view().viewport()->grab().toImage();
    // The mark is a 4 by 4 square starting at (40, 2) in the cell, so (41, 3) lies inside it. The
    // point is scaled by the device pixel ratio because the image is counted in physical pixels.
    const QPoint marca = desenhadas[1].second.topLeft() + QPoint(41, 3);
    EXPECT_EQ(imagem.pixelColor(marca * imagem.devicePixelRatio()), QColor(Qt::red));

    QList<std::pair<int, QString>> cliques;
    f.g.onCellClick = [&](int row, Column& column) {
        cliques.append({row, column.fieldName()});
        // The dataset must already be on the clicked row when the handler runs. currentRow()
        // counts from zero like the grid, unlike recNo().
        EXPECT_EQ(f.products.currentRow(), row);
    };
    QTest::mouseClick(f.view().viewport(), Qt::LeftButton, {}, f.view().visualRect(f.cell(2, 1)).center());
    EXPECT_EQ(cliques, (QList<std::pair<int, QString>>{{2, QStringLiteral("RENDIMENTO")}}));
}

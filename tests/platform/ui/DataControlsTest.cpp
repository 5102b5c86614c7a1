/*
 * Drives data-bound controls with real focus changes and key events, and checks both what reaches
 * the dataset and what the controls show afterwards. Typed text goes to its field when the focus
 * leaves the control or the record is posted, while a choice in a list, check box or radio group
 * is stored at once. Refusals raised on the way out of a control end up in the fixture's list of
 * reported messages, where a test can read them. The FieldText tests call the conversion directly,
 * without a window, to check parsing, limits and translated messages. The last two tests cover a
 * radio group without a field and the binding of controls to data sources.
 */
#include <functional>

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "DemoWindow.h"
#include "TestDatabase.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "i18n/Dispatcher.h"
#include "i18n/ProcessLanguage.h"
#include "ui/DbCheckBox.h"
#include "ui/DbComboBox.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupComboBox.h"
#include "ui/DbMemo.h"
#include "ui/DbRadioGroup.h"
#include "ui/FieldText.h"
#include "ui/Focus.h"

namespace {

class DataControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this fixture but is held by the application object, so TearDown has
        // to clear it before the fixture is destroyed.
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
        window.show();
        // Keyboard focus takes effect only in an active window. Without this wait the focus-out
        // writes that most tests rely on might not happen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.Q_Tipo.open();
        window.MainTable.open();
    }
    void TearDown() override { ui::application().setExceptionHandler({}); }
    QString field(const char* name) { return window.MainTable.fieldByName(name).asString(); }
    // Leaves the cursor and selection as the caller set them, so a caller selects all to replace a
    // text, or puts the cursor at 0 to type over a mask. Taking the focus also makes the control
    // that had it write its field.
    void type(QWidget* control, const QString& text)
    {
        control->setFocus();
        QTest::keyClicks(control, text);
    }

    DemoWindow window{testsupport::testDatabase().conninfo()};
    // Messages of the exceptions that reached the application's handler, in order. Tests check the
    // size before reading an entry, so that a missing refusal fails cleanly instead of reading
    // past the end.
    std::vector<std::string> reported;
};

TEST_F(DataControls, FollowTheDatasetThroughScroll)
{
    // The first record has a value in every bound field, while the second leaves the time, weight
    // and memo empty. A control that failed to refresh on next() would therefore still show the
    // first record's text.
    EXPECT_EQ(window.edtNome->text(), "ALFA");
    EXPECT_EQ(window.edtHora->text(), "06:30");
    EXPECT_EQ(window.edtPeso->text(), "12,50");
    EXPECT_EQ(window.edtData->text(), "01/03/2024");
    EXPECT_EQ(window.memObs->toPlainText(), "nota");
    EXPECT_TRUE(window.chkAtivo->isChecked());
    EXPECT_EQ(window.rgTipo->itemIndex(), 0);
    EXPECT_EQ(window.cbUnidade->currentText(), "Kg");
    EXPECT_EQ(window.cbTipo->currentText(), "Diferença") << "the caption of the stored code";
    EXPECT_EQ(window.lcbTipo->currentText(), "Entrada") << "the display text of the key";
    EXPECT_EQ(window.lblCodigo->text(), "1");

    window.MainTable.next();
    EXPECT_EQ(window.edtNome->text(), "BETA");
    EXPECT_EQ(window.edtHora->text(), ":") << "an empty masked edit keeps only its literals";
    EXPECT_EQ(window.edtPeso->text(), "");
    EXPECT_EQ(window.memObs->toPlainText(), "");
    EXPECT_FALSE(window.chkAtivo->isChecked());
    EXPECT_EQ(window.rgTipo->itemIndex(), 1);
    EXPECT_EQ(window.cbUnidade->currentText(), "Un");
    EXPECT_EQ(window.cbTipo->currentText(), "Rendimento");
    EXPECT_EQ(window.lcbTipo->currentText(), "Saída");

    // Closing leaves no record to show: edits go empty and the lookup has no current item, which a
    // combo box reports as index -1.
    window.MainTable.close();
    EXPECT_EQ(window.edtNome->text(), "");
    EXPECT_EQ(window.lcbTipo->currentIndex(), -1);
}

TEST_F(DataControls, TypingEditsTheRecordAndExitWritesTheField)
{
    window.edtNome->selectAll();
    type(window.edtNome, "gama");
    // The first key put the dataset into editing by itself; the test never calls edit(). The text
    // is upper-cased as it is typed, but the field keeps its old value until the focus leaves.
    EXPECT_EQ(window.MainTable.state(), db::DataSetState::Edit);
    EXPECT_EQ(window.edtNome->text(), "GAMA");
    EXPECT_EQ(field("nome"), "ALFA") << "written on exit";

    QTest::keyClick(window.edtNome, Qt::Key_Tab);
    EXPECT_EQ(field("nome"), "GAMA");

    // Each type() below moves the focus on and so writes the edit before it. Only the memo, being
    // last, needs a Tab of its own. The comma typed in 1234,5 becomes the point of the stored
    // 1234.5.
    window.edtPeso->selectAll();
    type(window.edtPeso, "1234,5");
    // A masked edit already holds its separators, so typing starts at position 0 and gives digits
    // only: 0745 fills 07:45 and 15042024 fills 15/04/2024.
    window.edtHora->setCursorPosition(0);
    type(window.edtHora, "0745");
    window.edtData->setCursorPosition(0);
    type(window.edtData, "15042024");
    window.memObs->selectAll();
    type(window.memObs, "linha");
    QTest::keyClick(window.memObs, Qt::Key_Tab);
    EXPECT_EQ(window.MainTable.fieldByName("peso").asDecimalText(), "1234.5");
    EXPECT_EQ(field("hora"), "07:45");
    EXPECT_EQ(window.MainTable.fieldByName("data").asDate(), QDate(2024, 4, 15));
    EXPECT_EQ(field("obs"), "linha");
}

// Away from the focus an edit shows its field as the field displays it; with the focus, the plain value to
// type over.
TEST_F(DataControls, AnEditShowsTheDisplayFormatUnlessItHasTheFocus)
{
    window.MainTable.fieldByName("peso").setDisplayFormat("##,###,##0.000");
    // Moving away and back makes the edit read its field again, now through the new format. The
    // pattern is written with a comma for thousands and a point for decimals, but the result shows
    // them the other way round: 1234.5 appears as 1.234,500.
    window.MainTable.next();
    window.MainTable.prior();
    EXPECT_EQ(window.edtPeso->text(), "12,500");
    window.edtPeso->setFocus();
    // Taking the focus swaps the formatted text for the plain one, so the three decimals of the
    // format drop back to the two of the value.
    EXPECT_EQ(window.edtPeso->text(), "12,50");
    window.edtPeso->selectAll();
    type(window.edtPeso, "1234,5");
    QTest::keyClick(window.edtPeso, Qt::Key_Tab);
    EXPECT_EQ(window.MainTable.fieldByName("peso").asDecimalText(), "1234.5");
    EXPECT_EQ(window.edtPeso->text(), "1.234,500");

    // A refused value stays as typed, with the focus.
    window.edtPeso->setFocus();
    window.edtPeso->selectAll();
    // The point is not taken as a decimal separator, nor dropped to give 25. The field keeps the
    // 1234.5 written before, and the message suggests the same number with a comma.
    type(window.edtPeso, "2.5");
    QTest::keyClick(window.edtPeso, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.edtPeso);
    EXPECT_EQ(window.edtPeso->text(), "2.5");
    EXPECT_EQ(window.MainTable.fieldByName("peso").asDecimalText(), "1234.5");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "'2.5' não é um valor numérico válido para o campo 'peso': use a vírgula como "
                           "separador decimal (2,5).");
}

// The length is counted in characters, as the server counts them: six emoji fit a varchar(6).
TEST_F(DataControls, ATextEditTakesNoMoreThanItsColumnsLength)
{
    window.edtNome->setFocus();
    window.edtNome->selectAll();
    // Each emoji is two QChars, so a limit counted in QChars would stop at three of them instead
    // of six. The pair is sent as the text of a single key event, because keyClicks() would send
    // it one QChar at a time. The seventh emoji must be refused.
    for (int i = 0; i < 7; ++i)
        QTest::sendKeyEvent(QTest::Click, window.edtNome, Qt::Key_unknown, QStringLiteral("😀"),
                            Qt::NoModifier);
    EXPECT_EQ(window.edtNome->text(), QStringLiteral("😀😀😀😀😀😀"));
    window.edtNome->selectAll();
    // Seven letters typed for six places: the last one is dropped and the rest stay.
    type(window.edtNome, "epsilon");
    EXPECT_EQ(window.edtNome->text(), "EPSILO");
    QTest::keyClick(window.edtNome, Qt::Key_Tab);
    EXPECT_EQ(field("nome"), "EPSILO");
}

TEST_F(DataControls, ChoicesAreStoredAtOnce)
{
    // The field is read straight after each choice, with no Tab and no post() in between. The box
    // starts out checked, so one click stores 0.
    window.chkAtivo->click();
    EXPECT_EQ(field("ativo"), "0");
    window.rgTipo->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(field("tipo"), "R");
    window.cbUnidade->setCurrentIndex(1);
    // Qt emits activated() only when a user picks an item, not on setCurrentIndex(), so the test
    // emits it to stand for the user's choice.
    emit window.cbUnidade->activated(1);
    EXPECT_EQ(field("unidade"), "Un");
    QSignalSpy chosen(window.cbTipo, &ui::DbComboBox::itemChosen);
    window.cbTipo->setCurrentIndex(0);
    emit window.cbTipo->activated(0);
    EXPECT_EQ(field("tipo"), "D") << "the item's code, not its caption";
    // The radio group shows the same field as cbTipo. It was on index 1 after the click that
    // stored R, and storing D through the combo box moves it back to 0.
    EXPECT_EQ(window.rgTipo->itemIndex(), 0);
    EXPECT_EQ(chosen.count(), 1) << "told once the choice is stored";
    // The current index is not set beforehand here: the row passed with the signal decides the key
    // that is stored, and the box then shows that row's text.
    emit window.lcbTipo->activated(1);
    EXPECT_EQ(window.MainTable.fieldByName("id_tipo").asInteger(), 2);
    EXPECT_EQ(window.lcbTipo->currentText(), "Saída");
}

// A lookup list of several fields drops down as a table, a column for each under its caption, as wide as its
// columns; the box shows the first field, and the row clicked in the drop-down stores its key.
TEST_F(DataControls, ALookupListOfSeveralFieldsDropsDownInColumns)
{
    window.lcbTipo->setListField("descricao;codigo");
    window.lcbTipo->setListCaptions({"Tipo", "Código"});
    // Changing the list fields must not lose the current record's choice: the box still shows the
    // first of them for the stored key.
    EXPECT_EQ(window.lcbTipo->currentText(), "Entrada");
    // F4 is the combo box's own key for opening the drop-down. The test then waits for the popup
    // window, since the width and the click position below need a view that is laid out.
    QTest::keyClick(window.lcbTipo, Qt::Key_F4);
    auto* lista = qobject_cast<QTableView*>(window.lcbTipo->view());
    ASSERT_TRUE(lista);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
    const QAbstractItemModel& linhas = *lista->model();
    EXPECT_EQ(linhas.headerData(0, Qt::Horizontal).toString(), "Tipo");
    EXPECT_EQ(linhas.headerData(1, Qt::Horizontal).toString(), "Código");
    EXPECT_TRUE(lista->horizontalHeader()->isVisible());
    ASSERT_EQ(linhas.rowCount(), 2);
    EXPECT_EQ(linhas.index(1, 0).data().toString(), "Saída");
    EXPECT_EQ(linhas.index(1, 1).data().toString(), "2");
    EXPECT_GE(lista->viewport()->width(), lista->horizontalHeader()->length()) << "every column shows";
    // The click lands in the second column on purpose: the whole row is the choice, not just the
    // cell whose text the box shows. It must also close the drop-down and store the key 2.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(linhas.index(1, 1)).center());
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(window.MainTable.fieldByName("id_tipo").asInteger(), 2);
    EXPECT_EQ(window.lcbTipo->currentText(), "Saída");
}

// An editable combo box (a drop-down edit) shows any stored text and stores what is typed, within the
// column's length, as the focus leaves it.
TEST_F(DataControls, ADropDownEditStoresWhatIsTyped)
{
    window.cbUnidade->setEditable(true);
    window.MainTable.next();
    EXPECT_EQ(window.cbUnidade->currentText(), "Un");
    // A field set from code needs the record in editing first, whereas typing into a control
    // starts that by itself.
    window.MainTable.edit();
    window.MainTable.fieldByName("unidade").setValue("Cx");
    EXPECT_EQ(window.cbUnidade->currentText(), "Cx") << "a text that is no entry";
    window.cbUnidade->setFocus();
    window.cbUnidade->lineEdit()->selectAll();
    // Six letters are typed but only four stay, so the limit of the column holds for the text part
    // of the combo box as well as for a plain edit.
    QTest::keyClicks(window.cbUnidade, "Caixas");
    EXPECT_EQ(window.cbUnidade->currentText(), "Caix");
    QTest::keyClick(window.cbUnidade, Qt::Key_Tab);
    EXPECT_EQ(field("unidade"), "Caix");
}

TEST_F(DataControls, CancelPutsBackAndPostWritesWhatTheFocusedEditHolds)
{
    window.edtNome->selectAll();
    type(window.edtNome, "delta");
    // The typed text has not reached the field yet. cancel() must still discard it from the edit,
    // or the next focus change would write it to the record.
    window.MainTable.cancel();
    EXPECT_EQ(window.edtNome->text(), "ALFA");

    window.edtNome->selectAll();
    type(window.edtNome, "delta");
    // The focus is still in the edit, so no exit has written the field. post() has to collect the
    // pending text first; otherwise the record would be saved with ALFA.
    window.MainTable.post();
    EXPECT_EQ(window.MainTable.state(), db::DataSetState::Browse);
    EXPECT_EQ(field("nome"), "DELTA");
}

TEST_F(DataControls, AValueTheFieldRefusesKeepsTheFocusAndTheTypedText)
{
    window.edtData->setCursorPosition(0);
    // The mask accepts these keys because all of them are digits. It is the conversion to a date,
    // on leaving the edit, that refuses 31 February.
    type(window.edtData, "31022024");
    QTest::keyClick(window.edtData, Qt::Key_Tab);
    // The focus stays where the error is, and the text stays as typed, so that it can be corrected
    // rather than entered again.
    EXPECT_EQ(QApplication::focusWidget(), window.edtData);
    EXPECT_EQ(window.edtData->text(), "31/02/2024");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "'31/02/2024' não é uma data válida");
}

// A field with a conversion of its own takes the text typed for it, as typed, in place of the usual one.
TEST_F(DataControls, AFieldsOwnConversionTakesWhatIsTyped)
{
    db::Field& nome = window.MainTable.fieldByName("nome");
    QStringList typed;
    // The handler replaces the usual conversion and must set the field itself. It sees the text
    // after the edit's upper-casing but before trimming, so " gama" arrives as " GAMA" and is
    // stored as "gama".
    nome.onSetText = [&](db::Field& f, const QString& text) {
        typed << text;
        f.setAsString(text.trimmed().toLower());
    };
    window.edtNome->selectAll();
    type(window.edtNome, " gama");
    QTest::keyClick(window.edtNome, Qt::Key_Tab);
    // The list compares equal only if the handler ran exactly once, so leaving the edit must not
    // write the field twice.
    EXPECT_EQ(typed, QStringList{" GAMA"});
    EXPECT_EQ(field("nome"), "gama");
    // The edit shows what the field now holds, not what was typed, and its upper-casing does not
    // apply to text coming from the field.
    EXPECT_EQ(window.edtNome->text(), "gama");
}

// An edit takes no typing where its record cannot be edited (a read-only dataset, a record not in editing
// whose data source does not edit on its own, a link made read-only, as a read-only view makes it): it is
// read-only there, so nothing is typed to be dropped. What the window makes it holds otherwise.
TEST_F(DataControls, NothingCanBeTypedWhereTheRecordCannotBeEdited)
{
    // The link between control and field is a child object of the control, which is how the test
    // reaches it to make it read-only.
    ui::FieldLink* nome = window.edtNome->findChild<ui::FieldLink*>();
    ui::FieldLink* obs = window.memObs->findChild<ui::FieldLink*>();
    // Each lock must undo with false exactly what it did with true, because the cases run one
    // after another on the same window. A lock left on would make the next case pass for the wrong
    // reason.
    const struct {
        const char* where;
        std::function<void(bool)> lock;
    } cases[] = {
        {"read-only dataset",
         [&](bool on) {
             // The flag is changed while the dataset is closed. Opening it again returns to the
             // first record, so the loop can expect ALFA and nota in every case.
             window.MainTable.close();
             window.MainTable.setReadOnly(on);
             window.MainTable.open();
         }},
        {"no auto-edit",
         [&](bool on) {
             window.DS_MainTable.setAutoEdit(!on);
             window.MainTable.close();
             window.MainTable.open();
         }},
        {"read-only link",
         [&](bool on) {
             nome->setReadOnly(on);
             obs->setReadOnly(on);
         }},
    };
    for (const auto& c : cases) {
        c.lock(true);
        EXPECT_TRUE(window.edtNome->isReadOnly()) << c.where;
        EXPECT_TRUE(window.memObs->isReadOnly()) << c.where;
        type(window.edtNome, "x");
        type(window.memObs, "y");
        EXPECT_EQ(window.edtNome->text(), "ALFA") << c.where;
        EXPECT_EQ(window.memObs->toPlainText(), "nota") << c.where;
        // A refused key must not put the record into editing either: the state would otherwise
        // change although no text did.
        EXPECT_EQ(window.MainTable.state(), db::DataSetState::Browse) << c.where;
        c.lock(false);
        EXPECT_FALSE(window.edtNome->isReadOnly()) << c.where;
    }

    // Two reasons for being read-only overlap here, the window's setting and the link's. Lifting
    // the link's must bring back the window's true, not simply make the edit writable.
    window.edtNome->setReadOnly(true);
    nome->setReadOnly(true);
    nome->setReadOnly(false);
    EXPECT_TRUE(window.edtNome->isReadOnly()) << "the window's own setting comes back";
    // Editing starts before auto-edit is switched off, so the record is already open for changes
    // when the window lifts its own setting.
    window.MainTable.edit();
    window.DS_MainTable.setAutoEdit(false);
    window.edtNome->setReadOnly(false);
    EXPECT_FALSE(window.edtNome->isReadOnly()) << "a record in editing takes typing without auto-edit";
}

// A number is typed with the characters of a number, points on either side of the decimal comma included,
// so that a point typed after the comma shows and is refused naming the field, never dropped at the key.
TEST_F(DataControls, APointTypedAnywhereInANumberShowsAndIsRefused)
{
    window.edtPeso->setFocus();
    window.edtPeso->selectAll();
    // Both separators are typed, in the order of an English number. The key filter lets them
    // through, so the text is refused as a whole when the focus leaves.
    QTest::keyClicks(window.edtPeso, "1,234.5");
    EXPECT_EQ(window.edtPeso->text(), "1,234.5");
    QTest::keyClick(window.edtPeso, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.edtPeso);
    EXPECT_EQ(window.edtPeso->text(), "1,234.5");
    ASSERT_EQ(reported.size(), 1u);
    // The message offers no corrected number here, unlike the one for 2.5: with a comma and a
    // point present, it only states how to write one.
    EXPECT_EQ(reported[0], "'1,234.5' não é um valor numérico válido para o campo 'peso': use a vírgula como "
                           "separador decimal, sem separador de milhar.");
    EXPECT_EQ(field("peso"), "12.50");
}

// A dialog's own edit or pick list, bound to no data source (a destination typed, a source picked), is a
// plain control: what the user types or picks stays, within the limits the form gives it.
TEST_F(DataControls, ControlsBoundToNoSourceKeepWhatTheUserTypesOrPicks)
{
    QWidget dialog;
    auto* destino = new ui::DbLineEdit(&dialog);
    // The two limits work together without a field to supply them: "pc9-abc" is upper-cased and
    // cut at five characters, giving "PC9-A".
    destino->setUpperCase(true);
    destino->setMaxLength(5);
    auto* memo = new ui::DbMemo(&dialog);
    auto* origem = new ui::DbLookupComboBox(&dialog);
    origem->setKeyField("codigo");
    origem->setListField("descricao");
    // This sets only where the list comes from; no data source or field is given for storing the
    // choice. Its rows come from the query that SetUp opened.
    origem->setListSource(&window.DS_Tipo);
    auto* lista = new ui::DbComboBox(&dialog);
    lista->addItems({"Um", "Dois"});
    auto* marca = new ui::DbCheckBox(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* control : std::initializer_list<QWidget*>{destino, memo, origem, lista, marca})
        layout->addWidget(control);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    type(destino, "pc9-abc");
    EXPECT_EQ(destino->text(), "PC9-A");
    type(memo, "linha");
    EXPECT_EQ(memo->toPlainText(), "linha");
    QSignalSpy chosen(lista, &ui::DbComboBox::itemChosen);
    for (QComboBox* combo : {static_cast<QComboBox*>(origem), static_cast<QComboBox*>(lista)}) {
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        // With no field to read back from, a control that refreshed itself after the choice would
        // fall back to its old index. Both kinds of combo box must stay on 1.
        EXPECT_EQ(combo->currentIndex(), 1) << combo->metaObject()->className();
    }
    // The key of the row stays available as the item's data, so a dialog can read the picked 2
    // without any field.
    EXPECT_EQ(origem->currentData().toInt(), 2);
    EXPECT_EQ(chosen.count(), 1);
    marca->click();
    EXPECT_TRUE(marca->isChecked());
    EXPECT_TRUE(reported.empty());
}

// Every typed number is read one way (decimal comma; a point refused, never taken as a thousands point)
// and within what its column keeps; a text within its length in characters and, on one line, without
// control characters. A refusal names the field and leaves its value as it was.
TEST(FieldText, TypedValuesAreReadOneWayOrRefusedNamingTheField)
{
    db::Database database;
    database.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
    db::Query row;
    row.setDatabase(&database);
    // The declared types set the limits tested below: numeric(5,2) has five digits with two after
    // the comma, so it reaches 999,99, while numeric(5) is whole and reaches 99999. A bare numeric
    // has no limit. The select names no table, and the row is only edited, never posted.
    row.setSql({"select 1.5::numeric(5,2) rendimento, 7::numeric(5) tamanho, 10::numeric(9,0) familia,",
                "       2::numeric livre, 3::int4 inteiro, 1.25::float8 real, 'abc'::varchar(3) texto"});
    row.setCachedUpdates(true);
    row.open();
    row.edit();
    const QString thirty = QStringLiteral("123456789012345678901234567890");
    // Typed values use the decimal comma, stored ones the point. A null refusal means the value
    // must be accepted; otherwise it is a part of the expected message, which need not be the
    // whole.
    struct Case {
        const char* field;
        QString typed;
        QString stored; // as the field then holds it; the same as before when refused
        const char* refusal;
    };
    // Pairs of cases mark the edges. 0099999 fits five digits because leading zeros do not count,
    // and 1,0 is whole while 1,5 is not. 1.000 is refused rather than read as either one or a
    // thousand. The int4 column takes -2147483648 but not 2147483648, one above its maximum. The
    // thirty digits must be kept exactly where there is no limit, and be refused for their range,
    // not their form, where there is one.
    const Case cases[] = {
        {"rendimento", "5,5", "5.5", nullptr},
        {"rendimento", " -0,50 ", "-0.5", nullptr},
        {"rendimento", "5.5", "1.5",
         "'5.5' não é um valor numérico válido para o campo 'rendimento': use a vírgula como separador "
         "decimal (5,5)."},
        {"rendimento", "1.000", "1.5", "'1.000' não é um valor numérico válido"},
        {"rendimento", "5,255", "1.5",
         "'5,255' não é um valor válido para o campo 'rendimento': no máximo 2"},
        {"rendimento", "1000", "1.5", "O intervalo permitido é de -999,99 a 999,99."},
        {"rendimento", "", "", nullptr},
        {"tamanho", "1,5", "7", "'1,5' não é um valor inteiro válido para o campo 'tamanho'."},
        {"tamanho", "123456", "7", "O intervalo permitido é de -99999 a 99999."},
        {"tamanho", "0099999", "99999", nullptr},
        {"tamanho", "1,0", "1", nullptr},
        {"familia", "61,5", "10", "'61,5' não é um valor inteiro válido para o campo 'familia'."},
        {"familia", "5.5", "10", "'5.5' não é um valor inteiro válido para o campo 'familia'."},
        {"familia", "1.000", "10", "'1.000' não é um valor inteiro válido para o campo 'familia'."},
        {"inteiro", "5.5", "3", "'5.5' não é um valor inteiro válido para o campo 'inteiro'."},
        {"familia", thirty, "10", "O intervalo permitido é de -999999999 a 999999999."},
        {"livre", thirty, thirty, nullptr},
        {"livre", "1,5", "1.5", nullptr},
        {"livre", "abc", "2", "'abc' não é um valor numérico válido"},
        {"inteiro", "2147483648", "3", "O intervalo permitido é de -2147483648 a 2147483647."},
        {"inteiro", "-2147483648", "-2147483648", nullptr},
        {"real", "1,25", "1.25", nullptr},
        {"texto", "😀😀😀", "😀😀😀", nullptr},
        {"texto", "😀😀😀😀", "abc", "O campo 'texto' aceita no máximo 3 caracteres; o texto informado tem 4."},
        {"texto", "a\tb", "abc", "O campo 'texto' não aceita caracteres de controle"},
    };
    for (const Case& c : cases) {
        db::Field& field = row.fieldByName(c.field);
        // The value is saved and put back after each case, so every case starts from what the
        // select returned and the order of the table does not matter.
        const QVariant before = field.value();
        std::string refusal;
        try {
            ui::setFieldText(field, c.typed);
        } catch (const db::DatabaseError& error) {
            refusal = error.what();
        }
        const std::string trace = std::string(c.field) + " " + c.typed.toStdString();
        // An unexpected acceptance leaves refusal empty, which contains no expected text and so
        // fails here as well.
        if (c.refusal)
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << trace << ": " << refusal;
        else
            EXPECT_EQ(refusal, "") << trace;
        const QString stored = db::isNumber(field.dataType()) ? field.asDecimalText() : field.asString();
        EXPECT_EQ(stored, c.stored) << trace;
        field.setValue(before);
    }
}

// A refusal is told in the session's language, the field's name and the limits put in as they are.
TEST(FieldText, RefusalsAreToldInTheSessionsLanguage)
{
    db::Database database;
    database.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
    db::Query row;
    row.setDatabase(&database);
    row.setSql({"select 1.5::numeric(5,2) rendimento, 10::numeric(9,0) familia, 'abc'::varchar(3) texto"});
    row.setCachedUpdates(true);
    row.open();
    row.edit();
    // Returns an empty string when the value is accepted, so a missing refusal shows up as a
    // difference in the compared lists.
    const auto refusal = [&row](const char* field, const QString& typed) {
        try {
            ui::setFieldText(row.fieldByName(field), typed);
        } catch (const db::DatabaseError& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    // The messages stand in the order of the calls in the loop below. Only the wording changes
    // with the language: field names stay as they are, and numbers keep the decimal comma even in
    // English.
    const struct {
        int language;
        QStringList told;
    } languages[] = {
        {i18n::Portuguese,
         {"'5.5' não é um valor numérico válido para o campo 'rendimento': use a vírgula como separador "
          "decimal (5,5).",
          "'5.5' não é um valor inteiro válido para o campo 'familia'.",
          "'5,255' não é um valor válido para o campo 'rendimento': no máximo 2 casas decimais.",
          "'1000' não é um valor válido para o campo 'rendimento'. O intervalo permitido é de -999,99 a "
          "999,99.",
          "O campo 'texto' aceita no máximo 3 caracteres; o texto informado tem 4."}},
        {i18n::Spanish,
         {"'5.5' no es un valor numérico válido para el campo 'rendimento': use la coma como separador "
          "decimal (5,5).",
          "'5.5' no es un valor entero válido para el campo 'familia'.",
          "'5,255' no es un valor válido para el campo 'rendimento': como máximo 2 decimales.",
          "'1000' no es un valor válido para el campo 'rendimento'. El intervalo permitido es de -999,99 a "
          "999,99.",
          "El campo 'texto' acepta como máximo 3 caracteres; el texto informado tiene 4."}},
        {i18n::English,
         {"'5.5' is not a valid number for the field 'rendimento': use a comma as the decimal separator "
          "(5,5).",
          "'5.5' is not a valid whole number for the field 'familia'.",
          "'5,255' is not a valid value for the field 'rendimento': at most 2 decimals.",
          "'1000' is not a valid value for the field 'rendimento'. The allowed range is -999,99 to 999,99.",
          "The field 'texto' takes at most 3 characters; the text given has 4."}},
    };
    // The language belongs to the whole process, so it is set back on leaving the test, however it
    // ends. Other tests expect Portuguese messages.
    const auto portuguese = qScopeGuard([] { i18n::setProcessLanguage(i18n::Portuguese); });
    for (const auto& l : languages) {
        i18n::setProcessLanguage(l.language);
        // The language is set before these calls because the text is made when the value is
        // refused. A refusal leaves the field unchanged, so the same row serves all three
        // languages.
        const QStringList told = {refusal("rendimento", "5.5"), refusal("familia", "5.5"),
                                  refusal("rendimento", "5,255"), refusal("rendimento", "1000"),
                                  refusal("texto", "abcd")};
        EXPECT_EQ(told, l.told) << "language " << l.language;
    }
}

TEST(DbRadioGroup, WithoutAFieldKeepsTheUsersChoice)
{
    ui::DbRadioGroup filtro;
    // The index is given while there are no buttons to check, so the group has to remember it and
    // apply it once the items exist.
    filtro.setItemIndex(0);
    filtro.setItems({"Ativos", "Inativos"});
    EXPECT_EQ(filtro.itemIndex(), 0) << "checked before its items were set, as a form sets them";
    // Watching starts after the setup, so the count covers the user's click alone, which carries
    // the index of the clicked button.
    QSignalSpy clicked(&filtro, &ui::DbRadioGroup::itemClicked);
    filtro.findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(filtro.itemIndex(), 1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
}

// One call per data source binds the controls that name a field and have none yet: an inner area bound
// first keeps its own source.
TEST(BindDataControls, BindsTheControlsThatNameAFieldAndHaveNoSourceYet)
{
    QWidget area;
    auto* inner = new QGroupBox(&area);
    auto* ofInner = new ui::DbLineEdit(inner);
    ofInner->setDataField("a");
    auto* ofArea = new ui::DbLineEdit(&area);
    ofArea->setDataField("b");
    auto* unnamed = new ui::DbLineEdit(&area);
    db::DataSource first;
    db::DataSource second;
    // The order matters: the outer area contains the inner box, so the second call also meets the
    // inner edit and passes over it because it already has a source. Binding the area first would
    // give that edit the second source.
    ui::bindDataControls(inner, &first);
    ui::bindDataControls(&area, &second);
    EXPECT_EQ(ofInner->dataSource(), &first);
    EXPECT_EQ(ofArea->dataSource(), &second);
    // An edit that names no field is left unbound even though it lies inside the area, so plain
    // controls can share a form with bound ones.
    EXPECT_EQ(unnamed->dataSource(), nullptr);
}

} // namespace

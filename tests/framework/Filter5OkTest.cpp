/*
 * Checks that a dialog cannot be left, by any of the ways tried, while the exit handler of its
 * focused edit refuses the value. CodeDialog binds an edit to a one-row query, and runDialog opens
 * it, types a code and tries to leave. The result is mrOk when the dialog closed through OK and -1
 * when the helper had to stop it. An exception handler set by the fixture counts the refusals
 * reported.
 */
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "C_Filter5.h"
#include "ModalAnswers.h"
#include "TestDatabase.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/UpdateSql.h" // Query.h needs it complete
#include "ui/DbLineEdit.h"
#include "ui/Focus.h"

namespace {

/// A dialog with a code edit bound to a query field whose exit handler refuses the code 0, and an
/// unbound edit to move to.
class CodeDialog : public TFilter5 {
public:
    explicit CodeDialog(QWidget* owner)
        : TFilter5(owner)
        , edtCodigo(new ui::DbLineEdit(ClientArea))
        , other(new ui::DbLineEdit(ClientArea))
    {
        auto* layout = new QVBoxLayout(ClientArea);
        layout->addWidget(edtCodigo);
        layout->addWidget(other);
        Data_Base.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        Q_Codigo.setDatabase(&Data_Base);
        Q_Codigo.setSql({"select 5 as codigo"});
        // The select has no table behind it, so a typed value can live only in the query's cache,
        // where the test reads it back.
        Q_Codigo.setCachedUpdates(true);
        DS_Codigo.setDataSet(&Q_Codigo);
        edtCodigo->setDataSource(&DS_Codigo);
        edtCodigo->setDataField("codigo");
        Q_Codigo.open();
        ui::setOnExit(edtCodigo, [this] {
            // Counted before the check, so a refused exit counts too.
            ++exits;
            if (Q_Codigo.fieldByName("codigo").asInteger() == 0)
                throw db::DatabaseError("Código inválido");
        });
    }
    db::Database Data_Base;
    db::Query Q_Codigo;
    db::DataSource DS_Codigo;
    ui::DbLineEdit* edtCodigo;
    ui::DbLineEdit* other;
    int exits = 0;
};

/// Types `code` into the dialog's edit, then runs `leave`; stops the dialog when it is still open.
int runDialog(CodeDialog& dialog, const QString& code, std::function<void()> leave, bool* focusKept = nullptr)
{
    testsupport::ModalAnswers answers([&](QWidget*) {
        dialog.edtCodigo->setFocus();
        dialog.edtCodigo->selectAll();
        QTest::keyClicks(dialog.edtCodigo, code);
        leave();
        // Still visible means that leaving was refused. The focus is read before done(), which
        // closes the dialog and moves it; -1 keeps this ending apart from mrOk.
        if (dialog.isVisible()) {
            if (focusKept)
                *focusKept = QApplication::focusWidget() == dialog.edtCodigo;
            dialog.done(-1);
        }
    });
    return dialog.showModal();
}

class Filter5Ok : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the error window with a counter, so a refusal opens no second modal window for
        // runDialog to answer.
        ui::application().setExceptionHandler([this](const std::exception&) { ++reported; });
    }
    // The handler holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    void TearDown() override { ui::application().setExceptionHandler({}); }
    int reported = 0;
    std::unique_ptr<CodeDialog> dialog{ui::create<CodeDialog>(nullptr)};
};

TEST_F(Filter5Ok, OkClosesWhenTheExitAcceptsAndTheValueIsInTheField)
{
    EXPECT_EQ(runDialog(*dialog, "42", [&] { dialog->SpeedButton2->click(); }), ui::mrOk);
    EXPECT_EQ(dialog->Q_Codigo.fieldByName("codigo").asInteger(), 42);
    EXPECT_EQ(dialog->exits, 1);
}

TEST_F(Filter5Ok, ARefusedExitKeepsTheDialogOpenAndTheFocusWhicheverWayItLeaves)
{
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"OK", [&] { dialog->SpeedButton2->click(); }},
        {"Cancela", [&] { dialog->SpeedButton1->click(); }},
        {"Tab", [&] { QTest::keyClick(dialog->edtCodigo, Qt::Key_Tab); }},
        {"click elsewhere", [&] { QTest::mouseClick(dialog->other, Qt::LeftButton); }},
    };
    // All four ways use the same dialog, so each round also shows that a refused one leaves it fit
    // to be opened again.
    for (const auto& [way, leave] : ways) {
        bool focusKept = false;
        EXPECT_EQ(runDialog(*dialog, "0", leave, &focusKept), -1) << way;
        EXPECT_TRUE(focusKept) << way;
    }
    // Four ways, one refusal each: a higher count would mean that one attempt ran the exit handler
    // more than once.
    EXPECT_EQ(reported, 4) << "each refusal is reported once";
}

} // namespace

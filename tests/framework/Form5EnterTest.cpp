/*
 * Checks what Enter does in two window bases, a single form and a filter, by sending simulated
 * keys to whichever control holds the focus. A shared set of controls and a shared check cover the
 * common rules, and the memo tests continue from the text that check leaves behind. Exceptions
 * raised on leaving a control and Escape in a modal form have tests of their own.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "C_Filter5.h"
#include "C_Form5.h"
#include "ModalAnswers.h"
#include "db/Errors.h"
#include "ui/Focus.h"

namespace {

/// The controls each base is tried with, in tab order: edit, grid, memo, a disabled edit, last edit.
struct Controls {
    explicit Controls(QWidget* area)
        : edit(new QLineEdit(area))
        , grid(new QTableView(area))
        , memo(new QPlainTextEdit(area))
        , disabled(new QLineEdit(area))
        , last(new QLineEdit(area))
        , model(3, 3, grid)
    {
        grid->setModel(&model);
        disabled->setEnabled(false);
        auto* layout = new QVBoxLayout(area);
        for (QWidget* w :
             {static_cast<QWidget*>(edit), static_cast<QWidget*>(grid), static_cast<QWidget*>(memo),
              static_cast<QWidget*>(disabled), static_cast<QWidget*>(last)})
            layout->addWidget(w);
    }
    // Members are constructed in this order, and Qt takes its default tab order from the order of
    // construction.
    QLineEdit* edit;
    QTableView* grid;
    QPlainTextEdit* memo;
    QLineEdit* disabled;
    QLineEdit* last;
    QStandardItemModel model;
};

template <class Base>
struct Window {
    Window()
        : form(ui::create<Base>(nullptr))
        , controls(form->ClientArea)
    {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // With no focused control the key goes to the form itself, the case the tests set up with
    // takeFocusAway.
    void enter() { QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key_Return); }
    // Declared before controls, so it is built first to supply ClientArea and destroyed last. The
    // model is a member whose parent is the grid; it must go, and drop out of the grid's children,
    // before the form deletes the grid, which would otherwise delete it too.
    std::unique_ptr<Base> form;
    Controls controls;
};

template <class Base>
void expectCommonRules(Window<Base>& w)
{
    Controls& c = w.controls;
    c.edit->setFocus();
    w.enter();
    EXPECT_EQ(w.form->focusWidget(), c.grid) << "an edit moves on";

    // With three columns, Enter goes from column 1 to 2, and the next one wraps to 0.
    c.grid->setCurrentIndex(c.model.index(1, 1));
    w.enter();
    EXPECT_EQ(c.grid->currentIndex().column(), 2);
    w.enter();
    EXPECT_EQ(c.grid->currentIndex().column(), 0) << "from the last column, the first";
    EXPECT_EQ(w.form->focusWidget(), c.grid) << "Enter does not leave the grid";
    c.memo->setPlainText("a");
}

TEST(Form5Enter, SingleFormMovesOnButLeavesEnterToMemos)
{
    Window<TF_Single_Form5> w;
    expectCommonRules(w);
    Controls& c = w.controls;
    c.memo->setFocus();
    // setPlainText leaves the cursor at the start, where Enter would give "\na" instead.
    c.memo->moveCursor(QTextCursor::End);
    w.enter();
    EXPECT_EQ(c.memo->toPlainText(), "a\n") << "a new line";
    EXPECT_EQ(w.form->focusWidget(), c.memo);

    c.last->setFocus();
    ui::takeFocusAway(w.form.get());
    w.enter();
    EXPECT_NE(w.form->focusWidget(), nullptr) << "with no control, the focus goes to the next one";
}

TEST(Form5Enter, FilterMovesOutOfMemosSkipsDisabledControlsAndIgnoresEnterWithoutControl)
{
    Window<TFilter5> w;
    expectCommonRules(w);
    Controls& c = w.controls;
    c.memo->setFocus();
    w.enter();
    EXPECT_EQ(c.memo->toPlainText(), "a");
    EXPECT_EQ(w.form->focusWidget(), c.last) << "the disabled edit is skipped";

    ui::takeFocusAway(w.form.get());
    w.enter();
    EXPECT_EQ(w.form->focusWidget(), nullptr) << "nothing happens";
}

TEST(Form5Enter, FilterSwallowsWhatAnExitRaisesOnEnter)
{
    int reported = 0;
    ui::application().setExceptionHandler([&](const std::exception&) { ++reported; });
    Window<TFilter5> w;
    ui::setOnExit(w.controls.edit, [] { throw db::DatabaseError("Valor inválido"); });
    w.controls.edit->setFocus();
    w.enter();
    EXPECT_EQ(w.form->focusWidget(), w.controls.edit);
    EXPECT_EQ(reported, 0);

    QTest::keyClick(w.controls.edit, Qt::Key_Tab);
    EXPECT_EQ(reported, 1) << "Tab reports it as usual";
    // The handler refers to a local counter, so it must be removed before the test returns.
    ui::application().setExceptionHandler({});
}

TEST(Form5, EscClosesASingleFormThroughSair)
{
    std::unique_ptr<TF_Single_Form5> form(ui::create<TF_Single_Form5>(nullptr));
    int closes = 0;
    form->onClose = [&](ui::CloseAction&) { ++closes; };
    auto* edit = new QLineEdit(form->ClientArea);
    // showModal blocks until the window closes, so the Escape that closes it has to be prepared
    // beforehand.
    testsupport::ModalAnswers answers([&](QWidget*) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(form->showModal(), ui::mrCancel);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(form->B_Sair->text(), "&Sair");
    EXPECT_EQ(form->B_Sair->toolTip(), "Fechar a tela");
}

} // namespace

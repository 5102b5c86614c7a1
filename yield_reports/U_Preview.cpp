/*
 * Shows one report in a modal window and turns buttons, menu entries, the zoom list and the keys
 * of the page field into calls on the viewer. Execute stores the report and opens the window;
 * FormShow resets the state and queues GeraPaginas, which generates the document and hands it to
 * the viewer. The viewer signals page and status changes back, and these refresh the page field
 * and the status label. The navigation keys are handled in the event filter of NumEdit1, so the
 * focus is put there on showing and after a zoom choice.
 */
#include "U_Preview.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "report/Report.h"
#include "report/Viewer.h"
#include "ui/Focus.h"
#include "ui/ToolBar.h"

namespace {

/// Rows of ComboBoxZoom that are not a percentage.
enum ZoomEntry { LarguraDaPagina = 0, PaginaInteira = 1, TamanhoNormal = 2 };

/// Scroll steps of one Page Up or Page Down that does not turn the page.
constexpr int pageKeySteps = 10;

} // namespace

TF_Preview::TF_Preview(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);

    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    NumEdit1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ppViewer1->setDeadSpace(30);
    ppViewer1->setZoomMode(report::Viewer::ZoomMode::PageWidth);

    // isMenuShortcut compares keys with the shortcuts of this menu's actions, so a key given to an
    // entry here also takes precedence over the page field's own use of it.
    PopupMenu1 = ui::popupMenu(this, "PopupMenu1",
                               {
                                   {Imprime1, "Imprime1", "Imprime", Qt::CTRL | Qt::Key_P},
                                   {Irparapgina1, "Irparapgina1", "Ir para página ...", Qt::CTRL | Qt::Key_G},
                                   {Zoom1, "Zoom1", "Zoom", Qt::CTRL | Qt::Key_Z},
                                   {Sair1, "Sair1", "Sair", Qt::Key_Escape},
                               });
    setPopupMenu(PopupMenu1);
    setWindowState(Qt::WindowMaximized);

    onShow = [this] { FormShow(); };
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_Preview::B_SairClick);
    ui::connect(B_Imprime, &QToolButton::clicked, this, &TF_Preview::B_ImprimeClick);
    ui::connect(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    ui::connect(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    ui::connect(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    ui::connect(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    ui::connect(ppViewer1, &report::Viewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    ui::connect(ppViewer1, &report::Viewer::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
    ui::setOnExit(NumEdit1, [this] { NumEdit1Exit(); });
    // The filter sees the keys before the spin box does. Without it Up and Down would change the
    // page number instead of scrolling the page.
    NumEdit1->installEventFilter(this);
    ui::connect(ComboBoxZoom, &QComboBox::activated, this, &TF_Preview::ComboBoxZoomChange);
    ui::connect(Imprime1, &QAction::triggered, this, &TF_Preview::Imprime1Click);
    ui::connect(Irparapgina1, &QAction::triggered, this, &TF_Preview::Irparapgina1Click);
    ui::connect(Zoom1, &QAction::triggered, this, &TF_Preview::Zoom1Click);
    ui::connect(Sair1, &QAction::triggered, this, &TF_Preview::Sair1Click);
}

void TF_Preview::Execute(report::Report& Report)
{
    // Set before showModal, because the generation queued by FormShow does nothing while Report_
    // is null.
    Report_ = &Report;
    showModal();
}

void TF_Preview::FormShow()
{
    // Cleared at each showing, so a window shown again generates the pages again.
    Executed = false;
    ComboBoxZoom->setCurrentIndex(LarguraDaPagina);
    ppViewer1->setZoomMode(report::Viewer::ZoomMode::PageWidth);
    NumEdit1->setFocus();
    // Once the window shows, not on entering the page field: an error box taking the focus away and
    // giving it back must not start the generation again.
    QTimer::singleShot(0, this, [this] { ui::guard([this] { GeraPaginas(); }); });
}

void TF_Preview::GeraPaginas()
{
    if (Executed || !Report_)
        return;
    // Set before generate() runs, so a generation that throws is not repeated within the same
    // showing.
    Executed = true;
    ppViewer1->setDocument(Report_->generate());
}

void TF_Preview::B_SairClick()
{
    close();
}

void TF_Preview::B_ImprimeClick()
{
    ppViewer1->print();
}

void TF_Preview::SpeedButton3Click()
{
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click()
{
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click()
{
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click()
{
    ppViewer1->lastPage();
}

void TF_Preview::ppViewer1PageChange(int page)
{
    // Writing the number does not navigate a second time: the field moves the viewer on Enter or
    // when it is left, not when its value changes.
    NumEdit1->setValue(page);
}

void TF_Preview::ppViewer1StatusChange(const QString& status)
{
    L_Status->setText(status);
}

void TF_Preview::NumEdit1Exit()
{
    // Makes the spin box take the text still being typed, so value() is the number on the screen
    // and not the last one accepted.
    NumEdit1->interpretText();
    ppViewer1->gotoPage(NumEdit1->value());
}

void TF_Preview::turnPage(bool forward)
{
    // At either end nothing moves, not even the scroll position: with 5 pages, Page Down on page 5
    // and Page Up on page 1 both return here.
    const int page = ppViewer1->currentPage();
    if (forward ? page >= ppViewer1->pageCount() : page <= 1)
        return;
    // The scroll comes after the turn so that it acts on the new page. Going back lands at its
    // end, so reading continues upwards without a gap.
    if (forward) {
        ppViewer1->nextPage();
        ppViewer1->scrollToTop();
    } else {
        ppViewer1->priorPage();
        ppViewer1->scrollToBottom();
    }
}

bool TF_Preview::NumEdit1KeyDown(const QKeyEvent& key)
{
    // An exact comparison: Ctrl+Shift+Home does not count as Ctrl alone and only scrolls. Nor does
    // Ctrl+Home on the numeric keypad, where Qt adds the keypad modifier.
    const bool ctrlAlone = key.modifiers() == Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageDown:
        if (ppViewer1->atBottom())
            turnPage(true);
        else
            ppViewer1->scrollSteps(0, pageKeySteps);
        return true;
    case Qt::Key_PageUp:
        if (ppViewer1->atTop())
            turnPage(false);
        else
            ppViewer1->scrollSteps(0, -pageKeySteps);
        return true;
    case Qt::Key_Home:
        ctrlAlone ? ppViewer1->firstPage() : ppViewer1->scrollToTop();
        return true;
    case Qt::Key_End:
        ctrlAlone ? ppViewer1->lastPage() : ppViewer1->scrollToBottom();
        return true;
    case Qt::Key_Up:
        ppViewer1->scrollSteps(0, -1);
        return true;
    case Qt::Key_Down:
        ppViewer1->scrollSteps(0, 1);
        return true;
    case Qt::Key_Left:
        ppViewer1->scrollSteps(-1, 0);
        return true;
    case Qt::Key_Right:
        ppViewer1->scrollSteps(1, 0);
        return true;
    default:
        // Digits, Backspace and the other editing keys go on to the spin box.
        return false;
    }
}

void TF_Preview::ComboBoxZoomChange(int index)
{
    switch (index) {
    case LarguraDaPagina:
        ppViewer1->setZoomMode(report::Viewer::ZoomMode::PageWidth);
        break;
    case PaginaInteira:
        ppViewer1->setZoomMode(report::Viewer::ZoomMode::WholePage);
        break;
    case TamanhoNormal:
        ppViewer1->setZoomPercentage(100);
        break;
    default:
        // The other rows hold a number followed by one character: a text such as "75%" loses its
        // last character and gives 75. A new row must keep that form, because toInt answers 0 for
        // text it cannot read.
        ppViewer1->setZoomPercentage(ComboBoxZoom->itemText(index).chopped(1).toInt());
        break;
    }
    NumEdit1->setFocus();
}

void TF_Preview::Imprime1Click()
{
    // Clicking the button, rather than calling its handler, makes the menu entry obey the button's
    // state: click() does nothing on a disabled button.
    B_Imprime->click();
}

void TF_Preview::Irparapgina1Click()
{
    NumEdit1->setFocus();
}

void TF_Preview::Zoom1Click()
{
    ComboBoxZoom->setFocus();
}

void TF_Preview::Sair1Click()
{
    B_Sair->click();
}

bool TF_Preview::isMenuShortcut(const QKeyEvent& key) const
{
    // Key and modifiers are compared together, so Ctrl+Z matches the zoom entry and a plain Z does
    // not.
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : PopupMenu1->actions()) {
        if (action->shortcut() == pressed)
            return true;
    }
    return false;
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    // Cast once the type is known: the field also gets focus, paint and other events.
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride &&
        isMenuShortcut(static_cast<const QKeyEvent&>(*event))) {
        // The window's menu keys go before the field's own (Ctrl+Z is the zoom list, not undo).
        event->ignore();
        // An accepted ShortcutOverride would reach the field as an ordinary key press. Ignored and
        // stopped here, the key goes on to Qt's shortcut handling, which triggers the menu action.
        return true;
    }
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        // Starts as false, so a key whose handler did not finish is not reported as consumed.
        bool consumed = false;
        ui::guard([&] { consumed = NumEdit1KeyDown(static_cast<const QKeyEvent&>(*event)); });
        return consumed;
    }
    return ui::Form::eventFilter(watched, event);
}

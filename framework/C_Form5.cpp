/*
 * Adds a close button, a popup menu with Esc and the default event handlers to the common window
 * frame; both ways of leaving end in B_SairClick, which closes the window.
 */
#include "C_Form5.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "ui/Keys.h"
#include "ui/ToolBar.h"

TF_Single_Form5::TF_Single_Form5(QWidget* owner)
    : TF_Global_Form5(owner)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeable(true);
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setKeyPreview(true);
    ui::addToolButtons(ToolBar1, toolButtonSize,
                       {{B_Sair, "B_Sair", "&Sair", "Fechar a tela", QStyle::SP_DialogCloseButton}});
    PopupMenu3 = ui::popupMenu(this, "PopupMenu3", {{Sair1, "Sair1", "&Sair", Qt::Key_Escape}});
    setPopupMenu(PopupMenu3);

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onDestroy = [this] { FormDestroy(); };
    onKeyPress = [this](int& key) { FormKeyPress(key); };
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    ui::connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
}

void TF_Single_Form5::FormCreate()
{
    // Handles the events already waiting, so other handlers can run before the creation of the
    // window has finished.
    QApplication::processEvents();
}

void TF_Single_Form5::FormShow() {}

void TF_Single_Form5::FormDestroy() {}

void TF_Single_Form5::FormKeyPress(int& key)
{
    ui::enterMovesOn(this, key, ui::MemoEnter::NewLine);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Goes through the button instead of calling close, so Esc does nothing while B_Sair is
    // disabled.
    B_Sair->click();
}

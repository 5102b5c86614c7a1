#pragma once

#include "C_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

/// Base of the simple windows: sizeable, with the close button B_Sair, Esc through Sair1 of the popup
/// menu PopupMenu3, and the Enter rule: in a grid Enter selects the next column (from the last, the
/// first), in a memo it is left to the memo, anywhere else it moves the focus to the next control.
/// Descendants that bind their own create, show, destroy or key handler call these as inherited.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void FormKeyPress(int& key);
    void B_SairClick();
    void Sair1Click();
};

#pragma once

#include "ui/Form.h"
#include "ui_C_Filter5.h"

class QToolButton;

/// Base of the small OK/Cancel dialogs. Both buttons first take the focus away from the edited control,
/// so that its value reaches its field and its exit handler runs; when that exit refuses, the dialog
/// stays open. Enter moves to the next control (also from a memo; a grid selects its next column) and a
/// refusal met on the way is swallowed without a message; with no focused control Enter does nothing.
/// Descendants set up their own form on ClientArea.
class TFilter5 : public ui::Form, public Ui::TFilter5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr);

    static constexpr QSize toolButtonSize{67, 25};

    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;

    void SpeedButton2Click();
    void SpeedButton1Click();
    void FormKeyPress(int& key);
};

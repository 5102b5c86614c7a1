#pragma once

#include <memory>

#include <QFrame>

#include "ui/Form.h"

class QToolButton;

namespace Ui {
class TFilter5;
}

/// Base of the small OK/Cancel dialogs. Both buttons first take the focus away from the edited control,
/// so that its value reaches its field and its exit handler runs; when that exit refuses, the dialog
/// stays open. Enter moves to the next control (also from a memo; a grid selects its next column) and a
/// refusal met on the way is swallowed without a message; with no focused control Enter does nothing.
/// Descendants place their controls on ClientArea.
class TFilter5 : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr);
    ~TFilter5() override;

    static constexpr QSize toolButtonSize{67, 25};

    QFrame* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* ClientArea;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;

    void SpeedButton2Click();
    void SpeedButton1Click();
    void FormKeyPress(int& key);

private:
    std::unique_ptr<Ui::TFilter5> ui_;
};

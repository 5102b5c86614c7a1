#pragma once

#include <QString>

class QWidget;

namespace ui {

/// Kinds of message dialog, each with its own caption and icon.
enum class MsgDlgType { Warning, Error, Information, Confirmation };

/// Buttons of a message dialog or box.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };

/// Icons of a message box.
enum class MsgIcon { None, Warning, Error, Information, Question };

/// Captions and button texts of message dialogs. The windows that define these texts in their text
/// tables install theirs with setMessageTexts() when they translate.
struct MessageTexts {
    QString warning = QStringLiteral("Aviso");
    QString error = QStringLiteral("Erro");
    QString information = QStringLiteral("Informação");
    QString confirmation = QStringLiteral("Confirmação");
    QString ok = QStringLiteral("OK");
    QString cancel = QStringLiteral("Cancelar");
    QString yes = QStringLiteral("&Sim");
    QString no = QStringLiteral("&Não");
};

/// The texts message dialogs and boxes use now.
const MessageTexts& messageTexts();
void setMessageTexts(const MessageTexts& texts);

/// Shows a modal message dialog over the active window and returns the button pressed as a modal
/// result (mrOk, mrCancel, mrYes, mrNo; closing it gives mrCancel, or mrNo when it has no Cancel).
int messageDlg(const QString& text, MsgDlgType type, MsgButtons buttons);

/// Shows a modal message box with its own caption and icon and returns the button pressed, as
/// messageDlg() does.
int messageBox(const QString& text, const QString& caption, MsgIcon icon = MsgIcon::None,
               MsgButtons buttons = MsgButtons::Ok);

} // namespace ui

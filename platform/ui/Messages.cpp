/*
 * Shows modal message boxes with replaceable button texts and returns the pressed button as a
 * ModalResult value. messageDlg() derives caption and icon from the message type, messageBox()
 * takes them from the caller, and both end in run(), which builds the box. The texts are shared by
 * the whole program and read for each box, so setMessageTexts() affects the boxes shown after it.
 */
#include "ui/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/Form.h"

namespace ui {

namespace {

// Built with the default texts on first use. Only setMessageTexts() writes through this reference;
// readers get the const one from messageTexts().
MessageTexts& currentTexts()
{
    static MessageTexts texts;
    return texts;
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Keeps the result on the button itself, because QMessageBox::exec() returns no useful code for
// buttons added with their own text.
void addButton(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role, int result)
{
    box.addButton(text, role)->setProperty("modalResult", result);
}

int run(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    const MessageTexts& texts = messageTexts();
    // Starts without standard buttons, so that only those added below, with the installed texts,
    // appear.
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    switch (buttons) {
    case MsgButtons::Ok:
        addButton(box, texts.ok, QMessageBox::AcceptRole, mrOk);
        break;
    case MsgButtons::OkCancel:
        addButton(box, texts.ok, QMessageBox::AcceptRole, mrOk);
        addButton(box, texts.cancel, QMessageBox::RejectRole, mrCancel);
        break;
    case MsgButtons::YesNo:
        addButton(box, texts.yes, QMessageBox::YesRole, mrYes);
        addButton(box, texts.no, QMessageBox::NoRole, mrNo);
        break;
    case MsgButtons::YesNoCancel:
        addButton(box, texts.yes, QMessageBox::YesRole, mrYes);
        addButton(box, texts.no, QMessageBox::NoRole, mrNo);
        addButton(box, texts.cancel, QMessageBox::RejectRole, mrCancel);
        break;
    }
    box.exec();
    // Reads back what addButton() stored: Yes, for example, gives mrYes, which is 6.
    if (QAbstractButton* clicked = box.clickedButton())
        return clicked->property("modalResult").toInt();
    // Reached when no button counts as clicked: mrNo for YesNo, which has no Cancel, and mrCancel
    // for the other sets, Ok included.
    return buttons == MsgButtons::YesNo ? mrNo : mrCancel;
}

QString captionOf(MsgDlgType type)
{
    const MessageTexts& texts = messageTexts();
    switch (type) {
    case MsgDlgType::Warning:
        return texts.warning;
    case MsgDlgType::Error:
        return texts.error;
    case MsgDlgType::Information:
        return texts.information;
    case MsgDlgType::Confirmation:
        // Confirmation leaves the switch for the return below, which also ends the function for a
        // value outside the enum.
        break;
    }
    return texts.confirmation;
}

MsgIcon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return MsgIcon::Warning;
    case MsgDlgType::Error:
        return MsgIcon::Error;
    case MsgDlgType::Information:
        return MsgIcon::Information;
    case MsgDlgType::Confirmation:
        break;
    }
    return MsgIcon::Question;
}

} // namespace

const MessageTexts& messageTexts()
{
    return currentTexts();
}

void setMessageTexts(const MessageTexts& texts)
{
    // Replaces all texts at once: a field the caller left alone in a fresh MessageTexts goes back
    // to its default.
    currentTexts() = texts;
}

int messageDlg(const QString& text, MsgDlgType type, MsgButtons buttons)
{
    return run(text, captionOf(type), iconOf(type), buttons);
}

int messageBox(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons)
{
    return run(text, caption, icon, buttons);
}

} // namespace ui

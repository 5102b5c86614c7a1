#include "ui/DbLineEdit.h"

#include "db/Field.h"
#include "ui/Application.h"
#include "ui/FieldText.h"
#include "ui/Validators.h"

namespace ui {

namespace {

/// Mask characters of editMask that mean something else to Qt: digits are swapped (0 required,
/// 9 optional there), any character is C/c, and "!" (trim blanks) has no Qt counterpart.
QString qtMask(const QString& mask)
{
    QString result;
    bool escaped = false;
    for (const QChar c : mask) {
        if (escaped) {
            result += c;
            escaped = false;
            continue;
        }
        switch (c.unicode()) {
        case '\\':
            escaped = true;
            result += c;
            break;
        case '0':
            result += QLatin1Char('9');
            break;
        case '9':
            result += QLatin1Char('0');
            break;
        case 'C':
            result += QLatin1Char('X');
            break;
        case 'c':
            result += QLatin1Char('x');
            break;
        case '!':
            break;
        default:
            result += c;
        }
    }
    return result;
}

bool isMaskCharacter(QChar c)
{
    return QStringLiteral("09#LlAaCc").contains(c);
}

} // namespace

DbLineEdit::DbLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , link_(this)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateRecord = [this] { writeField(); };
    connect(this, &QLineEdit::textEdited, this, &DbLineEdit::userEdited);
    setValidator(new TextLimit(this));
    link_.lockTypingWhileReadOnly();
}

void DbLineEdit::setUpperCase(bool upperCase)
{
    upperCase_ = upperCase;
}

void DbLineEdit::setEditMask(const QString& mask)
{
    editMask_ = mask;
    const QStringList parts = mask.split(QLatin1Char(';'));
    keepLiterals_ = parts.size() < 2 || parts.at(1) != QLatin1String("0");
    blank_ = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QLatin1Char('_');
    setInputMask(mask.isEmpty() ? QString() : qtMask(parts.at(0)) + QLatin1Char(';') + blank_);
    dataChange();
}

void DbLineEdit::writeField()
{
    db::Field* f = field();
    if (!isModified() || !f)
        return;
    setFieldText(*f, value());
    setModified(false);
}

void DbLineEdit::focusInEvent(QFocusEvent* event)
{
    // Before the edit's own handling, which selects what it shows.
    if (!isModified())
        showField();
    QLineEdit::focusInEvent(event);
}

void DbLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isModified())
        showField();
}

void DbLineEdit::dataChange()
{
    if (changing_ || !link_.isBound())
        return;
    const db::Field* f = field();
    // A text column takes no more than its declared length (a masked edit is bounded by its mask).
    if (auto* limit = qobject_cast<TextLimit*>(const_cast<QValidator*>(validator())))
        limit->setLimit(f && f->dataType() == db::DataType::String && editMask_.isEmpty() ? f->size() : 0);
    showField();
}

void DbLineEdit::showField()
{
    if (!link_.isBound())
        return;
    const db::Field* f = field();
    // A masked edit always shows its value through the mask.
    const bool typing = hasFocus() || !editMask_.isEmpty();
    const QString shown = !f ? QString() : typing ? editText(*f) : shownText(*f);
    // Setting the same text again would move the cursor the user has just put somewhere.
    if (shown != text())
        setText(shown);
    setModified(false);
}

void DbLineEdit::userEdited()
{
    if (upperCase_ && text() != text().toUpper()) {
        const int position = cursorPosition();
        setText(text().toUpper());
        setCursorPosition(position);
        setModified(true);
    }
    if (!link_.isBound())
        return;
    bool editing = false;
    changing_ = true;
    guard([&] { editing = link_.edit(); });
    changing_ = false;
    if (!editing)
        dataChange();
}

QString DbLineEdit::value() const
{
    if (editMask_.isEmpty())
        return text();
    const QString mask = editMask_.section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('!'));
    QString typed;
    QString withLiterals;
    const QString shown = displayText();
    for (int i = 0; i < shown.size() && i < mask.size(); ++i) {
        const bool input = isMaskCharacter(mask.at(i));
        const bool blank = shown.at(i) == blank_ || shown.at(i).isSpace();
        if (input && !blank)
            typed += shown.at(i);
        if (input || keepLiterals_)
            withLiterals += input && blank ? QLatin1Char(' ') : shown.at(i);
    }
    return typed.isEmpty() ? QString() : withLiterals;
}

} // namespace ui

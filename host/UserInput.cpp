#include "UserInput.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace userinput {

namespace {

QString nameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QStringLiteral("no control");
}

QString describe(const QWidget* modal)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(modal))
        return QStringLiteral("the message \"%1\"").arg(box->text());
    return QStringLiteral("the window \"%1\" (%2)").arg(modal->windowTitle(), modal->objectName());
}

// The widget that holds the text of a text control: its own line edit for a combo or number box.
QWidget* textHolder(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(control))
        return control->findChild<QLineEdit*>();
    return control;
}

bool readOnly(const QWidget* holder)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(holder))
        return edit->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(holder))
        return memo->isReadOnly();
    if (const auto* memo = qobject_cast<const QTextEdit*>(holder))
        return memo->isReadOnly();
    return false;
}

// The widget inside `control` that has its window's focus, or nullptr when the focus is elsewhere.
QWidget* focusedIn(QWidget* control)
{
    QWidget* focused = control->window()->focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused)) ? focused : nullptr;
}

QString shownText(QWidget* control)
{
    QWidget* holder = textHolder(control);
    if (const auto* edit = qobject_cast<const QLineEdit*>(holder))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(holder))
        return memo->toPlainText();
    if (const auto* memo = qobject_cast<const QTextEdit*>(holder))
        return memo->toPlainText();
    return {};
}

void selectAll(QWidget* holder)
{
    if (auto* edit = qobject_cast<QLineEdit*>(holder))
        edit->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(holder))
        memo->selectAll();
    else if (auto* memo = qobject_cast<QTextEdit*>(holder))
        memo->selectAll();
}

// One character as the keyboard sends it: a line break is Return, a tab is Tab, any other character its
// key (the upper-case code, as Qt names keys) carrying its text.
void typeCharacter(QWidget* target, const QString& character)
{
    if (character == QLatin1String("\n")) {
        QTest::keyClick(target, Qt::Key_Return);
        return;
    }
    if (character == QLatin1String("\t")) {
        QTest::keyClick(target, Qt::Key_Tab);
        return;
    }
    const auto key = Qt::Key(QChar::toUpper(character.toUcs4().value(0)));
    QTest::sendKeyEvent(QTest::Click, target, key, character, Qt::NoModifier);
}

// The characters of `text`, a surrogate pair kept together.
QStringList characters(const QString& text)
{
    QStringList result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        result << text.mid(i, length);
        i += length - 1;
    }
    return result;
}

// `text` without the literal characters of an input mask ("99:99;_" has ':').
QString withoutLiterals(const QString& text, const QString& inputMask)
{
    static const QString maskCharacters = QStringLiteral("AaNnXx90Dd#HhBb><!");
    QString literals;
    bool escaped = false;
    for (const QChar c : inputMask.section(QLatin1Char(';'), 0, 0)) {
        if (!escaped && c == QLatin1Char('\\'))
            escaped = true;
        else if (escaped || !maskCharacters.contains(c))
            literals += c, escaped = false;
    }
    QString result;
    for (const QChar c : text)
        if (!literals.contains(c))
            result += c;
    return result;
}

QString inputMaskOf(const QWidget* holder)
{
    const auto* edit = qobject_cast<const QLineEdit*>(holder);
    return edit ? edit->inputMask() : QString();
}

} // namespace

QString blockedBy(const QObject* object)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return {};
    for (const QObject* o = object; o; o = o->parent())
        if (o == modal)
            return {};
    return describe(modal);
}

QString locked(const QWidget* control)
{
    if (!control->isEnabled())
        return QStringLiteral("%1 is disabled").arg(control->objectName());
    if (readOnly(textHolder(const_cast<QWidget*>(control))))
        return QStringLiteral("%1 is read-only").arg(control->objectName());
    return {};
}

void activate(QWidget* control)
{
    QWidget* window = control->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::processEvents();
    }
}

QString focus(QWidget* control, Qt::FocusReason reason)
{
    activate(control);
    control->setFocus(reason);
    if (focusedIn(control))
        return {};
    return QStringLiteral("the focus stayed on %1").arg(nameOf(control->window()->focusWidget()));
}

void leave(QWidget* control)
{
    for (QWidget* next = control->nextInFocusChain(); next != control; next = next->nextInFocusChain()) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
            !control->isAncestorOf(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void press(QWidget* control, QKeyCombination key)
{
    QWidget* target = focusedIn(control);
    QTest::keyClick(target ? target : control, key.key(), key.keyboardModifiers());
}

bool takesText(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    if (qobject_cast<const QDateTimeEdit*>(control))
        return false;
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control);
}

QString type(QWidget* control, const QString& text)
{
    QWidget* holder = textHolder(control);
    selectAll(holder);
    if (text.isEmpty() && !shownText(control).isEmpty())
        press(control, QKeyCombination(Qt::Key_Delete));
    for (const QString& character : characters(text)) {
        QWidget* target = focusedIn(control);
        if (!target)
            return QStringLiteral("typing \"%1\" into %2 moved the focus to %3")
                .arg(text, control->objectName(), nameOf(control->window()->focusWidget()));
        typeCharacter(target, character);
    }
    const QString expected = control->property("upperCase").toBool() ? text.toUpper() : text;
    const QString shown = shownText(control);
    const QString mask = inputMaskOf(holder);
    if (withoutLiterals(shown, mask) == withoutLiterals(expected, mask))
        return {};
    return QStringLiteral("%1 shows \"%2\" after \"%3\" was typed").arg(control->objectName(), shown, text);
}

QString doubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    QPoint point;
    if (index.isValid()) {
        view->scrollTo(index);
        point = view->visualRect(index).center();
    } else {
        auto* table = qobject_cast<QTableView*>(view);
        const int rows = view->model()->rowCount();
        if (table && rows > 0)
            table->scrollToBottom();
        const int below =
            table && rows > 0 ? table->rowViewportPosition(rows - 1) + table->rowHeight(rows - 1) : 0;
        if (!table || below >= view->viewport()->height() - 2)
            return QStringLiteral("%1 has no room below its rows").arg(view->objectName());
        point = QPoint(view->viewport()->width() / 2, (below + view->viewport()->height()) / 2);
    }
    QWidget* area = view->viewport();
    // What a mouse sends: a click, then the second press as a double click, then its release.
    QTest::mouseClick(area, Qt::LeftButton, {}, point);
    QTest::mouseDClick(area, Qt::LeftButton, {}, point);
    QTest::mouseRelease(area, Qt::LeftButton, {}, point);
    return {};
}

void clickTitle(QAbstractItemView* view, int column)
{
    auto* table = qobject_cast<QTableView*>(view);
    QHeaderView* header = table->horizontalHeader();
    if (view->model()->rowCount() > 0)
        view->scrollTo(
            view->model()->index(view->currentIndex().isValid() ? view->currentIndex().row() : 0, column));
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

} // namespace userinput

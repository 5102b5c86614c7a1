#include "UserInput.h"

#include <utility>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace userinput {

namespace {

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

// The rows area of the grid shown in `control` (the control itself or a grid inside it), or nullptr.
QAbstractItemView* gridIn(QWidget* control)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return view;
    for (QAbstractItemView* view : control->findChildren<QAbstractItemView*>())
        if (view->isVisible())
            return view;
    return nullptr;
}

// Where a user right-clicks `control`, as the widget under the point and the point in it: the current row of
// its grid, scrolled into view (the middle of the rows area when no row is current), the middle of another
// control, the top left corner of a window, clear of the controls that have menus of their own.
std::pair<QWidget*, QPoint> menuSpot(QWidget* control)
{
    if (QAbstractItemView* view = control->isWindow() ? nullptr : gridIn(control)) {
        QWidget* area = view->viewport();
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            return {area, area->rect().center()};
        view->scrollTo(current);
        return {area, view->visualRect(current).center()};
    }
    const QPoint point = control->isWindow() ? QPoint(1, 1) : control->rect().center();
    QWidget* under = control->childAt(point);
    return under ? std::pair{under, under->mapFrom(control, point)} : std::pair{control, point};
}

// Picks `item` in the open `menu` as the keyboard does, down to it and Enter; when the menu does not offer
// it, closes the menu with Esc and says so.
QString choose(QMenu* menu, QAction* item, const QWidget* control)
{
    for (qsizetype i = 0; i < menu->actions().size() && menu->activeAction() != item; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != item) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return QStringLiteral("the menu of %1 does not offer %2").arg(nameOf(control), item->objectName());
    }
    // What the item runs may close the menu's window for good.
    const QPointer<QMenu> open(menu);
    QTest::keyPress(menu, Qt::Key_Return);
    if (open)
        QTest::keyRelease(menu, Qt::Key_Return);
    return {};
}

} // namespace

QString nameOf(const QWidget* control)
{
    if (!control)
        return QStringLiteral("no control");
    // Qt names the parts it makes itself "qt_..." (a number box's line edit, a list's rows area); the parts
    // a control makes (a cell's editor) have no name.
    for (const QWidget* w = control;; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
        if (w->isWindow())
            return QString::fromLatin1(control->metaObject()->className());
    }
}

QString describe(const QWidget* window)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        return QStringLiteral("the message \"%1\"").arg(box->text());
    return QStringLiteral("the window \"%1\" (%2)").arg(window->windowTitle(), nameOf(window));
}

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
        return QStringLiteral("%1 is disabled").arg(nameOf(control));
    if (readOnly(textHolder(const_cast<QWidget*>(control))))
        return QStringLiteral("%1 is read-only").arg(nameOf(control));
    return {};
}

bool onScreen(const QWidget* control)
{
    const QWindow* window = control->window()->windowHandle();
    return window && window->isExposed();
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
    // Already inside (an open cell editor of a grid): a user's keys go where it is.
    if (!focusedIn(control))
        control->setFocus(reason);
    if (focusedIn(control))
        return {};
    return QStringLiteral("the focus stayed on %1").arg(nameOf(control->window()->focusWidget()));
}

void closeWindow(QWidget* control)
{
    activate(control);
    control->window()->close();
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
                .arg(text, nameOf(control), nameOf(control->window()->focusWidget()));
        typeCharacter(target, character);
    }
    const QString expected = control->property("upperCase").toBool() ? text.toUpper() : text;
    const QString shown = shownText(control);
    const QString mask = inputMaskOf(holder);
    if (withoutLiterals(shown, mask) == withoutLiterals(expected, mask))
        return {};
    return QStringLiteral("%1 shows \"%2\" after \"%3\" was typed").arg(nameOf(control), shown, text);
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
            return QStringLiteral("%1 has no room below its rows").arg(nameOf(view));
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

void clickTab(QTabWidget* pages, int index)
{
    QTabBar* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

QString pickFromContextMenu(QWidget* control, QAction* item)
{
    activate(control);
    const auto [target, point] = menuSpot(control);
    QString why = QStringLiteral("a right click on %1 opens no menu").arg(nameOf(control));
    // A context menu runs a loop of its own: the item is picked from inside it, once the menu shows.
    QTimer inMenu;
    const auto pick = [&inMenu, &why, item, control] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !inMenu.isActive())
            return;
        inMenu.stop();
        why = choose(menu, item, control);
    };
    QObject::connect(&inMenu, &QTimer::timeout, pick);
    inMenu.start(10);
    // What a right click sends: the button, then the request for the menu, which goes up to the control.
    QTest::mouseClick(target, Qt::RightButton, {}, point);
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::sendEvent(target, &request);
    pick(); // a menu that opened without a loop of its own
    inMenu.stop();
    return why;
}

} // namespace userinput

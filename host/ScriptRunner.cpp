#include "ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QValidator>

#include "UserInput.h"
#include "plugin/EntryPoints.h"

namespace {

constexpr int pollInterval = 50;     // ms between looks for a control or dialog
constexpr int stepTimeout = 10000;   // ms a step waits for its control or dialog
constexpr int stepPause = 20;        // ms between steps, so that windows settle
constexpr int maxCloseAttempts = 10; // attempts in a row that close no window: the windows keep refusing

QStringList words(const QString& step)
{
    QStringList result;
    QString word;
    bool quoted = false, inWord = false;
    for (QChar c : step) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                result << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        throw std::invalid_argument("unbalanced quotes");
    if (inWord)
        result << word;
    return result;
}

// Splits at ';' and line breaks outside double quotes.
QStringList stepTexts(const QString& script)
{
    QStringList texts;
    QString current;
    bool quoted = false;
    for (QChar c : script) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && (c == QLatin1Char(';') || c == QLatin1Char('\n'))) {
            texts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    return texts << current;
}

std::optional<QKeyCombination> keyOf(const QString& name)
{
    if (name.compare(QStringLiteral("Enter"), Qt::CaseInsensitive) == 0)
        return QKeyCombination(Qt::Key_Return);
    const QKeySequence sequence(name);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return std::nullopt;
    return sequence[0];
}

// The key with which a desktop's window manager closes the active window.
constexpr QKeyCombination closeKey(Qt::AltModifier, Qt::Key_F4);

const QMap<QString, int> answers = {
    {QStringLiteral("yes"), QMessageBox::Yes},
    {QStringLiteral("no"), QMessageBox::No},
    {QStringLiteral("ok"), QMessageBox::Ok},
    {QStringLiteral("cancel"), QMessageBox::Cancel},
};

// The modal results the library's message dialogs give their buttons.
int modalResultOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Yes:
        return 6;
    case QMessageBox::No:
        return 7;
    case QMessageBox::Ok:
        return 1;
    default:
        return 2;
    }
}

void checkArguments(const ScriptRunner::Step& step)
{
    const QMap<QString, std::pair<int, int>> counts = {
        {QStringLiteral("set"), {2, 2}},      {QStringLiteral("click"), {1, 1}},
        {QStringLiteral("key"), {2, 99}},     {QStringLiteral("answer"), {1, 1}},
        {QStringLiteral("choose"), {1, 1}},   {QStringLiteral("wait"), {1, 1}},
        {QStringLiteral("row"), {2, 2}},      {QStringLiteral("cell"), {2, 3}},
        {QStringLiteral("dblclick"), {1, 2}}, {QStringLiteral("title"), {2, 2}},
    };
    const auto count = counts.find(step.verb);
    if (count == counts.end())
        throw std::invalid_argument("unknown step");
    if (step.args.size() < count->first || step.args.size() > count->second)
        throw std::invalid_argument("wrong number of words");
    bool ok = true;
    if (step.verb == QLatin1String("wait"))
        step.args[0].toInt(&ok);
    if (step.verb == QLatin1String("answer"))
        ok = answers.contains(step.args[0].toLower());
    if (step.verb == QLatin1String("key"))
        for (qsizetype i = 1; i < step.args.size(); ++i)
            ok = ok && keyOf(step.args[i]).has_value();
    if (!ok)
        throw std::invalid_argument("bad argument");
}

// Windows in the order steps look at them: the active modal one, the active one, the other visible ones.
QList<QWidget*> windowsToSearch()
{
    QList<QWidget*> windows;
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && !windows.contains(w))
            windows << w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !windows.contains(w))
            windows << w;
    return windows;
}

// The window of a menu item: that of the nearest widget above it that is no menu (a menu is a window of its
// own).
const QWidget* windowOf(const QAction* item)
{
    for (const QObject* o = item->parent(); o; o = o->parent())
        if (o->isWidgetType() && !qobject_cast<const QMenu*>(o))
            return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

// The window of `target` (a control or a menu item) while it is still opening, its show handlers not all run
// (its list not read, its buttons not set), else nullptr.
const QWidget* openingWindow(const QObject* target)
{
    const QWidget* window = nullptr;
    if (const auto* item = qobject_cast<const QAction*>(target))
        window = windowOf(item);
    else if (target && target->isWidgetType())
        window = static_cast<const QWidget*>(target)->window();
    return window && window->property(hostContract::opening).toBool() ? window : nullptr;
}

// Why a step on `target` waits: its window has not finished opening, and no user acts on it before; or empty.
QString stillOpening(const QObject* target)
{
    const QWidget* window = openingWindow(target);
    return window ? QStringLiteral("%1 has not finished opening").arg(userinput::describe(window))
                  : QString();
}

QObject* findControl(const QString& name)
{
    for (QWidget* window : windowsToSearch()) {
        if (window->objectName() == name)
            return window;
        for (QWidget* w : window->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        // The window's own item, not one of a window it owns (an editor shown later).
        for (QAction* item : window->findChildren<QAction*>(name))
            if (windowOf(item) == window)
                return item;
    }
    return nullptr;
}

// The library's search dialogs (the word searches, the report's multiple selection) are all named so.
bool isSearchDialog(const QWidget* window)
{
    return window && window->objectName().startsWith(QLatin1String("F_Pesquisa"));
}

bool showsMenu(const QWidget* control)
{
    return control->contextMenuPolicy() == Qt::ActionsContextMenu ||
           control->contextMenuPolicy() == Qt::CustomContextMenu;
}

// The control through which a user reaches `item`: the first control holding it (a control whose context
// menu it is or where its shortcut works, a window whose menu it is) that is shown, enabled and not behind a
// modal window, and that shows a menu or takes the item's shortcut. None, with the reason, when no user can
// reach the item: its controls hidden (on a page not shown), disabled, or its menu held by no control.
QWidget* placeOf(const QAction* item, QString& reason)
{
    QStringList unreachable;
    for (QObject* holder : item->associatedObjects()) {
        auto* control = qobject_cast<QWidget*>(holder);
        if (!control || qobject_cast<QMenu*>(control))
            continue;
        const QString name = userinput::nameOf(control);
        if (!control->isVisible())
            unreachable << QStringLiteral("%1 is not shown").arg(name);
        else if (!control->isEnabled())
            unreachable << QStringLiteral("%1 is disabled").arg(name);
        else if (const QString modal = userinput::blockedBy(control); !modal.isEmpty())
            unreachable << QStringLiteral("%1 is behind %2").arg(name, modal);
        else if (!showsMenu(control) && item->shortcut().isEmpty())
            unreachable << QStringLiteral("%1 shows no menu and the item has no shortcut").arg(name);
        else
            return control;
    }
    if (unreachable.isEmpty())
        unreachable << QStringLiteral("no control shows its menu");
    reason = QStringLiteral("no user reaches %1: %2")
                 .arg(item->objectName(), unreachable.join(QStringLiteral("; ")));
    return nullptr;
}

// Presses the shortcut of `item` where `place` holds it (on a control, once it has the focus; anywhere in a
// window); why the key did not reach the item, or empty.
QString pressShortcut(QAction* item, QWidget* place)
{
    if (!place->isWindow())
        if (const QString why = userinput::focus(place, Qt::MouseFocusReason); !why.isEmpty())
            return QStringLiteral("the click did not reach %1: %2").arg(item->objectName(), why);
    bool reached = false;
    const QMetaObject::Connection noted =
        QObject::connect(item, &QAction::triggered, [&reached] { reached = true; });
    userinput::press(place, item->shortcut()[0]);
    QObject::disconnect(noted);
    if (reached)
        return {};
    return QStringLiteral("%1 on %2 did not reach %3")
        .arg(item->shortcut().toString(), userinput::nameOf(place), item->objectName());
}

// What a user does to pick `item` where `place` holds it: opens the place's context menu and picks the item
// there, or, where the place shows no menu, presses the item's shortcut.
QString pickItem(QAction* item, QWidget* place)
{
    if (showsMenu(place))
        return userinput::pickFromContextMenu(place, item);
    return pressShortcut(item, place);
}

bool truthy(const QString& text)
{
    static const QStringList yes = {QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("yes"),
                                    QStringLiteral("sim"), QStringLiteral("s")};
    return yes.contains(text.toLower());
}

QString plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

/// Puts a value into a control; returns why it did not take, or an empty text.
using Put = std::function<QString()>;

// Why a choice did not take: `control` shows `shown` after `text` was set. A data-aware control puts its
// field's value back when the record cannot be changed, and a window may put a choice back.
QString showsInstead(const QWidget* control, const QString& shown, const QString& text)
{
    return QStringLiteral("%1 shows \"%2\" after \"%3\" was set")
        .arg(userinput::nameOf(control), shown, text);
}

// A date or time edit takes TEXT in its display format ("dd/MM/yyyy" in the windows' date edits); its own
// validation would turn an impossible date into a possible one.
Put dateTimeSetter(QDateTimeEdit* edit, const QString& text, QString& reason)
{
    const QDateTime value = edit->locale().toDateTime(text, edit->displayFormat());
    if (!value.isValid() || value < edit->minimumDateTime() || value > edit->maximumDateTime()) {
        reason = QStringLiteral("\"%1\" is not a date %2 for %3")
                     .arg(text, edit->displayFormat(), userinput::nameOf(edit));
        return {};
    }
    return [edit, value, text] {
        edit->setDateTime(value);
        return edit->dateTime() == value ? QString() : showsInstead(edit, edit->text(), text);
    };
}

// Whether TEXT passes the validation of a number box (its range, decimal comma) or an edit's validator as a
// whole: a text that is only on its way to a value (a number beyond the range with no more digits than its
// limit) would be typed without a word and changed or dropped as the control is left.
template <class Validation>
bool acceptable(const Validation& validation, const QWidget* control, const QString& text, QString& reason)
{
    QString checked = text;
    int position = 0;
    if (validation.validate(checked, position) == QValidator::Acceptable)
        return true;
    reason = QStringLiteral("\"%1\" is not a value of %2").arg(text, userinput::nameOf(control));
    return false;
}

// Typed key by key into an edit, memo, editable combo or number box.
Put typingSetter(QWidget* control, const QString& text, QString& reason)
{
    if (QString why = userinput::locked(control); !why.isEmpty()) {
        reason = why;
        return {};
    }
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    if (edit && edit->validator() && !acceptable(*edit->validator(), edit, text, reason))
        return {};
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control);
        spin && !acceptable(*spin, spin, text, reason))
        return {};
    return [control, text] { return userinput::type(control, text); };
}

// A page turned to by its caption; a page that is disabled or hidden cannot be clicked.
Put pageSetter(QTabWidget* pages, const QString& text, QString& reason)
{
    for (int i = 0; i < pages->count(); ++i) {
        if (plain(pages->tabText(i)).trimmed() != plain(text).trimmed())
            continue;
        if (!pages->isTabEnabled(i) || !pages->isTabVisible(i)) {
            reason =
                QStringLiteral("the page \"%1\" of %2 cannot be chosen").arg(text, userinput::nameOf(pages));
            return {};
        }
        return [pages, i, text] {
            userinput::clickTab(pages, i);
            return pages->currentIndex() == i
                       ? QString()
                       : showsInstead(pages, plain(pages->tabText(pages->currentIndex())), text);
        };
    }
    reason = QStringLiteral("no page \"%1\"").arg(text);
    return {};
}

QString stateOf(const QAbstractButton* button)
{
    return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

// Clicks the radio button `button` of `control` (a radio group, or the button itself), which is then to be
// the checked one.
Put choosing(QAbstractButton* button, QWidget* control, const QString& text)
{
    return [button, control, text] {
        button->click();
        if (button->isChecked())
            return QString();
        if (control == button)
            return showsInstead(control, stateOf(button), text);
        const QList<QAbstractButton*> buttons = control->findChildren<QAbstractButton*>();
        const auto chosen = std::find_if(buttons.cbegin(), buttons.cend(),
                                         [](const QAbstractButton* b) { return b->isChecked(); });
        return showsInstead(control, chosen == buttons.cend() ? QString() : plain((*chosen)->text()), text);
    };
}

// What `set` does to a control that takes a choice rather than typed text.
Put choiceSetter(QWidget* control, const QString& text, QString& reason)
{
    if (auto* dateTime = qobject_cast<QDateTimeEdit*>(control))
        return dateTimeSetter(dateTime, text, reason);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int index = combo->findText(text, Qt::MatchFixedString);
        if (index < 0) {
            reason = QStringLiteral("no entry \"%1\"").arg(text);
            return {};
        }
        return [combo, index, text] {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            return combo->currentIndex() == index ? QString()
                                                  : showsInstead(combo, combo->currentText(), text);
        };
    }
    if (auto* pages = qobject_cast<QTabWidget*>(control))
        return pageSetter(pages, text, reason);
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return [box, text, on = truthy(text)] {
            if (box->isChecked() != on)
                box->click();
            return box->isChecked() == on ? QString() : showsInstead(box, stateOf(box), text);
        };
    if (auto* radio = qobject_cast<QRadioButton*>(control))
        return choosing(radio, radio, text);
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        for (QAbstractButton* button : group->findChildren<QAbstractButton*>())
            if (plain(button->text()) == plain(text))
                return choosing(button, group, text);
        reason = QStringLiteral("no button \"%1\"").arg(text);
        return {};
    }
    reason = QStringLiteral("cannot set a %1").arg(QString::fromLatin1(control->metaObject()->className()));
    return {};
}

// The way `set` puts TEXT into `control` once it has the focus, or an empty action when no user could.
Put setter(QWidget* control, const QString& text, QString& reason)
{
    if (!control->isEnabled()) {
        reason = QStringLiteral("%1 is disabled").arg(userinput::nameOf(control));
        return {};
    }
    return userinput::takesText(control) ? typingSetter(control, text, reason)
                                         : choiceSetter(control, text, reason);
}

// The button of the open message dialog or error window that gives `answer`; none while neither is open;
// none with a reason when the open one has no such button.
QAbstractButton* answerButton(const QString& answer, QString& reason)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        const int wanted = answers.value(answer.toLower());
        for (QAbstractButton* button : box->buttons())
            if (box->standardButton(button) == wanted ||
                button->property("modalResult").toInt() == modalResultOf(wanted))
                return button;
        reason = QStringLiteral("the message dialog \"%1\" has no button %2").arg(box->text(), answer);
        return nullptr;
    }
    // The plug-ins' error window (a form of their own, not a message dialog) closes with its OK button.
    if (modal && modal->objectName() == QLatin1String("F_Erro")) {
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->isVisible() && plain(button->text()).compare(answer, Qt::CaseInsensitive) == 0)
                return button;
        reason = QStringLiteral("the error window has no button %1").arg(answer);
        return nullptr;
    }
    return nullptr;
}

// Whether a user sees `column` of `view`: a table's column that is hidden or has no width shows nothing.
bool columnShown(const QAbstractItemView* view, int column)
{
    const auto* table = qobject_cast<const QTableView*>(view);
    return !table || (!table->isColumnHidden(column) && table->columnWidth(column) > 0);
}

// The first cell of `view` that shows `text`, in the columns shown.
QModelIndex findRow(QAbstractItemView* view, const QString& text)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return {};
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (columnShown(view, column) && model->index(row, column).data().toString() == text)
                return model->index(row, column);
    return {};
}

// The item view of a grid control (the control itself, or the view inside it).
QAbstractItemView* viewOf(QWidget* control)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return view;
    return control->findChild<QAbstractItemView*>();
}

// The column shown captioned `caption`, -1 when none.
int findColumn(const QAbstractItemView* view, const QString& caption)
{
    const QAbstractItemModel* model = view->model();
    for (int column = 0; model && column < model->columnCount(); ++column)
        if (columnShown(view, column) &&
            plain(model->headerData(column, Qt::Horizontal).toString()).trimmed() == plain(caption).trimmed())
            return column;
    return -1;
}

// The column of `view` captioned as the step's second word; -1, with the reason, when none is.
int stepColumn(const QAbstractItemView* view, const ScriptRunner::Step& step, QString& reason)
{
    const int column = findColumn(view, step.args[1]);
    if (column < 0)
        reason = QStringLiteral("%1 has no column \"%2\"").arg(step.args[0], step.args[1]);
    return column;
}

// The value refused that the grid of `view` holds, empty when none.
QString cellError(const QAbstractItemView* view)
{
    return view->parentWidget()->property("refusedValueError").toString();
}

// The open cell editor of `view`: the editor inside its rows area that holds the focus (a number box's line
// edit is inside its box, which is the editor).
QWidget* cellEditor(const QAbstractItemView* view)
{
    QWidget* focused = view->window()->focusWidget();
    if (!focused || !view->viewport()->isAncestorOf(focused))
        return nullptr;
    QWidget* editor = focused;
    while (editor->parentWidget() != view->viewport())
        editor = editor->parentWidget();
    return editor;
}

// Types `text` into the current cell of `view` as a user does: F2 opens its editor, the text goes in as
// `set` puts it and Enter stores it; a check-box cell is ticked (1, true, yes, sim, S) or cleared with Space.
QString typeIntoCell(QAbstractItemView* view, const QString& text)
{
    const QModelIndex index = view->currentIndex();
    const auto checked = [&index] { return index.data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    if (index.flags() & Qt::ItemIsUserCheckable) {
        if (checked() != truthy(text))
            userinput::press(view, QKeyCombination(Qt::Key_Space));
        return checked() == truthy(text) ? QString()
                                         : QStringLiteral("the check box of the cell did not change");
    }
    userinput::press(view, QKeyCombination(Qt::Key_F2));
    QWidget* editor = cellEditor(view);
    if (!editor)
        return QStringLiteral("the cell opens no editor");
    QString reason;
    const Put put = setter(editor, text, reason);
    if (!put)
        return reason;
    if (reason = put(); !reason.isEmpty())
        return reason;
    userinput::press(editor, QKeyCombination(Qt::Key_Return));
    return {};
}

// Clicks the button; why the click did not reach its handler, or empty.
QString clickButton(QAbstractButton* button)
{
    // A button that takes the focus first makes the edited control exit; a refused exit keeps the focus
    // there and drops the click.
    if (button->focusPolicy() & Qt::ClickFocus) {
        if (const QString why = userinput::focus(button, Qt::MouseFocusReason); !why.isEmpty())
            return QStringLiteral("the click did not reach %1: %2").arg(userinput::nameOf(button), why);
    } else {
        userinput::activate(button);
    }
    if (!button->isEnabled())
        return QStringLiteral("the click did not reach %1: it is disabled").arg(userinput::nameOf(button));
    button->click();
    return QString();
}

} // namespace

ScriptRunner::ScriptRunner(const QString& script, bool quitAtEnd, QObject* parent)
    : QObject(parent)
    , steps_(parse(script))
    , quitAtEnd_(quitAtEnd)
{}

QList<ScriptRunner::Step> ScriptRunner::parse(const QString& script)
{
    QList<Step> steps;
    for (const QString& text : stepTexts(script)) {
        try {
            QStringList parts = words(text);
            if (parts.isEmpty())
                continue;
            Step step{parts.takeFirst().toLower(), parts, text.trimmed()};
            checkArguments(step);
            steps << step;
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(QStringLiteral("step \"%1\": %2")
                                            .arg(text.trimmed(), QString::fromLatin1(error.what()))
                                            .toStdString());
        }
    }
    return steps;
}

void ScriptRunner::start()
{
    QTimer::singleShot(stepPause, this, &ScriptRunner::runNext);
}

void ScriptRunner::runNext()
{
    if (failed_)
        return;
    // A step that lets events through (a window being activated) without opening a modal window is still
    // running: the next one waits for it, as a user waits for the program.
    if (!actingUnder_.isEmpty() && QApplication::activeModalWidget() == actingUnder_.last()) {
        QTimer::singleShot(pollInterval, this, &ScriptRunner::runNext);
        return;
    }
    if (next_ >= steps_.size()) {
        end();
        return;
    }
    const Step& step = steps_[next_];
    Action action;
    QString reason;
    switch (prepare(step, action, reason)) {
    case Outcome::Wait:
        waited_ += pollInterval;
        if (waited_ > stepTimeout) {
            fail(next_, reason);
            return;
        }
        QTimer::singleShot(pollInterval, this, &ScriptRunner::runNext);
        return;
    case Outcome::Fail:
        fail(next_, reason);
        return;
    case Outcome::Ready:
        break;
    }
    waited_ = 0;
    const qsizetype current = next_++;
    const int pause = step.verb == QLatin1String("wait") ? step.args[0].toInt() : stepPause;
    // Scheduled before acting: an action that opens a modal window returns only when it closes, and the
    // next steps run inside it.
    QTimer::singleShot(pause, this, &ScriptRunner::runNext);
    if (!action)
        return;
    actingUnder_.append(QApplication::activeModalWidget());
    const QString failure = action();
    actingUnder_.removeLast();
    if (!failure.isEmpty())
        fail(current, failure);
}

ScriptRunner::Outcome ScriptRunner::prepare(const Step& step, Action& action, QString& reason)
{
    if (step.verb == QLatin1String("wait"))
        return Outcome::Ready;
    if (step.verb == QLatin1String("answer"))
        return prepareAnswer(step, action, reason);
    if (step.verb == QLatin1String("choose"))
        return prepareChoose(step, action, reason);

    QObject* target = findControl(step.args[0]);
    reason = QStringLiteral("no control named %1").arg(step.args[0]);
    if (!target)
        return Outcome::Wait;
    // While a modal window is open, a user reaches nothing behind it.
    if (const QString modal = userinput::blockedBy(target); !modal.isEmpty()) {
        reason = QStringLiteral("%1 is behind %2").arg(step.args[0], modal);
        return Outcome::Fail;
    }
    if (reason = stillOpening(target); !reason.isEmpty())
        return Outcome::Wait;
    if (step.verb == QLatin1String("click"))
        return prepareClick(target, step, action, reason);

    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget) {
        reason = QStringLiteral("%1 is not a control").arg(step.args[0]);
        return Outcome::Fail;
    }
    if (step.verb == QLatin1String("key"))
        return prepareKey(widget, step, action, reason);
    if (step.verb == QLatin1String("set"))
        return prepareSet(widget, step, action, reason);

    QAbstractItemView* view = viewOf(widget);
    if (!view || !view->model()) {
        reason = QStringLiteral("%1 is not a grid").arg(step.args[0]);
        return Outcome::Fail;
    }
    if (step.verb == QLatin1String("row"))
        return prepareRow(view, step, action, reason);
    if (step.verb == QLatin1String("cell"))
        return prepareCell(view, step, action, reason);
    if (step.verb == QLatin1String("dblclick"))
        return prepareDblClick(view, step, action, reason);
    return prepareTitle(view, step, action, reason);
}

ScriptRunner::Outcome ScriptRunner::prepareAnswer(const Step& step, Action& action, QString& reason)
{
    QAbstractButton* button = answerButton(step.args[0], reason);
    if (!reason.isEmpty())
        return Outcome::Fail;
    reason = button ? stillOpening(button) : QStringLiteral("no message dialog or error window");
    if (!reason.isEmpty())
        return Outcome::Wait;
    action = [button] {
        button->click();
        return QString();
    };
    return Outcome::Ready;
}

ScriptRunner::Outcome ScriptRunner::prepareChoose(const Step& step, Action& action, QString& reason)
{
    // A step starts only once the one before opened its window or ended: a search dialog not open now is none
    // to come.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!isSearchDialog(dialog)) {
        reason = dialog ? QStringLiteral("%1 is open, not a search dialog").arg(userinput::describe(dialog))
                        : QStringLiteral("no search dialog is open");
        return Outcome::Fail;
    }
    if (reason = stillOpening(dialog); !reason.isEmpty())
        return Outcome::Wait;
    reason = QStringLiteral("the search dialog shows no row \"%1\"").arg(step.args[0]);
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        const QModelIndex index = view->isVisible() ? findRow(view, step.args[0]) : QModelIndex();
        if (index.isValid()) {
            action = [view, index] {
                if (const QString why = userinput::focus(view); !why.isEmpty())
                    return why;
                view->setCurrentIndex(index);
                userinput::press(view, QKeyCombination(Qt::Key_Return));
                return QString();
            };
            return Outcome::Ready;
        }
    }
    return Outcome::Wait;
}

ScriptRunner::Outcome ScriptRunner::prepareClick(QObject* target, const Step& step, Action& action,
                                                 QString& reason)
{
    if (auto* item = qobject_cast<QAction*>(target)) {
        QWidget* place = placeOf(item, reason);
        if (!place)
            return Outcome::Fail;
        if (!item->isEnabled()) {
            reason = QStringLiteral("the click did not reach %1: it is disabled").arg(item->objectName());
            return Outcome::Fail;
        }
        action = [item, place] { return pickItem(item, place); };
        return Outcome::Ready;
    }
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (!button || !button->isEnabled()) {
        reason = QStringLiteral("%1 is not an enabled button").arg(step.args[0]);
        return button ? Outcome::Wait : Outcome::Fail;
    }
    action = [button] { return clickButton(button); };
    return Outcome::Ready;
}

ScriptRunner::Outcome ScriptRunner::prepareKey(QWidget* widget, const Step& step, Action& action,
                                               QString& reason)
{
    // Keys reach a window on screen: one shown but not yet put there takes no shortcut (Esc) yet, and they
    // would be lost.
    if (!userinput::onScreen(widget)) {
        reason = QStringLiteral("the window of %1 is not on screen").arg(step.args[0]);
        return Outcome::Wait;
    }
    // Nobody presses keys on a disabled control (a locked field, a read-only view).
    if (!widget->isEnabled()) {
        reason = QStringLiteral("%1 is disabled").arg(step.args[0]);
        return Outcome::Fail;
    }
    action = [widget = QPointer<QWidget>(widget), keys = step.args.mid(1)] {
        bool focused = false;
        for (const QString& key : keys) {
            if (!widget)
                return QStringLiteral("the window had closed before %1").arg(key);
            const QKeyCombination combination = *keyOf(key);
            // A desktop's window manager takes Alt+F4 before the window sees it, and closes the window.
            if (combination == closeKey) {
                userinput::closeWindow(widget);
                continue;
            }
            if (!focused) {
                if (const QString why = userinput::focus(widget); !why.isEmpty())
                    return why;
                focused = true;
            }
            userinput::press(widget, combination);
        }
        return QString();
    };
    return Outcome::Ready;
}

ScriptRunner::Outcome ScriptRunner::prepareSet(QWidget* widget, const Step& step, Action& action,
                                               QString& reason)
{
    const Put put = setter(widget, step.args[1], reason);
    if (!put)
        return Outcome::Fail;
    // A page control keeps the focus where its new page put it.
    action = [widget, put, leaves = !qobject_cast<QTabWidget*>(widget)] {
        QString why = userinput::focus(widget);
        if (why.isEmpty())
            why = put();
        if (why.isEmpty() && leaves)
            userinput::leave(widget);
        return why;
    };
    return Outcome::Ready;
}

ScriptRunner::Outcome ScriptRunner::prepareRow(QAbstractItemView* view, const Step& step, Action& action,
                                               QString& reason)
{
    const QModelIndex found = findRow(view, step.args[1]);
    reason = QStringLiteral("no row of %1 shows \"%2\"").arg(step.args[0], step.args[1]);
    if (!found.isValid())
        return Outcome::Wait;
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : found.column();
    action = [view, index = found.siblingAtColumn(column)] {
        if (const QString why = userinput::focus(view); !why.isEmpty())
            return why;
        view->setCurrentIndex(index);
        return QString();
    };
    return Outcome::Ready;
}

ScriptRunner::Outcome ScriptRunner::prepareCell(QAbstractItemView* view, const Step& step, Action& action,
                                                QString& reason)
{
    const int column = stepColumn(view, step, reason);
    if (column < 0)
        return Outcome::Fail;
    const int row = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
    const QModelIndex index = view->model()->index(row, column);
    if (!index.isValid()) {
        reason = QStringLiteral("%1 has no row").arg(step.args[0]);
        return Outcome::Fail;
    }
    const std::optional<QString> text = step.args.size() > 2 ? std::optional(step.args[2]) : std::nullopt;
    action = [view = QPointer<QAbstractItemView>(view), index, text, caption = step.args[1]] {
        if (const QString why = userinput::focus(view); !why.isEmpty())
            return why;
        view->setCurrentIndex(index);
        if (!text)
            return QString();
        if (const QString why = typeIntoCell(view, *text); !why.isEmpty())
            return QStringLiteral("\"%1\" in %2: %3").arg(*text, caption, why);
        // Enter stores the value through the event queue: one round of it runs that (and only what was
        // queued before it), which keeps the value or refuses it; the cell opens again, and tells why, later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        const QString error = view ? cellError(view) : QString();
        return error.isEmpty() ? QString()
                               : QStringLiteral("\"%1\" refused in %2: %3").arg(*text, caption, error);
    };
    return Outcome::Ready;
}

ScriptRunner::Outcome ScriptRunner::prepareDblClick(QAbstractItemView* view, const Step& step, Action& action,
                                                    QString& reason)
{
    QModelIndex index;
    if (step.args.size() > 1) {
        index = findRow(view, step.args[1]);
        reason = QStringLiteral("no row of %1 shows \"%2\"").arg(step.args[0], step.args[1]);
        if (!index.isValid())
            return Outcome::Wait;
    }
    action = [view, index] {
        userinput::activate(view);
        return userinput::doubleClick(view, index);
    };
    return Outcome::Ready;
}

ScriptRunner::Outcome ScriptRunner::prepareTitle(QAbstractItemView* view, const Step& step, Action& action,
                                                 QString& reason)
{
    const int column = stepColumn(view, step, reason);
    if (column < 0)
        return Outcome::Fail;
    action = [view, column] {
        userinput::activate(view);
        userinput::clickTitle(view, column);
        return QString();
    };
    return Outcome::Ready;
}

void ScriptRunner::fail(qsizetype step, const QString& reason)
{
    std::fprintf(stderr, "pcp-host: step %lld (%s): %s\n", static_cast<long long>(step + 1),
                 qPrintable(steps_[step].text), qPrintable(reason));
    std::fflush(stderr);
    failed_ = true;
    // A step fails late when its action returns after the script ran on inside a window it opened.
    if (!closing_)
        end();
}

void ScriptRunner::end()
{
    if (quitAtEnd_ || failed_) {
        closing_ = true;
        // What the last step set going runs first: a message it brings up through the event queue (a refusal
        // told once the focus has settled) is left unanswered as much as one it opened itself.
        QTimer::singleShot(pollInterval, this, [this] {
            reportUnanswered();
            closeWindows();
        });
        return;
    }
    emit finished();
}

void ScriptRunner::reportUnanswered()
{
    // A message still open now tells of something the script did not expect (a click whose handler a
    // refused exit stopped, for one). Those that closing brings up are answered.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        std::fprintf(stderr, "pcp-host: a message was left unanswered: \"%s\"\n", qPrintable(box->text()));
        std::fflush(stderr);
        failed_ = true;
    }
}

void ScriptRunner::closeWindows()
{
    QWidget* modal = QApplication::activeModalWidget();
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto open = std::count_if(windows.cbegin(), windows.cend(), [](const QWidget* w) {
        return w->isVisible() && !qobject_cast<const QMessageBox*>(w);
    });
    // Progress is a window fewer than ever before: an error window that comes and goes is none.
    if (open < openWindows_) {
        closeAttempts_ = 0;
        openWindows_ = open;
    }
    if (++closeAttempts_ > maxCloseAttempts) {
        // A window whose edited control keeps refusing its value never closes; nothing of it was saved.
        std::fprintf(stderr, "pcp-host: the windows would not close: \"%s\"\n", qPrintable(lastAnswered_));
        failed_ = true;
        QCoreApplication::exit(1);
        emit finished();
        return;
    }
    if (!modal && open == 0) {
        QCoreApplication::quit();
        emit finished();
        return;
    }
    // Scheduled before closing: a window that refuses with a message box, or asks one as it closes, returns
    // only when the box closes, and the next attempt is what closes it.
    QTimer::singleShot(pollInterval, this, &ScriptRunner::closeWindows);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        lastAnswered_ = box->text();
        // No: a window that asks whether to keep what was typed closes without keeping it.
        QString noNo;
        QAbstractButton* button = answerButton(QStringLiteral("No"), noNo);
        if (!button)
            button = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
        if (button)
            button->click();
        else
            box->close();
    } else if (modal) {
        modal->close();
    } else {
        for (QWidget* w : windows)
            if (w->isVisible())
                w->close();
    }
}

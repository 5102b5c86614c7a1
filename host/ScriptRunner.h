#pragma once

#include <functional>
#include <limits>

#include <QList>
#include <QObject>
#include <QStringList>

class QAbstractItemView;
class QWidget;

/// Performs a script of user steps on the windows of the running program, finding controls by object
/// name. Steps are separated by ';' or line breaks; words by blanks, a word in double quotes may hold
/// blanks and ';'. Every step does only what a user could, through the events of a keyboard or a mouse:
///
/// - `set NAME TEXT`: focuses an edit, memo, editable combo or number box, selects its text and types TEXT
///   key by key, then leaves it as Tab does, so that its exit handler runs. The step fails when the
///   control then does not show what was typed (allowing for its upper case and the literals of its
///   mask), when its validation refuses TEXT as a whole, or when it is read-only or disabled. A date edit
///   takes a date in its display format (dd/MM/yyyy); a combo or lookup box the entry TEXT; a radio group
///   the button captioned TEXT; a check box is ticked (1, true, yes, sim, S) or cleared; a page control
///   turns to the page captioned TEXT (the edited control exits first). A choice the control does not then
///   show (a data-aware control of a record that cannot be changed puts its value back) fails the step.
/// - `row GRID TEXT`: makes the first row of the grid that shows TEXT in a cell its current row.
/// - `cell GRID COLUMN [TEXT]`: focuses the cell of the current row under the column captioned COLUMN;
///   with TEXT, opens its editor with F2, types TEXT as `set` does and presses Enter (a check-box cell is
///   ticked or cleared with Space). A cell that opens no editor, or a value the grid refuses, fails the
///   step; a good value typed over a refused one is stored and the step succeeds. Grid steps see only the
///   columns shown (not hidden, with a width).
/// - `dblclick GRID [TEXT]`: double-clicks the row that shows TEXT, or the grid below its rows.
/// - `title GRID COLUMN`: clicks the title of the column captioned COLUMN.
/// - `click NAME`: clicks a button, or picks a menu item where a user reaches it: from the context menu of
///   the first shown, enabled control that holds the item (a right click, then Down and Enter), or by the
///   item's shortcut on such a control that shows no menu. An item that no user reaches (its controls hidden
///   or disabled, its menu held by no control) fails the step.
/// - `key NAME KEYS`: presses the keys (e.g. F3, Enter, Esc, Tab, Ctrl+S) on the control, or where the focus
///   is inside it (a grid's open cell editor), once its window is on screen.
/// - `answer Yes|No|OK|Cancel`: presses that button of the next message dialog, or the button so captioned
///   of the plug-ins' error window F_Erro.
/// - `choose TEXT`: picks the first row showing TEXT in the grid of the open search dialog (Enter); with no
///   search dialog open the step fails.
/// - `wait MS`: waits.
///
/// Every step looks first in the active modal window (message dialogs and modal windows included), then in
/// the other windows, and waits up to ten seconds for its control or dialog to appear. While a modal window
/// is open, a step on a control behind it fails, naming the window (a message box by its text). Each step is
/// started from the event loop, so steps go on inside a modal window that an earlier step opened. A step that
/// fails is written to standard error, naming the control (an unnamed part of one by the control that holds
/// it), and ends the script; so does a click that does not reach its button's handler (the edited control
/// kept the focus, or the button was disabled). At its end (or on failure, or with quitAtEnd) every window is
/// closed and the application asked to quit; a message dialog still open then was left unanswered, which
/// fails the script too; a window that asks as it closes (whether to save what was typed) is answered No, so
/// that nothing typed is kept by closing.
class ScriptRunner : public QObject {
    Q_OBJECT
public:
    struct Step {
        QString verb;
        QStringList args;
        QString text; ///< as written, for messages
    };

    /// Parses `script`; throws std::invalid_argument naming the first step that is not understood.
    ScriptRunner(const QString& script, bool quitAtEnd, QObject* parent = nullptr);

    static QList<Step> parse(const QString& script);

    /// Starts the first step from the event loop.
    void start();
    bool failed() const { return failed_; }

signals:
    /// After the last step (or the failure), once the windows were closed when asked to.
    void finished();

private:
    /// Performs a step; returns why it failed, or an empty text.
    using Action = std::function<QString()>;
    enum class Outcome { Ready, Wait, Fail };

    void runNext();
    Outcome prepare(const Step& step, Action& action, QString& reason);
    Outcome prepareAnswer(const Step& step, Action& action, QString& reason);
    Outcome prepareChoose(const Step& step, Action& action, QString& reason);
    Outcome prepareClick(QObject* target, const Step& step, Action& action, QString& reason);
    Outcome prepareKey(QWidget* widget, const Step& step, Action& action, QString& reason);
    Outcome prepareSet(QWidget* widget, const Step& step, Action& action, QString& reason);
    Outcome prepareRow(QAbstractItemView* view, const Step& step, Action& action, QString& reason);
    Outcome prepareCell(QAbstractItemView* view, const Step& step, Action& action, QString& reason);
    Outcome prepareDblClick(QAbstractItemView* view, const Step& step, Action& action, QString& reason);
    Outcome prepareTitle(QAbstractItemView* view, const Step& step, Action& action, QString& reason);
    void fail(qsizetype step, const QString& reason);
    void end();
    /// Fails the run when a message is open, telling its text.
    void reportUnanswered();
    void closeWindows();

    QList<Step> steps_;
    /// The modal window (or none) that was active as each running step began, innermost last: steps go on
    /// only inside a modal window that a running step opened.
    QList<QWidget*> actingUnder_;
    qsizetype next_ = 0;
    int waited_ = 0;
    /// Closing: attempts since fewer windows than ever were open, that fewest, the last message answered.
    int closeAttempts_ = 0;
    qsizetype openWindows_ = std::numeric_limits<qsizetype>::max();
    QString lastAnswered_;
    bool quitAtEnd_;
    bool failed_ = false;
    bool closing_ = false;
};

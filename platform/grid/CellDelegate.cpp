/*
 * Carries one cell edit from opening to storing. createEditor() builds the widget the column asks
 * for, setEditorData() fills it and remembers what it held at the start, and setModelData()
 * compares against that, reads the typed text, lets the grid validate it and only then writes to
 * the model. A refusal goes to the grid, which reopens the cell later and marks its editor. Both
 * the starting value and the error mark are properties of the editor widget, so they disappear
 * with it.
 */
#include "CellDelegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTableView>

#include "ButtonEdit.h"
#include "Grid.h"
#include "db/Errors.h"
#include "ui/Application.h"
#include "ui/FieldText.h"
#include "ui/Keys.h"
#include "ui/Validators.h"

namespace grid {

namespace {

const char* const ErrorProperty = "gridError";
const char* const InitialProperty = "gridInitial";

// Each item shows the list field and carries the key as its data: a row with key 7 and text "Blue"
// shows "Blue" and stores 7. With no open list, or a field name not found in it, the box stays
// empty.
QComboBox* lookupEditor(const Column& column, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    db::DataSet* list = column.lookupDataSet();
    if (!list || !list->active())
        return combo;
    const db::Field* key = list->findField(column.lookupKeyField());
    const db::Field* text = list->findField(column.lookupListField());
    if (!key || !text)
        return combo;
    for (int row = 0; row < list->recordCount(); ++row)
        combo->addItem(text->displayTextAt(row), key->valueAt(row));
    return combo;
}

} // namespace

CellDelegate::CellDelegate(Grid& grid)
    : QStyledItemDelegate(&grid)
    , grid_(grid)
{}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The grid's columns can change before the model is reset, so an index of the old layout may
    // lie past the last column.
    if (!grid_.onDrawColumnCell || index.column() >= grid_.columnCount())
        return;
    // The handler draws over the finished cell; saving and restoring keeps its pen, brush or
    // clipping out of the cells painted next.
    painter->save();
    ui::guard(
        [&] { grid_.onDrawColumnCell(*painter, option.rect, index.row(), grid_.column(index.column())); });
    painter->restore();
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    Column& column = grid_.column(index.column());
    const db::Field* field = grid_.fieldOf(index.column());
    QWidget* editor = nullptr;
    switch (column.editor()) {
    case EditorKind::Button: {
        auto* edit = new ButtonEdit(parent);
        // A button without a handler counts as disabled, which silences F3 as well.
        edit->setButtonEnabled(column.isButtonEnabled() && bool(column.onButtonClick));
        connect(edit, &ButtonEdit::buttonClicked, &grid_, [this] { grid_.pressButton(); });
        editor = edit;
        break;
    }
    case EditorKind::Lookup:
        editor = lookupEditor(column, parent);
        break;
    case EditorKind::Currency: {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setValidator(ui::numberCharacters(edit));
        editor = edit;
        break;
    }
    case EditorKind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(column.spinMinimum(), column.spinMaximum());
        editor = spin;
        break;
    }
    case EditorKind::CheckBox:
        // No editor opens for a check box; Grid::toggleCheck() changes its value directly.
        return nullptr;
    case EditorKind::Text: {
        auto* edit = new QLineEdit(parent);
        if (field && field->dataType() == db::DataType::String)
            edit->setValidator(new ui::TextLimit(edit, field->size()));
        editor = edit;
        break;
    }
    }
    // Without a filled background the cell's painted text would show through the editor.
    editor->setAutoFillBackground(true);
    editor_ = editor;
    return editor;
}

void CellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // The base class deletes the editor only later, so the pointer is cleared here at once; the
    // comparison spares another editor that has been opened since.
    if (editor_ == editor)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (!errorOf(editor).isEmpty())
        return; // a refused value stays for the user to correct
    const db::Field* field = grid_.fieldOf(index.column());
    QVariant value = index.data(Qt::EditRole);
    // The empty format gives plain text to edit, not the column's display format.
    if (field && qobject_cast<QLineEdit*>(editor))
        value = db::Field::formatValue(value, field->dataType(), {});
    setEditorValue(editor, value);
    // Read back from the widget rather than taken from value, because the widget may alter it:
    // with a spin range up to 999999, a stored 1000000 shows as 999999, and closing the cell
    // untouched must not count as a change.
    editor->setProperty(InitialProperty, editorValue(editor));
}

void CellDelegate::setEditorValue(QWidget* editor, const QVariant& value)
{
    // A key missing from the list gives index -1, so the box shows no choice.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findData(value));
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        spin->setValue(value.toInt());
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(value.toString());
}

QVariant CellDelegate::editorValue(const QWidget* editor)
{
    if (auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentData();
    if (auto* spin = qobject_cast<const QSpinBox*>(editor))
        return spin->value();
    if (auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    return {};
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QVariant typed = editorValue(editor);
    // A marked editor is checked again even when its text equals the starting value.
    if (editor->property(InitialProperty) == typed && errorOf(editor).isEmpty())
        return; // nothing typed: the row is not put into editing
    QVariant value = typed;
    QString errorText;
    if (!readTyped(index.column(), value, errorText) ||
        !grid_.validateCell(index.row(), index.column(), value, errorText)) {
        // The text as typed goes back, not value, which reading or validation may have changed:
        // "12,5" is validated as "12.5" but reopens as "12,5".
        grid_.reopenRefused(index.row(), index.column(), typed, errorText);
        return;
    }
    if (!model->setData(index, value, Qt::EditRole))
        return;
    grid_.accepted(index.row(), index.column());
    // Stored: the view's own commit when the editor closes has nothing more to write.
    editor->setProperty(InitialProperty, typed);
    markError(editor, {});
}

bool CellDelegate::readTyped(int column, QVariant& value, QString& errorText) const
{
    const db::Field* field = grid_.fieldOf(column);
    const EditorKind kind = grid_.column(column).editor();
    const QString text = value.toString();
    // Blank text passes unread, as it means no value: Grid::writeCell() stores it as null.
    if (!field || (kind != EditorKind::Currency && kind != EditorKind::Text) || text.trimmed().isEmpty())
        return true;
    const QString name = grid_.column(column).caption();
    try {
        if (db::isNumber(field->dataType()))
            value = ui::readNumber(text, *field, name);
        else
            ui::checkText(text, *field, name, true);
        return true;
    } catch (const db::DatabaseError& error) {
        errorText = QString::fromUtf8(error.what());
        return false;
    }
}

void CellDelegate::markError(QWidget* editor, const QString& errorText)
{
    editor->setProperty(ErrorProperty, errorText);
    editor->setToolTip(errorText);
    editor->setStyleSheet(errorText.isEmpty() ? QString() : QStringLiteral("border: 1px solid red;"));
}

QString CellDelegate::errorOf(const QWidget* editor)
{
    return editor ? editor->property(ErrorProperty).toString() : QString();
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress && grid_.enterMovesToNextCell()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            // The view has normally released the editor by now. After a refusal the focus moves on
            // as well, and the queued reopening brings it back to the refused cell.
            if (!grid_.activeEditor())
                ui::selectNextColumn(grid_.view());
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace grid

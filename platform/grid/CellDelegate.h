#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace grid {

class Grid;

/// Creates the cell editors of a grid's columns, validates what they hold before it is stored, and marks
/// a refused value on its editor.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(Grid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    /// The open editor, or nullptr.
    QWidget* editor() const { return editor_; }
    /// Puts `value` into an editor of this delegate.
    static void setEditorValue(QWidget* editor, const QVariant& value);
    /// Marks (or, with an empty text, unmarks) an editor as holding a refused value.
    static void markError(QWidget* editor, const QString& errorText);
    static QString errorOf(const QWidget* editor);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static QVariant editorValue(const QWidget* editor);
    /// Reads what was typed into a number or text cell as every edit reads it (ui::readNumber,
    /// ui::checkText): a number becomes its C-locale text. False, with the reason, when it is refused.
    bool readTyped(int column, QVariant& value, QString& errorText) const;

    Grid& grid_;
    mutable QPointer<QWidget> editor_;
};

} // namespace grid

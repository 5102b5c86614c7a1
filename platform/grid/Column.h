#pragma once

#include <functional>

#include <QPointer>
#include <QString>
#include <QVariant>

#include "db/DataSet.h"

namespace grid {

/// The editor a column's cells use.
enum class EditorKind {
    Text,     ///< a line edit
    Button,   ///< a line edit with a button; the button and F3 run Column::onButtonClick
    CheckBox, ///< a check box storing Column::checkedValue() or uncheckedValue()
    Lookup,   ///< a drop-down list over another dataset: stores its key, shows its list field
    Currency, ///< a number edit (money and percentages), read as every typed number is (ui::readNumber)
    Spin,     ///< an integer spin box
};

/// A footer summary under a column.
enum class SummaryKind { None, Count, Sum };

/// One column of a grid: which field it shows and how, and its cell events. Columns belong to their grid.
class Column {
public:
    explicit Column(const QString& fieldName = {}, const QString& caption = {});

    /// Name of the column (as the window refers to it), empty unless set.
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    QString caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    /// The field shown, found ignoring case; a column without a field shows nothing.
    QString fieldName() const { return fieldName_; }
    void setFieldName(const QString& name) { fieldName_ = name; }
    /// Width in pixels; 0 lets the grid choose.
    int width() const { return width_; }
    void setWidth(int width) { width_ = width; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    Qt::Alignment headerAlignment() const { return headerAlignment_; }
    void setHeaderAlignment(Qt::Alignment alignment) { headerAlignment_ = alignment; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    /// A display format as a field takes it (",0.00%", "dd/mm/yyyy"); empty: the field's own display text.
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    /// The band (0-based) the column sits under in a banded grid.
    int band() const { return band_; }
    void setBand(int band) { band_ = band; }

    // --- editor ------------------------------------------------------------------------------------
    EditorKind editor() const { return editor_; }
    void setEditor(EditorKind kind) { editor_ = kind; }
    /// Whether the button of a button column can be pressed.
    bool isButtonEnabled() const { return buttonEnabled_; }
    void setButtonEnabled(bool enabled) { buttonEnabled_ = enabled; }
    /// Values a check-box column stores (e.g. 1 and 0, or "1" and "0").
    QVariant checkedValue() const { return checkedValue_; }
    QVariant uncheckedValue() const { return uncheckedValue_; }
    void setCheckValues(const QVariant& checked, const QVariant& unchecked);
    /// A lookup column lists `listDataSet`, stores its `keyField` and shows its `listField`.
    void setLookup(db::DataSet* listDataSet, const QString& keyField, const QString& listField);
    db::DataSet* lookupDataSet() const { return lookupDataSet_; }
    QString lookupKeyField() const { return lookupKeyField_; }
    QString lookupListField() const { return lookupListField_; }
    /// Range of a spin column.
    int spinMinimum() const { return spinMinimum_; }
    int spinMaximum() const { return spinMaximum_; }
    void setSpinRange(int minimum, int maximum);
    /// With immediate post, a changed check box or lookup choice posts the row at once.
    bool immediatePost() const { return immediatePost_; }
    void setImmediatePost(bool on) { immediatePost_ = on; }

    // --- footer ------------------------------------------------------------------------------------
    SummaryKind summary() const { return summary_; }
    /// Format of the summary, e.g. "Total:,0".
    QString summaryFormat() const { return summaryFormat_; }
    void setSummary(SummaryKind kind, const QString& format = {});

    // --- events (run through the library's exception guard) ----------------------------------------
    /// The button of a button cell, or F3 on it, was pressed; the dataset is on the cell's row.
    std::function<void(Column&)> onButtonClick;
    /// A value the user typed is about to be stored (the dataset is on the row and in edit or insert
    /// state): what was typed, a number of a number or text cell as its C-locale text. Set `error` to refuse
    /// it, with `errorText` as the cell's error mark (empty: the grid's built-in text); `value` may be
    /// changed.
    std::function<void(Column&, QVariant& value, QString& errorText, bool& error)> onValidate;

private:
    QString name_;
    QString caption_;
    QString fieldName_;
    int width_ = 0;
    bool visible_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment headerAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool readOnly_ = false;
    QString displayFormat_;
    int band_ = 0;
    EditorKind editor_ = EditorKind::Text;
    bool buttonEnabled_ = true;
    QVariant checkedValue_ = 1;
    QVariant uncheckedValue_ = 0;
    QPointer<db::DataSet> lookupDataSet_;
    QString lookupKeyField_;
    QString lookupListField_;
    int spinMinimum_ = 0;
    int spinMaximum_ = 999999;
    bool immediatePost_ = false;
    SummaryKind summary_ = SummaryKind::None;
    QString summaryFormat_;
};

} // namespace grid

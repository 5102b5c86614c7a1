/*
 * Keeps a table view and a dataset in step and guards the way a typed value takes into the
 * dataset. Moving in the view moves the dataset through currentRowChanged(), and a scroll of the
 * dataset moves the view through followDataSet(); following_ stops one from setting off the other.
 * A cell commit runs validateCell() before writeCell(), which relies on the dataset already being
 * on the row. A refused value is kept in refused_ until it is accepted, discarded or loses its
 * row, and meanwhile the cell is reopened with it and actions that need the row stored are
 * aborted.
 */
#include "Grid.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QVBoxLayout>

#include "CellDelegate.h"
#include "GridModel.h"
#include "GridView.h"
#include "Localizer.h"
#include "SectionStrip.h"
#include "db/Errors.h"
#include "ui/Application.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

namespace grid {

namespace {

// The style sheet of a header's sections (the column titles or the indicator column).
QString sectionSheet(const Style& style)
{
    // A style with neither colour gives an empty sheet, which leaves the header in the platform's
    // look. With only a red text the result is "QHeaderView::section { color: #ff0000; }".
    QString sheet;
    // a border of its own makes the section flat in the style's colour instead of the platform's shading
    if (style.background)
        sheet += QStringLiteral("background-color: %1; border-style: solid; border-width: 0 1px 1px 0; "
                                "border-color: #808080;")
                     .arg(style.background->name(QColor::HexRgb));
    if (style.text)
        sheet += QStringLiteral("color: %1;").arg(style.text->name(QColor::HexRgb));
    return sheet.isEmpty() ? QString() : QStringLiteral("QHeaderView::section { %1 }").arg(sheet);
}

void styleHeader(QHeaderView* header, const Style& style)
{
    header->setStyleSheet(sectionSheet(style));
    if (style.font)
        header->setFont(*style.font);
}

} // namespace

Grid::Grid(QWidget* parent)
    : QWidget(parent)
    , model_(std::make_unique<GridModel>(*this))
    , view_(new GridView(*this))
    , bandHeader_(new SectionStrip(*view_, this))
    , footer_(new SectionStrip(*view_, this))
    , delegate_(new CellDelegate(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bandHeader_);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    bandHeader_->hide();
    footer_->hide();
    setFocusProxy(view_);

    // setModel() creates the selection model that is connected below, so it has to come first;
    // setting another model would leave that connection behind.
    view_->setModel(model_.get());
    view_->setItemDelegate(delegate_);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);

    // A band's caption runs from its first to its last column, so the columns of a band must stand
    // next to each other. Bands 0, 0, 1 give the spans 0 to 1 and 2 to 2; a band without columns
    // gets no span.
    bandHeader_->spans = [this] {
        QList<SectionStrip::Span> spans;
        for (int band = 0; band < bands_.size(); ++band) {
            int first = -1;
            int last = -1;
            for (int i = 0; i < columnCount(); ++i) {
                if (column(i).band() != band)
                    continue;
                first = first < 0 ? i : first;
                last = i;
            }
            if (first >= 0)
                spans.append({first, last, bands_[band], Qt::AlignHCenter});
        }
        return spans;
    };
    footer_->spans = [this] {
        QList<SectionStrip::Span> spans;
        for (int i = 0; i < columnCount(); ++i) {
            if (column(i).summary() != SummaryKind::None)
                spans.append({i, i, footerText(i), column(i).alignment()});
        }
        return spans;
    };

    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (current.row() != previous.row())
                    currentRowChanged(current.row());
                if (current.column() != previous.column())
                    emit focusedColumnChanged(current.column());
            });
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (onCellClick && index.isValid() && index.column() < columnCount())
            ui::guard([&] { onCellClick(index.row(), column(index.column())); });
    });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onTitleClick && section >= 0 && section < columnCount())
            ui::guard([&] { onTitleClick(column(section)); });
    });
    // Rows read again, added or removed: a refused value belongs to the row it was typed in, which may have
    // gone or moved, so it is never shown, or stored, in another.
    connect(model_.get(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { refused_.reset(); });
    // A reset clears the view's current cell, so after the columns are set up again the view is
    // led back to the dataset's row.
    connect(model_.get(), &QAbstractItemModel::modelReset, this, [this] {
        refreshColumns();
        followDataSet();
    });
    connect(model_.get(), &QAbstractItemModel::dataChanged, footer_, qOverload<>(&QWidget::update));
}

Grid::~Grid()
{
    // The model is a member and is destroyed before the view, which goes later as a child widget;
    // the view must let go of it first.
    view_->setModel(nullptr);
}

void Grid::setDataSource(db::DataSource* source)
{
    // Signals of the former source would otherwise go on reloading this grid.
    for (const auto& connection : sourceConnections_)
        disconnect(connection);
    sourceConnections_.clear();
    dataSource_ = source;
    if (source) {
        // The automatic columns are rebuilt before the model reloads, because the reset that
        // follows lays out the view from them.
        const auto reload = [this] {
            refused_.reset();
            buildAutoColumns();
            model_->reload();
        };
        sourceConnections_
            << connect(source, &db::DataSource::dataSetChanged, this, reload)
            << connect(source, &db::DataSource::opened, this, reload)
            << connect(source, &db::DataSource::closed, this, reload)
            << connect(source, &db::DataSource::dataChanged, this, [this] { model_->refresh(); })
            // The edit posted or cancelled, or the rows closed: a value refused has no row to go into.
            << connect(source, &db::DataSource::stateChanged, this,
                       [this](db::DataSetState state) {
                           if (state == db::DataSetState::Browse || state == db::DataSetState::Inactive)
                               refused_.reset();
                           // Esc cancels the row only while one is being edited; at other times
                           // the disabled action leaves the key to the view and its editors.
                           if (escapeAction_)
                               escapeAction_->setEnabled(state == db::DataSetState::Edit ||
                                                         state == db::DataSetState::Insert);
                           model_->refresh();
                       })
            << connect(source, &db::DataSource::recordChanged, this, [this] { model_->refreshCurrent(); })
            << connect(source, &db::DataSource::scrolled, this, &Grid::followDataSet)
            // A row is never written without the value refused in it, while the user sees it.
            << connect(source, &db::DataSource::updateRecord, this,
                       [this] {
                           if (refused_ && isVisible() && dataSet()->currentRow() == refused_->row) {
                               reopenRefused(Tell::No);
                               db::abort();
                           }
                       })
            << connect(source, &db::DataSource::settleRecord, this, &Grid::settleRecord);
    }
    buildAutoColumns();
    model_->reload();
}

// A disabled source counts as having no dataset, so the methods here treat it like a grid without
// data.
db::DataSet* Grid::dataSet() const
{
    return dataSource_ && dataSource_->enabled() ? dataSource_->dataSet() : nullptr;
}

Column& Grid::addColumn(const QString& fieldName, const QString& caption)
{
    // The first column added by hand replaces the whole automatic set, and later ones join it.
    // Columns are held by pointer, so the returned reference stays valid as more are added, until
    // clearColumns() destroys them.
    if (autoColumns_) {
        columns_.clear();
        autoColumns_ = false;
    }
    columns_.push_back(std::make_unique<Column>(fieldName, caption));
    model_->reload();
    return *columns_.back();
}

void Grid::clearColumns()
{
    columns_.clear();
    autoColumns_ = true;
    buildAutoColumns();
    model_->reload();
}

Column* Grid::columnByName(const QString& name) const
{
    // The first match wins. As columns are unnamed until set, an empty name finds the first
    // unnamed one.
    for (const auto& c : columns_) {
        if (c->name().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    }
    return nullptr;
}

int Grid::indexOf(const Column& column) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].get() == &column)
            return int(i);
    }
    return -1;
}

void Grid::buildAutoColumns()
{
    if (!autoColumns_)
        return;
    columns_.clear();
    const db::DataSet* data = dataSet();
    // While the dataset is closed an automatic grid has no columns; the reload on opening brings
    // them back.
    if (!data || !data->active())
        return;
    for (db::Field* field : data->fields()) {
        auto column = std::make_unique<Column>(field->name(), field->displayLabel());
        column->setVisible(field->isVisible());
        column->setReadOnly(field->isReadOnly());
        if (db::isNumber(field->dataType()))
            column->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        columns_.push_back(std::move(column));
    }
}

// Applies the columns' settings to the view. The model must agree on the number of columns first,
// since the sections are addressed by index.
void Grid::refreshColumns()
{
    if (model_->columnCount() != columnCount()) {
        model_->reload(); // comes back here from the reset
        return;
    }
    QHeaderView* header = view_->horizontalHeader();
    for (int i = 0; i < columnCount(); ++i) {
        const Column& c = column(i);
        view_->setColumnHidden(i, !c.isVisible());
        if (!fitWidth_ && c.width() > 0)
            header->resizeSection(i, c.width());
    }
    header->setSectionResizeMode(fitWidth_ ? QHeaderView::Stretch : QHeaderView::Interactive);
    // With no columns the last section would be -1; the lower bound keeps the range valid.
    emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    bandHeader_->setVisible(!bands_.isEmpty());
    bandHeader_->update();
    footer_->update();
}

void Grid::fitColumnsToContents()
{
    view_->resizeColumnsToContents();
    // The measured widths are stored in the columns, or the next refreshColumns() would put the
    // old ones back.
    for (int i = 0; i < columnCount(); ++i)
        column(i).setWidth(view_->columnWidth(i));
}

void Grid::setColumnsFitWidth(bool fit)
{
    fitWidth_ = fit;
    refreshColumns();
}

void Grid::setBands(const QStringList& captions)
{
    bands_ = captions;
    refreshColumns();
}

void Grid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    model_->refresh();
}

void Grid::setMultiSelect(bool on)
{
    multiSelect_ = on;
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool Grid::isFooterVisible() const
{
    // Asks whether the footer was hidden, not whether it is on screen, so the answer is right
    // before the window is first shown.
    return !footer_->isHidden();
}

void Grid::setFooterVisible(bool visible)
{
    footer_->setVisible(visible);
}

void Grid::setStyles(const StyleSheet& sheet)
{
    styles_ = sheet;
    applyStyles();
    model_->refresh();
}

// Only the parts a style sets are written to the palettes and fonts; the rest keep what they have.
// Cell colours come from cellStyle() at painting time, which is why setStyles() refreshes the
// model afterwards.
void Grid::applyStyles()
{
    QPalette palette = view_->palette();
    // the view draws its selection in the inactive colours whenever it has no focus
    const auto setRole = [&palette](QPalette::ColorGroup group, const Style& style) {
        if (style.background)
            palette.setColor(group, QPalette::Highlight, *style.background);
        if (style.text)
            palette.setColor(group, QPalette::HighlightedText, *style.text);
    };
    setRole(QPalette::Active, styles_.selection);
    setRole(QPalette::Inactive, styles_.inactive);
    if (styles_.content.background)
        palette.setColor(QPalette::Base, *styles_.content.background);
    view_->setPalette(palette);
    if (styles_.content.font)
        view_->setFont(*styles_.content.font);
    styleHeader(view_->horizontalHeader(), styles_.header);
    styleHeader(view_->verticalHeader(), styles_.indicator);

    const auto styleStrip = [](QWidget* strip, const Style& style) {
        QPalette p = strip->palette();
        if (style.background)
            p.setColor(QPalette::Window, *style.background);
        if (style.text)
            p.setColor(QPalette::WindowText, *style.text);
        strip->setPalette(p);
        if (style.font)
            strip->setFont(*style.font);
    };
    styleStrip(footer_, styles_.footer);
    styleStrip(bandHeader_, styles_.bandHeader);
}

QTableView* Grid::view() const
{
    return view_;
}

int Grid::focusedColumn() const
{
    return view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
}

void Grid::setFocusedColumn(int index)
{
    if (index < 0 || index >= columnCount())
        return;
    const db::DataSet* data = dataSet();
    // With no current record the first row is taken; in an empty grid the check below then leaves
    // the view alone.
    const int row = data && data->currentRow() >= 0 ? data->currentRow() : 0;
    if (row < model_->rowCount())
        view_->setCurrentIndex(model_->index(row, index));
}

QList<int> Grid::selectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // One row can be covered by several selection ranges and must be listed once. The
            // order is that of the ranges, not of the rows.
            if (!rows.contains(row))
                rows << row;
        }
    }
    if (rows.isEmpty() && view_->currentIndex().isValid())
        rows << view_->currentIndex().row();
    return rows;
}

// Looks the field up by name at each call, so no pointer outlives a reopened dataset. The result
// is nullptr for a closed dataset, an index out of range, or a column whose field is unnamed or
// not found.
db::Field* Grid::fieldOf(int column) const
{
    const db::DataSet* data = dataSet();
    if (!data || !data->active() || column < 0 || column >= columnCount())
        return nullptr;
    const QString name = this->column(column).fieldName();
    return name.isEmpty() ? nullptr : data->findField(name);
}

QString Grid::cellText(int row, int column) const
{
    const db::Field* field = fieldOf(column);
    if (!field)
        return {};
    const Column& c = this->column(column);
    const QVariant value = field->valueAt(row);
    if (c.editor() == EditorKind::Lookup) {
        const db::DataSet* list = c.lookupDataSet();
        if (!list || !list->active() || value.isNull())
            return {};
        // The cell stores the key; the text shown is the list field of the row with that key in
        // the other dataset.
        return list->lookup(c.lookupKeyField(), {value}, c.lookupListField()).toString();
    }
    if (!c.displayFormat().isEmpty())
        return db::Field::formatValue(value, field->dataType(), c.displayFormat());
    return field->displayTextAt(row);
}

Style Grid::cellStyle(int row, int column) const
{
    // Styles are layered: the content style, then what the even or odd style sets over it, then
    // the handler's changes. Rows count from 0, so the top row is even.
    Style style = styles_.content;
    const Style& alternate = row % 2 == 0 ? styles_.contentEven : styles_.contentOdd;
    if (alternate.background)
        style.background = alternate.background;
    if (alternate.text)
        style.text = alternate.text;
    if (alternate.font)
        style.font = alternate.font;
    if (onCustomDrawCell)
        onCustomDrawCell(row, this->column(column), style);
    return style;
}

QString Grid::footerText(int column) const
{
    const Column& c = this->column(column);
    const db::DataSet* data = dataSet();
    if (c.summary() == SummaryKind::None || !data || !data->active())
        return {};
    if (c.summary() == SummaryKind::Count)
        return db::Field::formatValue(data->recordCount(), db::DataType::Integer, c.summaryFormat());
    const db::Field* field = fieldOf(column);
    double sum = 0;
    // Reads every row without moving the dataset. A null adds 0, so 10, null and 2.5 give 12.5; a
    // column without a field sums to 0.
    for (int row = 0; field && row < data->recordCount(); ++row)
        sum += field->valueAt(row).toDouble();
    return db::Field::formatValue(sum, db::DataType::Float, c.summaryFormat());
}

QWidget* Grid::activeEditor() const
{
    return delegate_->editor();
}

QString Grid::editorError() const
{
    return CellDelegate::errorOf(delegate_->editor());
}

bool Grid::cellEditable(int row, int column) const
{
    const db::Field* field = fieldOf(column);
    const db::DataSet* data = dataSet();
    // A calculated or looked-up value is never written: typing into it would be lost.
    if (readOnly_ || !field || !data || data->isReadOnly() || this->column(column).isReadOnly() ||
        field->isReadOnly() || field->kind() != db::FieldKind::Data)
        return false;
    // Without auto-edit only the row already being edited takes what is typed; elsewhere the value would
    // be dropped as the row cannot be put into editing.
    const bool editing = data->state() == db::DataSetState::Edit || data->state() == db::DataSetState::Insert;
    return dataSource_->autoEdit() || (editing && data->currentRow() == row);
}

bool Grid::pressButton()
{
    const int index = focusedColumn();
    if (index < 0)
        return false;
    Column& c = column(index);
    if (c.editor() != EditorKind::Button || !c.isButtonEnabled() || !c.onButtonClick)
        return false;
    ui::guard([&] { c.onButtonClick(c); });
    // The editor is asked for again because the handler may have closed it. The mark goes first,
    // as setEditorData() leaves a marked editor alone; the reload then shows what the handler
    // stored and makes it the new starting value.
    if (QWidget* editor = delegate_->editor()) {
        CellDelegate::markError(editor, {});
        delegate_->setEditorData(editor, view_->currentIndex());
    }
    return true;
}

// Besides checking, this moves the dataset to the cell's row and puts it into editing, so that the
// handler sees that row and writeCell() can store into it. It fails when either step does, when
// the handler throws or when it refuses the value.
bool Grid::validateCell(int row, int column, QVariant& value, QString& errorText)
{
    db::DataSet* data = dataSet();
    if (!data || !cellEditable(row, column))
        return false;
    bool refused = false;
    const bool ran = ui::guard([&] {
        if (data->currentRow() != row)
            data->setRecNo(row + 1);
        if (data->state() != db::DataSetState::Edit && data->state() != db::DataSetState::Insert &&
            !dataSource_->edit())
            db::abort();
        Column& c = this->column(column);
        if (c.onValidate)
            c.onValidate(c, value, errorText, refused);
    });
    if (refused && errorText.isEmpty())
        errorText = localizer().text(texts::ValidateError, texts::ValidateErrorBuiltIn);
    return ran && !refused;
}

bool Grid::writeCell(int row, int column, const QVariant& value)
{
    db::Field* field = fieldOf(column);
    db::DataSet* data = dataSet();
    // Writing while the dataset stands elsewhere would change another record.
    if (!field || !data || data->currentRow() != row)
        return false;
    QVariant stored = value;
    // Blank text is stored as null, so "  " empties the field; other text keeps its spaces.
    if (stored.typeId() == QMetaType::QString && stored.toString().trimmed().isEmpty())
        stored = QVariant();
    const Column& c = this->column(column);
    // With immediate post a failed post makes the write report failure, even though the field has
    // already been set.
    return ui::guard([&] {
        field->setValue(stored);
        if (c.immediatePost())
            data->post();
    });
}

void Grid::toggleCheck(int row, int column)
{
    const Column& c = this->column(column);
    const db::Field* field = fieldOf(column);
    if (!field)
        return;
    // Compared as text, so a stored "1" matches a checked value of 1. Null or any other value
    // counts as unchecked, and toggling it stores the checked value.
    const bool checked =
        !field->valueAt(row).isNull() && field->valueAt(row).toString() == c.checkedValue().toString();
    QVariant value = checked ? c.uncheckedValue() : c.checkedValue();
    QString errorText;
    if (validateCell(row, column, value, errorText))
        writeCell(row, column, value);
}

void Grid::reopenRefused(int row, int column, const QVariant& value, const QString& errorText)
{
    // Kept by row and column number, which hold only until the rows are read again; this is why a
    // model reset drops it.
    refused_ = Refusal{row, column, value, errorText};
    reopenRefused(Tell::Yes);
}

void Grid::reopenRefused(Tell tell)
{
    // Only the user at this window tries to leave a cell: the editor losing the focus to a message or a
    // question is no attempt.
    if (tell == Tell::Yes && userAtWindow())
        tellRefusal_ = true;
    // Queued: the view closes the editor it is committing only after the commit.
    QMetaObject::invokeMethod(
        view_,
        [this] {
            // Looked up when the queued call runs: the refusal may have been dropped by then, and
            // the invalid index ends the call.
            const QModelIndex index =
                refused_ ? model_->index(refused_->row, refused_->column) : QModelIndex();
            if (!index.isValid())
                return;
            view_->setCurrentIndex(index);
            // A focus that came back to the cell finds its editor still open.
            if (!view_->indexWidget(index))
                view_->edit(index);
            QWidget* editor = view_->indexWidget(index);
            if (!editor) {
                refused_.reset(); // the cell can no longer be edited: nothing holds the value
                return;
            }
            // Opening the editor filled it with the stored value, so the refused text and its mark
            // are put in afterwards, in place of it.
            CellDelegate::setEditorValue(editor, refused_->typed);
            CellDelegate::markError(editor, refused_->error);
            editor->setFocus();
            // Told over the cell as it is open again, marked: from the event queue, unless a window came over
            // this one meanwhile (a question that counts the value as a change).
            if (tellRefusal_)
                QMetaObject::invokeMethod(this, &Grid::tellPendingRefusal, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool Grid::userAtWindow() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    // A modal window other than this one means that the user is answering something else.
    return window()->isActiveWindow() && (!modal || modal == window());
}

void Grid::tellPendingRefusal()
{
    // The flag is cleared whatever the outcome, so of two queued calls only the first can show the
    // message.
    if (std::exchange(tellRefusal_, false) && refused_ && userAtWindow())
        tellRefusal();
}

void Grid::tellRefusal()
{
    // Clears a message still queued by reopenRefused(), which would repeat this one.
    tellRefusal_ = false;
    const QString error = refused_->error; // the refusal may go while its message is open
    ui::messageDlg(error, ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
}

void Grid::accepted(int row, int column)
{
    // Storing another cell leaves the refusal in place.
    if (refused_ && refused_->row == row && refused_->column == column)
        refused_.reset();
}

// Commits the open editor and throws Abort while a value is refused, whether by this commit or an
// earlier one. The commit itself only records a refusal in refused_, so it is read afterwards.
void Grid::writeField()
{
    // Only an editor open on a row: one the rows closed under it (a reset) holds nothing to store.
    if (QWidget* editor = delegate_->editor(); editor && view_->indexWidget(view_->currentIndex()) == editor)
        view_->commitEditor(editor);
    if (!refused_)
        return;
    reopenRefused(Tell::Yes);
    db::abort();
}

void Grid::storeCell()
{
    // As writeField(), but a refusal is told at once, before the action stops, rather than once the cell is
    // open again.
    try {
        writeField();
    } catch (const db::Abort&) {
        // writeField() aborts only with a refusal recorded, so there is an error text to show; the
        // exception goes on to stop the caller's action.
        tellRefusal();
        throw;
    }
}

void Grid::settleRecord()
{
    // The window's focus, which it keeps while a window of its own (a dialog just closing) is active.
    const QWidget* focused = window()->focusWidget();
    const db::DataSet* data = dataSet();
    const bool editing = activeEditor() || (data && data->editing());
    // A refused value is enough in a visible grid. A mere edit also needs the focus inside this
    // grid, so an edit elsewhere in the window does not make this grid leave its row.
    if (isVisible() && (refused_ || (editing && focused && isAncestorOf(focused))))
        leaveRow();
}

void Grid::leaveRow()
{
    // Goes first because it throws on a refusal, which skips the exit. The editing state is read
    // afterwards, since storing can start an edit and an immediate post can end one.
    storeCell();
    if (const db::DataSet* data = dataSet(); data && data->editing())
        ui::runExit(this);
}

void Grid::setEscapeCancelsRow(std::function<void()> cancel)
{
    // A second call only replaces the callback; the action is created once.
    cancelRow_ = std::move(cancel);
    if (escapeAction_)
        return;
    escapeAction_ = new QAction(view_);
    escapeAction_->setShortcut(Qt::Key_Escape);
    // The view's children are the cell editors: their own Esc would drop only what the cell holds.
    escapeAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    const db::DataSet* data = dataSet();
    escapeAction_->setEnabled(data && data->editing());
    view_->addAction(escapeAction_);
    connect(escapeAction_, &QAction::triggered, this, [this] { ui::guard([this] { cancelRow(); }); });
}

void Grid::cancelRow()
{
    // A callback replaces the built-in cancel entirely, including the closing of the editor.
    if (cancelRow_) {
        cancelRow_();
        return;
    }
    db::DataSet* data = dataSet();
    discardRefusedValue(); // also closes an editor, whose text would otherwise put the row back into editing
    if (data && data->editing())
        data->cancel();
}

void Grid::discardRefusedValue()
{
    refused_.reset();
    // Closing without a commit request drops the text instead of sending it through validation
    // again.
    if (QWidget* editor = delegate_->editor())
        emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool Grid::appendRow()
{
    db::DataSet* data = dataSet();
    return data && ui::guard([&] {
               data->append();
               // Keeps the focused column on the new row, or takes the first when none has the
               // focus (-1 becomes 0).
               setFocusedColumn(std::max(0, focusedColumn()));
           });
}

void Grid::followDataSet()
{
    const db::DataSet* data = dataSet();
    if (following_ || !data || !data->active() || data->currentRow() < 0 ||
        data->currentRow() >= model_->rowCount())
        return;
    // Setting the current cell calls currentRowChanged() at once; the flag makes it return instead
    // of moving the dataset again.
    following_ = true;
    const int column = std::max(0, focusedColumn());
    const QModelIndex target = model_->index(data->currentRow(), column);
    if (view_->currentIndex() != target) {
        // With multiple selection only the current cell moves, so the rows the user has selected
        // stay selected.
        view_->selectionModel()->setCurrentIndex(target, multiSelect_ ? QItemSelectionModel::NoUpdate
                                                                      : QItemSelectionModel::ClearAndSelect |
                                                                            QItemSelectionModel::Rows);
        view_->scrollTo(target);
    }
    following_ = false;
}

// Moves the dataset to the row chosen in the view, after onLeaveRow has had its chance to post or
// cancel the old one. If the handler throws, the dataset is not moved and the view is sent back to
// it.
void Grid::currentRowChanged(int row)
{
    db::DataSet* data = dataSet();
    if (following_ || !data || !data->active() || row < 0)
        return;
    following_ = true;
    ui::guard([&] {
        if (onLeaveRow && data->currentRow() != row) {
            const int left = data->currentRow();
            const int count = data->recordCount();
            onLeaveRow();
            // A cancelled insert took its row away: the rows below it moved up one.
            if (data->recordCount() < count && left < row)
                --row;
        }
        if (data->currentRow() != row)
            data->setRecNo(row + 1);
    });
    following_ = false;
    // A refused post keeps the dataset on its row; a post that read the rows again left the view without
    // one: either way the grid goes to the dataset's row.
    if (data->currentRow() != row || view_->currentIndex().row() != data->currentRow())
        QMetaObject::invokeMethod(this, &Grid::followDataSet, Qt::QueuedConnection);
}

namespace {

QList<Grid*> gridsOf(QWidget* window)
{
    QList<Grid*> grids = window->findChildren<Grid*>();
    // The search also reaches grids in dialogs that are children of this window; those belong to
    // another window and are left out.
    grids.removeIf([window](const Grid* grid) { return grid->window() != window; });
    return grids;
}

} // namespace

void checkRefusedValues(QWidget* window)
{
    // Also commits open editors. The first grid with a refusal throws Abort, so the grids after it
    // are not reached.
    for (Grid* grid : gridsOf(window))
        grid->storeCell();
}

Grid* gridWithRefusedValue(QWidget* window)
{
    for (Grid* grid : gridsOf(window)) {
        if (!grid->refusedValueError().isEmpty())
            return grid;
    }
    return nullptr;
}

} // namespace grid

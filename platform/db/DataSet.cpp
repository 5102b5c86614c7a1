/*
 * Keeps the rows of an opened query in a column store and lays changes over them without touching
 * what was read. Each visible row maps to a slot number, and the slot keys the changed rows and
 * the calculated values. open() has openCursor() supply the fields and rows; edit() and insert()
 * fill a single edit buffer, and post() turns that buffer into a row state. The state is sent
 * through applyChange() at once, or with cached updates later by applyUpdates(), and applyRecord()
 * is the hook that does the sending. Navigation first settles an open edit through
 * checkBrowseMode(). When a transaction ends, transactionEnded() keeps or takes back what was
 * noted as applied in it.
 */
#include "db/DataSet.h"

#include <map>
#include <numeric>
#include <unordered_map>

#include <QHash>
#include <QScopeGuard>

#include "Connection_p.h"
#include "RowStore_p.h"
#include "db/Errors.h"

namespace db {
namespace {

using Values = std::vector<QVariant>;

} // namespace

// A record that differs from what was read: its current values, its old values, what the server holds and
// whether a change waits to be applied. Empty vectors stand for the stored row.
struct DataSet::RowState {
    Values values;
    Values original;
    // Empty with onServer set means the server still holds the row as read. With onServer false
    // the vector is ignored and the old values count as null.
    Values server;
    bool onServer = true;
    bool deleted = false;
    // Set by a cached post() or remove(), cleared by applyChange(), and set again when the
    // transaction of an apply rolls back.
    bool dirty = false;
    bool applied = false; // applied since the last commitUpdates()
    // Outlives the apply: it stays Modified, Inserted or Deleted until commitUpdates() accepts the
    // change.
    UpdateStatus status = UpdateStatus::Unmodified;
    // What the server held just before one apply, so that a rollback can return to it.
    struct Applied {
        quint64 tx;
        bool onServer;
        Values server;
    };
    std::vector<Applied> history; // applies inside the open transaction, to undo on rollback
};

namespace {

// Compares a field's value with a search key. Null equals only null, and the options matter for
// text alone: with PartialKey the key "An" finds "Anna".
bool sameValue(const QVariant& a, const QVariant& b, DataType type, LocateOptions options)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (type == DataType::String || type == DataType::Unknown) {
        const Qt::CaseSensitivity cs =
            options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString text = a.toString();
        const QString key = b.toString();
        return options.testFlag(LocateOption::PartialKey) ? text.startsWith(key, cs)
                                                          : text.compare(key, cs) == 0;
    }
    // Numbers are compared by value, so an integer 5 matches a floating 5.0 although the variants
    // hold different types.
    if (type == DataType::Numeric || type == DataType::Float || type == DataType::Integer ||
        type == DataType::LargeInt)
        return a.toDouble() == b.toDouble();
    return a == b;
}

} // namespace

struct DataSet::Private {
    detail::RowStore store;
    std::vector<quint32> order; // visible rows → slot (slots past store.rows are new records)
    std::unordered_map<quint32, RowState> rows;
    std::vector<std::pair<quint32, int>> deleted; // slot and the row it had
    // Slots are not reused while the dataset is open, because bookmarks and the maps above are
    // keyed by them. With 3 rows read (slots 0 to 2) the first new record gets slot 3, even if it
    // is cancelled later.
    quint32 nextSlot = 0;
    Values buffer; // edit buffer of the current record
    // Has an entry for every data field, but setFieldValue() marks only blobs in it.
    std::vector<bool> blobModified;
    bool bufferValid = false;
    std::unordered_map<quint32, Values> calc; // calculated and lookup values per slot
    // Calculated values of the record being edited, kept apart from calc so that cancel() needs no
    // recomputation.
    Values calcBuffer;
    // Being set is also what permits setFieldValue() to write calculated fields.
    Values* calcTarget = nullptr; // while onCalcFields runs
    int calcRow = -1;
    std::map<QString, std::unique_ptr<Field>> owned; // by lower-case name; fields outlive close()
    QHash<QString, Field*> byName;
    std::vector<Field*> extraFields; // calculated and lookup, in the order added
    int dataFields = 0;
    // A signal was held back while controls were disabled; however many there were, one
    // dataChanged replaces them.
    bool pendingSignal = false;

    QVariant stored(quint32 slot, int column) const
    {
        // A posted change wins over the row as read. A new record that has not been posted has
        // neither and reads as null.
        if (!rows.empty()) {
            const auto it = rows.find(slot);
            if (it != rows.end() && !it->second.values.empty())
                return it->second.values[column];
        }
        return slot < quint32(store.rows) ? store.columns[column].value(int(slot)) : QVariant();
    }
    Values storedRow(quint32 slot) const
    {
        Values values(dataFields);
        for (int c = 0; c < dataFields; ++c)
            values[c] = stored(slot, c);
        return values;
    }
    Values serverRow(quint32 slot, const RowState& state) const
    {
        // Gives the old values for an update: nulls for a row the server does not have, the values
        // last applied, or else the row as read. The last case indexes the store, so it relies on
        // new records being either off the server or having server filled by their apply.
        if (!state.onServer)
            return Values(dataFields);
        if (!state.server.empty())
            return state.server;
        Values values(dataFields);
        for (int c = 0; c < dataFields; ++c)
            values[c] = store.columns[c].value(int(slot));
        return values;
    }
    RowState& state(quint32 slot)
    {
        auto [it, added] = rows.try_emplace(slot);
        // A slot beyond the rows read can only be a new record, which the server does not have
        // yet.
        if (added && slot >= quint32(store.rows))
            it->second.onServer = false;
        return it->second;
    }
    int rowOf(quint32 slot) const
    {
        // Searches linearly; a deleted record has a slot but no visible row, and gives -1.
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == slot)
                return int(i);
        return -1;
    }
};

void detail::Access::transactionEnded(DataSet& dataSet, quint64 tx, bool committed)
{
    dataSet.transactionEnded(tx, committed);
}

DataSet::DataSet(QObject* parent)
    : QObject(parent)
    , d_(std::make_unique<Private>())
{}

// Defined here because unique_ptr needs the complete Private to destroy it.
DataSet::~DataSet() = default;

// --- state and signals ----------------------------------------------------------------------------

void DataSet::setState(DataSetState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void DataSet::emitScrolled()
{
    if (controlsDisabled())
        d_->pendingSignal = true;
    else
        emit scrolled();
}

void DataSet::emitDataChanged()
{
    if (controlsDisabled())
        d_->pendingSignal = true;
    else
        emit dataChanged();
}

void DataSet::emitRecordChanged(Field* field)
{
    // A null field means that the whole record may have changed.
    if (controlsDisabled())
        d_->pendingSignal = true;
    else
        emit recordChanged(field);
}

void DataSet::disableControls()
{
    // Calls nest: signals resume only when each disableControls() has been matched by
    // enableControls().
    ++disableCount_;
}

void DataSet::enableControls()
{
    // The count is not taken below zero, so a surplus call does nothing. The exchange clears the
    // flag before the signal goes out.
    if (disableCount_ > 0 && --disableCount_ == 0 && std::exchange(d_->pendingSignal, false))
        emit dataChanged();
}

static void fire(const DataSet::Event& event, DataSet& dataSet)
{
    if (event)
        event(dataSet);
}

static void checkActive(const DataSet& dataSet)
{
    if (!dataSet.active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

static void checkCanModify(const DataSet& dataSet)
{
    checkActive(dataSet);
    if (dataSet.isReadOnly())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// --- open and close -------------------------------------------------------------------------------

void DataSet::open()
{
    if (active())
        return;
    fire(beforeOpen, *this);
    fields_.clear();
    d_->byName.clear();
    d_->dataFields = 0;
    try {
        openCursor();
    } catch (...) {
        // Undoes a partly built field list and store. The state has not left Inactive yet, so the
        // dataset simply stays closed, and afterOpen does not fire.
        closeCursor();
        d_->store.clear();
        fields_.clear();
        d_->byName.clear();
        throw;
    }
    // Extra fields follow the data fields: after 4 data columns the first one gets index_ 4, while
    // its column_ stays 0, its place in the calculated values.
    for (Field* field : d_->extraFields) {
        field->index_ = int(fields_.size());
        fields_.append(field);
        d_->byName.insert(field->name().toLower(), field);
    }
    // At first row and slot are the same number; inserts and deletes make them differ later.
    d_->order.resize(d_->store.rows);
    std::iota(d_->order.begin(), d_->order.end(), 0u);
    d_->nextSlot = quint32(d_->store.rows);
    current_ = d_->order.empty() ? -1 : 0;
    bof_ = true;
    eof_ = d_->order.empty();
    modified_ = false;
    setState(DataSetState::Browse);
    // Must follow the change of state and the filling of order, since fieldValue() reads null for
    // an inactive dataset or a row out of range.
    computeAllCalc();
    emit opened();
    emitDataChanged();
    fire(afterOpen, *this);
    if (!isEmpty())
        fire(afterScroll, *this);
}

void DataSet::close()
{
    if (!active())
        return;
    emit settleRecord(); // may post the record, which may read the rows again
    // A handler of the signal may have closed the dataset itself. If it is still open, an edit
    // left in the buffer and cached changes not yet applied are dropped below without being sent.
    if (!active())
        return;
    fire(beforeClose, *this);
    closeCursor();
    d_->store.clear();
    d_->order.clear();
    d_->rows.clear();
    d_->deleted.clear();
    d_->calc.clear();
    d_->buffer.clear();
    d_->bufferValid = false;
    current_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    setState(DataSetState::Inactive);
    emit closed();
    emitDataChanged();
    fire(afterClose, *this);
}

// --- fields ---------------------------------------------------------------------------------------

Field* DataSet::findField(const QString& name) const
{
    // Names are matched without regard to case; an unknown name gives null, where fieldByName()
    // throws.
    return d_->byName.value(name.toLower());
}

Field& DataSet::fieldByName(const QString& name) const
{
    Field* field = findField(name);
    if (!field)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *field;
}

Field& DataSet::addDataField(const QString& name, DataType type, int size, int precision, unsigned typeOid)
{
    // A repeated column name gets a suffix, as "ID_1".
    QString unique = name;
    for (int n = 1; d_->byName.contains(unique.toLower()); ++n)
        unique = name + QLatin1Char('_') + QString::number(n);
    // A field of the same name from an earlier open() is reused, so pointers to it and handlers
    // set on it survive a reopen; its attributes are all written anew. The kind is checked here
    // because open() enters the calculated fields in byName only after the data fields.
    auto& slot = d_->owned[unique.toLower()];
    if (!slot)
        slot = std::make_unique<Field>(*this, unique, type);
    else if (slot->kind() != FieldKind::Data)
        throw DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(unique));
    Field* field = slot.get();
    field->name_ = unique;
    field->dataType_ = type;
    field->size_ = size;
    field->precision_ = precision;
    field->typeOid_ = typeOid;
    field->index_ = int(fields_.size());
    // This number indexes both the store's columns and the edit buffer, so each data field must
    // add exactly one column to the store, as done below.
    field->column_ = d_->dataFields++;
    fields_.append(field);
    d_->byName.insert(unique.toLower(), field);
    d_->store.columns.emplace_back(type);
    return *field;
}

Field& DataSet::addCalculatedField(const QString& name, DataType type)
{
    // Refused while open because open() is what gives extra fields their index and computes their
    // values.
    if (active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    // The map also keeps data fields from an earlier open(), so their names are refused as well.
    auto& slot = d_->owned[name.toLower()];
    if (slot)
        throw DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    slot = std::make_unique<Field>(*this, name, type, FieldKind::Calculated);
    // Indexes the calculated values, not the store; the two numberings overlap, so a column_ means
    // nothing without the field's kind.
    slot->column_ = int(d_->extraFields.size());
    d_->extraFields.push_back(slot.get());
    return *slot;
}

Field& DataSet::addLookupField(const QString& name, DataType type, DataSet* lookupDataSet,
                               const QString& keyFields, const QString& lookupKeyFields,
                               const QString& resultField)
{
    // Shares storage and numbering with calculated fields; only the kind makes computeCalc() fill
    // it by a search.
    Field& field = addCalculatedField(name, type);
    field.kind_ = FieldKind::Lookup;
    field.setLookup(lookupDataSet, keyFields, lookupKeyFields, resultField);
    return field;
}

void DataSet::appendRow(const QVariantList& values)
{
    auto& store = d_->store;
    // Every column gets a value, null when the list is short, so that all columns stay as long as
    // the row count. Surplus values are ignored.
    for (int c = 0; c < d_->dataFields; ++c)
        store.columns[c].append(
            detail::canonical(store.columns[c].type(), c < values.size() ? values[c] : QVariant()));
    ++store.rows;
}

detail::RowStore& DataSet::rowStore()
{
    return d_->store;
}

size_t DataSet::memoryUsage() const
{
    // Counts the QVariants of changed rows by their own size, without the text or blob data they
    // refer to.
    size_t total = d_->store.memoryUsage() + d_->order.capacity() * sizeof(quint32);
    for (const auto& [slot, state] : d_->rows)
        total += sizeof(state) +
                 (state.values.size() + state.original.size() + state.server.size()) * sizeof(QVariant);
    return total;
}

QVariant DataSet::fieldValue(const Field& field, int row) const
{
    if (!active())
        return QVariant();
    // A negative row means the current record, or, while calculated fields are being computed, the
    // row they are computed for. That lets onCalcFields read fields without moving the cursor.
    if (row < 0)
        row = d_->calcRow >= 0 ? d_->calcRow : current_;
    if (row < 0 || row >= recordCount())
        return QVariant();
    // Only the current record can be in the edit buffer; all other rows come from the posted
    // changes or the store.
    const bool buffered = row == current_ && d_->bufferValid;
    if (field.kind() == FieldKind::Data) {
        // Fields outlive close(), and the next open() may bring other columns. A field no longer
        // listed at its own index belongs to an earlier set, and its column number could now point
        // at another column.
        if (field.column_ < 0 || field.index_ < 0 || fields_.value(field.index_) != &field)
            return QVariant();
        return buffered ? d_->buffer[field.column_] : d_->stored(d_->order[row], field.column_);
    }
    // Reads the values set so far, so one calculated field can build on another.
    if (d_->calcTarget && row == d_->calcRow)
        return (*d_->calcTarget)[field.column_];
    if (buffered)
        return d_->calcBuffer.empty() ? QVariant() : d_->calcBuffer[field.column_];
    const auto it = d_->calc.find(d_->order[row]);
    return it == d_->calc.end() || it->second.empty() ? QVariant() : it->second[field.column_];
}

QVariant DataSet::fieldOldValue(const Field& field) const
{
    // The old value is the one last accepted by commitUpdates() or by a direct post(), else the
    // one read. A record being inserted has none.
    if (!active() || current_ < 0 || state_ == DataSetState::Insert || field.kind() != FieldKind::Data ||
        field.column_ < 0)
        return QVariant();
    const quint32 slot = d_->order[current_];
    const auto it = d_->rows.find(slot);
    if (it != d_->rows.end() && !it->second.original.empty())
        return it->second.original[field.column_];
    return slot < quint32(d_->store.rows) ? d_->store.columns[field.column_].value(int(slot)) : QVariant();
}

bool DataSet::fieldModified(const Field& field) const
{
    return d_->bufferValid && field.kind() == FieldKind::Data && field.column_ >= 0 &&
           d_->blobModified[field.column_];
}

void DataSet::setFieldValue(Field& field, const QVariant& value)
{
    if (field.kind() != FieldKind::Data) {
        // Calculated and lookup fields can be written only while computeCalc() runs, in practice
        // from onCalcFields.
        if (!d_->calcTarget)
            throw DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field.name()));
        (*d_->calcTarget)[field.column_] = detail::canonical(field.dataType(), value);
        return;
    }
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field.isReadOnly())
        throw DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field.name()));
    // Validation runs on the converted value before the buffer changes, so a handler that throws
    // leaves the record as it was. onChange comes after the calculated fields are recomputed and
    // therefore sees them up to date.
    const QVariant converted = detail::canonical(field.dataType(), value);
    if (field.onValidate)
        field.onValidate(field, converted);
    d_->buffer[field.column_] = converted;
    if (field.isBlob())
        d_->blobModified[field.column_] = true;
    // checkBrowseMode() posts or cancels by this flag. It is set even when the new value equals
    // the old one.
    modified_ = true;
    computeCalc(current_, d_->calcBuffer);
    if (field.onChange)
        field.onChange(field);
    emitRecordChanged(&field);
}

void DataSet::computeAllCalc()
{
    if (d_->extraFields.empty())
        return;
    // The reference into calc stays good while handlers run, as unordered_map does not move its
    // elements when it grows.
    for (int row = 0; row < recordCount(); ++row)
        computeCalc(row, d_->calc[d_->order[row]]);
}

void DataSet::computeCalc(int row, std::vector<QVariant>& target)
{
    if (d_->extraFields.empty())
        return;
    target.assign(d_->extraFields.size(), QVariant());
    const DataSetState saved = state_;
    d_->calcRow = row;
    d_->calcTarget = &target;
    // Assigned directly, so that no stateChanged goes out for each computed row. In this state
    // setFieldValue() refuses data fields, so onCalcFields can write only calculated ones.
    state_ = DataSetState::CalcFields;
    // Runs also when a lookup or the handler throws; otherwise the dataset would stay in the
    // CalcFields state.
    auto restore = qScopeGuard([&] {
        d_->calcRow = -1;
        d_->calcTarget = nullptr;
        state_ = saved;
    });
    // Lookups come before onCalcFields, which can then use their results. Among themselves they
    // run in the order added, so a key may be an earlier lookup field but not a later one.
    for (Field* field : d_->extraFields) {
        if (field->kind() != FieldKind::Lookup || !field->lookupDataSet())
            continue;
        QVariantList keys;
        for (const QString& name : field->keyFields().split(QLatin1Char(';')))
            keys.append(fieldValue(fieldByName(name.trimmed()), row));
        target[field->column_] =
            field->lookupDataSet()->lookup(field->lookupKeyFields(), keys, field->lookupResultField());
    }
    fire(onCalcFields, *this);
}

// --- navigation -----------------------------------------------------------------------------------

int DataSet::recordCount() const
{
    return int(d_->order.size());
}

void DataSet::first()
{
    checkActive(*this);
    checkBrowseMode();
    fire(beforeScroll, *this);
    current_ = isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = isEmpty();
    emitScrolled();
    fire(afterScroll, *this);
}

void DataSet::last()
{
    checkActive(*this);
    checkBrowseMode();
    fire(beforeScroll, *this);
    // Gives -1 for an empty dataset, the value that stands for no current record.
    current_ = recordCount() - 1;
    eof_ = true;
    bof_ = isEmpty();
    emitScrolled();
    fire(afterScroll, *this);
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

int DataSet::moveBy(int distance)
{
    checkActive(*this);
    checkBrowseMode();
    fire(beforeScroll, *this);
    int moved = 0;
    // An empty dataset has both flags set, so this is skipped and the clamping below always has a
    // row to land on.
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        bof_ = eof_ = false;
        int target = current_ + distance;
        // The flags tell of an attempt to pass an end, not of standing on the last row. With 3
        // rows and current_ 1, a step of 1 lands on row 2 with eof_ false; the next step has
        // target 3, is put back to 2, sets eof_ and returns 0.
        if (target >= recordCount()) {
            target = recordCount() - 1;
            eof_ = true;
        }
        if (target < 0) {
            target = 0;
            bof_ = true;
        }
        moved = target - current_;
        current_ = target;
        if (moved != 0)
            emitScrolled();
    }
    // Fires, like beforeScroll, even when the record did not change; only the scrolled signal
    // depends on a real move.
    fire(afterScroll, *this);
    return moved;
}

void DataSet::setRecNo(int recNo)
{
    // Goes by distance, so a number beyond either end stops at the first or last record.
    if (recNo != this->recNo())
        moveBy(recNo - this->recNo());
}

int DataSet::findRow(const QString& keyFields, const QVariantList& values, LocateOptions options) const
{
    QList<Field*> keys;
    for (const QString& name : keyFields.split(QLatin1Char(';')))
        keys.append(&fieldByName(name.trimmed()));
    if (keys.size() != values.size())
        throw DatabaseError(QStringLiteral("Locate needs one value per key field"));
    QVariantList wanted;
    // Keys other than strings go through the same canonical() as the stored values, so both sides
    // of the comparison have one form.
    for (int k = 0; k < keys.size(); ++k)
        wanted.append(keys[k]->dataType() == DataType::String
                          ? values[k]
                          : detail::canonical(keys[k]->dataType(), values[k]));
    // Scans the visible rows in order and takes the first match. Deleted rows are not visible, and
    // a record being edited is compared by its buffer.
    for (int row = 0; row < recordCount(); ++row) {
        bool match = true;
        for (int k = 0; k < keys.size() && match; ++k) {
            const QVariant value = fieldValue(*keys[k], row);
            match = sameValue(value, wanted[k], keys[k]->dataType(), options);
        }
        if (match)
            return row;
    }
    return -1;
}

bool DataSet::locate(const QString& keyFields, const QVariantList& values, LocateOptions options)
{
    checkActive(*this);
    // An open edit is posted or cancelled even if the search then finds nothing; only the position
    // stays unchanged in that case.
    checkBrowseMode();
    const int row = findRow(keyFields, values, options);
    if (row < 0)
        return false;
    fire(beforeScroll, *this);
    current_ = row;
    bof_ = eof_ = false;
    emitScrolled();
    fire(afterScroll, *this);
    return true;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariantList& values,
                         const QString& resultField) const
{
    // Neither moves the cursor nor settles an edit, which lets another dataset's lookup fields
    // search here at any time. A closed dataset and a missing key both give null.
    if (!active())
        return QVariant();
    const int row = findRow(keyFields, values, {});
    return row < 0 ? QVariant() : fieldByName(resultField).valueAt(row);
}

Bookmark DataSet::bookmark() const
{
    // A bookmark is a slot, not a row number, so it stays on its record when rows before it come
    // or go. open() numbers the slots anew, so it must not be kept across a reopen.
    return active() && current_ >= 0 ? Bookmark(d_->order[current_]) : -1;
}

bool DataSet::bookmarkValid(Bookmark bookmark) const
{
    return bookmark >= 0 && d_->rowOf(quint32(bookmark)) >= 0;
}

void DataSet::gotoBookmark(Bookmark bookmark)
{
    checkActive(*this);
    checkBrowseMode();
    // Looked up only after checkBrowseMode(), which may drop an unposted new record and so shift
    // the rows.
    const int row = bookmark < 0 ? -1 : d_->rowOf(quint32(bookmark));
    if (row < 0)
        throw DatabaseError(QStringLiteral("Record not found"));
    fire(beforeScroll, *this);
    current_ = row;
    bof_ = eof_ = false;
    emitScrolled();
    fire(afterScroll, *this);
}

// --- editing --------------------------------------------------------------------------------------

void DataSet::beginBuffer(Values values)
{
    d_->buffer = std::move(values);
    d_->blobModified.assign(d_->dataFields, false);
    d_->bufferValid = true;
    modified_ = false;
}

void DataSet::endBuffer()
{
    d_->buffer.clear();
    d_->calcBuffer.clear();
    d_->bufferValid = false;
    modified_ = false;
}

void DataSet::insert()
{
    beginInsert(false);
}

void DataSet::append()
{
    beginInsert(true);
}

void DataSet::beginInsert(bool atEnd)
{
    checkCanModify(*this);
    checkBrowseMode();
    fire(beforeInsert, *this);
    fire(beforeScroll, *this);
    // insert() pushes the current record down: with 3 rows and current_ 1 the new one becomes row
    // 1 and the old row 1 becomes row 2. An empty dataset always takes it at the end.
    const int row = atEnd || current_ < 0 ? recordCount() : current_;
    d_->order.insert(d_->order.begin() + row, d_->nextSlot++);
    current_ = row;
    bof_ = eof_ = false;
    beginBuffer(Values(d_->dataFields));
    setState(DataSetState::Insert);
    try {
        fire(onNewRecord, *this);
    } catch (...) {
        // A handler that throws leaves no half-made record behind.
        dropInsertedRow();
        setState(DataSetState::Browse);
        emitDataChanged();
        throw;
    }
    // Defaults set by onNewRecord do not count as input, so leaving the new record untouched
    // cancels it instead of posting it.
    modified_ = false;
    computeCalc(current_, d_->calcBuffer);
    emitDataChanged();
    fire(afterInsert, *this);
    fire(afterScroll, *this);
}

void DataSet::dropInsertedRow()
{
    d_->order.erase(d_->order.begin() + current_);
    // The index stays, so the record that the new one had pushed down becomes current again, or
    // the last one after an append.
    current_ = std::min(current_, recordCount() - 1);
    eof_ = bof_ = isEmpty();
    endBuffer();
}

void DataSet::leaveEditing(bool inserting)
{
    setState(DataSetState::Browse);
    // Ending an insert concerns the row list, so the whole data is announced; ending an edit
    // concerns one record.
    if (inserting)
        emitDataChanged();
    else
        emitRecordChanged(nullptr);
}

void DataSet::edit()
{
    checkActive(*this);
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    // With no record to edit, editing starts a new one.
    if (isEmpty()) {
        insert();
        return;
    }
    checkCanModify(*this);
    fire(beforeEdit, *this);
    beginBuffer(d_->storedRow(d_->order[current_]));
    if (!d_->extraFields.empty())
        d_->calcBuffer = d_->calc[d_->order[current_]];
    setState(DataSetState::Edit);
    emitRecordChanged(nullptr);
    fire(afterEdit, *this);
}

void DataSet::post()
{
    checkActive(*this);
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    // Lets listeners write pending input into the buffer, so it must come before beforePost and
    // before the buffer is read.
    emit updateRecord();
    fire(beforePost, *this);
    const quint32 slot = d_->order[current_];
    const bool inserting = state_ == DataSetState::Insert;
    // Works on a copy, so that a refusal by applyChange() leaves the row's state and the edit
    // buffer as they were.
    RowState change = inserting ? RowState{} : d_->rows[slot];
    if (inserting)
        change.onServer = false;
    change.values = d_->buffer;
    change.dirty = true;
    // A new record stays Inserted when edited again before commitUpdates(). One whose insert was
    // rolled back is off the server and becomes Inserted too.
    if (change.status != UpdateStatus::Inserted)
        change.status = change.onServer ? UpdateStatus::Modified : UpdateStatus::Inserted;
    if (!cachedUpdates_) {
        applyChange(slot, change); // a refusal leaves the record in edit or insert state
        // Sent directly, the change waits for no commitUpdates(), so the posted values become the
        // old values at once. The history added by applyChange() is kept, and a rollback can still
        // make the record dirty.
        change.status = UpdateStatus::Unmodified;
        change.applied = false;
        change.original = change.values;
    }
    d_->rows[slot] = std::move(change);
    if (!d_->extraFields.empty())
        d_->calc[slot] = d_->calcBuffer;
    endBuffer();
    leaveEditing(inserting);
    fire(afterPost, *this);
}

UpdateRecord DataSet::pendingChange() const
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    const quint32 slot = d_->order[current_];
    const auto found = d_->rows.find(slot);
    RowState state = found != d_->rows.end() ? found->second : RowState{};
    // A record being inserted has no entry in rows, and a default state claims to be on the
    // server; the dataset's state corrects that. All this works on a copy and sends nothing.
    state.onServer = state.onServer && state_ == DataSetState::Edit;
    const Values server = d_->serverRow(slot, state);
    return {state.onServer ? UpdateKind::Modify : UpdateKind::Insert,
            QVariantList(d_->buffer.begin(), d_->buffer.end()), QVariantList(server.begin(), server.end())};
}

void DataSet::cancel()
{
    checkActive(*this);
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    fire(beforeCancel, *this);
    const bool inserting = state_ == DataSetState::Insert;
    if (inserting)
        dropInsertedRow();
    else
        endBuffer();
    leaveEditing(inserting);
    fire(afterCancel, *this);
}

void DataSet::remove()
{
    checkActive(*this);
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkCanModify(*this);
    fire(beforeDelete, *this);
    fire(beforeScroll, *this);
    const quint32 slot = d_->order[current_];
    RowState& state = d_->state(slot);
    if (state.values.empty())
        state.values = d_->storedRow(slot);
    if (!cachedUpdates_) {
        // A copy again: if the delete is refused, the record stays visible and is not marked
        // deleted.
        RowState change = state;
        change.deleted = true;
        applyChange(slot, change);
        // Ends the life of the reference state, which must not be used after this point; the same
        // holds for the erase below.
        d_->rows.erase(slot);
    } else if (state.onServer) {
        state.deleted = true;
        state.dirty = true;
        state.status = UpdateStatus::Deleted;
        // The state stays in rows so that applyUpdates() can send the delete; the row number lets
        // cancelUpdates() put the record back in its place.
        d_->deleted.emplace_back(slot, current_);
    } else {
        d_->rows.erase(slot); // inserted and never sent: nothing to tell the server
    }
    d_->calc.erase(slot);
    d_->order.erase(d_->order.begin() + current_);
    // The record that followed moves into this index and becomes current; after the last one is
    // deleted, the one before it does.
    current_ = std::min(current_, recordCount() - 1);
    eof_ = bof_ = isEmpty();
    endBuffer();
    setState(DataSetState::Browse);
    emitDataChanged();
    fire(afterDelete, *this);
    fire(afterScroll, *this);
}

void DataSet::checkBrowseMode()
{
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    // Comes before the test because a listener may write a value now and thereby set modified_.
    emit updateRecord();
    if (modified_)
        post();
    else
        cancel();
}

// --- cached updates -------------------------------------------------------------------------------

void DataSet::applyRecord(const UpdateRecord&) {}

void DataSet::applyChange(quint32 slot, RowState& state)
{
    // Happens when a record was inserted and applied, then deleted, and the transaction rolled
    // back: the server never kept it, so there is nothing to send.
    if (state.deleted && !state.onServer) {
        state.dirty = false;
        return;
    }
    UpdateRecord record;
    // Decided by what the server holds, not by status: a new record already applied and then
    // edited again is still Inserted, yet goes out as Modify.
    record.kind = state.deleted    ? UpdateKind::Delete
                  : state.onServer ? UpdateKind::Modify
                                   : UpdateKind::Insert;
    const Values current = state.values.empty() ? d_->storedRow(slot) : state.values;
    // The old values are those the server holds now, which after an earlier apply are no longer
    // the ones first read.
    const Values server = d_->serverRow(slot, state);
    record.values = QVariantList(current.begin(), current.end());
    record.oldValues = QVariantList(server.begin(), server.end());
    // An exception here skips the bookkeeping below, so a refused record stays dirty and can be
    // sent again.
    applyRecord(record);
    // Keeps the state from before this apply. Outside a transaction the number is 0 and there is
    // no rollback to prepare for.
    if (const quint64 tx = transactionId())
        state.history.push_back({tx, state.onServer, state.server});
    state.onServer = record.kind != UpdateKind::Delete;
    state.server = current;
    state.dirty = false;
    state.applied = true;
}

bool DataSet::updatesPending() const
{
    // Stays true after applyUpdates(), since status is reset only by commitUpdates(). The test of
    // dirty adds directly posted records whose transaction rolled back, as their status is
    // Unmodified.
    for (const auto& [slot, state] : d_->rows)
        if (state.status != UpdateStatus::Unmodified || state.dirty)
            return true;
    return false;
}

void DataSet::applyUpdates()
{
    checkActive(*this);
    checkBrowseMode();
    // Deletes first, so that a key deleted and entered again does not collide with itself.
    for (const auto& [slot, row] : d_->deleted) {
        RowState& state = d_->rows[slot];
        // Each record loses its dirty flag as it is sent, so after a refusal partway a repeated
        // call skips those already applied, unless a rollback has made them dirty again.
        if (state.dirty)
            applyChange(slot, state);
    }
    for (const quint32 slot : d_->order) {
        const auto it = d_->rows.find(slot);
        if (it != d_->rows.end() && it->second.dirty)
            applyChange(slot, it->second);
    }
}

void DataSet::commitUpdates()
{
    checkActive(*this);
    for (auto it = d_->deleted.begin(); it != d_->deleted.end();) {
        // Only deletes already applied are forgotten. Their history goes with them, so a rollback
        // after this call can no longer make them pending.
        if (!d_->rows[it->first].dirty) {
            d_->rows.erase(it->first);
            it = d_->deleted.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [slot, state] : d_->rows) {
        // Changes not yet applied keep their status and old values and stay pending.
        if (state.dirty || state.deleted)
            continue;
        state.status = UpdateStatus::Unmodified;
        state.applied = false;
        if (!state.values.empty())
            state.original = state.values;
    }
}

void DataSet::cancelUpdates()
{
    checkActive(*this);
    cancel();
    // Undone last first, because each row number was noted after the earlier deletes. From A B C
    // D, deleting B and then C notes row 1 twice; putting back C and then B restores the order,
    // while the other way round gives A C B D.
    for (auto it = d_->deleted.rbegin(); it != d_->deleted.rend(); ++it) {
        RowState& state = d_->rows[it->first];
        // A delete already applied is not undone here: the server no longer has the row.
        if (!state.dirty)
            continue;
        state.deleted = false;
        d_->order.insert(d_->order.begin() + std::min<size_t>(it->second, d_->order.size()), it->first);
    }
    d_->deleted.erase(std::remove_if(d_->deleted.begin(), d_->deleted.end(),
                                     [this](const auto& entry) { return !d_->rows[entry.first].deleted; }),
                      d_->deleted.end());
    for (auto it = d_->rows.begin(); it != d_->rows.end();) {
        RowState& state = it->second;
        if (!state.dirty) {
            ++it;
            continue;
        }
        if (!state.onServer) {
            // The record is sure to be found: if it was also deleted, the first loop has just put
            // it back in order.
            d_->order.erase(std::find(d_->order.begin(), d_->order.end(), it->first));
            d_->calc.erase(it->first);
            it = d_->rows.erase(it);
            continue;
        }
        // Returns to what the server holds, not to the values first read, so a change already
        // applied survives and is still shown as Modified.
        state.values = d_->serverRow(it->first, state);
        state.dirty = false;
        state.status = state.applied ? UpdateStatus::Modified : UpdateStatus::Unmodified;
        ++it;
    }
    computeAllCalc();
    // Also handles a dataset whose rows had all been deleted: current_ was -1 and becomes 0 once
    // rows are back, but stays -1 if there are still none.
    current_ = std::min(std::max(current_, 0), recordCount() - 1);
    eof_ = bof_ = isEmpty();
    emitDataChanged();
}

UpdateStatus DataSet::updateStatus() const
{
    if (state_ == DataSetState::Insert)
        return UpdateStatus::Inserted;
    if (!active() || current_ < 0)
        return UpdateStatus::Unmodified;
    const auto it = d_->rows.find(d_->order[current_]);
    return it == d_->rows.end() ? UpdateStatus::Unmodified : it->second.status;
}

void DataSet::transactionEnded(quint64 tx, bool committed)
{
    for (auto& [slot, state] : d_->rows) {
        auto& history = state.history;
        // The first entry of the transaction holds the state from before all its applies. A row
        // sent twice in transaction 7 has two entries, and a rollback must return to the first,
        // not to the values of the first apply.
        const auto first =
            std::find_if(history.begin(), history.end(), [tx](const auto& a) { return a.tx == tx; });
        if (first == history.end())
            continue;
        if (!committed) {
            state.onServer = first->onServer;
            state.server = first->server;
            // The user's values are kept and wait to be sent again; only the record of what the
            // server holds goes back. After a commit just the history is dropped.
            state.dirty = true;
        }
        history.erase(first, history.end());
    }
}

} // namespace db

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "db/Export.h"
#include "db/Field.h"

namespace db {

namespace detail {
class RowStore;
struct Access;
} // namespace detail

/// The state of a dataset: closed, browsing, editing a record that exists (Edit) or a new one (Insert).
enum class DataSetState {
    Inactive,
    Browse,
    Edit,
    Insert,
    CalcFields, ///< only while onCalcFields runs
};

/// The pending cached change of a record.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

/// What an applied change does on the server.
enum class UpdateKind { Modify, Insert, Delete };

/// A position that survives inserts and deletes of other records; -1 is no bookmark.
using Bookmark = qint64;

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

/// One change handed to DataSet::applyRecord(): the values of the data fields (indexed by Field::index())
/// after the change and as the server holds them before it. Values are in the field's own type; a numeric
/// is its exact decimal text (QString).
struct DB_EXPORT UpdateRecord {
    UpdateKind kind;
    QVariantList values;
    QVariantList oldValues;
};

/// A dataset as the windows' handlers expect one: states, events, navigation, an edit buffer, old values
/// and cached updates. It keeps its rows itself (compactly, typed per column); subclasses only supply the
/// rows on open and write changes when they are applied:
///
/// - openCursor() (required): define the data fields with addDataField() and add the rows with
///   appendRow() (or, for Query, the internal result loader).
/// - closeCursor(): release what openCursor() holds (the rows are dropped by the base).
/// - applyRecord(): write one change to wherever the rows come from; the default keeps the change in
///   memory only (an in-memory dataset needs nothing more). It runs on post and delete when cached
///   updates are off, and from applyUpdates() when they are on.
/// - transactionId(): the open transaction applyRecord() writes in (0 when its writes are final at
///   once), so that rows applied in a transaction that is rolled back are sent again by the next apply.
///
/// Events are std::function members called with the dataset; a handler stops the action by throwing
/// (db::abort() to stop silently). Observers (data sources, grids, controls) follow the Qt signals.
///
/// Rules that the windows' handlers rely on:
/// - insert()/append() first post a modified pending record (an unmodified one is cancelled);
/// - edit() on an empty dataset inserts;
/// - remove() on a record being inserted cancels it, without delete events;
/// - a handler that aborts in beforePost leaves the record in edit or insert state;
/// - with cached updates, post() and remove() only record the change; applyUpdates() sends the pending
///   changes in record order (deletes last), never a change that was applied already, and stops at the
///   first failure, which stays pending; commitUpdates() makes applied values the old values;
///   cancelUpdates() puts back what the server holds.
class DB_EXPORT DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    DataSetState state() const { return state_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    /// True in edit or insert state.
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    /// Runs beforeOpen, openCursor(), then afterOpen and (with records) afterScroll. No effect when active.
    void open();
    /// First has the control the user edits a record in settle it (settleRecord); then runs beforeClose,
    /// drops the rows and a pending edit (without cancel events), then afterClose.
    void close();
    void setActive(bool active) { active ? open() : close(); }

    // --- fields ------------------------------------------------------------------------------------
    /// Data fields in column order, then calculated and lookup fields in the order they were added.
    const QList<Field*>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    /// The field named name, ignoring case, or nullptr.
    Field* findField(const QString& name) const;
    /// As findField(); throws DatabaseError "Field 'NAME' not found" when missing.
    Field& fieldByName(const QString& name) const;
    /// Adds a calculated field (values set by onCalcFields). Allowed while inactive.
    Field& addCalculatedField(const QString& name, DataType type);
    /// Adds a lookup field (see Field::setLookup). Allowed while inactive.
    Field& addLookupField(const QString& name, DataType type, DataSet* lookupDataSet,
                          const QString& keyFields, const QString& lookupKeyFields,
                          const QString& resultField);

    // --- navigation --------------------------------------------------------------------------------
    /// Each move first posts a pending edit (see checkBrowseMode), runs beforeScroll and afterScroll.
    void first();
    void last();
    void next();
    void prior();
    /// Moves by distance records; returns how many it moved.
    int moveBy(int distance);
    /// True after next() found no further record (or when empty).
    bool eof() const { return eof_; }
    /// True after prior() found no earlier record, after first(), or when empty.
    bool bof() const { return bof_; }
    bool isEmpty() const { return recordCount() == 0; }
    /// Records visible (a record being inserted included).
    int recordCount() const;
    /// 1-based number of the current record; 0 when empty.
    int recNo() const { return current_ + 1; }
    void setRecNo(int recNo);
    /// 0-based row of the current record; -1 when empty.
    int currentRow() const { return current_; }
    /// Moves to the first record whose keyFields (";"-separated) equal values. Returns false (and
    /// stays) when none does.
    bool locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {});
    /// resultField of the first record whose keyFields equal values, without moving; NULL when none.
    QVariant lookup(const QString& keyFields, const QVariantList& values, const QString& resultField) const;
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    void gotoBookmark(Bookmark bookmark);

    // --- editing -----------------------------------------------------------------------------------
    /// New record before the current one: beforeInsert, beforeScroll, onNewRecord, afterInsert, afterScroll.
    void insert();
    /// New record at the end; events as insert().
    void append();
    /// beforeEdit, afterEdit; on an empty dataset, insert().
    void edit();
    /// Writes the edit buffer: beforePost, (applyRecord when cached updates are off), afterPost.
    void post();
    /// The change of the record in edit or insert state as applyRecord() would take it if it were posted
    /// now: the edit buffer's values and what the server holds for the row (nothing for a new one).
    UpdateRecord pendingChange() const;
    /// Drops the edit buffer: beforeCancel, afterCancel.
    void cancel();
    /// Deletes the current record: beforeDelete, beforeScroll, afterDelete, afterScroll. On a record being
    /// inserted it only cancels.
    void remove();
    /// In edit or insert state: post() when a field was set, else cancel().
    void checkBrowseMode();
    /// True when a field was set since edit() or insert().
    bool modified() const { return modified_; }
    bool isReadOnly() const { return readOnly_; }
    /// A read-only dataset refuses edit(), insert(), append() and remove().
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // --- cached updates ----------------------------------------------------------------------------
    bool cachedUpdates() const { return cachedUpdates_; }
    /// Switching off applies nothing: pending changes are kept until applied or cancelled.
    void setCachedUpdates(bool cached) { cachedUpdates_ = cached; }
    /// True when a change is waiting to be applied.
    bool updatesPending() const;
    /// Sends each pending change through applyRecord(); the first failure stops and is thrown.
    void applyUpdates();
    /// The applied changes become the records' old values; changes not applied stay pending.
    void commitUpdates();
    /// Puts back the values the server holds for every change not applied (inserted records go away,
    /// deleted ones come back).
    void cancelUpdates();
    /// The pending change of the current record.
    UpdateStatus updateStatus() const;

    /// Bytes held by the rows and their changes (for measurements).
    size_t memoryUsage() const;

    // --- notifications -----------------------------------------------------------------------------
    /// While disabled (counted), signals are held back; enableControls() sends one dataChanged().
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    using Event = std::function<void(DataSet&)>;
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    /// Runs in insert state after a new record was made: set defaults here (they do not mark the record
    /// modified).
    Event onNewRecord;
    /// Sets the calculated fields of the current record (state CalcFields).
    Event onCalcFields;

signals:
    void stateChanged(db::DataSetState state);
    /// After open() (fields and rows are new).
    void opened();
    void closed();
    /// The current record moved.
    void scrolled();
    /// Records were added, removed or reloaded, or several changed at once: re-read everything.
    void dataChanged();
    /// A value of the current record changed (field), or the whole record (nullptr).
    void recordChanged(db::Field* field);
    /// post() is starting: data-aware controls write the text they hold into their fields now.
    void updateRecord();
    /// close() is starting: a control the user is editing a record in settles it as leaving that control
    /// does (what it holds is stored, the record posted, or a refusal told). A control that throws stops
    /// the close.
    void settleRecord();

protected:
    /// Defines the fields and supplies the rows. Required.
    virtual void openCursor() = 0;
    /// Releases what openCursor() holds.
    virtual void closeCursor() {}
    /// Writes one change where the rows come from; throw to refuse it. Default: nothing.
    virtual void applyRecord(const UpdateRecord& record);
    /// The transaction applyRecord() writes in, 0 when its writes are final at once. Default 0.
    virtual quint64 transactionId() const { return 0; }

    /// Inside openCursor(): adds a data field (a column of the rows). typeOid is the server's type, if any.
    Field& addDataField(const QString& name, DataType type, int size = 0, int precision = 0,
                        unsigned typeOid = 0);
    /// Inside openCursor(), after the fields: adds a row, one value per data field.
    void appendRow(const QVariantList& values);
    /// The rows, for the library's own loaders.
    detail::RowStore& rowStore();

private:
    friend class Field;
    friend struct detail::Access;
    struct Private;
    struct RowState;

    // Rows applied in transaction tx become final (committed) or pending again (rolled back).
    void transactionEnded(quint64 tx, bool committed);

    // row -1: the current record (its edit buffer in edit or insert state).
    QVariant fieldValue(const Field& field, int row) const;
    QVariant fieldOldValue(const Field& field) const;
    bool fieldModified(const Field& field) const;
    void setFieldValue(Field& field, const QVariant& value);
    void setState(DataSetState state);
    void computeAllCalc();
    void computeCalc(int row, std::vector<QVariant>& target);
    int findRow(const QString& keyFields, const QVariantList& values, LocateOptions options) const;
    void beginBuffer(std::vector<QVariant> values);
    void endBuffer();
    void beginInsert(bool atEnd);
    void dropInsertedRow();
    /// Back to browse after a post or cancel: an insert changed the rows, an edit only the record.
    void leaveEditing(bool inserting);
    void applyChange(quint32 slot, RowState& state);
    void emitScrolled();
    void emitDataChanged();
    void emitRecordChanged(Field* field);

    std::unique_ptr<Private> d_;
    QList<Field*> fields_;
    DataSetState state_ = DataSetState::Inactive;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool readOnly_ = false;
    bool cachedUpdates_ = false;
    int disableCount_ = 0;
};

} // namespace db

Q_DECLARE_OPERATORS_FOR_FLAGS(db::LocateOptions)

#pragma once

#include <functional>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "db/Export.h"

namespace db {

class DataSet;

/// What a field holds, from the server's column type (or the definition of a calculated field).
enum class DataType {
    Unknown,
    String,   ///< text, varchar, char and every type without a better match; QString
    Integer,  ///< int2, int4; int
    LargeInt, ///< int8; qlonglong
    Float,    ///< float4, float8; double
    Numeric,  ///< numeric: exact; value() is a double, asDecimalText() the exact digits
    Boolean,  ///< bool
    Date,     ///< date; QDate
    Time,     ///< time; QTime
    DateTime, ///< timestamp (timestamp(0): a date and its time to the second); local QDateTime, no zone shift
    Blob,     ///< bytea; QByteArray
};

/// Whether values of the type are numbers.
DB_EXPORT bool isNumber(DataType type);

/// Where a field's value comes from.
enum class FieldKind {
    Data,       ///< a column of the dataset's rows
    Calculated, ///< set by DataSet::onCalcFields for each record; never written to the database
    Lookup,     ///< looked up in another dataset by key fields; never written to the database
};

/// One field of a DataSet: the value of a column in the current record. Fields belong to their dataset;
/// a pointer to one stays valid as long as the dataset lives (also across close and open).
///
/// The typed accessors read NULL as 0, an empty text or an invalid date, so that a rule compares or adds an
/// empty column without testing it first; isNull() tells NULL apart. setValue() needs the dataset in edit
/// or insert state (or a calculated field inside onCalcFields); an empty text is stored as NULL.
class DB_EXPORT Field {
public:
    Field(DataSet& dataSet, const QString& name, DataType type, FieldKind kind = FieldKind::Data);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet& dataSet() const { return *dataSet_; }
    /// The name as the server reported it (case kept).
    QString name() const { return name_; }
    DataType dataType() const { return dataType_; }
    FieldKind kind() const { return kind_; }
    /// Position in DataSet::fields().
    int index() const { return index_; }
    /// Declared length of a string (varchar(n) → n, 0 when unbounded), scale of a numeric.
    int size() const { return size_; }
    /// Declared precision of a numeric (0 when not declared).
    int precision() const { return precision_; }
    bool isBlob() const { return dataType_ == DataType::Blob; }
    /// Calculated and lookup fields are never written to the database.
    bool isWritable() const { return kind_ == FieldKind::Data; }

    // --- value of the current record -------------------------------------------------------------
    bool isNull() const;
    QVariant value() const;
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }
    /// The value before the record's pending change: as read from the database, or as of the last
    /// DataSet::commitUpdates(); NULL for a record that is being inserted.
    QVariant oldValue() const;

    QString asString() const;
    double asFloat() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QByteArray asBytes() const;
    /// The exact decimal text of the value in the C locale ("1234.5678"); for a numeric column, the digits
    /// as the server returned them. Empty when NULL.
    QString asDecimalText() const;

    void setAsString(const QString& text) { setValue(text); }
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(int v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    /// Stores an exact decimal given in the C locale (for a numeric field).
    void setAsDecimalText(const QString& text);

    /// Value of the record at row (0-based position among DataSet::recordCount() records) without moving
    /// the dataset; grids read rows through it.
    QVariant valueAt(int row) const;
    /// displayText() of the record at row.
    QString displayTextAt(int row) const;

    // --- display -----------------------------------------------------------------------------------
    /// The text shown for the value: onGetText when set, else the value formatted by displayFormat()
    /// through the display formatter (see setDisplayFormatter), else asString() (dates "dd/mm/yyyy").
    QString displayText() const;
    /// A display format (numbers as textformat reads them): ",0.00", "0.000", ",0.00%" (the % is a literal),
    /// "dd/mm/yyyy".
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    /// Formats a value for display with a display format (see displayFormat()). The default formatter uses
    /// the decimal comma and the thousands point of Brazilian Portuguese; another layer may install its
    /// own. An empty std::function puts the default back.
    using DisplayFormatter =
        std::function<QString(const QVariant& value, DataType type, const QString& format)>;
    static void setDisplayFormatter(DisplayFormatter formatter);
    /// The default formatter (see setDisplayFormatter).
    static QString formatValue(const QVariant& value, DataType type, const QString& format);

    /// Replaces displayText() when set.
    std::function<QString(const Field&)> onGetText;
    /// Replaces the conversion of a text typed into a data-aware control when set: it stores the text in the
    /// field itself (or throws to refuse it).
    std::function<void(Field&, const QString& text)> onSetText;
    /// Called after setValue() stored a new value.
    std::function<void(Field&)> onChange;
    /// Called by setValue() before the value is stored; throw (or db::abort()) to refuse it. The new
    /// value is passed in newValue.
    std::function<void(Field&, const QVariant& newValue)> onValidate;

    // --- blobs -------------------------------------------------------------------------------------
    /// True when the blob value of the current record was set since it was read or last posted and
    /// applied; false for other types.
    bool isModified() const;

    // --- lookup fields -----------------------------------------------------------------------------
    /// For a Lookup field: the value is resultField of the record of lookupDataSet whose lookupKeyFields
    /// (";"-separated) equal this dataset's keyFields.
    void setLookup(DataSet* lookupDataSet, const QString& keyFields, const QString& lookupKeyFields,
                   const QString& resultField);
    DataSet* lookupDataSet() const { return lookupDataSet_; }
    QString keyFields() const { return keyFields_; }
    QString lookupKeyFields() const { return lookupKeyFields_; }
    QString lookupResultField() const { return lookupResultField_; }

private:
    friend class DataSet;

    DataSet* dataSet_;
    QString name_;
    DataType dataType_;
    FieldKind kind_;
    int index_ = -1;
    int column_ = -1; // data column, or slot among calculated/lookup values
    int size_ = 0;
    int precision_ = 0;
    unsigned typeOid_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
    QString displayFormat_;
    QString displayLabel_;
    DataSet* lookupDataSet_ = nullptr;
    QString keyFields_;
    QString lookupKeyFields_;
    QString lookupResultField_;
};

} // namespace db

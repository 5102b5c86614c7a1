#pragma once

// Internal to orven_db: the rows of a dataset as read, one typed column at a time. Numbers, dates and
// flags are kept as 8-byte values, texts and blobs in one byte block per column, so that a large result
// costs about what its text costs.

#include <string>
#include <vector>

#include <QVariant>

#include "db/Field.h"

namespace db::detail {

class Column {
public:
    explicit Column(DataType type);

    DataType type() const { return type_; }
    int size() const { return rows_; }
    bool isNull(int row) const { return (nulls_[row >> 6] >> (row & 63)) & 1; }
    /// The value in the field type's own representation (see canonical()).
    QVariant value(int row) const;

    void appendNull();
    /// A value in the server's text format.
    void appendText(const char* text, int length);
    /// A value in the type's own representation (see canonical()).
    void append(const QVariant& value);
    void reserve(int rows);
    size_t memoryUsage() const;

private:
    void markRow(bool null);
    bool usesInts() const;
    bool usesBytes() const;
    void appendBytes(const char* data, size_t length);

    DataType type_;
    int rows_ = 0;
    std::vector<quint64> nulls_;
    std::vector<qint64> ints_;
    std::vector<double> doubles_;
    std::string bytes_;
    std::vector<quint32> ends_;
};

/// The rows read on open. Rows changed, inserted or deleted later live in the dataset's own state.
struct RowStore {
    std::vector<Column> columns;
    int rows = 0;

    void clear()
    {
        columns.clear();
        rows = 0;
    }
    size_t memoryUsage() const;
};

/// value converted to the representation a field of type keeps: String QString, Integer int, LargeInt
/// qlonglong, Float double, Numeric QString (C-locale decimal text), Boolean bool, Date QDate, Time QTime,
/// DateTime QDateTime, Blob QByteArray. An empty text is NULL. Throws DatabaseError when it does not convert.
QVariant canonical(DataType type, const QVariant& value);

/// The exact decimal text of a double (shortest that reads back the same).
QString decimalText(double value);

} // namespace db::detail

#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "db/Export.h"

namespace db {

/// How a parameter is sent to the server.
enum class ParamType {
    Untyped,  ///< text the server converts for its context (a parameter bound "as text"), or NULL
    Integer,  ///< int8
    Float,    ///< numeric, from a double (shortest text that reads back as the same double)
    Numeric,  ///< numeric, exact decimal text
    Boolean,  ///< bool
    Date,     ///< date
    DateTime, ///< timestamp (ISO text, no time zone)
    Time,     ///< time
    String,   ///< text, typed (only when the server cannot infer the type from the context)
    Blob,     ///< bytea, sent in binary
};

/// A named parameter of a Query (":name" in its SQL). The value is kept across close and open and when
/// the SQL text changes, as long as the name stays. An empty text is stored as NULL, as on Oracle.
class DB_EXPORT Param {
public:
    explicit Param(const QString& name)
        : name_(name)
    {}

    /// The name as first written in the SQL.
    QString name() const { return name_; }
    ParamType dataType() const { return type_; }
    QVariant value() const { return value_; }
    bool isNull() const { return value_.isNull(); }

    /// NULL, keeping the type.
    void clear() { value_ = QVariant(); }
    /// Takes the type from the value: QString untyped, int/qlonglong Integer, double Float, QDate Date,
    /// QDateTime DateTime, QTime Time, QByteArray Blob, bool Boolean; a null QVariant is NULL.
    void setValue(const QVariant& value);
    /// Untyped text: the server converts it for the comparison or column it meets. Empty → NULL.
    void setAsString(const QString& text);
    void setAsInteger(qlonglong value) { set(ParamType::Integer, value); }
    void setAsFloat(double value) { set(ParamType::Float, value); }
    /// An exact decimal in the C locale ("1234.5678"); empty → NULL.
    void setAsDecimalText(const QString& text);
    void setAsBoolean(bool value) { set(ParamType::Boolean, value); }
    void setAsDate(const QDate& value) { set(ParamType::Date, value); }
    void setAsDateTime(const QDateTime& value) { set(ParamType::DateTime, value); }
    void setAsBlob(const QByteArray& value) { set(ParamType::Blob, value); }
    /// Sets a value with an explicit type (value in the type's own representation).
    void set(ParamType type, const QVariant& value);

    /// The text sent to the server (C locale, ISO dates); for a Blob, the bytes.
    QByteArray wireText() const;

private:
    QString name_;
    ParamType type_ = ParamType::Untyped;
    QVariant value_;
};

} // namespace db

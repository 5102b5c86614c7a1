#pragma once

#include <QString>
#include <QVariant>

namespace report {

/// The cursor through which a report reads its rows. The report never opens or closes the data behind it:
/// whoever owns the data opens it before generating (a band handler may re-open it, e.g. the data of a
/// sub-report per group). An adapter over a dataset maps these calls one to one (first, next, prior, eof,
/// field value).
class Pipeline {
public:
    virtual ~Pipeline();

    /// Moves to the first row; eof() is true at once when there is none.
    virtual void first() = 0;
    /// Moves to the next row. Past the last row eof() turns true and the last row stays current.
    virtual void next() = 0;
    /// Moves back one row. The report steps back after a group break so that footers see the group's
    /// last row, then moves on again with next().
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    /// Value of a field of the current row: a null QVariant for NULL; numbers as int/double (or text that
    /// converts in the C locale). Throws for an unknown field.
    virtual QVariant value(const QString& field) const = 0;
};

} // namespace report

/*
 * Steps an index through rows in memory. The end is a separate flag and not an index past the last
 * row, so the index stays valid while there are rows.
 */
#include "report/MemoryPipeline.h"

#include "report/ReportError.h"

namespace report {

MemoryPipeline::MemoryPipeline(QList<QVariantMap> rows)
{
    setRows(std::move(rows));
}

void MemoryPipeline::setRows(QList<QVariantMap> rows)
{
    rows_ = std::move(rows);
    first();
}

void MemoryPipeline::first()
{
    current_ = 0;
    eof_ = rows_.isEmpty();
}

void MemoryPipeline::next()
{
    if (current_ + 1 < rows_.size())
        ++current_;
    else
        eof_ = true;
}

void MemoryPipeline::prior()
{
    if (current_ > 0)
        --current_;
    // Stepping back leaves the end state, unless there are no rows at all.
    eof_ = rows_.isEmpty();
}

QVariant MemoryPipeline::value(const QString& field) const
{
    if (rows_.isEmpty())
        throw ReportError(QStringLiteral("Field '%1' read with no current row").arg(field));
    const QVariantMap& row = rows_.at(current_);
    const auto it = row.constFind(field);
    if (it == row.constEnd())
        throw ReportError(QStringLiteral("Field '%1' not found").arg(field));
    return it.value();
}

} // namespace report

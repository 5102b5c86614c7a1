#pragma once

#include <QList>
#include <QVariantMap>

#include "report/Pipeline.h"

namespace report {

/// A pipeline over rows held in memory, one QVariantMap per row keyed by the exact field name.
class MemoryPipeline : public Pipeline {
public:
    MemoryPipeline() = default;
    explicit MemoryPipeline(QList<QVariantMap> rows);

    /// Replaces the rows and goes back to the first one (a re-open).
    void setRows(QList<QVariantMap> rows);
    const QList<QVariantMap>& rows() const { return rows_; }

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override { return eof_; }
    /// Throws ReportError for a field that the current row does not have, or when there is no row.
    QVariant value(const QString& field) const override;

private:
    QList<QVariantMap> rows_;
    qsizetype current_ = 0;
    bool eof_ = true;
};

} // namespace report

#pragma once

#include "report/Pipeline.h"

namespace db {
class DataSet;
}

/// The report's cursor over a dataset: first, next, prior and eof are the dataset's own (past the last
/// row eof() turns true and the last row stays current). The report neither opens nor closes the
/// dataset: its owner opens it before the report runs and closes it afterwards.
class DataSetPipeline : public report::Pipeline {
public:
    explicit DataSetPipeline(db::DataSet& dataSet);

    db::DataSet& dataSet() const { return dataSet_; }

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    /// The field's value, typed (a numeric as a double, exact to the 15 digits that display formats
    /// print), NULL as a null QVariant. Throws db::DatabaseError for a field the dataset does not have.
    QVariant value(const QString& field) const override;

private:
    db::DataSet& dataSet_;
};

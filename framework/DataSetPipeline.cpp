/*
 * Passes each cursor move and field read straight to the dataset, so the report and the dataset's
 * owner share one current row.
 */
#include "DataSetPipeline.h"

#include "db/DataSet.h"

DataSetPipeline::DataSetPipeline(db::DataSet& dataSet)
    : dataSet_(dataSet)
{}

void DataSetPipeline::first()
{
    dataSet_.first();
}

void DataSetPipeline::next()
{
    dataSet_.next();
}

void DataSetPipeline::prior()
{
    dataSet_.prior();
}

bool DataSetPipeline::eof() const
{
    return dataSet_.eof();
}

QVariant DataSetPipeline::value(const QString& field) const
{
    return dataSet_.fieldByName(field).value();
}

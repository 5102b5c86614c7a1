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
    const db::Field& f = dataSet_.fieldByName(field);
    if (f.isNull())
        return {};
    if (f.dataType() == db::DataType::Numeric)
        return f.asDecimalText();
    return f.value();
}

/*
 * Turns one cached record change into a statement with bound parameters and runs it. apply() gets
 * the text from statement(), numbers its parameters with parseParameters() and fills them from the
 * record's new or old values by field position. After setStatements() the kept column table builds
 * each modify anew for the columns that changed, while inserts and deletes still come from the
 * stored lists.
 */
#include "db/UpdateSql.h"

#include "Connection_p.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/SqlText.h"
#include "db/UpdateTable.h"

namespace db {
namespace {

ParamType paramType(DataType type)
{
    switch (type) {
    case DataType::Integer:
    case DataType::LargeInt:
        return ParamType::Integer;
    case DataType::Float:
        return ParamType::Float;
    case DataType::Numeric:
        return ParamType::Numeric;
    case DataType::Boolean:
        return ParamType::Boolean;
    case DataType::Date:
        return ParamType::Date;
    case DataType::Time:
        return ParamType::Time;
    case DataType::DateTime:
        return ParamType::DateTime;
    case DataType::Blob:
        return ParamType::Blob;
    case DataType::String:
    case DataType::Unknown:
        break;
    }
    return ParamType::Untyped;
}

} // namespace

UpdateSql::UpdateSql(QObject* parent)
    : QObject(parent)
{}

const QStringList& UpdateSql::sql(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Insert:
        return insertSql_;
    case UpdateKind::Delete:
        return deleteSql_;
    case UpdateKind::Modify:
        break;
    }
    return modifySql_;
}

QStringList& UpdateSql::sql(UpdateKind kind)
{
    // The cast is sound because *this is not const here.
    return const_cast<QStringList&>(std::as_const(*this).sql(kind));
}

void UpdateSql::setStatements(const UpdateTable& table)
{
    // Once a table is kept, statement() no longer reads modifySql_, so later edits to that list do
    // not change what runs.
    table_ = table;
    insertSql_ = table.insertSql();
    modifySql_ = table.modifySql();
    deleteSql_ = table.deleteSql();
}

QString UpdateSql::statement(const DataSet& dataSet, const UpdateRecord& record) const
{
    if (!table_ || record.kind != UpdateKind::Modify)
        return sql(record.kind).join(QLatin1Char('\n'));
    QStringList changed;
    for (const QString& name : table_->modifiedColumns()) {
        const Field* field = dataSet.findField(name);
        // A column without a field in the data set, or past the end of the record's values, is
        // left out of the update.
        if (field && field->index() < record.values.size() &&
            record.values[field->index()] != record.oldValues[field->index()])
            changed << name;
    }
    return table_->modifySql(changed).join(QLatin1Char('\n'));
}

void UpdateSql::apply(Database& database, const DataSet& dataSet, const UpdateRecord& record) const
{
    const QString text = statement(dataSet, record);
    // A modify that changed nothing ends here, before the connection is looked at.
    if (isEmptyStatement(text))
        return;
    if (!database.handle())
        throw ConnectionError(QStringLiteral("Database is not connected"), QStringLiteral("08003"));
    const ParsedSql parsed = parseParameters(text);
    std::vector<Param> params;
    params.reserve(parsed.names.size());
    for (const QString& name : parsed.names) {
        // ":OLD_ID" takes field ID from the old values.
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const Field* field = dataSet.findField(old ? name.mid(4) : name);
        Param& param = params.emplace_back(name);
        if (field && field->index() < record.values.size())
            param.set(paramType(field->dataType()),
                      old ? record.oldValues[field->index()] : record.values[field->index()]);
    }
    // Pointers are taken only after params is filled, as a growing vector could move its elements.
    std::vector<const Param*> values;
    for (const Param& param : params)
        values.push_back(&param);
    const qint64 rows = writeNamingReadRows(
        parsed.text, [&] { return detail::execute(database.handle(), parsed.text, values).rowsAffected(); });
    // Statements set by hand may rightly match no row, so a zero count is an error only with a
    // column table.
    if (table_ && record.kind != UpdateKind::Insert && rows == 0)
        throw RecordChanged(parsed.text);
}

} // namespace db

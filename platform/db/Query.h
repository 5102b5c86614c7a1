#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QList>
#include <QPointer>
#include <QStringList>

#include "db/DataSet.h"
#include "db/Export.h"
#include "db/Param.h"
#include "db/UpdateSql.h"

namespace db {

class Database;
namespace detail {
class Result;
}

/// A dataset over an SQL statement with ":name" parameters.
///
/// The SQL is a list of lines (marker lines such as "/* Clausula WHERE */" stay in the text). Parameters
/// are found by parseParameters(): one per distinct name, ignoring case, so that setting
/// "DATA_MOVIMENTO_Final" fills ":data_movimento_final"; literals, quoted names, comments and "::" casts
/// are skipped. Editing the lines takes effect at the next open(), prepare() or execSQL(); parameters
/// whose names stay keep their values.
///
/// Writes: with an update object, a posted or deleted record is written through its statements (at once,
/// or by applyUpdates() with cached updates); without one, changes stay in memory.
class DB_EXPORT Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    /// The database it runs on: the one set, else the session's database named databaseName().
    Database* database() const;
    void setDatabase(Database* database);
    QString databaseName() const { return databaseName_; }
    /// Names a database of the default session (e.g. "Data_Base"), found when the query runs.
    void setDatabaseName(const QString& name) { databaseName_ = name; }

    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines) { sql_ = lines; }
    /// The statement as sent: the lines joined with '\n', parameters replaced by $1, $2, ...
    QString statementText() const;

    /// Parameters of the current text, in order of first appearance.
    QList<Param*> params() const;
    int paramCount() const;
    Param* findParam(const QString& name) const;
    /// Throws DatabaseError "Parameter 'NAME' not found" when missing.
    Param& paramByName(const QString& name) const;

    /// Parses the text (done by open() and execSQL() anyway).
    void prepare();
    /// Runs a statement that returns no rows; rowsAffected() tells how many rows it touched.
    void execSQL();
    qint64 rowsAffected() const { return rowsAffected_; }

    /// A server setting (e.g. "work_mem" = "64MB") that holds only while this query's statement runs: set
    /// before each open() or execSQL() and put back to what it was afterwards, also when the statement
    /// fails, so the connection (perhaps the host's) keeps its own configuration. Costs two round trips a
    /// setting each time the statement runs. Setting a name again replaces its value.
    void setServerSetting(const QString& name, const QString& value);

    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* updateObject) { updateObject_ = updateObject; }

protected:
    void openCursor() override;
    void applyRecord(const UpdateRecord& record) override;
    quint64 transactionId() const override;

private:
    Database& requireDatabase() const;
    void parse() const;
    detail::Result run();

    QPointer<Database> database_;
    QString databaseName_;
    QStringList sql_;
    QPointer<UpdateSql> updateObject_;
    qint64 rowsAffected_ = -1;
    std::vector<std::pair<QString, QString>> serverSettings_; // name, value
    // Parsed form of sql_, refreshed when the lines change.
    mutable QStringList parsedLines_;
    mutable QString statement_;
    mutable QList<Param*> paramSlots_;
    mutable std::map<QString, std::unique_ptr<Param>> paramsByName_; // key: name in lower case
};

} // namespace db

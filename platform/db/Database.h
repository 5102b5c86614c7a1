#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "db/Export.h"

namespace db {

class DataSet;
class Session;

/// An open connection as the host hands it to the plug-ins (the "DBHandle"). Opaque: only this library
/// looks inside. It stays valid while any Database holds it.
struct Handle;

/// How a transaction's statements see the rows other sessions commit meanwhile: each statement as of its
/// own start (ReadCommitted, the server's default), or every statement as of the first one
/// (RepeatableRead; see db::Snapshot).
enum class Isolation { ReadCommitted, RepeatableRead };

/// A database connection of a session: either a connection of its own (open()) or a handle adopted from
/// another Database of the same session (adopt()). Every Query runs on one.
///
/// Outside a started transaction every statement commits by itself. Inside one (startTransaction()),
/// every statement runs under a savepoint, so a failing statement undoes only itself and the transaction
/// stays usable. The transaction belongs to the connection: databases that share a handle share it.
class DB_EXPORT Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    explicit Database(Session& session, QObject* parent = nullptr);
    /// Closes the database (an adopted handle is only released).
    ~Database() override;

    Session& session() const { return *session_; }

    /// The name by which queries find it (Query::setDatabaseName), e.g. "Data_Base".
    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);

    /// The parameters as lines "key=value" (session parameters handed over by the host, driver keys).
    QStringList params() const { return params_; }
    /// Replaces the parameters; refused (DatabaseError) while the database holds a connection.
    void setParams(const QStringList& lines);
    /// The value of the first line whose key is key (ignoring case), or an empty string.
    QString paramValue(const QString& key) const;

    /// Opens a connection of its own. conninfo is a libpq connection string; empty means the libpq
    /// environment (PGHOST, PGDATABASE, ...). Sets UTF-8 and DateStyle ISO, DMY, then runs afterConnect.
    /// Throws ConnectionError when the server cannot be reached. No effect when already connected.
    void open(const QString& conninfo = {});
    /// Takes handle as its connection without connecting and without running afterConnect. A handle made
    /// by a database of another session is refused with DatabaseError("Database handle owned by a
    /// different session"). Releases a connection it held before.
    void adopt(Handle* handle);
    /// Closes its datasets, then closes its own connection or releases an adopted handle (which stays
    /// open for its owner).
    void close();

    /// True when it holds a connection that libpq reports as good. After the server went away this
    /// turns false (and statements throw ConnectionLost).
    bool connected() const;
    /// True when the connection was adopted rather than opened.
    bool adopted() const;
    /// The connection, to hand to another Database (e.g. a plug-in's) of the same session; nullptr when
    /// not connected.
    Handle* handle() const { return handle_; }

    /// Runs after open() made a connection of its own (never after adopt()), e.g. to set the role and the
    /// session's company. An exception closes the connection again and leaves open().
    std::function<void(Database&)> afterConnect;
    /// When set, a query that runs while the database holds no connection calls it first, to open one (a
    /// library's database that no host has bound yet connects itself when a dataset needs it).
    std::function<void(Database&)> openOnDemand;

    /// Starts a transaction; DatabaseError when one is active already. See also db::Transaction and
    /// db::Snapshot.
    void startTransaction(Isolation isolation = Isolation::ReadCommitted);
    /// Commits the active transaction. When the connection goes while the COMMIT runs, whether the server
    /// committed is unknown: CommitInDoubt, and the rows applied in the transaction are not sent again. A
    /// COMMIT that the server refuses (a deferred constraint) rolls back: its error, and the rows applied in
    /// the transaction are pending again.
    void commit();
    void rollback();
    /// True while the connection is inside a transaction (whoever started it).
    bool inTransaction() const;

    /// Closes every dataset that runs on this database.
    void closeDataSets();
    /// The datasets that run on this database.
    QList<DataSet*> dataSets() const;

    /// Runs one statement without parameters (several separated by ';' are allowed outside a
    /// transaction); returns the rows it affected.
    qint64 exec(const QString& sql);

signals:
    /// After open() or adopt() took a connection.
    void connectedChanged(bool connected);

private:
    friend class DataSet;
    friend class Query;
    void attach(DataSet* dataSet);
    void detach(DataSet* dataSet);
    void release();

    Session* session_;
    QString databaseName_;
    QStringList params_;
    Handle* handle_ = nullptr;
    bool owner_ = false;
    QList<QPointer<DataSet>> dataSets_;
};

} // namespace db

#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "db/Export.h"

namespace db {

class Database;

/// The process-wide session ("Default"), shared by the host and the plug-ins because this library is
/// shared. It knows its databases by name; a handle made by one of its databases can be adopted only by
/// another database of the same session.
///
/// Further sessions can be made (they exist to keep other sessions' handles apart); a Database belongs to
/// the session it was made with.
class DB_EXPORT Session {
public:
    explicit Session(const QString& name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The default session, named "Default".
    static Session& instance();

    QString name() const { return name_; }

    /// The database whose databaseName() is name (ignoring case), or nullptr.
    Database* findDatabase(const QString& name) const;
    /// The databases of this session.
    QList<Database*> databases() const;

private:
    friend class Database;
    void addDatabase(Database* database);
    void removeDatabase(Database* database);

    QString name_;
    QList<QPointer<Database>> databases_;
};

} // namespace db

#pragma once

#include <QList>
#include <QVariantList>

#include "db/DataSet.h"

namespace grid {

/// A dataset whose fields and rows are defined in code (short constant lists such as the choices of a
/// lookup column). It behaves as any dataset; edits made by the user live in memory until it closes, and
/// each open starts again from the rows added in code.
class MemDataSet : public db::DataSet {
    Q_OBJECT
public:
    explicit MemDataSet(QObject* parent = nullptr);

    /// Defines a field; only while inactive.
    void addFieldDef(const QString& name, db::DataType type, int size = 0);
    /// Adds a row, one value per defined field in their order. While open, the row is also appended
    /// to the records (through append and post, with their events).
    void addRecord(const QVariantList& values);
    /// Drops the rows added in code (the fields stay); only while inactive.
    void clearRecords();

protected:
    void openCursor() override;

private:
    struct FieldDef {
        QString name;
        db::DataType type;
        int size;
    };
    QList<FieldDef> defs_;
    QList<QVariantList> records_;
};

} // namespace grid

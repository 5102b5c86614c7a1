/*
 * Relays data source signals to a control's callbacks and carries the control's edits back to the
 * field. Signals about the data, and changes to the link's own settings, go through dataChange(),
 * which first updates the control's read-only property and then has it re-read the field. In the
 * other direction, edit() and modify() check canModify() before asking the source for edit state.
 */
#include "ui/FieldLink.h"

#include <QEvent>
#include <QWidget>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "ui/Application.h"

namespace ui {

FieldLink::FieldLink(QObject* control)
    : QObject(control)
{}

void FieldLink::setDataSource(db::DataSource* source)
{
    source_ = source;
    connectSource();
    dataChange();
}

void FieldLink::setDataField(const QString& name)
{
    fieldName_ = name;
    dataChange();
}

db::Field* FieldLink::field() const
{
    // The source pointer clears itself when the source is destroyed, so a link outliving its
    // source finds no field here.
    if (!source_ || !source_->dataSet() || source_->state() == db::DataSetState::Inactive)
        return nullptr;
    return source_->dataSet()->findField(fieldName_);
}

bool FieldLink::canModify() const
{
    const db::Field* f = field();
    return !readOnly_ && f && f->kind() != db::FieldKind::Lookup && !f->isReadOnly() &&
           !f->dataSet().isReadOnly();
}

bool FieldLink::canEdit() const
{
    const db::DataSetState state = source_ ? source_->state() : db::DataSetState::Inactive;
    return canModify() &&
           (source_->autoEdit() || state == db::DataSetState::Edit || state == db::DataSetState::Insert);
}

void FieldLink::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    dataChange();
}

void FieldLink::lockTypingWhileReadOnly()
{
    locksTyping_ = true;
    // Read before the first applyReadOnly(), which may overwrite the property.
    controlReadOnly_ = parent()->property("readOnly").toBool();
    parent()->installEventFilter(this);
    applyReadOnly();
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange && !applying_) {
        controlReadOnly_ = watched->property("readOnly").toBool();
        applyReadOnly();
    }
    return false;
}

void FieldLink::applyReadOnly()
{
    if (!locksTyping_)
        return;
    const bool readOnly = controlReadOnly_ || (isBound() && !canEdit());
    if (parent()->property("readOnly").toBool() == readOnly)
        return;
    // Setting the property sends ReadOnlyChange back into eventFilter(); the flag keeps the link's
    // own lock from being recorded as the window's setting.
    applying_ = true;
    parent()->setProperty("readOnly", readOnly);
    applying_ = false;
}

bool FieldLink::edit()
{
    return canModify() && source_->edit();
}

bool FieldLink::modify(const std::function<void(db::Field&)>& write)
{
    if (!isBound())
        return true;
    const bool stored = guard([&] {
        // Throwing leaves the guarded block before the write, so a choice is not stored unless
        // edit state was reached.
        if (!edit())
            throw db::Abort();
        write(*field());
    });
    if (!stored)
        dataChange();
    return stored;
}

void FieldLink::dataChange()
{
    applyReadOnly();
    if (onDataChange)
        onDataChange();
}

void FieldLink::connectSource()
{
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    if (!source_)
        return;
    using db::DataSource;
    for (auto signal : {&DataSource::dataSetChanged, &DataSource::opened, &DataSource::closed,
                        &DataSource::scrolled, &DataSource::dataChanged})
        connections_.append(connect(source_, signal, this, &FieldLink::dataChange));
    connections_.append(connect(source_, &DataSource::stateChanged, this, &FieldLink::dataChange));
    connections_.append(connect(source_, &DataSource::recordChanged, this, [this](db::Field* changed) {
        // A null pointer names no single field, so the control re-reads then as well.
        if (!changed || changed == field())
            dataChange();
    }));
    connections_.append(connect(source_, &DataSource::updateRecord, this, [this] {
        if (onUpdateRecord)
            onUpdateRecord();
    }));
}

void bindDataControls(QWidget* area, db::DataSource* source)
{
    // Links are children of their controls, so the search reaches them at any depth; those that
    // already have a source keep it.
    for (FieldLink* link : area->findChildren<FieldLink*>())
        if (!link->dataSource() && !link->dataField().isEmpty())
            link->setDataSource(source);
}

} // namespace ui

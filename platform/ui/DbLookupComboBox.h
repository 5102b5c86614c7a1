#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include "ui/DataControl.h"
#include "ui/FieldLink.h"

namespace ui {

/// Data-aware lookup combo box: lists the records of another dataset (the list source) by their list
/// field and stores the chosen record's key field into the bound field; it shows the list text of the
/// key the field holds (nothing when the key is not listed). The list follows its dataset as it opens,
/// closes and changes.
///
/// The list field may name several fields, separated by ";": the box shows the first, and its drop-down
/// is a table with a column for each, headed by the list captions when there are any.
class DbLookupComboBox : public QComboBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString keyField READ keyField WRITE setKeyField)
    Q_PROPERTY(QString listField READ listField WRITE setListField)
    Q_PROPERTY(QStringList listCaptions READ listCaptions WRITE setListCaptions)
public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    QString dataField() const { return link_.dataField(); }
    void setDataField(const QString& name) { link_.setDataField(name); }
    db::DataSource* listSource() const { return listSource_; }
    void setListSource(db::DataSource* source);
    QString keyField() const { return keyField_; }
    void setKeyField(const QString& name);
    QString listField() const { return listField_; }
    void setListField(const QString& name);
    QStringList listCaptions() const { return listCaptions_; }
    void setListCaptions(const QStringList& captions);

    void writeField() override {}
    void showPopup() override;

private:
    QStringList listFields() const;
    /// A drop-down of one column per list field, once there are several or they have captions.
    void setUpView();
    void loadList();
    void dataChange();
    void userChose(int index);

    FieldLink link_;
    QPointer<db::DataSource> listSource_;
    QString keyField_;
    QString listField_;
    QStringList listCaptions_;
    QList<QMetaObject::Connection> listConnections_;
};

} // namespace ui

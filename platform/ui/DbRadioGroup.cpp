/*
 * Maps a field's text to a checked radio button, and a click back to the field. Button ids equal
 * item indexes, so a clicked id looks up its value directly. Changes to the items, values, columns
 * or field end in dataChange(), which picks the button again, from the field when bound and from
 * plainIndex_ otherwise.
 */
#include "ui/DbRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "db/Field.h"
#include "ui/FieldText.h"

namespace ui {

DbRadioGroup::DbRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , link_(this)
    , buttons_(new QButtonGroup(this))
{
    new QGridLayout(this);
    link_.onDataChange = [this] { dataChange(); };
    connect(buttons_, &QButtonGroup::idClicked, this, &DbRadioGroup::userClicked);
}

void DbRadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
}

void DbRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    dataChange();
}

void DbRadioGroup::setColumns(int columns)
{
    columns_ = qMax(1, columns);
    rebuild();
}

int DbRadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

QString DbRadioGroup::valueAt(int index) const
{
    return index < values_.size() ? values_.at(index) : items_.value(index);
}

void DbRadioGroup::rebuild()
{
    qDeleteAll(buttons_->buttons());
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up, then fills column by column: 5 items in 2 columns give 3 rows, so item 3 starts
    // the second column.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_.at(i), this);
        buttons_->addButton(button, i);
        grid->addWidget(button, i % qMax(1, rows), i / qMax(1, rows));
    }
    dataChange();
}

void DbRadioGroup::setItemIndex(int index)
{
    plainIndex_ = index;
    // An exclusive group refuses to uncheck its checked button, so index -1 could not clear it
    // otherwise.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(buttons_->id(button) == index);
    buttons_->setExclusive(true);
}

void DbRadioGroup::dataChange()
{
    if (!link_.isBound()) {
        setItemIndex(plainIndex_);
        return;
    }
    const db::Field* f = link_.field();
    int index = -1;
    for (int i = 0; f && !f->isNull() && i < items_.size(); ++i) {
        // The loop runs on after a match, so the last of several equal values wins.
        if (valueAt(i) == f->asString())
            index = i;
    }
    setItemIndex(index);
}

void DbRadioGroup::userClicked(int index)
{
    if (!link_.isBound())
        plainIndex_ = index;
    else if (!link_.modify([&](db::Field& field) { setFieldText(field, valueAt(index)); }))
        return;
    emit itemClicked(index);
}

} // namespace ui

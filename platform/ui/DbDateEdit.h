#pragma once

#include "ui/DbLineEdit.h"

namespace ui {

/// Data-aware date edit with the mask "!99/99/0000;1;_": the date is typed as dd/mm/yyyy; an empty edit
/// stores NULL and an impossible date is refused on exit.
class DbDateEdit : public DbLineEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
};

} // namespace ui

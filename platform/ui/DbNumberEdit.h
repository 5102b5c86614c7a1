#pragma once

#include "ui/DbLineEdit.h"

namespace ui {

/// Data-aware numeric edit: right-aligned, accepts digits, a sign, the decimal comma and thousands
/// points; an empty edit stores NULL.
class DbNumberEdit : public DbLineEdit {
    Q_OBJECT
public:
    explicit DbNumberEdit(QWidget* parent = nullptr);
};

} // namespace ui

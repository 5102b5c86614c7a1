#pragma once

#include "ui/DbLineEdit.h"

namespace ui {

/// Data-aware numeric edit: right-aligned, takes the characters of a number (numberCharacters) and reads
/// them as every number is read (readNumber); an empty edit stores NULL.
class DbNumberEdit : public DbLineEdit {
    Q_OBJECT
public:
    explicit DbNumberEdit(QWidget* parent = nullptr);
};

} // namespace ui

#pragma once

#include <functional>

#include <QString>

namespace db {
class Field;
}

namespace ui {

/// The text an edit shows for a field's value: numbers with a decimal comma and no thousands separator,
/// dates as "dd/mm/yyyy" (with the time when there is one), NULL as an empty text.
QString editText(const db::Field& field);

/// Stores the text typed in an edit into the field, read as editText() writes it (a thousands point is
/// accepted in numbers). An empty text stores NULL. Throws db::DatabaseError with a clear message when
/// the text is not a value of the field's type; the field is then unchanged. A field's onSetText, when
/// set, does the whole of it instead.
void setFieldText(db::Field& field, const QString& text);

/// Makes `field` read what is typed for it as a code: a whole number of up to 18 digits is stored as that
/// number, an empty text as NULL. Any other text (letters, a sign alone, a fraction) stores NULL too and is a
/// code that names nothing, never a conversion error; `noCode` is told, for every text, whether it was one.
void readAsCode(db::Field& field, std::function<void(bool noCode)> noCode);

} // namespace ui

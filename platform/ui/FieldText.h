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

/// The text an edit shows for a field while nobody types in it: the field's display text where it has a
/// display format or a text of its own (onGetText), else editText().
QString shownText(const db::Field& field);

/// Stores the text typed in an edit into the field, read as editText() writes it: numbers through
/// readNumber(), texts through checkText() as single-line texts. An empty text stores NULL. Throws
/// db::DatabaseError with a clear message naming the field (its display label) when the text is not a value
/// of the field; the field is then unchanged. A field's onSetText, when set, does the whole of it instead.
void setFieldText(db::Field& field, const QString& text);

/// Reads a number typed for `field`, as every edit and grid cell reads one: digits with an optional sign
/// and a decimal comma. A point is refused: some read it as a thousands point, others as the decimal
/// point, so either reading would change some user's value; the refusal tells a decimal field to use the
/// comma, and a whole-number field that it takes a whole number. Returns the number in the C locale
/// ("-1234.5").
/// Throws db::DatabaseError naming the field as `name` when the text is not a number, is a fraction for a
/// whole-number field, has more decimals than the field keeps, or lies beyond its precision or range.
QString readNumber(const QString& typed, const db::Field& field, const QString& name);

/// Refuses, with a db::DatabaseError naming the field as `name`, a text longer than a text field's declared
/// length (counted in characters, as the server counts them) and, in a single-line text, control characters
/// (a memo keeps its line breaks and tabs).
void checkText(const QString& text, const db::Field& field, const QString& name, bool singleLine);

/// Makes `field` read what is typed for it as a code: a whole number of up to 18 digits is stored as that
/// number, an empty text as NULL. Any other text (letters, a sign alone, a fraction) stores NULL too and is a
/// code that names nothing, never a conversion error; `noCode` is told, for every text, whether it was one.
void readAsCode(db::Field& field, std::function<void(bool noCode)> noCode);

} // namespace ui

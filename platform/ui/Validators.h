#pragma once

#include <QValidator>

namespace ui {

/// The characters a number is typed with in an edit or a grid cell: digits, a sign, the decimal comma, and
/// points on either side of it, so that a point typed anywhere is refused with a message when the value is
/// read rather than dropped unseen (see readNumber).
QValidator* numberCharacters(QObject* parent);

/// Keeps what is typed into a single-line edit within a text column's declared length, counted in
/// characters as the server counts them (an emoji is one), where the edit's own limit counts UTF-16 units.
/// A limit of 0 takes any length.
class TextLimit : public QValidator {
    Q_OBJECT
public:
    explicit TextLimit(QObject* parent = nullptr, int limit = 0);

    int limit() const { return limit_; }
    void setLimit(int limit) { limit_ = limit; }

    State validate(QString& input, int& position) const override;

private:
    int limit_;
};

} // namespace ui

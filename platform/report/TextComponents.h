#pragma once

#include <QVariant>

#include "report/Component.h"

namespace report {

class Group;

/// Fixed text, which handlers may change.
class Label : public TextComponent {
public:
    explicit Label(QString name = {}, QString text = {});
    void setText(const QString& text) { text_ = text; }
    QString text() const { return text_; }
    QString text(const RenderContext&) const override { return text_; }

private:
    QString text_;
};

/// A field of the current row, through its display format.
class DBText : public TextComponent {
public:
    explicit DBText(QString name = {}, QString field = {});
    QString field() const { return field_; }
    void setField(const QString& field) { field_ = field; }
    /// Reads another pipeline than the printing report's (e.g. a master's field in a sub-report).
    void setPipeline(const Pipeline* pipeline) { pipeline_ = pipeline; }
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    void setBlankWhenZero(bool blank) { blankWhenZero_ = blank; }
    QString text(const RenderContext& context) const override;

private:
    QString field_;
    const Pipeline* pipeline_ = nullptr;
    QString displayFormat_;
    bool blankWhenZero_ = false;
};

/// A multi-line text that wraps and stretches: its own text, or a field's when a field is set.
class Memo : public DBText {
public:
    explicit Memo(QString name = {}, QString field = {});
    void setText(const QString& text) { text_ = text; }
    QString text(const RenderContext& context) const override;

private:
    QString text_;
};

/// A value computed by a handler, printed through its display format.
class Variable : public TextComponent {
public:
    using TextComponent::TextComponent;
    QVariant value() const { return value_; }
    void setValue(const QVariant& value) { value_ = value; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    void setBlankWhenZero(bool blank) { blankWhenZero_ = blank; }
    QString text(const RenderContext&) const override;

private:
    QVariant value_;
    QString displayFormat_;
    bool blankWhenZero_ = false;
};

/// A sum or count of a field over the rows of its report, reset when its group starts (or only when the
/// report starts). It counts every row the report reads, printed or hidden.
class DBCalc : public TextComponent {
public:
    enum class Kind { Sum, Count };

    explicit DBCalc(QString name = {}, QString field = {}, Kind kind = Kind::Sum);
    QString field() const { return field_; }
    Kind kind() const { return kind_; }
    const Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(const Group* group) { resetGroup_ = group; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    void setBlankWhenZero(bool blank) { blankWhenZero_ = blank; }
    double value() const { return value_; }

    void reset() { value_ = 0; }
    /// Adds the current row (NULL adds nothing to a sum and is not counted).
    void accumulate(const Pipeline& pipeline);
    QString text(const RenderContext&) const override;

private:
    QString field_;
    Kind kind_;
    const Group* resetGroup_ = nullptr;
    QString displayFormat_;
    bool blankWhenZero_ = false;
    double value_ = 0;
};

/// Page number, page count, "page X of Y", print date or print date and time.
class SystemVariable : public TextComponent {
public:
    enum class Kind { PageNumber, PageCount, PageNumberOfCount, PrintDate, PrintDateTime };

    /// The default format of each kind: "%1", "%2", "Página %1 de %2", "dd/MM/yyyy", "dd/MM/yyyy hh:mm"
    /// (%1 page number, %2 page count; dates in QDateTime format).
    explicit SystemVariable(QString name = {}, Kind kind = Kind::PageNumber);
    Kind kind() const { return kind_; }
    void setFormat(const QString& format) { format_ = format; }
    QString text(const RenderContext& context) const override;
    double render(const RenderContext& context, std::vector<PageItem>& out) const override;

private:
    bool isPageKind() const;

    Kind kind_;
    QString format_;
};

} // namespace report

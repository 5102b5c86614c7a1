/*
 * Supplies the text of report components: fixed labels, fields of the current row, handler values,
 * running totals and system values. Values from fields, variables and totals pass through
 * displayText() with the component's format and blank-when-zero setting. Page numbers differ:
 * their placeholders stay in the text until the pages are known.
 */
#include "report/TextComponents.h"

#include "report/DisplayFormat.h"
#include "report/Pipeline.h"
#include "report/ReportError.h"

namespace report {

Label::Label(QString name, QString text)
    : TextComponent(std::move(name))
    , text_(std::move(text))
{}

DBText::DBText(QString name, QString field)
    : TextComponent(std::move(name))
    , field_(std::move(field))
{}

QString DBText::text(const RenderContext& context) const
{
    // The component's own pipeline wins over the printing report's, so a sub-report can show a
    // field of its master.
    const Pipeline* pipeline = pipeline_ ? pipeline_ : context.pipeline;
    if (!pipeline)
        throw ReportError(QStringLiteral("%1: no data to read field '%2' from").arg(name(), field_));
    return displayText(pipeline->value(field_), displayFormat_, blankWhenZero_);
}

Memo::Memo(QString name, QString field)
    : DBText(std::move(name), std::move(field))
{
    setWordWrap(true);
    setStretch(true);
}

QString Memo::text(const RenderContext& context) const
{
    // A field, once set, hides the memo's own text.
    return field().isEmpty() ? text_ : DBText::text(context);
}

QString Variable::text(const RenderContext&) const
{
    return displayText(value_, displayFormat_, blankWhenZero_);
}

DBCalc::DBCalc(QString name, QString field, Kind kind)
    : TextComponent(std::move(name))
    , field_(std::move(field))
    , kind_(kind)
{}

void DBCalc::accumulate(const Pipeline& pipeline)
{
    const QVariant v = pipeline.value(field_);
    if (v.isNull())
        return;
    // Rows of 10, NULL and 5 give a sum of 15 and a count of 2. Text that is not a number adds 0
    // to a sum but still counts.
    value_ += kind_ == Kind::Count ? 1 : v.toDouble();
}

QString DBCalc::text(const RenderContext&) const
{
    return displayText(value_, displayFormat_, blankWhenZero_);
}

SystemVariable::SystemVariable(QString name, Kind kind)
    : TextComponent(std::move(name))
    , kind_(kind)
{
    switch (kind) {
    case Kind::PageNumber:
        format_ = QStringLiteral("%1");
        break;
    case Kind::PageCount:
        format_ = QStringLiteral("%2");
        break;
    case Kind::PageNumberOfCount:
        format_ = QStringLiteral("Página %1 de %2");
        break;
    case Kind::PrintDate:
        format_ = QStringLiteral("dd/MM/yyyy");
        break;
    case Kind::PrintDateTime:
        format_ = QStringLiteral("dd/MM/yyyy hh:mm");
        break;
    }
}

bool SystemVariable::isPageKind() const
{
    return kind_ == Kind::PageNumber || kind_ == Kind::PageCount || kind_ == Kind::PageNumberOfCount;
}

QString SystemVariable::text(const RenderContext& context) const
{
    // Page kinds return the format with %1 and %2 unfilled, because the page count is unknown
    // while bands are still printing.
    return isPageKind() ? format_ : context.printDateTime.toString(format_);
}

double SystemVariable::render(const RenderContext& context, std::vector<PageItem>& out) const
{
    // The flag marks the text as holding page fields, so that a date format is not treated as one.
    return renderText(text(context), isPageKind(), out);
}

} // namespace report

#include "xls/Workbook.h"

#include <xlsxwriter.h>

namespace xls {

namespace {

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Error(lxw_strerror(error));
}

lxw_datetime toDateTime(const QDate& date, const QTime& time)
{
    return lxw_datetime{date.year(), date.month(),  date.day(),
                        time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

lxw_format* numberFormat(lxw_workbook* workbook, const char* format)
{
    lxw_format* result = workbook_add_format(workbook);
    if (!result)
        throw Error("out of memory");
    format_set_num_format(result, format);
    return result;
}

} // namespace

Worksheet::Worksheet(Workbook& workbook, lxw_worksheet* sheet)
    : workbook_(workbook)
    , sheet_(sheet)
{}

lxw_worksheet* Worksheet::sheet() const
{
    workbook_.handle(); // throws once the workbook was saved
    return sheet_;
}

void Worksheet::writeNumber(int row, int column, double value)
{
    check(worksheet_write_number(sheet(), lxw_row_t(row), lxw_col_t(column), value, nullptr));
}

void Worksheet::writeText(int row, int column, const QString& text)
{
    check(worksheet_write_string(sheet(), lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                 nullptr));
}

void Worksheet::writeDate(int row, int column, const QDate& date)
{
    lxw_datetime value = toDateTime(date, QTime(0, 0));
    check(
        worksheet_write_datetime(sheet(), lxw_row_t(row), lxw_col_t(column), &value, workbook_.dateFormat()));
}

void Worksheet::writeDateTime(int row, int column, const QDateTime& dateTime)
{
    lxw_datetime value = toDateTime(dateTime.date(), dateTime.time());
    check(worksheet_write_datetime(sheet(), lxw_row_t(row), lxw_col_t(column), &value,
                                   workbook_.dateTimeFormat()));
}

void Worksheet::setColumnWidth(int column, double width)
{
    check(worksheet_set_column(sheet(), lxw_col_t(column), lxw_col_t(column), width, nullptr));
}

Workbook::Workbook(const QString& path)
    : path_(path)
    , workbook_(workbook_new(path.toUtf8().constData()))
{
    if (!workbook_)
        throw Error("cannot create the workbook");
}

Workbook::~Workbook()
{
    if (workbook_)
        lxw_workbook_free(workbook_);
}

lxw_workbook* Workbook::handle() const
{
    if (!workbook_)
        throw Error("the workbook was already saved");
    return workbook_;
}

Worksheet& Workbook::addWorksheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    check(workbook_validate_sheet_name(handle(), utf8.constData()));
    lxw_worksheet* sheet = workbook_add_worksheet(handle(), utf8.constData());
    if (!sheet)
        throw Error("cannot add the worksheet");
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, sheet)));
    return *sheets_.back();
}

void Workbook::save()
{
    // workbook_close frees the workbook whatever its outcome.
    lxw_workbook* workbook = handle();
    workbook_ = nullptr;
    check(workbook_close(workbook));
}

lxw_format* Workbook::dateFormat()
{
    if (!dateFormat_)
        dateFormat_ = numberFormat(handle(), "dd/mm/yyyy");
    return dateFormat_;
}

lxw_format* Workbook::dateTimeFormat()
{
    if (!dateTimeFormat_)
        dateTimeFormat_ = numberFormat(handle(), "dd/mm/yyyy hh:mm:ss");
    return dateTimeFormat_;
}

} // namespace xls

#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class QFileDevice;

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace xls {

/// A spreadsheet that could not be written (a value beyond the sheet's limits, a file that cannot be
/// written); what() tells why, in UTF-8: the library's reason or the system's.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit Error(const QString& reason)
        : std::runtime_error(reason.toStdString())
    {}
};

class Workbook;

/// One sheet of a Workbook; rows and columns are 0-based. Owned by its workbook.
class Worksheet {
public:
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    void writeNumber(int row, int column, double value);
    void writeText(int row, int column, const QString& text);
    /// A date cell shown as "dd/mm/yyyy".
    void writeDate(int row, int column, const QDate& date);
    /// A date-time cell shown as "dd/mm/yyyy hh:mm:ss".
    void writeDateTime(int row, int column, const QDateTime& dateTime);
    /// Width of a column in characters of the default font.
    void setColumnWidth(int column, double width);

private:
    friend class Workbook;
    Worksheet(Workbook& workbook, lxw_worksheet* sheet);
    lxw_worksheet* sheet() const;

    Workbook& workbook_;
    lxw_worksheet* sheet_;
};

/// An .xlsx workbook (Excel 2007 and later) written to `path` by save(); nothing touches the file
/// before. A workbook destroyed unsaved leaves the file as it was.
///
/// The library writes the workbook's parts and the package in a folder of its own under the system's
/// temporary folder (made here: a temporary folder that cannot be made throws), without checking its
/// writes of the parts; save() therefore reads every part back before the file is replaced.
class Workbook {
public:
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString path() const { return path_; }
    /// Adds a sheet named `name` (at most 31 characters, none of []:*?/\).
    Worksheet& addWorksheet(const QString& name);
    /// Writes the file, replacing one that exists, once the whole package is written and every part of it
    /// reads back whole. A failure leaves the file as it was and nothing beside it. The workbook cannot be
    /// changed afterwards.
    void save();

    /// The default width of a column, in characters.
    static constexpr double defaultColumnWidth = 8.43;

private:
    friend class Worksheet;
    lxw_workbook* handle() const;
    lxw_format* dateFormat();
    lxw_format* dateTimeFormat();
    QString packagePath() const;
    void writePackage();
    void checkPackage() const;
    void deliver(QFileDevice& target) const;

    QString path_;
    QTemporaryDir scratch_;
    lxw_workbook* workbook_ = nullptr;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
};

} // namespace xls

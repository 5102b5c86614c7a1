/*
 * Builds an .xlsx file through libxlsxwriter and puts it in place once it has proved readable.
 * Cells go into the library's workbook through Worksheet, which asks its Workbook for the live
 * handle at each write. Saving opens the target, closes the workbook into a scratch folder, reads
 * the package back and copies it over. Closing frees the library's objects, so the handle is
 * cleared then and later writes throw.
 */
#include "xls/Workbook.h"

#include <cerrno>

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include "fileio/TargetFile.h"
#include "i18n/ProcessLanguage.h"
#include "i18n/Translator.h"
#include "xls/PackageCheck.h"

namespace xls {

namespace {

constexpr qint64 chunkSize = 64 * 1024;

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Error(lxw_strerror(error));
}

/// A failure in the library's own folder names the temporary folder, where room or rights are missing.
Error inTemporaryFolder(const QString& reason)
{
    return Error(QStringLiteral("%1 (%2)").arg(reason, QDir::toNativeSeparators(QDir::tempPath())));
}

/// The system's reason where the library failed on a file (it leaves it in errno, as its own log does),
/// else the library's.
QString closeFailure(lxw_error error, int systemError)
{
    // Errors outside this list, such as a bad parameter, do not come from a system call, so an
    // errno left over by something else is not reported for them.
    const bool onFile = error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
                        error == LXW_ERROR_READING_TMPFILE || error == LXW_ERROR_ZIP_FILE_OPERATION;
    return onFile && systemError != 0 ? qt_error_string(systemError) : QString::fromUtf8(lxw_strerror(error));
}

/// Why a part came back short. The library does not tell why a write of its part files failed, so the
/// folder is asked for room for one byte more than the part kept.
QString whyBroken(const QString& folder, const BrokenPart& part)
{
    // The probe must lie in the same folder as the parts, so that it meets the same file system
    // and its limits. QTemporaryFile removes it on return.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    // posix_fallocate returns the error number itself and does not set errno. For a part of 5000
    // bytes it asks for 5001; if that succeeds, room was not the reason and the part is merely
    // reported as incomplete.
    if (const int error = posix_fallocate(probe.handle(), 0, part.bytes + 1))
        return qt_error_string(error);
    return i18n::inProcessLanguage({QStringLiteral("parte %1 incompleta"),
                                    QStringLiteral("parte %1 incompleta"),
                                    QStringLiteral("part %1 incomplete")})
        .arg(part.name);
}

lxw_datetime toDateTime(const QDate& date, const QTime& time)
{
    // Milliseconds travel as a fraction of the seconds: 30 s and 250 ms become 30.25.
    return lxw_datetime{date.year(), date.month(),  date.day(),
                        time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

// The format belongs to the workbook and is freed with it, so callers keep the pointer without
// owning it.
lxw_format* numberFormat(lxw_workbook* workbook, const char* format)
{
    lxw_format* result = workbook_add_format(workbook);
    if (!result)
        throw Error(i18n::inProcessLanguage({QStringLiteral("memória insuficiente"),
                                             QStringLiteral("memoria insuficiente"),
                                             QStringLiteral("out of memory")}));
    format_set_num_format(result, format);
    return result;
}

} // namespace

Worksheet::Worksheet(Workbook& workbook, lxw_worksheet* sheet)
    : workbook_(workbook)
    , sheet_(sheet)
{}

// Writes must go through this method and not through sheet_, which dangles once workbook_close has
// freed the sheet.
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
    // The temporary UTF-8 bytes live until the whole call has returned.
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
    , scratch_(QDir(QDir::tempPath()).filePath(QStringLiteral("orven-xls-XXXXXX")))
{
    if (!scratch_.isValid())
        throw inTemporaryFolder(scratch_.errorString());
    const QByteArray folder = QFile::encodeName(scratch_.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(folder.constData()); // copied by the library
    workbook_ = workbook_new_opt(QFile::encodeName(packagePath()).constData(), &options);
    if (!workbook_)
        throw Error(i18n::inProcessLanguage({QStringLiteral("não foi possível criar a planilha"),
                                             QStringLiteral("no se pudo crear la planilla"),
                                             QStringLiteral("cannot create the workbook")}));
}

Workbook::~Workbook()
{
    // The handle is still set when save() was not reached or its target did not open; freeing it
    // discards the cells without writing a package.
    if (workbook_)
        lxw_workbook_free(workbook_);
}

lxw_workbook* Workbook::handle() const
{
    if (!workbook_)
        throw Error(i18n::inProcessLanguage({QStringLiteral("a planilha já foi gravada"),
                                             QStringLiteral("la planilla ya fue grabada"),
                                             QStringLiteral("the workbook was already saved")}));
    return workbook_;
}

Worksheet& Workbook::addWorksheet(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    // Checked before the sheet is added, so that a bad name is reported with the library's own
    // reason and not as a null sheet.
    check(workbook_validate_sheet_name(handle(), utf8.constData()));
    lxw_worksheet* sheet = workbook_add_worksheet(handle(), utf8.constData());
    if (!sheet)
        throw Error(i18n::inProcessLanguage({QStringLiteral("não foi possível incluir a folha"),
                                             QStringLiteral("no se pudo agregar la hoja"),
                                             QStringLiteral("cannot add the worksheet")}));
    // The constructor is private, so make_unique cannot reach it. Holding pointers keeps the
    // references handed out valid when the vector grows.
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, sheet)));
    return *sheets_.back();
}

void Workbook::save()
{
    // Opened first: a folder that is missing or cannot be written fails before the workbook is built.
    const std::unique_ptr<QFileDevice> target = fileio::openTarget(path_);
    if (!target->isOpen())
        throw Error(target->errorString());
    // The target receives its first byte in the last of these steps, so a failed close or check
    // throws before anything is copied.
    writePackage();
    checkPackage();
    deliver(*target);
}

QString Workbook::packagePath() const
{
    return scratch_.filePath(QStringLiteral("planilha.xlsx"));
}

void Workbook::writePackage()
{
    // workbook_close frees the workbook whatever its outcome.
    lxw_workbook* workbook = handle();
    // Cleared before the close, so that the destructor does not free the workbook a second time
    // when this method throws.
    workbook_ = nullptr;
    // Zeroed so that a value from an earlier call is not taken for the reason, and read right
    // after the close before another call can change it.
    errno = 0;
    const lxw_error error = workbook_close(workbook);
    const int systemError = errno;
    if (error != LXW_NO_ERROR)
        throw inTemporaryFolder(closeFailure(error, systemError));
}

void Workbook::checkPackage() const
{
    if (const std::optional<BrokenPart> broken = firstBrokenPart(packagePath()))
        throw inTemporaryFolder(whyBroken(scratch_.path(), *broken));
}

void Workbook::deliver(QFileDevice& target) const
{
    QFile package(packagePath());
    if (!package.open(QIODevice::ReadOnly))
        throw inTemporaryFolder(package.errorString());
    // An empty chunk means the end of the package or a failed read; the error test after the loop
    // tells them apart.
    for (QByteArray chunk; !(chunk = package.read(chunkSize)).isEmpty();) {
        if (target.write(chunk) != chunk.size())
            throw Error(target.errorString());
    }
    if (package.error() != QFileDevice::NoError)
        throw inTemporaryFolder(package.errorString());
    if (!fileio::commit(target))
        throw Error(target.errorString());
}

// Made at the first date written and shared by all sheets. The cached pointer is stale after
// save(), but the write then throws in sheet() before the library sees it.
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

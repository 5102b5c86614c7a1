/*
 * Small zip packages are written to a temporary directory, some with a damaged part, and
 * `xls::firstBrokenPart` must name that part or return nothing when all are whole. The damage is
 * of two kinds: content that is already wrong when stored, and bytes changed in the finished file
 * so that they no longer match their stored checksum.
 */
#include <optional>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include "xls/PackageCheck.h"

namespace {

struct Part {
    const char* name;
    QByteArray data;
};

/// A package of `parts`, stored uncompressed so that a test can change their bytes in the file.
void writePackage(const QString& path, const std::vector<Part>& parts)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    for (const Part& part : parts) {
        zip_fileinfo info{};
        // Method 0 stores the bytes as they are. With compression, `replaceInFile` would not find
        // its text in the file.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, part.name, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, part.data.constData(), unsigned(part.data.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the zip's central directory, without which the file cannot be read as a
    // package.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Replaces every occurrence in place. `before` and `after` must have the same length, since the
// zip's recorded sizes and offsets are not updated and the file is not shortened.
void replaceInFile(const QString& path, const QByteArray& before, const QByteArray& after)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.contains(before));
    // `readAll` leaves the position at the end, so without this the new bytes would be appended.
    file.seek(0);
    file.write(bytes.replace(before, after));
}

const QByteArray types = "<?xml version=\"1.0\"?>\n<Types><Default Extension=\"xml\"/></Types>\n";
// `uniqueCount` agrees with the two `<si>` entries, which makes this part whole; the short case
// below declares 2 but holds 1.
const QByteArray strings =
    "<sst count=\"3\" uniqueCount=\"2\"><si><t>Coxão</t></si><si><t>00123</t></si></sst>";

TEST(PackageCheck, findsTheFirstPartThatIsNotWhole)
{
    const struct {
        const char* what;
        std::vector<Part> parts;
        QByteArray changedFrom, changedTo; ///< bytes changed in the file after it was written
        // Empty means that no broken part is expected.
        std::optional<QString> broken;
    } cases[] = {
        {"every part whole", {{"[Content_Types].xml", types}, {"xl/sharedStrings.xml", strings}}, {}, {}, {}},
        {"a part cut short",
         {{"[Content_Types].xml", types},
          {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\">"}},
         {},
         {},
         QStringLiteral("xl/worksheets/sheet1.xml")},
        {"an empty part",
         {{"xl/styles.xml", ""}, {"[Content_Types].xml", types}},
         {},
         {},
         QStringLiteral("xl/styles.xml")},
        {"text after the document",
         {{"xl/workbook.xml", "<workbook/><workbook/>"}},
         {},
         {},
         QStringLiteral("xl/workbook.xml")},
        {"fewer shared strings than declared: a cut that joins two texts stays well-formed",
         {{"xl/sharedStrings.xml", "<sst count=\"3\" uniqueCount=\"2\"><si><t>Cox123</t></si></sst>"}},
         {},
         {},
         QStringLiteral("xl/sharedStrings.xml")},
        {"a part whose bytes changed after they were stored",
         {{"[Content_Types].xml", types}, {"xl/sharedStrings.xml", strings}},
         "00123",
         "00124",
         QStringLiteral("xl/sharedStrings.xml")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("planilha.xlsx"));
        // An ASSERT inside a helper returns only from that helper, so this wrapper is needed to
        // stop the test as well.
        ASSERT_NO_FATAL_FAILURE(writePackage(path, c.parts));
        // Only the last case changes the file: "00123" becomes "00124", still well-formed XML of
        // the same size, so the content alone does not betray it.
        if (!c.changedFrom.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(replaceInFile(path, c.changedFrom, c.changedTo));
        }

        const std::optional<xls::BrokenPart> broken = xls::firstBrokenPart(path);
        EXPECT_EQ(broken ? std::optional(broken->name) : std::nullopt, c.broken);
    }
}

TEST(PackageCheck, aCutPartGivesTheSizeItKeptAndAFileThatIsNoPackageIsBrokenAsAWhole)
{
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cortada.xlsx"));
    writePackage(cut, {{"xl/worksheets/sheet1.xml", "<worksheet><sheetData>"}});
    const std::optional<xls::BrokenPart> part = xls::firstBrokenPart(cut);
    ASSERT_TRUE(part);
    // `<worksheet>` and `<sheetData>` are 11 bytes each, so 22 were kept.
    EXPECT_EQ(part->bytes, 22);

    const QString notAZip = dir.filePath(QStringLiteral("texto.xlsx"));
    QFile file(notAZip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("anterior");
    // Closing flushes the buffered text, so the check sees all of it on disk.
    file.close();
    const std::optional<xls::BrokenPart> whole = xls::firstBrokenPart(notAZip);
    ASSERT_TRUE(whole);
    // With no part to name, the result carries the file's name without its directory and the
    // file's size: "anterior" is 8 bytes.
    EXPECT_EQ(whole->name, "texto.xlsx");
    EXPECT_EQ(whole->bytes, 8);
}

} // namespace

#pragma once

#include <map>
#include <span>

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Reads back what an .xlsx holds (a zip of XML parts, read with unzip): the sheet names and the cells of
// the first sheet with their kind, value and number format.
namespace xlsxtest {

struct Cell {
    QString kind;   ///< "n" number, "s" text
    QString value;  ///< the number as stored, or the text
    QString format; ///< number format code, empty for General
};

/// The cells by reference ("A1").
using Cells = std::map<QString, Cell>;

/// The text of one part of the zip, empty when missing.
inline QString part(const QString& path, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

inline QStringList sheetNames(const QString& path)
{
    QStringList names;
    QXmlStreamReader xml(part(path, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

inline QStringList sharedStrings(const QString& path)
{
    QStringList strings;
    QXmlStreamReader xml(part(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            strings << xml.readElementText();
    }
    return strings;
}

// Number format code of each cell style index.
inline QStringList styleFormats(const QString& path)
{
    std::map<QString, QString> custom;
    QStringList formats;
    bool inCellXfs = false;
    QXmlStreamReader xml(part(path, QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            custom[xml.attributes().value(QLatin1String("numFmtId")).toString()] =
                xml.attributes().value(QLatin1String("formatCode")).toString();
        if (xml.name() == QLatin1String("cellXfs"))
            inCellXfs = xml.isStartElement();
        if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const auto found = custom.find(xml.attributes().value(QLatin1String("numFmtId")).toString());
            formats << (found == custom.end() ? QString() : found->second);
        }
    }
    return formats;
}

/// Widths of the columns that have one, by 1-based column number.
inline std::map<int, double> columnWidths(const QString& path)
{
    std::map<int, double> widths;
    QXmlStreamReader xml(part(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("col")) {
            const auto attributes = xml.attributes();
            for (int c = attributes.value(QLatin1String("min")).toInt();
                 c <= attributes.value(QLatin1String("max")).toInt(); ++c)
                widths[c] = attributes.value(QLatin1String("width")).toDouble();
        }
    }
    return widths;
}

inline Cells cells(const QString& path)
{
    const QStringList strings = sharedStrings(path);
    const QStringList formats = styleFormats(path);
    Cells result;
    QXmlStreamReader xml(part(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            const auto attributes = xml.attributes();
            ref = attributes.value(QLatin1String("r")).toString();
            cell = Cell{attributes.hasAttribute(QLatin1String("t"))
                            ? attributes.value(QLatin1String("t")).toString()
                            : QStringLiteral("n"),
                        {},
                        formats.value(attributes.value(QLatin1String("s")).toInt())};
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            cell.value = xml.readElementText();
            if (cell.kind == QLatin1String("s"))
                cell.value = strings.value(cell.value.toInt());
            result[ref] = cell;
        }
    }
    return result;
}

/// A cell a test expects: its reference, kind, value and number format.
struct ExpectedCell {
    const char* ref;
    const char* kind;
    QString value;
    const char* format;
};

/// Checks each expected cell; with `digits` only the values' leading characters are compared (a computed
/// double's last digits may differ), by default the whole value.
inline void expectCells(const Cells& cells, std::span<const ExpectedCell> table, qsizetype digits = -1)
{
    for (const ExpectedCell& e : table) {
        SCOPED_TRACE(e.ref);
        ASSERT_TRUE(cells.count(e.ref));
        const Cell& cell = cells.at(e.ref);
        EXPECT_EQ(cell.kind, e.kind);
        EXPECT_EQ(cell.value.left(digits), e.value.left(digits));
        EXPECT_EQ(cell.format, e.format);
    }
}

} // namespace xlsxtest

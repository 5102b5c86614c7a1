/*
 * Checks how grid texts are read from a translation file with one section per language. A test
 * writes the bytes to a temporary folder, loads them into a Localizer and asks for a text by key,
 * passing a fallback with the call. A load that throws must leave the texts of the last good load
 * in use.
 */
#include <stdexcept>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "grid/Localizer.h"

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    // Opening for writing truncates, so a later call in the same folder replaces the earlier file.
    // The QFile closes on return, which flushes the bytes before loadFile() reads them.
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

const QString noData = grid::texts::NoDataInfo;

TEST(Localizer, UsesTheSecondLanguageSectionWhateverTheirNumber)
{
    struct Case {
        QByteArray file;
        QString language;
        QString text;
    };
    // A single section is used as it is; with two or three the second wins, so the last file gives
    // "Vazio" and not "Nada". Without sections the language is empty and the built-in text is
    // used.
    const QList<Case> cases = {
        {"[English]\nscxGridNoDataInfoText=None\n", "English", "None"},
        {"[English]\nscxGridNoDataInfoText=None\n[Portuguese]\nscxGridNoDataInfoText=\"<Sem dados>\"\n",
         "Portuguese", "<Sem dados>"},
        {"; three languages\n[English]\nscxGridNoDataInfoText=None\n[Portuguese]\nscxGridNoDataInfoText="
         "Vazio\n[Spanish]\nscxGridNoDataInfoText=Nada\n",
         "Portuguese", "Vazio"},
        {"; no language at all\n", "", grid::texts::NoDataInfoBuiltIn},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        grid::Localizer localizer;
        localizer.loadFile(writeFile(dir, c.file));
        EXPECT_EQ(localizer.activeLanguage(), c.language) << c.file.toStdString();
        EXPECT_EQ(localizer.text(noData, grid::texts::NoDataInfoBuiltIn), c.text) << c.file.toStdString();
    }
}

TEST(Localizer, ReadsWindowsEncodedFiles)
{
    QTemporaryDir dir;
    grid::Localizer localizer;
    // The bytes 0xE7 and 0xE3 are ç and ã in Windows-1252; here they do not form valid UTF-8.
    localizer.loadFile(writeFile(dir, "[A]\n[B]\nscxGridNoDataInfoText=Sem informa\xe7\xe3o\n"));
    EXPECT_EQ(localizer.text(noData, {}), QStringLiteral("Sem informação"));
}

TEST(Localizer, AMissingOrBrokenFileFailsAndKeepsTheTexts)
{
    QTemporaryDir dir;
    grid::Localizer localizer;
    localizer.loadFile(writeFile(dir, "[A]\nscxGridNoDataInfoText=Antes\n"));
    EXPECT_THROW(localizer.loadFile(dir.filePath(QStringLiteral("missing.ini"))), std::runtime_error);
    // This overwrites the good file, so "Antes" below can come only from what the localizer kept
    // in memory.
    EXPECT_THROW(localizer.loadFile(writeFile(dir, "[A]\nno equals sign here\n")), std::runtime_error);
    EXPECT_THROW(localizer.loadFile(writeFile(dir, "text=before any section\n")), std::runtime_error);
    EXPECT_EQ(localizer.text(noData, {}), QStringLiteral("Antes"));
}

} // namespace

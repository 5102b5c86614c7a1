/*
 * Tests what the library sets up from outside itself: the grid texts of the translation file, the
 * session on its own or on the host's connection, and the installation settings. The translation
 * file is read during LibInit, so a test puts it in place before it loads the library. Before
 * bind() the library opens a connection of its own from Database1's parameters; after it, the
 * library works in the host's session and leaves that session's company and user as they are.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "ModalAnswers.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "grid/Localizer.h"
#include "i18n/Dispatcher.h"

namespace {

// A failed ASSERT leaves only this helper, not the calling test, which runs on with the failure
// recorded.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// The path may hold a file or, after the unreadable case, a directory. The call that does not fit
// simply fails, and its result is ignored, so this also works when nothing is there.
void removeTranslationFile()
{
    QFile::remove(TDataModule_Library::translationFilePath());
    QDir().rmdir(TDataModule_Library::translationFilePath());
}

struct IniCase {
    const char* name;
    // A null array means that no file is written at all, which is not the same case as a file
    // without sections.
    QByteArray content;
    QString active; // section in use; empty: none
};

class TranslationFileTest : public ::testing::TestWithParam<IniCase> {
protected:
    void TearDown() override { removeTranslationFile(); }
};

TEST_P(TranslationFileTest, TheSecondSectionIsUsed)
{
    removeTranslationFile();
    if (!GetParam().content.isNull())
        writeFile(TDataModule_Library::translationFilePath(), GetParam().content);
    BoundLibrary library;
    // The session's language does not choose the section: with this 3 and three sections, the
    // second one, Spanish, is still the one in use.
    library.exec(QStringLiteral("INSERT INTO orven.orven_session VALUES ('*BDE*LANGUAGE', '3', 1)"));
    library.bind();
    EXPECT_EQ(grid::localizer().activeLanguage(), GetParam().active);
    const QString expected = GetParam().active.isEmpty() ? grid::texts::NoDataInfoBuiltIn
                                                         : QStringLiteral("<%1>").arg(GetParam().active);
    EXPECT_EQ(grid::localizer().text(grid::texts::NoDataInfo, grid::texts::NoDataInfoBuiltIn), expected);
}

// Each section gives the same key a text made of its own name, such as "<Spanish>", so the text
// read back tells which section it came from.
QByteArray sections(std::initializer_list<const char*> names)
{
    QByteArray ini;
    for (const char* name : names)
        ini += QByteArray("[") + name + "]\nscxGridNoDataInfoText=<" + name + ">\n";
    return ini;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslationFileTest,
    ::testing::Values(IniCase{"no_file", QByteArray(), {}},
                      IniCase{"no_section", QByteArray("; empty\n"), {}},
                      IniCase{"one", sections({"Portuguese"}), QStringLiteral("Portuguese")},
                      IniCase{"two", sections({"Portuguese", "Spanish"}), QStringLiteral("Spanish")},
                      IniCase{"three", sections({"Portuguese", "Spanish", "English"}),
                              QStringLiteral("Spanish")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationFile, UnreadableOrBrokenFileIsShownAndTheLibraryLoads)
{
    // A directory in the file's place cannot be opened as a file; the second round has a readable
    // file whose content does not parse.
    for (bool directory : {true, false}) {
        removeTranslationFile();
        if (directory)
            QDir().mkdir(TDataModule_Library::translationFilePath());
        else
            writeFile(TDataModule_Library::translationFilePath(),
                      "[Portuguese]\nnot a line of an ini file\n");
        // Has to exist before LibInit, which shows the error in a modal window and would wait
        // there for an answer.
        testsupport::ModalAnswers answers(testsupport::pressButtons());
        LibInit();
        const QString shown = answers.texts().join(u'|');
        EXPECT_TRUE(shown.contains(QStringLiteral("traducaodevexpress.ini"))) << shown.toStdString();
        EXPECT_NE(DataModule_Library, nullptr);
        LibExit();
    }
    removeTranslationFile();
}

class OwnConnectionTest : public ::testing::Test {
protected:
    // Database1 with its parameters before DBSync, aimed at the test database.
    void setParams(const QStringList& extra)
    {
        DataModule_Library->Database1->setParams(
            QStringList{QStringLiteral("SERVER NAME=") +
                        QString::fromStdString(testsupport::testDatabase().name())} +
            extra);
    }

    // Evaluates an SQL expression through the library's own lookup, so the answer comes from the
    // session the library uses and can be compared with the host's.
    QVariant own(const QString& sql)
    {
        return BuscaCampo(QStringLiteral("dual"), sql, QStringLiteral("1"), {}, 1);
    }

    BoundLibrary library;
};

TEST_F(OwnConnectionTest, AQueryBeforeDBSyncSetsTheSessionUp)
{
    struct {
        QStringList params;
        int company;
    } const cases[] = {
        {{QStringLiteral("DEFAULT COMPANY=7")}, 7},
        {{}, 1},
        {{QStringLiteral("DEFAULT COMPANY=sete")}, 1},
    };
    // Closing first makes the query in EmpresaAtual() open the connection again with this case's
    // parameters. A company that is missing or is not a number, such as "sete", gives 1.
    for (const auto& c : cases) {
        DataModule_Library->Database1->close();
        setParams(c.params);
        EXPECT_EQ(EmpresaAtual(), QVariant(c.company));
        EXPECT_FALSE(DataModule_Library->Database1->adopted());
        EXPECT_EQ(own(QStringLiteral("current_user")), QStringLiteral("orven_user"));
        EXPECT_EQ(own(QStringLiteral("current_setting('datestyle')")), QStringLiteral("ISO, DMY"));
    }
}

TEST_F(OwnConnectionTest, AfterDBSyncTheHostSessionStands)
{
    // The host's session already has company 5 while the stored default says 7; binding must keep
    // the 5.
    library.exec(QStringLiteral("SELECT pkg_orven.set_empresa(5);"
                                "INSERT INTO orven.orven_session VALUES ('*BDE*DEFAULT COMPANY', '7', 1)"));
    library.bind();
    EXPECT_EQ(EmpresaAtual(), QVariant(5));
    EXPECT_EQ(own(QStringLiteral("current_user")), library.value(QStringLiteral("SELECT session_user")));
    EXPECT_TRUE(DataModule_Library->Database1->adopted());
}

TEST_F(OwnConnectionTest, SetEmpresaSetsTheSessionCompany)
{
    library.bind();
    DataModule_Library->SetEmpresa(9);
    EXPECT_EQ(EmpresaAtual(), QVariant(9));
    EXPECT_EQ(library.value(QStringLiteral("SELECT pkg_orven.get_empresa()")).toInt(), 9);
}

TEST(InstallationSettings, ComeFromTheEnvironmentOrAnOwnerOnlyFile)
{
    const QString path = QDir::temp().filePath(QStringLiteral("orven-settings-test"));
    writeFile(path, "ORVEN_USER_NAME=from_file\nORVEN_PASSWORD=secret\n");
    qputenv("ORVEN_SETTINGS_FILE", path.toLocal8Bit());
    qputenv("ORVEN_SERVER_NAME", "from_env");

    // Without this the file would keep the mode it was created with, and a group or other bit in
    // it makes the settings unreadable.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(installationSetting(QStringLiteral("ORVEN_SERVER_NAME")), QStringLiteral("from_env"));
    EXPECT_EQ(installationSetting(QStringLiteral("ORVEN_USER_NAME")), QStringLiteral("from_file"));
    EXPECT_TRUE(TDataModule_Library::initialParams().contains(QStringLiteral("PASSWORD=secret")));
    EXPECT_EQ(installationSetting(QStringLiteral("ORVEN_MISSING")), QString());

    // Read only while nobody but its owner may read or write it.
    using P = QFileDevice;
    // Each refused mode adds a single group or other bit to 0600, so that each bit is shown to be
    // enough for refusal. A refused file reads like a missing setting: an empty string.
    const struct {
        const char* mode;
        QFileDevice::Permissions permissions;
        bool read;
    } modes[] = {
        {"0400", P::ReadOwner, true},
        {"0640", P::ReadOwner | P::WriteOwner | P::ReadGroup, false},
        {"0620", P::ReadOwner | P::WriteOwner | P::WriteGroup, false},
        {"0604", P::ReadOwner | P::WriteOwner | P::ReadOther, false},
        {"0602", P::ReadOwner | P::WriteOwner | P::WriteOther, false},
    };
    for (const auto& m : modes) {
        QFile::setPermissions(path, m.permissions);
        EXPECT_EQ(installationSetting(QStringLiteral("ORVEN_PASSWORD")),
                  m.read ? QStringLiteral("secret") : QString())
            << m.mode;
    }

    // The environment belongs to the whole process, so the variables would reach the tests that
    // run after this one.
    qunsetenv("ORVEN_SETTINGS_FILE");
    qunsetenv("ORVEN_SERVER_NAME");
    QFile::remove(path);
}

} // namespace

#include "platform/programfolder.h"
#include "printing/printsettingsfile.h"
#include "printing_fixture.h"

#include <QDir>
#include <QFile>

using namespace brivola;
using namespace brivola::PrintSettingsFile;

namespace {

class PrintSettingsFileTest : public test::PrintingFixture {
protected:
    QString fileText() const
    {
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(PrintSettingsFileTest, LivesInTheProgramFolderAndIsCreatedByTheFirstWrite)
{
    EXPECT_EQ(IniPath(), QDir(ProgramFolder::path()).filePath("brivola.ini"));
    EXPECT_EQ(ReadIniString("Main", "Window Position", QString()), QString());
    EXPECT_EQ(ReadIniString("Main", "Window Position", "dflt"), QStringLiteral("dflt"));
    ASSERT_TRUE(WriteIniString("Main", "Last Path", "/some/InKorg/"));
    EXPECT_TRUE(fileText().contains("[Main]"));
    EXPECT_TRUE(fileText().contains("Last Path=/some/InKorg/"));
    // Keys and sections compare without case; a write replaces the entry.
    EXPECT_EQ(ReadIniString("MAIN", "last path", QString()), QStringLiteral("/some/InKorg/"));
    ASSERT_TRUE(WriteIniString("main", "LAST PATH", "/other/"));
    EXPECT_EQ(fileText().count("ast Path", Qt::CaseInsensitive), 1);
    EXPECT_EQ(ReadIniString("Main", "Last Path", QString()), QStringLiteral("/other/"));
}

TEST_F(PrintSettingsFileTest, EmptyValueDeletesTheKeyAndEmptyKeyTheSection)
{
    ASSERT_TRUE(WriteIniString("Main", "Window Position", "1, 2, 3, 4"));
    ASSERT_TRUE(WriteIniString("Main", "Last Path", "/x/"));
    ASSERT_TRUE(WriteIniString("Other", "Kept", "yes"));
    ASSERT_TRUE(WriteIniString("Main", "Window Position", QString()));
    EXPECT_EQ(ReadIniString("Main", "Window Position", "gone"), QStringLiteral("gone"));
    EXPECT_EQ(ReadIniString("Main", "Last Path", QString()), QStringLiteral("/x/"));
    ASSERT_TRUE(WriteIniString("Main", QString(), QString()));
    EXPECT_EQ(ReadIniString("Main", "Last Path", "gone"), QStringLiteral("gone"));
    EXPECT_FALSE(fileText().contains("[Main]"));
    EXPECT_EQ(ReadIniString("Other", "Kept", QString()), QStringLiteral("yes"));
}

TEST_F(PrintSettingsFileTest, LongValuesComeBackCutAndDamagedFilesReadAsDefaults)
{
    ASSERT_TRUE(WriteIniString("Main", "Long", QString(3000, QLatin1Char('x'))));
    EXPECT_EQ(ReadIniString("Main", "Long", QString()).size(), MaxValueLength);

    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xfe\x00garbage\n=novalue\n[Main\nWindow Position\n");
    f.close();
    EXPECT_EQ(ReadIniString("Main", "Window Position", "dflt"), QStringLiteral("dflt"));
    // A write into a damaged file keeps its lines and adds the section.
    ASSERT_TRUE(WriteIniString("Main", "Window Position", "5, 6"));
    EXPECT_EQ(ReadIniString("Main", "Window Position", QString()), QStringLiteral("5, 6"));
}

} // namespace

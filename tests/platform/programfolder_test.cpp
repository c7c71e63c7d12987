#include "platform/programfolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

using namespace brivola;

class ProgramFolderTest : public test::TestEnv {};

TEST_F(ProgramFolderTest, CreatedWithInKorgAndSeededFromData)
{
    const QString root = home() + "/prog";
    const QString data = home() + "/data";
    QDir().mkpath(data + "/help");
    QFile f(data + "/help/frmTrace.rtf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 hi}");
    f.close();
    qputenv("BRIVOLA_HOME", root.toLocal8Bit());
    qputenv("BRIVOLA_DATA_DIR", data.toLocal8Bit());
    QString error;
    ASSERT_TRUE(ProgramFolder::ensure(&error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(root + "/InKorg").isDir());
    EXPECT_TRUE(QFileInfo::exists(root + "/help/frmTrace.rtf"));
    // Windows-style names resolve case-insensitively, backslashes and .mdb included.
    EXPECT_EQ(ProgramFolder::file("\\HELP\\FRMTRACE.RTF"), root + "/help/frmTrace.rtf");
    EXPECT_EQ(ProgramFolder::file("\\dralmen.mdb"), root + "/dralmen.db");
}

TEST_F(ProgramFolderTest, FolderThatCannotBeMadeGivesAClearMessage)
{
    QFile plain(home() + "/plainfile");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    qputenv("BRIVOLA_HOME", (home() + "/plainfile/prog").toLocal8Bit());
    QString error;
    EXPECT_FALSE(ProgramFolder::ensure(&error));
    EXPECT_TRUE(error.contains("could not be created")) << error.toStdString();
}

TEST_F(ProgramFolderTest, ReadOnlyFolderGivesAClearMessage)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write into read-only folders";
    const QString root = home() + "/ro";
    QDir().mkpath(root);
    QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("BRIVOLA_HOME", root.toLocal8Bit());
    QString error;
    EXPECT_FALSE(ProgramFolder::ensure(&error));
    EXPECT_FALSE(error.isEmpty());
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

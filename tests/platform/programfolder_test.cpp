/*
 * Runs ProgramFolder::ensure() against scratch folders and checks both what it makes on disk and
 * what it says when it fails. BRIVOLA_HOME names the folder to be made and BRIVOLA_DATA_DIR the
 * one its first files are copied from, so the variables are set before the call. The failing cases
 * use a path that cannot exist, a folder without write permission and a file-size limit.
 */
#include "platform/programfolder.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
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
    // The data folder holds no dralmen.db, so this path follows from the name alone: the leading
    // backslash is dropped and .mdb becomes .db.
    EXPECT_EQ(ProgramFolder::file("\\dralmen.mdb"), root + "/dralmen.db");
}

TEST_F(ProgramFolderTest, FolderThatCannotBeMadeGivesAClearMessage)
{
    QFile plain(home() + "/plainfile");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The parent of the wanted folder is an ordinary file, so creating it fails whoever runs the
    // test, root included.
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
    // Deleting anything inside a folder needs write permission on it, so it is given back here.
    // The checks above are EXPECTs, which lets this line run even when one of them fails.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A disk that fills up during the first start (a file-size limit stands in for it): the learner
// is told in plain words that the disk is full and which files could not be made, and that
// nothing was lost; no half-made file is left to be taken for a good one. The next start, with
// room on the disk, makes what is missing.
TEST_F(ProgramFolderTest, AFullDiskAtFirstStartSaysSoAndLeavesNoHalfMadeFile)
{
    const QString root = home() + "/prog";
    const QString data = home() + "/data";
    // An ASSERT in here leaves only the lambda, not the test. The file is closed, and so fully
    // written, when f goes out of scope.
    const auto make = [](const QString &file, qsizetype size) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    };
    // Against the limit of 64 KiB below, the two databases (300 and 200 KiB) cannot be written
    // whole, while the 100 bytes of help text fit.
    make(data + "/dralmen.db", 300 * 1024);
    make(data + "/qrndata.db", 200 * 1024);
    make(data + "/help/frmtrace.rtf", 100);
    qputenv("BRIVOLA_HOME", root.toLocal8Bit());
    qputenv("BRIVOLA_DATA_DIR", data.toLocal8Bit());
    QString error;
    {
        test::FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(ProgramFolder::ensure(&error));
    }
    EXPECT_TRUE(error.startsWith("The disk is full: brivola could not make its files in " + root + " (")) << error.toStdString();
    EXPECT_TRUE(error.contains("dralmen.db")) << error.toStdString();
    EXPECT_TRUE(error.contains("qrndata.db")) << error.toStdString();
    EXPECT_FALSE(error.contains("frmtrace.rtf")) << error.toStdString();
    EXPECT_TRUE(error.contains("Nothing was lost")) << error.toStdString();
    EXPECT_TRUE(error.contains("Make room on the disk")) << error.toStdString();
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also show
    // up.
    QStringList made;
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        made << QDir(root).relativeFilePath(it.next());
    EXPECT_EQ(made, QStringList{"help/frmtrace.rtf"});

    ASSERT_TRUE(ProgramFolder::ensure(&error)) << error.toStdString();
    // The sizes prove a full copy: a file cut off by the limit would have at most 64 KiB.
    EXPECT_EQ(QFileInfo(root + "/dralmen.db").size(), 300 * 1024);
    EXPECT_EQ(QFileInfo(root + "/qrndata.db").size(), 200 * 1024);
}

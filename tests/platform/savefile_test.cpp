// Files written through a temporary file are whole or not written: when the disk refuses the
// last part, the older file stays as it was and the reason is given.

#include "platform/savefile.h"
#include "inifile/inifile.h"
#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace brivola;

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

TEST_F(SaveFileTest, WholeFilesReplaceTheOldOne)
{
    const QString target = path("page.txt");
    write(target, "old contents");
    QString error;
    EXPECT_TRUE(saveWhole(target, "new contents", &error)) << error.toStdString();
    EXPECT_EQ(contents(target), "new contents");
    EXPECT_EQ(files(), QStringList{QStringLiteral("page.txt")});
}

TEST_F(SaveFileTest, AFileTheDiskCannotHoldLeavesTheOldOne)
{
    // A small file stays in the writer's buffer until it is committed; a large one is written at
    // once. Either way the disk refuses it past 2,000 bytes.
    for (const int size : {3000, 40000}) {
        SCOPED_TRACE(size);
        const QString target = path("page.txt");
        write(target, "old contents");
        QString error;
        {
            test::FileSizeLimit limit(2000);
            EXPECT_FALSE(saveWhole(target, QByteArray(size, 'x'), &error));
        }
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(contents(target), "old contents");
        EXPECT_EQ(files(), QStringList{QStringLiteral("page.txt")});
    }
}

TEST_F(SaveFileTest, ASettingsFileKeepsItsEntriesWhenTheDiskFillsUp)
{
    // The whole file is written again for every entry: a cut file would lose the entries after
    // the cut.
    inifile::IniFile ini(path("skarvel.ini"));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(ini.writeInteger(QStringLiteral("Options"), QStringLiteral("Entry%1").arg(i), i));
    const QByteArray before = contents(ini.fileName());
    {
        test::FileSizeLimit limit(before.size());
        EXPECT_FALSE(ini.writeString(QStringLiteral("Options"), QStringLiteral("Name"), QStringLiteral("Wibbit")));
    }
    EXPECT_EQ(contents(ini.fileName()), before);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Options"), QStringLiteral("Entry19"), -1), 19);
}

} // namespace

#include "shell/ui/startuppreload.h"

#include <QColor>
#include <QFile>
#include <QFontDatabase>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brivola;

namespace {
QImage pattern(int shade)
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, shade));
    return image.convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The picture read ahead is the file's picture, handed out once; another file, or the same one
// asked for again, is read when asked for.
TEST(StartupPreload, HandsOutThePictureReadAheadOnceAndReadsTheRestWhenAsked)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("trace.png"));
    const QString second = dir.filePath(QStringLiteral("other.png"));
    ASSERT_TRUE(pattern(10).save(first));
    ASSERT_TRUE(pattern(200).save(second));
    StartupPreload preload(first);
    EXPECT_EQ(StartupPreload::picture(first), QImage(first));
    EXPECT_EQ(StartupPreload::picture(second), QImage(second));
    ASSERT_TRUE(pattern(90).save(first));
    EXPECT_EQ(StartupPreload::picture(first), QImage(first)) << "read again, as it is now";
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

// A picture that was not there yet when the program started (a new program folder is filled
// meanwhile) is read when it is asked for.
TEST(StartupPreload, APictureThatCameLaterIsReadWhenAskedFor)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("trace.png"));
    {
        StartupPreload preload(file);
        // Put in place whole, as the program folder's files are.
        ASSERT_TRUE(pattern(50).save(file + QStringLiteral(".new"), "PNG"));
        ASSERT_TRUE(QFile::rename(file + QStringLiteral(".new"), file));
        EXPECT_EQ(StartupPreload::picture(file), QImage(file));
    }
    EXPECT_EQ(StartupPreload::picture(file), QImage(file)) << "without a preload the file is read";
}

// Loading the database driver ahead leaves no connection behind, and databases opened meanwhile
// on this thread work.
TEST(StartupPreload, LeavesNoConnectionOfItsOwn)
{
    QTemporaryDir dir;
    const QStringList before = QSqlDatabase::connectionNames();
    {
        StartupPreload preload(dir.filePath(QStringLiteral("trace.png")));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("meanwhile"));
            db.setDatabaseName(dir.filePath(QStringLiteral("a.db")));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE t (a)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("meanwhile"));
    }
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

#include "common/ui/filedialogs.h"

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

using namespace brivola;

namespace {

// A lock on the first byte of `fd`, as SQLite's locks are: held by this process until the
// process closes any descriptor of that file.
bool lockFirstByte(int fd)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return fcntl(fd, F_SETLK, &lock) == 0;
}

// Whether another process finds the first byte of the file locked.
bool lockSeenFromOutside(const QByteArray &path)
{
    const pid_t child = fork();
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 1;
        if (fd < 0 || fcntl(fd, F_GETLK, &lock) != 0)
            _exit(2);
        _exit(lock.l_type == F_UNLCK ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Asks `icons` for what a file dialog shows of the file: its icon and its kind.
void describe(const QAbstractFileIconProvider &icons, const QString &path)
{
    const QFileInfo info(path);
    (void)icons.icon(info);
    (void)icons.type(info);
}

} // namespace

// The program folder holds the word database, which the program keeps open (and locked) while a
// file dialog lists that folder. Describing the file must not open it: closing any descriptor of
// a file drops every lock this process holds on it, and another program on the same folder would
// then take the database for unused and remove its journal under the open connections.
TEST(FileDialogs, ListingTheProgramFolderKeepsTheDatabaseLocks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("dralmen.db"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray header("SQLite format 3", 16);
        header.append(QByteArray(4096 - header.size(), '\0'));
        ASSERT_EQ(f.write(header), header.size());
    }
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(lockFirstByte(fd));
    ASSERT_TRUE(lockSeenFromOutside(nativePath));

    // What a plain dialog does: it reads the file to name its kind, and the lock is gone.
    {
        QFileIconProvider plain;
        describe(plain, path);
        if (lockSeenFromOutside(nativePath))
            GTEST_SKIP() << "this Qt names a file's kind without reading it";
        ASSERT_TRUE(lockFirstByte(fd));
    }

    std::unique_ptr<QFileDialog> dialog(FileDialogs::create(nullptr, QString(), dir.path(), QString()));
    ASSERT_NE(dialog->iconProvider(), nullptr);
    describe(*dialog->iconProvider(), path);
    EXPECT_TRUE(lockSeenFromOutside(nativePath));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog->iconProvider()->type(QFileInfo(path)).isEmpty());
    ::close(fd);
}

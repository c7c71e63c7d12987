#pragma once
// Ending a write through QSaveFile. QSaveFile::commit() writes out what it still buffers while
// it closes the file, but a failure of that last write (a full disk, a file-size limit) does not
// stop it: the target would be replaced by a cut file and success reported. Here the buffer is
// written out first; a file that could not be written whole is dropped and the target stays as
// it was. Header only: the drill game and the ini-file library use it too.

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cerrno>

namespace brivola {

// True when `file` was written whole and now stands in for its target; otherwise false with
// the reason in `error` (when given), the temporary file removed and the target untouched.
inline bool commitWhole(QSaveFile &file, QString *error = nullptr)
{
    if (file.flush() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    if (file.isOpen()) {
        file.cancelWriting();
        file.commit();
    }
    return false;
}

// Writes all of `size` bytes. A write cut short (the disk filling up) is followed by one for the
// rest, which fails with the reason (on an unbuffered device the reason is the system's own).
inline bool writeAll(QIODevice &file, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 n = file.write(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Writes `bytes` as the whole of the file at `path` (replacing it only when all of it was
// written); false with the reason in `error` when it cannot. Unbuffered, so that the write the
// disk refuses is the one that names the reason.
inline bool saveWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes.constData(), bytes.size())) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return commitWhole(file, error);
}

// Copies the file `from` whole to `to` (replacing `to` only when all of it was written); false
// with the reason in `error` when it cannot. Unbuffered, as saveWhole().
inline bool copyWhole(const QString &from, const QString &to, QString *error = nullptr)
{
    QFile source(from);
    QSaveFile target(to);
    const auto fail = [&](const QFileDevice &failed) {
        if (error)
            *error = failed.errorString();
        target.cancelWriting();
        return false;
    };
    if (!source.open(QIODevice::ReadOnly))
        return fail(source);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(target);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1024 * 1024);
        if (chunk.isEmpty())
            return fail(source);
        if (!writeAll(target, chunk.constData(), chunk.size()))
            return fail(target);
    }
    return commitWhole(target, error);
}

// Whether a write failed (with the system's `reason`) for want of room: the disk, or the
// learner's share of it, is full, or the file may grow no larger.
inline bool isNoRoomReason(const QString &reason)
{
    for (const int code : {ENOSPC, EDQUOT, EFBIG})
        if (reason == qt_error_string(code))
            return true;
    return false;
}

} // namespace brivola

#pragma once
// What the window benchmarks measure beside the clock: the window thread's own CPU time (the
// machine may be shared) and the process's resident memory.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

namespace brivola::bench {

inline double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The process's resident memory of its own (anonymous pages: the free store, stacks), without the
// files it maps (fonts, libraries), whose clean pages the system takes back whenever it needs them.
inline double anonymousMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return double(line.mid(8).trimmed().split(' ').value(0).toLongLong()) / 1024.0;
    return 0;
}

} // namespace brivola::bench

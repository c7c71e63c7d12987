#pragma once
// What the translator benchmarks share: a program folder with private copies of the built
// reference databases and a sample text of dictionary words.

#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

namespace brivola::bench {

// A program folder (set as $BRIVOLA_HOME) with copies of the word dictionary and the character
// database as the build makes them (build tree's share/brivola, or $BRIVOLA_DATA_DIR): opening a
// database switches it to WAL, which must not touch the build's own files. Empty when missing.
inline QString translatorFolder()
{
    static QTemporaryDir home;
    static const QString path = [] {
        const QByteArray env = qgetenv("BRIVOLA_DATA_DIR");
        const QDir data(env.isEmpty() ? QStringLiteral(BRIVOLA_BUILD_DATA_DIR) : QString::fromLocal8Bit(env));
        for (const char *name : {"kinesiskbig5kod.db", "qrndata.db"})
            if (!QFile::copy(data.filePath(QString::fromLatin1(name)), QDir(home.path()).filePath(QString::fromLatin1(name))))
                return QString();
        qputenv("BRIVOLA_HOME", home.path().toLocal8Bit());
        qputenv("BRIVOLA_DATA_DIR", (home.path() + QStringLiteral("/no-data")).toLocal8Bit());
        return home.path();
    }();
    return path;
}

// A text of dictionary words drawn at random from a fixed seed, with a comma after some.
inline QString sampleText(Database &words, int length)
{
    QStringList pool;
    if (auto q = words.query(QStringLiteral("SELECT chineseunicodesimp FROM chinese WHERE length(chinese) <= 24")))
        while (q->next())
            pool << q->value(0).toString();
    QString text;
    QRandomGenerator rng(7);
    while (!pool.isEmpty() && text.size() < length) {
        text += pool.at(rng.bounded(int(pool.size())));
        if (rng.bounded(6) == 0)
            text += QChar(u'，');
    }
    return text.left(length);
}

} // namespace brivola::bench

#pragma once
// Reads a source text file of the data build, plain or bzip2-compressed (".bz2", read through the
// bzip2 program), as UTF-8 lines without their line ends.

#include <QByteArray>
#include <QList>
#include <QString>

namespace brivola::refdata {

// Returns false with a message naming the file when it is missing or cannot be read.
bool readLines(const QString &path, QList<QByteArray> &lines, QString *error);

} // namespace brivola::refdata

/*
 * Reads word lists into BlockSet records and writes them back as level files. The Level
 * constructor splits the bytes into lines, parseLevelLine decodes each into raw slot texts and
 * counts, and finishWord derives the shown texts and widths from them. The raw texts stay as read,
 * so writeLevelLine saves the full text and not the shortened one. Reading and writing must use
 * the same column order, or the fields change places in the file.
 */
#include "levelfile.h"

#include "platform/savefile.h"
#include "textconv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace skarvel {

LevelKind levelKindOf(const QString &path)
{
    if (path.endsWith(QStringLiteral(".bfg"), Qt::CaseInsensitive))
        return LevelKind::JapaneseList;
    if (path.endsWith(QStringLiteral(".cmk"), Qt::CaseInsensitive))
        return LevelKind::ChineseList;
    return LevelKind::Level;
}

QString cutText(const QString &text)
{
    if (text.size() <= maxShownLength)
        return text; // no more units, so no more characters either
    const QString head = leadingCharacters(text, maxShownLength);
    // A text of 25 units may hold only 18 characters; head is then the whole text and gets no
    // ellipsis.
    return head.size() == text.size() ? text : head + QStringLiteral("...");
}

QString fitText(const QString &text, int room, const std::function<int(const QString &)> &width)
{
    if (width(text) <= room)
        return text;
    const QString ellipsis = QStringLiteral("...");
    // As many whole characters as fit before the ellipsis, taken from the front: a narrow room
    // (the correct pile's) measures a few texts, not one for every character cut off.
    QString fitted;
    // An ellipsis from an earlier cut is taken off first, so that it is not doubled. If not even
    // one character fits, the result is the ellipsis alone, even where that is wider than the
    // room.
    for (const QString &character : visibleCharacters(text.endsWith(ellipsis) ? text.chopped(ellipsis.size()) : text)) {
        if (width(fitted + character + ellipsis) > room)
            break;
        fitted += character;
    }
    return fitted + ellipsis;
}

// An empty line stays in the list as an empty entry, but a line end at the close of the file adds
// none. The bytes "a", CR, LF, LF, "b" give "a", an empty line and "b".
QList<QByteArray> splitFileLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype end = bytes.indexOf(char(0x1A));
    if (end < 0)
        end = bytes.size();
    qsizetype start = 0;
    while (start < end) {
        qsizetype stop = start;
        while (stop < end && bytes[stop] != '\r' && bytes[stop] != '\n')
            ++stop;
        lines.append(bytes.mid(start, stop - start));
        start = stop + 1;
        if (stop < end && bytes[stop] == '\r' && start < end && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

namespace {

qint32 parseCount(const QByteArray &field)
{
    if (field.isEmpty())
        return 0;
    bool ok = false;
    // A number beyond 32 bits also fails to convert, so 3000000000 counts as 0.
    const qint32 value = field.trimmed().toInt(&ok);
    return ok ? value : 0; // not a number: counted as 0
}

} // namespace

void parseLevelLine(const QByteArray &line, LevelKind kind, const ColumnOrder &order,
                    const SjisTable *sjis, BlockSet &word)
{
    QByteArray rest = line;
    std::array<QString, 3> fields;
    switch (kind) {
    case LevelKind::Level: {
        for (int k = 0; k < 3; ++k)
            fields[k] = utf8ToWide(nextToken(rest, '|'));
        word.misses = parseCount(nextToken(rest, '|'));
        word.corrects = parseCount(nextToken(rest, '|'));
        break;
    }
    case LevelKind::ChineseList:
        for (int k = 0; k < 3; ++k)
            fields[k] = utf8ToWide(nextToken(rest, '@'));
        break;
    case LevelKind::JapaneseList:
        for (int k = 0; k < 3; ++k) {
            // The second byte of a Shift-JIS character can be 0x40, the code of '@', so a plain
            // byte search for the separator could cut a character in half. Without a table the
            // fields are still consumed but stay empty.
            const QByteArray field = nextSjisToken(rest, '@');
            fields[k] = sjis ? sjis->toWide(field) : QString();
        }
        break;
    }
    // order[k] names the slot for field k: with {1, 0, 2} the file's first field lands in slot 1,
    // the reading.
    for (int k = 0; k < 3; ++k)
        word.raw[std::size_t(order[k])] = fields[k];
}

void finishWord(BlockSet &word, const ColumnOrder &order, const TextMeasure &measure)
{
    // The slot that received the second field shows the third field's text when it is empty.
    std::array<QString, 3> shown = word.raw;
    // Only the copy is filled; the raw field stays empty and is saved empty.
    if (shown[std::size_t(order[1])].isEmpty())
        shown[std::size_t(order[1])] = shown[std::size_t(order[2])];
    word.word = cutText(shown[0]);
    word.reading = cutText(shown[1]);
    word.meaning = cutText(shown[2]);
    word.pileWord = word.word;
    if (measure) {
        const auto fit = [&measure](const QString &text, int slot, int room) {
            return fitText(text, room, [&measure, slot](const QString &shownText) { return measure(slot, shownText); });
        };
        word.word = fit(word.word, 0, wordRoom);
        word.reading = fit(word.reading, 1, readingRoom);
        word.meaning = fit(word.meaning, 2, meaningRoom);
        // This starts from the word already fitted to 180 pixels, whose ellipsis fitText removes
        // before cutting to 50. The widths come last because they must belong to the final texts.
        word.pileWord = fit(word.word, 0, correctPileRoom);
        word.wordWidth = quint16(measure(0, word.word));
        word.readingWidth = quint16(measure(1, word.reading));
        word.meaningWidth = quint16(measure(2, word.meaning));
        word.pileWidth = quint16(measure(0, word.pileWord));
    }
}

QByteArray writeLevelLine(const BlockSet &word, const ColumnOrder &order)
{
    QByteArray line;
    for (int k = 0; k < 3; ++k) {
        // Undoes the mapping of parseLevelLine: with {1, 0, 2} slot 1 is written first again.
        line += wideToUtf8(word.raw[std::size_t(order[k])]);
        line += '|';
    }
    line += QByteArray::number(word.misses);
    line += '|';
    line += QByteArray::number(word.corrects);
    line += "\r\n";
    return line;
}

QByteArray levelExportLine(const QString &word, const QString &reading, const QString &meaning)
{
    auto clean = [](QString text) {
        // No escape exists: the separator and line ends cannot stand in a field, nor the byte 26
        // that the reader takes for the end of the file, so control characters become spaces.
        text.replace(QLatin1Char('|'), QLatin1Char('/'));
        for (QChar &c : text)
            if (c.unicode() < 0x20)
                c = QLatin1Char(' ');
        return wideToUtf8(text);
    };
    return clean(word) + '|' + clean(reading) + '|' + clean(meaning) + "\r\n";
}

Level::Level(const QString &path, LevelKind kind, const ColumnOrder &order, const SjisTable *sjis,
             const TextMeasure &measure, const std::function<QString(const QString &)> &askForFile,
             const LineRead &lineRead)
    : fileName(path)
{
    QString readPath = path;
    if (!QFileInfo::exists(readPath)) {
        readPath = askForFile ? askForFile(path) : QString();
        if (readPath.isEmpty())
            return;
    }
    QFile file(readPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = splitFileLines(file.readAll());
    blocks.reserve(lines.size());
    for (const QByteArray &line : lines) {
        BlockSet word;
        parseLevelLine(line, kind, order, sjis, word);
        finishWord(word, order, measure);
        word.source = int(blocks.size());
        blocks.append(std::move(word));
        // The word just read stays in blocks when the callback stops the reading.
        if (lineRead && !lineRead())
            return;
    }
}

QString Level::name() const
{
    const QString file = QFileInfo(fileName).fileName();
    // A name shorter than four characters gives an empty text; without the clamp, left() would
    // return the whole name for a negative length.
    return file.left(qMax<qsizetype>(0, file.size() - 4));
}

QString levelSavePath(const QString &fileName)
{
    if (levelKindOf(fileName) == LevelKind::Level)
        return fileName;
    // Both list kinds are recognised by a four-character ending, so the cut length cannot be
    // negative. "n5.bfg" becomes "n5 (With Stats).lvl" in the same folder.
    const QFileInfo info(fileName);
    const QString file = info.fileName();
    return info.dir().filePath(file.left(file.size() - 4) + QStringLiteral(" (With Stats).lvl"));
}

bool writeLevelFile(const QString &path, const QList<const BlockSet *> &words, const ColumnOrder &order)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The write results need no test here: QSaveFile collects the output in a temporary file and
    // remembers a write error, which makes its commit fail and leaves the old file in place.
    for (const BlockSet *word : words)
        file.write(writeLevelLine(*word, order));
    return brivola::commitWhole(file);
}

} // namespace skarvel

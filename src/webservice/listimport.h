#pragma once
// Reading a file of words into a list: a text file with one word a line, its characters, pinyin
// and translations split by one delimiter (tab, ",", ":" or ";") in one of six column orders, or
// an XML rowset as the export writes it. The file is read whole and checked before anything is
// saved; the words then go into the list in one transaction, all of them or none.

#include "common/charcodelist.h"
#include "platform/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>

namespace brivola {

namespace ListImportFormat {
// The delimiter boxes's items by position, and the character each stands for.
inline constexpr const char *DelimiterItems[4] = {"Tab", ",", ":", ";"};
QChar delimiter(int position); // position outside 0..3 counts as 0 (tab)

// The longest text a word column holds, in characters.
inline constexpr int MaxFieldLength = CharCode::MaxWordColumnLength;
// The largest file the import reads.
inline constexpr qint64 MaxFileBytes = 10 * 1024 * 1024;

// Decodes the file's bytes: a byte-order mark decides (UTF-16LE, UTF-16BE, UTF-8); without one,
// valid UTF-8 text is read as UTF-8, else bytes with zeros as UTF-16LE. Text holds no control
// characters but tabs and line ends. Returns false with `problem` set when the bytes are no text.
bool decode(const QByteArray &bytes, QString &text, QString &problem);

struct Line {
    std::array<QString, 3> columns; // ChineseChars, Pinyin, Translations
    QString problem;                // empty when the line can be imported
};
// One line of a text file: split at the delimiter; a field without any character (one of
// several delimiters in a row) does not count; the others, without their surrounding spaces,
// fill the columns of the order (position 0..5) one after the other, a field of spaces alone
// giving empty text; fields after the third are ignored. A line without the delimiter is one
// field, so a plain list of characters fills the characters alone. A field in double quotes, as
// spreadsheets write a cell holding the delimiter or a quote, is one field without its quotes.
Line parseLine(QStringView line, QChar delimiter, int orderPosition);

struct Parsed {
    QList<std::array<QVariant, 3>> rows; // values for ChineseChars, Pinyin, Translations
    QList<int> lines;                    // the file's line (or rowset row) of each row, from 1
    int failedLine = 0;                  // 1-based line (or row) that cannot be imported; 0: none
    QString problem;                     // why the file or that line cannot be imported
};
// The whole file: an XML rowset (with the three word columns) or delimited text. Lines of
// nothing but spaces and tabs are passed over. Text none of whose lines holds the chosen
// delimiter while some hold another of the four is refused, naming that one.
Parsed parseFile(const QByteArray &bytes, int delimiterPosition, int orderPosition);
} // namespace ListImportFormat

class ListImport {
public:
    // Imports the file into the list and shows " I am done now!" or what went wrong.
    // Returns the number of rows added (0 on any failure: nothing is then added).
    static int run(Database &words, const QString &path, const QString &list, int delimiterPosition,
                   int orderPosition);
};

} // namespace brivola

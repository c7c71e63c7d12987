#pragma once
// Writing one word list to a file: a text file of three padded columns in UTF-16 (for printing
// and for the import), or the list's three columns as an XML rowset.

#include "platform/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace brivola {

class ListExport {
public:
    enum class Output { Text, Xml };
    using Word = std::array<QString, 3>; // ChineseChars, Pinyin, Translations

    struct Request {
        QString list;
        Output output = Output::Text;
        QString tabs = QStringLiteral("1"); // the number as typed
        QString order;                      // one of ListFileTexts::ColumnOrders, exactly
    };

    // Position of an order text (exact comparison, case included), or -1.
    static int orderPosition(const QString &orderText);
    // The most tabs a typed number may ask for: more would only swell the file.
    static constexpr int MaxTabs = 100;
    // Number of tabs typed: a whole number up to MaxTabs (0 or below gives none), or nothing.
    static std::optional<int> tabCount(const QString &typed);
    // The file written for a name chosen in the save dialog: ".txt" or ".XML" is always appended.
    static QString fileName(const QString &chosen, Output output);

    // The text file: byte-order mark, then one line per word in UTF-16LE. Each field but the last
    // is padded with spaces to its column's width (longest text of the column plus 8) and
    // followed by the tab string; tabs, line breaks and other control characters inside a text
    // become spaces.
    static QByteArray textFile(const QList<Word> &words, int orderPosition, int tabs);

    // Checks the request before a file is asked for; shows what is wrong and returns false.
    static bool check(Database &words, const Request &request);

    // The whole export to the file for `chosenName`: asks before replacing an existing file, writes
    // it at once or not at all, and shows "Done!" or what went wrong. True when the file was written.
    static bool run(Database &words, const Request &request, const QString &chosenName);
};

} // namespace brivola

#pragma once
// The measure words that ship with the word database and their example words: paging through
// them as the viewer does, the lines of the examples, and saving an example typed in the
// example entry window. Columns are addressed by name.

#include "platform/database.h"
#include "texts/dialoguestore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace brivola {

namespace MeasureWordTexts {
inline const QString NotSaved = QStringLiteral("The example could not be saved: ");
inline const QString NoCharacters = QStringLiteral("Enter the Chinese of the example first (through the input box or a paste).");
inline const QString BadId = QStringLiteral("The measure word's number must be a whole number.");
inline const QString NoTable = QStringLiteral("The table of examples is missing from the word database.");
} // namespace MeasureWordTexts

struct MeasureWord {
    qint64 id = 0;
    QString character; // empty when the stored code cannot be read
    QString pinyin;
    QString translations;
};

struct ExampleToSave {
    QString mid; // as typed; must be a whole number
    QStringList codes;
    QString pinyin;
    QString meaning;
};

namespace MeasureWords {
// Every measure word in the order the table gives them; empty when the table cannot be read.
QList<MeasureWord> all(Database &db);
// The examples of one measure word, one line each: characters, two tabs, pinyin, ",", a tab,
// meaning, CR LF.
QString exampleLines(Database &db, qint64 id);
// The characters of a CharCodeList; unreadable pieces give nothing.
QString characters(const QString &codeList);
EntrySaveResult saveExample(Database &db, const ExampleToSave &example);
} // namespace MeasureWords

// The measure-word cursor: before the first row (-1), on a row, or past the last (count).
class MeasureWordCursor {
public:
    explicit MeasureWordCursor(int count = 0) : m_count(count) {}
    int position() const { return m_pos; }
    // Next: the cursor moves on and the word under it is shown. On the last word it stays there
    // (the last word is shown again); with no words nothing is shown.
    std::optional<int> next();
    // Previous: the word under the cursor is shown, then the cursor moves back; before the first
    // word nothing is shown.
    std::optional<int> previous();

private:
    int m_count;
    int m_pos = -1;
};

} // namespace brivola

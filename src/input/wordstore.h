#pragma once
// Storing the words of the word entry window: a new row of a study list, or the replacement of
// a row being edited, and the list's "<list>_Compounds" table. Every change runs in one
// transaction, so a refused or failed save leaves the list as it was.

#include "common/listkinds.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brivola {

namespace WordEntryTexts {
inline const QString MissingParts = QStringLiteral("You need to enter Chinese,pinyin and translation to be able to save an entry!");
inline const QString TooLong = QStringLiteral("The Chinese, the pinyin and the translation can hold at most 255 characters each.");
inline const QString BadWeight = QStringLiteral("The word weight must be a whole number.");
inline const QString NotAList = QStringLiteral("The current list cannot hold words.");
inline const QString SaveFailed = QStringLiteral("The word could not be saved: ");
inline const QString SystemCategory = QStringLiteral("System");
} // namespace WordEntryTexts

struct WordToSave {
    QString list;
    QStringList codes;      // CharNumber of each character of the word
    QString chineseBox;     // what the Chinese box shows (must not be empty)
    QString pinyin;
    QString translation;
    QString weight;         // as typed
    std::optional<qint64> replaceId; // the row being edited
    bool compounds = false; // also store it in the list's compounds table
};

struct StoredWord {
    qint64 id = 0;
    QStringList codes;
    QString chars;
    QString pinyin;
    QString translations;
    int weight = 1;
};

struct SaveResult {
    bool saved = false;
    QString message;     // why not (empty when saved)
    QString codeList;    // the CharCodeList stored ("20320:22909:")
    qint64 newId = 0;
};

class WordStore {
public:
    explicit WordStore(Database &db) : m_db(db) {}

    SaveResult save(const WordToSave &word);
    std::optional<StoredWord> row(const QString &list, qint64 id);
    // Number of rows of a list; nullopt when it is not a table.
    std::optional<int> count(const QString &list);
    // Creates "<list>_Compounds" and files it under "System"; false when it existed already or
    // the list name is not a plain table name.
    bool createCompoundsTable(const QString &list);
    static QString compoundsTableName(const QString &list) { return ListKinds::compoundsTableName(list); }

private:
    Database &m_db;
};

// The CharCodeList of the word saved last by any entry window (the compound finder walks it).
QString &LastSavedCodes();

} // namespace brivola

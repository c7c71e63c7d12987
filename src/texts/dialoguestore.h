#pragma once
// The lines of a dialogue list: saving a line typed in the dialogue entry window (a new one or
// the replacement of an edited one), loading one line for editing and reading all lines in the
// order they are played. Columns are addressed by name.

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace brivola {

namespace DialogueTexts {
inline const QString NotSaved = QStringLiteral("The line could not be saved: ");
inline const QString NoCharacters = QStringLiteral("Enter the Chinese of the line first (through the input box or a paste).");
inline const QString BadPerson = QStringLiteral("The person must be a whole number.");
inline const QString NoList = QStringLiteral("The current list is not a dialogue list that can be written to.");
} // namespace DialogueTexts

// What a save stores: the codes chosen, the pinyin and translation lines and the person box.
struct DialogueLineToSave {
    QString list;
    QStringList codes;
    QString pinyin;
    QString translations;
    QString person;                  // as typed; must be a whole number
    std::optional<qint64> replaceId; // the edited line, deleted in the same transaction
};

struct EntrySaveResult {
    bool saved = false;
    QString message;  // why not (empty when saved)
    QString codeList; // the CharCodeList stored ("20320:22909:")
};

// One row of a dialogue list. A Null column reads as an invalid QVariant.
struct DialogueRow {
    qint64 id = 0;
    QVariant chinese;
    QString pinyin;
    QString translations;
    QVariant person;
};

// "20320:22909:" from a code list: every entry followed by ":".
QString joinCodes(const QStringList &codes);
// The whole number a box holds (blanks around it allowed), or nothing.
std::optional<int> wholeNumber(const QString &text);

class DialogueStore {
public:
    explicit DialogueStore(Database &db) : m_db(db) {}

    EntrySaveResult save(const DialogueLineToSave &line);
    std::optional<DialogueRow> row(const QString &list, qint64 id);
    // Every line ordered by ID; empty when the list cannot be read.
    QList<DialogueRow> lines(const QString &list);

private:
    bool usableList(const QString &list);
    Database &m_db;
};

} // namespace brivola

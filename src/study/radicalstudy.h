#pragma once
// Radical study: the radicals of the word database's table `radicallist` one at a time, in the
// table's order, each with its variant forms, its tone-marked reading, its meaning, its number
// and stroke count (from the character database) and up to ten example characters written with
// it, each with its first meaning.

#include "platform/database.h"

#include <QList>
#include <QString>

namespace brivola {

// The captions it shares with the character cards are in CharacterStudyTexts.
namespace RadicalStudyTexts {
inline constexpr const char *Caption = "Study Radicals";
inline constexpr const char *Previous = "Previous";
inline constexpr const char *AlternativeForm3 = "Alternative form 3";
inline constexpr const char *CharacterExamples = "Character examples";
// Of this program's own.
inline constexpr const char *Position = "Radical %1 of %2";
inline constexpr const char *NoRadicals = "The radical table cannot be read: %1";
} // namespace RadicalStudyTexts

struct RadicalView {
    QString radical;
    QString altForms[3];
    QString pinyin;      // tone marks
    QString meaning;
    QString number;      // the radical number, when the character database knows the radical
    QString strokes;
    QString examples;    // up to ten lines "character<TAB>meaning" (CR LF after each)
};

class RadicalStudy {
public:
    static constexpr int ExampleCount = 10;

    // Reads `radicallist` of the word database; false with error() when it cannot be read.
    bool open(Database &words, Database &characters);
    int count() const { return static_cast<int>(m_rows.size()); }
    int position() const { return m_pos; }
    bool canGoBack() const { return m_pos > 0; }
    bool canGoOn() const { return m_pos + 1 < count(); }
    // One radical back or on; nothing happens at either end.
    void previous();
    void next();
    // The radical on show (an empty view when there is none).
    RadicalView current() const;
    QString status() const;
    QString error() const { return m_error; }

private:
    struct Row {
        QString radical, code, pinyin, meaning;
        QString altForms[3];
    };

    Database *m_characters = nullptr;
    QList<Row> m_rows;
    int m_pos = 0;
    QString m_error;
};

} // namespace brivola

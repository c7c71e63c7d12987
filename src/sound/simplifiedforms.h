#pragma once
// What the WAV writer speaks for a word: each stored character, or its simplified form when the
// character database names one, so the voice reads traditional characters in their simplified
// shape while the window shows them as stored.

#include "platform/database.h"

#include <QHash>
#include <QString>
#include <functional>

namespace brivola {

// The characters of one row: as stored (shown) and as spoken.
struct ChineseUtterance {
    QString shown;
    QString spoken;
};

class SimplifiedForms {
public:
    // The simplified form of a character, or the character itself when there is none.
    using Lookup = std::function<char16_t(char16_t)>;

    // Looks forms up in the character database (qrndata.db); without it every character is
    // spoken as stored.
    SimplifiedForms();
    explicit SimplifiedForms(const QString &characterDatabasePath);

    char16_t spokenForm(char16_t unit);
    Lookup lookup();

    // Scans a code list: each code ended by ":" gives one character; text after the last ":" is
    // ignored, empty codes are skipped. False with the bad code when a code is not a number.
    static bool scan(const QString &codes, const Lookup &lookup, ChineseUtterance &out, QString *badCode = nullptr);

private:
    Database m_db;
    bool m_open = false;
    QHash<char16_t, char16_t> m_cache;
};

} // namespace brivola

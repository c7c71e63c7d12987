/*
 * Checks words and writes them to the SQLite tables of the study lists, and reads them back for
 * editing. save() makes all its checks before it opens a transaction, then removes the row being
 * replaced, inserts the new one, adds the compounds row if wanted and commits. Only after the
 * commit does it set the shared LastSavedCodes(). Table names cannot be bound as SQL parameters,
 * so each method checks the list name before quoting it into a statement.
 */
#include "input/wordstore.h"

#include "platform/clock.h"
#include "common/charcodelist.h"

namespace brivola {

// One string for the whole program, handed out by reference, so callers can change it as well as
// read it.
QString &LastSavedCodes()
{
    static QString codes;
    return codes;
}

namespace {
constexpr int MaxText = 255;

// Accepts the range of a signed 16-bit number, with spaces around it: " 12 " gives 12, while
// "1.5", "40000" and an empty text give nullopt.
std::optional<int> parseWeight(const QString &text)
{
    bool ok = false;
    const int w = text.trimmed().toInt(&ok);
    if (!ok || w < -32768 || w > 32767)
        return std::nullopt;
    return w;
}
} // namespace

SaveResult WordStore::save(const WordToSave &word)
{
    SaveResult result;
    if (word.chineseBox.isEmpty() || word.pinyin.isEmpty() || word.translation.isEmpty() || word.codes.isEmpty()) {
        result.message = WordEntryTexts::MissingParts;
        return result;
    }
    // The learner may have deleted characters from the Chinese box after they came in: only the
    // entries whose characters still stand there, in their order, are stored.
    CharCodeList list;
    for (const QString &code : CharCode::stillIn(word.codes, word.chineseBox))
        list.append(QChar(*CharCode::parseCode(code)));
    // Filled-in fields can still end up here, when none of the codes belongs to a character left
    // in the box.
    if (list.isEmpty()) {
        result.message = WordEntryTexts::MissingParts;
        return result;
    }
    const QString codeText = list.toDecimalText();
    const QString chars = list.toText();
    // The code text reaches the limit long before the characters do. A five-digit code takes six
    // places with its colon, so 42 such characters make 252 and fit, while 43 make 258 and are
    // refused.
    if (codeText.size() > MaxText || word.pinyin.size() > MaxText || word.translation.size() > MaxText) {
        result.message = WordEntryTexts::TooLong;
        return result;
    }
    const auto weight = parseWeight(word.weight);
    if (!weight) {
        result.message = WordEntryTexts::BadWeight;
        return result;
    }
    if (!isPlainTableName(word.list) || !m_db.tableExists(word.list)) {
        result.message = WordEntryTexts::NotAList;
        return result;
    }
    const QString compounds = compoundsTableName(word.list);
    // If the compounds table does not exist, the word goes into the list alone, and the save still
    // succeeds.
    const bool intoCompounds = word.compounds && m_db.tableExists(compounds);

    Transaction tx(m_db);
    // Reads the database's error when called, so it has to come right after the step that failed,
    // before another statement runs.
    auto fail = [&] {
        result.message = WordEntryTexts::SaveFailed + m_db.error();
        return result;
    };
    if (!tx.active())
        return fail();
    // An edit is a delete followed by an insert, so Category, Correct and Wrong start again at 0
    // and Testdate becomes today. A replaceId that matches no row deletes nothing, and the word is
    // simply added.
    if (word.replaceId
        && !m_db.exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(quoteIdentifier(word.list)), {*word.replaceId}))
        return fail();
    if (!m_db.exec(QStringLiteral("INSERT INTO %1 (Chinese, ChineseChars, Pinyin, Translations, Weight, Category, "
                                  "Testdate, Correct, Wrong) VALUES (?, ?, ?, ?, ?, 0, ?, 0, 0)")
                       .arg(quoteIdentifier(word.list)),
                   {codeText, chars, word.pinyin, word.translation, *weight, Clock::todayIso()}))
        return fail();
    // Has to be read before the compounds insert, which would change last_insert_rowid() to the ID
    // of its own row. The value counts only when saved is true, since a later step can still fail.
    result.newId = m_db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    if (intoCompounds
        && !m_db.exec(QStringLiteral("INSERT INTO %1 (Chinese, Pinyin, Translations, Weight, Testdate, chinesechars) "
                                     "VALUES (?, ?, ?, ?, ?, ?)")
                          .arg(quoteIdentifier(compounds)),
                      {codeText, word.pinyin + QLatin1Char(' '), word.translation, *weight, Clock::todayIso(), chars}))
        return fail();
    if (!tx.commit())
        return fail();
    // Set after the commit, so a failed save leaves the codes of the word before it.
    LastSavedCodes() = codeText;
    result.saved = true;
    result.codeList = codeText;
    return result;
}

std::optional<StoredWord> WordStore::row(const QString &list, qint64 id)
{
    if (!isPlainTableName(list))
        return std::nullopt;
    auto q = m_db.query(QStringLiteral("SELECT ID, Chinese, Pinyin, Translations, Weight FROM %1 WHERE ID = ?")
                            .arg(quoteIdentifier(list)),
                        {id});
    if (!q || !q->next())
        return std::nullopt;
    StoredWord w;
    w.id = q->value(0).toLongLong();
    // Both the codes and the characters come from the Chinese column; ChineseChars is not read.
    const CharCodeList codes = CharCodeList::parse(q->value(1).toString());
    for (int i = 0; i < codes.size(); ++i)
        w.codes << CharCode::charNumber(QChar(codes.at(i)));
    w.chars = codes.toText();
    w.pinyin = q->value(2).toString();
    w.translations = q->value(3).toString();
    // A NULL weight would convert to 0, so it is replaced by 1, the default of StoredWord.
    w.weight = q->value(4).isNull() ? 1 : q->value(4).toInt();
    return w;
}

std::optional<int> WordStore::count(const QString &list)
{
    if (!isPlainTableName(list) || !m_db.tableExists(list))
        return std::nullopt;
    const QVariant n = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdentifier(list)));
    // nullopt means that there is no count; an existing but empty list gives 0.
    if (!n.isValid())
        return std::nullopt;
    return n.toInt();
}

bool WordStore::createCompoundsTable(const QString &list)
{
    if (!isPlainTableName(list))
        return false;
    const QString name = compoundsTableName(list);
    if (m_db.tableExists(name))
        return false;
    Transaction tx(m_db);
    // Each step runs only if the one before it succeeded. SQLite creates tables inside
    // transactions too, so the table and its entry in categories are committed together.
    const bool ok = tx.active()
        && m_db.exec(QStringLiteral(
                         "CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "Chinese TEXT COLLATE NOCASE CHECK (length(Chinese) <= 255), "
                         "Pinyin TEXT COLLATE NOCASE CHECK (length(Pinyin) <= 255), "
                         "Translations TEXT COLLATE NOCASE CHECK (length(Translations) <= 255), "
                         "Weight INTEGER DEFAULT 1, Category INTEGER DEFAULT 0, "
                         "Testdate TEXT DEFAULT (date('now','localtime')), Correct INTEGER DEFAULT 0, "
                         "Wrong INTEGER DEFAULT 0, chinesechars TEXT COLLATE NOCASE CHECK (length(chinesechars) <= 255))")
                         .arg(quoteIdentifier(name)))
        && m_db.exec(QStringLiteral("INSERT INTO categories (categoryname, listname) VALUES (?, ?)"),
                     {WordEntryTexts::SystemCategory, name});
    return ok && tx.commit();
}

} // namespace brivola

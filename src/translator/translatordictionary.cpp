#include "translator/translatordictionary.h"

#include "common/charcodelist.h"
#include "dictionary/referencedatabases.h"

namespace brivola {

namespace {
LookupRows rowsOf(std::optional<QSqlQuery> q)
{
    LookupRows rows;
    if (!q)
        return rows;
    while (q->next()) {
        if (rows.translations.isEmpty())
            rows.pinyin = q->value(1).toString();
        rows.translations.append(q->value(0).toString());
    }
    return rows;
}
} // namespace

TranslatorDictionary::~TranslatorDictionary()
{
    finishKeyReader();
}

bool TranslatorDictionary::open()
{
    finishKeyReader();
    using Kind = ReferenceDatabases::Kind;
    QStringList errors;
    QString e;
    if (!ReferenceDatabases::open(m_words, Kind::Words, &e))
        errors << e;
    if (!ReferenceDatabases::open(m_characters, Kind::Characters, &e))
        errors << e;
    m_error = errors.join(QLatin1Char('\n'));
    m_codes.clear();
    m_segmenter.reset();
    m_keysRead.reset();
    return errors.isEmpty();
}

CharacterCodes TranslatorDictionary::codesOf(char16_t unit)
{
    if (const auto it = m_codes.constFind(unit); it != m_codes.constEnd())
        return *it;
    CharacterCodes codes;
    if (m_characters.isOpen())
        if (auto q = m_characters.query(
                QStringLiteral("SELECT teckenkod, forenklaform, nummer, traditionellform FROM chinese WHERE nummer = ?"),
                {int(toSigned16(unit))});
            q && q->next()) {
            const QString own = q->value(0).toString();
            codes.found = true;
            codes.traditional = q->value(3).isNull() ? own : q->value(3).toString();
            codes.simplified = q->value(1).isNull() ? own : q->value(1).toString();
            codes.number = q->value(2).toString();
        }
    m_codes.insert(unit, codes);
    return codes;
}

void TranslatorDictionary::readKeysAside()
{
    if (m_segmenter || m_keyReader || !m_words.isOpen())
        return;
    auto read = std::make_shared<std::shared_ptr<const WordIndex>>();
    m_keysRead = read;
    m_keyReader.reset(QThread::create([read] {
        Database words;
        Database characters;
        if (ReferenceDatabases::open(words, ReferenceDatabases::Kind::Words)) {
            ReferenceDatabases::open(characters, ReferenceDatabases::Kind::Characters);
            *read = WordIndex::of(words, characters);
        }
    }));
    m_keyReader->start();
}

void TranslatorDictionary::finishKeyReader()
{
    if (m_keyReader)
        m_keyReader->wait();
    m_keyReader.reset();
}

const WordSegmenter &TranslatorDictionary::segmenter()
{
    if (!m_segmenter) {
        finishKeyReader();
        std::shared_ptr<const WordIndex> index = m_keysRead ? *m_keysRead : nullptr;
        m_keysRead.reset();
        m_segmenter = std::make_unique<WordSegmenter>(index ? index : WordIndex::of(m_words, m_characters));
    }
    return *m_segmenter;
}

LookupRows TranslatorDictionary::wordRows(const QList<int> &ids)
{
    LookupRows rows;
    if (!m_words.isOpen())
        return rows;
    for (int id : ids) {
        LookupRows one = rowsOf(m_words.query(
            QStringLiteral("SELECT transl.transls, chinese.pinyin FROM chinese INNER JOIN transl ON chinese.chinaid = "
                           "transl.chinaid WHERE chinese.chinaid = ? ORDER BY transl.rowid"),
            {id}));
        if (rows.translations.isEmpty())
            rows.pinyin = one.pinyin;
        rows.translations += one.translations;
    }
    return rows;
}

LookupRows TranslatorDictionary::wordRowsOfCode(const QString &hexCharCode)
{
    if (!m_words.isOpen())
        return {};
    return rowsOf(m_words.query(
        QStringLiteral("SELECT transl.transls, chinese.pinyin FROM chinese INNER JOIN transl ON chinese.chinaid = "
                       "transl.chinaid WHERE chinese.chinese = ? ORDER BY chinese.chinaid, transl.rowid"),
        {hexCharCode}));
}

LookupRows TranslatorDictionary::characterRows(const QString &hexCharCode)
{
    if (!m_characters.isOpen())
        return {};
    return rowsOf(m_characters.query(
        QStringLiteral("SELECT transl.transls, pinyin.pinyin FROM chinese INNER JOIN pinyin ON pinyin.chineseid = "
                       "chinese.chineseid INNER JOIN transl ON transl.chineseid = chinese.chineseid "
                       "WHERE chinese.teckenkod = ? ORDER BY chinese.chineseid, pinyin.rowid, transl.rowid"),
        {hexCharCode}));
}

} // namespace brivola

#include "texts/pinyinentities.h"

#include "input/pinyintrans.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace brivola {

namespace {

bool isToneVowel(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'a': case u'o': case u'i': case u'e': case 0x00FC: case u'u':
        return true;
    default:
        return false;
    }
}

// The syllable with its mark after the first of a, o, i, e, ü, u that it holds: for a syllable
// whose digit does not follow a letter, where the conversion leaves it as it is.
QString markFirstVowel(const QString &syllable, QChar mark)
{
    for (char16_t vowel : {u'a', u'o', u'i', u'e', char16_t(0x00FC), u'u'})
        for (qsizetype j = 0; j < syllable.size(); ++j)
            if (syllable.at(j).toLower() == QChar(vowel))
                return syllable.left(j + 1) + mark + syllable.mid(j + 1);
    return syllable;
}

// The four tone marks and the entities the pages write for them.
constexpr std::pair<char16_t, const char *> kMarkEntities[] = {
    {0x0304, "&#772;"}, {0x0301, "&#769;"}, {0x030C, "&#780;"}, {0x0300, "&#768;"}};

QString marksAsEntities(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        const auto *entity = std::find_if(std::begin(kMarkEntities), std::end(kMarkEntities),
                                          [c](const auto &m) { return m.first == c.unicode(); });
        if (entity != std::end(kMarkEntities))
            out += QLatin1String(entity->second);
        else
            out += c;
    }
    return out;
}

} // namespace

QString ToneDigitsToEntities(const QString &pinyin, const QString &separator)
{
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < pinyin.size(); ++i) {
        const int tone = pinyin.at(i).unicode() - u'0';
        if (tone < 1 || tone > 5)
            continue;
        const QString syllable = pinyin.mid(start, i - start);
        bool hasVowel = false;
        for (QChar c : syllable)
            hasVowel = hasVowel || isToneVowel(c);
        if (!hasVowel)
            continue; // carried into the next syllable, digit included
        out += separator;
        if (tone == 5) {
            out += syllable;
        } else {
            QString marked = PinyinTrans(syllable + pinyin.at(i));
            if (marked.endsWith(pinyin.at(i)))
                marked = markFirstVowel(syllable, toneMark(tone));
            out += marksAsEntities(marked);
        }
        start = i + 1;
    }
    return out;
}

} // namespace brivola

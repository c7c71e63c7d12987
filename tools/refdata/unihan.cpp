/*
 * Gathers one record per UTF-16 code unit from tab-separated source files. load() reads the files
 * in turn and passes their lines to addLine(), which merges one field at a time into the record,
 * and finish() then joins the readings and drops records that say too little.
 * preferTraditionalForms() works on the loaded variants and replaces the traditional form by usage
 * counts. find() and commonness() only look records up.
 */
#include "unihan.h"

#include "pinyinforms.h"
#include "textsource.h"

#include <QDir>
#include <QFileInfo>

namespace brivola::refdata {

namespace {
// "U+4E2D" (optionally followed by "<source") as a code point, or -1.
long codePoint(QByteArrayView text)
{
    const qsizetype lt = text.indexOf('<');
    if (lt >= 0)
        text = text.first(lt);
    // Six bytes is the shortest form accepted, "U+" with four digits.
    if (text.size() < 6 || !text.startsWith("U+"))
        return -1;
    bool ok = false;
    const long cp = text.sliced(2).toByteArray().toLong(&ok, 16);
    return ok ? cp : -1;
}

QStringList words(const QString &value)
{
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void appendUnique(QStringList &list, const QString &value)
{
    if (!value.isEmpty() && !list.contains(value))
        list.append(value);
}

// The first variant in "U+56FD U+570B" that lies in the BMP and is not the character itself.
char16_t firstOtherVariant(const QByteArray &value, char16_t self)
{
    for (const QByteArray &token : value.split(' ')) {
        const long cp = codePoint(token);
        if (cp > 0 && cp <= 0xFFFF && cp != self)
            return static_cast<char16_t>(cp);
    }
    // 0 stands for no other form, also when the value names just the character itself.
    return 0;
}
} // namespace

// A plain file wins over a packed one of the same name. An empty result means that neither exists,
// and load() decides whether that is an error.
QString findSourceFile(const QString &dir, const QString &name)
{
    const QString plain = QDir(dir).filePath(name + QStringLiteral(".txt"));
    if (QFileInfo::exists(plain))
        return plain;
    const QString packed = plain + QStringLiteral(".bz2");
    if (QFileInfo::exists(packed))
        return packed;
    return {};
}

// The pointer leads into the hash, so it must not be kept across a call that changes the records.
const UnihanChar *Unihan::find(char16_t unit) const
{
    auto it = m_chars.constFind(unit);
    return it == m_chars.constEnd() ? nullptr : &it.value();
}

// Smaller means more common. 1 to 5 come from kFrequency; without it, a character listed in
// kHanyuPinlu gets 5 and another one 6. 7 is a character without a record.
int Unihan::commonness(char16_t unit) const
{
    const UnihanChar *c = find(unit);
    if (!c)
        return 7;
    if (c->frequency > 0)
        return c->frequency;
    return c->everyday ? 5 : 6;
}

// True also covers lines that are passed over, such as comments and fields not handled here;
// load() counts each false and goes on. A line that fails partway keeps what it has already added.
bool Unihan::addLine(const QByteArray &line)
{
    if (line.isEmpty() || line.startsWith('#'))
        return true;
    const qsizetype tab1 = line.indexOf('\t');
    const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf('\t', tab1 + 1);
    if (tab2 < 0)
        return false;
    const long cp = codePoint(QByteArrayView(line).first(tab1));
    if (cp < 0 || cp > 0x10FFFF)
        return false;
    if (cp > 0xFFFF)
        return true; // beyond one code unit: not a character the program can name
    const QByteArrayView field = QByteArrayView(line).sliced(tab1 + 1, tab2 - tab1 - 1);
    const QByteArray raw = line.mid(tab2 + 1).trimmed();
    if (raw.isEmpty())
        return false;
    const auto unit = static_cast<char16_t>(cp);
    // The record is created on first use, so a field that no branch handles does not leave an
    // empty one behind.
    const auto get = [&]() -> UnihanChar & { return m_chars[unit]; };

    if (field == "kRSUnicode") {
        // "90'.0 90.0": the first value, without the marks of simplified radicals.
        QString first = QString::fromLatin1(raw.split(' ').first());
        first.remove(QLatin1Char('\''));
        if (!first.contains(QLatin1Char('.')))
            return false;
        get().radicalStrokes = first;
    } else if (field == "kTotalStrokes") {
        // "8 9": simplified then traditional count; the traditional one is kept.
        bool ok = false;
        // A single number is first and last at once, so "8" gives 8 and "8 9" gives 9.
        const int strokes = raw.split(' ').last().toInt(&ok);
        if (!ok)
            return false;
        get().totalStrokes = strokes;
    } else if (field == "kMandarin") {
        for (const QString &s : words(QString::fromUtf8(raw)))
            appendUnique(get().mandarin, toneDigitFromMarked(s));
    } else if (field == "kHanyuPinyin" || field == "kXHC1983" || field == "kTGHZ2013") {
        // "10028.100:zhōng,zhòng 10030.010:..."
        for (const QString &entry : words(QString::fromUtf8(raw))) {
            // The part before the colon is a place in the dictionary and is dropped; the example
            // yields zhong1 and zhong4.
            const qsizetype colon = entry.indexOf(QLatin1Char(':'));
            if (colon < 0)
                return false;
            for (const QString &s : entry.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                appendUnique(get().dictionaryReadings, toneDigitFromMarked(s));
        }
    } else if (field == "kDefinition") {
        for (const QString &d : QString::fromUtf8(raw).split(QLatin1Char(';')))
            appendUnique(get().definitions, d.trimmed());
    } else if (field == "kCantonese") {
        get().cantonese = words(QString::fromUtf8(raw));
    } else if (field == "kHangul") {
        UnihanChar &c = get();
        // kHangul replaces whatever is there, while kKorean below fills in only an empty list, so
        // kHangul wins in either order of the lines.
        c.korean.clear();
        for (const QString &w : words(QString::fromUtf8(raw)))
            appendUnique(c.korean, w.section(QLatin1Char(':'), 0, 0));
    } else if (field == "kKorean") {
        if (get().korean.isEmpty())
            get().korean = words(QString::fromUtf8(raw));
    } else if (field == "kJapaneseOn") {
        get().japaneseOn = words(QString::fromUtf8(raw));
    } else if (field == "kJapaneseKun") {
        get().japaneseKun = words(QString::fromUtf8(raw));
    } else if (field == "kTang") {
        for (QString w : words(QString::fromUtf8(raw))) {
            w.remove(QLatin1Char('*'));
            appendUnique(get().tang, w);
        }
    } else if (field == "kFrequency") {
        bool ok = false;
        const int f = raw.toInt(&ok);
        if (!ok || f < 1 || f > 5)
            return false;
        get().frequency = f;
    } else if (field == "kHanyuPinlu") {
        // "rén(16866) ren(280)"
        UnihanChar &c = get();
        c.everyday = true;
        c.readingCounts.clear();
        for (const QString &token : words(QString::fromUtf8(raw))) {
            const qsizetype open = token.indexOf(QLatin1Char('('));
            bool ok = false;
            // In "ren(280)" the bracket is at 3 and the size is 8, so three characters from 4 on
            // are the count. A token of another shape leaves ok false and is refused below.
            const int count = open > 0 && token.endsWith(QLatin1Char(')'))
                                  ? token.mid(open + 1, token.size() - open - 2).toInt(&ok)
                                  : 0;
            if (!ok || count < 0)
                return false;
            // The example gives ren2 the count 16866 and ren5 the count 280. Counts are added up
            // when two tokens lead to the same key, for instance by differing only in case.
            c.readingCounts[toneDigitFromMarked(token.left(open)).toLower()] += count;
        }
    } else if (field == "kSimplifiedVariant") {
        get().simplified = firstOtherVariant(raw, unit);
    } else if (field == "kTraditionalVariant") {
        // traditional leaves out the character itself, but the list keeps it, because
        // preferTraditionalForms() must be able to find that the character is its own most used
        // form.
        UnihanChar &c = get();
        c.traditional = firstOtherVariant(raw, unit);
        c.traditionalVariants.clear();
        for (const QByteArray &token : raw.split(' '))
            if (const long cp = codePoint(token); cp > 0 && cp <= 0xFFFF)
                c.traditionalVariants.append(static_cast<char16_t>(cp));
    }
    return true;
}

void Unihan::finish()
{
    for (auto it = m_chars.begin(); it != m_chars.end();) {
        UnihanChar &c = it.value();
        // Dictionary readings wait until now so that those of kMandarin stand in front, whatever
        // the order of the lines, and repeats are left out.
        for (const QString &r : std::as_const(c.dictionaryReadings))
            appendUnique(c.mandarin, r);
        c.dictionaryReadings.clear();
        // Variants or stroke counts alone do not keep a record. erase returns the next position,
        // so the iterator moves on in just one of the branches.
        if (c.radicalStrokes.isEmpty() && c.mandarin.isEmpty() && c.definitions.isEmpty())
            it = m_chars.erase(it);
        else
            ++it;
    }
}

// The outer key of uses is the character, the inner one a traditional form with its count. The
// variants must be loaded before this is called.
void Unihan::preferTraditionalForms(const QHash<char16_t, QHash<char16_t, int>> &uses)
{
    for (auto it = m_chars.begin(); it != m_chars.end(); ++it) {
        UnihanChar &c = it.value();
        const auto counted = uses.constFind(it.key());
        // With fewer than two forms there is nothing to choose, and without counts the form from
        // the source stays.
        if (c.traditionalVariants.size() < 2 || counted == uses.constEnd())
            continue;
        char16_t best = 0;
        int bestUses = 0;
        // With counts of 3, 10 and 10 the second form wins, since a tie does not replace the
        // earlier one. A form other than the character itself also needs a record here.
        for (char16_t form : std::as_const(c.traditionalVariants))
            if (const int n = counted->value(form); n > bestUses && (form == it.key() || m_chars.contains(form))) {
                best = form;
                bestUses = n;
            }
        // If no form was counted, the earlier choice stays. A character that is its own best form
        // gets 0, as if it had no other.
        if (bestUses > 0)
            c.traditional = best == it.key() ? 0 : best;
    }
}

bool Unihan::load(const QString &dir, QString *error)
{
    m_chars.clear();
    m_malformed = 0;
    for (const char *name : {"Unihan_IRGSources", "Unihan_Readings", "Unihan_Variants", "Unihan_DictionaryLikeData"}) {
        const QString file = findSourceFile(dir, QString::fromLatin1(name));
        if (file.isEmpty() && qstrcmp(name, "Unihan_DictionaryLikeData") == 0)
            continue; // frequencies only order the words
        if (file.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1/%2.txt(.bz2) is missing: install the Debian package unicode-data")
                             .arg(dir, QString::fromLatin1(name));
            return false;
        }
        QList<QByteArray> lines;
        if (!readLines(file, lines, error))
            return false;
        // Malformed lines are only counted; they do not stop the load.
        for (const QByteArray &line : lines)
            if (!addLine(line))
                ++m_malformed;
    }
    // Has to wait for the last file, because the fields of one character are spread over several
    // and a record dropped early would lose those already read.
    finish();
    return true;
}

} // namespace brivola::refdata

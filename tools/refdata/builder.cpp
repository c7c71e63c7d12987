#include "builder.h"

#include "cedict.h"
#include "pinyinforms.h"
#include "sqlfile.h"
#include "strokesource.h"
#include "strokes/strokecode.h"
#include "textsource.h"
#include "unihan.h"

#include "common/referenceschema.h"
#include "translator/entryorder.h"
#include "common/shippedtables.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace brivola::refdata {

namespace {

QString hexCode(char16_t unit)
{
    return QStringLiteral("&H") + QStringLiteral("%1").arg(static_cast<unsigned>(unit), 4, 16, QLatin1Char('0')).toUpper();
}

int charNumber(char16_t unit) { return static_cast<std::int16_t>(unit); }

QVariant codeOrNull(char16_t unit) { return unit ? QVariant(hexCode(unit)) : QVariant(QMetaType(QMetaType::QString)); }
QVariant numberOrNull(char16_t unit) { return unit ? QVariant(charNumber(unit)) : QVariant(QMetaType(QMetaType::Int)); }

QString outFile(const BuildOptions &o, const char *name) { return QDir(o.outDir).filePath(QString::fromLatin1(name)); }

// ---- characters ---------------------------------------------------------------------------

bool buildCharacters(const BuildOptions &o, const Unihan &unihan, const QHash<char16_t, QString> &animations,
                     BuildReport &report, QString *error)
{
    SqlFile file(outFile(o, ReferenceSchema::CharacterFileName));
    if (!file.open(error) || !file.execAll(ReferenceSchema::CharacterStatements, error))
        return false;
    QSqlQuery *chinese = file.prepare(QStringLiteral(
        "INSERT INTO chinese (chineseid, nummer, teckenkod, forenklaform, traditionellform, kinesisktradikal, summa, "
        "strokeorder, strokeanimation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), error);
    struct Side {
        const char *table;
        QStringList UnihanChar::*values;
        QSqlQuery *insert = nullptr;
    };
    Side sides[] = {{"pinyin", &UnihanChar::mandarin},       {"transl", &UnihanChar::definitions},
                    {"korean", &UnihanChar::korean},         {"on", &UnihanChar::japaneseOn},
                    {"kun", &UnihanChar::japaneseKun},       {"cantonese", &UnihanChar::cantonese},
                    {"tang", &UnihanChar::tang}};
    for (Side &s : sides) {
        const QString table = QString::fromLatin1(s.table);
        const QString column = table == QLatin1String("transl") ? QStringLiteral("transls") : table;
        s.insert = file.prepare(QStringLiteral("INSERT INTO \"%1\" (chineseid, \"%2\") VALUES (?, ?)").arg(table, column), error);
        if (!s.insert)
            return false;
    }
    if (!chinese)
        return false;
    int id = 0;
    for (auto it = unihan.chars().constBegin(); it != unihan.chars().constEnd(); ++it) {
        const UnihanChar &c = it.value();
        ++id;
        const QVariant radical = c.radicalStrokes.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.radicalStrokes);
        const QVariant strokes = c.totalStrokes > 0 ? QVariant(c.totalStrokes) : QVariant(QMetaType(QMetaType::Int));
        const auto animation = animations.constFind(it.key());
        const QVariant page = animation != animations.constEnd() ? QVariant(*animation) : QVariant(QMetaType(QMetaType::QString));
        // The stroke codes of the lookup by drawing, derived as the program's own rebuild does.
        const QString code = animation != animations.constEnd() ? DeriveStrokeCode(*animation) : QString();
        const QVariant strokeOrder = code.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(code);
        if (!file.run(chinese, {id, charNumber(it.key()), hexCode(it.key()), codeOrNull(c.simplified),
                                codeOrNull(c.traditional), radical, strokes, strokeOrder, page}, error))
            return false;
        if (animation != animations.constEnd())
            ++report.animations;
        for (const Side &s : sides)
            for (const QString &v : c.*(s.values)) {
                if (!file.run(s.insert, {id, v}, error))
                    return false;
                ++report.characterValues;
            }
        ++report.characters;
    }
    return file.finish(error);
}

// ---- words, measure words -----------------------------------------------------------------

struct MeasureWord {
    char16_t unit = 0;
    QString pinyin; // tone digits
    int uses = 0;
    struct ExampleWord {
        QString simplified;
        QString pinyin3;
        QString meaning;
    };
    QList<ExampleWord> examples;
};

constexpr int kExamplesPerMeasureWord = 8;

struct WordResult {
    QHash<QString, MeasureWord> measureWords;   // key: character + "|" + lower-case pinyin
    QHash<QString, QStringList> singleMeanings; // same key: meanings of one-character entries
};

// A meaning that only points elsewhere ("variant of ...", "see ...", "surname ...").
bool isCrossReference(const QString &meaning)
{
    static const char *const prefixes[] = {"variant of", "old variant of", "archaic variant of", "Japanese variant of",
                                           "erhua variant of", "see ", "used in ", "surname ", "abbr. for ",
                                           "(archaic)", "(old)", "(literary)", "(Cantonese)", "(Tw)"};
    for (const char *p : prefixes)
        if (meaning.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// A meaning that only sends the reader elsewhere or names another pronunciation: it says nothing
// of its own about how much the entry is used.
bool isPointer(const QString &meaning)
{
    static const char *const prefixes[] = {"see ", "also pr.", "Taiwan pr.", "variant of", "also written", "same as"};
    for (const char *p : prefixes)
        if (meaning.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// What the word list says about one entry: its senses (a classifier note counts as one sense,
// pointers to other entries as none).
int senseCount(const CedictEntry &e)
{
    int n = e.classifiers.isEmpty() ? 0 : 1;
    for (const QString &m : e.meanings)
        if (!isPointer(m))
            ++n;
    return n;
}

int neutralSyllables(const QString &pinyin)
{
    int n = 0;
    for (const QString &syllable : pinyin.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (syllable.endsWith(QLatin1Char('5')))
            ++n;
    return n;
}

// How strongly the corpus counts of Unihan (kHanyuPinlu) speak for reading the simplified
// characters `simplified` as `pinyin`: the sum over the syllables of the logarithm of the share of
// the character's uses read so (a character without counts says nothing). A neutral tone that the
// word list writes in a word of several characters counts as a corpus twenty times as large: the
// word list writes it where the word is spoken so, which the counts of the single character do
// not show.
double readingEvidence(const Unihan &unihan, const QString &simplified, const QString &pinyin)
{
    constexpr double kNeutralWritten = 20.0;
    const QStringList syllables = pinyin.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (syllables.size() != simplified.size())
        return 0;
    double evidence = 0;
    for (qsizetype i = 0; i < syllables.size(); ++i) {
        if (simplified.size() > 1 && syllables.at(i).endsWith(QLatin1Char('5')))
            evidence += std::log(kNeutralWritten);
        const UnihanChar *c = unihan.find(simplified.at(i).unicode());
        if (!c || c->readingCounts.isEmpty())
            continue;
        int total = 0;
        for (int n : c->readingCounts)
            total += n;
        evidence += std::log((c->readingCounts.value(syllables.at(i)) + 0.5) / (total + 0.5));
    }
    return evidence;
}

// A sense that names something a measure word counts: not a verb ("to ..."), a classifier, a
// particle or an affix, nor a cross-reference.
bool namesAThing(const QString &meaning)
{
    if (meaning.startsWith(QLatin1String("to "), Qt::CaseInsensitive) || isCrossReference(meaning) || isPointer(meaning))
        return false;
    for (const char *grammar : {"classifier", "particle", "suffix", "prefix"})
        if (meaning.contains(QLatin1String(grammar), Qt::CaseInsensitive))
            return false;
    return true;
}

// The sense of an entry that its classifier note counts; empty when that is no thing. The word
// list writes the note after the senses it belongs to (会 "can/.../union/group/association/CL:个"),
// so the sense is the one right before the note, or the first one when every sense up to the note
// names a thing (东西 "thing/stuff/person/CL:个" is shown as "thing").
QString countedSense(const CedictEntry &e)
{
    if (e.classifierAt <= 0 || e.classifierAt > e.meanings.size())
        return {};
    const QString &last = e.meanings.at(e.classifierAt - 1);
    if (!namesAThing(last))
        return {};
    for (int i = 0; i < e.classifierAt; ++i)
        if (!namesAThing(e.meanings.at(i)))
            return last;
    return e.meanings.first();
}

QString measureKey(QChar c, const QString &pinyin) { return QString(c) + QLatin1Char('|') + pinyin.toLower(); }

// Per simplified character, how often each traditional character stands in its place in the
// word list's entries. Proper nouns do not count: place and family names keep old forms (the 里
// of 公里 and of many places against the 裡 of 这里 and 里面) that everyday text does not use.
QHash<char16_t, QHash<char16_t, int>> traditionalUses(const QList<QByteArray> &lines)
{
    QHash<char16_t, QHash<char16_t, int>> uses;
    CedictEntry e;
    for (const QByteArray &line : lines)
        if (parseCedictLine(line, e) == CedictLine::Entry && e.simplified.size() == e.traditional.size()
            && !e.pinyin.at(0).isUpper())
            for (qsizetype i = 0; i < e.simplified.size(); ++i)
                ++uses[e.simplified.at(i).unicode()][e.traditional.at(i).unicode()];
    return uses;
}

bool buildWords(const BuildOptions &o, const Unihan &unihan, const QList<QByteArray> &lines, BuildReport &report,
                WordResult &result, QString *error)
{
    SqlFile file(outFile(o, ReferenceSchema::WordFileName));
    if (!file.open(error) || !file.execAll(ReferenceSchema::WordStatements, error))
        return false;
    QSqlQuery *word = file.prepare(QStringLiteral(
        "INSERT INTO chinese (chinaid, chinese, pinyin, pinyin3, chineseunicode, chineseunicodesimp, chinesecode) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"), error);
    QSqlQuery *meaning = file.prepare(QStringLiteral("INSERT INTO transl (chinaid, transls) VALUES (?, ?)"), error);
    if (!word || !meaning)
        return false;
    // Accepted entries, put in an order that shows common words first: the searches return rows in
    // the order of the file, and a one-result view shows the first match.
    struct Accepted {
        CedictEntry entry;
        QString key;
        int commonness = 0; // of the rarest character
        bool weak = false;  // proper noun, or only a cross-reference
        bool usual = false; // a character's entry with its usual reading
    };
    std::vector<Accepted> accepted;
    accepted.reserve(lines.size());
    for (const QByteArray &line : std::as_const(lines)) {
        Accepted a;
        const CedictLine kind = parseCedictLine(line, a.entry);
        if (kind == CedictLine::Comment)
            continue;
        if (kind == CedictLine::Malformed) {
            ++report.cedictMalformed;
            continue;
        }
        const CedictEntry &e = a.entry;
        a.key.reserve(e.traditional.size() * 6);
        bool known = true;
        for (QChar c : e.traditional) {
            if (c.isSurrogate() || !unihan.contains(c.unicode())) {
                known = false;
                break;
            }
            a.key += hexCode(c.unicode());
            a.commonness = std::max(a.commonness, unihan.commonness(c.unicode()));
        }
        if (!known) {
            ++report.wordsSkipped;
            continue;
        }
        a.weak = e.meanings.isEmpty() || e.pinyin.at(0).isUpper() || isCrossReference(e.meanings.first());
        // Of the entries of one character, the one with the character's usual reading comes first:
        // a text's 说 is read shuo1 rather than shui4, the reading its first entry would give.
        if (e.traditional.size() == 1)
            if (const UnihanChar *c = unihan.find(e.traditional.at(0).unicode()); c && !c->mandarin.isEmpty())
                a.usual = c->mandarin.first().compare(e.pinyin, Qt::CaseInsensitive) == 0;
        accepted.push_back(std::move(a));
    }
    std::stable_sort(accepted.begin(), accepted.end(), [](const Accepted &a, const Accepted &b) {
        if (a.commonness != b.commonness)
            return a.commonness < b.commonness;
        if (a.weak != b.weak)
            return !a.weak;
        if (a.usual != b.usual)
            return a.usual;
        return a.entry.traditional.size() < b.entry.traditional.size();
    });

    // Puts the entries of one word (each with its Accepted as `entry`) in the order the program
    // tells them for the text `text` (EntryOrder), keeping the order they have where it says nothing.
    auto inEntryOrder = [](auto &word, const QString &text) {
        QList<EntryOrder::Entry> told;
        for (size_t k = 0; k < word.size(); ++k) {
            const CedictEntry &e = word[k].entry.entry;
            told.append({int(k), word[k].entry.key, e.simplified, e.traditional, e.pinyin, e.meanings});
        }
        EntryOrder::sort(told, text, QString());
        std::remove_reference_t<decltype(word)> reordered;
        reordered.reserve(word.size());
        for (const EntryOrder::Entry &e : std::as_const(told))
            reordered.push_back(std::move(word[size_t(e.id)]));
        word = std::move(reordered);
    };

    // A word of several characters with several readings: the look-ups take its first entry, and
    // the word list puts the full-tone reading first (东西 dong1 xi1 "east and west" before
    // dong1 xi5 "thing"). The everyday reading is the one the word list says most about; among
    // entries it says as much about, the one with more neutral-tone syllables, as the word is
    // spoken. The entries of one word trade places among themselves; cross-references and proper
    // nouns stay behind the others.
    QHash<QString, std::vector<size_t>> readings;
    for (size_t i = 0; i < accepted.size(); ++i)
        if (accepted[i].entry.traditional.size() > 1)
            readings[accepted[i].key].push_back(i);
    for (const std::vector<size_t> &places : std::as_const(readings)) {
        if (places.size() < 2)
            continue;
        struct Reading {
            Accepted entry;
            bool weak;
            int senses;
            int neutral;
        };
        std::vector<Reading> word;
        for (size_t i : places) {
            Accepted &a = accepted[i];
            const bool weak = a.weak;
            const int senses = senseCount(a.entry);
            const int neutral = neutralSyllables(a.entry.pinyin);
            word.push_back({std::move(a), weak, senses, neutral});
        }
        std::stable_sort(word.begin(), word.end(), [](const Reading &a, const Reading &b) {
            if (a.weak != b.weak)
                return !a.weak;
            if (a.senses != b.senses)
                return a.senses > b.senses;
            return a.neutral > b.neutral;
        });
        // Then as the program tells a word's entries: a reading that another entry of the word
        // points to first, one that an entry names as its other pronunciation after that entry
        // (大都 dà dōu "for the most part, also pr. [da4 du1]" before dà dū).
        inEntryOrder(word, word.front().entry.entry.traditional);
        for (size_t k = 0; k < places.size(); ++k)
            accepted[places[k]] = std::move(word[k].entry);
    }

    // The entries written with the same simplified characters and read differently: the text a
    // learner reads does not say which reading is meant, and the program tells the reading the
    // dictionary gives first. That is the everyday one, by the corpus counts of each reading of
    // the characters (Unihan kHanyuPinlu: 得 is de far more often than dé, 人 rén rather than
    // ren) weighed with what the word list says: of a longer word, the reading it says more
    // about first, and a neutral tone it writes counts as a corpus twenty times as large would
    // (多少 duōshao "how much", though 少 is read shǎo three times as often as shao; but 女人
    // nǚrén "woman", 人 being read ren once in sixty).
    QHash<QString, std::vector<size_t>> spellings;
    for (size_t i = 0; i < accepted.size(); ++i)
        spellings[accepted[i].entry.simplified].push_back(i);
    for (auto it = spellings.cbegin(); it != spellings.cend(); ++it) {
        const std::vector<size_t> &places = it.value();
        if (places.size() < 2)
            continue;
        QSet<QString> distinct;
        for (size_t i : places)
            distinct.insert(accepted[i].entry.pinyin.toLower());
        if (distinct.size() < 2)
            continue;
        struct Reading {
            Accepted entry;
            int senses;
            double evidence;
        };
        auto firstReading = [](const auto &entries, auto accepted) {
            for (const auto &e : entries)
                if (!accepted(e).weak)
                    return accepted(e).entry.pinyin.toLower();
            return accepted(entries.front()).entry.pinyin.toLower();
        };
        const QString before = firstReading(places, [&](size_t i) -> const Accepted & { return accepted[i]; });
        // A lone character's uses inside longer words count too, and a text's longer words are
        // found as words: its usual reading (first in Unihan) keeps its place unless the corpus
        // reads it another way at least twice as often (长 stays cháng, 得 becomes de).
        const bool lone = it.key().size() == 1;
        std::vector<Reading> word;
        for (size_t i : places) {
            Accepted &a = accepted[i];
            const int senses = senseCount(a.entry);
            double evidence = readingEvidence(unihan, a.entry.simplified, a.entry.pinyin);
            if (lone && a.entry.pinyin.toLower() == before)
                evidence += std::log(2.0);
            word.push_back({std::move(a), senses, evidence});
        }
        std::stable_sort(word.begin(), word.end(), [lone](const Reading &a, const Reading &b) {
            if (a.entry.weak != b.entry.weak)
                return !a.entry.weak;
            if (!lone && a.senses != b.senses)
                return a.senses > b.senses;
            return a.evidence > b.evidence;
        });
        inEntryOrder(word, it.key());
        if (firstReading(word, [](const Reading &r) -> const Accepted & { return r.entry; }) != before)
            ++report.readingsChosen;
        std::vector<size_t> sortedPlaces = places;
        std::sort(sortedPlaces.begin(), sortedPlaces.end());
        for (size_t k = 0; k < sortedPlaces.size(); ++k)
            accepted[sortedPlaces[k]] = std::move(word[k].entry);
    }

    int id = 0;
    for (const Accepted &a : accepted) {
        const CedictEntry &e = a.entry;
        ++id;
        const QString pinyin3 = toneMarkFromDigits(e.pinyin);
        if (!file.run(word, {id, a.key, e.pinyin, pinyin3, e.traditional, e.simplified, a.key}, error))
            return false;
        for (const QString &m : e.meanings) {
            if (!file.run(meaning, {id, m}, error))
                return false;
            ++report.meanings;
        }
        ++report.words;

        if (e.simplified.size() == 1)
            result.singleMeanings[measureKey(e.simplified.at(0), e.pinyin)] += e.meanings;
        const QString sense = e.classifiers.isEmpty() ? QString() : countedSense(e);
        for (const Classifier &cl : e.classifiers) {
            if (cl.simplified.size() != 1 || cl.simplified.at(0).isSurrogate())
                continue;
            MeasureWord &mw = result.measureWords[measureKey(cl.simplified.at(0), cl.pinyin)];
            mw.unit = cl.simplified.at(0).unicode();
            mw.pinyin = cl.pinyin;
            ++mw.uses;
            if (mw.examples.size() < kExamplesPerMeasureWord && !sense.isEmpty())
                mw.examples.append({e.simplified, pinyin3, sense});
        }
    }
    return file.execAll(ReferenceSchema::WordSearchStatements, error) && file.finish(error);
}

// ---- radicals -----------------------------------------------------------------------------

struct Radical {
    int id = 0;
    char16_t unit = 0; // the unified ideograph that shows the radical
    QString meaning;
    QList<char16_t> variants;
};

// Well-known variant shapes of radicals as they appear inside characters (unified ideographs).
const struct {
    int id;
    char16_t forms[2];
} kVariantForms[] = {
    {9, {0x4EBB}},          {18, {0x5202}},  {26, {0x353E}},  {47, {0x5DDD}},  {58, {0x5F51}},
    {61, {0x5FC4, 0x38FA}}, {64, {0x624C}},  {66, {0x6535}},  {71, {0x65E1}},  {78, {0x6B7A}},
    {85, {0x6C35, 0x6C3A}}, {86, {0x706C}},  {87, {0x722B}},  {93, {0x725C}},  {94, {0x72AD}},
    {96, {0x738B}},         {113, {0x793B}}, {122, {0x7F52, 0x7F53}}, {125, {0x8002}},
    {130, {0x6708}},        {140, {0x8279}}, {145, {0x8864}}, {146, {0x897F}}, {162, {0x8FB6}},
    {163, {0x961D}},        {170, {0x961D}},
};

bool readRadicals(const BuildOptions &o, QList<Radical> &radicals, BuildReport &report, QString *error)
{
    QList<QByteArray> lines;
    const QString radicalsFile = QDir(o.unicodeDir).filePath(QStringLiteral("CJKRadicals.txt"));
    if (!QFile::exists(radicalsFile)) {
        if (error)
            *error = QStringLiteral("%1 is missing: install the Debian package unicode-data").arg(radicalsFile);
        return false;
    }
    if (!readLines(radicalsFile, lines, error))
        return false;
    QMap<int, Radical> byId;
    QMap<int, char16_t> simplifiedForms;
    for (const QByteArray &raw : std::as_const(lines)) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split(';');
        bool okId = false, okUnit = false;
        QByteArray number = parts.value(0).trimmed();
        const bool primed = number.endsWith('\'');
        number.replace("'", "");
        const int id = number.toInt(&okId);
        const uint unit = parts.value(2).trimmed().toUInt(&okUnit, 16);
        if (parts.size() != 3 || !okId || !okUnit || id < 1 || id > 214 || unit == 0 || unit > 0xFFFF) {
            ++report.radicalLinesMalformed;
            continue;
        }
        if (primed) {
            simplifiedForms.insert(id, static_cast<char16_t>(unit));
        } else {
            byId[id].id = id;
            byId[id].unit = static_cast<char16_t>(unit);
        }
    }
    // Meanings from the character names of the Kangxi Radicals block: "KANGXI RADICAL TANNED LEATHER".
    const QString namesFile = QDir(o.unicodeDir).filePath(QStringLiteral("UnicodeData.txt"));
    if (!readLines(namesFile, lines, error)) {
        if (error)
            *error += QStringLiteral(" (install the Debian package unicode-data)");
        return false;
    }
    for (const QByteArray &line : std::as_const(lines)) {
        if (!line.startsWith("2F"))
            continue;
        const QList<QByteArray> parts = line.split(';');
        bool ok = false;
        const uint cp = parts.value(0).toUInt(&ok, 16);
        const QByteArray prefix = "KANGXI RADICAL ";
        if (!ok || cp < 0x2F00 || cp > 0x2FD5 || !parts.value(1).startsWith(prefix))
            continue;
        const int id = static_cast<int>(cp - 0x2F00) + 1;
        if (byId.contains(id))
            byId[id].meaning = QString::fromLatin1(parts.value(1).mid(prefix.size())).toLower();
    }
    for (const auto &v : kVariantForms)
        if (byId.contains(v.id))
            for (char16_t f : v.forms)
                if (f)
                    byId[v.id].variants.append(f);
    for (auto it = simplifiedForms.constBegin(); it != simplifiedForms.constEnd(); ++it)
        if (byId.contains(it.key()) && !byId[it.key()].variants.contains(it.value()))
            byId[it.key()].variants.append(it.value());
    radicals = byId.values();
    return true;
}

bool buildRadicals(const BuildOptions &o, const Unihan &unihan, const QList<Radical> &radicals, BuildReport &report,
                   QString *error)
{
    SqlFile file(outFile(o, ReferenceSchema::RadicalFileName));
    if (!file.open(error) || !file.execAll(ReferenceSchema::RadicalStatements, error))
        return false;
    QSqlQuery *insert = file.prepare(QStringLiteral(
        "INSERT INTO radicals (id, radical, radicalpinyin, radicalmeaning, strokes, altform1, altform2) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"), error);
    if (!insert)
        return false;
    for (const Radical &r : radicals) {
        const UnihanChar *c = unihan.find(r.unit);
        const QVariant pinyin = c && !c->mandarin.isEmpty() ? QVariant(c->mandarin.first()) : QVariant();
        const QVariant strokes = c && c->totalStrokes > 0 ? QVariant(c->totalStrokes) : QVariant();
        if (!file.run(insert, {r.id, charNumber(r.unit), pinyin, r.meaning, strokes, numberOrNull(r.variants.value(0)),
                               numberOrNull(r.variants.value(1))}, error))
            return false;
        ++report.radicals;
    }
    return file.finish(error);
}

// ---- seed word database -------------------------------------------------------------------

struct ShortText {
    QString level, name, text;
};

// "[Level] Name" starts a text; the lines up to the next header are its text (CR LF between lines).
bool readShortTexts(const QString &path, QList<ShortText> &texts, QString *error)
{
    if (path.isEmpty())
        return true;
    QList<QByteArray> lines;
    if (!readLines(path, lines, error))
        return false;
    for (const QByteArray &raw : std::as_const(lines)) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        if (line.startsWith(QLatin1Char('[')) && close > 1) {
            texts.append({line.mid(1, close - 1).trimmed(), line.mid(close + 1).trimmed(), QString()});
        } else if (!texts.isEmpty() && !line.trimmed().isEmpty()) {
            QString &t = texts.last().text;
            if (!t.isEmpty())
                t += QStringLiteral("\r\n");
            t += line.trimmed();
        }
    }
    return true;
}

QString charCodeList(const QString &text)
{
    QString out;
    for (QChar c : text)
        out += QString::number(charNumber(c.unicode())) + QLatin1Char(':');
    return out;
}

// Meanings of a measure word: its classifier senses when the word list has them, else all.
QString measureMeaning(const QStringList &meanings)
{
    QStringList classifierSenses;
    for (const QString &m : meanings)
        if (m.startsWith(QLatin1String("classifier"), Qt::CaseInsensitive))
            classifierSenses.append(m);
    return (classifierSenses.isEmpty() ? meanings : classifierSenses).join(QStringLiteral(", "));
}

bool buildSeedWordDatabase(const BuildOptions &o, const Unihan &unihan, const QList<Radical> &radicals,
                           const WordResult &words, BuildReport &report, QString *error)
{
    SqlFile file(outFile(o, "dralmen.db"));
    if (!file.open(error))
        return false;
    const ShippedTables::Table *tables[] = {&ShippedTables::PileCombinations, &ShippedTables::Countnr,
                                            &ShippedTables::Radicallist,      &ShippedTables::MeasureWords,
                                            &ShippedTables::Example,          &ShippedTables::ShortTexts};
    for (const ShippedTables::Table *t : tables)
        if (!file.exec(QStringLiteral("CREATE TABLE \"%1\" (%2").arg(QString::fromLatin1(t->name), QString::fromLatin1(t->columns)),
                       error))
            return false;
    if (!file.execAll(ShippedTables::Indexes, error))
        return false;

    QSqlQuery *radical = file.prepare(QStringLiteral(
        "INSERT INTO radicallist (radical, radicalcode, radicalpinyin, radicalmeaning, altversion1, altversion2, "
        "altversion3, id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), error);
    QSqlQuery *measure = file.prepare(QStringLiteral(
        "INSERT INTO measure_words (id, chinese, chinesechars, pinyin, translations) VALUES (?, ?, ?, ?, ?)"), error);
    QSqlQuery *example = file.prepare(QStringLiteral(
        "INSERT INTO Example (mid, word, pinyin, meaning) VALUES (?, ?, ?, ?)"), error);
    QSqlQuery *text = file.prepare(QStringLiteral(
        "INSERT INTO shorttexts (chinesetext, textnames, levels) VALUES (?, ?, ?)"), error);
    if (!radical || !measure || !example || !text)
        return false;

    for (const Radical &r : radicals) {
        const UnihanChar *c = unihan.find(r.unit);
        const QVariant pinyin = c && !c->mandarin.isEmpty() ? QVariant(c->mandarin.first()) : QVariant();
        if (!file.run(radical, {charNumber(r.unit), hexCode(r.unit), pinyin, r.meaning, numberOrNull(r.variants.value(0)),
                                numberOrNull(r.variants.value(1)), numberOrNull(r.variants.value(2)), r.id}, error))
            return false;
    }

    // Measure words, the most used first.
    QList<const MeasureWord *> order;
    for (const MeasureWord &mw : words.measureWords)
        if (unihan.contains(mw.unit))
            order.append(&mw);
    std::sort(order.begin(), order.end(), [](const MeasureWord *a, const MeasureWord *b) {
        return a->uses != b->uses ? a->uses > b->uses : (a->unit != b->unit ? a->unit < b->unit : a->pinyin < b->pinyin);
    });
    int id = 0;
    for (const MeasureWord *mw : std::as_const(order)) {
        ++id;
        const QString key = measureKey(QChar(mw->unit), mw->pinyin);
        if (!file.run(measure, {id, charCodeList(QString(QChar(mw->unit))), QString(QChar(mw->unit)),
                                toneMarkFromDigits(mw->pinyin), measureMeaning(words.singleMeanings.value(key))},
                      error))
            return false;
        ++report.measureWords;
        for (const MeasureWord::ExampleWord &ex : mw->examples) {
            if (!file.run(example, {id, charCodeList(ex.simplified), ex.pinyin3, ex.meaning}, error))
                return false;
            ++report.examples;
        }
    }

    QList<ShortText> texts;
    if (!readShortTexts(o.shortTextsPath, texts, error))
        return false;
    for (const ShortText &t : std::as_const(texts)) {
        if (!file.run(text, {t.text, t.name, t.level}, error))
            return false;
        ++report.shortTexts;
    }
    return file.finish(error);
}

} // namespace

QString BuildReport::summary() const
{
    QString s = QStringLiteral("characters: %1 (%2 readings and meanings, %3 malformed source lines skipped)\n")
                    .arg(characters).arg(characterValues).arg(unihanMalformed);
    if (withWords)
        s += QStringLiteral("words: %1 with %2 meanings (%3 malformed lines skipped, %4 entries with characters "
                            "outside the character database left out)\n")
                 .arg(words).arg(meanings).arg(cedictMalformed).arg(wordsSkipped)
             + QStringLiteral("words of several readings whose first reading the corpus counts changed: %1\n")
                   .arg(readingsChosen);
    else
        s += QStringLiteral("words: none (no CC-CEDICT word list given)\n");
    if (withAnimations)
        s += QStringLiteral("stroke animations: %1 (%2 stroke-data files skipped)\n").arg(animations).arg(animationFilesSkipped);
    else
        s += QStringLiteral("stroke animations: none (no stroke data given)\n");
    s += QStringLiteral("radicals: %1 (%2 malformed lines skipped)\nmeasure words: %3 with %4 examples\nshort texts: %5\n")
             .arg(radicals).arg(radicalLinesMalformed).arg(measureWords).arg(examples).arg(shortTexts);
    return s;
}

bool buildReferenceData(const BuildOptions &options, BuildReport &report, QString *error)
{
    report = BuildReport{};
    if (!QDir().mkpath(options.outDir)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(options.outDir);
        return false;
    }
    Unihan unihan;
    if (!unihan.load(options.unicodeDir, error))
        return false;
    report.unihanMalformed = unihan.malformedLines();
    QHash<char16_t, QString> animations;
    if (!options.strokesDir.isEmpty()) {
        StrokeSourceReport strokes;
        if (!readStrokeAnimations(options.strokesDir, animations, strokes, error))
            return false;
        report.withAnimations = true;
        report.animationFilesSkipped = strokes.skipped;
        for (auto it = animations.constBegin(); it != animations.constEnd(); ++it)
            if (!unihan.contains(it.key()))
                ++report.animationFilesSkipped;
    }
    QList<QByteArray> lines;
    if (!options.cedictPath.isEmpty()) {
        if (!readLines(options.cedictPath, lines, error))
            return false;
        report.withWords = true;
        unihan.preferTraditionalForms(traditionalUses(lines));
    }
    QList<Radical> radicals;
    WordResult words;
    return readRadicals(options, radicals, report, error) && buildCharacters(options, unihan, animations, report, error)
           && buildWords(options, unihan, lines, report, words, error) && buildRadicals(options, unihan, radicals, report, error)
           && buildSeedWordDatabase(options, unihan, radicals, words, report, error);
}

} // namespace brivola::refdata

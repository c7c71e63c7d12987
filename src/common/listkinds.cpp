/*
 * Sorts catalogue rows into kinds of list and checks names for new lists and categories. The list
 * queries share one catalogue scan and differ only in the test they hand to it. A new name passes
 * first through checks on its text, then the reserved names, then the database, and the first
 * problem found is the one reported. Look-alike keys and script mixes are worked out separately,
 * from the text alone, with ICU. The ICU text helpers share one buffer routine, and the spoof
 * checker is opened once and kept.
 */
#include "common/listkinds.h"

#include "common/commontexts.h"
#include "common/worddatabase.h"
#include "platform/database.h"

#include <QSet>
#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

namespace brivola::ListKinds {

namespace {
// Only the first argument is trimmed, so the literal has to be written without blanks around it.
bool same(const QString &a, const char *b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// The learner's text of why a name cannot name a list or category.
QString problemText(const char *text) { return QString::fromUtf8(text); }
} // namespace

// Names are tested before categories: "PileCombinations" filed under "Dialogues" is still
// Reserved. Whatever matches nothing is Study, which takes in "System", an empty category and
// every category the learner makes up.
ListKind kindOf(const QString &category, const QString &list)
{
    if (same(list, "Measure_words") || same(list, "PileCombinations") || same(list, "Categorylist"))
        return ListKind::Reserved;
    if (same(list, "Radicallist") || same(category, "Radicals"))
        return ListKind::Radical;
    if (same(category, "Dialogues"))
        return ListKind::Dialogue;
    if (same(category, "Texts"))
        return ListKind::Text;
    return ListKind::Study;
}

// The measure words are picked out by name first; after that the category alone decides between
// the study columns and all columns.
QString gridColumns(const QString &list, const QString &category)
{
    if (list == QLatin1String("Measure_words"))
        return QStringLiteral("id,chinesechars,pinyin,translations");
    if (isStudyCategory(category))
        return QStringLiteral("id,chinesechars,pinyin,translations,category,testdate,correct,wrong");
    return QStringLiteral("*");
}

bool isStudyCategory(const QString &category) { return kindOf(category) == ListKind::Study; }
bool isDialogueCategory(const QString &category) { return kindOf(category) == ListKind::Dialogue; }

namespace {
// The lists of the catalogue (catalogue order, each once, without the "@" placeholder) whose
// category and name pass `keep`.
template <typename Keep>
QStringList listsWhere(Database &db, Keep keep)
{
    QStringList out;
    if (auto q = db.query(QStringLiteral("select categoryname, listname from categories order by categoryname, listname")))
        while (q->next()) {
            const QString list = q->value(1).toString();
            // A row that fails the test does not use up the name: a list filed under "Dialogues"
            // and again under a study category is still found as a study list through its second
            // row. Duplicates are matched with letter case.
            if (!list.trimmed().isEmpty() && list != QLatin1String("@") && !out.contains(list)
                && keep(q->value(0).toString(), list))
                out << list;
        }
    return out;
}
} // namespace

QStringList catalogueLists(Database &db)
{
    return listsWhere(db, [](const QString &, const QString &) { return true; });
}

QStringList listsOfKind(Database &db, ListKind kind)
{
    return listsWhere(db, [kind](const QString &category, const QString &list) { return kindOf(category, list) == kind; });
}

// Both conditions count: "List1_Compounds" is a compounds table under "System", but an ordinary
// study list under a learner's category.
bool isCompoundsTable(const QString &category, const QString &list)
{
    return same(category, "System") && list.trimmed().endsWith(CompoundsSuffix, Qt::CaseInsensitive);
}

QStringList countedStudyLists(Database &db)
{
    // The second test is needed because kindOf sees "System" as a study category and so calls a
    // compounds table Study.
    return listsWhere(db, [](const QString &category, const QString &list) {
        return kindOf(category, list) == ListKind::Study && !isCompoundsTable(category, list);
    });
}

QStringList listsWithPiles(Database &db)
{
    // Compounds tables stay in this result, unlike in countedStudyLists. Of the reserved tables
    // only the mixed pile list is added, after the study lists.
    QStringList out = listsOfKind(db, ListKind::Study);
    for (const QString &list : listsOfKind(db, ListKind::Reserved))
        if (list.compare(QLatin1String("PileCombinations"), Qt::CaseInsensitive) == 0)
            out << list;
    return out;
}

QString newName(const QString &typed) { return typed.trimmed(); }

namespace {
// The pointer is borrowed from the string and holds only while that string lives unchanged.
const UChar *utf16(const QString &s) { return reinterpret_cast<const UChar *>(s.utf16()); }

// Runs an ICU function that writes UTF-16 into a buffer, growing the buffer when it is short.
template <typename Write>
QString icuText(qsizetype guess, Write write)
{
    QString out(std::max<qsizetype>(guess, 16), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int length = write(reinterpret_cast<UChar *>(out.data()), static_cast<int32_t>(out.size()), &status);
    // On overflow ICU returns the length it needs, so a second call with exactly that size is
    // enough. The status must be reset first, because ICU functions do nothing when handed a
    // failure. An exact fit leaves no room for a terminator, which ICU reports as a warning and
    // not as a failure. Any other error gives an empty string.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(length);
        status = U_ZERO_ERROR;
        length = write(reinterpret_cast<UChar *>(out.data()), static_cast<int32_t>(out.size()), &status);
    }
    if (U_FAILURE(status))
        return QString();
    out.resize(length);
    return out;
}

// Full folding can lengthen a text ("ß" becomes "ss"), hence the spare room in the guess; a longer
// result is handled by the second call in icuText.
QString fullCaseFold(const QString &s)
{
    return icuText(s.size() + 8, [&s](UChar *dest, int32_t capacity, UErrorCode *status) {
        return u_strFoldCase(dest, capacity, utf16(s), static_cast<int32_t>(s.size()), U_FOLD_CASE_DEFAULT, status);
    });
}

QString normalizedBy(const UNormalizer2 *normalizer, const QString &s)
{
    // Without a normalizer the text goes on as it is, so the look-alike keys still exist but match
    // fewer names.
    if (!normalizer)
        return s;
    return icuText(s.size() + 8, [&](UChar *dest, int32_t capacity, UErrorCode *status) {
        return unorm2_normalize(normalizer, utf16(s), static_cast<int32_t>(s.size()), dest, capacity, status);
    });
}

// ICU owns the instance returned here and in nfkcCaseFold; it must not be closed.
const UNormalizer2 *nfkc()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *n = unorm2_getNFKCInstance(&status);
    return U_SUCCESS(status) ? n : nullptr;
}

const UNormalizer2 *nfkcCaseFold()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *n = unorm2_getNFKCCasefoldInstance(&status);
    return U_SUCCESS(status) ? n : nullptr;
}

// One spoof checker for the whole program; its skeletons are read from any thread.
const USpoofChecker *spoofChecker()
{
    static const USpoofChecker *const checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker *c = uspoof_open(&status);
        if (U_FAILURE(status))
            return static_cast<USpoofChecker *>(nullptr);
        // Restricting the checks to this one matters to nameFormProblem, which runs uspoof_check
        // with the same checker. If opening fails, skeleton returns its input and that check is
        // skipped.
        uspoof_setChecks(c, USPOOF_INVISIBLE, &status);
        return U_SUCCESS(status) ? c : nullptr;
    }();
    return checker;
}

QString skeleton(const QString &s)
{
    const USpoofChecker *checker = spoofChecker();
    if (!checker)
        return s;
    return icuText(s.size() * 2 + 8, [&](UChar *dest, int32_t capacity, UErrorCode *status) {
        return uspoof_getSkeleton(checker, 0, utf16(s), static_cast<int32_t>(s.size()), dest, capacity, status);
    });
}

// Invisible formatting characters: format characters (joiners, direction marks, the soft hyphen)
// and the other characters Unicode asks to ignore when they cannot be shown, but not the
// variation selectors that choose a glyph (an emoji's colour form).
bool isInvisible(char32_t c)
{
    // Variation selectors are themselves default-ignorable, so they have to be excepted before the
    // property is asked.
    const bool variationSelector = (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
    return !variationSelector
           && (u_charType(static_cast<UChar32>(c)) == U_FORMAT_CHAR
               || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT));
}

QString scriptName(UScriptCode script)
{
    switch (script) {
    case USCRIPT_HAN: return QStringLiteral("Chinese");
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA: return QStringLiteral("Japanese");
    default: return QString::fromLatin1(uscript_getName(script));
    }
}
} // namespace

QString describeLetter(char32_t c)
{
    char name[128] = {};
    UErrorCode status = U_ZERO_ERROR;
    u_charName(static_cast<UChar32>(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    // The code is padded to four hexadecimal digits: "l" gives "l (U+006C LATIN SMALL LETTER L)".
    // An invisible character is left out in front, and a character without a Unicode name shows
    // its code alone.
    const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    const QString shown = isInvisible(c) ? QString() : QString::fromUcs4(&c, 1) + QLatin1Char(' ');
    return shown + QLatin1Char('(') + code + (U_SUCCESS(status) && name[0] ? QLatin1Char(' ') + QString::fromLatin1(name) : QString())
           + QLatin1Char(')');
}

QStringList lookalikeKeys(const QString &name)
{
    // Compatibility forms are reduced before the skeleton is taken. "LESSON" and "lesson" differ
    // in the first key and meet in the second, so a comparison has to look at both.
    return {skeleton(normalizedBy(nfkc(), name)), skeleton(normalizedBy(nfkcCaseFold(), name))};
}

LookalikeLetters lookalikeLetters(const QString &name, const QString &other)
{
    // The two names side by side, letter case ignored: the longest run of letters they share in
    // order (dynamic programming over their letters), and between its letters the places where
    // they differ. A letter that the other name holds elsewhere ("l" of "Lesson l" beside
    // "Lesson 1") still differs at its place.
    const auto letters = [](const QString &text) {
        QList<uint> out;
        for (const uint c : text.normalized(QString::NormalizationForm_C).toUcs4())
            out << c;
        return out;
    };
    // The original letters are kept for display and the folded ones for comparing, under the same
    // indexes. Folding letter by letter keeps them aligned: "ß" becomes the single entry "ss".
    const QList<uint> mine = letters(name), theirs = letters(other);
    const auto folded = [](const QList<uint> &from) {
        QStringList out;
        for (const uint c : from)
            out << fullCaseFold(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
        return out;
    };
    const QStringList a = folded(mine), b = folded(theirs);
    const qsizetype n = a.size(), m = b.size();
    // shared[i][j]: the longest shared run of a[i..] and b[j..].
    QList<QList<int>> shared(n + 1, QList<int>(m + 1, 0));
    // Filling from the end means the cells to the right and below are ready when needed; the extra
    // row and column of zeros stand for a name that is used up. For "Modem" beside "Modern"
    // shared[0][0] is 4, the letters "Mode".
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            shared[i][j] = a.at(i) == b.at(j) ? shared[i + 1][j + 1] + 1 : std::max(shared[i + 1][j], shared[i][j + 1]);
    LookalikeLetters out;
    QString run;     // letters of the other name where they differ, as it writes them
    bool ownRun = false; // the name has letters of its own at this place
    // A run of the other name counts only where this name has letters of its own too: for "Lesson"
    // beside "Lessons" the extra "s" is dropped.
    const auto endRun = [&] {
        if (ownRun && !run.isEmpty() && !out.theirs.contains(run))
            out.theirs << run;
        run.clear();
        ownRun = false;
    };
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a.at(i) == b.at(j)) {
            endRun();
            ++i;
            ++j;
        } else if (j < m && (i == n || shared[i][j + 1] >= shared[i + 1][j])) {
            // On a tie the other name's letter is taken first. After "Mode" this collects "r" and
            // "n", then the "m" of "Modem" is described, and the closing endRun stores "rn".
            run += QString::fromUcs4(reinterpret_cast<const char32_t *>(&theirs.at(j)), 1);
            ++j;
        } else {
            const QString letter = describeLetter(mine.at(i));
            if (!out.letters.contains(letter))
                out.letters << letter;
            ownRun = true;
            ++i;
        }
    }
    // Names that differ at their ends have no shared letter afterwards to close the last run.
    endRun();
    return out;
}

ScriptMix scriptMix(const QString &name)
{
    // The scripts of the name's letters, in the order they first come, with how many letters each.
    QList<UScriptCode> scripts;
    QList<int> counts;
    const QList<uint> characters = name.toUcs4();
    QList<UScriptCode> scriptOf;
    for (const uint c : characters) {
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN)
            script = USCRIPT_INVALID_CODE;
        // Hiragana and Katakana are one writing, Japanese.
        if (script == USCRIPT_KATAKANA)
            script = USCRIPT_HIRAGANA;
        // Digits, blanks and combining marks get the invalid code but still an entry, so that
        // scriptOf stays parallel to characters for the last loop.
        scriptOf << script;
        if (script == USCRIPT_INVALID_CODE)
            continue;
        if (const qsizetype at = scripts.indexOf(script); at >= 0) {
            ++counts[at];
        } else {
            scripts << script;
            counts << 1;
        }
    }
    QList<UScriptCode> beside = scripts; // the scripts beside Chinese
    beside.removeAll(USCRIPT_HAN);
    const auto within = [&beside](std::initializer_list<UScriptCode> allowed) {
        return std::all_of(beside.cbegin(), beside.cend(),
                           [&allowed](UScriptCode s) { return std::find(allowed.begin(), allowed.end(), s) != allowed.end(); });
    };
    // Chinese has been taken out, so it goes with any one script. Latin with Hangul passes, also
    // beside Chinese; Latin with Cyrillic, or Hiragana with Hangul, does not.
    if (beside.size() <= 1 || within({USCRIPT_LATIN, USCRIPT_HIRAGANA}) || within({USCRIPT_LATIN, USCRIPT_HANGUL})
        || within({USCRIPT_LATIN, USCRIPT_BOPOMOFO}))
        return {};
    // The main script is the one most letters beside the Chinese ones come from (the first of
    // those with as many); the letters of the others are named.
    UScriptCode main = beside.first();
    for (qsizetype i = 0; i < scripts.size(); ++i)
        if (scripts.at(i) != USCRIPT_HAN && counts.at(i) > counts.at(scripts.indexOf(main)))
            main = scripts.at(i);
    // Three Latin letters and one Cyrillic А give the scripts "Latin" and "Cyrillic", and the А as
    // the only letter described.
    ScriptMix mix;
    mix.scripts << scriptName(main);
    for (UScriptCode s : beside)
        if (s != main)
            mix.scripts << scriptName(s);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const UScriptCode s = scriptOf.at(i);
        if (s != USCRIPT_INVALID_CODE && s != USCRIPT_HAN && s != main) {
            const QString letter = describeLetter(characters.at(i));
            if (!mix.letters.contains(letter))
                mix.letters << letter;
        }
    }
    return mix;
}

QString nameFormProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return problemText(texts::NameEmpty);
    if (name != name.trimmed())
        return problemText(texts::NameHasBlanksAround);
    // The length is counted in UTF-16 units, so a character above U+FFFF counts as two.
    if (name.size() > MaxTableNameLength)
        return problemText(texts::NameTooLong);
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return problemText(texts::NameSqlitePrefix);
    for (const uint c : name.toUcs4())
        if (isInvisible(c))
            return problemText(texts::NameInvisible).arg(describeLetter(c));
    if (const USpoofChecker *checker = spoofChecker()) {
        UErrorCode status = U_ZERO_ERROR;
        // Invisible characters have already returned above with their own reason, which leaves
        // repeated marks here, such as "e" followed by two U+0301.
        if (uspoof_check(checker, utf16(name), static_cast<int32_t>(name.size()), nullptr, &status) & USPOOF_INVISIBLE)
            return problemText(texts::NameRepeatedMark);
    }
    if (!isPlainTableName(name))
        return problemText(texts::NameBadCharacter);
    return QString();
}

QString newNameProblem(Database &db, const QString &name)
{
    // Blanks at the ends are refused here, not removed, so typed text should go through newName
    // first.
    if (const QString formProblem = nameFormProblem(name); !formProblem.isEmpty())
        return formProblem;
    for (const QStringList *reserved : {&WordDatabase::reservedLists(), &WordDatabase::reservedCategories()})
        if (reserved->contains(name, Qt::CaseInsensitive))
            return problemText(texts::NameReserved);
    if (nameTaken(db, name))
        return problemText(texts::NameTaken);
    return QString();
}

QString nameKey(const QString &name)
{
    // Decomposing first lets the folding work on bare letters, and composing last gives one
    // spelling: "CAFÉ" and "Café" both end as "café".
    return fullCaseFold(name.normalized(QString::NormalizationForm_D)).normalized(QString::NormalizationForm_C);
}

bool nameTaken(Database &db, const QString &name)
{
    if (db.tableExists(name))
        return true;
    // The database folds the case of ASCII letters only: Ärzte and ärzte are compared here.
    const QString key = nameKey(name);
    // This hides the file's own same(): whole name keys are compared and nothing is trimmed.
    const auto same = [&key](const QString &other) { return nameKey(other) == key; };
    const QStringList tables = db.tables();
    if (std::any_of(tables.cbegin(), tables.cend(), same))
        return true;
    // Category names have to be looked up here, since they need not be tables.
    if (auto q = db.query(QStringLiteral("select listname, categoryname from categories")))
        while (q->next())
            if (same(q->value(0).toString()) || same(q->value(1).toString()))
                return true;
    return false;
}

QString nameRefusal(const QString &name, const QString &problem)
{
    QString text = QString::fromUtf8(texts::NameNotAccepted) + QLatin1Char('\n');
    // Both markers are filled in one call, so a "%2" inside the name is not taken for the place of
    // the reason.
    if (!problem.isEmpty())
        text += QString::fromUtf8(texts::NameRefusedBecause).arg(name, problem) + QLatin1Char('\n');
    const QStringList own = WordDatabase::reservedCategories() + WordDatabase::reservedLists();
    return text + QString::fromUtf8(texts::NamesAllowed).arg(own.join(QStringLiteral(", ")));
}

} // namespace brivola::ListKinds

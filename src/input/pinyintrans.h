#pragma once
// Tone digits to tone marks: "zhong1guo2" becomes "zhōngguó" (a letter followed by a combining
// mark, as the lists store pinyin). The mark goes where standard pinyin puts it: on "a" or "e"
// when the syllable has one, on the "o" of "ou", otherwise on the last vowel ("xie4" xiè,
// "gui4" guì, "liu2" liú); ü written "u:" or "v" becomes "ü" ("lu:4" and "lv4" lǜ). One
// conversion for the whole program; the options cover the callers' different needs.

#include <QString>

namespace brivola {

struct PinyinTransOptions {
    // Drop the "5" of neutral-tone syllables ("ma1ma5" gives "māma"); when false the digit stays.
    bool removeNeutralDigit = true;
    // An input without any tone 1 to 4 comes back unchanged; when false it gives an empty text.
    bool unchangedWithoutTones = true;
    // A reading whose syllables are all neutral ("le5", "zhe5 ne5") loses its digits as well
    // ("le", "zhe ne") instead of coming back unchanged; needs removeNeutralDigit.
    bool neutralOnlyReading = false;
    // Precomposed letters (ā, ǚ) instead of a letter followed by a combining mark.
    bool precomposed = false;
};

// The combining mark of tones 1 to 4 (U+0304, U+0301, U+030C, U+0300); a null QChar otherwise.
QChar toneMark(int tone);

QString PinyinTrans(const QString &toneDigits, const PinyinTransOptions &options = {});

// A dictionary reading shown to the learner: every syllable with its mark, neutral ones without
// a digit, also when all of them are neutral.
inline QString readingWithMarks(const QString &toneDigits)
{
    PinyinTransOptions o;
    o.neutralOnlyReading = true;
    return PinyinTrans(toneDigits, o);
}

// A reading as the learner reads it, the one form in which the program compares two readings (a
// typed answer with the stored one, answer boxes and buttons with each other): tone digits count
// as their marks and a neutral syllable is the same with its 5 or without (readingWithMarks), ü
// the same written "u:" or "v", marks the same precomposed or combining; capitals and blanks do
// not count. Two readings are the same when these texts are equal.
QString comparedReading(const QString &reading);

} // namespace brivola

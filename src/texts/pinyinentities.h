#pragma once
// Pinyin with tone digits as the annotated pages write it: every syllable ended by a tone digit
// gets its tone mark as a numeric character entity after the marked vowel ("ni3 hao3" gives
// "ni&#780; ha&#780;o"); the neutral tone 5 gets none. The mark goes on the vowel that the
// program's one tone-mark conversion chooses (PinyinTrans). A syllable without a vowel is carried
// into the next one with its digit; text after the last tone digit is dropped. With a separator,
// each syllable is preceded by it.

#include <QString>

namespace brivola {

QString ToneDigitsToEntities(const QString &pinyin, const QString &separator);

} // namespace brivola

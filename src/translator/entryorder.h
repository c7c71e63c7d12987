#pragma once
// Which of a word's dictionary entries the learner is told first. The translator, every style of
// the annotated pages and the word a click on a page saves take their entries in this order, so
// they all show (and save) the same entry.
//
// The entries found for a run of cells share the key those cells make; the text the learner reads
// says more. In this order, each rule deciding only between entries the rules before it leave
// equal:
//   1. Entries written as the text (simplified or traditional form) before entries that only
//      share the key (a lone 干 is gān "dry", 幹 gàn or 干 gān, never first 乾 qián).
//   2. Entries with meanings of their own before variant forms, whose first meaning points to
//      another entry ("variant of 閒話|闲话 / gossip"), those before cross-references, whose
//      meanings only point ("variant of", "old variant of", "see", "also written"), and those
//      before entries without meanings (关系 "relation", not "variant of 關係|关系[guan1 xi5]").
//   3. A reading of the word that another of its entries points to as the one to see
//      ("see 儘快|尽快[jin3 kuai4]") first; a reading that an entry names as another
//      pronunciation of itself ("also pr. [da4 du1]") after the entry that names it.
//   4. Common words before proper nouns (a reading with a capital: 干 gàn "to do" before Gān
//      "surname Gan").
//   5. Of different readings, the one the dictionary gives first: the data build puts the
//      everyday reading of each written form first (尽量 jǐn liàng before jìn liàng, 只 zhǐ
//      "only" before 隻 zhī).
//   6. Of one reading, the entries of the cells' own key before those reached through their
//      simplified characters (面 is "face" before "noodles").
//   7. The dictionary's own order.
// An entry that a cross-reference written as the text names, by its form and reading, counts as
// written as the text: traditional 盡快 ("see 儘快|尽快[jin3 kuai4]") is 儘快 jǐn kuài "as quickly as
// possible", 台灣 ("variant of 臺灣|台湾[Tai2 wan1]") is 臺灣 "Taiwan".

#include <QList>
#include <QString>
#include <QStringList>

namespace brivola::EntryOrder {

struct Entry {
    int id = 0;            // `chinaid`
    QString key;           // `chinese`: the HexCharCodes of the traditional characters
    QString simplified;    // `chineseunicodesimp`
    QString traditional;   // `chineseunicode`
    QString pinyin;        // tone digits as stored
    QStringList meanings;  // in the order of the rows
};

// An entry written as `text`, in its simplified or traditional form.
bool writtenAs(const Entry &entry, const QString &text);
// A meaning that only sends the reader to another entry.
bool isPointer(const QString &meaning);
// An entry whose meanings all only point to other entries.
bool isCrossReference(const QStringList &meanings);
// An entry whose first meaning is a sense of its own, not a pointer.
bool hasOwnSenses(const Entry &entry);

// Puts `entries` (in the dictionary's order) into the order above, for the word written `text`
// whose cells make the key `cellKey` (HexCharCodes run together; empty when unknown: every entry
// counts as the key's own).
void sort(QList<Entry> &entries, const QString &text, const QString &cellKey);

// What a lone character offers after its first entry: the first entry with meanings of each of
// its other traditional forms written as the text (发 after 發 "to send out": 髮 "hair").
QList<Entry> otherForms(const QList<Entry> &sorted, const QString &text);

// The entries told as one word with the first of `sorted` (the word written `text`): the first,
// then each further entry written as the text and read as the first (letter case aside) with
// senses of its own that those before do not give; an entry that only names a family does not
// count. 先生 is "teacher" and "Mister (Mr.)", 台风 "stage presence" and 颱風 "typhoon".
QList<Entry> toldTogether(const QList<Entry> &sorted, const QString &text);
// Appends the meanings of `entry`, told after `first`: as they are when both are written with the
// same traditional form, else the first one after the entry's label ("[颱風 tái fēng] hurricane").
void appendTold(QStringList &meanings, const Entry &entry, const Entry &first);

// The label of a further entry shown after the first: its traditional form when that differs from
// the first entry's, and its reading with tone marks ("[髮 fà]", "[jǐn liàng]").
QString label(const Entry &entry, const Entry &first);

} // namespace brivola::EntryOrder

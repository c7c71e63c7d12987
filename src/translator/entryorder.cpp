#include "translator/entryorder.h"

#include "input/pinyintrans.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace brivola::EntryOrder {

namespace {

// "see 儘快|尽快[jin3 kuai4]", "variant of 關係|关系[guan1 xi5]", "old variant of 乾[qian2]",
// "also written 里[li3]": the forms pointed to and their reading.
const QRegularExpression &pointerPattern()
{
    static const QRegularExpression re(QStringLiteral(
        "^(?:see(?: also)?|(?:[\\w-]+ )?variant of|also written)\\s+([^\\s\\[]+)\\[([^\\]]+)\\]"));
    return re;
}

// "also pr. [da4 du1]": another pronunciation of the entry itself.
const QRegularExpression &otherPronunciationPattern()
{
    static const QRegularExpression re(QStringLiteral("^also pr\\.\\s*\\[([^\\]]+)\\]"));
    return re;
}

// What an entry's meanings say: senses of its own first; a pointer first and senses after it (a
// variant form: "variant of 閒話|闲话 / digression / gossip"); only pointers; nothing.
enum Meaning { Own = 0, Variant = 1, Pointers = 2, None = 3 };

Meaning meaningKind(const Entry &e)
{
    if (e.meanings.isEmpty())
        return None;
    if (!isPointer(e.meanings.first()))
        return Own;
    return isCrossReference(e.meanings) ? Pointers : Variant;
}

// An entry whose meanings only name a family ("surname Gan"): no sense of the word in a text.
bool onlySurname(const Entry &e)
{
    return std::all_of(e.meanings.begin(), e.meanings.end(),
                       [](const QString &m) { return m.trimmed().startsWith(QLatin1String("surname ")); });
}

} // namespace

bool writtenAs(const Entry &entry, const QString &text) { return entry.simplified == text || entry.traditional == text; }

bool isPointer(const QString &meaning)
{
    const QString m = meaning.trimmed();
    static const QRegularExpression variant(QStringLiteral("^(?:[\\w-]+ )?variant of\\s"));
    return m.startsWith(QLatin1String("see ")) || m.startsWith(QLatin1String("also written ")) || variant.match(m).hasMatch();
}

bool isCrossReference(const QStringList &meanings)
{
    return !meanings.isEmpty() && std::all_of(meanings.begin(), meanings.end(), isPointer);
}

void sort(QList<Entry> &entries, const QString &text, const QString &cellKey)
{
    // The readings that entries written as the text point to, and those they name as another
    // pronunciation of themselves; only readings other than the entry's own count. And the forms
    // and readings that entries written as the text only refer to: those entries are the word the
    // text writes.
    QSet<QString> pointedTo;
    QSet<QString> alsoPronounced;
    QSet<QString> referredTo; // form + "|" + reading
    for (const Entry &e : std::as_const(entries)) {
        if (!writtenAs(e, text))
            continue;
        const QString own = comparedReading(e.pinyin);
        const bool crossReference = isCrossReference(e.meanings);
        for (const QString &m : e.meanings) {
            if (crossReference)
                if (const QRegularExpressionMatch p = pointerPattern().match(m.trimmed()); p.hasMatch()) {
                    const QStringList forms = p.captured(1).split(QLatin1Char('|'));
                    const QString reading = comparedReading(p.captured(2));
                    if (reading != own
                        && (forms.contains(text) || forms.contains(e.simplified) || forms.contains(e.traditional)))
                        pointedTo.insert(reading);
                    for (const QString &form : forms)
                        referredTo.insert(form + QLatin1Char('|') + reading);
                }
            if (const QRegularExpressionMatch a = otherPronunciationPattern().match(m.trimmed()); a.hasMatch())
                if (const QString reading = comparedReading(a.captured(1)); reading != own)
                    alsoPronounced.insert(reading);
        }
    }
    auto told = [&](const Entry &e) {
        if (writtenAs(e, text))
            return true;
        const QString reading = QLatin1Char('|') + comparedReading(e.pinyin);
        return meaningKind(e) == Own
               && (referredTo.contains(e.traditional + reading) || referredTo.contains(e.simplified + reading));
    };
    // Of the entries told as the text (and of the others among themselves), the place of the first
    // entry of each reading in the dictionary: the data build puts the everyday reading first.
    QHash<QString, int> firstOfReading[2];
    for (const Entry &e : std::as_const(entries)) {
        QHash<QString, int> &first = firstOfReading[told(e) ? 0 : 1];
        const QString reading = comparedReading(e.pinyin);
        if (const auto it = first.constFind(reading); it == first.constEnd() || e.id < *it)
            first.insert(reading, e.id);
    }
    auto rank = [&](const Entry &e) {
        const QString reading = comparedReading(e.pinyin);
        const int pointer = pointedTo.contains(reading) ? 0 : alsoPronounced.contains(reading) ? 2 : 1;
        const bool ownKey = cellKey.isEmpty() || e.key.compare(cellKey, Qt::CaseInsensitive) == 0;
        const bool properNoun = !e.pinyin.isEmpty() && e.pinyin.at(0).isUpper();
        const bool isTold = told(e);
        return std::tuple(isTold ? 0 : 1, int(meaningKind(e)), pointer, properNoun ? 1 : 0,
                          firstOfReading[isTold ? 0 : 1].value(reading), ownKey ? 0 : 1);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) { return rank(a) < rank(b); });
}

bool hasOwnSenses(const Entry &entry) { return meaningKind(entry) == Own; }

QList<Entry> otherForms(const QList<Entry> &sorted, const QString &text)
{
    QList<Entry> out;
    if (sorted.isEmpty())
        return out;
    QSet<QString> forms{sorted.first().traditional};
    for (const Entry &e : sorted)
        if (writtenAs(e, text) && meaningKind(e) == Own && !forms.contains(e.traditional)) {
            forms.insert(e.traditional);
            out.append(e);
        }
    return out;
}

QList<Entry> toldTogether(const QList<Entry> &sorted, const QString &text)
{
    QList<Entry> out;
    if (sorted.isEmpty())
        return out;
    const Entry &first = sorted.first();
    out.append(first);
    const QString reading = comparedReading(first.pinyin);
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const Entry &e = sorted.at(i);
        if (!writtenAs(e, text) || meaningKind(e) != Own || onlySurname(e) || comparedReading(e.pinyin) != reading)
            continue;
        const bool saysMore = std::any_of(e.meanings.begin(), e.meanings.end(), [&](const QString &m) {
            return std::none_of(out.begin(), out.end(), [&](const Entry &told) { return told.meanings.contains(m); });
        });
        if (saysMore)
            out.append(e);
    }
    return out;
}

void appendTold(QStringList &meanings, const Entry &entry, const Entry &first)
{
    if (entry.meanings.isEmpty())
        return;
    if (entry.traditional.isEmpty() || entry.traditional == first.traditional)
        meanings += entry.meanings;
    else {
        meanings.append(label(entry, first) + QLatin1Char(' ') + entry.meanings.first());
        meanings += entry.meanings.mid(1);
    }
}

QString label(const Entry &entry, const Entry &first)
{
    const QString reading = readingWithMarks(entry.pinyin).normalized(QString::NormalizationForm_C);
    if (entry.traditional.isEmpty() || entry.traditional == first.traditional)
        return QLatin1Char('[') + reading + QLatin1Char(']');
    return QLatin1Char('[') + entry.traditional + QLatin1Char(' ') + reading + QLatin1Char(']');
}

} // namespace brivola::EntryOrder

/*
 * Turns list rows into card texts and works out the order of the pictures, with backRows() and
 * printOrder() both putting the blank of an odd count just before the last back, so the two must
 * change together.
 */
#include "printing/cardfaces.h"

#include "common/charcodelist.h"
#include "printing/capturefolder.h"

namespace brivola::CardFaces {

namespace {
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}
constexpr int kFaceSize = 20;
} // namespace

QString front(CardKind kind, const ListRow &row)
{
    if (kind == CardKind::Pinyin)
        return textOf(row.pinyin);
    return CharCodeList::parse(textOf(row.chinese)).toText();
}

QString back(CardKind kind, const ListRow &row)
{
    if (kind == CardKind::Pinyin)
        return textOf(row.translations);
    const QChar cr(u'\r');
    // The pinyin starts on the second line, with an empty line between it and the translations.
    return QString(cr) + textOf(row.pinyin) + cr + cr + textOf(row.translations);
}

int fontSize(CardKind kind, bool back, int cardFontSize)
{
    if (kind == CardKind::Character && !back)
        return cardFontSize;
    return kFaceSize;
}

QList<int> backRows(int rowCount)
{
    QList<int> rows;
    for (int n = 0; n < rowCount; n += 2) {
        // Three rows give 1, 0, -1, 2.
        rows.append(n + 1 < rowCount ? n + 1 : -1);
        rows.append(n);
    }
    return rows;
}

QStringList printOrder(int cardCount, bool backs)
{
    QStringList order;
    if (cardCount % 2 == 1 && backs) {
        // Three backs give 0.bmp, 1.bmp, the blank card, 2.bmp.
        for (int i = 0; i <= cardCount - 2; ++i)
            order << CaptureFolder::pictureName(i);
        order << QString::fromLatin1(BlankCard) << CaptureFolder::pictureName(cardCount - 1);
        return order;
    }
    for (int i = 0; i <= cardCount; ++i)
        order << CaptureFolder::pictureName(i);
    return order;
}

} // namespace brivola::CardFaces

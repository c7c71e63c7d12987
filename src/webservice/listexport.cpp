/*
 * Turns one word list into a file, either padded UTF-16 text or an XML rowset. The run checks the
 * request, settles the final path, asks before replacing a file, reads the rows, builds all the
 * bytes in memory and only then saves them. Nothing is kept between calls; the request carries
 * every choice. The text branch relies on the earlier check, because it uses the order position
 * and tab count without testing them again.
 */
#include "webservice/listexport.h"

#include "platform/savefile.h"
#include "platform/messages.h"
#include "webservice/listfiles.h"
#include "webservice/listfiletexts.h"
#include "webservice/recordset.h"
#include "webservice/rowsetxml.h"

#include <QFileInfo>
#include <QtEndian>

namespace brivola {

using namespace ListFileTexts;

int ListExport::orderPosition(const QString &orderText)
{
    for (int i = 0; i < 6; ++i)
        if (orderText == QLatin1String(ColumnOrders[i]))
            return i;
    return -1;
}

std::optional<int> ListExport::tabCount(const QString &typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // Text that is no whole number, empty text included, is refused along with numbers that are
    // too large: "101" gives nothing, while " 7 " gives 7 and "-3" gives 0.
    if (!ok || n > MaxTabs)
        return std::nullopt;
    return std::max(n, 0);
}

QString ListExport::fileName(const QString &chosen, Output output)
{
    return chosen + (output == Output::Text ? QStringLiteral(".txt") : QStringLiteral(".XML"));
}

QByteArray ListExport::textFile(const QList<Word> &words, int position, int tabs)
{
    // The position must be 0 to 5, as it indexes the table directly; a -1 from orderPosition must
    // be stopped by the caller.
    const auto &columns = ColumnsOfOrder[position];
    // Widths are held by word column, not by place in the line, so they are looked up with the
    // mapped index below.
    std::array<qsizetype, 3> width{0, 0, 0};
    for (const Word &w : words)
        for (int c = 0; c < 3; ++c)
            width[c] = std::max(width[c], w[c].size());
    for (qsizetype &wd : width)
        wd += 8;
    const QString tabString(std::max(tabs, 0), QLatin1Char('\t'));

    QString text;
    text += QChar(0xFEFF);
    for (const Word &w : words) {
        for (int k = 0; k < 3; ++k) {
            // For position 2 the columns are {1, 0, 2}: pinyin comes first. If its longest text
            // has 5 units, its width is 13, and "hao3" gets 9 spaces before the tabs.
            const int c = columns[std::size_t(k)];
            QString field = w[c];
            // A tab or line break inside a text would split the line when it is read back, and
            // other control characters make the file unreadable as text.
            for (QChar &ch : field)
                if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
                    ch = u' ';
            // Replacing characters one for one keeps the length, so the widths measured on the
            // original texts still fit.
            text += field;
            if (k < 2) {
                text += QString(std::max<qsizetype>(width[c] - field.size(), 1), QLatin1Char(' '));
                text += tabString;
            }
        }
        text += QLatin1String("\r\n");
    }
    // Each UTF-16 unit takes two bytes, written low byte first on every platform; the leading mark
    // becomes FF FE, by which the import recognises the encoding.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

bool ListExport::check(Database &words, const Request &request)
{
    if (!ListFiles::hasWordColumns(words, request.list)) {
        Messages::show(QString::fromLatin1(NoWordList).arg(request.list));
        return false;
    }
    // XML output uses neither order nor tabs, so they may hold anything there.
    if (request.output == Output::Text) {
        if (orderPosition(request.order) < 0) {
            Messages::show(QLatin1String(ChooseColumnOrder));
            return false;
        }
        if (!tabCount(request.tabs)) {
            Messages::show(QLatin1String(ChooseTabCount));
            return false;
        }
    }
    return true;
}

bool ListExport::run(Database &words, const Request &request, const QString &chosenName)
{
    if (chosenName.isEmpty() || !check(words, request))
        return false;
    // The ending is added before the existence test, so that the question concerns the file really
    // written.
    const QString path = fileName(chosenName, request.output);
    if (QFileInfo::exists(path)
        && !Messages::askYesNo(QString::fromLatin1(ReplaceFile).arg(QFileInfo(path).fileName()),
                               QLatin1String(ReplaceTitle), MessageIcon::Warning))
        return false;

    // The column order must match Word, since ColumnsOfOrder indexes it as 0, 1, 2.
    auto rows = words.query(QStringLiteral("select chinesechars,pinyin,translations  from ") + quoteIdentifier(request.list));
    if (!rows) {
        Messages::show(QString::fromLatin1(CannotReadList).arg(request.list, words.error()));
        return false;
    }
    QByteArray bytes;
    if (request.output == Output::Xml) {
        bytes = RowsetXml::write(Recordset::fromQuery(*rows)).toUtf8();
    } else {
        QList<Word> list;
        while (rows->next()) // a column without a value is written as empty text
            list.append({rows->value(0).toString(), rows->value(1).toString(), rows->value(2).toString()});
        bytes = textFile(list, orderPosition(request.order), *tabCount(request.tabs));
    }

    QString error;
    if (!saveWhole(path, bytes, &error)) {
        Messages::show(QString::fromLatin1(CannotWrite).arg(path, error));
        return false;
    }
    Messages::show(QLatin1String(ExportDone));
    return true;
}

} // namespace brivola

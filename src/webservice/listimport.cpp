#include "webservice/listimport.h"

#include "common/charcodelist.h"
#include "platform/messages.h"
#include "webservice/listfiles.h"
#include "webservice/listfiletexts.h"
#include "webservice/rowsetxml.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace brivola {

using namespace ListFileTexts;

namespace ListImportFormat {

namespace {
QString fromUtf16(const char *data, qsizetype bytes, bool littleEndian)
{
    QString text(bytes / 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    if (littleEndian)
        qFromLittleEndian<char16_t>(data, text.size(), out);
    else
        qFromBigEndian<char16_t>(data, text.size(), out);
    return text;
}

bool utf8(const QByteArray &bytes, qsizetype from, QString &text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    text = decoder(QByteArrayView(bytes).sliced(from));
    return !decoder.hasError();
}

// Position of the first unit that is no text (a control character other than tab and line
// ends, a non-character, a surrogate without its partner), or -1.
qsizetype firstNonText(const QString &text)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF)
            return i;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
                ++i;
                continue;
            }
            return i;
        }
        if (QChar::isLowSurrogate(c))
            return i;
    }
    return -1;
}

qsizetype characterCount(QStringView text)
{
    qsizetype n = text.size();
    if (n > MaxFieldLength)
        for (QChar c : text)
            if (c.isLowSurrogate())
                --n;
    return n;
}

QStringView trimmed(QStringView field)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype b = 0, e = field.size();
    while (b < e && blank(field[b]))
        ++b;
    while (e > b && blank(field[e - 1]))
        --e;
    return field.sliced(b, e - b);
}

// A field a spreadsheet put in double quotes because it holds the delimiter or a quote
// ("cat, kitty" or "say ""hi""") in a line starting at `start`: its text without the quotes, a
// doubled quote read as one, and `end` set to where the field ends (the delimiter or the line's
// end). Tab-delimited files keep a quoted text that needs no quotes as it stands, as our own
// export writes a translation in quotes that way; with the other delimiters, which only
// spreadsheets write, every quoted field loses its quotes. nullopt when the field is no quoted
// field (no closing quote directly before the delimiter or the line's end, blanks aside).
std::optional<QString> quotedField(QStringView line, qsizetype start, QChar delim, qsizetype &end)
{
    qsizetype i = start;
    while (i < line.size() && line[i] == u' ')
        ++i;
    if (i >= line.size() || line[i] != u'"')
        return std::nullopt;
    QString text;
    bool doubled = false;
    for (++i; i < line.size(); ++i) {
        if (line[i] != u'"') {
            text.append(line[i]);
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == u'"') {
            text.append(u'"');
            doubled = true;
            ++i;
            continue;
        }
        qsizetype after = i + 1;
        while (after < line.size() && line[after] == u' ')
            ++after;
        if (after < line.size() && line[after] != delim)
            return std::nullopt;
        if (delim == u'\t' && !doubled && !text.contains(delim))
            return std::nullopt;
        end = after;
        return text;
    }
    return std::nullopt;
}

QString tooLong(int column)
{
    return QStringLiteral("the %1 text is longer than %2 characters.")
        .arg(QLatin1String(WordColumns[column])).arg(MaxFieldLength);
}

void parseRowset(const QString &text, Parsed &out)
{
    QString error;
    const auto rs = RowsetXml::read(text, &error);
    if (!rs) {
        out.problem = QStringLiteral("it is XML but no list rowset (%1).").arg(error.trimmed());
        return;
    }
    int index[3];
    for (int c = 0; c < 3; ++c) {
        index[c] = rs->fieldIndex(QLatin1String(WordColumns[c]));
        if (index[c] < 0) {
            out.problem = QStringLiteral("the rowset has no column %1.").arg(QLatin1String(WordColumns[c]));
            return;
        }
    }
    for (int r = 0; r < rs->rows().size(); ++r) {
        const QVariantList &row = rs->rows().at(r);
        std::array<QVariant, 3> values;
        for (int c = 0; c < 3; ++c) {
            const QVariant v = index[c] < row.size() ? row.at(index[c]) : QVariant();
            values[std::size_t(c)] = v.isNull() ? QVariant() : QVariant(v.toString());
            if (characterCount(values[std::size_t(c)].toString()) > MaxFieldLength) {
                out.problem = QStringLiteral("in row %1 of the rowset %2").arg(r + 1).arg(tooLong(c));
                out.rows.clear();
                out.lines.clear();
                return;
            }
        }
        out.rows.append(values);
        out.lines.append(r + 1);
    }
}

// A position outside the four offered counts as the first (tab).
int delimiterIndex(int position) { return position >= 0 && position < 4 ? position : 0; }

} // namespace

QChar delimiter(int position)
{
    static const QChar chars[4] = {u'\t', u',', u':', u';'};
    return chars[delimiterIndex(position)];
}

bool decode(const QByteArray &bytes, QString &text, QString &problem)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    // Each way of reading that applies, in the order tried: the first that gives text wins.
    struct Reading {
        bool valid;
        QString text;
    };
    QList<Reading> readings;
    auto utf16 = [&](qsizetype from, bool little) {
        readings.append({(n - from) % 2 == 0, fromUtf16(bytes.constData() + from, n - from, little)});
    };
    auto utf8Text = [&](qsizetype from) {
        QString t;
        const bool valid = utf8(bytes, from, t);
        readings.append({valid, t});
    };
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        utf16(2, true);
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        utf16(2, false);
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        utf8Text(3);
    } else {
        // Without a mark: UTF-8, or UTF-16LE when zero bytes show it (the line ends, delimiters
        // and Latin letters of UTF-16 text all have one).
        utf8Text(0);
        if (bytes.contains('\0'))
            utf16(0, true);
    }
    const Reading *firstValid = nullptr;
    for (const Reading &r : readings) {
        if (!r.valid)
            continue;
        if (firstNonText(r.text) < 0) {
            text = r.text;
            return true;
        }
        if (!firstValid)
            firstValid = &r;
    }
    text.clear();
    if (!firstValid) {
        problem = QStringLiteral("it is no text in UTF-16 or UTF-8 (save it in one of these and try again).");
        return false;
    }
    const qsizetype bad = firstNonText(firstValid->text);
    problem = QStringLiteral("line %1 holds a character that is not text (code %2); it is no word list in UTF-16 "
                             "or UTF-8.")
                  .arg(QStringView(firstValid->text).left(bad).count(u'\n') + 1)
                  .arg(firstValid->text.at(bad).unicode(), 4, 16, QLatin1Char('0'));
    return false;
}

Line parseLine(QStringView line, QChar delim, int orderPosition)
{
    Line out;
    // A column no field reaches is empty text, not a text without a value.
    out.columns.fill(QStringLiteral(""));
    const auto &columns = ColumnsOfOrder[orderPosition >= 0 && orderPosition < 6 ? orderPosition : 0];
    std::size_t next = 0;
    qsizetype start = 0;
    while (next < 3) {
        qsizetype end = -1;
        const std::optional<QString> quoted = quotedField(line, start, delim, end);
        if (!quoted)
            end = line.indexOf(delim, start);
        if (end < 0)
            end = line.size();
        const QStringView field = line.sliced(start, end - start);
        if (!field.isEmpty()) {
            const QStringView text = quoted ? trimmed(*quoted) : trimmed(field);
            const int column = columns[next++];
            if (characterCount(text) > MaxFieldLength) {
                out.problem = tooLong(column);
                return out;
            }
            out.columns[std::size_t(column)] = text.toString();
        }
        if (end == line.size())
            break;
        start = end + 1;
    }
    return out;
}

Parsed parseFile(const QByteArray &bytes, int delimiterPosition, int orderPosition)
{
    Parsed out;
    QString text;
    if (!decode(bytes, text, out.problem))
        return out;
    const QStringView all(text);
    // The export's XML output (or any rowset) rather than delimited text.
    const QStringView start = all.left(64).trimmed();
    if (start.startsWith(u"<?xml", Qt::CaseInsensitive) || start.startsWith(u"<xml", Qt::CaseInsensitive)) {
        parseRowset(text, out);
        return out;
    }

    const QChar delim = delimiter(delimiterPosition);
    bool delimited = false;           // a line holds the chosen delimiter
    std::array<int, 4> linesWith{};   // lines holding each of the delimiters offered
    qsizetype pos = 0;
    int number = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = all.sliced(pos, end - pos);
        ++number;
        pos = end;
        if (pos < all.size())
            pos += (all[pos] == u'\r' && pos + 1 < all.size() && all[pos + 1] == u'\n') ? 2 : 1;
        if (trimmed(line).isEmpty())
            continue;
        delimited = delimited || line.contains(delim);
        for (int d = 0; d < 4; ++d)
            if (line.contains(delimiter(d)))
                ++linesWith[std::size_t(d)];
        Line parsed = parseLine(line, delim, orderPosition);
        if (!parsed.problem.isEmpty()) {
            out.failedLine = number;
            out.problem = parsed.problem;
            out.rows.clear();
            out.lines.clear();
            return out;
        }
        out.rows.append({parsed.columns[0], parsed.columns[1], parsed.columns[2]});
        out.lines.append(number);
    }
    // A file split by another delimiter than the one chosen would put each whole line into the
    // characters: it is refused, naming the delimiter its lines use. A file whose lines hold no
    // delimiter at all is a plain list of characters.
    if (!delimited) {
        const auto most = std::max_element(linesWith.begin(), linesWith.end());
        if (*most > 0) {
            out.problem = QStringLiteral("no line of it holds the delimiter \"%1\" chosen, but its lines are split by "
                                         "\"%2\"; choose that delimiter and import it again.")
                              .arg(QLatin1String(DelimiterItems[delimiterIndex(delimiterPosition)]),
                                   QLatin1String(DelimiterItems[most - linesWith.begin()]));
            out.rows.clear();
            out.lines.clear();
        }
    }
    return out;
}

} // namespace ListImportFormat

int ListImport::run(Database &words, const QString &path, const QString &list, int delimiterPosition,
                    int orderPosition)
{
    if (!ListFiles::hasWordColumns(words, list)) {
        Messages::show(QString::fromLatin1(NoWordList).arg(list));
        return 0;
    }
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        Messages::show(QString::fromLatin1(CannotOpen).arg(path, QFileInfo(path).isDir() ? QStringLiteral("it is a folder")
                                                                                        : file.errorString()));
        return 0;
    }
    const QByteArray bytes = file.read(ListImportFormat::MaxFileBytes + 1);
    if (bytes.size() > ListImportFormat::MaxFileBytes || file.size() > ListImportFormat::MaxFileBytes) {
        const qint64 size = std::max<qint64>(file.size(), bytes.size());
        Messages::show(QString::fromLatin1(FileTooLarge)
                           .arg(name)
                           .arg(double(size) / (1024 * 1024), 0, 'f', 1)
                           .arg(ListImportFormat::MaxFileBytes / (1024 * 1024)));
        return 0;
    }
    const ListImportFormat::Parsed parsed = ListImportFormat::parseFile(bytes, delimiterPosition, orderPosition);
    if (!parsed.problem.isEmpty()) {
        if (parsed.failedLine > 0)
            Messages::show(QString::fromLatin1(LineFailed).arg(parsed.failedLine).arg(name, parsed.problem, list));
        else
            Messages::show(QString::fromLatin1(NotAText).arg(name, parsed.problem));
        return 0;
    }
    if (parsed.rows.isEmpty()) {
        Messages::show(QString::fromLatin1(NoWords).arg(name));
        return 0;
    }

    // A list table without character codes takes the three texts alone.
    const bool codes = words.columns(list).contains(QStringLiteral("Chinese"), Qt::CaseInsensitive);
    // Why the import failed is told only once its rows are taken back, so that another brivola
    // on the same program folder can write while the learner reads the message.
    const QString failure = [&]() -> QString {
        Transaction tx(words);
        QSqlQuery insert(words.handle());
        if (!tx.active()
            || !insert.prepare(QStringLiteral("INSERT INTO ") + quoteIdentifier(list)
                               + (codes ? QStringLiteral(" (ChineseChars, Pinyin, Translations, Chinese) VALUES (?, ?, ?, ?)")
                                        : QStringLiteral(" (ChineseChars, Pinyin, Translations) VALUES (?, ?, ?)"))))
            return QString::fromLatin1(ImportFailed).arg(list, tx.active() ? insert.lastError().text() : words.error());
        for (qsizetype i = 0; i < parsed.rows.size(); ++i) {
            for (int c = 0; c < 3; ++c)
                insert.bindValue(c, parsed.rows.at(i)[std::size_t(c)]);
            if (codes)
                insert.bindValue(3, CharCode::storedCodes(parsed.rows.at(i)[0].toString()));
            if (!insert.exec())
                return QString::fromLatin1(LineFailed).arg(parsed.lines.at(i)).arg(name, insert.lastError().text(), list);
        }
        if (!tx.commit())
            return QString::fromLatin1(ImportFailed).arg(list, words.error());
        return QString();
    }();
    if (!failure.isEmpty()) {
        Messages::show(failure);
        return 0;
    }
    Messages::show(QLatin1String(ImportDone));
    return int(parsed.rows.size());
}

} // namespace brivola

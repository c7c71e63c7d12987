/*
 * Builds HTML pages that list characters as links, plus one small page for each linked character.
 * A build function reads its source rows, looks characters up in the character database, and
 * passes rows and pages to a PageWriter, which gathers the list text in memory and saves it in
 * finish. Failures to read the source also go through finish, so a list page is attempted on those
 * paths too. Page names come from the signed 16-bit character number, and pageNumber turns a
 * visited location back into that number.
 */
#include "strokes/strokelistpages.h"

#include "platform/savefile.h"
#include "common/charcodelist.h"
#include "platform/database.h"
#include "platform/programfolder.h"
#include "webservice/recordset.h"
#include "webservice/webserviceclient.h"

#include <QDir>
#include <QSqlRecord>

namespace brivola {

namespace {

// The charset named here has to agree with the UTF-16 bytes that writePage produces.
const QString kHead = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-16\"></head><body><font size =+3>");
const QString kBreak = QStringLiteral("<br>");
const QString kBar = QStringLiteral("|");

using StrokeListPages::Build;

// The stored animation of a character: nothing when the character database has no row for it.
std::optional<QVariant> animationOf(Database &characters, std::int16_t number)
{
    // The result has two levels: nothing when the query fails or finds no row, and a value that
    // may itself be Null when the row exists without an animation. Callers skip the first case and
    // test the second with isEmptyText.
    auto q = characters.query(
        QStringLiteral("SELECT chinese.strokeanimation FROM chinese WHERE chinese.nummer = ?"), {number});
    if (!q || !q->next())
        return std::nullopt;
    return q->value(0);
}

// Collects the rows of a page and writes it at the end.
class PageWriter {
public:
    // The text starts as the header, so a page finished without a single row still has its head.
    explicit PageWriter(QString listName) : m_listName(std::move(listName)), m_text(StrokeListPages::header()) {}

    void append(const QString &row) { m_text += row; }

    // An extra page beside the list page (a character's page); the first failure is kept.
    void writeCharacterPage(std::int16_t number, const QString &content)
    {
        QString error;
        // writePage comes first in the condition, so later pages are still written after an
        // earlier one failed; only the storing of the message is skipped.
        if (!StrokeListPages::writePage(StrokeListPages::characterPagePath(number), content, &error) && m_error.isEmpty())
            m_error = error;
    }

    // Lists the character whose `column` holds `value` when its animation is Null (an empty text
    // counts as done): an empty page to link to and a row with the link. Returns 1 when listed.
    int listIfWithoutAnimation(Database &characters, const QString &column, const QVariant &value)
    {
        // A placeholder can stand for a value but not for a column name, so the column is put into
        // the text and must be a fixed name from the caller, while the value is bound.
        auto found = characters.query(
            QStringLiteral("SELECT nummer, strokeanimation FROM chinese WHERE %1 = ?").arg(column), {value});
        // Only a real Null passes here, which is stricter than isEmptyText: a character whose
        // animation is "" is not listed.
        if (!found || !found->next() || !found->value(1).isNull())
            return 0;
        const auto number = static_cast<std::int16_t>(found->value(0).toInt());
        writeCharacterPage(number, QString());
        // The row is added and counted even when its page could not be saved; the failure comes
        // out through the error that finish reports.
        append(StrokeListPages::link(number) + kBreak);
        return 1;
    }

    Build finish(int count, QString error = {})
    {
        Build b;
        b.count = count;
        // Three messages compete for one place. A failure to write the list page wins, then the
        // error handed in by the build, then the first failed character page.
        b.error = error.isEmpty() ? m_error : error;
        QString writeError;
        b.written = StrokeListPages::writePage(StrokeListPages::listPagePath(m_listName), m_text, &writeError);
        if (!b.written)
            b.error = writeError;
        return b;
    }

private:
    QString m_listName;
    QString m_text;
    QString m_error;
};

// Opens the rows of a list table; an error text when it cannot be read.
std::optional<QSqlQuery> listRows(Database &words, const QString &columns, const QString &listName, QString *error)
{
    std::optional<QSqlQuery> rows;
    // A table name cannot be bound either, so it must pass isPlainTableName before it is quoted
    // into the statement. When either test fails, rows stays empty and the block below picks the
    // message.
    if (isPlainTableName(listName) && words.isOpen())
        rows = words.query(QStringLiteral("SELECT %1 FROM %2").arg(columns, quoteIdentifier(listName)));
    if (!rows) {
        // The reasons are tested in the same order as the conditions above, so a bad name is
        // reported as such even when the database is closed as well.
        const QString reason = !isPlainTableName(listName) ? QStringLiteral("not a list name")
                               : words.isOpen()            ? words.error()
                                                           : QStringLiteral("the word database is not open");
        *error = QString::fromLatin1(StrokeListTexts::ListUnreadable).arg(listName, reason);
    }
    return rows;
}

QString wordTail(const QSqlQuery &row)
{
    // The fields are fetched by name, so a query whose rows come here has to deliver columns
    // called Pinyin and Translations.
    return kBar + StrokeListPages::escape(row.value(QStringLiteral("Pinyin")).toString()) + kBar
           + StrokeListPages::escape(row.value(QStringLiteral("Translations")).toString()) + kBreak;
}

// Null and "" both mean that there is no animation to show.
bool isEmptyText(const QVariant &v) { return v.isNull() || v.toString().isEmpty(); }

} // namespace

QString StrokeListPages::folder() { return QDir(ProgramFolder::path()).filePath(QStringLiteral("html")); }

bool StrokeListPages::ensureFolder(QString *error)
{
    // mkpath also succeeds when the folder already exists, so this can run before every write.
    if (QDir().mkpath(folder()))
        return true;
    if (error)
        *error = QString::fromLatin1(StrokeListTexts::PageUnwritable).arg(QDir::toNativeSeparators(folder()),
                                                                          QStringLiteral("the folder cannot be created"));
    return false;
}

QString StrokeListPages::listPageName(const QString &listName) { return QStringLiteral("list_") + listName + QStringLiteral(".html"); }
QString StrokeListPages::characterPageName(std::int16_t number) { return QString::number(number) + QStringLiteral(".html"); }
QString StrokeListPages::listPagePath(const QString &listName) { return QDir(folder()).filePath(listPageName(listName)); }
QString StrokeListPages::characterPagePath(std::int16_t number) { return QDir(folder()).filePath(characterPageName(number)); }

QString StrokeListPages::header() { return kHead; }

QString StrokeListPages::link(std::int16_t number)
{
    // The address stands between single quotes, so the folder path must go through escape: an
    // apostrophe in it would otherwise end the attribute early.
    return QStringLiteral("<a href='") + escape(ProgramFolder::path()) + QStringLiteral("/html/") + QString::number(number)
           + QStringLiteral(".html'>") + escape(QString(QChar(fromSigned16(number)))) + QStringLiteral("</a>");
}

QString StrokeListPages::escape(const QString &text)
{
    QString out = text.toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe alone, so it is replaced here. This has to come second,
    // or the "&" of "&#39;" would itself be turned into "&amp;".
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return out;
}

bool StrokeListPages::writePage(const QString &path, const QString &text, QString *error)
{
    QString folderError;
    if (!ensureFolder(&folderError)) {
        if (error)
            *error = folderError;
        return false;
    }
    // The length is given for the two mark bytes, and then each code unit follows with its low
    // byte first: U+4E2D becomes 2D 4E. A character outside the BMP goes out as its two surrogate
    // units in turn.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    QString reason;
    if (!saveWhole(path, bytes, &reason)) {
        if (error)
            *error = QString::fromLatin1(StrokeListTexts::PageUnwritable).arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

void StrokeListPages::DeleteHtmlPages()
{
    QDir dir(folder());
    // entryList returns a finished list of names, so removing files inside the loop does not
    // disturb it. List pages match the pattern as well as character pages.
    for (const QString &name : dir.entryList({QStringLiteral("*.html")}, QDir::Files))
        dir.remove(name);
}

std::optional<std::int16_t> StrokeListPages::pageNumber(const QString &location, const QString &listName)
{
    QString name = location;
    // lastIndexOf gives -1 for a separator that is absent, so a bare file name starts at -1 + 1 =
    // 0 and is kept whole. With both kinds of slash the later one counts.
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name == listPageName(listName) || name == QLatin1String(StrokeListTexts::StartPage))
        return std::nullopt;
    // Without a dot indexOf gives -1, and left(-1) returns the whole name, so "20013" is read like
    // "20013.html".
    const QString number = name.left(name.indexOf(QLatin1Char('.')));
    bool ok = false;
    const int value = number.toInt(&ok, 10);
    // toInt accepts a leading plus sign and surrounding blanks, which a page name built from a
    // number never has, so these are turned away separately. "-27073" passes, while "40000" fails
    // the range although it would fit an unsigned 16-bit value.
    if (!ok || number.isEmpty() || number.startsWith(QLatin1Char('+')) || number.trimmed() != number || value < -32768
        || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Each occurrence counts: a character found in two words is linked twice, adds 2 to the count and
// has its page written again with the same content.
Build StrokeListPages::buildReviewList(Database &words, Database &characters, const QString &listName)
{
    PageWriter page(listName);
    QString error;
    auto rows = listRows(words, QStringLiteral("*"), listName, &error);
    if (!rows)
        return page.finish(0, error);
    int count = 0;
    while (rows->next()) {
        QString row;
        // A character outside the BMP is stored as the codes of its two halves: it is one
        // character of the row, shown as it stands (the character database has no row for it).
        const QString word = CharCodeList::parse(rows->value(QStringLiteral("Chinese")).toString()).toText();
        for (const char32_t character : word.toUcs4()) {
            if (QChar::isSurrogate(character))
                continue; // a half without its partner
            if (character > 0xFFFF) {
                row += escape(QString::fromUcs4(&character, 1));
                continue;
            }
            const auto unit = char16_t(character);
            const std::int16_t number = toSigned16(unit);
            const auto animation = animationOf(characters, number);
            // A character without a row in the character database is left out of the line
            // altogether, not shown as plain text.
            if (!animation)
                continue;
            if (!isEmptyText(*animation)) {
                row += link(number);
                page.writeCharacterPage(number, animation->toString());
                ++count;
            } else {
                row += escape(QString(QChar(unit)));
            }
        }
        // The line is added whatever the loop found, so a word without any linked character still
        // appears with its pinyin and translations.
        page.append(row + wordTail(*rows));
    }
    return page.finish(count);
}

Build StrokeListPages::buildMissingList(Database &words, Database &characters, const QString &listName)
{
    // The old pages go before the list is read, so they are gone even when reading fails; the new
    // list page is written afterwards by finish.
    DeleteHtmlPages();
    PageWriter page(listName);
    QString error;
    // The aliases supply the column names that wordTail and the loop below ask for.
    auto rows = listRows(words, QStringLiteral("chinesechars AS ChineseChars, pinyin AS Pinyin, translations AS Translations"),
                         listName, &error);
    if (!rows)
        return page.finish(0, error);
    int count = 0;
    while (rows->next()) {
        const QString chars = rows->value(QStringLiteral("ChineseChars")).toString();
        for (QChar c : chars) {
            const std::int16_t number = toSigned16(c.unicode());
            const auto animation = animationOf(characters, number);
            if (!animation || !isEmptyText(*animation))
                continue;
            page.writeCharacterPage(number, QString());
            ++count;
            // The word's tail is repeated for each character: a word of two characters that both
            // lack an animation gives two rows with the same pinyin and translations.
            page.append(link(number) + wordTail(*rows));
        }
    }
    return page.finish(count);
}

Build StrokeListPages::buildTraditionalList(Database &characters, const QString &listName)
{
    PageWriter page(listName);
    // length of Null is Null, which a WHERE clause does not accept, so rows lacking either text
    // drop out along with those of length 0 or 1. A form shared by two rows comes up twice.
    auto rows = characters.query(QStringLiteral(
        "SELECT traditionellform FROM chinese WHERE length(traditionellform) > 1 AND length(strokeanimation) > 1"));
    if (!rows)
        return page.finish(0, QString::fromLatin1(StrokeListTexts::CharacterDatabaseMissing).arg(characters.error()));
    int count = 0;
    while (rows->next()) {
        const QString code = rows->value(0).toString();
        if (!code.isEmpty())
            count += page.listIfWithoutAnimation(characters, QStringLiteral("teckenkod"), code);
    }
    return page.finish(count);
}

Build StrokeListPages::buildSchoolGradeList(WebServiceClient &service, Database &characters, const QString &listName)
{
    PageWriter page(listName);
    QString answer;
    Recordset rows;
    const ServiceOutcome outcome = service.request(
        QStringLiteral("SELECT * from kanjitable where jouyougrade =1 or jouyougrade =2 order by jouyougrade"), answer, &rows);
    // When the request fails the list page is still written, with its header alone, and the
    // service's message becomes the error.
    if (!outcome.ok())
        return page.finish(0, outcome.message);
    int count = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // The "&H" prefix marks the digits as hexadecimal, so "4E00" is parsed as "&H4E00".
        // Entries that do not parse are skipped without an error.
        const auto unit = CharCode::parseCode(QStringLiteral("&H") + rows.text(QStringLiteral("unicode")).trimmed());
        // The column nummer holds signed numbers, so the code unit is converted before the
        // comparison: 963F, or 38463, is looked up as -27073.
        if (unit)
            count += page.listIfWithoutAnimation(characters, QStringLiteral("nummer"), static_cast<int>(toSigned16(*unit)));
    }
    return page.finish(count);
}

} // namespace brivola

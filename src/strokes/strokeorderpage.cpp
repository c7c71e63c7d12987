/*
 * Writes stored animations from the character database into strokes.html, one entry per line. The
 * overloads taking only a code open the database and pass it on; those taking a database parse the
 * codes, fetch the texts through animationsOf and end in writeLines. The one-character path writes
 * even when it has nothing to show, while the word path can leave the previous file in place.
 */
#include "strokes/strokeorderpage.h"

#include "platform/savefile.h"
#include "common/charcodelist.h"
#include "common/referencedatabases.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/programfolder.h"

#include <QDir>

namespace brivola {

namespace {

QString animationOf(Database &characters, char16_t unit, bool *found)
{
    auto q = characters.query(QStringLiteral("SELECT strokeanimation FROM chinese WHERE nummer = ?"),
                              {static_cast<int>(toSigned16(unit))});
    *found = q && q->next();
    // The flag separates a missing row from a row with an empty text, which both return an empty
    // string.
    return *found ? q->value(0).toString() : QString();
}

} // namespace

QString StrokeOrderPage::path() { return QDir(ProgramFolder::path()).filePath(QString::fromLatin1(FileName)); }

StrokeOrderPage::Outcome StrokeOrderPage::writeLines(const QStringList &lines)
{
    Outcome out;
    QByteArray bytes;
    // Without lines the byte array stays empty, and saving it replaces the old page by an empty
    // file.
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    QString reason;
    if (!saveWhole(path(), bytes, &reason)) {
        out.error = QString::fromLatin1(WriteFailed).arg(QDir::toNativeSeparators(path()), reason);
        return out;
    }
    out.written = true;
    return out;
}

void StrokeOrderPage::report(const Outcome &outcome)
{
    if (!outcome.error.isEmpty())
        Messages::show(outcome.error);
}

QStringList StrokeOrderPage::animationsOf(Database &characters, const QList<char16_t> &units)
{
    QStringList lines;
    for (char16_t unit : units) {
        bool found = false;
        const QString page = animationOf(characters, unit, &found);
        // A row with a Null or empty animation still adds an empty line; only characters without a
        // row are left out.
        if (found)
            lines.append(page);
    }
    return lines;
}

StrokeOrderPage::Outcome StrokeOrderPage::Writehtml(const QString &nr)
{
    Database characters;
    // The result is not needed here, because the overload called next checks isOpen and writes an
    // empty page when the database is closed.
    ReferenceDatabases::open(characters, ReferenceDatabases::Kind::Characters);
    return Writehtml(characters, nr);
}

StrokeOrderPage::Outcome StrokeOrderPage::Writehtml(Database &characters, const QString &nr)
{
    QStringList lines;
    if (const auto unit = CharCode::parseCode(nr); unit && characters.isOpen())
        lines = animationsOf(characters, {*unit});
    return writeLines(lines);
}

StrokeOrderPage::Outcome StrokeOrderPage::Writehtml2(const QString &nr)
{
    Database characters;
    // The default outcome has no error text, so report shows nothing for it.
    if (!ReferenceDatabases::open(characters, ReferenceDatabases::Kind::Characters))
        return {};
    return Writehtml2(characters, nr);
}

StrokeOrderPage::Outcome StrokeOrderPage::Writehtml2(Database &characters, const QString &nr)
{
    const QStringList elements = nr.split(QLatin1Char(':'));
    QList<char16_t> units;
    // "20013:-27073:" splits into "20013", "-27073" and an empty last element, which the bound i +
    // 1 leaves out.
    for (qsizetype i = 0; i + 1 < elements.size(); ++i) {
        const auto unit = CharCode::parseCode(elements.at(i));
        if (unit && !units.contains(*unit))
            units.append(*unit);
    }
    // Returning before writeLines keeps the old file. Characters that were read but have no row do
    // get past this point, and then the file is written empty.
    if (units.isEmpty() || !characters.isOpen())
        return {};
    return writeLines(animationsOf(characters, units));
}

} // namespace brivola

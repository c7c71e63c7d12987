/*
 * Reads and edits an ini file as a list of text lines, with no parsed copy kept in memory. Each
 * read loads the file again and scans it for the section and key; each edit loads it, changes the
 * line list and writes the whole list back. The scans share one pattern: a header line switches a
 * flag on or off, and entries count only while it is on. Nothing locks the file between load and
 * save, so a change made by another writer in between is overwritten.
 */
#include "inifile/inifile.h"

#include "platform/savefile.h"

#include <QFile>
#include <QSaveFile>

namespace inifile {

namespace {

bool isSection(const QString &line, QString *name)
{
    // Callers test for a header before an entry, so "[a=b]" is a section named "a=b", not a key.
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool splitEntry(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return false;
    // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". A line with no "=" or
    // with nothing before it is not an entry.
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QStringList IniFile::readLines() const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A file ending in a newline splits into one extra empty string. It is dropped here because
    // writeLines() adds the final line break again; otherwise each save would add a blank line.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IniFile::writeLines(const QStringList &lines)
{
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Line ends become CRLF throughout, also in a file that was read with bare "\n".
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + (lines.isEmpty() ? "" : "\r\n"));
    return brivola::commitWhole(file);
}

// The first match wins. The scan goes on past other sections, so a section that appears twice is
// searched in both places. `value` is left untouched when nothing matches.
bool IniFile::findValue(const QStringList &lines, const QString &section, const QString &key, QString *value) const
{
    bool inSection = false;
    for (const QString &line : lines) {
        QString name, k, v;
        if (isSection(line, &name)) {
            inSection = sameName(name, section);
        } else if (inSection && splitEntry(line, &k, &v) && sameName(k, key)) {
            *value = v;
            return true;
        }
    }
    return false;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QString value;
    return findValue(readLines(), section, key, &value) ? value : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    // A missing entry arrives as an empty string, which fails the conversion and so gives the
    // default, as does a number too large for int. "$1F" reads as 31.
    const QString text = readString(section, key, QString());
    bool ok = false;
    int value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any number but 0 is true; words such as "yes" are not numbers and give the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines();
    qsizetype sectionEnd = -1; // index after the last line of the section
    bool inSection = false;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        QString name, k, v;
        if (isSection(lines[i], &name)) {
            // Only the first section of that name is searched. A new entry placed there is still
            // the one findValue() meets first.
            if (inSection)
                break;
            inSection = sameName(name, section);
            if (inSection)
                sectionEnd = i + 1;
        } else if (inSection) {
            if (splitEntry(lines[i], &k, &v) && sameName(k, key)) {
                // Keeps the key's spelling from the file, but drops blanks around the key and the
                // "=".
                lines[i] = k + QLatin1Char('=') + value;
                done = true;
            } else if (!lines[i].trimmed().isEmpty()) {
                // Blank lines do not move the insertion point. With "[A]", "x=1", "", "[B]" it
                // stays at 2, so the new entry goes right after "x=1" and the gap before "[B]"
                // remains.
                sectionEnd = i + 1;
            }
        }
    }
    if (!done) {
        // No such section: it is added at the end of the file, set off by a blank line unless one
        // is already there.
        if (sectionEnd < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QString());
            lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            lines.append(key + QLatin1Char('=') + value);
        } else {
            lines.insert(sectionEnd, key + QLatin1Char('=') + value);
        }
    }
    return writeLines(lines);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::removeKey(const QString &section, const QString &key)
{
    QStringList lines = readLines();
    bool inSection = false;
    bool changed = false;
    // Removes every duplicate of the key, since leaving a later one would make findValue() return
    // it.
    for (qsizetype i = 0; i < lines.size();) {
        QString name, k, v;
        if (isSection(lines[i], &name))
            inSection = sameName(name, section);
        else if (inSection && splitEntry(lines[i], &k, &v) && sameName(k, key)) {
            lines.removeAt(i);
            changed = true;
            // The next line has moved into index i, so i must not advance.
            continue;
        }
        ++i;
    }
    return !changed || writeLines(lines);
}

bool IniFile::removeSection(const QString &section)
{
    QStringList lines = readLines();
    QStringList kept;
    bool inSection = false;
    bool changed = false;
    for (const QString &line : lines) {
        QString name;
        if (isSection(line, &name))
            inSection = sameName(name, section);
        // The header is dropped with its lines, and so are comments and blank lines up to the next
        // header with another name.
        if (inSection)
            changed = true;
        else
            kept << line;
    }
    return !changed || writeLines(kept);
}

} // namespace inifile

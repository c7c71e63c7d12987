/*
 * Reads and writes single ini entries, building a new IniFile for each call on the given file or,
 * when none is given, on the kept default path.
 */
#include "printing/printsettingsfile.h"

#include "platform/programfolder.h"

#include <QDir>
#include "inifile/inifile.h"

namespace brivola::PrintSettingsFile {

namespace {
// An empty path means not built yet, so clearing it is enough to make IniPath() build it again.
QString &keptPath()
{
    static QString path;
    return path;
}

QString resolve(const QString &file)
{
    return file.isEmpty() ? IniPath() : file;
}
} // namespace

QString IniPath()
{
    QString &path = keptPath();
    if (path.isEmpty())
        path = QDir(ProgramFolder::path()).filePath(QStringLiteral("brivola.ini"));
    return path;
}

void resetIniPath()
{
    keptPath().clear();
}

QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue, const QString &file)
{
    const QString value = inifile::IniFile(resolve(file)).readString(section, key, defaultValue);
    // The cut applies to a returned default value as well.
    return value.left(MaxValueLength);
}

bool WriteIniString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    inifile::IniFile ini(resolve(file));
    // The key is tested first: with key and value both empty the whole section goes, not a single
    // entry.
    if (key.isEmpty())
        return ini.removeSection(section);
    if (value.isEmpty())
        return ini.removeKey(section, key);
    return ini.writeString(section, key, value);
}

} // namespace brivola::PrintSettingsFile

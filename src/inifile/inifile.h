#pragma once
// A small Windows-style ini file: "[Section]" headers and "key=value" lines, names compared without
// case. Every write goes to the disk at once (through a save file); lines it does not touch,
// comments included, are kept as they stand.

#include <QString>
#include <QStringList>

namespace inifile {

class IniFile {
public:
    explicit IniFile(QString fileName);
    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A missing value or one that is not a whole number (decimal or "$" hexadecimal) gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Writes the entry, creating the file and the section when they are missing.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

    // Remove one entry, or a whole section with its entries. Nothing to remove counts as success.
    bool removeKey(const QString &section, const QString &key);
    bool removeSection(const QString &section);

private:
    QStringList readLines() const;
    bool writeLines(const QStringList &lines);
    bool findValue(const QStringList &lines, const QString &section, const QString &key, QString *value) const;

    QString m_fileName;
};

} // namespace inifile

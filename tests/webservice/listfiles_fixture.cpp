/*
 * Opens the word database for the list file tests and moves rows and raw bytes in and out of it
 * and the temporary folder. The ASSERT macros in the void helpers end only the helper, so the
 * calling test runs on after a failure.
 */
#include "listfiles_fixture.h"

#include "common/worddatabase.h"

#include <QFile>
#include <QtEndian>

namespace brivola::test {

void ListFilesFixture::SetUp()
{
    TestEnv::SetUp();
    QString error;
    ASSERT_TRUE(WordDatabase::open(words, &error)) << error.toStdString();
}

// The texts are bound, so apostrophes need no escaping and an invalid QVariant is stored as Null.
// A table name cannot be bound, hence quoteIdentifier.
void ListFilesFixture::makeList(const QString &name, const QList<WordRow> &rows)
{
    ASSERT_TRUE(words.exec(WordDatabase::createStatement(name, ListKind::Study))) << words.error().toStdString();
    ASSERT_TRUE(words.exec(QStringLiteral("INSERT INTO categories (categoryname, listname) VALUES ('Mine', ?)"), {name}));
    for (const WordRow &r : rows)
        ASSERT_TRUE(words.exec(QStringLiteral("INSERT INTO ") + quoteIdentifier(name)
                                   + QStringLiteral(" (ChineseChars, Pinyin, Translations) VALUES (?, ?, ?)"),
                               {r[0], r[1], r[2]}))
            << words.error().toStdString();
}

// A failed query gives an empty list, just like a table without rows.
QList<WordRow> ListFilesFixture::rowsOf(const QString &name)
{
    QList<WordRow> out;
    auto q = words.query(QStringLiteral("SELECT ChineseChars, Pinyin, Translations FROM ") + quoteIdentifier(name)
                         + QStringLiteral(" ORDER BY ID"));
    while (q && q->next())
    {
        WordRow row;
        for (int c = 0; c < 3; ++c) // Null as an invalid value, text as text
            row[std::size_t(c)] = q->value(c).isNull() ? QVariant() : QVariant(q->value(c).toString());
        out.append(row);
    }
    return out;
}

void ListFilesFixture::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty.
QByteArray ListFilesFixture::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ListFilesFixture::utf16(const QString &text, bool bom)
{
    const QString all = bom ? QChar(0xFEFF) + text : text;
    // Two bytes for each unit, all filled by the next call: "猫" with its mark becomes FF FE 2B 73
    // on any machine.
    QByteArray bytes(all.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(all.utf16(), all.size(), bytes.data());
    return bytes;
}

} // namespace brivola::test

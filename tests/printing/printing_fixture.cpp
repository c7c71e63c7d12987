/*
 * Gives the printing tests a fresh environment and the helpers to fill and inspect it. SetUp
 * resets the process-wide printing state, then makes the capture folder, the settings and an open
 * character database, which the helpers rely on. Tests fill lists, characters and pictures through
 * the make, add and put helpers, run the printing code, and look at the result through captures(),
 * inkBounds() and pdfPages().
 */
#include "printing_fixture.h"

#include "common/settingsdatabase.h"
#include "common/sharedstate.h"
#include "common/worddatabase.h"
#include "common/referencedatabases.h"
#include "printing/capturebox.h"
#include "printing/capturefolder.h"
#include "printing/printfont.h"
#include "printing/printruns.h"
#include "printing/printsettingsfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

namespace brivola::test {

void ensureGuiApplication()
{
    // An application that already exists is kept, as Qt allows one per process. The platform
    // variable must be set before the constructor reads it, and a value given from outside wins.
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so they are static and live as long
        // as the application, which is never deleted.
        static int argc = 1;
        static char name[] = "brivola-printing-tests";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

QRect inkBounds(const QImage &image)
{
    // A null rectangle united with another gives the other, so the first pixel that is not white
    // starts the box. Pixels at (2, 3) and (5, 4) give a box at (2, 3), 4 wide and 2 high. An
    // all-white image gives a null rectangle, but so does an image that failed to load.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

void PrintingFixture::SetUp()
{
    ensureGuiApplication();
    TestEnv::SetUp();
    PrintSettingsFile::resetIniPath();
    // The font, the flag and both card sessions outlive a single test, so what one test left
    // behind would otherwise reach the next.
    PrintFont::current() = PrintFontValues{};
    PrintFont::EditInfoSheetFont() = 0;
    PrintRuns::session(CardKind::Pinyin) = CardSession{};
    PrintRuns::session(CardKind::Character) = CardSession{};
    ASSERT_TRUE(QDir().mkpath(CaptureFolder::path()));
    ASSERT_TRUE(SettingsDatabase::ensure());
    ASSERT_TRUE(characters.open(ReferenceDatabases::path(ReferenceDatabases::Kind::Characters), true));
    ASSERT_TRUE(ReferenceDatabases::createSchema(characters, ReferenceDatabases::Kind::Characters));
    nextId = 1;
}

void PrintingFixture::TearDown()
{
    // The database is closed before the base class takes its environment down, in the reverse
    // order of SetUp.
    characters.close();
    PrintSettingsFile::resetIniPath();
    TestEnv::TearDown();
}

void PrintingFixture::makeList(const QString &name, const QList<QVariantList> &rows)
{
    Database words;
    ASSERT_TRUE(WordDatabase::open(words));
    ASSERT_TRUE(words.exec(WordDatabase::createStatement(name, ListKind::Study))) << words.error().toStdString();
    // value() gives an invalid QVariant past the end of a row, so a row of one item stores Null
    // for pinyin and translation. The list name goes into the statement unquoted and has to be a
    // plain table name.
    for (const QVariantList &row : rows)
        ASSERT_TRUE(words.exec(QStringLiteral("INSERT INTO %1 (Chinese, Pinyin, Translations) VALUES (?, ?, ?)").arg(name),
                               {row.value(0), row.value(1), row.value(2)}));
    shared().CurrentList = name;
}

void PrintingFixture::makeWordList(const QString &name, int count)
{
    QList<QVariantList> rows;
    // Steps of 37 from 0x4E00 give each word its own character: 19968, 20005, 20042 and so on.
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("%1:").arg(0x4E00 + 37 * i), QStringLiteral("pin%1").arg(i), QStringLiteral("word %1").arg(i)});
    makeList(name, rows);
}

void PrintingFixture::addCharacter(int nummer, const QVariant &radical, const QVariant &traditional, const QStringList &meanings)
{
    // The id ties the translations to their character; nummer is a separate value and does not
    // link the tables.
    const int id = nextId++;
    ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO chinese (nummer, teckenkod, traditionellform, chineseid, "
                                               "kinesisktradikal) VALUES (?, ?, ?, ?, ?)"),
                                {nummer, QStringLiteral("&H0000"), traditional, id, radical}));
    for (const QString &m : meanings)
        ASSERT_TRUE(characters.exec(QStringLiteral("INSERT INTO transl (chineseid, transls) VALUES (?, ?)"), {id, m}));
}

void PrintingFixture::putPicture(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it has to be filled before it is saved.
    image.fill(Qt::black);
    ASSERT_TRUE(saveBitmap(image, CaptureFolder::filePath(name)));
}

void PrintingFixture::putFile(const QString &name, const QByteArray &bytes)
{
    QFile f(CaptureFolder::filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList PrintingFixture::captures() const
{
    return CaptureFolder::files();
}

QImage PrintingFixture::capture(const QString &name) const
{
    return QImage(CaptureFolder::filePath(name));
}

int PrintingFixture::pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = f.readAll();
    // The character after "/Page" must not be an s, which leaves out the "/Pages" node of the page
    // tree. A file that cannot be opened gives -1, so it cannot pass for a PDF without pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(data).count(page));
}

} // namespace brivola::test

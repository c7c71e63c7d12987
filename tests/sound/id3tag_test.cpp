/*
 * Pins down how ID3tag reads, writes and removes the 128-byte tag at the end of a file. A typical
 * test makes a file of known filler bytes, binds it with setFileName, which also reads a tag
 * already there, sets fields and calls Save. The result is then checked as raw bytes or through a
 * second ID3tag, so a value that stayed only in the first object is noticed. The filler shows
 * whether the audio in front of the tag was touched.
 */
#include "sound/id3tag.h"
#include "testenv.h"

#include <QFile>
#include <unistd.h>

using namespace brivola;

namespace {

class ID3tagTest : public test::TestEnv {
protected:
    QString makeFile(const QString &name, int size, char fill = 'a')
    {
        const QString path = home() + QLatin1Char('/') + name;
        QFile f(path);
        // EXPECT is used because ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, fill));
        return path;
    }
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened gives the same empty array as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A failed ASSERT leaves only this helper, not the test that called it. Opening with
        // WriteOnly truncates, so the bytes replace the old content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(ID3tagTest, NewTagIsCleared)
{
    ID3tag tag;
    EXPECT_EQ(tag.Name(), "");
    EXPECT_EQ(tag.Artist(), "");
    EXPECT_EQ(tag.Album(), "");
    EXPECT_EQ(tag.Comment(), "");
    EXPECT_EQ(tag.Year(), 0);
    EXPECT_EQ(tag.SongNumber(), 0);
    // An unset genre is 255 because 0 is already a real genre, Blues.
    EXPECT_EQ(tag.Genre(), 255);
    EXPECT_EQ(tag.Genre_str(), "");
    EXPECT_FALSE(tag.FileExists());
    EXPECT_FALSE(tag.HasID3tag());
    EXPECT_EQ(tag.FileName(), "");
}

TEST_F(ID3tagTest, SettersKeepNumbersInRange)
{
    struct Case {
        int value;
        int year;
        int track;
    };
    // Values out of range become 0 and are not clamped to the limit: 10000 gives year 0, not 9999.
    // The track has to fit one byte, so 256 is a valid year but gives track 0.
    for (const Case c : {Case{10000, 0, 0}, Case{-1, 0, 0}, Case{9999, 9999, 0}, Case{256, 256, 0}, Case{255, 255, 255},
                         Case{1, 1, 1}}) {
        ID3tag tag;
        tag.setYear(c.value);
        tag.setSongNumber(c.value);
        EXPECT_EQ(tag.Year(), c.year) << c.value;
        EXPECT_EQ(tag.SongNumber(), c.track) << c.value;
    }
    ID3tag tag;
    tag.setGenre(200);
    // A number without a name is kept as it is; only its text is empty.
    EXPECT_EQ(tag.Genre(), 200);
    EXPECT_EQ(tag.Genre_str(), "");
}

TEST_F(ID3tagTest, GenreNames)
{
    EXPECT_EQ(ID3tag::genreName(0), "Blues");
    EXPECT_EQ(ID3tag::genreName(14), "R&B");
    // Names are compared letter for letter, so this spelling has to stay in the table.
    EXPECT_EQ(ID3tag::genreName(67), "Psychadelic");
    EXPECT_EQ(ID3tag::genreName(79), "Hard Rock");
    EXPECT_EQ(ID3tag::genreName(123), "A capella");
    EXPECT_EQ(ID3tag::genreName(125), "Dance Hall");
    // 125 is the last named genre; numbers on either side of the table give an empty text instead
    // of reading outside it.
    EXPECT_EQ(ID3tag::genreName(126), "");
    EXPECT_EQ(ID3tag::genreName(-1), "");
}

TEST_F(ID3tagTest, TextsAreTrimmedAndCutToThirtyCharacters)
{
    ID3tag tag;
    const QString forty = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCD");
    // Trimming has to come before cutting: cutting first would count the three leading spaces and
    // leave only 27 characters of text.
    tag.setName(QStringLiteral("   ") + forty + QStringLiteral("  "));
    EXPECT_EQ(tag.Name(), forty.left(30));
    tag.setArtist(QStringLiteral("  Li Bai  "));
    EXPECT_EQ(tag.Artist(), "Li Bai");
    tag.setAlbum(QStringLiteral("\tTabbed"));
    EXPECT_EQ(tag.Album(), "\tTabbed"); // only spaces are trimmed
}

TEST_F(ID3tagTest, SaveAppendsThenOverwritesAndLoadReadsBack)
{
    const QString path = makeFile("a.mp3", 1000);
    ID3tag tag;
    tag.setFileName(path);
    ASSERT_TRUE(tag.FileExists());
    EXPECT_FALSE(tag.ReadOnly());
    EXPECT_FALSE(tag.HasID3tag());
    tag.setName("Title");
    tag.setArtist("Artist");
    tag.setAlbum("Album");
    tag.setYear(1999);
    tag.setComment("Comment");
    tag.setGenre(17);
    ASSERT_TRUE(tag.Save());
    EXPECT_TRUE(tag.HasID3tag());
    QByteArray bytes = contents(path);
    // 1000 bytes of audio plus the 128-byte tag; the genre is the tag's last byte, at 1000 + 127.
    ASSERT_EQ(bytes.size(), 1128);
    EXPECT_EQ(bytes.left(1000), QByteArray(1000, 'a')); // the audio is untouched
    EXPECT_EQ(bytes.mid(1000, 3), "TAG");
    EXPECT_EQ(bytes.mid(1000 + 93, 4), "1999");
    EXPECT_EQ(quint8(bytes.at(1127)), 17);

    tag.setName("Second");
    ASSERT_TRUE(tag.Save());
    // The second Save overwrites the tag in place; appending again would give 1256 bytes.
    EXPECT_EQ(contents(path).size(), 1128);

    ID3tag again;
    again.setFileName(path);
    EXPECT_TRUE(again.HasID3tag());
    EXPECT_EQ(again.Name(), "Second");
    EXPECT_EQ(again.Artist(), "Artist");
    EXPECT_EQ(again.Album(), "Album");
    EXPECT_EQ(again.Year(), 1999);
    EXPECT_EQ(again.Comment(), "Comment");
    // No track was set, so the full comment field is in use and the track reads as 0.
    EXPECT_EQ(again.SongNumber(), 0);
    EXPECT_EQ(again.Genre(), 17);
    EXPECT_EQ(again.Genre_str(), "Rock");
}

// The ID3v1.1 layout other players read: "TAG", title 3, artist 33, album 63 (30 bytes each,
// NUL-padded), year 93 (4 digits), comment 97 (28 bytes), NUL 125, track 126, genre 127. Each field
// is written at its offset and read from there.
TEST_F(ID3tagTest, EveryFieldSitsAtItsByteOffset)
{
    // One table drives both directions. The track row starts at 125 and covers two bytes, the NUL
    // that marks version 1.1 and then the number 9; its length is given because the text begins
    // with a NUL.
    const struct {
        const char *field;
        int at;
        int width;
        QByteArray bytes;
    } layout[] = {
        {"title", 3, 30, "The title"},   {"artist", 33, 30, "The artist"}, {"album", 63, 30, "The album"},
        {"year", 93, 4, "2011"},         {"comment", 97, 28, "The comment"}, {"track", 125, 2, QByteArray("\0\x09", 2)},
        {"genre", 127, 1, "\x11"},
    };
    const auto padded = [](const QByteArray &bytes, int width) { return bytes + QByteArray(width - bytes.size(), '\0'); };

    const QString written = makeFile("w.mp3", 200);
    ID3tag tag;
    tag.setFileName(written);
    tag.setName("The title");
    tag.setArtist("The artist");
    tag.setAlbum("The album");
    tag.setYear(2011);
    tag.setComment("The comment");
    tag.setSongNumber(9);
    tag.setGenre(17);
    ASSERT_TRUE(tag.Save());
    const QByteArray trailer = contents(written).right(128);
    EXPECT_EQ(trailer.left(3), "TAG");
    // This tag is built from the table and not by Save, so the reading half does not depend on the
    // writer. Otherwise the same wrong offset in both would cancel out.
    QByteArray byHand = QByteArray("TAG") + QByteArray(125, '\0');
    for (const auto &f : layout) {
        EXPECT_EQ(trailer.mid(f.at, f.width), padded(f.bytes, f.width)) << f.field;
        byHand.replace(f.at, f.width, padded(f.bytes, f.width));
    }

    const QString read = makeFile("r.mp3", 200);
    write(read, QByteArray(200, 'x') + byHand);
    ID3tag back;
    back.setFileName(read);
    EXPECT_EQ(back.Name(), "The title");
    EXPECT_EQ(back.Artist(), "The artist");
    EXPECT_EQ(back.Album(), "The album");
    EXPECT_EQ(back.Year(), 2011);
    EXPECT_EQ(back.Comment(), "The comment");
    EXPECT_EQ(back.SongNumber(), 9);
    EXPECT_EQ(back.Genre(), 17);
}

TEST_F(ID3tagTest, TrackNumberWritesVersionOneOne)
{
    const QString path = makeFile("b.mp3", 500);
    ID3tag tag;
    tag.setFileName(path);
    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234");
    tag.setComment(thirty);
    tag.setSongNumber(7);
    ASSERT_TRUE(tag.Save());
    // The track takes the last two of the 30 comment bytes, so 28 remain. The object itself shows
    // the shortened comment after Save, in step with the file.
    EXPECT_EQ(tag.Comment(), thirty.left(28));
    const QByteArray t = contents(path).right(128);
    EXPECT_EQ(t.mid(97, 28), thirty.left(28).toLatin1());
    EXPECT_EQ(t.at(125), '\0');
    EXPECT_EQ(t.at(126), char(7));

    ID3tag back;
    back.setFileName(path);
    EXPECT_EQ(back.SongNumber(), 7);
    EXPECT_EQ(back.Comment(), thirty.left(28));
}

TEST_F(ID3tagTest, YearFieldForms)
{
    struct Case {
        int year;
        QByteArray stored;
    };
    // Year 0 is stored as four NULs and not as "0000", while 5 is padded to four digits.
    for (const Case &c : {Case{0, QByteArray(4, '\0')}, Case{5, "0005"}, Case{2024, "2024"}}) {
        const QString path = makeFile("y.mp3", 300);
        ID3tag tag;
        tag.setFileName(path);
        tag.setYear(c.year);
        ASSERT_TRUE(tag.Save());
        EXPECT_EQ(contents(path).right(128).mid(93, 4), c.stored) << c.year;
        ID3tag back;
        back.setFileName(path);
        EXPECT_EQ(back.Year(), c.year);
        QFile::remove(path);
    }
}

TEST_F(ID3tagTest, FilesShorterThanATagAreLeftAlone)
{
    // The sizes are an empty file, one just as long as the "TAG" mark, and one a single byte short
    // of a whole tag. Save refuses these too, although it would only append.
    for (int size : {0, 3, 127}) {
        const QString path = makeFile(QStringLiteral("short%1.mp3").arg(size), size);
        ID3tag tag;
        tag.setFileName(path);
        EXPECT_TRUE(tag.FileExists());
        EXPECT_FALSE(tag.HasID3tag());
        tag.setName("x");
        EXPECT_FALSE(tag.Save()) << size;
        EXPECT_FALSE(tag.RemoveTag()) << size;
        EXPECT_EQ(contents(path), QByteArray(size, 'a')) << size;
    }
}

TEST_F(ID3tagTest, NulBeforeLastCommentByteMeansTrackNumber)
{
    // A 1.0 tag whose comment happens to end in NUL + a byte is read as 1.1.
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, 5, "Hello");
    tag.replace(97, 4, "Note");
    tag[126] = char(42);
    tag[127] = char(3);
    const QString path = makeFile("c.mp3", 200);
    write(path, QByteArray(200, 'x') + tag);
    ID3tag t;
    t.setFileName(path);
    ASSERT_TRUE(t.HasID3tag());
    EXPECT_EQ(t.Name(), "Hello");
    EXPECT_EQ(t.SongNumber(), 42);
    EXPECT_EQ(t.Comment(), "Note");
    EXPECT_EQ(t.Genre(), 3);

    // With the 29th byte not NUL all 30 bytes are the comment.
    tag.replace(97, 30, QByteArray("abcdefghijklmnopqrstuvwxyz12 4"));
    write(path, QByteArray(200, 'x') + tag);
    // Binding the same path again reads the file anew, so track 42 from the first round must be
    // gone. Byte 125 is now a space, which makes byte 126 part of the comment.
    t.setFileName(path);
    EXPECT_EQ(t.SongNumber(), 0);
    EXPECT_EQ(t.Comment(), "abcdefghijklmnopqrstuvwxyz12 4");
}

TEST_F(ID3tagTest, FieldsAreReadUpToTheirFirstNulOrTrailingSpaces)
{
    // Spaces fill the whole tag, so this is the layout of a writer that pads without NULs.
    QByteArray tag(128, ' ');
    tag.replace(0, 3, "TAG");
    tag.replace(3, 30, QByteArray("Padded with spaces            "));
    // The explicit length keeps the text after the NUL, where the constructor would otherwise
    // stop. A shorter replacement would also pull the later fields forward.
    tag.replace(33, 30, QByteArray("Name\0rest after nul          ", 30));
    tag.replace(93, 4, "abcd");
    tag[127] = char(255);
    const QString path = makeFile("d.mp3", 129);
    write(path, QByteArray(129, 'x') + tag);
    ID3tag t;
    t.setFileName(path);
    EXPECT_EQ(t.Name(), "Padded with spaces");
    EXPECT_EQ(t.Artist(), "Name");
    EXPECT_EQ(t.Year(), 0); // not a number
    EXPECT_EQ(t.Genre(), 255);
}

TEST_F(ID3tagTest, TextsAreCutAtWholeCharacters)
{
    const QString path = makeFile("e.mp3", 400);
    ID3tag tag;
    tag.setFileName(path);
    // Eleven characters of three bytes each: 33 bytes do not fit 30.
    const QString chinese = QString::fromUtf8("中国美国中国美国中国美");
    // The limit on disk counts UTF-8 bytes, so eleven characters pass the limit of thirty
    // characters but only ten, exactly 30 bytes, reach the file.
    tag.setName(chinese);
    ASSERT_TRUE(tag.Save());
    ID3tag back;
    back.setFileName(path);
    EXPECT_EQ(back.Name(), chinese.left(10));

    // Tags written in Latin-1 elsewhere still read.
    QByteArray latin(128, '\0');
    latin.replace(0, 3, "TAG");
    latin.replace(3, 4, QByteArray("Caf\xE9"));
    // The byte E9 followed by NUL is not valid UTF-8, so the reader has to fall back to Latin-1 to
    // get the accented letter.
    write(path, QByteArray(400, 'a') + latin);
    back.setFileName(path);
    EXPECT_EQ(back.Name(), QString::fromUtf8("Café"));
}

TEST_F(ID3tagTest, BindingAMissingFileKeepsTheFields)
{
    ID3tag tag;
    tag.setName("Kept");
    tag.setFileName(home() + "/missing.mp3");
    // The path of a missing file is not kept, so the object stays unbound.
    EXPECT_EQ(tag.FileName(), "");
    EXPECT_FALSE(tag.FileExists());
    EXPECT_FALSE(tag.ReadOnly());
    EXPECT_EQ(tag.Name(), "Kept");
    // Load clears the fields even when it fails, whereas the failed binding above left them alone.
    EXPECT_FALSE(tag.Load());
    EXPECT_EQ(tag.Name(), "");
    EXPECT_FALSE(tag.Save());
    EXPECT_FALSE(QFile::exists(home() + "/missing.mp3"));
}

TEST_F(ID3tagTest, SaveDoesNotCreateAFileRemovedSinceBinding)
{
    const QString path = makeFile("gone.mp3", 300);
    ID3tag tag;
    tag.setFileName(path);
    // The object is still bound to the path, so opening the file in a mode that creates it would
    // leave a file holding nothing but a tag.
    QFile::remove(path);
    EXPECT_FALSE(tag.Save());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ID3tagTest, RemoveTagCutsOnlyTheTrailer)
{
    const QString path = makeFile("f.mp3", 1000);
    ID3tag tag;
    tag.setFileName(path);
    // The last 128 bytes are audio here, so removal has to find the "TAG" mark before it cuts.
    EXPECT_FALSE(tag.RemoveTag()); // no tag yet
    tag.setName("Gone soon");
    ASSERT_TRUE(tag.Save());
    ASSERT_EQ(contents(path).size(), 1128);
    ASSERT_TRUE(tag.RemoveTag());
    EXPECT_FALSE(tag.HasID3tag());
    EXPECT_EQ(tag.Name(), "Gone soon"); // fields stay
    EXPECT_EQ(contents(path), QByteArray(1000, 'a'));
    EXPECT_FALSE(tag.RemoveTag());
    // A second removal that cut without looking would leave 872 bytes.
    EXPECT_EQ(contents(path).size(), 1000);
}

TEST_F(ID3tagTest, RemoveTagChecksTheFileAgain)
{
    // The tag was cut off by someone else: the audio's last bytes are not cut.
    const QString path = makeFile("g.mp3", 1000);
    ID3tag tag;
    tag.setFileName(path);
    ASSERT_TRUE(tag.Save());
    // The object still believes in the tag it saved, while the file has lost it. RemoveTag
    // therefore has to go by the file's present bytes and not by its own state.
    write(path, QByteArray(1000, 'a'));
    EXPECT_FALSE(tag.RemoveTag());
    EXPECT_EQ(contents(path).size(), 1000);
}

TEST_F(ID3tagTest, ReadOnlyFilesAreNotChanged)
{
    // The superuser can write to the file whatever its permissions are, so the refusals below
    // would not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString path = makeFile("ro.mp3", 1000);
    ID3tag writer;
    writer.setFileName(path);
    // The tag is written while the file is still writable, so that RemoveTag below has one to
    // remove and its refusal comes from the permissions.
    ASSERT_TRUE(writer.Save());
    QFile::setPermissions(path, QFile::ReadOwner);
    ID3tag tag;
    tag.setFileName(path);
    EXPECT_TRUE(tag.FileExists());
    EXPECT_TRUE(tag.ReadOnly());
    EXPECT_TRUE(tag.HasID3tag());
    EXPECT_FALSE(tag.Save());
    EXPECT_FALSE(tag.RemoveTag());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // 1000 + 128 bytes: the tag was neither removed nor written a second time.
    EXPECT_EQ(contents(path).size(), 1128);
}

} // namespace

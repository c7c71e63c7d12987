/*
 * Reads, changes and writes the ID3v1 tag, a fixed 128-byte trailer at the very end of an audio
 * file. Binding a file with setFileName also loads its trailer into the fields. The setters change
 * only memory, until Save builds a new trailer and overwrites the old one or appends it. Save and
 * RemoveTag need a bound, writable file, and both read the file's end again before they change it.
 * Text is cut twice: by characters in the setters, by UTF-8 bytes when the trailer is built.
 */
#include "sound/id3tag.h"

#include <QFile>
#include <QStringDecoder>
#include <array>

namespace brivola {

namespace {

// A name's position is the genre number stored in the tag, so reordering entries would change the
// genre shown for existing files. Too many names fail to compile, but missing ones would become
// null pointers.
constexpr std::array<const char *, ID3tag::GenreCount> GenreNames{
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal",
    "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip",
    "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
    "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk",
    "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk",
    "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk",
    "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass",
    "Avantgarde", "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock",
    "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club",
    "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A capella", "Euro-House", "Dance Hall"};

// Offsets of the trailer's fields.
constexpr int TitleAt = 3;
constexpr int ArtistAt = 33;
constexpr int AlbumAt = 63;
constexpr int YearAt = 93;
constexpr int CommentAt = 97;
constexpr int GenreAt = 127;

// Only spaces count, as the fields are padded with them by some writers.
QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// Limits characters, not bytes: thirty "é" all stay in the field, though they take 60 bytes and
// only fifteen fit the trailer later.
QString fieldText(const QString &text)
{
    return trimSpaces(text).left(ID3tag::TextWidth);
}

// The longest start of `text` whose UTF-8 form fits `width` bytes, without splitting a character.
QString fitting(const QString &text, int width)
{
    QString out;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and copied as one character, since half of it has no valid
        // UTF-8 form.
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const qsizetype size = text.mid(i, len).toUtf8().size();
        // With width 30, 29 ASCII letters followed by "é" stop here (29 + 2 > 30), leaving 29
        // bytes.
        if (bytes + size > width)
            break;
        bytes += size;
        out += text.mid(i, len);
        i += len;
    }
    return out;
}

// Writes only the bytes of the text and no padding, so the rest of the field keeps the NULs
// toBytes filled it with.
void putText(QByteArray &tag, int at, const QString &text, int width)
{
    const QByteArray bytes = fitting(text, width).toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        tag[at + i] = bytes.at(i);
}

// A field as stored: trailing spaces removed, then cut before the first NUL.
QString readText(const QByteArray &tag, int at, int width)
{
    // The order matters: spaces are removed only at the end of the whole field, so "Song  "
    // followed by NULs keeps its two spaces.
    QByteArray bytes = tag.mid(at, width);
    while (!bytes.isEmpty() && bytes.endsWith(' '))
        bytes.chop(1);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // ID3v1 names no encoding. UTF-8 is tried first, and bytes that are invalid in it are taken as
    // Latin-1, where every byte is a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

bool readTrailer(QFile &file, QByteArray &trailer)
{
    const qint64 size = file.size();
    if (size < ID3tag::TagSize || !file.seek(size - ID3tag::TagSize))
        return false;
    trailer = file.read(ID3tag::TagSize);
    return trailer.size() == ID3tag::TagSize;
}

// The size check also guards fromBytes, which reads fixed offsets up to the last byte.
bool isTag(const QByteArray &trailer)
{
    return trailer.size() == ID3tag::TagSize && trailer.startsWith("TAG");
}

} // namespace

ID3tag::ID3tag()
{
    Clear();
}

void ID3tag::setAlbum(const QString &album) { m_album = fieldText(album); }
void ID3tag::setArtist(const QString &artist) { m_artist = fieldText(artist); }
void ID3tag::setComment(const QString &comment) { m_comment = fieldText(comment); }
void ID3tag::setName(const QString &name) { m_title = fieldText(name); }

void ID3tag::setGenre(int genre)
{
    m_genre = static_cast<qint16>(genre);
}

QString ID3tag::genreName(int genre)
{
    if (genre < 0 || genre >= GenreCount)
        return {};
    return QString::fromLatin1(GenreNames[genre]);
}

void ID3tag::setYear(int year)
{
    // An out-of-range year becomes 0, which toBytes leaves as four NUL bytes.
    m_year = static_cast<qint16>((year < 0 || year > 9999) ? 0 : year);
}

void ID3tag::setSongNumber(int track)
{
    m_track = static_cast<qint16>((track < 0 || track > 255) ? 0 : track);
}

void ID3tag::Clear()
{
    m_title.clear();
    m_album.clear();
    m_artist.clear();
    m_comment.clear();
    m_year = 0;
    m_track = 0;
    m_genre = NoGenre;
}

void ID3tag::setFileName(const QString &path)
{
    const QString trimmed = trimSpaces(path);
    QFile file(trimmed);
    if (trimmed.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_path.clear();
        m_exists = false;
        m_readOnly = false;
        return;
    }
    file.close();
    m_path = trimmed;
    m_exists = true;
    // Opening for appending writes nothing; it only tells whether the file may be changed.
    QFile probe(trimmed);
    // ExistingOnly keeps the probe from creating the file should it vanish in between.
    m_readOnly = !probe.open(QIODevice::Append | QIODevice::ExistingOnly);
    probe.close();
    // Load opens m_path and needs m_exists, so both are set first. Its result is ignored because a
    // file without a tag is still bound and can be given one.
    Load();
}

bool ID3tag::Load()
{
    // Clearing first means that a failed load leaves empty fields, not those of the previous file.
    Clear();
    m_hasTag = false;
    if (!m_exists)
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray trailer;
    if (!readTrailer(file, trailer))
        return false;
    file.close();
    if (!fromBytes(trailer))
        return false;
    m_hasTag = true;
    return true;
}

bool ID3tag::fromBytes(const QByteArray &trailer)
{
    Clear();
    if (!isTag(trailer))
        return false;
    m_title = readText(trailer, TitleAt, TextWidth);
    m_artist = readText(trailer, ArtistAt, TextWidth);
    m_album = readText(trailer, AlbumAt, TextWidth);

    bool ok = false;
    const QString yearText = QString::fromLatin1(trailer.mid(YearAt, 4)).trimmed();
    const int year = yearText.toInt(&ok);
    // Text that is no number, such as four NULs, gives year 0.
    m_year = static_cast<qint16>(ok ? year : 0);

    const char beforeTrack = trailer.at(CommentAt + 28);
    const char track = trailer.at(CommentAt + 29);
    // Version 1.1 takes the last two comment bytes: a NUL, then the track. A NUL followed by 7
    // means track 7 and a 28-byte comment; a letter before the last byte means a full 30-byte
    // comment.
    if (beforeTrack == '\0' && track != '\0') {
        // Through quint8, as char may be signed: track 200 would otherwise read as -56.
        m_track = static_cast<quint8>(track);
        m_comment = readText(trailer, CommentAt, ShortCommentWidth);
    } else {
        m_track = 0;
        m_comment = readText(trailer, CommentAt, TextWidth);
    }
    m_genre = static_cast<quint8>(trailer.at(GenreAt));
    return true;
}

QByteArray ID3tag::toBytes()
{
    QByteArray tag(TagSize, '\0');
    tag[0] = 'T';
    tag[1] = 'A';
    tag[2] = 'G';
    putText(tag, TitleAt, m_title, TextWidth);
    putText(tag, ArtistAt, m_artist, TextWidth);
    putText(tag, AlbumAt, m_album, TextWidth);
    if (m_year > 0) {
        // Padded to the field's four digits, so 800 is stored as "0800".
        const QByteArray year = QByteArray::number(m_year).rightJustified(4, '0');
        for (int i = 0; i < 4; ++i)
            tag[YearAt + i] = year.at(i);
    }
    if (m_track <= 0) {
        putText(tag, CommentAt, m_comment, TextWidth);
    } else {
        // Version 1.1: what is kept of the comment is what the tag holds.
        m_comment = fitting(m_comment.left(ShortCommentWidth), ShortCommentWidth);
        putText(tag, CommentAt, m_comment, ShortCommentWidth);
        tag[CommentAt + 28] = '\0';
        tag[CommentAt + 29] = static_cast<char>(m_track);
    }
    // Only the low byte is stored: -1 is written as 255 and reads back as 255.
    tag[GenreAt] = static_cast<char>(m_genre & 0xFF);
    return tag;
}

bool ID3tag::Save()
{
    if (!m_exists || m_readOnly)
        return false;
    // ExistingOnly: a file removed since it was bound is not created again.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    const qint64 size = file.size();
    QByteArray trailer;
    if (!readTrailer(file, trailer))
        return false;
    // A 1000-byte file with a tag is overwritten from 872 and keeps its size; one without a tag
    // grows to 1128 bytes.
    const qint64 at = isTag(trailer) ? size - TagSize : size;
    const QByteArray tag = toBytes();
    if (!file.seek(at) || file.write(tag) != tag.size() || !file.flush()) {
        // Never leave half a trailer behind the audio.
        if (at == size)
            file.resize(size);
        return false;
    }
    file.close();
    m_hasTag = true;
    return true;
}

bool ID3tag::RemoveTag()
{
    // m_hasTag comes from the last Load or Save, so it only rules out files known to have no tag.
    if (!m_exists || m_readOnly || !m_hasTag)
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    // Checked through the same handle that cuts, so only a trailer is ever cut off.
    QByteArray trailer;
    if (!readTrailer(file, trailer) || !isTag(trailer))
        return false;
    if (!file.resize(file.size() - TagSize))
        return false;
    // The fields keep their values, so a later Save would append the same tag again.
    m_hasTag = false;
    return true;
}

} // namespace brivola

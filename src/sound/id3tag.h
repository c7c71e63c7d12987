#pragma once
// The ID3 version 1 tag of an audio file: the 128-byte trailer at the very end of an MP3 file
// with title, artist, album, year, comment, track number and genre. Reads both layouts of the
// trailer (1.0 with a 30-byte comment, 1.1 with a 28-byte comment and a track number), writes
// it over an existing trailer or after the last byte, and cuts it off again. The audio data in
// front of the trailer is never read or written.
//
// Texts are stored as UTF-8 (the code page of this system), cut at whole characters to the width
// of their field; trailers written elsewhere in Latin-1 are read as Latin-1.

#include <QByteArray>
#include <QString>

namespace brivola {

class ID3tag {
public:
    static constexpr int TagSize = 128;
    static constexpr int TextWidth = 30;       // title, artist, album, comment (1.0)
    static constexpr int ShortCommentWidth = 28; // comment beside a track number (1.1)
    static constexpr int NoGenre = 255;
    static constexpr int GenreCount = 126;     // named genres 0..125

    ID3tag();

    // Texts: the setters trim spaces on both sides and keep at most the first 30 characters.
    QString Album() const { return m_album; }
    void setAlbum(const QString &album);
    QString Artist() const { return m_artist; }
    void setArtist(const QString &artist);
    QString Comment() const { return m_comment; }
    void setComment(const QString &comment);
    QString Name() const { return m_title; } // the title
    void setName(const QString &name);

    // The genre number as given (kept in 16 bits, no range check); 255 means none.
    int Genre() const { return m_genre; }
    void setGenre(int genre);
    // Name of genres 0..125; empty for any other number.
    QString Genre_str() const { return genreName(m_genre); }
    static QString genreName(int genre);

    // 0..9999; other values store 0 (no year).
    int Year() const { return m_year; }
    void setYear(int year);
    // 0..255; other values store 0 (no track number, tag version 1.0).
    int SongNumber() const { return m_track; }
    void setSongNumber(int track);

    // Binds a file: trims the path; a path that cannot be opened for reading leaves no file bound
    // (the tag fields stay). Otherwise decides ReadOnly and loads the file's tag.
    QString FileName() const { return m_path; }
    void setFileName(const QString &path);
    bool FileExists() const { return m_exists; }
    bool ReadOnly() const { return m_readOnly; }
    bool HasID3tag() const { return m_hasTag; }

    // Clears the fields, then reads the bound file's trailer; true when there was one.
    bool Load();
    // Writes the trailer over the bound file's trailer, or after its last byte when it has none.
    // Fails for files shorter than 128 bytes, read-only files and when no file is bound.
    bool Save();
    // Cuts the trailer off the bound file. The fields keep their values.
    bool RemoveTag();
    // Empty texts, year 0, track number 0, genre 255; the bound file stays.
    void Clear();

    // The 128 bytes Save writes (the comment is cut to 28 characters when a track number is set).
    QByteArray toBytes();
    // Fills the fields from a trailer; false (fields cleared) when it does not begin with "TAG".
    bool fromBytes(const QByteArray &trailer);

private:
    QString m_title;
    QString m_album;
    QString m_artist;
    qint16 m_year = 0;
    qint16 m_genre = NoGenre;
    QString m_comment;
    qint16 m_track = 0;
    QString m_path;
    bool m_exists = false;
    bool m_readOnly = false;
    bool m_hasTag = false;
};

} // namespace brivola

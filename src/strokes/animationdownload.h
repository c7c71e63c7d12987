#pragma once
// Fetching the animations that learners uploaded since the last download into the character
// database's strokeanimation column. "Connect to server" lists the characters with new
// animations (uploaded after the stored lastpost2); "Download" writes the animations, oldest
// upload first so that the newest stays. Upload times ("yyyy-mm-dd hh:mm:ss") are the service's
// own, in UTC. The service hands the new animations out in pieces that each fit one answer,
// ordered by upload time and then by the row's `chineseid`; each piece is asked for after the
// last row of the one before, is stored in one transaction, and moves lastpost2 up to the newest
// upload time all of whose rows are stored, so a download always finishes, and one that breaks
// off goes on from there the next time. A row whose page was too long for a piece comes without
// it and adds nothing.
//
// A failed request tells the learner and keeps what the pieces before it stored. Rows for
// characters that the local database does not hold add nothing and are counted, and so are rows
// handed out without their page. A stored lastpost2 that is no time, or one later than the
// service's clock (the Date of its answer; left by a download that counted in local time), asks
// for everything again. Pages are written by other learners' programs: a row whose page is not a
// stroke animation a character can hold (AnimationPage::fault()) is not stored, and the learner is
// told how many there were and why the first was refused; those characters keep what they had.
// An animation that comes with the program is never replaced: a download fills characters that
// have none and those whose animation an earlier download brought (the character database's
// table downloadedanimations keeps which), and says how many it left as they were.

#include "common/countedtext.h"
#include "platform/database.h"
#include "platform/http.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace brivola {

namespace DownloadTexts {
inline constexpr const char *Caption = "Download stroke animations";
inline constexpr const char *ListFrame = "List of new Stroke animations at Velmora server";
inline constexpr const char *Download = "Download";
inline constexpr const char *DownloadHelp =
    "To download those animations, press the button.  It might take a while. There wil be a text "
    "saying\"downloaded\" when you are done.";
inline constexpr const char *Connect = "Connect to server";
inline constexpr const char *ConnectHelp =
    "Click the button to connect to Velmora's Pelloran server. From there you can download new animations. "
    "You need to be connected to the internet BEFORE you click the button!";
inline constexpr const char *NoNew = " There are no new animations available";
inline constexpr const char *Downloaded = "Downloaded";
// %1 count
inline constexpr CountedText Skipped{
    "%1 animation was not stored: this character database has no such character.",
    "%1 animations were not stored: this character database has no such characters."};
// %1 count, %2 the reason of the first
inline constexpr CountedText Refused{
    "%1 download was not stored, as it is not a stroke animation a character can hold; that character keeps the "
    "animation it had. %2",
    "%1 downloads were not stored, as they are not stroke animations a character can hold; those characters keep "
    "the animations they had. %2"};
// %1 count
inline constexpr CountedText ShippedKept{
    "%1 download was not stored: that character keeps the animation that comes with the program.",
    "%1 downloads were not stored: those characters keep the animations that come with the program."};
// %1 count
inline constexpr CountedText WithoutPage{
    "%1 of the listed animations was left out: the service handed it out without its page, as it is longer than "
    "one of its answers may carry.",
    "%1 of the listed animations were left out: the service handed them out without their page, as it is longer "
    "than one of its answers may carry."};
inline constexpr const char *StoreFailed = "The animations could not be stored: %1";
inline constexpr const char *SettingsFailed = "The time of this download could not be stored: %1";
inline constexpr const char *OutOfOrder =
    "The service sent the new animations out of order; the download stopped after the last one in order.";
} // namespace DownloadTexts

class AnimationDownload {
public:
    struct Result {
        bool ok = false;  // the request succeeded and the rows were stored
        int written = 0;
        int skipped = 0;  // rows for characters the local database lacks
        int refused = 0;  // rows whose page is not a stroke animation (AnimationPage::fault())
        QString refusal;  // why the first of them was refused
        int shippedKept = 0; // rows for characters whose animation came with the program
        int withoutPage = 0; // rows the service handed out without their page (too long for a piece)
    };

    explicit AnimationDownload(HttpTransport &transport = HttpTransport::instance()) : m_transport(transport) {}

    static QString listSql(const QString &stamp);
    // The first piece of the animations uploaded after `stamp`, and the piece after the row
    // uploaded at `stamp` whose chineseid is `after`.
    static QString rowsSql(const QString &stamp);
    static QString moreRowsSql(const QString &stamp, qint64 after);

    // Reads lastpost2 as the stamp and lists the characters (CharNumbers) with newer animations,
    // each once. Nothing when the request failed (the learner was told why).
    std::optional<QList<std::int16_t>> connectToServer(Database &ownSettings);
    // Writes the animations uploaded after the stamp of the last connect into `characters`, piece
    // by piece (one transaction each), storing lastpost2 after each piece. `ok` when every piece
    // was read and stored.
    Result download(Database &ownSettings, Database &characters);

    const QString &stamp() const { return m_stamp; }

private:
    // Moves lastpost2 up to `complete`, the newest upload time all of whose rows are stored (a
    // time already stored, or no time, stays as it is).
    void storeLastPost(Database &ownSettings, const QString &complete);

    HttpTransport &m_transport;
    QString m_stored; // lastpost2 as the last connect read it
    QString m_stamp;  // the time the last connect asked from
};

} // namespace brivola

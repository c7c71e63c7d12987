#pragma once
// The stroke recorder's requests to the web service: the claim of a free character (query and
// reservation) and the upload of a recorded animation. Every value spliced into the SQL text has
// its single quotes doubled. A reservation or an upload counts only when the service answered
// with a result: a transport failure, an HTTP error status, a fault or an unreadable answer is a
// failure. A claim is made for the program folder (the random id it keeps, StrokeSettings::
// clientId), with the learner's nickname, which may be empty, for recognition only; for a while
// only an upload from the same program folder fills the character, whatever nickname it gives.
// The service answers with a fault when the character was taken by somebody else in the meantime
// (or already has an animation), or when the program or the learner's address holds as many
// characters as it may; the learner is told its reason, and the character is not theirs. An
// upload needs a lasting claim of the program folder: every way to a character (a claim, a pick)
// reserves it first, and an upload refused after the claim ended claims the character again when
// it is still free and is sent once more. The service stamps an upload with its own clock.

#include "platform/http.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace brivola {

namespace StrokeServiceTexts {
inline constexpr const char *NoCharacter = " no stroke numer avilable";
inline constexpr const char *Delivered = "Your animations have ben delivered";
inline constexpr const char *NotSent = " Something went wrong and your animations is not send. Try again";
inline constexpr const char *ClaimRefused = "The service did not reserve this character for you, so it is not yours to record:";
inline constexpr const char *NoneFree =
    "No character is free now: every one has an animation or is being recorded by another learner. Try again later.";
inline constexpr const char *ClaimNotReserved =
    "The character could not be reserved for you, so it is not yours to record. "
    "Press \"Download Character\" to try again.";
inline constexpr const char *ClaimQuery =
    "SELECT top 1 * from chinese,transl,pinyin where chinese.summa>0 and chinese.taken is null and "
    "chinese.chineseid=pinyin.chineseid and transl.chineseid=chinese.chineseid order by chinese.summa";
} // namespace StrokeServiceTexts

struct ClaimedCharacter {
    std::int16_t number = 0; // nummer
    qint64 chineseid = 0;
    QString radicalText;     // kinesisktradikal: radical "." further strokes
    QString translation;     // transls
    QString pinyin;
};

class StrokeService {
public:
    enum class Upload { NoCharacter, Delivered, Failed };

    explicit StrokeService(HttpTransport &transport = HttpTransport::instance()) : m_transport(transport) {}

    // 'text' with every single quote doubled.
    static QString quoted(const QString &text);
    static QString reservationSql(qint64 chineseid, const QString &nickname, const QString &clientId, const QDateTime &now);
    static QString uploadSql(std::int16_t number, const QString &animationPage, const QString &nickname,
                             const QString &clientId, const QDateTime &now);

    // Asks for the free character with the fewest strokes and reserves it for the program folder
    // `clientId`, with `nickname` (empty or not) for recognition. Nothing when there is no free
    // character, when the service refused the reservation (somebody else was quicker, or enough
    // characters are held) or when a request failed; the learner was told why.
    std::optional<ClaimedCharacter> claim(const QString &nickname, const QString &clientId);
    // Reserves the character of row `chineseid` for the program folder `clientId` (again, when it
    // holds it already); false when the service refused or a request failed (the learner was told
    // why).
    bool reserve(qint64 chineseid, const QString &nickname, const QString &clientId);

    // Uploads the AnimationPage of `strokeData` for `number` from the program folder `clientId`,
    // credited to `nickname`, and shows the outcome's message (with the service's reason when it
    // refused the upload).
    Upload upload(std::optional<std::int16_t> number, const QString &strokeData, const QString &nickname,
                  const QString &clientId);

private:
    // Claims the character again for `clientId` when it is still free (its claim ended); true
    // when the service took the claim. Nothing is shown.
    bool renewClaim(std::int16_t number, const QString &nickname, const QString &clientId);
    // Whether the service's row of the character holds this animation page.
    bool holds(std::int16_t number, const QString &page);

    HttpTransport &m_transport;
};

} // namespace brivola

#pragma once
// What the stand-in service runs: only the statements the program itself sends, each one a
// "shape" in the table of statementshapes.cpp. A shape is the program's statement with its
// values left open ('?' a text literal, '#' a whole number) and the SQLite statement the
// service runs in its place, the values bound as parameters ?1, ?2 ... in the order they
// appear. Anything else is refused. Adding a request of the program means adding one row.
//
// The shapes also guard the learners' lists from each other: an upload creates its list under
// a temporary name of its own ("~" and a unique text, hidden from browsing), adds the words by
// that name, and publishes the list by renaming it as the last step. Only lists under a
// temporary name can be added to, renamed or taken back, so a published list never changes.
// A published name follows the program's rule for list names, is not shared already (compared
// after Unicode normalisation, letter case ignored), does not look like a shared name and does
// not mix scripts to pass for another (ListKinds). One client address publishes at most a number
// of lists a day, has a number of uploads under way and keeps a bounded text in all; a word fits
// a list's columns and a list fits one answer; the service keeps at most a number of lists in all,
// and browsing shows no more than that: ServiceDatabase::Limits, bound into the statements as
// ClientParameter (the sender's address), ListsParameter and NowParameter (the service's clock). An upload under way belongs to the address that started it: only that
// address reads its id, adds words to it, publishes it or takes it back.
//
// Characters to animate are claimed by a program (`claimant`, the random id its program folder
// keeps), with a nickname for recognition (at most MaxNicknameLength characters): a claim lasts
// ClaimLifetimeSeconds; a program records one character at a time, so its claim gives back its
// other claims on characters it has not uploaded an animation for (only its own: nobody else
// knows its id), and the learners at one address hold at most MaxClaimsPerAddress at once; only
// an upload from the program whose claim lasts fills the character, whatever nickname it gives.
// The claim's date (`taken`) is the service's own. No answer shows who claimed a character, from
// which address or when.
//
// Upload times (`uploaded`, "yyyy-mm-dd hh:mm:ss") come from the service's own clock in UTC,
// whatever time the uploader's statement names. New animations are handed out in pieces that
// each fit an answer, ordered by that time and then by `chineseid`; a second is handed out only
// once it is over, so a download that read up to a time never misses a later upload of the same
// second, and a page too long for a piece is handed out without its text.

#include "webservice/serviceconfig.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace brivola::server {

// What the service looks at before a statement runs, to refuse it with its reason.
enum class ShapeCheck {
    None,
    PublishedName, // the name follows the rule for list names and no shared list has it
    NewList,       // the sender's address and the service have room for another list
    Word,          // the word fits a list's columns, and its list and its address have room for it
    Claim,         // a nickname not too long; the claimant's address holds fewer claims than it may
    Upload,        // a stroke animation and a nickname not too long, from the program whose claim lasts
};

// The statements of those checks, on the same conditions as the shapes.
namespace ShapeCheckSql {
extern const char *const ClaimsLasting;    // claimant, claimaddress of every claim that lasts but ?1's (chineseid)
// ?1 chineseid, ?2 claimant: gives back the claimant's claims on other characters without an
// animation (their day in `taken` stays: the character was tried)
extern const char *const OtherClaimsGivenBack;
extern const char *const ClaimedByAnother; // ?1 nummer, ?2 claimant: 1 when another's claim lasts
extern const char *const UnclaimedByThis;  // ?1 nummer, ?2 claimant: 1 when it has no animation nor such a claim
extern const char *const SharedNames;      // the names of the shared lists
extern const char *const ListsKept;        // the shared lists the service keeps (uploads under way count apart)
// ?1 client address, ?2 a time: the lists published from it since then, and the time of the first
extern const char *const ListsFrom;
extern const char *const UploadsFrom;      // ?1 client address: its uploads under way
extern const char *const BytesFrom;        // ?1 client address: the text its lists keep (bytes)
// ?1 temporary name, ?2 client address: the words and the bytes of that upload of the address
extern const char *const UploadSize;
// ?1 temporary name, ?2 client address, ?3 the time, ?4 the bytes of a word just added to it
extern const char *const WordAdded;
} // namespace ShapeCheckSql

struct StatementShape {
    const char *name;    // the request, for the log
    const char *request; // as the program sends it (letter case and blanks do not matter)
    const char *run;     // what the service runs
    // A statement of this shape that changes no row is refused with `refusal` (the row is not
    // there, or it is not the sender's to change).
    const char *refusal = nullptr;
    ShapeCheck check = ShapeCheck::None;
    // One piece of a longer answer: when the rows would not fit the answer limit, the answer
    // ends before the first that does not fit (the sender goes on after the last it got).
    bool piece = false;
};

// Temporary names of unfinished uploads start with this character (ServiceConfig).
inline constexpr QChar UploadNamePrefix = QLatin1Char(BRIVOLA_UPLOAD_PREFIX[0]);
// The longest name a shared list may have, as the statements' SQL spells it: the program's own
// limit for list names (MaxTableNameLength, which statementshapes.cpp checks it against).
#define BRIVOLA_NAME_LIMIT "64"

// The longest nickname a claim or an upload may give (ServiceConfig).
inline constexpr int MaxNicknameLength = ServiceConfig::MaxNicknameLength;

// How long a claim on a character to animate lasts, and how many the learners at one address
// hold at once (a program holds one: its new claim gives back the others).
inline constexpr qint64 ClaimLifetimeSeconds = 2 * 3600;
inline constexpr int MaxClaimsPerAddress = 6;
// Whether a claimant id has the form programs give it: MinClaimantLength to MaxClaimantLength
// letters, digits or "-".
inline constexpr int MinClaimantLength = 16;
inline constexpr int MaxClaimantLength = 64;
bool validClaimant(const QString &claimant);

// Values the service binds itself, past any value of a request: the sender's address, the
// longest text of a column that a piece of an answer hands out, and the most shared lists the
// service keeps.
inline constexpr int ClientParameter = 30;
inline constexpr int PieceTextParameter = 31;
inline constexpr int ListsParameter = 32;
// The service's clock (ServiceDatabase::now), in seconds since the epoch: the lists' times, the
// claims' and the uploads'.
inline constexpr int NowParameter = 33;

// The service's clock as an upload time, in SQL (the clock is bound to NowParameter).
#define BRIVOLA_UPLOAD_STAMP_NOW "strftime('%Y-%m-%d %H:%M:%S', ?33, 'unixepoch')"

const QList<StatementShape> &statementShapes();

struct MatchedStatement {
    const StatementShape *shape = nullptr; // null: refused, `error` says why
    QVariantList values;                   // the literals, in order (text or qlonglong)
    QString error;
};

// Finds the shape of one statement as a client sent it.
MatchedStatement matchStatement(const QString &statement);

} // namespace brivola::server

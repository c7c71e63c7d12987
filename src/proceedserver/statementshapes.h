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
// after Unicode normalisation, letter case ignored) and has no word that mixes scripts to pass
// for another. One client address makes at most a number of lists (shared ones and unfinished
// uploads), the service keeps at most a number in all, and browsing shows no more than that:
// ServiceDatabase::Limits, bound into the statements as :client (the sender's address) and
// :lists.
//
// Characters to animate are claimed for a nickname: a claim lasts ClaimLifetimeSeconds, one
// nickname holds at most MaxClaimsPerClaimant at once, and while a claim lasts only an upload
// under the same nickname fills the character.

#include <QList>
#include <QString>
#include <QVariantList>

namespace brivola::server {

// What the service looks at before a statement runs, to refuse it with its reason.
enum class ShapeCheck {
    None,
    PublishedName, // the name follows the rule for list names and no shared list has it
    NewList,       // the sender's address and the service have room for another list
    Claim,         // the claimant has a nickname and holds fewer than MaxClaimsPerClaimant
    Upload,        // no other nickname's claim on the character lasts
};

// The statements of those checks, on the same conditions as the shapes.
namespace ShapeCheckSql {
extern const char *const ClaimsHeld;       // ?1 nickname: the characters it holds now
extern const char *const ClaimedByAnother; // ?1 nummer, ?2 nickname: 1 when another's claim lasts
extern const char *const SharedNames;      // the names of the shared lists
extern const char *const ListsKept;        // every list the service keeps, unfinished uploads included
extern const char *const ListsFrom;        // ?1 client address: the lists made from it
} // namespace ShapeCheckSql

struct StatementShape {
    const char *name;    // the request, for the log
    const char *request; // as the program sends it (letter case and blanks do not matter)
    const char *run;     // what the service runs
    // A statement of this shape that changes no row is refused with `refusal` (the row is not
    // there, or it is not the sender's to change).
    const char *refusal = nullptr;
    ShapeCheck check = ShapeCheck::None;
};

// Temporary names of unfinished uploads start with this character.
inline constexpr QChar UploadNamePrefix = QLatin1Char('~');

// How long a claim on a character to animate lasts, and how many one nickname holds at once.
inline constexpr qint64 ClaimLifetimeSeconds = 2 * 3600;
inline constexpr int MaxClaimsPerClaimant = 3;

const QList<StatementShape> &statementShapes();

struct MatchedStatement {
    const StatementShape *shape = nullptr; // null: refused, `error` says why
    QVariantList values;                   // the literals, in order (text or qlonglong)
    QString error;
};

// Finds the shape of one statement as a client sent it.
MatchedStatement matchStatement(const QString &statement);

} // namespace brivola::server

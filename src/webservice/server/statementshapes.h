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

#include <QList>
#include <QString>
#include <QVariantList>

namespace brivola::server {

struct StatementShape {
    const char *name;    // the request, for the log
    const char *request; // as the program sends it (letter case and blanks do not matter)
    const char *run;     // what the service runs
    // A statement of this shape that changes no row is refused with `refusal` (the row is not
    // there, or it is not the sender's to change).
    const char *refusal = nullptr;
};

// Temporary names of unfinished uploads start with this character.
inline constexpr QChar UploadNamePrefix = QLatin1Char('~');

const QList<StatementShape> &statementShapes();

struct MatchedStatement {
    const StatementShape *shape = nullptr; // null: refused, `error` says why
    QVariantList values;                   // the literals, in order (text or qlonglong)
    QString error;
};

// Finds the shape of one statement as a client sent it.
MatchedStatement matchStatement(const QString &statement);

} // namespace brivola::server

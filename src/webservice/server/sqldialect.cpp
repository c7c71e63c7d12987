/*
 * Rewrites one SQL statement for SQLite in a single pass over its characters, then looks at its
 * leading words. The pass copies quoted parts whole, turns comments into blanks and records the
 * position of each word outside them. The second step refuses statements by their first word and
 * turns a leading TOP into a LIMIT at the end. Nothing is parsed beyond that, so errors in the
 * rest of the statement are left for SQLite to find.
 */
#include "webservice/server/sqldialect.h"

#include <QStringList>

namespace brivola::server::SqlDialect {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Offsets refer to the rewritten text and not to the statement, since the two drift apart once a
// comment or an N prefix is dropped.
struct Token {
    enum Kind { Word, Number, Other } kind;
    qsizetype start;
    qsizetype end; // one past
};

} // namespace

DialectResult toSqlite(const QString &statement)
{
    DialectResult r;
    // Clears the SQL along with setting the error, so a refused result never carries
    // half-rewritten text.
    auto refuse = [&](const QString &why) {
        r.ok = false;
        r.error = why;
        r.sql.clear();
        return r;
    };

    // One pass: copy the text, dropping the N of national literals, and note the words outside
    // literals and comments so the leading keywords can be looked at.
    QString out;
    out.reserve(statement.size() + 16);
    QList<Token> words; // positions in `out`
    bool ended = false; // a ";" was seen
    const qsizetype n = statement.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = statement.at(i);
        // After a semicolon just blanks and further semicolons may follow: "SELECT 1;; " passes,
        // while "SELECT 1; DELETE ..." is refused. A comment there is refused too.
        if (ended && !c.isSpace()) {
            if (c == QLatin1Char(';')) {
                ++i;
                continue;
            }
            return refuse(QStringLiteral("Only one statement is run per request."));
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (true) {
                if (j >= n)
                    return refuse(QStringLiteral("The statement has an unterminated quote."));
                if (statement.at(j) == close) {
                    // A doubled quote stands for the character itself, so 'it''s' is one literal.
                    // Bracketed names have no such doubling and end at the first "]".
                    if (close != QLatin1Char(']') && j + 1 < n && statement.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Copied with its quotes and without noting words, so a TOP or a semicolon inside a
            // literal has no effect.
            out += statement.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && statement.at(i + 1) == QLatin1Char('-')) {
            while (i < n && statement.at(i) != QLatin1Char('\n'))
                ++i;
            // The blank keeps the words on both sides apart. The line feed itself is not skipped
            // and is copied in the next round.
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && statement.at(i + 1) == QLatin1Char('*')) {
            const qsizetype close = statement.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return refuse(QStringLiteral("The statement has an unterminated comment."));
            i = close + 2;
            out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char(';')) {
            ended = true;
            ++i;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(statement.at(j)))
                ++j;
            const QString word = statement.mid(i, j - i);
            // N'text' is a national literal: the same text in SQLite.
            if ((word == QLatin1String("N") || word == QLatin1String("n")) && j < n && statement.at(j) == QLatin1Char('\'')) {
                // Moves to the quote without copying the N; the next round copies the literal, so
                // N'abc' becomes 'abc'. The word must be exactly N, so a longer name ending in N
                // is untouched.
                i = j;
                continue;
            }
            const bool number = word.at(0).isDigit();
            words.append({number ? Token::Number : Token::Word, out.size(), out.size() + word.size()});
            out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }

    // Gives an empty text beyond the last word, so an empty statement fails the keyword check
    // below and needs no test of its own.
    auto wordAt = [&](int k) { return k < words.size() ? out.mid(words[k].start, words[k].end - words[k].start) : QString(); };
    const QString first = wordAt(0).toUpper();
    static const QStringList allowed = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                        QStringLiteral("DELETE"), QStringLiteral("WITH"), QStringLiteral("REPLACE")};
    if (!allowed.contains(first))
        return refuse(QStringLiteral("Only SELECT, INSERT, UPDATE and DELETE statements are run."));

    // SELECT [DISTINCT|ALL] TOP n ...  ->  SELECT [DISTINCT|ALL] ... LIMIT n
    if (first == QLatin1String("SELECT")) {
        int k = 1;
        const QString second = wordAt(1).toUpper();
        if (second == QLatin1String("DISTINCT") || second == QLatin1String("ALL"))
            k = 2;
        // The number is required because TOP may also be a column name: "SELECT top FROM t" stays
        // as it is. A TOP inside a subquery or behind WITH is not looked at.
        if (wordAt(k).toUpper() == QLatin1String("TOP") && k + 1 < words.size() && words[k + 1].kind == Token::Number) {
            // Taken before the removal below, which shifts the text and makes the recorded
            // positions behind it stale.
            const QString count = wordAt(k + 1);
            qsizetype end = words[k + 1].end;
            while (end < out.size() && out.at(end).isSpace())
                ++end;
            // In "SELECT TOP 5 a FROM t" TOP starts at 7 and the 5 ends at 12; skipping the blank
            // gives 13, so 6 characters go. With the limit added this becomes "SELECT a FROM t
            // LIMIT 5". SQLite wants LIMIT last, behind any ORDER BY.
            out.remove(words[k].start, end - words[k].start);
            out = out.trimmed() + QLatin1String(" LIMIT ") + count;
        }
    }
    r.ok = true;
    r.sql = out;
    return r;
}

} // namespace brivola::server::SqlDialect

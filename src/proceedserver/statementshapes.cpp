#include "proceedserver/statementshapes.h"

#include "platform/database.h"

#include <algorithm>
#include <optional>

namespace brivola::server {

namespace {

// Literal guards used by the list shapes: a name is temporary when it starts with the upload
// prefix.
#define TEMPORARY(p) "substr(" p ", 1, 1) = '" BRIVOLA_UPLOAD_PREFIX "'"
#define PUBLISHED(p) "substr(" p ", 1, 1) <> '" BRIVOLA_UPLOAD_PREFIX "'"
// An upload under way is its sender's: the address that started it (?30).
#define OWN_UPLOAD "publishedby IS ?30"
// A name longer than any name the program accepts is never shown, whatever was published once.
#define SHOWN_NAME(p) "length(" p ") <= " BRIVOLA_NAME_LIMIT
// A claimant id of the length programs give it (MinClaimantLength to MaxClaimantLength).
#define CLAIMANT_MIN "16"
#define CLAIMANT_MAX "64"
#define CLAIMANT_LENGTH(p) "length(" p ") BETWEEN " CLAIMANT_MIN " AND " CLAIMANT_MAX

// Characters to animate: a claim lasts CLAIM_SECONDS (ClaimLifetimeSeconds) from `claimedat`,
// the service's own clock (?33); a character with an animation is nobody's to claim any more.
#define CLAIM_SECONDS "7200"
#define NO_ANIMATION(t) "(" t "strokes IS NULL OR " t "strokes = '')"
#define CLAIM_LASTS(t) t "claimedat > ?33 - " CLAIM_SECONDS
#define FREE(t) NO_ANIMATION(t) " AND NOT coalesce(" CLAIM_LASTS(t) ", 0)"
// A lasting claim of the program `claimant` names.
#define CLAIMED_BY(t, claimant) NO_ANIMATION(t) " AND coalesce(" CLAIM_LASTS(t) ", 0) AND " t "claimant = " claimant
// What an answer shows of a character: never who claimed it, from where or when (`taken` is
// always empty).
#define SHOWN_CHARACTER(t)                                                                            \
    t "chineseid, " t "nummer, " t "teckenkod, " t "kinesisktradikal, " t "summa, NULL AS taken, " t "madeby, " \
    t "uploaded, " t "strokes"
// The date a claim or an upload stores in `taken`: the service's own, whatever the statement names.
#define CLAIM_DATE "date(?33, 'unixepoch')"
#define SHOWN_DETAILS SHOWN_CHARACTER("chinese.") ", transl.chineseid, transl.transls, pinyin.chineseid, pinyin.pinyin"
// A nickname as the statistics show it: no longer than a nickname may be.
#define SHOWN_NICKNAME "substr(madeby, 1, " BRIVOLA_NICKNAME_LIMIT ")"

// Uploads are handed out once their second is over: no later upload can have the same time.
#define SECOND_OVER(c) c " < " BRIVOLA_UPLOAD_STAMP_NOW
// One piece of the new animations: the columns a download reads, a page longer than a piece
// holds left out (the row still moves the download on), at most PIECE_ROWS rows.
#define PIECE_ROWS "500"
#define PIECE(after)                                                                                   \
    "SELECT chineseid, nummer, uploaded, CASE WHEN length(strokes) <= ?31 THEN strokes END AS strokes " \
    "FROM chinese WHERE " after " AND " SECOND_OVER("uploaded") " ORDER BY uploaded, chineseid LIMIT " PIECE_ROWS

constexpr qint64 numberOf(const char *text)
{
    qint64 n = 0;
    for (; *text; ++text)
        n = n * 10 + (*text - '0');
    return n;
}
static_assert(numberOf(CLAIM_SECONDS) == ClaimLifetimeSeconds);
static_assert(numberOf(BRIVOLA_NAME_LIMIT) == MaxTableNameLength);
static_assert(numberOf(BRIVOLA_NICKNAME_LIMIT) == MaxNicknameLength);
static_assert(sizeof(BRIVOLA_UPLOAD_PREFIX) == 2);
static_assert(numberOf(CLAIMANT_MIN) == MinClaimantLength && numberOf(CLAIMANT_MAX) == MaxClaimantLength);
static_assert(ClientParameter == 30 && PieceTextParameter == 31 && ListsParameter == 32); // ?30 to ?32 below
static_assert(NowParameter == 33); // ?33 below

const QList<StatementShape> kShapes = {
    // Browsing and copying shared lists.
    {"list names", "SELECT * from tablenames",
     "SELECT tableid, tablename FROM tablenames WHERE " PUBLISHED("tablename") " AND " SHOWN_NAME("tablename")
     " ORDER BY tableid LIMIT ?32"},
    {"list entries", "SELECT * from tableentries where tableid = #",
     "SELECT tableid, chinese, pinyin, translations, weight FROM tableentries WHERE tableid = ?1 AND tableid IN "
     "(SELECT tableid FROM tablenames WHERE " PUBLISHED("tablename") ") ORDER BY rowid"},

    // Uploading a list: create it under a temporary name, read its id, add the words, publish.
    {"upload: new list", "insert into tablenames (tablename) values (?)",
     "INSERT INTO tablenames(tablename, started, publishedby, words, bytes) SELECT ?1, ?33, ?30, 0, 0 WHERE "
     TEMPORARY("?1") " AND length(?1) >= 9 AND " SHOWN_NAME("?1") " AND NOT EXISTS (SELECT 1 FROM tablenames WHERE "
     "tablename = ?1)",
     "A new list is stored first under a temporary name of its own that starts with \"~\".", ShapeCheck::NewList},
    {"upload: list id", "select tableid from tablenames where tablename = ?",
     "SELECT tableid FROM tablenames WHERE tablename = ?1 AND " TEMPORARY("?1") " AND " OWN_UPLOAD},
    {"upload: word",
     "insert into tableentries (tableid, chinese, pinyin, translations, weight) "
     "select tableid, ?, ?, ?, # from tablenames where tablename = ?",
     "INSERT INTO tableentries(tableid, chinese, pinyin, translations, weight) SELECT tableid, ?1, ?2, ?3, ?4 "
     "FROM tablenames WHERE tablename = ?5 AND " TEMPORARY("?5") " AND " OWN_UPLOAD,
     "Words are added only to a list that is being uploaded from your address (an upload that receives nothing for "
     "five minutes is dropped).",
     ShapeCheck::Word},
    {"upload: publish", "update tablenames set tablename = ? where tablename = ?",
     "UPDATE tablenames SET tablename = ?1, started = NULL, publishedat = ?33 WHERE tablename = ?2 AND " TEMPORARY("?2")
     " AND " OWN_UPLOAD
     " AND length(trim(?1)) > 0 AND " SHOWN_NAME("?1") " AND " PUBLISHED("?1")
     " AND NOT EXISTS (SELECT 1 FROM tablenames WHERE tablename = ?1)",
     "Only a list that is being uploaded from your address can be given its name, and the name must not start with "
     "\"~\".",
     ShapeCheck::PublishedName},
    {"upload: take back words", "delete from tableentries where tableid in (select tableid from tablenames where tablename = ?)",
     "DELETE FROM tableentries WHERE tableid IN (SELECT tableid FROM tablenames WHERE tablename = ?1 AND " TEMPORARY("?1")
     " AND " OWN_UPLOAD ")"},
    {"upload: take back list", "delete from tablenames where tablename = ?",
     "DELETE FROM tablenames WHERE tablename = ?1 AND " TEMPORARY("?1") " AND " OWN_UPLOAD},

    // The about window's update check.
    {"update check", "SELECT version from ChineseBrivolatrainer", "SELECT version FROM ChineseBrivolatrainer"},

    // Stroke animations: statistics.
    {"animation count", "SELECT count(*) from chinese where madeby <> ''", "SELECT count(*) FROM chinese WHERE madeby <> ''"},
    {"animation ranking",
     "SELECT count(*)as antal,madeby from chinese where madeby <> '' group by madeby order by antal desc",
     "SELECT count(*) AS antal, " SHOWN_NICKNAME " AS madeby FROM chinese WHERE madeby <> '' GROUP BY 2 ORDER BY antal DESC"},
    // Stroke animations: claiming a free character and uploading its animation.
    // The free character with the fewest strokes, one that nobody has claimed yet first: a claim
    // given back or ended keeps its day in `taken`, so a learner who goes on to the next character
    // again and again walks through them all instead of getting back the one just left.
    {"animation: free character",
     "SELECT top 1 * from chinese,transl,pinyin where chinese.summa>0 and chinese.taken is null and "
     "chinese.chineseid=pinyin.chineseid and transl.chineseid=chinese.chineseid order by chinese.summa",
     "SELECT " SHOWN_DETAILS " FROM chinese, transl, pinyin WHERE chinese.summa > 0 AND " FREE("chinese.") " AND "
     "chinese.chineseid = pinyin.chineseid AND transl.chineseid = chinese.chineseid "
     "ORDER BY chinese.taken IS NOT NULL, chinese.summa, chinese.chineseid LIMIT 1"},
    // The claim counts for the program that sent it (?3, the id its program folder keeps); the
    // nickname is kept for recognition, the sender's address to bound the claims made from it. A
    // program that claims its own character again renews the claim; a claim that is taken gives
    // back the program's other claims (ShapeCheckSql::OtherClaimsGivenBack).
    {"animation: claim", "update chinese set taken = ?, claimedby = ?, claimant = ? where chineseid = #",
     "UPDATE chinese SET taken = " CLAIM_DATE ", claimedby = ?2, claimant = ?3, claimaddress = ?30, "
     "claimedat = ?33 WHERE chineseid = ?4 AND " NO_ANIMATION("") " AND NOT coalesce("
     CLAIM_LASTS("") " AND claimant IS NOT ?3, 0) AND " CLAIMANT_LENGTH("?3"),
     "That character is taken already.", ShapeCheck::Claim},
    // Only the program whose claim lasts fills a character, and the upload ends its claim. The
    // upload time and date are the service's own: the ones the statement names are not used.
    {"animation: upload",
     "update chinese set taken = ?, madeby = ?, uploaded = ?, strokes = ? where nummer = # and claimant = ?",
     "UPDATE chinese SET taken = " CLAIM_DATE ", madeby = ?2, uploaded = " BRIVOLA_UPLOAD_STAMP_NOW ", strokes = ?4 WHERE nummer = ?5 AND "
     CLAIMED_BY("", "?6"),
     "That character has an animation already, or the service does not know it.", ShapeCheck::Upload},
    // Stroke animations: looking characters up and downloading new animations.
    {"animation: character", "SELECT * from chinese where nummer=#",
     "SELECT " SHOWN_CHARACTER("") " FROM chinese WHERE nummer = ?1"},
    {"animation: character details",
     "SELECT top 1 * from chinese,transl,pinyin where chinese.chineseid=pinyin.chineseid and "
     "transl.chineseid=chinese.chineseid and chinese.nummer =#",
     "SELECT " SHOWN_DETAILS " FROM chinese, transl, pinyin WHERE chinese.chineseid = pinyin.chineseid AND "
     "transl.chineseid = chinese.chineseid AND chinese.nummer = ?1 LIMIT 1"},
    {"animation: character row", "SELECT top 1 * from chinese where nummer =#",
     "SELECT " SHOWN_CHARACTER("") " FROM chinese WHERE nummer = ?1 LIMIT 1"},
    {"animation: school characters",
     "SELECT * from kanjitable where jouyougrade =1 or jouyougrade =2 order by jouyougrade",
     "SELECT * FROM kanjitable WHERE jouyougrade = 1 OR jouyougrade = 2 ORDER BY jouyougrade"},
    {"animation: new since", "SELECT count(*),nummer from chinese where uploaded >? group by nummer",
     "SELECT count(*), nummer FROM chinese WHERE uploaded > ?1 AND " SECOND_OVER("uploaded") " GROUP BY nummer"},
    // Downloading: the first piece, then each next one after the last row of the one before.
    {"animation: download since", "SELECT * from chinese where uploaded >? order by uploaded",
     PIECE("uploaded > ?1"), nullptr, ShapeCheck::None, true},
    {"animation: download after",
     "SELECT * from chinese where uploaded >? or (uploaded =? and chineseid >#) order by uploaded, chineseid",
     PIECE("(uploaded > ?1 OR (uploaded = ?2 AND chineseid > ?3))"), nullptr, ShapeCheck::None, true},
};

} // namespace

const char *const ShapeCheckSql::ClaimsLasting =
    "SELECT claimant, claimaddress FROM chinese WHERE " NO_ANIMATION("") " AND " CLAIM_LASTS("") " AND chineseid IS NOT ?1";
const char *const ShapeCheckSql::OtherClaimsGivenBack =
    "UPDATE chinese SET claimedby = NULL, claimedat = NULL, claimant = NULL, claimaddress = NULL "
    "WHERE claimant = ?2 AND chineseid IS NOT ?1 AND " NO_ANIMATION("");
const char *const ShapeCheckSql::UnclaimedByThis =
    "SELECT count(*) FROM chinese WHERE nummer = ?1 AND " NO_ANIMATION("") " AND NOT coalesce(" CLAIM_LASTS("")
    " AND claimant = ?2, 0)";
const char *const ShapeCheckSql::ClaimedByAnother =
    "SELECT count(*) FROM chinese WHERE nummer = ?1 AND " NO_ANIMATION("") " AND " CLAIM_LASTS("") " AND claimant IS NOT ?2";
const char *const ShapeCheckSql::SharedNames =
    "SELECT tablename FROM tablenames WHERE " PUBLISHED("tablename") " AND " SHOWN_NAME("tablename");
const char *const ShapeCheckSql::ListsKept = "SELECT count(*) FROM tablenames WHERE " PUBLISHED("tablename");
const char *const ShapeCheckSql::ListsFrom =
    "SELECT count(*), min(publishedat) FROM tablenames WHERE publishedby = ?1 AND publishedat > ?2 AND " PUBLISHED("tablename");
const char *const ShapeCheckSql::UploadsFrom = "SELECT count(*) FROM tablenames WHERE publishedby IS ?1 AND " TEMPORARY("tablename");
const char *const ShapeCheckSql::BytesFrom = "SELECT coalesce(sum(bytes), 0) FROM tablenames WHERE publishedby IS ?1";
const char *const ShapeCheckSql::UploadSize =
    "SELECT coalesce(words, 0), coalesce(bytes, 0) FROM tablenames WHERE tablename = ?1 AND " TEMPORARY("?1")
    " AND publishedby IS ?2";
const char *const ShapeCheckSql::WordAdded =
    "UPDATE tablenames SET started = ?3, words = coalesce(words, 0) + 1, bytes = coalesce(bytes, 0) + ?4 WHERE tablename = ?1 "
    "AND " TEMPORARY("?1") " AND publishedby IS ?2";

namespace {

#undef TEMPORARY
#undef PUBLISHED
#undef SHOWN_NAME
#undef OWN_UPLOAD
#undef CLAIM_SECONDS
#undef NO_ANIMATION
#undef CLAIM_LASTS
#undef FREE
#undef CLAIMED_BY
#undef SHOWN_CHARACTER
#undef SHOWN_DETAILS
#undef SHOWN_NICKNAME
#undef CLAIM_DATE
#undef SECOND_OVER
#undef PIECE_ROWS
#undef PIECE

struct Token {
    enum Kind { Word, Number, Text, Symbol, TextSlot, NumberSlot } kind;
    QString text;   // words in lower case, symbols as written, text literals unquoted
    qlonglong number = 0;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Splits a statement into tokens. In a shape (isShape) "?" and "#" are the open values.
std::optional<QList<Token>> tokenize(const QString &s, bool isShape, QString *error)
{
    QList<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const bool national = (c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n
                              && s.at(i + 1) == QLatin1Char('\'');
        if (c == QLatin1Char('\'') || national) {
            qsizetype j = national ? i + 2 : i + 1;
            QString value;
            while (true) {
                if (j >= n) {
                    *error = QStringLiteral("The statement has an unterminated quote.");
                    return std::nullopt;
                }
                if (s.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += s.at(j++);
            }
            out.append({Token::Text, value});
            i = j + 1;
            continue;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            bool ok = false;
            const QString digits = s.mid(i, j - i);
            const qlonglong value = digits.toLongLong(&ok);
            if (!ok) {
                *error = QStringLiteral("The statement holds a number that is not a whole number: %1").arg(digits.left(40));
                return std::nullopt;
            }
            out.append({Token::Number, digits, value});
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            out.append({Token::Word, s.mid(i, j - i).toLower()});
            i = j;
            continue;
        }
        if (isShape && (c == QLatin1Char('?') || c == QLatin1Char('#'))) {
            out.append({c == QLatin1Char('?') ? Token::TextSlot : Token::NumberSlot, QString()});
            ++i;
            continue;
        }
        const QString two = s.mid(i, 2);
        if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")
            || two == QLatin1String("!=")) {
            out.append({Token::Symbol, two});
            i += 2;
            continue;
        }
        out.append({Token::Symbol, QString(c)});
        ++i;
    }
    return out;
}

struct CompiledShape {
    const StatementShape *shape;
    QList<Token> tokens;
};

const QList<CompiledShape> &compiledShapes()
{
    static const QList<CompiledShape> compiled = [] {
        QList<CompiledShape> out;
        for (const StatementShape &shape : kShapes) {
            QString error;
            const auto tokens = tokenize(QString::fromUtf8(shape.request), true, &error);
            Q_ASSERT(tokens);
            out.append({&shape, tokens.value_or(QList<Token>{})});
        }
        return out;
    }();
    return compiled;
}

// Matches the client's tokens against one shape, collecting the open values.
bool matches(const QList<Token> &shape, const QList<Token> &sent, QVariantList &values)
{
    values.clear();
    qsizetype k = 0;
    for (const Token &want : shape) {
        if (k >= sent.size())
            return false;
        const Token &got = sent.at(k);
        switch (want.kind) {
        case Token::TextSlot:
            if (got.kind != Token::Text)
                return false;
            values.append(got.text);
            ++k;
            break;
        case Token::NumberSlot:
            if (got.kind == Token::Number) {
                values.append(got.number);
                ++k;
            } else if (got.kind == Token::Symbol && got.text == QLatin1String("-") && k + 1 < sent.size()
                       && sent.at(k + 1).kind == Token::Number) {
                values.append(-sent.at(k + 1).number);
                k += 2;
            } else {
                return false;
            }
            break;
        case Token::Number:
            if (got.kind != Token::Number || got.number != want.number)
                return false;
            ++k;
            break;
        default:
            if (got.kind != want.kind || got.text != want.text)
                return false;
            ++k;
            break;
        }
    }
    return k == sent.size();
}

} // namespace

bool validClaimant(const QString &claimant)
{
    return claimant.size() >= MinClaimantLength && claimant.size() <= MaxClaimantLength
           && std::all_of(claimant.cbegin(), claimant.cend(), [](QChar c) {
                  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-';
              });
}

const QList<StatementShape> &statementShapes()
{
    return kShapes;
}

MatchedStatement matchStatement(const QString &statement)
{
    MatchedStatement m;
    const auto tokens = tokenize(statement, false, &m.error);
    if (!tokens)
        return m;
    for (const CompiledShape &c : compiledShapes()) {
        if (matches(c.tokens, *tokens, m.values)) {
            m.shape = c.shape;
            return m;
        }
    }
    m.values.clear();
    m.error = QStringLiteral("This service runs only the requests of the word-list program; it does not run this statement.");
    return m;
}

} // namespace brivola::server

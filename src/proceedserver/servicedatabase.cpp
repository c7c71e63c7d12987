#include "proceedserver/servicedatabase.h"

#include "common/listkinds.h"
#include "platform/database.h"
#include "strokes/strokedata.h"
#include "webservice/serviceconfig.h"
#include "proceedserver/statementshapes.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <sqlite3.h>

namespace brivola::server {

namespace {

// Refuses everything that reaches outside the one database file or changes its structure.
int authorize(void *userData, int action, const char *arg1, const char *arg2, const char *, const char *)
{
    const bool setup = *static_cast<bool *>(userData);
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    case SQLITE_FUNCTION: {
        const QByteArray name = QByteArray(arg2 ? arg2 : "").toLower();
        if (name == "load_extension" || name == "readfile" || name == "writefile" || name == "edit"
            || name == "fts3_tokenizer")
            return SQLITE_DENY;
        return SQLITE_OK;
    }
    case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER: case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW: case SQLITE_DROP_INDEX: case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE: case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER: case SQLITE_DROP_VIEW: case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE: case SQLITE_DROP_VTABLE:
        return setup ? SQLITE_OK : SQLITE_DENY;
    default:
        (void)arg1;
        return SQLITE_OK;
    }
}

const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS ChineseBrivolatrainer (version TEXT)",
    // `started`: when an upload under a temporary name last received something (empty once it is
    // published); `publishedby`: the client address the list came from (ProceedServer::clientOf);
    // `publishedat`: when it was published; `words` and `bytes`: how many words it holds, and the
    // bytes of their text.
    "CREATE TABLE IF NOT EXISTS tablenames (tableid INTEGER PRIMARY KEY AUTOINCREMENT, tablename TEXT COLLATE NOCASE, "
    "started INTEGER, publishedby TEXT, publishedat INTEGER, words INTEGER, bytes INTEGER)",
    "CREATE TABLE IF NOT EXISTS tableentries (tableid INTEGER, chinese TEXT COLLATE NOCASE, pinyin TEXT COLLATE NOCASE, "
    "translations TEXT COLLATE NOCASE, weight INTEGER DEFAULT 1)",
    "CREATE INDEX IF NOT EXISTS tableentries_tableid ON tableentries(tableid)",
    // The stroke-animation collection: one row per character.
    "CREATE TABLE IF NOT EXISTS chinese (chineseid INTEGER PRIMARY KEY AUTOINCREMENT, nummer INTEGER, "
    "teckenkod TEXT COLLATE NOCASE, kinesisktradikal TEXT, summa INTEGER DEFAULT 0, taken TEXT, "
    "madeby TEXT COLLATE NOCASE DEFAULT '', uploaded TEXT, strokes TEXT DEFAULT '', claimedby TEXT COLLATE NOCASE, "
    "claimedat INTEGER, claimant TEXT, claimaddress TEXT)",
    "CREATE INDEX IF NOT EXISTS chinese_uploaded ON chinese(uploaded, chineseid)",
    "CREATE INDEX IF NOT EXISTS chinese_nummer ON chinese(nummer)",
    "CREATE TABLE IF NOT EXISTS transl (chineseid INTEGER, transls TEXT COLLATE NOCASE)",
    "CREATE TABLE IF NOT EXISTS pinyin (chineseid INTEGER, pinyin TEXT COLLATE NOCASE)",
    "CREATE TABLE IF NOT EXISTS kanjitable (jouyougrade INTEGER, unicode TEXT COLLATE NOCASE)",
};

QString sqliteError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The bytes a text value takes in the answer: it travels as an attribute of the rowset, and the
// rowset as the text of the envelope, so a character that is escaped grows about tenfold.
qsizetype answerGrowth(const unsigned char *text, int bytes)
{
    qsizetype size = bytes;
    for (int i = 0; i < bytes; ++i) {
        const unsigned char c = text[i];
        if (c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c < 0x20)
            size += 9;
    }
    return size;
}

// Why a nickname that a claim or an upload gives is refused; empty when it is not.
QString nicknameProblem(const QString &nickname)
{
    if (nickname.size() <= MaxNicknameLength)
        return QString();
    return QStringLiteral("A nickname has at most %1 characters, and this one has %2.")
        .arg(MaxNicknameLength)
        .arg(nickname.size());
}

FieldType affinityType(const char *declType)
{
    const QByteArray t = QByteArray(declType ? declType : "").toUpper();
    if (t.contains("INT"))
        return FieldType::Integer;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB"))
        return FieldType::Double;
    return FieldType::String;
}

} // namespace

ServiceDatabase::~ServiceDatabase()
{
    close();
}

void ServiceDatabase::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool ServiceDatabase::run(const char *sql, QString *error)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool ServiceDatabase::open(const QString &path, const QString &programVersion, QString *error)
{
    close();
    if (!openLockedDown(path, error))
        return false;
    // The tables are made, and those of earlier versions brought up to date, all at once or not at all.
    if (!run("PRAGMA journal_mode=WAL", error) || !run("BEGIN", error)) {
        close();
        return false;
    }
    if (!createTables(error) || !addMissingColumns(error) || !countWordsOfEarlierLists(error) || !mendUploadTimes(error)
        || !mendStoredAnimations(error) || !mendClaimDates(error)) {
        run("ROLLBACK", nullptr);
        close();
        return false;
    }
    storeFirstVersion(programVersion);
    if (!run("COMMIT", error)) {
        close();
        return false;
    }
    sqlite3_set_authorizer(m_db, authorize, &m_setup);
    sqlite3_progress_handler(m_db, 1000, &ServiceDatabase::progress, this);
    return true;
}

bool ServiceDatabase::openLockedDown(const QString &path, QString *error)
{
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error)
            *error = m_db ? sqliteError(m_db) : QStringLiteral("out of memory");
        close();
        return false;
    }
    // No extensions, no attached files, no tricks with the schema.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, 16 * 1024 * 1024);
    sqlite3_limit(m_db, SQLITE_LIMIT_SQL_LENGTH, 4 * 1024 * 1024);
    sqlite3_busy_timeout(m_db, 5000);
    return true;
}

bool ServiceDatabase::createTables(QString *error)
{
    for (const char *statement : kSchema)
        if (!run(statement, error))
            return false;
    return true;
}

bool ServiceDatabase::hasColumn(const char *table, const char *column)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, column, -1, SQLITE_STATIC);
    const bool has = stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 1;
    sqlite3_finalize(stmt);
    return has;
}

bool ServiceDatabase::addMissingColumns(QString *error)
{
    // Columns that databases made by earlier versions of the service lack: `started` (before
    // uploads were published by renaming), `claimedby` and `claimedat` (before claims were kept
    // for their claimant; their claims count as ended), `claimant` and `claimaddress` (before
    // claims were kept for a program folder and counted per address).
    const struct {
        const char *table, *column, *add;
    } added[] = {
        {"tablenames", "started", "ALTER TABLE tablenames ADD COLUMN started INTEGER"},
        {"tablenames", "publishedby", "ALTER TABLE tablenames ADD COLUMN publishedby TEXT"},
        {"tablenames", "publishedat", "ALTER TABLE tablenames ADD COLUMN publishedat INTEGER"},
        {"tablenames", "words", "ALTER TABLE tablenames ADD COLUMN words INTEGER"},
        {"tablenames", "bytes", "ALTER TABLE tablenames ADD COLUMN bytes INTEGER"},
        {"chinese", "claimedby", "ALTER TABLE chinese ADD COLUMN claimedby TEXT COLLATE NOCASE"},
        {"chinese", "claimedat", "ALTER TABLE chinese ADD COLUMN claimedat INTEGER"},
        {"chinese", "claimant", "ALTER TABLE chinese ADD COLUMN claimant TEXT"},
        {"chinese", "claimaddress", "ALTER TABLE chinese ADD COLUMN claimaddress TEXT"},
    };
    for (const auto &column : added)
        if (!hasColumn(column.table, column.column) && !run(column.add, error))
            return false;
    return true;
}

bool ServiceDatabase::countWordsOfEarlierLists(QString *error)
{
    // Lists are counted by the address they came from (older lists count for nobody), with the
    // words they hold (counted here for lists kept before the service counted them).
    return run("CREATE INDEX IF NOT EXISTS tablenames_publishedby ON tablenames(publishedby)", error)
           && run("UPDATE tablenames SET words = (SELECT count(*) FROM tableentries e WHERE e.tableid = tablenames.tableid), "
                  "bytes = (SELECT coalesce(sum(length(CAST(chinese AS BLOB)) + length(CAST(pinyin AS BLOB)) + "
                  "length(CAST(translations AS BLOB))), 0) FROM tableentries e WHERE e.tableid = tablenames.tableid) "
                  "WHERE words IS NULL OR bytes IS NULL",
                  error);
}

bool ServiceDatabase::mendUploadTimes(QString *error)
{
    // Upload times used to be written by the uploaders' programs, in their own zones: a time
    // that is no time, or one later than the service's clock, becomes the service's time now, so
    // that its animation is offered once more and then takes its place among the others.
    const StatementResult mended = executeTrusted(
        QStringLiteral("UPDATE chinese SET uploaded = " BRIVOLA_UPLOAD_STAMP_NOW " WHERE uploaded IS NOT NULL AND (uploaded > "
                       BRIVOLA_UPLOAD_STAMP_NOW " OR datetime(uploaded) IS NOT uploaded)"));
    if (!mended.ok && error)
        *error = mended.error;
    return mended.ok;
}

void ServiceDatabase::storeFirstVersion(const QString &programVersion)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT count(*) FROM ChineseBrivolatrainer", -1, &stmt, nullptr);
    const bool empty = stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    if (!empty)
        return;
    stmt = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT INTO ChineseBrivolatrainer(version) VALUES (?)", -1, &stmt, nullptr);
    const QByteArray v = programVersion.toUtf8();
    sqlite3_bind_text(stmt, 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
}

namespace {

// A stored text as it is stored: a byte-order mark in front is a character of it (reading it as
// UTF-8 would drop the mark, and with it what sets the text apart from a sound page).
QString storedText(sqlite3_stmt *stmt, int column)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                  sqlite3_column_bytes(stmt, column)));
}

// A page without the blanks, line ends and byte-order marks around it.
QString withoutPadding(const QString &page)
{
    const auto padding = [](QChar c) { return c.isSpace() || c == QChar::ByteOrderMark; };
    qsizetype from = 0, to = page.size();
    while (from < to && padding(page.at(from)))
        ++from;
    while (to > from && padding(page.at(to - 1)))
        --to;
    return page.mid(from, to - from);
}

} // namespace

bool ServiceDatabase::mendStoredAnimations(QString *error)
{
    // Pages stored before the service checked the text as it stores it: one padded with blanks,
    // line ends or byte-order marks around a sound page is kept without them and offered once
    // more; any other page that is no stroke animation leaves, and its character is free for a
    // real one.
    QList<QPair<qint64, QString>> mended;
    QList<qint64> freed;
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT chineseid, strokes FROM chinese WHERE strokes <> ''", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const QString page = storedText(stmt, 1);
        if (AnimationPage::fault(page).isEmpty())
            continue;
        const QString trimmed = withoutPadding(page);
        if (AnimationPage::fault(trimmed).isEmpty())
            mended.append({sqlite3_column_int64(stmt, 0), trimmed});
        else
            freed.append(sqlite3_column_int64(stmt, 0));
    }
    sqlite3_finalize(stmt);
    bool ok = true;
    for (const auto &[id, page] : mended)
        ok = ok && executeTrusted(QStringLiteral("UPDATE chinese SET strokes = ?1, uploaded = " BRIVOLA_UPLOAD_STAMP_NOW
                                                 " WHERE chineseid = ?2"),
                                  {page, id})
                       .ok;
    for (qint64 id : freed)
        ok = ok && executeTrusted(QStringLiteral("UPDATE chinese SET strokes = '', madeby = '', uploaded = NULL, taken = NULL, "
                                                 "claimedby = NULL, claimedat = NULL, claimant = NULL, claimaddress = NULL "
                                                 "WHERE chineseid = ?1"),
                                  {id})
                       .ok;
    if (!ok && error)
        *error = sqliteError(m_db);
    return ok;
}

bool ServiceDatabase::mendClaimDates(QString *error)
{
    // A claim's date used to be the one its statement named, of any length: one that is no date
    // goes (the claim itself is counted by its time, `claimedat`).
    return run("UPDATE chinese SET taken = NULL WHERE taken IS NOT NULL AND date(taken) IS NOT taken", error);
}

int ServiceDatabase::progress(void *self)
{
    const auto *db = static_cast<ServiceDatabase *>(self);
    return db->m_deadline > 0 && QDateTime::currentMSecsSinceEpoch() > db->m_deadline ? 1 : 0;
}

StatementResult ServiceDatabase::execute(const QString &statement, QString *shapeName, const QString &client)
{
    StatementResult result;
    if (!m_db) {
        result.error = QStringLiteral("The service database is not open.");
        return result;
    }
    const MatchedStatement matched = matchStatement(statement);
    if (!matched.shape) {
        result.error = matched.error;
        return result;
    }
    if (shapeName)
        *shapeName = QString::fromUtf8(matched.shape->name);
    if (const QString problem = checkProblem(matched.shape->check, matched.values, client); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    bool changedNothing = false;
    Native native;
    native.changedNothing = &changedNothing;
    native.client = client;
    native.piece = matched.shape->piece;
    if (matched.shape->check == ShapeCheck::Claim)
        return takeClaim(*matched.shape, matched.values, native);
    // A word and its list's count of words and bytes change together.
    const bool word = matched.shape->check == ShapeCheck::Word;
    if (word && !run("BEGIN", &result.error))
        return result;
    result = executeNative(QString::fromUtf8(matched.shape->run), matched.values, native);
    if (result.ok && changedNothing && matched.shape->refusal) {
        result = {};
        result.error = QString::fromUtf8(matched.shape->refusal);
    }
    if (word) {
        if (result.ok) {
            const qint64 bytes = matched.values.value(0).toString().toUtf8().size()
                                 + matched.values.value(1).toString().toUtf8().size()
                                 + matched.values.value(2).toString().toUtf8().size();
            const StatementResult counted = executeNative(
                QString::fromUtf8(ShapeCheckSql::WordAdded),
                {matched.values.value(4), client.isEmpty() ? QVariant() : QVariant(client), now(), bytes}, {});
            if (!counted.ok)
                result = counted;
        }
        if (!result.ok || !run("COMMIT", &result.error)) {
            run("ROLLBACK", nullptr);
            result.ok = false;
        }
    }
    return result;
}

QString ServiceDatabase::checkProblem(ShapeCheck check, const QVariantList &values, const QString &client)
{
    switch (check) {
    case ShapeCheck::None:
        break;
    case ShapeCheck::PublishedName:
        return publishProblem(values.value(0).toString(), client);
    case ShapeCheck::NewList:
        return newListProblem(client);
    case ShapeCheck::Word:
        return wordProblem(values, client);
    case ShapeCheck::Claim:
        return claimProblem(values, client);
    case ShapeCheck::Upload:
        return animationUploadProblem(values);
    }
    return QString();
}

QString ServiceDatabase::publishedNameProblem(const QString &name)
{
    if (name.startsWith(UploadNamePrefix))
        return QString(); // the statement itself refuses it
    if (const QString problem = ListKinds::nameFormProblem(name); !problem.isEmpty())
        return QStringLiteral("A shared list needs a name that a list can have (at most %1 characters, no control "
                              "characters, invisible formatting characters, quotes, slashes or backslashes): %2.")
            .arg(MaxTableNameLength)
            .arg(problem);
    return sharedNameProblem(name);
}

QString ServiceDatabase::claimProblem(const QVariantList &values, const QString &client)
{
    const QString claimant = values.value(2).toString();
    if (!validClaimant(claimant))
        return QStringLiteral("A character is kept for the program that claims it, and this request does not say "
                              "which program that is.");
    if (const QString problem = nicknameProblem(values.value(1).toString()); !problem.isEmpty())
        return problem;
    // The claims from this address that last besides the one on this character (claiming it
    // again renews it) and those of this program (its claim gives them back).
    int byAddress = 0;
    const StatementResult lasting = executeNative(QString::fromUtf8(ShapeCheckSql::ClaimsLasting), {values.value(3)}, {});
    for (const QVariantList &row : lasting.rows)
        byAddress += !client.isEmpty() && row.value(1).toString() == client && row.value(0).toString() != claimant;
    if (byAddress >= MaxClaimsPerAddress)
        return QStringLiteral("The learners at your address (%1) hold %2 characters already: upload one of them first, "
                              "or wait until a claim ends (%3 hours after it was made).")
            .arg(client)
            .arg(MaxClaimsPerAddress)
            .arg(ClaimLifetimeSeconds / 3600);
    return QString();
}

StatementResult ServiceDatabase::takeClaim(const StatementShape &shape, const QVariantList &values, const Native &native)
{
    // The claim and the giving back of the program's other claims change together: a refused
    // claim gives nothing back.
    StatementResult result;
    if (!run("BEGIN", &result.error))
        return result;
    result = executeNative(QString::fromUtf8(shape.run), values, native);
    if (result.ok && *native.changedNothing) {
        result = {};
        result.error = QString::fromUtf8(shape.refusal);
    }
    if (result.ok) {
        const StatementResult givenBack =
            executeNative(QString::fromUtf8(ShapeCheckSql::OtherClaimsGivenBack), {values.value(3), values.value(2)}, {});
        if (!givenBack.ok)
            result = givenBack;
    }
    if (!result.ok || !run("COMMIT", &result.error)) {
        run("ROLLBACK", nullptr);
        result.ok = false;
    }
    return result;
}

QString ServiceDatabase::animationUploadProblem(const QVariantList &values)
{
    if (const QString fault = AnimationPage::fault(values.value(3).toString()); !fault.isEmpty())
        return QStringLiteral("The service keeps only stroke animations as the recorder makes them: %1").arg(fault);
    if (const QString problem = nicknameProblem(values.value(1).toString()); !problem.isEmpty())
        return problem;
    if (firstNumber(ShapeCheckSql::ClaimedByAnother, {values.value(4), values.value(5)}) > 0)
        return QStringLiteral("Another learner claimed that character and is recording it; it stays theirs for up to "
                              "%1 hours after the claim. Choose another one.")
            .arg(ClaimLifetimeSeconds / 3600);
    if (firstNumber(ShapeCheckSql::UnclaimedByThis, {values.value(4), values.value(5)}) > 0)
        return QStringLiteral("An animation is taken only for a character that this program has claimed, for %1 "
                              "hours after the claim, and it holds no claim on that one. Claim the character "
                              "first, then record it.")
            .arg(ClaimLifetimeSeconds / 3600);
    return QString();
}

qint64 ServiceDatabase::now() const
{
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

namespace {
// A wait as a refusal tells it: "3 hours and 12 minutes", "40 minutes", "1 minute".
QString waitText(qint64 seconds)
{
    const qint64 minutes = std::max<qint64>(1, (seconds + 59) / 60);
    const auto unit = [](qint64 n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    if (minutes < 60)
        return unit(minutes, "minute", "minutes");
    const QString hours = unit(minutes / 60, "hour", "hours");
    return minutes % 60 == 0 ? hours : hours + QStringLiteral(" and ") + unit(minutes % 60, "minute", "minutes");
}

// A size as a refusal tells it: "16 MB", or "15000 bytes" when it is no whole number of MB.
QString sizeText(qint64 bytes)
{
    constexpr qint64 MB = 1024 * 1024;
    return bytes % MB == 0 ? QStringLiteral("%1 MB").arg(bytes / MB) : QStringLiteral("%1 bytes").arg(bytes);
}
} // namespace

qint64 ServiceDatabase::firstNumber(const char *sql, const QVariantList &values, int column)
{
    const StatementResult r = executeNative(QString::fromUtf8(sql), values, {});
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(column).toLongLong() : 0;
}

QString ServiceDatabase::newListProblem(const QString &client)
{
    // Uploads that stopped (a learner's program was closed or crashed half-way) make room first.
    dropUnfinishedUploads(UploadLifetimeSeconds);
    if (const QString full = sharedListsProblem(); !full.isEmpty())
        return full;
    if (client.isEmpty())
        return QString();
    const qint64 underWay = firstNumber(ShapeCheckSql::UploadsFrom, {client});
    if (underWay >= m_limits.uploadsPerAddress)
        return QStringLiteral("%1 uploads from your address are under way already; try again when one of them is "
                              "done (an upload that receives nothing for %2 is dropped).")
            .arg(m_limits.uploadsPerAddress)
            .arg(waitText(UploadLifetimeSeconds));
    if (const QString day = listsADayProblem(client); !day.isEmpty())
        return day;
    // The uploads under way may all be published today: together with those shared, they stay
    // within the day's lists.
    const qint64 shared = firstNumber(ShapeCheckSql::ListsFrom, {client, now() - ListsPeriodSeconds});
    if (shared + underWay >= m_limits.listsPerAddress)
        return QStringLiteral("The service takes at most %1 lists a day from one address, and the uploads from yours "
                              "would make more: %2 shared in the last 24 hours and %3 under way. Try again when those "
                              "under way are done.")
            .arg(m_limits.listsPerAddress)
            .arg(shared)
            .arg(underWay);
    if (const qint64 kept = firstNumber(ShapeCheckSql::BytesFrom, {client}); kept >= m_limits.bytesPerAddress)
        return QStringLiteral("The service keeps at most %1 of words from one address in all, and the lists from "
                              "yours hold that much already: no more can be shared from it.")
            .arg(sizeText(m_limits.bytesPerAddress));
    return QString();
}

QString ServiceDatabase::sharedListsProblem()
{
    // Only shared lists count: uploads under way are bounded by their addresses, so that a crowd
    // of addresses starting uploads never keeps the others from sharing.
    if (firstNumber(ShapeCheckSql::ListsKept, {}) >= m_limits.sharedLists)
        return QStringLiteral("The service keeps at most %1 shared lists and holds that many already: no more can "
                              "be shared.")
            .arg(m_limits.sharedLists);
    return QString();
}

QString ServiceDatabase::listsADayProblem(const QString &client)
{
    if (client.isEmpty())
        return QString();
    const qint64 since = now() - ListsPeriodSeconds;
    if (firstNumber(ShapeCheckSql::ListsFrom, {client, since}) < m_limits.listsPerAddress)
        return QString();
    return QStringLiteral("The service takes at most %1 lists a day from one address, and %1 were shared from "
                          "yours in the last 24 hours: sharing from it works again in %2.")
        .arg(m_limits.listsPerAddress)
        .arg(waitText(firstNumber(ShapeCheckSql::ListsFrom, {client, since}, 1) - since));
}

QString ServiceDatabase::publishProblem(const QString &name, const QString &client)
{
    // Room is looked at again as a list is published: uploads started side by side end within
    // the bounds all the same.
    if (!name.startsWith(UploadNamePrefix)) {
        if (const QString full = sharedListsProblem(); !full.isEmpty())
            return full;
        if (const QString day = listsADayProblem(client); !day.isEmpty())
            return day;
    }
    return publishedNameProblem(name);
}

QString ServiceDatabase::wordProblem(const QVariantList &values, const QString &client)
{
    const char *const columns[] = {"characters", "pinyin", "translations"};
    qint64 bytes = 0;
    for (int c = 0; c < 3; ++c) {
        // Characters are counted as the program's lists count them: code points.
        const QString text = values.value(c).toString();
        const qsizetype characters = text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar u) {
                                         return u.isLowSurrogate();
                                     });
        if (characters > WordFieldLength)
            return QStringLiteral("The service keeps at most %1 characters in a word's %2, as a column of a list holds; "
                                  "this word's %2 have %3.")
                .arg(WordFieldLength)
                .arg(QLatin1String(columns[c]))
                .arg(characters);
        bytes += text.toUtf8().size();
    }
    const QVariant address = client.isEmpty() ? QVariant() : QVariant(client);
    const StatementResult upload = executeNative(QString::fromUtf8(ShapeCheckSql::UploadSize), {values.value(4), address}, {});
    if (!upload.ok || upload.rows.isEmpty())
        return QString(); // not this address's upload: the statement itself refuses it
    if (upload.rows.first().value(0).toLongLong() >= wordsPerList())
        return QStringLiteral("The service keeps at most %1 words in a list (as many as a copy of it gets in one "
                              "answer); share the other words as another list.")
            .arg(wordsPerList());
    const StatementResult kept = executeNative(QString::fromUtf8(ShapeCheckSql::BytesFrom), {address}, {});
    const qint64 held = kept.ok && !kept.rows.isEmpty() ? kept.rows.first().value(0).toLongLong() : 0;
    if (held + bytes > m_limits.bytesPerAddress) {
        // The lists may hold less than the limit: the word is what would take them past it.
        const QString limit = sizeText(m_limits.bytesPerAddress);
        return QStringLiteral("The service keeps at most %1 of words from one address in all; the lists from yours "
                              "hold %2 bytes, and this word's %3 bytes would take them past that.")
            .arg(limit.endsWith(QLatin1String(" MB")) ? QStringLiteral("%1 (%2 bytes)").arg(limit).arg(m_limits.bytesPerAddress)
                                                      : limit)
            .arg(held)
            .arg(bytes);
    }
    return QString();
}

QString ServiceDatabase::sharedNameProblem(const QString &name)
{
    // A name in one script, or in one script beside Chinese; letters of another script could
    // make it pass for another name.
    if (const ListKinds::ScriptMix mix = ListKinds::scriptMix(name); !mix.scripts.isEmpty()) {
        QStringList scripts = mix.scripts;
        const QString last = scripts.takeLast();
        return QString::fromUtf8(ServiceConfig::SharedNameRefused)
            .arg(name, QStringLiteral("it mixes %1 and %2 letters, so it could be taken for another name; the letters "
                                      "that are not %3 are %4. Write a name in one script, or in one script beside "
                                      "Chinese.")
                           .arg(scripts.join(QStringLiteral(", ")), last, mix.scripts.first(),
                                mix.letters.join(QStringLiteral(", "))));
    }
    // Names are compared as the program compares its list names (after Unicode normalisation,
    // letter case ignored), and as a spoof checker compares them: names that look alike are one.
    const QString key = ListKinds::nameKey(name);
    const QStringList keys = ListKinds::lookalikeKeys(name);
    const StatementResult shared = executeNative(QString::fromUtf8(ShapeCheckSql::SharedNames), {}, {});
    QString lookalike;
    for (const QVariantList &row : shared.rows) {
        const QString other = row.first().toString();
        if (ListKinds::nameKey(other) == key)
            return QString::fromUtf8(ServiceConfig::SharedNameTaken).arg(name);
        if (lookalike.isEmpty()) {
            const QStringList otherKeys = ListKinds::lookalikeKeys(other);
            if (otherKeys.at(0) == keys.at(0) || otherKeys.at(1) == keys.at(1))
                lookalike = other;
        }
    }
    if (lookalike.isEmpty())
        return QString();
    return QString::fromUtf8(ServiceConfig::SharedNameRefused)
        .arg(name, QStringLiteral("it looks like the name of the shared list %1%2. Choose a name that looks different.")
                       .arg(lookalike, lookalikeClause(ListKinds::lookalikeLetters(name, lookalike))));
}

QString ServiceDatabase::lookalikeClause(const ListKinds::LookalikeLetters &differ)
{
    // ", though not all its letters are the same: m (U+006D LATIN SMALL LETTER M) looks like "rn"
    // there"; nothing when no letter of the name differs.
    if (differ.letters.isEmpty())
        return QString();
    const bool one = differ.letters.size() == 1;
    QStringList theirs;
    for (const QString &run : differ.theirs)
        theirs << QLatin1Char('"') + run + QLatin1Char('"');
    const QString like = theirs.isEmpty() ? QString::fromLatin1(one ? "a different letter" : "different letters")
                                          : theirs.join(QStringLiteral(", "));
    return QStringLiteral(", though not all its letters are the same: %1 %2 %3 there")
        .arg(differ.letters.join(QStringLiteral(", ")), QLatin1String(one ? "looks like" : "look like"), like);
}

StatementResult ServiceDatabase::executeTrusted(const QString &sql, const QVariantList &values)
{
    if (!m_db) {
        StatementResult result;
        result.error = QStringLiteral("The service database is not open.");
        return result;
    }
    return executeNative(sql, values, {});
}

namespace {

// Binds the values given with a statement to its parameters ?1, ?2, ...
void bindValues(sqlite3_stmt *stmt, const QVariantList &values)
{
    for (int k = 0; k < values.size(); ++k) {
        const QVariant &v = values.at(k);
        if (!v.isValid()) {
            sqlite3_bind_null(stmt, k + 1);
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(stmt, k + 1, v.toLongLong());
        } else {
            const QByteArray bytes = v.toString().toUtf8();
            sqlite3_bind_text(stmt, k + 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        }
    }
}

// The value of column `c` of the current row. `seen` gets the kind of value the column held
// (bit 1 integer, 2 float, 4 text), and `answerBytes` what a text takes in the answer.
QVariant rowValue(sqlite3_stmt *stmt, int c, int &seen, qsizetype &answerBytes)
{
    switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_INTEGER:
        seen |= 1;
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, c)));
    case SQLITE_FLOAT:
        seen |= 2;
        return QVariant(sqlite3_column_double(stmt, c));
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto *text = sqlite3_column_text(stmt, c);
        const int bytes = sqlite3_column_bytes(stmt, c);
        answerBytes += answerGrowth(text, bytes);
        seen |= 4;
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(text), bytes));
    }
    }
}

// The columns of the answer. Their kinds come from the values: whole numbers only give int,
// numbers give float, any text gives string (and the column's values become text); a column
// without values takes the kind of its declared type. A join's "*" names a column of each
// table; an answer names each column once.
void describeColumns(sqlite3_stmt *stmt, const QList<int> &seen, StatementResult &result)
{
    for (int c = 0; c < seen.size(); ++c) {
        RecordsetColumn column;
        column.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        if (seen[c] & 4)
            column.type = FieldType::String;
        else if (seen[c] & 2)
            column.type = FieldType::Double;
        else if (seen[c] & 1)
            column.type = FieldType::Integer;
        else
            column.type = affinityType(sqlite3_column_decltype(stmt, c));
        if (column.type == FieldType::String) {
            for (QVariantList &row : result.rows)
                if (row[c].isValid())
                    row[c] = row[c].toString();
        }
        for (int n = 1; std::any_of(result.columns.cbegin(), result.columns.cend(), [&](const RecordsetColumn &c) {
                 return c.name.compare(column.name, Qt::CaseInsensitive) == 0;
             });
             ++n)
            column.name = QString::fromUtf8(sqlite3_column_name(stmt, c)) + QString::number(n);
        result.columns.append(column);
    }
}

} // namespace

StatementResult ServiceDatabase::executeNative(const QString &sql, const QVariantList &values, const Native &native)
{
    StatementResult result;
    sqlite3_stmt *stmt = prepareOne(sql, &result.error);
    if (!stmt)
        return result;
    bindValues(stmt, values);
    if (values.size() < ClientParameter)
        bindServiceParameters(stmt, native.client);
    // The statement is stopped when it runs longer than the limit.
    struct Deadline {
        qint64 &at;
        ~Deadline() { at = 0; }
    } deadline{m_deadline};
    m_deadline = QDateTime::currentMSecsSinceEpoch() + m_limits.statementMs;
    const int changesBefore = sqlite3_total_changes(m_db);

    const int columnCount = sqlite3_column_count(stmt);
    result.returnsRows = columnCount > 0;
    QList<int> seen(columnCount, 0);
    bool tooLarge = false;
    const int rc = readRows(stmt, native.piece, result.rows, seen, tooLarge);
    if (tooLarge) {
        sqlite3_finalize(stmt);
        StatementResult refused;
        refused.error = QStringLiteral("The answer would be larger than the service gives (%1 rows, %2 MB); ask for less.")
                            .arg(m_limits.answerRows)
                            .arg(m_limits.answerBytes / (1024 * 1024));
        return refused;
    }
    if (rc != SQLITE_DONE && !(native.piece && rc == SQLITE_ROW)) {
        result = {};
        result.error = rc == SQLITE_INTERRUPT
                           ? QStringLiteral("The statement ran longer than %1 ms and was stopped.").arg(m_limits.statementMs)
                           : sqliteError(m_db);
        sqlite3_finalize(stmt);
        return result;
    }
    if (native.changedNothing)
        *native.changedNothing = columnCount == 0 && sqlite3_total_changes(m_db) == changesBefore;
    describeColumns(stmt, seen, result);
    sqlite3_finalize(stmt);
    result.ok = true;
    return result;
}

sqlite3_stmt *ServiceDatabase::prepareOne(const QString &sql, QString *error)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK) {
        *error = sqliteError(m_db);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!stmt) {
        *error = QStringLiteral("The request holds no statement.");
        return nullptr;
    }
    if (tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        *error = QStringLiteral("Only one statement is run per request.");
        return nullptr;
    }
    return stmt;
}

void ServiceDatabase::bindServiceParameters(sqlite3_stmt *stmt, const QString &client)
{
    // What the service itself adds: the sender's address (none without one), the longest text of
    // a column that a piece of an answer hands out (one such value, however it is escaped, fills
    // at most a tenth of an answer), the most shared lists it keeps, and its clock.
    const int parameters = sqlite3_bind_parameter_count(stmt);
    if (parameters >= ClientParameter && !client.isEmpty()) {
        const QByteArray bytes = client.toUtf8();
        sqlite3_bind_text(stmt, ClientParameter, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    if (parameters >= PieceTextParameter)
        sqlite3_bind_int64(stmt, PieceTextParameter, pieceTextLimit());
    if (parameters >= ListsParameter)
        sqlite3_bind_int(stmt, ListsParameter, m_limits.sharedLists);
    if (parameters >= NowParameter)
        sqlite3_bind_int64(stmt, NowParameter, now());
}

int ServiceDatabase::readRows(sqlite3_stmt *stmt, bool piece, QList<QVariantList> &rows, QList<int> &seen, bool &tooLarge)
{
    // A piece of a longer answer ends before the row that would not fit; the client asks for the
    // rest after the last row it got.
    qsizetype answerBytes = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows.size() >= m_limits.answerRows) {
            tooLarge = !piece;
            return rc;
        }
        QVariantList row(seen.size());
        for (int c = 0; c < seen.size(); ++c)
            row[c] = rowValue(stmt, c, seen[c], answerBytes);
        if (answerBytes > m_limits.answerBytes) {
            tooLarge = !piece || rows.isEmpty();
            return rc;
        }
        rows.append(row);
    }
    return rc;
}

bool ServiceDatabase::seedDemo(QString *error)
{
    const StatementResult count = executeTrusted(QStringLiteral("SELECT count(*) FROM tablenames"));
    if (!count.ok) {
        if (error)
            *error = count.error;
        return false;
    }
    if (!count.rows.isEmpty() && count.rows.first().first().toLongLong() > 0)
        return true;
    const char *const demo[] = {
        "INSERT INTO tablenames(tablename) VALUES ('Greetings')",
        "INSERT INTO tableentries VALUES (last_insert_rowid(), '20320:22909:', 'ni3 hao3', 'hello', 1)",
        "INSERT INTO tableentries VALUES ((SELECT max(tableid) FROM tablenames), '35874:35874:', 'xie4 xie5', 'thank you', 1)",
        "INSERT INTO tableentries VALUES ((SELECT max(tableid) FROM tablenames), '20877:35265:', 'zai4 jian4', 'goodbye', 1)",
        "INSERT INTO tablenames(tablename) VALUES ('Numbers')",
        "INSERT INTO tableentries VALUES ((SELECT max(tableid) FROM tablenames), '19968:', 'yi1', 'one', 1)",
        "INSERT INTO tableentries VALUES ((SELECT max(tableid) FROM tablenames), '20108:', 'er4', 'two', 1)",
        "INSERT INTO tableentries VALUES ((SELECT max(tableid) FROM tablenames), '19977:', 'san1', 'three', 1)",
        // Characters for the stroke recorder: one already animated, the others free to claim. None
        // of them comes with an animation in the program, whose own animations a download keeps.
        "INSERT INTO chinese(nummer, teckenkod, kinesisktradikal, summa, taken, madeby, uploaded) "
        "VALUES (20118, '&H4E96', '7.2', 4, '2024-01-01', 'demo', '2024-01-01 10:00:00')",
        "INSERT INTO chinese(nummer, teckenkod, kinesisktradikal, summa, madeby) VALUES (20038, '&H4E46', '4.2', 3, '')",
        "INSERT INTO chinese(nummer, teckenkod, kinesisktradikal, summa, madeby) VALUES (20996, '&H5204', '18.1', 3, '')",
        "INSERT INTO chinese(nummer, teckenkod, kinesisktradikal, summa, madeby) VALUES (20175, '&H4ECF', '9.2', 4, '')",
        "INSERT INTO chinese(nummer, teckenkod, kinesisktradikal, summa, madeby) VALUES (21454, '&H53CE', '29.2', 4, '')",
        "INSERT INTO chinese(nummer, teckenkod, kinesisktradikal, summa, madeby) VALUES (25144, '&H6238', '63.0', 4, '')",
        "INSERT INTO transl SELECT chineseid, CASE nummer WHEN 20118 THEN 'four' WHEN 20038 THEN 'long time (ago)' WHEN "
        "20996 THEN 'knife edge' WHEN 20175 THEN 'Buddha' WHEN 21454 THEN 'gather together' ELSE 'door' END FROM chinese",
        "INSERT INTO pinyin SELECT chineseid, CASE nummer WHEN 20118 THEN 'si4' WHEN 20038 THEN 'jiu3' WHEN 20996 THEN "
        "'ren4' WHEN 20175 THEN 'fo2' WHEN 21454 THEN 'shou1' ELSE 'hu4' END FROM chinese",
    };
    if (!run("BEGIN", error))
        return false;
    QList<QPair<QString, QVariantList>> statements;
    for (const char *statement : demo)
        statements.append({QString::fromUtf8(statement), {}});
    // The animated character has a real animation: nobody claims it, and it plays once downloaded.
    statements.append({QStringLiteral("UPDATE chinese SET strokes = ?1 WHERE nummer = 20118"),
                       {AnimationPage::build(QString::fromLatin1(DemoStrokes))}});
    for (const auto &[statement, values] : statements) {
        const StatementResult r = executeTrusted(statement, values);
        if (!r.ok) {
            run("ROLLBACK", nullptr);
            if (error)
                *error = r.error;
            return false;
        }
    }
    return run("COMMIT", error);
}

bool ServiceDatabase::setNewestVersion(const QString &version, QString *error)
{
    if (!run("BEGIN", error))
        return false;
    StatementResult r = executeTrusted(QStringLiteral("DELETE FROM ChineseBrivolatrainer"));
    if (r.ok)
        r = executeTrusted(QStringLiteral("INSERT INTO ChineseBrivolatrainer(version) VALUES (?1)"), {version});
    if (!r.ok) {
        run("ROLLBACK", nullptr);
        if (error)
            *error = r.error;
        return false;
    }
    return run("COMMIT", error);
}

int ServiceDatabase::dropUnusableLists()
{
    // A name longer than a list's name may be is refused without reading it whole.
    const StatementResult names = executeTrusted(QStringLiteral(
        "SELECT tableid, CASE WHEN length(tablename) <= " BRIVOLA_NAME_LIMIT " THEN tablename END FROM tablenames "
        "WHERE substr(tablename, 1, 1) <> '" BRIVOLA_UPLOAD_PREFIX "'"));
    QVariantList ids;
    for (const QVariantList &row : names.rows)
        if (!ListKinds::nameFormProblem(row.at(1).toString()).isEmpty())
            ids << row.at(0);
    if (ids.isEmpty() || !run("BEGIN", nullptr))
        return 0;
    bool ok = true;
    for (const QVariant &id : ids)
        ok = ok && executeTrusted(QStringLiteral("DELETE FROM tableentries WHERE tableid = ?1"), {id}).ok
             && executeTrusted(QStringLiteral("DELETE FROM tablenames WHERE tableid = ?1"), {id}).ok;
    if (!ok || !run("COMMIT", nullptr)) {
        run("ROLLBACK", nullptr);
        return 0;
    }
    return static_cast<int>(ids.size());
}

int ServiceDatabase::dropUnfinishedUploads(qint64 maxAgeSeconds)
{
    const qint64 before = now() - maxAgeSeconds;
    const QString unfinished = QStringLiteral("substr(tablename, 1, 1) = '" BRIVOLA_UPLOAD_PREFIX "' AND (started IS NULL OR started < ?1)");
    if (!run("BEGIN", nullptr))
        return 0;
    const StatementResult count = executeTrusted(QStringLiteral("SELECT count(*) FROM tablenames WHERE ") + unfinished, {before});
    const bool ok = count.ok
                    && executeTrusted(QStringLiteral("DELETE FROM tableentries WHERE tableid IN "
                                                     "(SELECT tableid FROM tablenames WHERE ") + unfinished + QLatin1Char(')'),
                                      {before}).ok
                    && executeTrusted(QStringLiteral("DELETE FROM tablenames WHERE ") + unfinished, {before}).ok;
    if (!ok || !run("COMMIT", nullptr)) {
        run("ROLLBACK", nullptr);
        return 0;
    }
    return count.rows.isEmpty() ? 0 : count.rows.first().first().toInt();
}

} // namespace brivola::server

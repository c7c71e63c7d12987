// Word database layer: creating a list, filling it with 10,000 words in one transaction, key
// lookups, and the pile count query the main window runs for its bars; beside them SQLite on its
// own with one prepared statement.
#include "platform/database.h"
#include "platform/messages.h"
#include "shell/listcatalogue.h"
#include "common/worddatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace brivola;

namespace {
// Gives a benchmark its own word database in a temporary folder. The home variable is set before
// the open, which is given no path. The members are destroyed in reverse order, so the database
// goes before the folder that holds its file.
struct Fixture {
    QTemporaryDir dir;
    Database db;
    RecordingMessageSink sink;
    Fixture()
    {
        qputenv("BRIVOLA_HOME", dir.path().toLocal8Bit());
        Messages::setSink(&sink);
        WordDatabase::open(db);
    }
    // A study list "Big" of 10,000 words.
    void makeBigList();
};

// Adds the rows inside one transaction, since SQLite would otherwise commit each insert by itself.
// The table name is quoted into the statement because a name cannot be bound as a parameter; the
// values are bound. Category is i % 5, so 10,000 rows make five piles, 0 to 4, of 2,000 words
// each.
void fill(Database &db, const QString &table, int rows)
{
    Transaction tx(db);
    const QString sql = QStringLiteral("insert into %1 (Chinese, ChineseChars, Pinyin, Translations, Category, Testdate) "
                                       "values (?, ?, ?, ?, ?, ?)").arg(quoteIdentifier(table));
    for (int i = 0; i < rows; ++i)
        db.exec(sql, {QStringLiteral("20320:22909:"), QStringLiteral("你好"), QStringLiteral("nǐ hǎo"),
                      QStringLiteral("hello %1").arg(i), i % 5, QStringLiteral("2026-01-01")});
    tx.commit();
}
void Fixture::makeBigList()
{
    // The list must exist first, as the inserts name its table.
    ListCatalogue(db).createList(QStringLiteral("Big"), QStringLiteral("System"));
    fill(db, QStringLiteral("Big"), 10000);
}
} // namespace

static void BM_CreateList(benchmark::State &state)
{
    Fixture f;
    ListCatalogue cat(f.db);
    int n = 0;
    for (auto _ : state) {
        // A new name each time (L0, L1, ...) keeps a repeated name from being measured; the
        // database grows by a list with each successful round.
        const bool ok = cat.createList(QStringLiteral("L%1").arg(n++), QStringLiteral("System"));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_CreateList)->Unit(benchmark::kMicrosecond);

static void BM_Insert10000InOneTransaction(benchmark::State &state)
{
    Fixture f;
    ListCatalogue cat(f.db);
    int n = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("W%1").arg(n++);
        // Creating the list is left out of the time, which covers the 10,000 inserts and their
        // commit.
        state.PauseTiming();
        cat.createList(name, QStringLiteral("System"));
        state.ResumeTiming();
        fill(f.db, name, 10000);
    }
}
BENCHMARK(BM_Insert10000InOneTransaction)->Unit(benchmark::kMillisecond);

static void BM_PileCountOver10000(benchmark::State &state)
{
    Fixture f;
    f.makeBigList();
    for (auto _ : state) {
        auto q = f.db.query(QStringLiteral("select category, count(*) from \"Big\" group by category"));
        int total = 0;
        // SQLite works out rows as they are stepped, so all groups are read. Column 1 is the
        // count: five times 2,000 gives 10,000. A failed query leaves the total at 0.
        while (q && q->next())
            total += q->value(1).toInt();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PileCountOver10000)->Unit(benchmark::kMicrosecond);

// Peers: SQLite itself with one prepared statement, on the same list table and file, so that the
// layer's own cost per statement shows as a ratio.
namespace {
// Owns one prepared statement from construction to the end of its scope. That scope must end
// before the connection is closed, because sqlite3_close refuses while a statement is still
// unfinalized. If preparing fails, stmt stays null, which sqlite3_finalize accepts.
struct RawStatement {
    sqlite3_stmt *stmt = nullptr;
    RawStatement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~RawStatement() { sqlite3_finalize(stmt); }
};

void bindText(sqlite3_stmt *stmt, int i, const QByteArray &text)
{
    // Parameters count from 1 and the length is in bytes. SQLITE_TRANSIENT makes SQLite copy the
    // text, needed because callers pass temporaries that are gone before the statement is stepped.
    sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}
} // namespace

static void BM_RawSqliteInsert10000InOneTransaction(benchmark::State &state)
{
    Fixture f;
    ListCatalogue cat(f.db);
    const QByteArray file = f.db.path().toUtf8();
    int n = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("R%1").arg(n++);
        state.PauseTiming();
        cat.createList(name, QStringLiteral("System"));
        sqlite3 *raw = nullptr;
        // A second connection to the same file; opening and closing it stay outside the time.
        sqlite3_open(file.constData(), &raw);
        state.ResumeTiming();
        {
            const QByteArray sql = QStringLiteral("insert into %1 (Chinese, ChineseChars, Pinyin, Translations, Category, "
                                                  "Testdate) values (?, ?, ?, ?, ?, ?)")
                                       .arg(quoteIdentifier(name))
                                       .toUtf8();
            // Prepared once for all rows, within the time, whereas fill hands the layer its SQL
            // text for every row.
            RawStatement insert(raw, sql.constData());
            sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
            for (int i = 0; i < 10000; ++i) {
                bindText(insert.stmt, 1, "20320:22909:");
                bindText(insert.stmt, 2, QString::fromUtf8("你好").toUtf8());
                bindText(insert.stmt, 3, QString::fromUtf8("nǐ hǎo").toUtf8());
                bindText(insert.stmt, 4, QStringLiteral("hello %1").arg(i).toUtf8());
                sqlite3_bind_int(insert.stmt, 5, i % 5);
                bindText(insert.stmt, 6, "2026-01-01");
                sqlite3_step(insert.stmt);
                // Without the reset, the next round's binds would be refused, as a statement that
                // has been stepped cannot be bound again until it is reset.
                sqlite3_reset(insert.stmt);
            }
            sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        sqlite3_close(raw);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawSqliteInsert10000InOneTransaction)->Unit(benchmark::kMillisecond);

static void BM_KeyLookupOver10000(benchmark::State &state)
{
    Fixture f;
    f.makeBigList();
    int id = 0;
    for (auto _ : state) {
        // The key runs from 1 to 10,000 and starts over: id 0 asks for 1, 9,999 for 10,000, and
        // 10,000 for 1 again.
        const QVariant v = f.db.scalar(QStringLiteral("select Translations from \"Big\" where ID = ?"), {id++ % 10000 + 1});
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_KeyLookupOver10000)->Unit(benchmark::kMicrosecond);

static void BM_RawSqliteKeyLookupOver10000(benchmark::State &state)
{
    Fixture f;
    f.makeBigList();
    sqlite3 *raw = nullptr;
    sqlite3_open(f.db.path().toUtf8().constData(), &raw);
    {
        RawStatement lookup(raw, "select Translations from \"Big\" where ID = ?");
        int id = 0;
        for (auto _ : state) {
            sqlite3_bind_int(lookup.stmt, 1, id++ % 10000 + 1);
            QString value;
            if (sqlite3_step(lookup.stmt) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lookup.stmt, 0)));
            // The text is copied into value before this, since the reset invalidates the pointer
            // from sqlite3_column_text.
            sqlite3_reset(lookup.stmt);
            benchmark::DoNotOptimize(value);
        }
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteKeyLookupOver10000)->Unit(benchmark::kMicrosecond);

// What the embedded server's interpreter costs over the store itself: an indexed lookup and a
// 10,000-row result through Connection::open, against the same query prepared directly.
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

namespace {

// Hospital numbers run 000000 to 099999, so the range query below (020000 up to 030000) returns
// exactly 10,000 rows and the look-up of 054321 finds one.
constexpr int kPatients = 100000;

// dir is declared before conn, so it is built first and destroyed last, after the connection has
// closed its file in that folder.
struct Store {
    QTemporaryDir dir;
    std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    Store()
    {
        conn = std::make_unique<db::embedded::EmbeddedConnection>(dir.path() + QStringLiteral("/bench.zdb"), true);
        // The table is made in the interpreter's dialect; the raw statements below reach the same
        // table by its store name "PATIENT_DATA.tbMaster".
        conn->execute(QStringLiteral("CREATE TABLE PATIENT_DATA..tbMaster (HospNum varchar(10) NOT NULL PRIMARY KEY, LastName varchar(50) NOT NULL, "
                                     "FirstName varchar(50), MiddleName varchar(50), BirthDate datetime, Sex char(1), ZEBNum varchar(20), "
                                     "ZEBClassification varchar(2), Balance money)"));
        sqlite3 *h = conn->engine().handle();
        // One explicit transaction around all 100,000 inserts commits them once at the end instead
        // of once per row.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        // Prepared once and reset after each row; every parameter is bound again on each pass.
        sqlite3_prepare_v2(h, "INSERT INTO \"PATIENT_DATA.tbMaster\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", -1, &st, nullptr);
        // Names are picked by i % 8 and i % 6: row 10 is REYES, PEDRO, born 1940-11-11, sex F.
        static const char *last[] = {"DELA CRUZ", "SANTOS", "REYES", "GARCIA", "MENDOZA", "PEÑA", "BAUTISTA", "AQUINO"};
        static const char *first[] = {"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "ROSA"};
        for (int i = 0; i < kPatients; ++i) {
            char hosp[16], birth[32], zeb[16];
            // Zero-padded to six digits (i = 54321 gives "054321"), so text order matches numeric
            // order, which the range queries rely on.
            std::snprintf(hosp, sizeof hosp, "%06d", i);
            std::snprintf(birth, sizeof birth, "%04d-%02d-%02d 00:00:00.000", 1930 + i % 90, 1 + i % 12, 1 + i % 28);
            std::snprintf(zeb, sizeof zeb, "Z-%d", i);
            // SQLITE_TRANSIENT copies the stack buffers, which the next pass overwrites; the
            // literals bound with SQLITE_STATIC live for the whole program.
            sqlite3_bind_text(st, 1, hosp, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, last[i % 8], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, first[i % 6], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, "L", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 5, birth, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, i % 2 ? "M" : "F", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 7, zeb, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 8, "C1", -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 9, i * 1.25);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// Built by the first benchmark that asks, before its timed loop, so the fill is never measured.
Store &store()
{
    static Store s;
    return s;
}

using Field = std::variant<std::monostate, std::int64_t, double, std::string>;

// The baseline: the store's own prepared statement, every column read into a row of values.
std::size_t rawRows(sqlite3_stmt *st, std::size_t expectedRows)
{
    // Cells are kept flat, one per column per row, so the result is rows times columns: 9 for the
    // look-up, 60,000 for the 10,000-row range of 6 columns.
    std::vector<Field> cells;
    const int n = sqlite3_column_count(st);
    // Reserving up front keeps vector growth out of the timing when expectedRows is right.
    cells.reserve(expectedRows * std::size_t(n));
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            // Each cell follows the value's storage class, not the declared type; text and blobs
            // fall to default and are copied with their byte length.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: cells.emplace_back(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: cells.emplace_back(sqlite3_column_double(st, i)); break;
            case SQLITE_NULL: cells.emplace_back(std::monostate()); break;
            default:
                cells.emplace_back(std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), std::size_t(sqlite3_column_bytes(st, i))));
            }
        }
    }
    // Reset so the same persistent statement can be stepped again on the next iteration.
    sqlite3_reset(st);
    benchmark::DoNotOptimize(cells.data());
    return cells.size();
}

// Each query has two texts: the interpreter's, and the store's own with the table's stored name
// and COLLATE TSQL on every comparison.
const char *kLookup = "SELECT * FROM PATIENT_DATA..tbMaster WHERE HospNum = '054321'";
const char *kLookupRaw = "SELECT * FROM \"PATIENT_DATA.tbMaster\" WHERE HospNum = '054321' COLLATE TSQL";
const char *kRange = "SELECT HospNum, LastName, FirstName, BirthDate, ZEBClassification, Balance FROM PATIENT_DATA..tbMaster "
                     "WHERE HospNum >= '020000' AND HospNum < '030000'";
const char *kRangeRaw = "SELECT HospNum, LastName, FirstName, BirthDate, ZEBClassification, Balance FROM \"PATIENT_DATA.tbMaster\" "
                        "WHERE HospNum >= '020000' COLLATE TSQL AND HospNum < '030000' COLLATE TSQL";

// The same command text every pass, unlike BM_Lookup_Interpreter_Uncached below, which changes it
// each time.
void BM_Lookup_Interpreter(benchmark::State &state)
{
    auto &c = *store().conn;
    const QString q = QString::fromUtf8(kLookup);
    for (auto _ : state) {
        db::Recordset rs = c.open(q);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void BM_Lookup_Store(benchmark::State &state)
{
    sqlite3 *h = store().conn->engine().handle();
    sqlite3_stmt *st = nullptr;
    // Prepared once with SQLITE_PREPARE_PERSISTENT before the loop, so only stepping and reading
    // the rows are timed.
    sqlite3_prepare_v3(h, kLookupRaw, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(rawRows(st, 1));
    sqlite3_finalize(st);
}

void BM_10kRows_Interpreter(benchmark::State &state)
{
    auto &c = *store().conn;
    const QString q = QString::fromUtf8(kRange);
    for (auto _ : state) {
        db::Recordset rs = c.open(q);
        // A wrong count marks the benchmark as failed rather than timing a different query.
        if (rs.recordCount() != 10000) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void BM_10kRows_Store(benchmark::State &state)
{
    sqlite3 *h = store().conn->engine().handle();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v3(h, kRangeRaw, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(rawRows(st, 10000));
    sqlite3_finalize(st);
}

// A command text seen for the first time: parse and compile before running.
void BM_Lookup_Interpreter_Uncached(benchmark::State &state)
{
    auto &c = *store().conn;
    int i = 0;
    for (auto _ : state) {
        // i % 90000 + 1000, padded to six digits, gives 001000 to 090999, all present; a text
        // repeats only after 90,000 iterations.
        db::Recordset rs =
            c.open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(i++ % 90000 + 1000, 6, 10, QLatin1Char('0')));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

// A save as the screens send it: a procedure call of 22 arguments whose text is new each time
// (the values are in the text), against the prepared INSERT it amounts to.
constexpr int kSaveArgs = 22;

// A separate store with one 22-column table and a procedure that inserts its 22 parameters in
// column order.
struct SaveStore {
    QTemporaryDir dir;
    std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    SaveStore()
    {
        conn = std::make_unique<db::embedded::EmbeddedConnection>(dir.path() + QStringLiteral("/save.zdb"), true);
        QString cols, params, args;
        for (int i = 0; i < kSaveArgs; ++i) {
            // Types cycle by i % 4: C0 int, C1 money, C2 and C3 varchar(40), then C4 int again.
            const QString type = i % 4 == 0 ? QStringLiteral("int") : i % 4 == 1 ? QStringLiteral("money") : QStringLiteral("varchar(40)");
            cols += QStringLiteral("%1C%2 %3").arg(i ? QStringLiteral(", ") : QString()).arg(i).arg(type);
            params += QStringLiteral("%1@C%2 %3").arg(i ? QStringLiteral(", ") : QString()).arg(i).arg(type);
            args += QStringLiteral("%1@C%2").arg(i ? QStringLiteral(", ") : QString()).arg(i);
        }
        conn->execute(QStringLiteral("CREATE TABLE ZEB..tbSave (%1)").arg(cols));
        conn->execute(QStringLiteral("CREATE PROCEDURE sp_Save %1 AS INSERT INTO tbSave VALUES (%2)").arg(params, args));
    }
    // Every measurement starts from an empty table: an insert costs more as the table grows.
    void empty() const
    {
        // The table is not emptied between iterations, only here; the TRUNCATE checkpoint also
        // resets the write-ahead log left by the previous run.
        conn->execute(QStringLiteral("DELETE FROM ZEB..tbSave"));
        sqlite3_wal_checkpoint_v2(conn->engine().handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    // For n = 7: "EXEC ZEB..sp_Save 7, 7.07, 'Value 7 of ''2''', 'Value 7 of ''3''', 11, 7.07, …";
    // quotes inside a value are doubled.
    QString call(int n) const
    {
        QString text = QStringLiteral("EXEC ZEB..sp_Save ");
        for (int i = 0; i < kSaveArgs; ++i) {
            if (i) text += QStringLiteral(", ");
            if (i % 4 == 0) text += QString::number(n + i);
            else if (i % 4 == 1) text += QStringLiteral("%1.%2").arg(n % 100000).arg(n % 100, 2, 10, QLatin1Char('0'));
            else text += QStringLiteral("'Value %1 of ''%2'''").arg(n).arg(i);
        }
        return text;
    }
};

SaveStore &saveStore()
{
    static SaveStore s;
    return s;
}

void saveByCall(benchmark::State &state, bool inTransaction, bool sameText = false)
{
    auto &s = saveStore();
    // The texts are made before the clock runs: what is measured is the server's part.
    std::vector<QString> texts;
    // With sameText every text is call(7); otherwise Arg 1 gives n from 1,000,000 to 1,004,095,
    // and 4,096 texts are cycled, so each repeats after 4,096 iterations.
    for (int i = 0; i < 4096; ++i) texts.push_back(s.call(sameText ? 7 : int(state.range(0)) * 1000000 + i));
    std::size_t n = 0;
    s.empty();
    // Inside a transaction the commit falls after the loop and is not timed; in autocommit every
    // call pays its own.
    if (inTransaction) s.conn->beginTrans();
    for (auto _ : state) s.conn->execute(texts[n++ % texts.size()]);
    if (inTransaction) s.conn->commitTrans();
}

void saveByInsert(benchmark::State &state, bool inTransaction)
{
    saveStore().empty();
    sqlite3 *h = saveStore().conn->engine().handle();
    sqlite3_stmt *st = nullptr;
    std::string sql = "INSERT INTO \"ZEB.tbSave\" VALUES (";
    for (int i = 0; i < kSaveArgs; ++i) sql += (i ? ", ?" : "?") + std::to_string(i + 1);
    sql += ")";
    sqlite3_prepare_v3(h, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    // BEGIN IMMEDIATE takes the write lock at once rather than at the first insert.
    if (inTransaction) sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSaveArgs; ++i) {
            // Binds the values call(n) writes; money is bound in ten-thousandths, n = 7 giving
            // 70,700 for 7.07.
            if (i % 4 == 0) sqlite3_bind_int64(st, i + 1, n + i);
            else if (i % 4 == 1) sqlite3_bind_int64(st, i + 1, std::int64_t(n % 100000) * 10000 + (n % 100) * 100);
            else {
                // The same string call() quotes, here unquoted: "Value 7 of '2'"; copied because v
                // ends with the block.
                const std::string v = "Value " + std::to_string(n) + " of '" + std::to_string(i) + "'";
                sqlite3_bind_text(st, i + 1, v.data(), int(v.size()), SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
        ++n;
    }
    if (inTransaction) sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
}

void BM_Save22_NewText_InTransaction(benchmark::State &s)
{
    saveByCall(s, true);
}
void BM_Save22_PreparedInsert_InTransaction(benchmark::State &s)
{
    saveByInsert(s, true);
}
void BM_Save22_NewText_Autocommit(benchmark::State &s)
{
    saveByCall(s, false);
}
// Every call repeats one text, so only running it is measured, not reading a new one.
void BM_Save22_SameText_InTransaction(benchmark::State &s)
{
    saveByCall(s, true, true);
}
void BM_Save22_PreparedInsert_Autocommit(benchmark::State &s)
{
    saveByInsert(s, false);
}

} // namespace

BENCHMARK(BM_Save22_PreparedInsert_InTransaction);
// The Arg only keeps the text sets apart: 1 and 2 give the two new-text benchmarks different
// numbers, and the same-text one ignores its 0.
BENCHMARK(BM_Save22_NewText_InTransaction)->Arg(1);
BENCHMARK(BM_Save22_SameText_InTransaction)->Arg(0);
BENCHMARK(BM_Save22_PreparedInsert_Autocommit);
BENCHMARK(BM_Save22_NewText_Autocommit)->Arg(2);
BENCHMARK(BM_Lookup_Store);
BENCHMARK(BM_Lookup_Interpreter);
BENCHMARK(BM_Lookup_Interpreter_Uncached);
BENCHMARK(BM_10kRows_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_10kRows_Interpreter)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

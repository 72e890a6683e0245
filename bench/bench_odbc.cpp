// The cost of one small command through the ODBC path (the driver manager and SQLite's ODBC
// driver) against the embedded store, on the same table and the same look-up by key.
#include "db/embedded/EmbeddedConnection.h"
#include "db/odbc/OdbcConnection.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Both tables get codes C0 to C999, so the look-up of C500 finds one row in each.
constexpr int kRows = 1000;

// dir is declared first, so the folder outlives both connections and their files.
struct Both {
    QTemporaryDir dir;
    std::unique_ptr<db::embedded::EmbeddedConnection> store;
    std::unique_ptr<db::odbc::OdbcConnection> odbc;
    Both()
    {
        store = std::make_unique<db::embedded::EmbeddedConnection>(dir.path() + QStringLiteral("/store.zdb"), true);
        // The driver is loaded from a fixed file path; the ODBC database file lies in the same
        // temporary folder as the store.
        odbc = std::make_unique<db::odbc::OdbcConnection>(
            QStringLiteral("Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Database=%1/odbc.db").arg(dir.path()));
        // The same table twice: in the interpreter's dialect for the store, in plain SQL for the
        // ODBC driver.
        store->execute(QStringLiteral("CREATE TABLE ZEB..tbT (Code varchar(10) PRIMARY KEY, Name varchar(50))"));
        odbc->execute(QStringLiteral("CREATE TABLE tbT (Code VARCHAR(10) PRIMARY KEY, Name VARCHAR(50))"));
        // One transaction on each side around the 1,000 inserts, committed once after the loop.
        store->beginTrans();
        odbc->beginTrans();
        for (int i = 0; i < kRows; ++i) {
            store->execute(QStringLiteral("INSERT ZEB..tbT VALUES ('C%1', 'NAME %1')").arg(i));
            odbc->execute(QStringLiteral("INSERT INTO tbT VALUES ('C%1', 'NAME %1')").arg(i));
        }
        store->commitTrans();
        odbc->commitTrans();
    }
};

Both &both()
{
    static Both b;
    return b;
}

void BM_Embedded_LookUp(benchmark::State &state)
{
    auto &c = *both().store;
    // The same unchanged text on every pass, matching the ODBC benchmark below key for key.
    for (auto _ : state) benchmark::DoNotOptimize(c.open(QStringLiteral("SELECT Name FROM ZEB..tbT WHERE Code = 'C500'")).recordCount());
}

void BM_Odbc_LookUp(benchmark::State &state)
{
    auto &c = *both().odbc;
    for (auto _ : state) benchmark::DoNotOptimize(c.open(QStringLiteral("SELECT Name FROM tbT WHERE Code = 'C500'")).recordCount());
}

} // namespace

BENCHMARK(BM_Embedded_LookUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Odbc_LookUp)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

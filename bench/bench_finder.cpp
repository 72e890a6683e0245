// The finder's in-patient list on a generated hospital: by hospital number, by admission
// number, by last-name prefix, and the current in-patients. Set ZEB_BENCH_DB to a database made
// by "zebonne-admin init FILE --patients 1000000" to measure at full scale; otherwise a
// hospital of 100,000 patients is generated first.
#include "BenchHospital.h"
#include "core/PasswordHash.h"
#include "db/Quote.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "db/embedded/Provision.h"
#include "generator/HospitalGenerator.h"
#include "services/UserSession.h"
#include "shell/frmListPatient.h"
#include "ui/ResultModel.h"
#include <QApplication>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

struct Hospital : zebbench::BenchHospital {
    Hospital() : BenchHospital(100000) {}
};

Hospital &hospital()
{
    static Hospital h;
    return h;
}

void run(benchmark::State &state, const QString &command)
{
    zebbench::runCommand(state, *hospital().conn, command);
}

void BM_Finder_ByHospitalNumber(benchmark::State &s)
{
    run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '0050000', '',''"));
}
void BM_Finder_ByAdmission(benchmark::State &s)
{
    run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '','20000077'"));
}
void BM_Finder_ByLastNamePrefix(benchmark::State &s)
{
    run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', 'MAGS',''"));
}
void BM_Finder_ByLastName(benchmark::State &s)
{
    run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', 'MAGSAYSAY',''"));
}
void BM_Finder_CurrentInPatients(benchmark::State &s)
{
    run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''"));
}

// The same look-ups while another workstation holds a save's transaction open: the finder's
// lists only read, so they do not wait for it (they used to wait out the lock's 10 seconds and
// fail with Msg 1222).
void whileAnotherSaves(benchmark::State &state, const QString &command)
{
    auto &c = *hospital().conn;
    db::ConnectionPtr other = db::openConnection(c.connectionString());
    other->beginTrans();
    other->execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus"));
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = c.open(command);
        rows = rs.recordCount();
    }
    other->rollbackTrans();
    state.counters["rows"] = rows;
}
void BM_FinderWhileAnotherSaves_ByHospitalNumber(benchmark::State &s)
{
    whileAnotherSaves(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '0050000', '',''"));
}
void BM_FinderWhileAnotherSaves_ByLastName(benchmark::State &s)
{
    whileAnotherSaves(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', 'MAGSAYSAY',''"));
}

// What the finder does for a search: the list command, then its rows into the list's model.
void BM_FinderFill_LastName(benchmark::State &state)
{
    auto &c = *hospital().conn;
    ui::ResultModel model;
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = c.open(QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', 'MAGSAYSAY',''"));
        model.setRecordset(std::move(rs), shell::frmListPatient::listColumns());
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
}

// A prepared statement of the store run again and again, its rows read as bare text, ready for
// a list (no model at all); `value`, when given, is bound to its one parameter each time.
void storeRows(benchmark::State &state, const std::string &sql, const char *value = nullptr)
{
    sqlite3 *h = hospital().conn->engine().handle();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v3(h, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    int rows = 0;
    for (auto _ : state) {
        if (value) sqlite3_bind_text(st, 1, value, -1, SQLITE_STATIC);
        std::vector<std::array<QString, 11>> out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::array<QString, 11> r;
            for (int i = 0; i < 11; ++i) r[std::size_t(i)] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            out.push_back(std::move(r));
        }
        sqlite3_reset(st);
        rows = int(out.size());
        benchmark::DoNotOptimize(out.data());
    }
    sqlite3_finalize(st);
    state.counters["rows"] = rows;
}

void directFill(benchmark::State &state, const char *sql)
{
    storeRows(state, sql);
}

// The baseline: the same search written straight for the store, its rows into a bare model.
void BM_DirectFill_LastName(benchmark::State &state)
{
    const char *sql =
        "SELECT p.IdNum, m.HospNum, p.AdmDate, m.LastName, m.FirstName, m.MiddleName, p.RoomID, m.ZEBNum, "
        "substr(ifnull(', ' || nullif(trim(m.HouseStreet), ''), '') || ifnull(', ' || nullif(trim(m.Barangay), ''), '') || "
        "ifnull(', ' || nullif(trim(m.Town), ''), '') || ifnull(', ' || nullif(trim(m.Province), ''), ''), 3, 400), p.DcrDate, p.BillingDate "
        "FROM \"PATIENT_DATA.tbPatient2\" p JOIN \"PATIENT_DATA.tbMaster\" m ON m.HospNum = p.HospNum "
        "WHERE m.LastName >= 'MAGSAYSAY' COLLATE TSQL AND m.LastName < 'MAGSAYSAZ' COLLATE TSQL "
        "ORDER BY m.LastName COLLATE TSQL, m.FirstName COLLATE TSQL, m.HospNum COLLATE TSQL, p.AdmDate DESC, p.IdNum DESC";
    directFill(state, sql);
}

// The same search exactly as the server's compiler writes it for the store (its own text
// functions and collation), prepared once: what the interpreter adds over it is all that differs.
const char *kCompiledHead = "SELECT \"_s1\".\"IdNum\" AS \"IDNUM\", \"_s2\".\"HospNum\" AS \"HospNum\", \"_s1\".\"AdmDate\" AS \"AdmDate\", \"_s2\".\"LastName\" AS \"LastName\", \"_s2\".\"FirstName\" AS \"FirstName\", \"_s2\".\"MiddleName\" AS \"MiddleName\", \"_s1\".\"RoomID\" AS \"RoomID\", \"_s2\".\"ZEBNum\" AS \"ZEB\", tsql_substring((ifnull((', ' || (CASE WHEN (tsql_ltrim(tsql_rtrim(\"_s2\".\"HouseStreet\")) = '' COLLATE TSQL) THEN NULL ELSE tsql_ltrim(tsql_rtrim(\"_s2\".\"HouseStreet\")) END)),'') || ifnull((', ' || (CASE WHEN (tsql_ltrim(tsql_rtrim(\"_s2\".\"Barangay\")) = '' COLLATE TSQL) THEN NULL ELSE tsql_ltrim(tsql_rtrim(\"_s2\".\"Barangay\")) END)),'') || ifnull((', ' || (CASE WHEN (tsql_ltrim(tsql_rtrim(\"_s2\".\"Town\")) = '' COLLATE TSQL) THEN NULL ELSE tsql_ltrim(tsql_rtrim(\"_s2\".\"Town\")) END)),'') || ifnull((', ' || (CASE WHEN (tsql_ltrim(tsql_rtrim(\"_s2\".\"Province\")) = '' COLLATE TSQL) THEN NULL ELSE tsql_ltrim(tsql_rtrim(\"_s2\".\"Province\")) END)),'')),3,400) AS \"Address\", \"_s1\".\"DcrDate\" AS \"DcrDate\", \"_s1\".\"BillingDate\" AS \"BillingDate\" FROM \"PATIENT_DATA.tbPatient2\" AS \"_s1\" INNER JOIN \"PATIENT_DATA.tbMaster\" AS \"_s2\" ON (\"_s2\".\"HospNum\" = \"_s1\".\"HospNum\" COLLATE TSQL)";
const char *kCompiledOrder = " ORDER BY \"_s2\".\"LastName\" COLLATE TSQL, \"_s2\".\"FirstName\" COLLATE TSQL, \"_s2\".\"HospNum\" COLLATE TSQL, \"_s1\".\"AdmDate\" DESC, \"_s1\".\"IdNum\" COLLATE TSQL DESC";

void compiledLookup(benchmark::State &state, const char *column, const char *value)
{
    storeRows(state, std::string(kCompiledHead) + " WHERE (\"_s1\".\"" + column + "\" = ?1 COLLATE TSQL)" + kCompiledOrder, value);
}
void BM_Compiled_ByHospitalNumber(benchmark::State &s)
{
    compiledLookup(s, "HospNum", "0050000");
}
void BM_Compiled_ByAdmission(benchmark::State &s)
{
    compiledLookup(s, "IdNum", "20000077");
}

// The same search written straight for the store with its built-in functions.
void directLookup(benchmark::State &state, const char *where, const char *value)
{
    const std::string sql =
        std::string("SELECT p.IdNum, m.HospNum, p.AdmDate, m.LastName, m.FirstName, m.MiddleName, p.RoomID, m.ZEBNum, "
                    "substr(ifnull(', ' || nullif(trim(m.HouseStreet), ''), '') || ifnull(', ' || nullif(trim(m.Barangay), ''), '') || "
                    "ifnull(', ' || nullif(trim(m.Town), ''), '') || ifnull(', ' || nullif(trim(m.Province), ''), ''), 3, 400), p.DcrDate, p.BillingDate "
                    "FROM \"PATIENT_DATA.tbPatient2\" p JOIN \"PATIENT_DATA.tbMaster\" m ON m.HospNum = p.HospNum COLLATE TSQL WHERE ")
        + where + " = ?1 COLLATE TSQL ORDER BY m.LastName COLLATE TSQL, m.FirstName COLLATE TSQL, m.HospNum COLLATE TSQL, p.AdmDate DESC, p.IdNum DESC";
    storeRows(state, sql, value);
}

void BM_Direct_ByHospitalNumber(benchmark::State &s)
{
    directLookup(s, "p.HospNum", "0050000");
}
void BM_Direct_ByAdmission(benchmark::State &s)
{
    directLookup(s, "p.IdNum", "20000077");
}

// One look-up after another, each for another patient: the plan made for the first serves them all.
void BM_Finder_ByHospitalNumber_EachAnother(benchmark::State &state)
{
    auto &c = *hospital().conn;
    int i = 0;
    for (auto _ : state) {
        db::Recordset rs = c.open(QStringLiteral("ZEB..sp_ZEB_LoadInPatient '%1', '',''").arg(1 + (i++ * 7919) % 90000, 7, 10, QLatin1Char('0')));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

} // namespace

// A log-on as the dialog's "Log On" does it: the store opened and checked, the user's code
// and password looked at, the log-on recorded. The store's whole quick check, which log-on
// ran before, is measured beside it.
void BM_LogOn(benchmark::State &s)
{
    const QString path = hospital().conn->engine().path();
    db::Connection &c = *hospital().conn;
    if (c.open(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = 'BENCH'")).field(0).toInt() == 0)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, EmployeeName, DeptCode, PasswordHash) VALUES "
                                 "('BENCH', 'BENCH', 'BENCH', 'ZEB', %1)")
                      .arg(db::quoted(core::hashPassword(QStringLiteral("bench-2026")))));
    for (auto _ : s) {
        services::UserSession session(nullptr, nullptr, QString());
        const QString error = session.logOn({QStringLiteral("BENCH"), QStringLiteral("bench-2026"), path, QString(), QString()});
        if (!error.isEmpty()) {
            s.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
}
void BM_WholeQuickCheck(benchmark::State &s)
{
    const QString path = hospital().conn->engine().path();
    for (auto _ : s) {
        db::embedded::EmbeddedConnection c(path);
        benchmark::DoNotOptimize(c.engine().integrityProblems(true, 3));
    }
}
void BM_OpeningCheck(benchmark::State &s)
{
    const QString path = hospital().conn->engine().path();
    for (auto _ : s) {
        db::embedded::EmbeddedConnection c(path);
        benchmark::DoNotOptimize(c.engine().openingProblems(3));
    }
}

BENCHMARK(BM_LogOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeQuickCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_ByHospitalNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compiled_ByHospitalNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compiled_ByAdmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Direct_ByAdmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Finder_ByHospitalNumber_EachAnother)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinderWhileAnotherSaves_ByHospitalNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinderWhileAnotherSaves_ByLastName)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_FinderFill_LastName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFill_LastName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finder_ByHospitalNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Finder_ByAdmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Finder_ByLastNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finder_ByLastName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finder_CurrentInPatients)->Unit(benchmark::kMillisecond);
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

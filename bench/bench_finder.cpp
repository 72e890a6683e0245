// The finder's in-patient list on a generated hospital: by hospital number, by admission
// number, by last-name prefix, and the current in-patients. Set ZEB_BENCH_DB to a database made
// by "zebonne-admin init FILE --patients 1000000" to measure at full scale; otherwise a
// hospital of 100,000 patients is generated first.
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include "generator/HospitalGenerator.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    Hospital()
    {
        const QString given = qEnvironmentVariable("ZEB_BENCH_DB");
        if (!given.isEmpty()) {
            conn = std::make_unique<db::embedded::EmbeddedConnection>(given);
            return;
        }
        conn = std::make_unique<db::embedded::EmbeddedConnection>(dir.path() + QStringLiteral("/h.zdb"), true);
        db::embedded::createSchema(*conn, db::embedded::serverDirectory());
        db::embedded::loadProcedures(*conn, db::embedded::serverDirectory());
        generator::Options o;
        o.patients = 100000;
        generator::generate(*conn, o);
    }
};

Hospital &hospital()
{
    static Hospital h;
    return h;
}

void run(benchmark::State &state, const QString &command)
{
    auto &c = *hospital().conn;
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = c.open(command);
        rows = rs.recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

void BM_Finder_ByHospitalNumber(benchmark::State &s) { run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '0050000', '',''")); }
void BM_Finder_ByAdmission(benchmark::State &s) { run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '','20000077'")); }
void BM_Finder_ByLastNamePrefix(benchmark::State &s) { run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', 'MAGS',''")); }
void BM_Finder_ByLastName(benchmark::State &s) { run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', 'MAGSAYSAY',''")); }
void BM_Finder_CurrentInPatients(benchmark::State &s) { run(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''")); }

} // namespace

BENCHMARK(BM_Finder_ByHospitalNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finder_ByAdmission)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finder_ByLastNamePrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finder_ByLastName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Finder_CurrentInPatients)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Making a PostgreSQL database from an embedded store: the runtime, the tables, every row
// through COPY, then the indexes. Set ZEB_BENCH_DB to a store made by
// "zebonne-admin init FILE --patients 1000000" to measure at full scale; otherwise a hospital
// of 20,000 patients is generated first. The server is a throwaway cluster of the benchmark's own.
#include "../tests/PgCluster.h"
#include "BenchHospital.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include "db/pg/PgCopy.h"
#include "db/pg/PgSession.h"
#include "generator/HospitalGenerator.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_BuildPostgresFromStore(benchmark::State &state)
{
    zebbench::BenchHospital hospital(20000);
    db::embedded::EmbeddedConnection *store = hospital.conn.get();
    zebtest::PgCluster cluster;
    if (!cluster.running()) {
        state.SkipWithError(cluster.problem().toUtf8().constData());
        return;
    }
    int n = 0;
    long long rows = 0;
    for (auto _ : state) {
        const QString database = QStringLiteral("hospital%1").arg(++n);
        db::pg::PgSession(cluster.address()).run(QStringLiteral("CREATE DATABASE %1").arg(database));
        db::pg::PgSession to(cluster.address(QStringLiteral("postgres"), database));
        rows = 0;
        db::pg::buildFrom(*store, to, db::embedded::serverDirectory(), [&](const QString &, long long r) { rows += r; });
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_BuildPostgresFromStore)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

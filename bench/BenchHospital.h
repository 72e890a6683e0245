#pragma once
// The hospital a benchmark measures: the store ZEB_BENCH_DB names (one made by
// "zebonne-admin init FILE --patients 1000000", to measure at full scale), else one of
// `patients` generated patients, made first in a temporary folder as init makes it.
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include "generator/HospitalGenerator.h"
#include "generator/Reference.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace zebbench {

struct BenchHospital {
    QTemporaryDir dir;
    std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    explicit BenchHospital(int patients)
    {
        const QString given = qEnvironmentVariable("ZEB_BENCH_DB");
        if (!given.isEmpty()) {
            conn = std::make_unique<db::embedded::EmbeddedConnection>(given);
            return;
        }
        const QString server = db::embedded::serverDirectory();
        conn = std::make_unique<db::embedded::EmbeddedConnection>(dir.path() + QStringLiteral("/h.zdb"), true);
        db::embedded::createSchema(*conn, server);
        db::embedded::loadProcedures(*conn, server);
        generator::addReference(*conn, server);
        generator::Options o;
        o.patients = patients;
        generator::generate(*conn, o);
    }
};

// One command text run again and again on a connection; the rows of its first result set are
// the benchmark's counter.
inline void runCommand(benchmark::State &state, db::Connection &c, const QString &command)
{
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs = c.open(command);
        rows = rs.recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

} // namespace zebbench

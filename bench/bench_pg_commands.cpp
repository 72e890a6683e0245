// The client's commands on a PostgreSQL store, against the same work written straight for
// PostgreSQL: the finder's searches (the procedure, through its function, against the query
// prepared by hand) and the record's save (the procedure against its changes as prepared
// statements in a transaction).
//
// ZEB_BENCH_PG names the database to measure ("host=... dbname=..."): when it holds no tables
// yet it is made first, from the store ZEB_BENCH_DB names (or a generated hospital of 20,000
// patients). Without ZEB_BENCH_PG the benchmark makes a throwaway cluster of its own.
#include "../tests/PgCluster.h"
#include "BenchHospital.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "db/embedded/Provision.h"
#include "db/pg/PgCopy.h"
#include "db/pg/PgSession.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Shared state for every benchmark in the file. `conn` sends the client's commands through the
// embedded engine to PostgreSQL, while `direct` is a plain session for the hand-written SQL. The
// keys picked in the constructor feed both sides, so each pair of benchmarks works on the same
// patient and admission.
struct PgHospital {
    // Set only when ZEB_BENCH_PG is empty. It lives as long as the static PgHospital, so the
    // throwaway server stays up for the whole run.
    std::unique_ptr<zebtest::PgCluster> cluster;
    QString address;
    std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    std::unique_ptr<db::pg::PgSession> direct;
    QString hosp, adm, caseNumber, code, lastName;

    // The order of steps matters: choose the address, make the tables if the database has none,
    // then open the two connections, then read the keys, then save once.
    PgHospital()
    {
        address = qEnvironmentVariable("ZEB_BENCH_PG");
        if (address.isEmpty()) {
            cluster = std::make_unique<zebtest::PgCluster>();
            if (!cluster->running()) throw db::DbError(10061, cluster->problem());
            // The database is created through the cluster's default address. The address built
            // next names the new hospital database, and every later session uses that address.
            db::pg::PgSession(cluster->address()).run(QStringLiteral("CREATE DATABASE hospital"));
            address = cluster->address(QStringLiteral("postgres"), QStringLiteral("hospital"));
        }
        const QString server = db::embedded::serverDirectory();
        {
            db::pg::PgSession probe(address);
            // The count is returned as text. Any table already in patient_data means the database
            // is used as it stands and nothing is built.
            const auto made = probe.exec(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'patient_data'"));
            if (made.rows[0][0] == QLatin1String("0")) {
                // The source store exists only inside this block. buildFrom copies its tables and
                // rows into the database through probe.
                zebbench::BenchHospital source(20000);
                db::pg::buildFrom(*source.conn, probe, server);
                // A second embedded connection on the new database loads the server's procedures
                // and compiles all of them once. This happens before conn is opened and before any
                // benchmark runs.
                db::embedded::EmbeddedConnection c(address, true);
                db::embedded::loadProcedures(c, server);
                c.engine().compileAllProcedures(nullptr);
            }
        }
        // Both connections are opened only after the build, so they see the finished tables.
        conn = std::make_unique<db::embedded::EmbeddedConnection>(address);
        direct = std::make_unique<db::pg::PgSession>(address);
        // A patient in the hospital with an admission, and a code of the scheme.
        const auto r = direct->exec(QStringLiteral(
            "SELECT p.hospnum, p.idnum, coalesce(m.zebnum, ''), m.lastname FROM patient_data.tbpatient2 p "
            "JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum ORDER BY p.idnum LIMIT 1"));
        // Every benchmark needs these keys, so an empty join stops the set-up here rather than
        // running searches with blank values.
        if (r.rows.empty()) throw db::DbError(50000, QStringLiteral("the hospital has no in-patient"));
        // ORDER BY idnum LIMIT 1 picks the lowest admission number, so repeated runs on the same
        // database use the same patient. coalesce turns a missing zebnum into an empty string.
        hosp = *r.rows[0][0];
        adm = *r.rows[0][1];
        caseNumber = *r.rows[0][2];
        lastName = *r.rows[0][3];
        // The lowest classification code is taken, for the same reason: the choice stays stable
        // from run to run.
        code = *direct->exec(QStringLiteral("SELECT code FROM zeb.tbzebclassificationscheme ORDER BY code LIMIT 1")).rows[0][0];
        // The admission's record exists, so that both saves bring it up to date.
        conn->execute(saveCall());
    }
    // The 22 arguments of the save. Only the first four come from the picked keys; the rest are
    // fixed, so every save writes the same values. The multi-argument arg() fills %1 to %4 in a
    // single pass.
    QString saveCall() const
    {
        return QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW '%1','%2','%3','%4','Hemodialysis','02','Saved by the benchmark','12/01/2026',"
                              "'12/31/2027','E0456','E0123','1','','','1500','G','01','02','1','Y','01','1.2.3|'")
            .arg(hosp, adm, caseNumber, code);
    }
};

// A function-local static, built on the first call. Each benchmark calls it before its timed loop,
// so the build and the set-up save are never timed.
PgHospital &hospital()
{
    static PgHospital h;
    return h;
}

// The command text is built once by the caller and passed unchanged to every iteration of
// runCommand.
void command(benchmark::State &state, const QString &text)
{
    zebbench::runCommand(state, *hospital().conn, text);
}

// The finder's list written by hand for PostgreSQL: the same columns, the same text keys (the
// server's comparisons), prepared once; its rows read as text.
const char *kFinderHead =
    "SELECT p.idnum, m.hospnum, p.admdate, m.lastname, m.firstname, m.middlename, p.roomid, m.zebnum, "
    "substr(coalesce(', ' || nullif(btrim(m.housestreet), ''), '') || coalesce(', ' || nullif(btrim(m.barangay), ''), '') || "
    "coalesce(', ' || nullif(btrim(m.town), ''), '') || coalesce(', ' || nullif(btrim(m.province), ''), ''), 3, 400), p.dcrdate, p.billingdate "
    "FROM patient_data.tbpatient2 p JOIN patient_data.tbmaster m ON zeb.tsql_key(m.hospnum) COLLATE \"C\" = zeb.tsql_key(p.hospnum) WHERE ";
// Rows come out in the same order as the finder's: keys are compared as tsql_key under the C
// collation, and the newest admission comes first within a patient. In kFinderHead, substr(..., 3,
// 400) drops the leading ", " of the joined address, so ", 12 Rizal, Pasig" becomes "12 Rizal,
// Pasig", and blank parts are skipped by nullif(btrim(...)).
const char *kFinderOrder = " ORDER BY zeb.tsql_key(m.lastname) COLLATE \"C\", zeb.tsql_key(m.firstname) COLLATE \"C\", "
                           "zeb.tsql_key(m.hospnum) COLLATE \"C\", p.admdate DESC, zeb.tsql_key(p.idnum) COLLATE \"C\" DESC";

// Each call prepares the statement under a fresh name (direct1, direct2, ...) from the static
// counter, so no two runs collide on the session. The value is bound as UTF-8 with an explicit
// length, and the list gives the type of the single placeholder $1.
void handWritten(benchmark::State &state, const std::string &where, const QString &value)
{
    auto &s = *hospital().direct;
    static int n = 0;
    const std::string name = "direct" + std::to_string(++n);
    s.prepare(name, kFinderHead + where + kFinderOrder, {25});
    const QByteArray v = value.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        const db::pg::PgRows r = s.execPrepared(name, {v.constData()}, {int(v.size())});
        // Every cell is converted to a QString inside the timed loop, so this side pays for
        // reading its rows as the finder's recordset does.
        std::vector<QString> out;
        out.reserve(std::size_t(r.rows()) * 11);
        for (int i = 0; i < r.rows(); ++i)
            for (int c = 0; c < 11; ++c) out.push_back(QString::fromUtf8(r.value(i, c), r.length(i, c)));
        // The counter shows the row count of the last iteration; each iteration returns the same
        // rows.
        rows = r.rows();
        benchmark::DoNotOptimize(out.data());
    }
    // The prepared name is released so it does not stay on the shared session after the benchmark.
    s.run(QString::fromStdString("DEALLOCATE " + name));
    state.counters["rows"] = rows;
}

void BM_PgFinder_ByHospitalNumber(benchmark::State &s)
{
    // The procedure takes the hospital number, the last name and the admission number, in that
    // order; empty strings leave a key unused.
    command(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '%1', '',''").arg(hospital().hosp));
}
void BM_PgHandWritten_ByHospitalNumber(benchmark::State &s)
{
    handWritten(s, "zeb.tsql_key(p.hospnum) COLLATE \"C\" = zeb.tsql_key($1)", hospital().hosp);
}
void BM_PgFinder_ByAdmission(benchmark::State &s)
{
    command(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '','%1'").arg(hospital().adm));
}
void BM_PgHandWritten_ByAdmission(benchmark::State &s)
{
    handWritten(s, "zeb.tsql_key(p.idnum) COLLATE \"C\" = zeb.tsql_key($1)", hospital().adm);
}
void BM_PgFinder_ByLastName(benchmark::State &s)
{
    command(s, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '%1',''").arg(hospital().lastName));
}
void BM_PgHandWritten_ByLastName(benchmark::State &s)
{
    // The key is first held to the range that the pattern $1% can match, using the bounds from
    // tsql_like_lo and tsql_like_hi. tsql_like then keeps only the rows that match the pattern
    // itself.
    handWritten(s,
                "zeb.tsql_key(m.lastname) COLLATE \"C\" >= zeb.tsql_like_lo($1 || '%') AND zeb.tsql_key(m.lastname) COLLATE \"C\" < "
                "zeb.tsql_like_hi($1 || '%') AND zeb.tsql_like(m.lastname, $1 || '%')",
                hospital().lastName);
}

// The record's save as the screen sends it: one call of 22 arguments.
void BM_PgSave_Procedure(benchmark::State &state)
{
    auto &h = hospital();
    const QString call = h.saveCall();
    // Round trips are counted on the engine's PostgreSQL link. The difference over the loop
    // divided by the iterations gives trips per save; for example, 300 trips over 100 saves reads
    // as 3.
    const std::uint64_t before = h.conn->engine().postgres()->roundTrips();
    for (auto _ : state) h.conn->execute(call);
    state.counters["trips"] = double(h.conn->engine().postgres()->roundTrips() - before) / double(state.iterations());
}

// The same as the screen sends it: inside the client's transaction (the call takes a savepoint).
void BM_PgSave_ProcedureInTransaction(benchmark::State &state)
{
    // The trips counted here include those of beginTrans and commitTrans, as well as the call's
    // own.
    auto &h = hospital();
    const QString call = h.saveCall();
    const std::uint64_t before = h.conn->engine().postgres()->roundTrips();
    for (auto _ : state) {
        h.conn->beginTrans();
        h.conn->execute(call);
        h.conn->commitTrans();
    }
    state.counters["trips"] = double(h.conn->engine().postgres()->roundTrips() - before) / double(state.iterations());
}

// The same changes as prepared statements in a transaction, written by hand: the admission's
// record, the master, the intake sheet and the log.
void BM_PgSave_PreparedChanges(benchmark::State &state)
{
    auto &h = hospital();
    auto &s = *h.direct;
    // The leading space lets this text be appended directly after "WHERE".
    const std::string key = " zeb.tsql_key(idnum) COLLATE \"C\" = zeb.tsql_key($1)";
    // Parameters: $1 admission, $2 hospital number, $3 case number, $4 code.
    s.prepare("save1",
              "UPDATE zeb.tbzebassessment SET hospnum = $2, zebnum = $3, zebclassification = $4, category = 'Hemodialysis', categoryid = '02', "
              "remarks = 'Saved by hand', zebdiscountvalidity = '2026-12-01', zebdiscountexpiry = '2027-12-31 23:59', zebw = 'E0456', ispcso = 1, "
              "iscdf = 0, isspecial = 0, nc = 1500, pcsotype = 'G', active = 'Y', casestatusid = '01', serviceid = '1.2.3|', userid = 'E0123', "
              "datemodified = localtimestamp(3) WHERE" + key,
              {25, 25, 25, 25});
    s.prepare("save2",
              "UPDATE patient_data.tbmaster SET zebnum = $2, zebclassification = $3, zebdiscountvalidity = '2026-12-01', "
              "zebdiscountexpiry = '2027-12-31 23:59', userid = 'E0123', datemodified = localtimestamp(3) WHERE zeb.tsql_key(hospnum) COLLATE \"C\" = zeb.tsql_key($1)",
              {25, 25, 25});
    s.prepare("save3",
              "UPDATE zeb.tbzebintakesheet SET zebnum = $2, zebclassification = $3, zebdiscountexpiry = '2027-12-31 23:59', datemodified = localtimestamp(3) "
              "WHERE zeb.tsql_key(hospnum) COLLATE \"C\" = zeb.tsql_key($1)",
              {25, 25, 25});
    // The log row is copied from the assessment row, so this statement must run after save1 in the
    // same transaction to log the values just written.
    s.prepare("save4",
              "INSERT INTO zeb.tbzebassessmentlog (idnum, hospnum, zebnum, zebclassification, category, categoryid, zebdiscountvalidity, "
              "zebdiscountexpiry, zebw, ispcso, iscdf, isspecial, nc, serviceid, remarks, userid, transdate) SELECT idnum, hospnum, zebnum, "
              "zebclassification, category, categoryid, zebdiscountvalidity, zebdiscountexpiry, zebw, ispcso, iscdf, isspecial, nc, serviceid, "
              "remarks, 'E0123', localtimestamp(3) FROM zeb.tbzebassessment WHERE" + key,
              {25});
    // The UTF-8 copies live for the whole function, so the pointers passed to execPrepared stay
    // valid in every iteration.
    const QByteArray hosp = h.hosp.toUtf8(), adm = h.adm.toUtf8(), cn = h.caseNumber.toUtf8(), code = h.code.toUtf8();
    for (auto _ : state) {
        // BEGIN and COMMIT are separate commands, so each save costs six statements on the
        // session.
        s.run(QStringLiteral("BEGIN"));
        s.execPrepared("save1", {adm.constData(), hosp.constData(), cn.constData(), code.constData()}, {int(adm.size()), int(hosp.size()), int(cn.size()), int(code.size())});
        s.execPrepared("save2", {hosp.constData(), cn.constData(), code.constData()}, {int(hosp.size()), int(cn.size()), int(code.size())});
        s.execPrepared("save3", {hosp.constData(), cn.constData(), code.constData()}, {int(hosp.size()), int(cn.size()), int(code.size())});
        s.execPrepared("save4", {adm.constData()}, {int(adm.size())});
        s.run(QStringLiteral("COMMIT"));
    }
    // Removes every statement prepared on the session, so save1 to save4 can be prepared again if
    // this function runs a second time.
    s.run(QStringLiteral("DEALLOCATE ALL"));
}

} // namespace

// Each hand-written query is registered just before the procedure it is compared with. The first
// benchmark to run builds the shared hospital before its timed loop.
BENCHMARK(BM_PgHandWritten_ByHospitalNumber);
BENCHMARK(BM_PgFinder_ByHospitalNumber);
BENCHMARK(BM_PgHandWritten_ByAdmission);
BENCHMARK(BM_PgFinder_ByAdmission);
BENCHMARK(BM_PgHandWritten_ByLastName);
BENCHMARK(BM_PgFinder_ByLastName);
BENCHMARK(BM_PgSave_PreparedChanges);
BENCHMARK(BM_PgSave_Procedure);
BENCHMARK(BM_PgSave_ProcedureInTransaction);

int main(int argc, char **argv)
{
    // The application object exists for the whole run, before any Qt code in the benchmarks. The
    // exit code is 0 whatever the results.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

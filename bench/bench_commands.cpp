// Every command of the procedure scenarios (tests/server/cases/*.case), timed on a big hospital:
// the scenario's own set-up rows and the shared fixture go in beside the hospital's patients,
// each call and query is timed, and everything is rolled back at the end of each scenario, so
// the database is left as it was. One benchmark per scenario, run ZEB_BENCH_RUNS times (2 by
// default); each call counts by its last run, when the pages it reads are in memory as they
// are on a workstation at work. At the end the calls slower than ZEB_BENCH_SLOW_MS (50 by
// default) are listed, slowest first, with the rows they returned and where they were sent.
//
// Set ZEB_BENCH_DB to a database made by "zebonne-admin init FILE --patients 1000000" to measure
// at full scale; otherwise a hospital of 100,000 patients is generated first.
#include "BenchHospital.h"
#include "db/DbError.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include "generator/HospitalGenerator.h"
#include "generator/Reference.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

#ifndef ZEB_SERVER_TESTS
#define ZEB_SERVER_TESTS ""
#endif

namespace {

struct Hospital : zebbench::BenchHospital {
    Hospital() : BenchHospital(100000)
    {
        // The scenarios' day.
        conn->setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0)); });
    }
};

Hospital &hospital()
{
    static Hospital h;
    return h;
}

struct Timing {
    double ms = 0;
    int rows = -1; // -1: the command failed (some scenarios expect that)
    QString where;
};
std::map<QString, Timing> gSlowest; // the slowest run of each command text

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A scenario's set-up, less the statements that empty a whole table: the hospital's rows stay,
// so the commands run among them.
QString withoutEmptying(const QString &batch)
{
    static const QRegularExpression emptying(QStringLiteral("^\\s*(DELETE\\s+(FROM\\s+)?|TRUNCATE\\s+TABLE\\s+)[\\w.\\[\\]]+\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QStringList kept;
    QString cur;
    bool quoted = false;
    for (const QChar c : batch) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            if (!emptying.match(cur).hasMatch()) kept << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty() && !emptying.match(cur).hasMatch()) kept << cur;
    return kept.join(QLatin1Char(';'));
}

void runScenario(benchmark::State &state, const QString &path)
{
    auto &c = *hospital().conn;
    const QString server = QStringLiteral(ZEB_SERVER_TESTS);
    const QStringList lines = readFile(path).split(QLatin1Char('\n'));
    benchmark::IterationCount run = 0;
    for (auto _ : state) {
        const bool last = ++run == state.max_iterations;
        c.beginTrans();
        // A procedure's own ROLLBACK may end the scenario's transaction: open another at once,
        // so nothing reaches the file.
        const auto stayInside = [&] {
            if (c.transactionDepth() == 0) c.beginTrans();
        };
        QDir dir(server);
        for (const QString &f : dir.entryList({QStringLiteral("fixture*.sql")}, QDir::Files, QDir::Name))
            for (const QString &batch : db::embedded::scriptBatches(readFile(dir.filePath(f)))) {
                try {
                    c.execute(batch);
                } catch (const db::DbError &) { // the hospital may hold the row already
                }
                stayInside();
            }
        int lineNo = 0;
        for (const QString &raw : lines) {
            ++lineNo;
            const QString line = raw.trimmed();
            const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
            const QString value = line.section(QLatin1Char(':'), 1).trimmed();
            if (key == QLatin1String("sql")) {
                const QString kept = withoutEmptying(value);
                try {
                    if (!kept.trimmed().isEmpty()) c.execute(kept);
                } catch (const db::DbError &) {
                }
            } else if (key == QLatin1String("call") || key == QLatin1String("query")) {
                Timing t;
                QElapsedTimer timer;
                timer.start();
                try {
                    t.rows = c.open(value).recordCount();
                } catch (const db::DbError &) {
                }
                t.ms = double(timer.nsecsElapsed()) / 1e6;
                t.where = QStringLiteral("%1:%2").arg(QFileInfo(path).fileName()).arg(lineNo);
                Timing &slowest = gSlowest[value];
                if (last && t.ms >= slowest.ms) slowest = t;
            }
            stayInside();
        }
        while (c.transactionDepth() > 0) c.rollbackTrans();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bool given = false;
    const int runs = qEnvironmentVariable("ZEB_BENCH_RUNS").toInt(&given);
    QDir dir(QStringLiteral(ZEB_SERVER_TESTS "/cases"));
    for (const QString &f : dir.entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(f);
        benchmark::RegisterBenchmark(("BM_Scenario/" + QFileInfo(f).completeBaseName()).toStdString().c_str(),
                                     [path](benchmark::State &s) { runScenario(s, path); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(given && runs > 0 ? runs : 2);
    }
    benchmark::RunSpecifiedBenchmarks();

    bool ok = false;
    double limit = qEnvironmentVariable("ZEB_BENCH_SLOW_MS").toDouble(&ok);
    if (!ok) limit = 50;
    std::vector<std::pair<QString, Timing>> slow;
    for (const auto &[text, t] : gSlowest)
        if (t.ms > limit) slow.emplace_back(text, t);
    std::sort(slow.begin(), slow.end(), [](const auto &a, const auto &b) { return a.second.ms > b.second.ms; });
    std::printf("\n%zu of %zu distinct commands took more than %.0f ms:\n", slow.size(), gSlowest.size(), limit);
    for (const auto &[text, t] : slow)
        std::printf("%9.1f ms  %5s rows  %-28s %s\n", t.ms, t.rows < 0 ? "error" : QByteArray::number(t.rows).constData(),
                    t.where.toUtf8().constData(), text.left(160).toUtf8().constData());
    return 0;
}

// A 20,000-row report: how long until the first page can be shown, and how long the whole
// PDF and spreadsheet take.
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "reports/Paginator.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportExport.h"
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kRows = 20000;

const char *kTemplate = R"([report]
title = Bill Lines
page = letter portrait

[dataset lines]
SELECT RefNum, RevenueID, Item, Qty, Amount, TransDate FROM BILLING..tbLines ORDER BY RefNum, LineID

[group RefNum]

[totals]
Total = sum Amount

[page-header]
<p align="center"><b>{{company}}</b><br>BILL LINES</p>

[group-header RefNum]
<p><b>Admission {{RefNum}}</b></p>

[detail]
<table width="100%" cellspacing="0" cellpadding="1"><tr><td width="10%">{{RevenueID}}</td><td width="45%">{{Item}}</td>
<td width="10%" align="right">{{Qty}}</td><td width="15%" align="right">{{Amount}}</td><td width="20%">{{TransDate}}</td></tr></table>

[group-footer RefNum]
<p align="right">Subtotal {{Total}}</p>

[page-footer]
<p align="right">Page {{page}} of {{pages}}</p>
)";

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    reports::PreparedReport report;
    Fixture()
    {
        conn = std::make_unique<db::embedded::EmbeddedConnection>(dir.path() + QStringLiteral("/r.zdb"), true);
        conn->execute(QStringLiteral("CREATE TABLE BILLING..tbLines (LineID int IDENTITY(1,1) PRIMARY KEY, RefNum varchar(10), "
                                     "RevenueID varchar(2), Item varchar(60), Qty int, Amount money, TransDate datetime)"));
        sqlite3 *h = conn->engine().handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO \"BILLING.tbLines\" (RefNum, RevenueID, Item, Qty, Amount, TransDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1,
                           &st, nullptr);
        static const char *codes[] = {"RA", "LB", "PH", "XR", "MD", "CS"};
        for (int i = 0; i < kRows; ++i) {
            char ref[16], item[64];
            std::snprintf(ref, sizeof ref, "24%05d", i / 40);
            std::snprintf(item, sizeof item, "Charge item number %d", i);
            sqlite3_bind_text(st, 1, ref, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, codes[i % 6], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, item, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, 1 + i % 5);
            sqlite3_bind_double(st, 5, 100.25 + i % 1000);
            sqlite3_bind_text(st, 6, "2026-12-01 10:30:00.000", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        report.tmpl = reports::ReportTemplate::parse(QString::fromUtf8(kTemplate), QStringLiteral("Bench.rpt"));
        report.companyName = QStringLiteral("Zebonne General Hospital");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Data and bands, as the viewer does on the screen's thread before the first page.
void BM_Report20k_Build(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        const reports::BuiltReport b = reports::buildReport(f.report, *f.conn, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(b.bands.size());
    }
}

// Until the first page is laid out (what the user waits for before seeing the report).
void BM_Report20k_FirstPage(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        const reports::BuiltReport b = reports::buildReport(f.report, *f.conn, QDateTime::currentDateTime());
        reports::Paginator pages(b);
        std::atomic<bool> cancel{false};
        pages.run(cancel, [&](int done, int, int) {
            if (done >= 1) cancel.store(true);
        });
        benchmark::DoNotOptimize(pages.pageCount());
    }
}

void BM_Report20k_Pdf(benchmark::State &state)
{
    auto &f = fixture();
    int pagesOut = 0;
    for (auto _ : state) {
        const reports::BuiltReport b = reports::buildReport(f.report, *f.conn, QDateTime::currentDateTime());
        reports::Paginator pages(b);
        std::atomic<bool> cancel{false};
        pages.run(cancel);
        reports::exportPdf(pages, f.dir.path() + QStringLiteral("/r.pdf"));
        pagesOut = pages.pageCount();
    }
    state.counters["pages"] = pagesOut;
}

void BM_Report20k_Xlsx(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        const reports::BuiltReport b = reports::buildReport(f.report, *f.conn, QDateTime::currentDateTime());
        reports::exportXlsx(b, f.dir.path() + QStringLiteral("/r.xlsx"));
    }
}

} // namespace

BENCHMARK(BM_Report20k_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report20k_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report20k_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Report20k_Xlsx)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

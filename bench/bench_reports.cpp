// A 20,000-row report: how long until the first page can be shown, and how long the whole
// PDF and spreadsheet take. The PDF is read against a floor: the same rows' cells drawn straight
// with QPainter on the same pages, with no HTML and no text layout engine.
#include "core/Format.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "reports/Paginator.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportExport.h"
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The generator below gives 40 lines to each admission, so 20,000 rows make 500 groups.
constexpr int kRows = 20000;

// A single dataset, grouped by RefNum with a subtotal of Amount. The footer's {{pages}} needs the
// total page count, which is known only after every page is laid out.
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

// Shared by all benchmarks: the temporary directory holds the store and every exported file, and
// is removed with it.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    reports::PreparedReport report;
    Fixture()
    {
        conn = std::make_unique<db::embedded::EmbeddedConnection>(dir.path() + QStringLiteral("/r.zdb"), true);
        // The table is created through the client's dialect. The rows are then written directly
        // through the engine's SQLite handle, using the name "BILLING.tbLines" under which the
        // insert expects to find it.
        conn->execute(QStringLiteral("CREATE TABLE BILLING..tbLines (LineID int IDENTITY(1,1) PRIMARY KEY, RefNum varchar(10), "
                                     "RevenueID varchar(2), Item varchar(60), Qty int, Amount money, TransDate datetime)"));
        sqlite3 *h = conn->engine().handle();
        // One transaction around all 20,000 inserts, so they are committed once rather than one by
        // one.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO \"BILLING.tbLines\" (RefNum, RevenueID, Item, Qty, Amount, TransDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1,
                           &st, nullptr);
        static const char *codes[] = {"RA", "LB", "PH", "XR", "MD", "CS"};
        for (int i = 0; i < kRows; ++i) {
            char ref[16], item[64];
            // i / 40 groups consecutive rows: rows 0 to 39 get "2400000", row 40 gets "2400001",
            // and row 19999 gets "2400499".
            std::snprintf(ref, sizeof ref, "24%05d", i / 40);
            std::snprintf(item, sizeof item, "Charge item number %d", i);
            // ref and item are reused buffers, so SQLite must copy them (SQLITE_TRANSIENT). The
            // literals are static and can be bound without a copy.
            sqlite3_bind_text(st, 1, ref, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, codes[i % 6], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, item, -1, SQLITE_TRANSIENT);
            // Qty cycles through 1 to 5. Amount is 100.25 plus i mod 1000, so row 1234 gets
            // 334.25.
            sqlite3_bind_int(st, 4, 1 + i % 5);
            sqlite3_bind_double(st, 5, 100.25 + i % 1000);
            sqlite3_bind_text(st, 6, "2026-12-01 10:30:00.000", -1, SQLITE_STATIC);
            sqlite3_step(st);
            // Reset lets the single prepared statement be bound again for the next row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        report.tmpl = reports::ReportTemplate::parse(QString::fromUtf8(kTemplate), QStringLiteral("Bench.rpt"));
        report.companyName = QStringLiteral("Zebonne General Hospital");
    }
};

// Built on the first call, which every benchmark makes before its timed loop.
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
        // Only the query and the bands are measured here, with no layout.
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
        // Once the first page is done, the callback sets cancel. This asks run to stop, so the
        // time covers only what comes before the first page appears.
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
        // Full pagination, with no callback, is needed before the PDF export.
        pages.run(cancel);
        reports::exportPdf(pages, f.dir.path() + QStringLiteral("/r.pdf"));
        // Records the page count of the last iteration for the counter.
        pagesOut = pages.pageCount();
    }
    state.counters["pages"] = pagesOut;
}

// The floor for BM_Report20k_Pdf: the same query, and its cells with the page header, the
// admission headers and subtotals and the page footer drawn straight with QPainter on letter
// pages at 300 dpi, in the report's font, each band as tall as the report's (a detail row is a
// table line and the empty line after it).
void BM_Report20k_PdfFloor(benchmark::State &state)
{
    auto &f = fixture();
    int pagesOut = 0;
    for (auto _ : state) {
        const db::Recordset rs = f.conn->open(f.report.tmpl.datasets.front().sql);
        QPdfWriter pdf(f.dir.path() + QStringLiteral("/floor.pdf"));
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        // The device draws at 300 dpi while layout uses 96 units per inch, so a letter page is 816
        // by 1056 units.
        p.scale(300.0 / 96.0, 300.0 / 96.0);
        QFont font(f.report.tmpl.fontFamily);
        font.setPointSizeF(f.report.tmpl.fontPoints);
        QFont bold = font;
        bold.setBold(true);
        const double line = QFontMetricsF(font).height();
        // Margins are converted from millimetres to 96ths of an inch; for example, 10 mm becomes
        // about 37.8 units on each side.
        const double margin = f.report.tmpl.marginsMm / 25.4 * 96.0, width = 8.5 * 96 - 2 * margin, height = 11 * 96 - 2 * margin;
        // The header takes two lines plus 4, the footer one line plus 4, and a detail row two
        // lines plus 2. bottom is the lowest y a band may reach.
        const double header = 2 * line + 4, footer = line + 4, bottom = height - footer, row = 2 * line + 2;
        // Column edges as fractions of the width, matching the template's cells of 10, 45, 10, 15
        // and 20 percent.
        static const double cols[] = {0, 0.10, 0.55, 0.65, 0.80, 1.0};
        int page = 1;
        // y is measured from the top margin and starts below the page header.
        double y = header;
        auto pageFrame = [&] {
            p.setFont(bold);
            p.drawText(QRectF(margin, margin, width, line), Qt::AlignHCenter, f.report.companyName);
            p.setFont(font);
            p.drawText(QRectF(margin, margin + line, width, line), Qt::AlignHCenter, QStringLiteral("BILL LINES"));
            // The total page count is not known while drawing, so the footer prints "of ..." in
            // its place.
            p.drawText(QRectF(margin, margin + height - line, width, line), Qt::AlignRight, QStringLiteral("Page %1 of ...").arg(page));
        };
        // Does nothing if a band of height h fits above bottom. Otherwise it starts a new page,
        // moves y back below the header, and draws the frame again.
        auto room = [&](double h) {
            if (y + h <= bottom) return;
            pdf.newPage();
            ++page;
            y = header;
            pageFrame();
        };
        pageFrame();
        QString key;
        core::Currency subtotal;
        auto closeGroup = [&] {
            room(line);
            p.setFont(font);
            p.drawText(QRectF(margin, margin + y, width, line), Qt::AlignRight, QStringLiteral("Subtotal ") + core::formatMoney(subtotal));
            y += line;
        };
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString k = rs.value(r, 0).text();
            // The first row always opens a group; after that, a change of RefNum first closes the
            // previous group with its subtotal.
            if (r == 0 || k != key) {
                if (r > 0) closeGroup();
                key = k;
                subtotal = core::Currency();
                room(line);
                p.setFont(bold);
                p.drawText(QRectF(margin, margin + y, width, line), Qt::AlignLeft, QStringLiteral("Admission ") + k);
                y += line;
                p.setFont(font);
            }
            room(row);
            // The subtotal grows before the row is drawn, so the group's subtotal includes its
            // last line.
            subtotal += rs.value(r, 4).toCurrency();
            const QString cells[] = {rs.value(r, 1).text(), rs.value(r, 2).text(), rs.value(r, 3).text(),
                                     core::formatMoney(rs.value(r, 4).toCurrency()), rs.value(r, 5).text()};
            for (int c = 0; c < 5; ++c)
                p.drawText(QRectF(margin + width * cols[c] + 2, margin + y + 2, width * (cols[c + 1] - cols[c]) - 4, line),
                           (c == 2 || c == 3) ? Qt::AlignRight : Qt::AlignLeft, cells[c]);
            y += row;
        }
        // Only a result with rows has an open group left to close.
        if (rs.recordCount() > 0) closeGroup();
        // end() finishes the PDF file within the iteration, so writing it is part of the measured
        // time.
        p.end();
        pagesOut = page;
    }
    state.counters["pages"] = pagesOut;
}

void BM_Report20k_Xlsx(benchmark::State &state)
{
    auto &f = fixture();
    for (auto _ : state) {
        const reports::BuiltReport b = reports::buildReport(f.report, *f.conn, QDateTime::currentDateTime());
        // The spreadsheet is written from the built report directly, with no pagination.
        reports::exportXlsx(b, f.dir.path() + QStringLiteral("/r.xlsx"));
    }
}

} // namespace

BENCHMARK(BM_Report20k_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report20k_FirstPage)->Unit(benchmark::kMillisecond);
// The PDF benchmarks run a single iteration each.
BENCHMARK(BM_Report20k_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Report20k_PdfFloor)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Report20k_Xlsx)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // An offscreen platform lets QGuiApplication start without a display, unless the caller has
    // already chosen one. Fonts and QPdfWriter need the GUI application object.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

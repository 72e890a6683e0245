// The report engine: template rules, parameters, groups and totals, pages, exports, and the viewer.
#include "../ScreenSupport.h"
#include "reports/Paginator.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportExport.h"
#include "reports/ReportRunner.h"
#include "reports/frmReportViewer.h"
#include "ui/ScreenHost.h"
#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <functional>

#ifndef ZEB_FIXTURES
// String-literal concatenation puts this prefix in front of every fixture path below, so any
// definition given by the build must itself be a string literal.
#define ZEB_FIXTURES ""
#endif

using reports::ReportTemplate;
using reports::TemplateError;

namespace {

// Several tests rely on this template taking three parameters, as the parameter test asserts, and
// on its building datasets named lines and codes, which the spreadsheet test finds as sheets.
const QString kBills = QStringLiteral(ZEB_FIXTURES "/reports/Bills.rpt");

// The pages of a report as they were made before layouts were kept: every band measured in a
// fresh document, placed by the same rules, and laid out again from its HTML to be painted.
// What the paginator paints must not differ from it by a pixel or a word.
class PagesOfOld {
public:
    // Each band is measured in its own document at body width. A band that does not fit below
    // existing content starts a new page. A band taller than the room left is sliced across pages.
    // Example: body 900 high, y at 700, band 1500 high: a new page starts, slice {i, 0, 0, 900}
    // fills it, another page starts, and {i, 0, 900, 600} leaves y at 600. A band that is too tall
    // for an empty page is sliced there, with no blank page first.
    explicit PagesOfOld(const reports::BuiltReport &r) : m_r(r), m_geo(reports::PageGeometry::of(r))
    {
        const QRectF body = m_geo.body();
        // There is always a first page, even when the report has no bands.
        m_pages.emplace_back();
        double y = 0;
        for (int i = 0; i < int(r.bands.size()); ++i) {
            QTextDocument doc;
            setUp(doc);
            doc.setHtml(QString::fromStdString(r.bands[std::size_t(i)].html));
            const double h = doc.size().height();
            // The y > 0 test keeps a band that is too tall for any page from pushing out an empty
            // page before it is sliced.
            if (y > 0 && y + h > body.height()) {
                m_pages.emplace_back();
                y = 0;
            }
            for (double offset = 0;;) {
                const double room = body.height() - y;
                m_pages.back().push_back({i, y, offset, std::min(room, h - offset)});
                if (h - offset <= room) {
                    y += h - offset;
                    break;
                }
                offset += room;
                m_pages.emplace_back();
                y = 0;
            }
        }
    }
    int count() const { return int(m_pages.size()); }
    // There is no bounds check, so i must be below count().
    const std::vector<reports::Paginator::Placement> &page(int i) const { return m_pages[std::size_t(i)]; }

    // The header is drawn at the top margin and the footer just above the bottom margin. Each
    // placement is drawn clipped to its own slice of the band's document. Every document is laid
    // out again from HTML here, so no layout is shared with the paginator under comparison.
    void paint(QPainter &p, int i, int total) const
    {
        const QRectF body = m_geo.body();
        auto frame = [&](std::string html, double top) {
            if (html.empty()) return;
            // The tags are filled in at paint time with the 1-based page number and the total, so
            // index 2 of 7 reads "Page 3 of 7". Each replacement removes one tag and the digits
            // contain no tag, so the loop ends.
            for (const auto &[tag, n] : {std::pair{std::string("{{page}}"), i + 1}, std::pair{std::string("{{pages}}"), total}})
                for (std::size_t at; (at = html.find(tag)) != std::string::npos;) html.replace(at, tag.size(), std::to_string(n));
            QTextDocument doc;
            setUp(doc);
            doc.setHtml(QString::fromStdString(html));
            p.save();
            p.translate(m_geo.margin, top);
            doc.drawContents(&p);
            p.restore();
        };
        frame(m_r.pageHeader, m_geo.margin);
        for (const auto &pl : page(i)) {
            QTextDocument doc;
            setUp(doc);
            doc.setHtml(QString::fromStdString(m_r.bands[std::size_t(pl.band)].html));
            p.save();
            // Shifting up by the slice offset puts the band's row at offset at body y. For a
            // continued slice with offset 900 and y 0, document row 900 lands on the body's top
            // edge.
            p.translate(body.left(), body.top() + pl.y - pl.offset);
            // The clip rectangle is in the band's own coordinates, so only the rows from offset to
            // offset + height show.
            doc.drawContents(&p, QRectF(0, pl.offset, body.width(), pl.height));
            p.restore();
        }
        frame(m_r.pageFooter, m_geo.page.height() - m_geo.margin - m_geo.footerHeight);
    }

    // The page geometry is in units of 96 per inch, so a 816 by 1056 page becomes 8.5 by 11
    // inches. The painter is scaled by 300/96 so that paint() draws in the same units it uses on
    // screen.
    void writePdf(const QString &file) const
    {
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QSizeF(m_geo.page.width() / 96.0, m_geo.page.height() / 96.0), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        p.scale(300.0 / 96.0, 300.0 / 96.0);
        for (int i = 0; i < count(); ++i) {
            // The writer already starts on a page, so a new page is asked for only before the
            // second and later pages.
            if (i > 0) pdf.newPage();
            paint(p, i, count());
        }
    }

private:
    // Measuring and painting must both go through this, so that font, zero margin and width give
    // equal heights. Charts are registered under "chart:" plus their name, which is what an <img
    // src="chart:byCode"> in a band refers to.
    void setUp(QTextDocument &doc) const
    {
        QFont f(m_r.fontFamily);
        f.setPointSizeF(m_r.fontPoints);
        doc.setDefaultFont(f);
        doc.setDocumentMargin(0);
        doc.setTextWidth(m_geo.body().width());
        for (const auto &[name, image] : m_r.charts) doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart:") + name), image);
    }
    // Only a reference is held, so the built report must outlive this object.
    const reports::BuiltReport &m_r;
    reports::PageGeometry m_geo;
    std::vector<std::vector<reports::Paginator::Placement>> m_pages;
};

// A page as the viewer shows it.
QImage pageImage(const std::function<void(QPainter &)> &paint, const reports::PageGeometry &g)
{
    // Both sides of a comparison render through here with the same size, scale and hints, so the
    // two images differ only where the painting differs.
    QImage image((g.page * 1.25).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(1.25, 1.25);
    paint(p);
    return image;
}

// The words of a PDF with their boxes, page by page.
QStringList pdfWords(const QString &file)
{
    QProcess text;
    // "-bbox" adds each word's box. "-" sends the result to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // A run that does not finish, or does not start, within 60 seconds yields an empty list.
    if (!text.waitForFinished(60000)) return {};
    QStringList words;
    for (const QString &line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("<word")) || line.contains(QLatin1String("<page"))) words << line.trimmed();
    return words;
}

// SetUp runs for every test, so each test starts from these four lines. They are two for 1001, one
// for 1002 with markup characters that must come out escaped, and one for 1003 with a code absent
// from tbCodes and a NULL item. The amounts total 4,750.75.
class Reports : public ::testing::Test {
protected:
    static void SetUpTestSuite() { zebtest::ensureApplication(); }
    void SetUp() override
    {
        store.script(QStringLiteral(
            "CREATE TABLE BILLING..tbLines (LineID int IDENTITY(1,1) PRIMARY KEY, RefNum varchar(10), RevenueID varchar(2), Amount money, Item varchar(40))\nGO\n"
            "CREATE TABLE BILLING..tbCodes (Code varchar(2))\nGO\n"
            "INSERT BILLING..tbCodes VALUES ('LB'), ('RA')\n"
            "INSERT BILLING..tbLines (RefNum, RevenueID, Amount, Item) VALUES ('1001', 'LB', 1500.5, 'CBC'), ('1001', 'RA', 2000, 'Ward'),"
            " ('1002', 'LB', 250.25, '<Urinalysis & more>'), ('1003', 'MD', 1000, NULL)"));
    }
    // Values are set by position after loading, so their order must follow the template's
    // parameter order.
    reports::PreparedReport prepared(const QString &path, std::vector<QVariant> values)
    {
        reports::PreparedReport r;
        r.tmpl = ReportTemplate::load(path);
        r.companyName = QStringLiteral("Zebonne General Hospital");
        r.setValues(values);
        return r;
    }
    // Each band becomes one trimmed line of text, which lets tests compare the whole report as
    // exact lines.
    QString plainText(const reports::BuiltReport &b)
    {
        QString all;
        for (const auto &band : b.bands) {
            QTextDocument d;
            d.setHtml(QString::fromStdString(band.html));
            all += d.toPlainText().trimmed() + QLatin1Char('\n');
        }
        return all;
    }
    zebtest::TempStore store;
};

// Each template must be refused at parse time. The message must start with the file name given to
// parse and must contain the listed words.
TEST_F(Reports, MalformedTemplatesAreRefusedNamingWhatIsWrong)
{
    struct Case {
        const char *text;
        const char *mentions;
    };
    const Case cases[] = {
        {"stray text\n[detail]\nx", "before the first [section]"},
        {"[report]\npage = tabloid\n", "tabloid"},
        {"[parameters]\nDate when\n", "when"},
        {"[parameters]\nA text\nA number\n", "named twice"},
        {"[dataset]\nSELECT 1\n", "needs a name"},
        {"[dataset d]\nSELECT * FROM t WHERE x = {Nope}\n", "{Nope}"},
        {"[dataset d]\nSELECT 1 AS x\n[group x]\n", "neither"},
        {"[totals]\nT = average x\n", "average"},
        {"[sidebar]\n", "unknown section [sidebar]"},
        {"[detail]\n<p>{{x}}</p>\n", "needs a dataset"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReportTemplate::parse(QString::fromUtf8(c.text), QStringLiteral("Broken.rpt"));
            // This is reached only if parse returned, meaning the broken text was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const TemplateError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QLatin1String("Broken.rpt"))) << e.message().toStdString();
        }
    }
}

// These parse without error; the unknown field, dataset or total column is caught only when
// building runs the query and meets the real columns.
TEST_F(Reports, UnknownFieldsAndDatasetsAreRefusedWhenFilled)
{
    const char *bad[] = {"[dataset d]\nSELECT 1 AS x\n[detail]\n<p>{{y}}</p>\n",
                         "[dataset d]\nSELECT 1 AS x\n[report-footer]\n{{#nodataset}}{{x}}{{/nodataset}}\n",
                         "[dataset d]\nSELECT 1 AS x\n[group x]\n[group-header x]\nh\n[totals]\nT = sum nofield\n"};
    for (const char *t : bad) {
        SCOPED_TRACE(t);
        reports::PreparedReport r;
        r.tmpl = ReportTemplate::parse(QString::fromUtf8(t), QStringLiteral("Bad.rpt"));
        EXPECT_THROW(reports::buildReport(r, store.conn(), QDateTime::currentDateTime()), TemplateError);
    }
}

TEST_F(Reports, ParametersGoByPositionAndNeverIntoTheCommandAsSql)
{
    reports::PreparedReport r = prepared(kBills, {});
    // Before any value is given, there is one empty (invalid) value for each of the three
    // parameters.
    ASSERT_EQ(r.values.size(), 3u);
    for (const QVariant &v : r.values) EXPECT_FALSE(v.isValid());
    // Extra values past the parameter count are dropped rather than stored.
    r.setValues({QStringLiteral("1002"), QStringLiteral("note"), QStringLiteral("x"), QStringLiteral("ignored"), 5});
    EXPECT_EQ(r.values.size(), 3u);
    EXPECT_EQ(r.values[1].toString(), QStringLiteral("note"));

    // Text is quoted with its own quotes doubled. A missing value becomes NULL, dates are quoted
    // month/day/year, and a number that does not parse becomes NULL rather than raw text.
    EXPECT_EQ(reports::sqlLiteral(QStringLiteral("O'Brien"), reports::Parameter::Type::Text), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(reports::sqlLiteral(QVariant(), reports::Parameter::Type::Text), QStringLiteral("NULL"));
    EXPECT_EQ(reports::sqlLiteral(QDate(2026, 3, 5), reports::Parameter::Type::Date), QStringLiteral("'03/05/2026'"));
    EXPECT_EQ(reports::sqlLiteral(QStringLiteral("12; DROP TABLE x"), reports::Parameter::Type::Number), QStringLiteral("NULL"));

    // A value that tries to end the literal only narrows the search.
    r.setValues({QStringLiteral("~' OR 1=1 --")});
    // Since the value arrives as one quoted literal, it is compared as a reference number and
    // matches no line.
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime::currentDateTime());
    EXPECT_EQ(b.datasets.front().second.recordCount(), 0);
}

TEST_F(Reports, AReportSaysWhenItsRowsAreNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lines.rpt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The inverted section {{^lines}} prints only when the lines dataset has no rows and
    // {{#lines}} only when it has some. Reference 1001 has two lines and 9999 none.
    f.write("[report]\ntitle = Lines\n\n[parameters]\nRef text\n\n[dataset lines]\nSELECT Item FROM BILLING..tbLines WHERE RefNum = {Ref}\n\n"
            "[detail]\n<p>{{Item}}</p>\n\n[report-footer]\n<p>{{^lines}}Nothing billed.{{/lines}}{{#lines}}End of lines.{{/lines}}</p>\n");
    f.close();
    for (const auto &[ref, text] : {std::pair{"1001", "End of lines."}, std::pair{"9999", "Nothing billed."}}) {
        const QString all = plainText(reports::buildReport(prepared(path, {QString::fromLatin1(ref)}), store.conn(), QDateTime()));
        EXPECT_TRUE(all.contains(QLatin1String(text))) << ref << ": " << all.toStdString();
        // Exactly one of the two phrases may appear, whichever way the dataset went.
        EXPECT_EQ(all.count(QStringLiteral("Nothing billed.")) + all.count(QStringLiteral("End of lines.")), 1) << ref;
    }
}

TEST_F(Reports, AChartIsDrawnFromItsDatasetAndShownOnThePage)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.filePath(name);
    };
    // Grouping by code gives three bars: LB 1,750.75, MD 1,000 and RA 2,000.
    const QByteArray body = "[report]\ntitle = Codes\n\n[dataset lines]\nSELECT RevenueID, SUM(Amount) AS Amount FROM BILLING..tbLines GROUP BY RevenueID ORDER BY 1\n\n"
                            "[chart byCode]\ntype = bar\nlabel = RevenueID\nvalues = Amount\ntitle = Charges per code\n\n"
                            "[detail]\n<p>{{RevenueID}} {{Amount}}</p>\n\n[report-footer]\n<img src=\"chart:byCode\" width=\"320\" height=\"150\">\n";
    const reports::BuiltReport built = reports::buildReport(prepared(write(QStringLiteral("Chart.rpt"), body), {}), store.conn(), QDateTime());
    ASSERT_EQ(built.charts.count(QStringLiteral("byCode")), 1u);
    const QImage &chart = built.charts.at(QStringLiteral("byCode"));
    // This is four times the 320 by 150 that the footer's img tag asks for.
    EXPECT_EQ(chart.size(), QSize(1280, 600));
    int drawn = 0; // the bars and the axes, not a blank picture
    // Sampling every 7th pixel each way checks 183 by 86, about 15,700 points; more than 500 of
    // them must be coloured.
    for (int y = 0; y < chart.height(); y += 7)
        for (int x = 0; x < chart.width(); x += 7) drawn += chart.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(drawn, 500);
    // The page that shows it is as tall as the picture asks.
    reports::Paginator pages(built);
    std::atomic<bool> cancel{false};
    pages.run(cancel);
    EXPECT_EQ(pages.pageCount(), 1);

    // A chart over a field its dataset lacks, or of an unknown kind, is refused by name.
    QByteArray wrong = body;
    wrong.replace("values = Amount", "values = Nothing");
    // A missing values column is found only at build time, when the dataset's columns are known.
    EXPECT_THROW(reports::buildReport(prepared(write(QStringLiteral("Wrong.rpt"), wrong), {}), store.conn(), QDateTime()), TemplateError);
    QByteArray kind = body;
    kind.replace("type = bar", "type = radar");
    // An unknown chart type is refused already by load, before any query runs.
    EXPECT_THROW(ReportTemplate::load(write(QStringLiteral("Kind.rpt"), kind)), TemplateError);
}

TEST_F(Reports, GroupsTotalsAndFormulas)
{
    // The second value, "N", turns up in the page header text checked below.
    const reports::PreparedReport r = prepared(kBills, {QStringLiteral("1001"), QStringLiteral("N")});
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    // Amounts print with thousands separators and two decimals, so 1500.5 reads "1,500.50". The
    // grand line carries the 4,750.75 total, the row count 4 and one bracketed entry per code in
    // tbCodes.
    EXPECT_EQ(plainText(b), QStringLiteral("ADMISSION 1001\nLINE LB/CBC 1,500.50\nLINE RA/Ward 2,000.00\nSUBTOTAL 1001 3,500.50 in 2 lines\n"
                                           "ADMISSION 1002\nLINE LB/<Urinalysis & more> 250.25\nSUBTOTAL 1002 250.25 in 1 lines\n"
                                           "ADMISSION 1003\nLINE MD/ 1,000.00\nSUBTOTAL 1003 1,000.00 in 0 lines\n"
                                           "GRAND 4,750.75 4 [LB][RA]\n"));
    // The built header keeps {{page}} and {{pages}} as tags; they can only be filled in once pages
    // are counted.
    EXPECT_NE(b.pageHeader.find("Zebonne General Hospital N page {{page}} of {{pages}}"), std::string::npos);
}

TEST_F(Reports, PagesCarryHeaderAndFooterAndCountThemselves)
{
    QString rows;
    // Each row gets the reference "2" plus a three-digit number, so i = 7 adds ", ('2007', 'LB',
    // 7.5, 'Item 007')". That makes 300 admissions of one line each.
    for (int i = 0; i < 300; ++i)
        rows +=
            QStringLiteral("%1('2%2', 'LB', %3, 'Item %2')").arg(i ? QStringLiteral(", ") : QString()).arg(i, 3, 10, QLatin1Char('0')).arg(i + 0.5);
    store.conn().execute(QStringLiteral("INSERT BILLING..tbLines (RefNum, RevenueID, Amount, Item) VALUES ") + rows);
    const reports::PreparedReport r = prepared(kBills, {QStringLiteral("2")});
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime::currentDateTime());
    reports::Paginator pages(b);
    std::atomic<bool> cancel{false};
    int calls = 0;
    // The progress callback must be called more than once, so progress is reported during the run
    // and not only at its end.
    pages.run(cancel, [&](int, int, int) { ++calls; });
    ASSERT_TRUE(pages.finished());
    const int n = pages.pageCount();
    EXPECT_GT(n, 5);
    EXPECT_GT(calls, 1);
    // There is one entry per admission, and the last admission's page index is the last page.
    EXPECT_EQ(int(pages.groupPages().size()), 300);
    EXPECT_EQ(pages.groupPages().back().second, n - 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bills.pdf"));
    reports::exportPdf(pages, pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // The header must appear once on every page. The footers of the first and last pages must
    // carry the final page count.
    EXPECT_EQ(out.count(QStringLiteral("HEADER Zebonne General Hospital")), n);
    EXPECT_TRUE(out.contains(QStringLiteral("FOOTER 1/%1").arg(n)));
    EXPECT_TRUE(out.contains(QStringLiteral("FOOTER %1/%1").arg(n)));
    EXPECT_EQ(out.count(QStringLiteral("ADMISSION 2")), 300);
}

TEST_F(Reports, KeptLayoutsPaintTheSamePagesAsLayingEachBandOutAgain)
{
    // Many admissions with lines, some alike, across page breaks and group breaks; bands with
    // tables and borders, backgrounds, underlines, lists and rules; a picture; a band taller than
    // a page; a header alike on every page and a footer that numbers them.
    QString rows;
    // i / 7 gives seven lines per admission, 3000 through 3021, 22 in all. Every fourth line is
    // "Ward & board" at 250, so bands repeat. Every third line is coded RA. For example i = 8
    // gives ('3001', 'LB', 250, 'Ward & board').
    for (int i = 0; i < 150; ++i)
        rows += QStringLiteral("%1('3%2', '%3', %4, '%5')")
                    .arg(i ? QStringLiteral(", ") : QString())
                    .arg(i / 7, 3, 10, QLatin1Char('0'))
                    .arg(i % 3 ? QStringLiteral("LB") : QStringLiteral("RA"))
                    .arg(i % 4 ? 100 + i : 250)
                    .arg(i % 4 ? QStringLiteral("Charge item %1 fi").arg(i) : QStringLiteral("Ward & board"));
    store.conn().execute(QStringLiteral("INSERT BILLING..tbLines (RefNum, RevenueID, Amount, Item) VALUES ") + rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pages.rpt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The items dataset lists all 150 items inside the report footer, which makes that single band
    // taller than a page.
    f.write("[report]\ntitle = Pages\npage = letter portrait\n\n"
            "[dataset lines]\nSELECT RefNum, RevenueID, Amount, Item FROM BILLING..tbLines WHERE RefNum >= '3' ORDER BY RefNum, LineID\n\n"
            "[dataset items]\nSELECT Item FROM BILLING..tbLines WHERE RefNum >= '3' ORDER BY LineID\n\n"
            "[chart byCode]\ntype = bar\nlabel = RevenueID\nvalues = Amount\n\n"
            "[group RefNum]\n\n[totals]\nTotal = sum Amount\n\n"
            "[page-header]\n<p align=\"center\"><b>{{company}}</b><br>{{title}}</p>\n\n"
            "[group-header RefNum]\n<h3 style=\"background-color:#dddddd\">Admission {{RefNum}}</h3>\n\n"
            "[detail]\n<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><td width=\"15%\">{{RevenueID}}</td>"
            "<td width=\"60%\"><u>{{Item}}</u></td><td align=\"right\">{{Amount}}</td></tr></table>\n\n"
            "[group-footer RefNum]\n<p align=\"right\">Subtotal <i>{{Total}}</i></p><hr>\n\n"
            "[report-footer]\n<ul><li>Grand total {{Total}}</li><li><font color=\"#aa0000\">{{rowCount}} lines</font></li></ul>"
            "<img src=\"chart:byCode\" width=\"320\" height=\"150\"><p>{{#items}}{{Item}}<br>{{/items}}</p>\n\n"
            "[page-footer]\n<p align=\"right\">Page {{page}} of {{pages}}</p>\n");
    f.close();
    const reports::BuiltReport b = reports::buildReport(prepared(path, {}), store.conn(), QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    reports::Paginator pages(b);
    std::atomic<bool> cancel{false};
    pages.run(cancel);
    const PagesOfOld old(b);

    // The same bands at the same places on the same pages.
    ASSERT_GT(old.count(), 5);
    // Both layouts start from the same built report, so their values are compared exactly, doubles
    // included.
    ASSERT_EQ(pages.pageCount(), old.count());
    auto same = [](const reports::Paginator::Placement &a, const reports::Paginator::Placement &b) {
        return a.band == b.band && a.y == b.y && a.offset == b.offset && a.height == b.height;
    };
    for (int i = 0; i < old.count(); ++i) {
        const auto placed = pages.placements(i);
        ASSERT_EQ(placed.size(), old.page(i).size()) << "page " << i + 1;
        EXPECT_TRUE(std::equal(placed.begin(), placed.end(), old.page(i).begin(), same)) << "page " << i + 1;
    }
    // The report footer's slice on the last page starts partway into the band.
    EXPECT_GT(old.page(old.count() - 1).front().offset, 0) << "the last band runs over from the page before";

    // Painted alike, on the screen and in the PDF, twice over (a page is shown again).
    const int n = old.count();
    // A second round repaints every page after all were painted once, so painting must leave the
    // kept layouts as they were.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < n; ++i) {
            const QImage kept = pageImage([&](QPainter &p) { pages.paintPage(p, i, n); }, pages.geometry());
            const QImage again = pageImage([&](QPainter &p) { old.paint(p, i, n); }, pages.geometry());
            EXPECT_TRUE(kept == again) << "page " << i + 1 << " of " << n << " is painted differently";
        }
    reports::exportPdf(pages, dir.filePath(QStringLiteral("kept.pdf")));
    old.writePdf(dir.filePath(QStringLiteral("old.pdf")));
    const QStringList kept = pdfWords(dir.filePath(QStringLiteral("kept.pdf")));
    // The PDF must have exactly one page per paginated page.
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const QString &l) { return l.startsWith(QLatin1String("<page")); }), n);
    EXPECT_EQ(kept, pdfWords(dir.filePath(QStringLiteral("old.pdf"))));
    // This is one "Admission" heading per admission, 22 in all, with none lost or doubled across
    // page breaks.
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const QString &l) { return l.endsWith(QLatin1String(">Admission</word>")); }), 22);
}

TEST_F(Reports, SpreadsheetHoldsNumbersAsNumbers)
{
    const reports::PreparedReport r = prepared(kBills, {QStringLiteral("1001")});
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime::currentDateTime());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bills.xlsx"));
    reports::exportXlsx(b, file);
    // "unzip -p" writes one part of the workbook to standard output. A part that is missing yields
    // an empty string.
    auto part = [&](const QString &name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString book = part(QStringLiteral("xl/workbook.xml"));
    // Each dataset becomes a sheet named after it.
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"lines\"")));
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"codes\"")));
    const QString sheet = part(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Title, blank row, header row, then four data rows: amounts are numeric cells.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C4\"[^>]*><v>1500.5</v></c>")))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C7\"[^>]*><v>1000</v></c>"))));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"7\"")));
    // The four rows of the lines dataset end at row 7, so no row 8 may exist.
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"8\"")));
}

TEST_F(Reports, ExportFileNamesFollowTheCaptionAndServerTime)
{
    const QDateTime t(QDate(2026, 12, 11), QTime(17, 22, 40));
    // The name is the directory and caption, then the month, day, year and hour-minute of the
    // given time, then the extension.
    EXPECT_EQ(reports::exportFileName(QStringLiteral("/tmp/out"), QStringLiteral("List of Grantees"), t, QStringLiteral(".xlsx")),
              QStringLiteral("/tmp/out/List of Grantees-12-11-2026-1722.xlsx"));
    // "/", ":" and "*" each become "-", so ": " turns into "- " with its space kept.
    EXPECT_EQ(reports::exportFileName(QStringLiteral("/tmp/out"), QStringLiteral("Payables/Refund Report: In*Patient"), t, QStringLiteral(".xlsx")),
              QStringLiteral("/tmp/out/Payables-Refund Report- In-Patient-12-11-2026-1722.xlsx"));
}

// Plays the user's part: the viewer comes up, the user exports and closes it.
class ExportingHost : public ui::ScreenHost {
public:
    QString exported;
    int shown = 0;
    // This stands in for the modal loop. It checks the caption and that the group tree is off. It
    // loads the pages synchronously, exports as the user would, and reports the dialog as
    // accepted.
    int showModal(QDialog &dialog) override
    {
        ++shown;
        auto &viewer = dynamic_cast<reports::frmReportViewer &>(dialog);
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Payables/Refund Report"));
        EXPECT_FALSE(viewer.ShowGroupTree());
        // A failed load is answered as a cancelled dialog, with no export attempted.
        if (!viewer.loadNow()) return QDialog::Rejected;
        EXPECT_GE(viewer.pageCount(), 1);
        exported = viewer.exportTo(QStringLiteral(".xlsx"));
        return QDialog::Accepted;
    }
};

TEST_F(Reports, RunnerPreparesShowsAndExportsThroughTheViewer)
{
    QTemporaryDir out;
    zebtest::ScriptedMessages messages;
    ExportingHost host;
    // A fixed clock on the connection fixes the minute that goes into the exported file's name.
    store.conn().setClock([] { return QDateTime(QDate(2026, 12, 11), QTime(17, 22)); });
    reports::ReportRunner runner(
        {&store.conn(), QStringLiteral(ZEB_FIXTURES "/reports"), out.path(), QStringLiteral("Zebonne General Hospital"), &messages, &host, {}});
    // The test expects this drive path to reach Bills.rpt in the reports directory given to the
    // runner.
    runner.PrepareReport(QStringLiteral("C:\\Zebonne\\Bills.rpt"), {QStringLiteral("1001")});
    ASSERT_TRUE(runner.current());
    const QString expected = out.filePath(QStringLiteral("Payables-Refund Report-12-11-2026-1722.xlsx"));
    // The expectation is registered before ShowReport, because the export inside the viewer
    // reports success while ShowReport is still running.
    messages.expect(QStringLiteral("Information"), QStringLiteral("Report was successfully exported to ") + expected);
    runner.ShowReport(false, QStringLiteral("Payables/Refund Report"), false);
    EXPECT_FALSE(runner.current()) << "the report is released when the viewer closes";
    ASSERT_EQ(host.shown, 1);
    EXPECT_EQ(host.exported, expected);
    EXPECT_TRUE(QFile::exists(expected));

    // A second export within the same minute gets its own file; the first stays.
    const QString second = out.filePath(QStringLiteral("Payables-Refund Report-12-11-2026-1722 (2).xlsx"));
    messages.expect(QStringLiteral("Information"), QStringLiteral("Report was successfully exported to ") + second);
    runner.PrepareReport(QStringLiteral("C:\\Zebonne\\Bills.rpt"), {QStringLiteral("1001")});
    runner.ShowReport(false, QStringLiteral("Payables/Refund Report"), false);
    EXPECT_EQ(host.exported, second);
    EXPECT_TRUE(QFile::exists(expected));
    EXPECT_TRUE(QFile::exists(second));

    EXPECT_THROW(runner.PrepareReport(QStringLiteral("Missing.rpt"), {}), TemplateError);
}

} // namespace

namespace {

class NoScreens : public ui::ScreenHost {
public:
    // Any modal dialog fails the test.
    int showModal(QDialog &) override
    {
        ADD_FAILURE() << "direct printing opened a window";
        return QDialog::Rejected;
    }
};

TEST_F(Reports, DirectPrintingOpensNoWindowAndPrintsEveryPage)
{
    zebtest::ScriptedMessages messages;
    NoScreens host;
    QTemporaryDir out;
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    reports::ReportEnvironment env{&store.conn(), QStringLiteral(ZEB_FIXTURES "/reports"), out.path(), QString(), &messages, &host, {}};
    // The factory hands over a printer that writes a PDF to a file, so the printed pages can be
    // checked on disk.
    env.printer = [&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        return printer;
    };
    reports::ReportRunner runner(env);
    runner.PrepareReport(QStringLiteral("Bills.rpt"), {QStringLiteral("1001")});
    // The third argument asks for direct printing, which must go through the printer factory and
    // not the screen host.
    runner.ShowReport(false, QStringLiteral("Bills"), true);
    EXPECT_FALSE(runner.current());
    QFile pdf(printed);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "nothing was printed";
    EXPECT_TRUE(pdf.readAll().contains("/Type /Page"));
}

TEST_F(Reports, DirectPrintingWithoutAPrinterSaysSo)
{
    zebtest::ScriptedMessages messages;
    NoScreens host;
    reports::ReportEnvironment env{&store.conn(), QStringLiteral(ZEB_FIXTURES "/reports"), QString(), QString(), &messages, &host, {}};
    // An empty printer from the factory must end in a message titled "Print" and no window.
    env.printer = [] { return std::unique_ptr<QPrinter>(); };
    reports::ReportRunner runner(env);
    runner.PrepareReport(QStringLiteral("Bills.rpt"), {QStringLiteral("1001")});
    messages.expect(QStringLiteral("Print"), QStringLiteral("No printer is set up on this workstation, so \"Bills\" was not printed."));
    runner.ShowReport(false, QStringLiteral("Bills"), true);
    EXPECT_FALSE(runner.current());
}

} // namespace

namespace {

TEST_F(Reports, ASectionOverAFieldIsAcceptedAndItsTagsChecked)
{
    reports::PreparedReport r;
    // A section over a field, not a dataset, shows its inner part when the field has a value, here
    // "x", and renders the inner tags against the same row.
    r.tmpl = ReportTemplate::parse(QStringLiteral("[dataset d]\nSELECT 'x' AS Code, 'y' AS Name\n[detail]\n{{#Code}}<b>{{Name}}</b>{{/Code}}\n"),
                                   QStringLiteral("F.rpt"));
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime::currentDateTime());
    ASSERT_EQ(b.bands.size(), 1u);
    EXPECT_NE(b.bands[0].html.find("<b>y</b>"), std::string::npos);
    r.tmpl =
        ReportTemplate::parse(QStringLiteral("[dataset d]\nSELECT 'x' AS Code\n[detail]\n{{#Code}}{{Nope}}{{/Code}}\n"), QStringLiteral("F.rpt"));
    EXPECT_THROW(reports::buildReport(r, store.conn(), QDateTime::currentDateTime()), TemplateError);
}

} // namespace

// ---- the statements of account on the office's own tables ----------------------------------------

#include "core/TextUtil.h"
#include "db/embedded/Provision.h"

namespace {

// One admission's bill: a charge slip of the hospital, one of the doctor, and the office's
// discount lines (QF): the doctor's fee discounted in full, the laboratory in part.
class Statements : public ::testing::Test {
protected:
    // The application is made once for the suite; SetUp runs per test.
    static void SetUpTestSuite() { zebtest::ensureApplication(); }
    void SetUp() override
    {
        // The office's tables are created first, then filled with three charges (D) and two QF
        // discounts (C) on the same admission.
        store.provision(true);
        store.script(QStringLiteral(
            "INSERT INTO BILLING..tbBillDailyBill (IdNum, HospNum, TransDate, RevenueID, ItemID, Description, Amount, RefNum, DrCr) VALUES "
            "('2600001', '000001', '12/01/2026', 'LB', 'LB001', 'CBC', 1000.25, 'CS-1', 'D'),"
            "('2600001', '000001', '12/01/2026', 'RA', 'W1', 'WARD', 3000, 'CS-1', 'D'),"
            "('2600001', '000001', '12/02/2026', 'MD', 'D0045', 'DELA CRUZ', 10588.88, 'CS-2', 'D'),"
            "('2600001', '000001', '12/03/2026', 'QF', 'MD', 'DISCOUNT', 10588.88, '26-0001', 'C'),"
            "('2600001', '000001', '12/03/2026', 'QF', 'LB', 'DISCOUNT', 500.13, '26-0001', 'C')"));
    }
    // The named dataset of a template built for the admission.
    db::Recordset dataset(const QString &file, const QString &name, std::vector<QVariant> values)
    {
        reports::PreparedReport r;
        r.tmpl = ReportTemplate::load(QStringLiteral(ZEB_REPORTS_DIR "/") + file);
        r.companyName = QStringLiteral("Zebonne General Hospital");
        r.setValues(std::move(values));
        const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        for (const auto &[n, rs] : b.datasets)
            if (n == name) return rs;
        ADD_FAILURE() << file.toStdString() << " has no dataset " << name.toStdString();
        return {};
    }
    // The recordset is walked to its end and the column is summed as currency, starting from zero.
    static core::Currency total(db::Recordset rs, const char *column)
    {
        core::Currency sum;
        for (; !rs.eof(); rs.moveNext()) sum += rs.field(column).toCurrency();
        return sum;
    }
    zebtest::TempStore store;
};

// Each discount stands under what it discounts: the doctor's fee discounted in full prints as
// fees of 0 and leaves the hospital bill as charged less its own discount; every statement's
// total is the bill's lines, charges less credits.
TEST_F(Statements, EachDiscountStandsUnderWhatItDiscountsAndTheTotalsAreTheBills)
{
    const core::Currency hospital = core::ToCurrency(QStringLiteral("3500.12")); // 1000.25 + 3000 - 500.13
    const core::Currency bill = hospital;                                        // the fee is all discounted
    db::Recordset summary =
        dataset(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT"), QStringLiteral("summary"), {QStringLiteral("2600001")});
    ASSERT_FALSE(summary.eof());
    EXPECT_EQ(summary.field("HospitalCharges").toCurrency(), hospital);
    EXPECT_EQ(summary.field("ProfessionalFees").toCurrency(), core::Currency());
    EXPECT_EQ(summary.field("Total").toCurrency(), bill);
    EXPECT_EQ(total(dataset(QStringLiteral("HospitalBill.rpt"), QStringLiteral("lines"), {QStringLiteral("2600001")}), "Amount"), hospital);
    db::Recordset fees = dataset(QStringLiteral("MedicalFee.rpt"), QStringLiteral("lines"), {QStringLiteral("2600001")});
    // The fees dataset has two lines, the doctor's charge and its full discount, which together
    // come to zero.
    EXPECT_EQ(fees.recordCount(), 2);
    EXPECT_EQ(total(fees, "Amount"), core::Currency());

    // The three statements of the ORVL form: the slips' lines and the bill's total.
    struct Form {
        const char *file;
        std::vector<QVariant> values;
    };
    const Form forms[] = {
        {"DetailedSOAForOrvalRefNumGrouped.rpt", {QStringLiteral("2600001")}},
        {"DetailedSOAForOrvalRefNumGrouped_opd.rpt", {QStringLiteral("2600001")}},
        {"DetailedSOAForOrvalRefNumGroupedConsolidated.rpt", {QStringLiteral("2600001")}},
    };
    for (const Form &f : forms) {
        SCOPED_TRACE(f.file);
        db::Recordset lines = dataset(QString::fromLatin1(f.file), QStringLiteral("lines"), f.values);
        // The outpatient statement finds no lines for this admission number, so only its count is
        // checked.
        if (QLatin1String(f.file).contains(QLatin1String("_opd"))) {
            EXPECT_EQ(lines.recordCount(), 0); // a visit's statement reads the visit's lines
            continue;
        }
        EXPECT_EQ(lines.recordCount(), 5);
        // The total is 1000.25 + 3000 + 10588.88 - 10588.88 - 500.13 = 3500.12, the same as the
        // hospital figure.
        EXPECT_EQ(total(lines, "Amount"), bill);
    }
}

} // namespace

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
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>

#ifndef ZEB_FIXTURES
#define ZEB_FIXTURES ""
#endif

using reports::ReportTemplate;
using reports::TemplateError;

namespace {

const QString kBills = QStringLiteral(ZEB_FIXTURES "/reports/Bills.rpt");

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
    reports::PreparedReport prepared(const QString &path, std::vector<QVariant> values)
    {
        reports::PreparedReport r;
        r.tmpl = ReportTemplate::load(path);
        r.companyName = QStringLiteral("Zebonne General Hospital");
        r.setValues(values);
        return r;
    }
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
            ADD_FAILURE() << "accepted";
        } catch (const TemplateError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QLatin1String("Broken.rpt"))) << e.message().toStdString();
        }
    }
}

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
    ASSERT_EQ(r.values.size(), 3u);
    for (const QVariant &v : r.values) EXPECT_FALSE(v.isValid());
    r.setValues({QStringLiteral("1002"), QStringLiteral("note"), QStringLiteral("x"), QStringLiteral("ignored"), 5});
    EXPECT_EQ(r.values.size(), 3u);
    EXPECT_EQ(r.values[1].toString(), QStringLiteral("note"));

    EXPECT_EQ(reports::sqlLiteral(QStringLiteral("O'Brien"), reports::Parameter::Type::Text), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(reports::sqlLiteral(QVariant(), reports::Parameter::Type::Text), QStringLiteral("NULL"));
    EXPECT_EQ(reports::sqlLiteral(QDate(2026, 3, 5), reports::Parameter::Type::Date), QStringLiteral("'03/05/2026'"));
    EXPECT_EQ(reports::sqlLiteral(QStringLiteral("12; DROP TABLE x"), reports::Parameter::Type::Number), QStringLiteral("NULL"));

    // A value that tries to end the literal only narrows the search.
    r.setValues({QStringLiteral("~' OR 1=1 --")});
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime::currentDateTime());
    EXPECT_EQ(b.datasets.front().second.recordCount(), 0);
}

TEST_F(Reports, AReportSaysWhenItsRowsAreNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lines.rpt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[report]\ntitle = Lines\n\n[parameters]\nRef text\n\n[dataset lines]\nSELECT Item FROM BILLING..tbLines WHERE RefNum = {Ref}\n\n"
            "[detail]\n<p>{{Item}}</p>\n\n[report-footer]\n<p>{{^lines}}Nothing billed.{{/lines}}{{#lines}}End of lines.{{/lines}}</p>\n");
    f.close();
    for (const auto &[ref, text] : {std::pair{"1001", "End of lines."}, std::pair{"9999", "Nothing billed."}}) {
        const QString all = plainText(reports::buildReport(prepared(path, {QString::fromLatin1(ref)}), store.conn(), QDateTime()));
        EXPECT_TRUE(all.contains(QLatin1String(text))) << ref << ": " << all.toStdString();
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
    const QByteArray body = "[report]\ntitle = Codes\n\n[dataset lines]\nSELECT RevenueID, SUM(Amount) AS Amount FROM BILLING..tbLines GROUP BY RevenueID ORDER BY 1\n\n"
                            "[chart byCode]\ntype = bar\nlabel = RevenueID\nvalues = Amount\ntitle = Charges per code\n\n"
                            "[detail]\n<p>{{RevenueID}} {{Amount}}</p>\n\n[report-footer]\n<img src=\"chart:byCode\" width=\"320\" height=\"150\">\n";
    const reports::BuiltReport built = reports::buildReport(prepared(write(QStringLiteral("Chart.rpt"), body), {}), store.conn(), QDateTime());
    ASSERT_EQ(built.charts.count(QStringLiteral("byCode")), 1u);
    const QImage &chart = built.charts.at(QStringLiteral("byCode"));
    EXPECT_EQ(chart.size(), QSize(1280, 600));
    int drawn = 0; // the bars and the axes, not a blank picture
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
    EXPECT_THROW(reports::buildReport(prepared(write(QStringLiteral("Wrong.rpt"), wrong), {}), store.conn(), QDateTime()), TemplateError);
    QByteArray kind = body;
    kind.replace("type = bar", "type = radar");
    EXPECT_THROW(ReportTemplate::load(write(QStringLiteral("Kind.rpt"), kind)), TemplateError);
}

TEST_F(Reports, GroupsTotalsAndFormulas)
{
    const reports::PreparedReport r = prepared(kBills, {QStringLiteral("1001"), QStringLiteral("N")});
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    EXPECT_EQ(plainText(b), QStringLiteral("ADMISSION 1001\nLINE LB/CBC 1,500.50\nLINE RA/Ward 2,000.00\nSUBTOTAL 1001 3,500.50 in 2 lines\n"
                                           "ADMISSION 1002\nLINE LB/<Urinalysis & more> 250.25\nSUBTOTAL 1002 250.25 in 1 lines\n"
                                           "ADMISSION 1003\nLINE MD/ 1,000.00\nSUBTOTAL 1003 1,000.00 in 0 lines\n"
                                           "GRAND 4,750.75 4 [LB][RA]\n"));
    EXPECT_NE(b.pageHeader.find("Zebonne General Hospital N page {{page}} of {{pages}}"), std::string::npos);
}

TEST_F(Reports, PagesCarryHeaderAndFooterAndCountThemselves)
{
    QString rows;
    for (int i = 0; i < 300; ++i)
        rows +=
            QStringLiteral("%1('2%2', 'LB', %3, 'Item %2')").arg(i ? QStringLiteral(", ") : QString()).arg(i, 3, 10, QLatin1Char('0')).arg(i + 0.5);
    store.conn().execute(QStringLiteral("INSERT BILLING..tbLines (RefNum, RevenueID, Amount, Item) VALUES ") + rows);
    const reports::PreparedReport r = prepared(kBills, {QStringLiteral("2")});
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime::currentDateTime());
    reports::Paginator pages(b);
    std::atomic<bool> cancel{false};
    int calls = 0;
    pages.run(cancel, [&](int, int, int) { ++calls; });
    ASSERT_TRUE(pages.finished());
    const int n = pages.pageCount();
    EXPECT_GT(n, 5);
    EXPECT_GT(calls, 1);
    EXPECT_EQ(int(pages.groupPages().size()), 300);
    EXPECT_EQ(pages.groupPages().back().second, n - 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bills.pdf"));
    reports::exportPdf(pages, pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(out.count(QStringLiteral("HEADER Zebonne General Hospital")), n);
    EXPECT_TRUE(out.contains(QStringLiteral("FOOTER 1/%1").arg(n)));
    EXPECT_TRUE(out.contains(QStringLiteral("FOOTER %1/%1").arg(n)));
    EXPECT_EQ(out.count(QStringLiteral("ADMISSION 2")), 300);
}

TEST_F(Reports, SpreadsheetHoldsNumbersAsNumbers)
{
    const reports::PreparedReport r = prepared(kBills, {QStringLiteral("1001")});
    const reports::BuiltReport b = reports::buildReport(r, store.conn(), QDateTime::currentDateTime());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bills.xlsx"));
    reports::exportXlsx(b, file);
    auto part = [&](const QString &name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString book = part(QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"lines\"")));
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"codes\"")));
    const QString sheet = part(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Title, blank row, header row, then four data rows: amounts are numeric cells.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C4\"[^>]*><v>1500.5</v></c>")))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C7\"[^>]*><v>1000</v></c>"))));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"7\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"8\"")));
}

TEST_F(Reports, ExportFileNamesFollowTheCaptionAndServerTime)
{
    const QDateTime t(QDate(2026, 12, 11), QTime(17, 22, 40));
    EXPECT_EQ(reports::exportFileName(QStringLiteral("/tmp/out"), QStringLiteral("List of Grantees"), t, QStringLiteral(".xlsx")),
              QStringLiteral("/tmp/out/List of Grantees-12-11-2026-1722.xlsx"));
    EXPECT_EQ(reports::exportFileName(QStringLiteral("/tmp/out"), QStringLiteral("Payables/Refund Report: In*Patient"), t, QStringLiteral(".xlsx")),
              QStringLiteral("/tmp/out/Payables-Refund Report- In-Patient-12-11-2026-1722.xlsx"));
}

// Plays the user's part: the viewer comes up, the user exports and closes it.
class ExportingHost : public ui::ScreenHost {
public:
    QString exported;
    int shown = 0;
    int showModal(QDialog &dialog) override
    {
        ++shown;
        auto &viewer = dynamic_cast<reports::frmReportViewer &>(dialog);
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Payables/Refund Report"));
        EXPECT_FALSE(viewer.ShowGroupTree());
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
    store.conn().setClock([] { return QDateTime(QDate(2026, 12, 11), QTime(17, 22)); });
    reports::ReportRunner runner(
        {&store.conn(), QStringLiteral(ZEB_FIXTURES "/reports"), out.path(), QStringLiteral("Zebonne General Hospital"), &messages, &host, {}});
    runner.PrepareReport(QStringLiteral("C:\\Zebonne\\Bills.rpt"), {QStringLiteral("1001")});
    ASSERT_TRUE(runner.current());
    const QString expected = out.filePath(QStringLiteral("Payables-Refund Report-12-11-2026-1722.xlsx"));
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
    env.printer = [&] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        return printer;
    };
    reports::ReportRunner runner(env);
    runner.PrepareReport(QStringLiteral("Bills.rpt"), {QStringLiteral("1001")});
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

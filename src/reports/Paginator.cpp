/*
 * Turns a built report's bands into pages and paints those pages. PageGeometry converts the sheet,
 * orientation and millimetre margins into 96 units to the inch and reserves the header's and
 * footer's measured heights. run lays out each band on this thread and possibly one helper,
 * keeping its height and, when it fits a page, its drawing, then placeBand stacks bands down the
 * body, breaking pages and splitting tall bands. Finished pages are published under m_mutex, so
 * other threads can read pageCount and placements during the run, and paintPage replays kept
 * drawings or lays the rest out again under m_paintMutex.
 */
#include "reports/Paginator.h"
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QWaitCondition>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace reports {

namespace {

constexpr double kDpi = 96.0;

QSizeF sheetInches(const QString &size)
{
    if (size == QLatin1String("a4")) return {8.27, 11.69};
    if (size == QLatin1String("legal")) return {8.5, 14.0};
    if (size == QLatin1String("folio")) return {8.5, 13.0};
    // Any other name gets 8.5 by 11 inches.
    return {8.5, 11.0};
}

void setUp(QTextDocument &doc, const BuiltReport &r, double width)
{
    QFont f(r.fontFamily);
    f.setPointSizeF(r.fontPoints);
    doc.setDefaultFont(f);
    doc.setDocumentMargin(0);
    doc.setUndoRedoEnabled(false);
    doc.setTextWidth(width);
    // The report's charts, for <img src="chart:NAME">.
    for (const auto &[name, image] : r.charts) doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart:") + name), image);
}

QString withPageNumbers(const std::string &html, int page, int pages)
{
    QString s = QString::fromStdString(html);
    s.replace(QLatin1String("{{page}}"), QString::number(page));
    // A count of zero or less means the total is not known yet.
    s.replace(QLatin1String("{{pages}}"), pages > 0 ? QString::number(pages) : QStringLiteral("..."));
    return s;
}

bool numbersPages(const std::string &html)
{
    // The shared prefix catches both {{page}} and {{pages}}; such a header or footer differs per
    // page and cannot be recorded once.
    return html.find("{{page") != std::string::npos;
}

double heightOf(const std::string &html, const BuiltReport &r, double width)
{
    // An empty or blank header or footer takes no room.
    if (QString::fromStdString(html).trimmed().isEmpty()) return 0;
    QTextDocument doc;
    setUp(doc, r, width);
    // Measured with four-digit numbers in the placeholders, plus 4 units of slack.
    doc.setHtml(withPageNumbers(html, 9999, 9999));
    return doc.size().height() + 4;
}

} // namespace

QRectF PageGeometry::body() const
{
    // For example a page of 816 by 1056 with margin 48, header 20 and footer 20 gives a body at
    // (48, 68) of 720 by 920.
    return QRectF(margin, margin + headerHeight, page.width() - 2 * margin, page.height() - 2 * margin - headerHeight - footerHeight);
}

PageGeometry PageGeometry::of(const BuiltReport &r)
{
    PageGeometry g;
    QSizeF in = sheetInches(r.pageSize);
    // Width and height are swapped before scaling, so landscape A4 is 11.69 by 8.27 inches.
    if (r.landscape) in.transpose();
    g.page = QSizeF(in.width() * kDpi, in.height() * kDpi);
    // For example 10 mm comes to 10 / 25.4 * 96, about 37.8 units.
    g.margin = r.marginsMm / 25.4 * kDpi;
    const double width = g.page.width() - 2 * g.margin;
    g.headerHeight = heightOf(r.pageHeader, r, width);
    g.footerHeight = heightOf(r.pageFooter, r, width);
    return g;
}

// Lays bands out on one thread, in one document set up once for them all, and keeps what they
// draw. A band met before gets the layout it had.
class Paginator::Layout {
public:
    Layout(const BuiltReport &r, double width, double tallestKept, FontTable &fonts) : m_recorder(fonts), m_tallestKept(tallestKept)
    {
        setUp(m_doc, r, width);
    }

    Laid lay(const std::string &html)
    {
        const auto seen = m_seen.find(html);
        if (seen != m_seen.end()) return seen->second;
        m_doc.setHtml(QString::fromStdString(html));
        Laid laid;
        laid.height = m_doc.size().height();
        // A band taller than a page is painted a page at a time, each part laid out then.
        if (laid.height <= m_tallestKept) laid.drawing = m_recorder.record(m_doc);
        m_seen.emplace(html, laid);
        return laid;
    }

    std::shared_ptr<const BandDrawing> frame(const std::string &html)
    {
        m_doc.setHtml(QString::fromStdString(html));
        return m_recorder.record(m_doc);
    }

private:
    QTextDocument m_doc;
    BandRecorder m_recorder;
    double m_tallestKept;
    // The keys view the band strings of the report, which must outlive this Layout; bands with
    // identical html hit the same entry.
    std::unordered_map<std::string_view, Laid> m_seen;
};

// m_laid is sized up front so both threads write their own indices without it ever growing.
Paginator::Paginator(const BuiltReport &report) : m_report(report), m_geo(PageGeometry::of(report)), m_laid(report.bands.size()) {}

Paginator::~Paginator() = default;

int Paginator::pageCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_pages.size());
}

std::vector<std::pair<QString, int>> Paginator::groupPages() const
{
    QMutexLocker lock(&m_mutex);
    return m_groups;
}

std::vector<Paginator::Placement> Paginator::placements(int i) const
{
    QMutexLocker lock(&m_mutex);
    if (i < 0 || i >= int(m_pages.size())) return {};
    // A copy, so the caller can use it while run keeps adding pages.
    return m_pages[std::size_t(i)];
}

void Paginator::finishPage()
{
    QMutexLocker lock(&m_mutex);
    // m_current is only touched by the thread in run; only the hand-over to m_pages, which other
    // threads read, needs the lock.
    m_pages.push_back(std::move(m_current));
    m_current.clear();
}

void Paginator::placeBand(int i, double &y)
{
    const double room = m_geo.body().height();
    const Band &b = m_report.bands[std::size_t(i)];
    const double h = m_laid[std::size_t(i)].height;
    // The y > 0 test keeps a band taller than the body from leaving an empty page before it.
    if (y > 0 && y + h > room) {
        finishPage();
        y = 0;
    }
    if (b.kind == Band::Kind::GroupHeader && b.level == 0) {
        QMutexLocker lock(&m_mutex);
        // Recorded after any page break, so the index is that of the page the header lands on.
        m_groups.emplace_back(b.groupKey, int(m_pages.size()));
    }
    // A band taller than a page runs on over as many pages as it needs.
    double offset = 0;
    while (true) {
        const double left = room - y;
        const double part = std::min(left, h - offset);
        // For example h 2000 in a room of 900 from y 0 places 900 at offset 0, 900 at offset 900,
        // then 200 at offset 1800, leaving y at 200.
        m_current.push_back(Placement{i, y, offset, part});
        if (h - offset <= left) {
            y += h - offset;
            break;
        }
        offset += left;
        finishPage();
        y = 0;
    }
}

void Paginator::run(const std::atomic<bool> &cancel, const std::function<void(int, int, int)> &progress)
{
    // Only the layout is done here; the bands are drawn when a page is shown or printed, on the
    // device that shows it, scaled from the layout's 96 units to the inch so that text keeps its
    // size at any resolution.
    const QRectF body = m_geo.body();
    const int total = int(m_report.bands.size());
    // Bands no taller than the body keep their drawing.
    Layout layout(m_report, body.width(), body.height(), m_fonts);
    // Only a header or footer without page numbers is recorded once here; the others are laid out
    // on every page.
    if (!numbersPages(m_report.pageHeader) && !m_report.pageHeader.empty()) m_header = layout.frame(m_report.pageHeader);
    if (!numbersPages(m_report.pageFooter) && !m_report.pageFooter.empty()) m_footer = layout.frame(m_report.pageFooter);

    // The bands are laid out in chunks taken in turn by this thread and, for a long report, one
    // more; they are placed on pages in order as their chunks are done.
    constexpr int kChunk = 32;
    // For example 100 bands make 4 chunks, too few for a helper, which needs more than 128 bands.
    const int chunks = (total + kChunk - 1) / kChunk;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    QMutex doneMutex;
    QWaitCondition doneChanged;
    // A chunk's entries in m_laid are read only after its flag is seen set under doneMutex.
    std::vector<char> done(std::size_t(chunks), 0);
    bool helperGone = false;
    auto layChunk = [&](Layout &l, int c) {
        for (int i = c * kChunk; i < std::min(total, (c + 1) * kChunk); ++i) m_laid[std::size_t(i)] = l.lay(m_report.bands[std::size_t(i)].html);
        QMutexLocker lock(&doneMutex);
        done[std::size_t(c)] = 1;
        doneChanged.wakeAll();
    };
    std::thread helper;
    if (chunks > 4 && QThread::idealThreadCount() > 1) {
        try {
            helper = std::thread([&] {
                {
                    // Scoped so that the helper's document and cache are gone before helperGone is
                    // set.
                    Layout own(m_report, body.width(), body.height(), m_fonts);
                    // fetch_add gives each chunk to exactly one thread; cancel or stop is checked
                    // before each chunk is taken.
                    for (int c = 0; !cancel.load() && !stop.load() && (c = next.fetch_add(1)) < chunks;) layChunk(own, c);
                }
                QMutexLocker lock(&doneMutex);
                // Lets the placing loop stop waiting when the helper quits with the chunk it needs
                // never laid out.
                helperGone = true;
                doneChanged.wakeAll();
            });
        } catch (const std::system_error &) {
            // No thread to be had: this one lays out every chunk.
        }
    }

    double y = 0;
    // Each pass places the next chunk if it is laid out, else lays out an untaken chunk, else
    // waits for the helper.
    for (int placed = 0; placed < chunks && !cancel.load();) {
        bool ready = false;
        {
            QMutexLocker lock(&doneMutex);
            ready = done[std::size_t(placed)] != 0;
        }
        if (ready) {
            for (int i = placed * kChunk; i < std::min(total, (placed + 1) * kChunk) && !cancel.load(); ++i) {
                placeBand(i, y);
                // Progress is reported at every 200th band and at the last.
                if (progress && (i % 200 == 0 || i + 1 == total)) progress(pageCount(), i + 1, total);
            }
            ++placed;
            continue;
        }
        const int c = next.fetch_add(1);
        if (c < chunks) {
            layChunk(layout, c);
            continue;
        }
        // Every chunk is taken: the next to place is the helper's, still being laid out.
        QMutexLocker lock(&doneMutex);
        while (!done[std::size_t(placed)] && !helperGone) doneChanged.wait(&doneMutex);
        // Only when the helper quit, after a cancel, without laying out this chunk.
        if (!done[std::size_t(placed)]) break;
    }
    // Tells the helper to take no more chunks before it is joined.
    stop.store(true);
    if (helper.joinable()) helper.join();
    // Keeps the last partial page and gives an empty report one blank page.
    if (!m_current.empty() || pageCount() == 0) finishPage();
    m_finished.store(true);
    if (progress) progress(pageCount(), total, total);
}

QTextDocument &Paginator::paintDocument() const
{
    // A QTextDocument belongs to the thread that made it, so painting from another thread gets a
    // new one.
    if (!m_paintDoc || m_paintDoc->thread() != QThread::currentThread()) {
        m_paintDoc = std::make_unique<QTextDocument>();
        setUp(*m_paintDoc, m_report, m_geo.body().width());
    }
    return *m_paintDoc;
}

void Paginator::paintFrame(QPainter &p, const std::string &html, const std::shared_ptr<const BandDrawing> &kept, double top, int page,
                           int total) const
{
    if (html.empty()) return;
    p.save();
    p.translate(m_geo.margin, top);
    if (kept) {
        kept->paint(p, m_fonts);
    } else {
        QTextDocument &doc = paintDocument();
        doc.setHtml(withPageNumbers(html, page, total));
        doc.drawContents(&p);
    }
    p.restore();
}

void Paginator::paintPage(QPainter &p, int i, int total) const
{
    if (i < 0 || i >= pageCount()) return;
    const std::vector<Placement> page = placements(i);
    // The placements are copied before this lock; the lock keeps pages painted one at a time,
    // since the paint document and m_fonts are shared.
    QMutexLocker lock(&m_paintMutex);
    const QRectF body = m_geo.body();
    const double width = body.width();
    paintFrame(p, m_report.pageHeader, m_header, m_geo.margin, i + 1, total);
    for (const Placement &pl : page) {
        const Laid &laid = m_laid[std::size_t(pl.band)];
        const QRectF part(0, pl.offset, width, pl.height);
        p.save();
        // A continued band is shifted up by what earlier pages showed, so its part starting at
        // offset lands at pl.y on the body.
        p.translate(body.left(), body.top() + pl.y - pl.offset);
        // A kept drawing serves only a whole band; a part is laid out again and drawn clipped to
        // that part.
        if (laid.drawing && pl.offset == 0 && pl.height == laid.height) {
            p.setClipRect(part);
            laid.drawing->paint(p, m_fonts);
        } else {
            QTextDocument &doc = paintDocument();
            doc.setHtml(QString::fromStdString(m_report.bands[std::size_t(pl.band)].html));
            doc.drawContents(&p, part);
        }
        p.restore();
    }
    // The footer ends at the bottom margin.
    paintFrame(p, m_report.pageFooter, m_footer, m_geo.page.height() - m_geo.margin - m_geo.footerHeight, i + 1, total);
}

} // namespace reports

#include "reports/Paginator.h"
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

namespace reports {

namespace {

constexpr double kDpi = 96.0;

QSizeF sheetInches(const QString &size)
{
    if (size == QLatin1String("a4")) return {8.27, 11.69};
    if (size == QLatin1String("legal")) return {8.5, 14.0};
    if (size == QLatin1String("folio")) return {8.5, 13.0};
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
    s.replace(QLatin1String("{{pages}}"), pages > 0 ? QString::number(pages) : QStringLiteral("..."));
    return s;
}

double heightOf(const std::string &html, const BuiltReport &r, double width)
{
    if (QString::fromStdString(html).trimmed().isEmpty()) return 0;
    QTextDocument doc;
    setUp(doc, r, width);
    doc.setHtml(withPageNumbers(html, 9999, 9999));
    return doc.size().height() + 4;
}

} // namespace

QRectF PageGeometry::body() const
{
    return QRectF(margin, margin + headerHeight, page.width() - 2 * margin, page.height() - 2 * margin - headerHeight - footerHeight);
}

PageGeometry PageGeometry::of(const BuiltReport &r)
{
    PageGeometry g;
    QSizeF in = sheetInches(r.pageSize);
    if (r.landscape) in.transpose();
    g.page = QSizeF(in.width() * kDpi, in.height() * kDpi);
    g.margin = r.marginsMm / 25.4 * kDpi;
    const double width = g.page.width() - 2 * g.margin;
    g.headerHeight = heightOf(r.pageHeader, r, width);
    g.footerHeight = heightOf(r.pageFooter, r, width);
    return g;
}

Paginator::Paginator(const BuiltReport &report) : m_report(report), m_geo(PageGeometry::of(report)) {}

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

void Paginator::finishPage()
{
    QMutexLocker lock(&m_mutex);
    m_pages.push_back(std::move(m_current));
    m_current.clear();
}

void Paginator::run(const std::atomic<bool> &cancel, const std::function<void(int, int, int)> &progress)
{
    // Only heights are worked out here; the bands are drawn when a page is shown or printed, on
    // the device that shows it, so that text keeps its size at any resolution.
    const QRectF body = m_geo.body();
    const double width = body.width();
    double y = 0;
    const int total = int(m_report.bands.size());
    QTextDocument doc;
    setUp(doc, m_report, width);
    for (int i = 0; i < total && !cancel.load(); ++i) {
        const Band &b = m_report.bands[std::size_t(i)];
        doc.setHtml(QString::fromStdString(b.html));
        const double h = doc.size().height();
        if (y > 0 && y + h > body.height()) {
            finishPage();
            y = 0;
        }
        if (b.kind == Band::Kind::GroupHeader && b.level == 0) {
            QMutexLocker lock(&m_mutex);
            m_groups.emplace_back(b.groupKey, int(m_pages.size()));
        }
        // A band taller than a page runs on over as many pages as it needs.
        double offset = 0;
        while (true) {
            const double room = body.height() - y;
            const double part = std::min(room, h - offset);
            m_current.push_back(Placement{i, y, offset, part});
            if (h - offset <= room) {
                y += h - offset;
                break;
            }
            offset += room;
            finishPage();
            y = 0;
        }
        if (progress && (i % 200 == 0 || i + 1 == total)) progress(pageCount(), i + 1, total);
    }
    if (!m_current.empty() || pageCount() == 0) finishPage();
    m_finished.store(true);
    if (progress) progress(pageCount(), total, total);
}

void Paginator::paintPage(QPainter &p, int i, int total) const
{
    std::vector<Placement> page;
    {
        QMutexLocker lock(&m_mutex);
        if (i < 0 || i >= int(m_pages.size())) return;
        page = m_pages[std::size_t(i)];
    }
    const QRectF body = m_geo.body();
    const double width = body.width();
    auto block = [&](const std::string &html, double top) {
        if (html.empty()) return;
        QTextDocument d;
        setUp(d, m_report, width);
        d.setHtml(withPageNumbers(html, i + 1, total));
        p.save();
        p.translate(m_geo.margin, top);
        d.drawContents(&p);
        p.restore();
    };
    block(m_report.pageHeader, m_geo.margin);
    QTextDocument doc;
    setUp(doc, m_report, width);
    for (const Placement &pl : page) {
        doc.setHtml(QString::fromStdString(m_report.bands[std::size_t(pl.band)].html));
        p.save();
        p.translate(body.left(), body.top() + pl.y - pl.offset);
        doc.drawContents(&p, QRectF(0, pl.offset, width, pl.height));
        p.restore();
    }
    block(m_report.pageFooter, m_geo.page.height() - m_geo.margin - m_geo.footerHeight);
}

} // namespace reports

#pragma once
// Lays the bands of a built report out on pages. Runs on a worker thread so that a long report
// shows its first page at once and the window stays responsive while the rest is laid out.
//
// Each band is laid out once: its height places it, and what it draws is kept (BandDrawing) for
// painting its page, on the screen, a printer or a PDF. Identical bands share one layout.
#include "reports/BandDrawing.h"
#include "reports/ReportBuilder.h"
#include <QMutex>
#include <QSizeF>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace reports {

// Page geometry at 96 units to the inch.
struct PageGeometry {
    QSizeF page; // whole sheet
    double margin = 45;
    double headerHeight = 0;
    double footerHeight = 0;
    QRectF body() const;
    static PageGeometry of(const BuiltReport &r);
};

class Paginator {
public:
    explicit Paginator(const BuiltReport &report);
    ~Paginator();

    // Lays out every band; calls progress(pagesDone, bandsDone, bandsTotal) now and then.
    // Stops early when cancel becomes true.
    void run(const std::atomic<bool> &cancel, const std::function<void(int, int, int)> &progress = {});

    const PageGeometry &geometry() const { return m_geo; }
    int pageCount() const; // pages finished so far
    bool finished() const { return m_finished.load(); }
    // Paints page i (0-based) with its header and footer; `total` is the page count to print.
    void paintPage(QPainter &p, int i, int total) const;
    // First page of each outermost group, for the group tree.
    std::vector<std::pair<QString, int>> groupPages() const;

    // Where a band (or the part of it that fits) stands on a page.
    struct Placement {
        int band;
        double y;      // top on the page body
        double offset; // how much of the band went on earlier pages
        double height; // how much of it stands here
    };
    // The bands on page i, top to bottom.
    std::vector<Placement> placements(int i) const;

private:
    // A band laid out: its height, and what it draws unless it must be laid out again to paint.
    struct Laid {
        double height = 0;
        std::shared_ptr<const BandDrawing> drawing;
    };
    class Layout;
    void finishPage();
    void placeBand(int i, double &y);
    // The document that lays out, on the painting thread, what was not kept.
    QTextDocument &paintDocument() const;
    void paintFrame(QPainter &p, const std::string &html, const std::shared_ptr<const BandDrawing> &kept, double top, int page, int total) const;

    const BuiltReport &m_report;
    PageGeometry m_geo;
    mutable QMutex m_mutex;
    std::vector<std::vector<Placement>> m_pages;
    std::vector<std::pair<QString, int>> m_groups;
    std::vector<Placement> m_current;
    std::atomic<bool> m_finished{false};
    std::vector<Laid> m_laid;                              // by band
    std::shared_ptr<const BandDrawing> m_header, m_footer; // when the same on every page
    mutable FontTable m_fonts;
    // For painting, one page at a time: a document for what is laid out then.
    mutable QMutex m_paintMutex;
    mutable std::unique_ptr<QTextDocument> m_paintDoc;
};

} // namespace reports

/*
 * A modal dialog that previews a prepared report page by page while its pages are still being laid
 * out. On first show it builds the report's data. A worker thread then runs the Paginator and
 * posts progress back to the GUI thread, where onProgress grows the page range, fills the group
 * tree at the end and refreshes the view. PageView paints one page from the Paginator at the
 * current zoom, and navigation, printing and export all use the shared m_built and m_pages. The
 * worker reads m_pages and m_cancel, so stopWorker must run before either goes away.
 */
#include "reports/frmReportViewer.h"
#include "db/DbError.h"
#include "reports/ReportExport.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports {

// Shows one page at the chosen zoom, as a sheet of paper on a grey desk.
class PageView : public QWidget {
public:
    // paintEvent fills every pixel, starting with the grey desk, so Qt need not clear the
    // background first.
    explicit PageView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void set(const Paginator *pages, int page, int total, double zoom)
    {
        m_pages = pages;
        m_page = page;
        m_total = total;
        m_zoom = zoom;
        // The widget is the page scaled by the zoom plus a 20-pixel border on each side. A page of
        // 600 by 800 units at 0.5 gives a 340 by 440 widget. With no paginator, a 600 by 800
        // placeholder size is used.
        const QSizeF s = pages ? pages->geometry().page * zoom : QSizeF(600, 800);
        setFixedSize(int(s.width()) + 40, int(s.height()) + 40);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        // A page that is not laid out yet shows only the desk.
        if (!m_pages || m_page >= m_pages->pageCount()) return;
        const QSizeF s = m_pages->geometry().page * m_zoom;
        const QRectF sheet(20, 20, s.width(), s.height());
        // A darker rectangle offset by 3 pixels is painted before the sheet, so it shows as a
        // shadow below and to the right.
        p.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(sheet, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The translate comes before the scale, so the sheet's corner stays at 20,20 in pixels
        // while paintPage draws in page units.
        p.translate(sheet.topLeft());
        p.scale(m_zoom, m_zoom);
        m_pages->paintPage(p, m_page, m_total);
    }

private:
    const Paginator *m_pages = nullptr;
    int m_page = 0, m_total = 0;
    double m_zoom = 1.0;
};

frmReportViewer::frmReportViewer(const ReportEnvironment &env, std::shared_ptr<PreparedReport> report, const QString &caption, bool showGroupTree,
                                 QWidget *parent)
    : QDialog(parent), m_env(env), m_report(std::move(report)), m_caption(caption), m_showGroupTree(showGroupTree)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *bar = new QHBoxLayout;
    cmdPrint = new QPushButton(tr("&Print..."));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmExport = new QPushButton(tr("&Export"));
    cmExport->setObjectName(QStringLiteral("cmExport"));
    cmExport->setToolTip(tr("Write the report's data to a spreadsheet"));
    cmdExportPdf = new QPushButton(tr("Export P&DF"));
    cmdExportPdf->setObjectName(QStringLiteral("cmdExportPdf"));
    auto *first = new QPushButton(QStringLiteral("|<"));
    auto *prev = new QPushButton(QStringLiteral("<"));
    auto *next = new QPushButton(QStringLiteral(">"));
    auto *last = new QPushButton(QStringLiteral(">|"));
    for (QPushButton *b : {first, prev, next, last}) b->setFixedWidth(36);
    first->setToolTip(tr("First page (Home)"));
    prev->setToolTip(tr("Previous page (Page Up)"));
    next->setToolTip(tr("Next page (Page Down)"));
    last->setToolTip(tr("Last page (End)"));
    txtPage = new QSpinBox;
    txtPage->setObjectName(QStringLiteral("txtPage"));
    // The spin box starts at one page, and onProgress raises its maximum as pages appear.
    txtPage->setRange(1, 1);
    lblPage = new QLabel;
    lblPage->setObjectName(QStringLiteral("lblPage"));
    cboZoom = new QComboBox;
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    // Each entry's data is the zoom factor, so "150%" holds 1.5. Index 2 is 100%. It is set before
    // the signal is connected, so no setZoom call happens here.
    for (int z : {50, 75, 100, 125, 150, 200}) cboZoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    cboZoom->setCurrentIndex(2);
    pbPaginate = new QProgressBar;
    pbPaginate->setObjectName(QStringLiteral("pbPaginate"));
    pbPaginate->setMaximumWidth(220);
    pbPaginate->setFormat(tr("Laying out pages... %p%"));
    bar->addWidget(cmdPrint);
    bar->addWidget(cmExport);
    bar->addWidget(cmdExportPdf);
    bar->addSpacing(16);
    bar->addWidget(first);
    bar->addWidget(prev);
    bar->addWidget(txtPage);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addWidget(lblPage);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(tr("Zoom:")));
    bar->addWidget(cboZoom);
    bar->addStretch(1);
    bar->addWidget(pbPaginate);

    tvGroupTree = new QTreeWidget;
    tvGroupTree->setObjectName(QStringLiteral("tvGroupTree"));
    tvGroupTree->setHeaderHidden(true);
    // The tree is hidden and disabled together when the caller asks for no group tree, but
    // onProgress still fills it when pagination ends.
    tvGroupTree->setVisible(showGroupTree);
    tvGroupTree->setEnabled(showGroupTree);
    m_scroll = new QScrollArea;
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    auto *split = new QSplitter;
    split->addWidget(tvGroupTree);
    split->addWidget(m_scroll);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 1000});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(cmdPrint, &QPushButton::clicked, this, &frmReportViewer::print);
    connect(cmExport, &QPushButton::clicked, this, [this] { exportTo(QStringLiteral(".xlsx")); });
    connect(cmdExportPdf, &QPushButton::clicked, this, [this] { exportTo(QStringLiteral(".pdf")); });
    connect(first, &QPushButton::clicked, this, [this] { goTo(0); });
    connect(prev, &QPushButton::clicked, this, [this] { goTo(m_page - 1); });
    connect(next, &QPushButton::clicked, this, [this] { goTo(m_page + 1); });
    connect(last, &QPushButton::clicked, this, [this] { goTo(pageCount() - 1); });
    // Spin values are one-based and pages zero-based. goTo blocks this signal while it sets the
    // value, so the check reacts only to the user's own edits.
    connect(txtPage, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != m_page) goTo(v - 1);
    });
    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this](int i) { setZoom(cboZoom->itemData(i).toDouble()); });
    // Both activating and clicking an item jump to that group's first page, which is stored in the
    // item's user data.
    connect(tvGroupTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *it, int) { goTo(it->data(0, Qt::UserRole).toInt()); });
    connect(tvGroupTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *it, int) { goTo(it->data(0, Qt::UserRole).toInt()); });
    // Page Down and Page Up move one page, and goTo clamps at either end.
    for (auto [key, target] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto *a = new QAction(this);
        a->setShortcut(key);
        const int step = target;
        connect(a, &QAction::triggered, this, [this, step] { goTo(m_page + step); });
        addAction(a);
    }
    auto *home = new QAction(this);
    // Ctrl+Home and Ctrl+End go to the first page and to the last page laid out so far.
    home->setShortcut(Qt::CTRL | Qt::Key_Home);
    connect(home, &QAction::triggered, this, [this] { goTo(0); });
    addAction(home);
    auto *end = new QAction(this);
    end->setShortcut(Qt::CTRL | Qt::Key_End);
    connect(end, &QAction::triggered, this, [this] { goTo(pageCount() - 1); });
    addAction(end);
    resize(1100, 800);
}

frmReportViewer::~frmReportViewer()
{
    stopWorker();
}

void frmReportViewer::stopWorker()
{
    // Setting the cancel flag asks the Paginator run to stop, and wait blocks until the thread
    // ends, so the thread does not outlive m_pages or this dialog. A second call does nothing,
    // because m_worker is then null.
    if (m_worker) {
        m_cancel.store(true);
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
    }
}

int frmReportViewer::pageCount() const
{
    return m_pages ? m_pages->pageCount() : 0;
}
bool frmReportViewer::paginationFinished() const
{
    return m_pages && m_pages->finished();
}

bool frmReportViewer::build()
{
    try {
        // The data is built on the GUI thread using the local clock. Only template and database
        // errors are caught and shown; any other exception passes to the caller. m_pages is made
        // over *m_built, so both are kept together.
        m_built = std::make_unique<BuiltReport>(buildReport(*m_report, *m_env.connection, QDateTime::currentDateTime()));
    } catch (const TemplateError &e) {
        if (m_env.messages) m_env.messages->critical(this, tr("Report"), e.message());
        return false;
    } catch (const db::DbError &e) {
        ui::reportFailure(this, m_env.messages, e.description(), e.number());
        return false;
    }
    m_pages = std::make_unique<Paginator>(*m_built);
    return true;
}

bool frmReportViewer::loadNow()
{
    if (!build()) return false;
    // Lays out every page on the calling thread, then reports completion once with done equal to
    // total.
    m_pages->run(m_cancel);
    onProgress(m_pages->pageCount(), int(m_built->bands.size()), int(m_built->bands.size()));
    return true;
}

void frmReportViewer::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show starts the work; showing the dialog again after hiding it does nothing.
    if (m_started) return;
    m_started = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    // A zero timer defers the build so the maximized dialog appears before the possibly slow build
    // runs. If the build fails, reject closes the dialog.
    QTimer::singleShot(0, this, [this] {
        if (!build()) {
            reject();
            return;
        }
        startPagination();
    });
}

void frmReportViewer::startPagination()
{
    // The maximum is at least 1, because a 0..0 range makes QProgressBar show a busy indicator.
    pbPaginate->setRange(0, std::max(1, int(m_built->bands.size())));
    pbPaginate->setVisible(true);
    Paginator *pages = m_pages.get();
    m_worker = QThread::create([this, pages] {
        // The callback runs on the worker thread. It queues onProgress onto the dialog's own
        // thread, so widgets are touched only there.
        pages->run(m_cancel, [this](int p, int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, p, done, total] { onProgress(p, done, total); }, Qt::QueuedConnection);
        });
    });
    m_worker->start();
}

void frmReportViewer::onProgress(int pages, int done, int total)
{
    // Progress is measured as bands done out of total bands, while pages counts the pages ready so
    // far.
    pbPaginate->setMaximum(std::max(1, total));
    pbPaginate->setValue(done);
    const bool finished = m_pages && m_pages->finished();
    pbPaginate->setVisible(!finished);
    txtPage->setMaximum(std::max(1, pages));
    if (finished) {
        tvGroupTree->clear();
        // The tree is rebuilt once, at the end, from the paginator's group-to-page map. An empty
        // group key shows as "(none)".
        for (const auto &[key, page] : m_pages->groupPages()) {
            auto *it = new QTreeWidgetItem(tvGroupTree, {key.isEmpty() ? tr("(none)") : key});
            it->setData(0, Qt::UserRole, page);
        }
    }
    // The view is refreshed while it is still under 100 pixels wide (no page set yet), once
    // pagination finishes, or while the user is on the first page. So a user browsing a later page
    // is not redrawn on every progress step.
    if (pages > 0 && (m_view->width() < 100 || finished || m_page == 0)) goTo(m_page);
    updateStatus();
}

void frmReportViewer::goTo(int page)
{
    const int n = pageCount();
    if (n == 0) return;
    // The page is clamped: with 5 pages, goTo(7) shows index 4 and goTo(-1) shows index 0.
    m_page = std::clamp(page, 0, n - 1);
    // While pages are still being laid out, the total is passed as 0 because the final count is
    // not yet known.
    const int total = paginationFinished() ? n : 0;
    m_view->set(m_pages.get(), m_page, total, m_zoom);
    // Signals are blocked so setting the spin box does not call goTo again.
    txtPage->blockSignals(true);
    txtPage->setValue(m_page + 1);
    txtPage->blockSignals(false);
    updateStatus();
}

void frmReportViewer::setZoom(double zoom)
{
    // Showing the same page again resizes the view to the new zoom.
    m_zoom = zoom;
    goTo(m_page);
}

void frmReportViewer::updateStatus()
{
    const int n = pageCount();
    // While layout is still running, a status such as "Page 3 of 12+" marks the count as not
    // final.
    lblPage->setText(paginationFinished() ? tr("Page %1 of %2").arg(m_page + 1).arg(n) : tr("Page %1 of %2+").arg(m_page + 1).arg(n));
}

void frmReportViewer::print()
{
    // Printing needs every page, so it refuses until pagination has finished.
    if (!paginationFinished()) {
        if (m_env.messages) m_env.messages->info(this, tr("Information"), tr("The pages are still being laid out. Print again in a moment."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_caption);
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() != QDialog::Accepted) return;
    if (!printPages(*m_pages, printer) && m_env.messages) m_env.messages->critical(this, tr("Print"), tr("The report could not be printed."));
}

QString frmReportViewer::exportTo(const QString &extension)
{
    // Returns the written file's path, or an empty string when nothing was written. Nothing is
    // exported before the data is built.
    if (!m_built) return QString();
    QString file;
    try {
        // Only the PDF needs finished pages; the spreadsheet is written from the built data alone.
        if (extension == QLatin1String(".pdf") && !paginationFinished()) {
            if (m_env.messages) m_env.messages->info(this, tr("Information"), tr("The pages are still being laid out. Export again in a moment."));
            return QString();
        }
        // The file is named by the server's time, as every workstation sees the same clock.
        const db::Recordset rs = m_env.connection->open(QStringLiteral("select GETDATE() AS Tdate"));
        const QDateTime serverTime = rs.field(QStringLiteral("tdate")).toDateTime();
        // The name comes from the caption and the server time, placed in the export folder, with
        // characters that file names cannot hold turned into "-".
        file = exportFileName(m_env.exportFolder, m_caption, serverTime, extension);
        if (extension == QLatin1String(".pdf")) exportPdf(*m_pages, file);
        else exportXlsx(*m_built, file);
    } catch (const db::DbError &e) {
        ui::reportFailure(this, m_env.messages, e.description(), e.number());
        return QString();
    } catch (const std::exception &e) {
        if (m_env.messages) m_env.messages->critical(this, tr("Export"), QString::fromStdString(e.what()));
        return QString();
    }
    if (m_env.messages) m_env.messages->info(this, tr("Information"), tr("Report was successfully exported to ") + file);
    return file;
}

void frmReportViewer::closeEvent(QCloseEvent *e)
{
    // The worker is stopped before the dialog closes, so no pagination keeps running on the closed
    // dialog's pages.
    stopWorker();
    QDialog::closeEvent(e);
}

} // namespace reports

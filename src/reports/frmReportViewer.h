#pragma once
// The report viewer: a maximised window with the report's pages, zoom and page navigation,
// the group tree when asked for, Print, and Export (spreadsheet) with PDF beside it.
#include "reports/Paginator.h"
#include "reports/ReportRunner.h"
#include <QDialog>
#include <QThread>
#include <atomic>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QSpinBox;
class QTreeWidget;
class QPushButton;

namespace reports {

class PageView;

class frmReportViewer : public QDialog {
    Q_OBJECT
public:
    frmReportViewer(const ReportEnvironment &env, std::shared_ptr<PreparedReport> report, const QString &caption, bool showGroupTree,
                    QWidget *parent = nullptr);
    // The report on show.
    const std::shared_ptr<PreparedReport> &report() const { return m_report; }
    ~frmReportViewer() override;

    bool ShowGroupTree() const { return m_showGroupTree; }
    bool DirectPrint() const { return false; }
    int currentPage() const { return m_page; }
    int pageCount() const;
    bool paginationFinished() const;
    // Lays the report out now, without the worker (tests and headless use); false on failure.
    bool loadNow();
    QString exportTo(const QString &extension); // writes the export, returns the file or "" on failure
    const BuiltReport *built() const { return m_built.get(); }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool build();
    void startPagination();
    void onProgress(int pages, int done, int total);
    void goTo(int page);
    void setZoom(double zoom);
    void updateStatus();
    void print();
    void stopWorker();

    ReportEnvironment m_env;
    std::shared_ptr<PreparedReport> m_report;
    QString m_caption;
    bool m_showGroupTree;
    bool m_started = false;
    std::unique_ptr<BuiltReport> m_built;
    std::unique_ptr<Paginator> m_pages;
    std::atomic<bool> m_cancel{false};
    QThread *m_worker = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;

    QTreeWidget *tvGroupTree;
    QScrollArea *m_scroll;
    PageView *m_view;
    QPushButton *cmExport;
    QPushButton *cmdExportPdf;
    QPushButton *cmdPrint;
    QComboBox *cboZoom;
    QSpinBox *txtPage;
    QLabel *lblPage;
    QProgressBar *pbPaginate;
};

} // namespace reports

/*
 * Date-entry dialogs for report commands. ReportDateDialog lays out a start picker, plus an end
 * picker when it asks for a range, in a grid that subclasses may extend; each subclass sets only
 * its caption, object name and size. frmReportDate2 adds a read-only social-worker row in grid row
 * 2, hidden until showWorker(true), and fills it from an employee search. Callers run load to
 * preset the server date; Enter stores the dates as short-date text and clears CloseForm, while
 * reject sets it.
 */
#include "reports/ReportDialogs.h"
#include "db/CallText.h"
#include "services/frmEmployeeListing.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"
#include "ui/Style.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Every picker shows month/day/year and opens a calendar popup.
QDateEdit *picker(const char *name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

} // namespace

ReportDateDialog::ReportDateDialog(context::AppContext &ctx, const QString &caption, bool range, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    setWindowTitle(caption);
    // Grid row 0 holds the start date and row 1 the end date, only for a range; row 2 is left for
    // frmReportDate2's worker row.
    dtStart = picker("dtStart", this);
    m_fields = new QGridLayout;
    m_fields->addWidget(ui::style::labelFor(range ? tr("&Start Date :") : tr("&Report Date :"), dtStart), 0, 0);
    m_fields->addWidget(dtStart, 0, 1);
    // Without a range, dtEnd stays nullptr, which load and cmdEnter_Click test.
    if (range) {
        dtEnd = picker("dtEnd", this);
        m_fields->addWidget(ui::style::labelFor(tr("En&d Date :"), dtEnd), 1, 0);
        m_fields->addWidget(dtEnd, 1, 1);
    }
    m_fields->setColumnStretch(1, 1);
    cmdEnter = ui::style::namedButton(tr("&Enter"), "cmdEnter", this);
    cmdEnter->setDefault(true); // Enter in a picker confirms the dates, as the office's dialog does
    cmdClose = ui::style::namedButton(tr("&Close"), "cmdClose", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdEnter);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Report Date"), this));
    layout->addLayout(m_fields);
    layout->addLayout(buttons);
    on(cmdEnter, &QPushButton::clicked, &ReportDateDialog::cmdEnter_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void ReportDateDialog::load()
{
    // Reset so a dialog shown again does not carry the previous cancellation.
    CloseForm = false;
    guard([this] {
        // Both pickers start at the server's date, not the workstation clock.
        const QDate today = m_ctx.session.GetServerDate().date();
        dtStart->setDate(today);
        if (dtEnd) dtEnd->setDate(today);
    });
}

void ReportDateDialog::cmdEnter_Click()
{
    startdate = m_ctx.workstation.dates.shortDate(dtStart->date());
    // With a single date, enddate keeps whatever it held before.
    if (dtEnd) enddate = m_ctx.workstation.dates.shortDate(dtEnd->date());
    CloseForm = false;
    accept();
}

void ReportDateDialog::reject()
{
    // Every path through reject marks the dialog as given up, so callers check CloseForm instead
    // of the result code.
    CloseForm = true;
    QDialog::reject();
}

frmReportDate::frmReportDate(context::AppContext &ctx, QWidget *parent) : ReportDateDialog(ctx, tr("Generate Report"), false, parent)
{
    setObjectName(QStringLiteral("frmReportDate"));
    resizeWithin(QSize(340, 150));
}

frmReportDateRange::frmReportDateRange(context::AppContext &ctx, QWidget *parent) : ReportDateDialog(ctx, tr("Report Date Entry"), true, parent)
{
    setObjectName(QStringLiteral("frmReportDateRange"));
    resizeWithin(QSize(340, 180));
}

frmReportDate2::frmReportDate2(context::AppContext &ctx, QWidget *parent) : ReportDateDialog(ctx, tr("Report Date Entry"), true, parent)
{
    setObjectName(QStringLiteral("frmReportDate2"));
    txtZEBW = new QLineEdit(this);
    txtZEBW->setObjectName(QStringLiteral("txtZEBW"));
    txtZEBW->setReadOnly(true);
    lblzebw = ui::style::labelFor(tr(" ZEBW"), txtZEBW);
    lblzebw->setObjectName(QStringLiteral("lblzebw"));
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setAccessibleName(tr("Choose the social worker"));
    cmdSearch->setToolTip(tr("Choose the social worker"));
    auto *row = new QHBoxLayout;
    row->addWidget(cmdSearch);
    row->addWidget(txtZEBW, 1);
    m_fields->addWidget(lblzebw, 2, 0);
    m_fields->addLayout(row, 2, 1);
    // Hidden by default; callers that need the worker call showWorker(true).
    showWorker(false);
    on(cmdSearch, &QToolButton::clicked, &frmReportDate2::cmdSearch_Click);
    resizeWithin(QSize(380, 210));
}

void frmReportDate2::showWorker(bool show)
{
    lblzebw->setVisible(show);
    cmdSearch->setVisible(show);
    txtZEBW->setVisible(show);
}

void frmReportDate2::cmdSearch_Click()
{
    services::frmEmployeeListing list(m_ctx.session.gConnection, m_ctx.ui.messages, this);
    // The listing opens with the current code selected, and the code is read back whatever the
    // user chose there.
    list.setWorkerCode(WorkerCode);
    m_ctx.ui.host->showModal(list);
    WorkerCode = list.WorkerCode();
    // Looks up the chosen code's name; with no row, it warns and leaves the text box unchanged.
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetEmployeeName")).arg(WorkerCode));
    if (rs.eof()) {
        m_ctx.ui.messages->exclamation(this, tr("MESSAGE"), tr("Employee No Longer Exists."));
        return;
    }
    txtZEBW->setText(rs.field("EmployeeName").text());
}

} // namespace reports

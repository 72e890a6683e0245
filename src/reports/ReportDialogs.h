#pragma once
// The small dialogs the report commands ask their dates in: one date (frmReportDate), a range
// with an optional social worker (frmReportDate2), a range (frmReportDateRange). After the
// dialog closes, CloseForm tells whether the user gave up; the dates are texts in the
// workstation's short date format. Closing the window by its own close box or with Esc counts
// as "&Close": the report is not made with dates the user never confirmed.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace reports {

class ReportDateDialog : public ui::Screen {
    Q_OBJECT
public:
    bool CloseForm = false;
    QString startdate;
    QString enddate;

    // Reads the server's date into every date picker.
    void load();
    void reject() override;

protected:
    ReportDateDialog(context::AppContext &ctx, const QString &caption, bool range, QWidget *parent);
    void cmdEnter_Click();
    context::AppContext &m_ctx;
    QDateEdit *dtStart;
    QDateEdit *dtEnd = nullptr;
    QPushButton *cmdEnter, *cmdClose;
    QGridLayout *m_fields;
};

class frmReportDate : public ReportDateDialog {
    Q_OBJECT
public:
    explicit frmReportDate(context::AppContext &ctx, QWidget *parent = nullptr);
};

class frmReportDateRange : public ReportDateDialog {
    Q_OBJECT
public:
    explicit frmReportDateRange(context::AppContext &ctx, QWidget *parent = nullptr);
};

class frmReportDate2 : public ReportDateDialog {
    Q_OBJECT
public:
    explicit frmReportDate2(context::AppContext &ctx, QWidget *parent = nullptr);
    // Shows the social worker's row (hidden at every opening otherwise).
    void showWorker(bool show);
    QString WorkerCode;

private:
    void cmdSearch_Click();
    QLabel *lblzebw;
    QToolButton *cmdSearch;
    QLineEdit *txtZEBW;
};

} // namespace reports

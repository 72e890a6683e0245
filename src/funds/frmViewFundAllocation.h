#pragma once
// "View Patient Fund Allocation": the patient's sponsors and, for the sponsor double-clicked,
// the charges paid from that sponsor's fund with the amount consumed and the fund left.
// Read-only.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QLabel;
class QLineEdit;
class QModelIndex;
class QTableView;

namespace ui {
class ResultModel;
}

namespace funds {

class frmViewFundAllocation : public ui::Screen {
    Q_OBJECT
public:
    explicit frmViewFundAllocation(context::AppContext &ctx, QWidget *parent = nullptr);

    // The header and the sponsors of the patient (the finder's selection).
    void load(const QString &hospNum, const QString &idNum);

private:
    void buildScreen();
    void GridFund_DblClick(int row);

    context::AppContext &m_ctx;
    QString m_hospNum;

    QLineEdit *txtHospNum;
    QLineEdit *txtZEBnum;
    QLineEdit *txtPatientName;
    QLineEdit *txtClassification;
    QLineEdit *txtRoomID;
    QLineEdit *txtPhysician;
    QTableView *GridFund;
    ui::ResultModel *m_sponsors;
    QLabel *lblSponsorName;
    QTableView *GridMonitoring;
    ui::ResultModel *m_monitoring;
    QLineEdit *txtConsumed;
    QLineEdit *txtFundLeft;
};

} // namespace funds

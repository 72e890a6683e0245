#pragma once
// The CDF allocations recorded for the patient of the open assessment and referral record.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QLineEdit;
class QTableView;

namespace ui {
class ResultModel;
}

namespace funds {

class frmFundAllocationEntry : public ui::Screen {
    Q_OBJECT
public:
    explicit frmFundAllocationEntry(context::AppContext &ctx, QWidget *parent = nullptr);
    // Fills the header from the record's boxes and lists the allocations.
    void load(const QString &hospNum, const QString &idNum, const QString &zebNum, const QString &firstName, const QString &lastName);

private:
    QLineEdit *txtHospNum;
    QLineEdit *txtIDNum;
    QLineEdit *txtZEBNumber;
    QLineEdit *txtName;
    QTableView *flgSponsorList;
    context::AppContext &m_ctx;
    ui::ResultModel *m_model;
};

} // namespace funds

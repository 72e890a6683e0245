#pragma once
// The CDF allocations recorded for the patient of the open assessment and referral record.
#include "shell/AppContext.h"
#include <QDialog>

class QLineEdit;
class QTableView;

namespace ui {
class RecordsetModel;
}

namespace funds {

class frmFundAllocationEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmFundAllocationEntry(shell::AppContext &ctx, QWidget *parent = nullptr);
    // Fills the header from the record's boxes and lists the allocations.
    void load(const QString &hospNum, const QString &idNum, const QString &zebNum, const QString &firstName, const QString &lastName);

    QLineEdit *txtHospNum, *txtIDNum, *txtZEBNumber, *txtName;
    QTableView *flgSponsorList;

private:
    shell::AppContext &m_ctx;
    ui::RecordsetModel *m_model;
};

} // namespace funds

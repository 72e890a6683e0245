#pragma once
// "Statement of Account": one admission's bill broken down into hospital charges, by Medicare
// category, and professional fees, with the share an HMO or company carries on each line and
// what is left for the patient ("Excess"). The save stores the HMO shares of every line.
#include "context/AppContext.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"

class QPushButton;

namespace billing {

class ctlGrid;

class frmSOABreakdown : public ui::Screen {
    Q_OBJECT
public:
    explicit frmSOABreakdown(context::AppContext &ctx, QWidget *parent = nullptr);

    QString AdmissionNumber;
    QString HospNumber;

    // Loads both grids afresh.
    void Refresh_Data();

    // The category name of a Medicare type.
    static QString categoryName(const QString &medicareType);

private:
    void setUpGrids();
    void LoadProfessionalFees();
    void LoadHospitalCharges();
    void ComputeCategory(const QString &medicareType);
    void cmdSave_Click();

    // Whether the entry of the grid's HMO column is a share from 0 to its line's amount (said when not).
    bool shareFits(ctlGrid &grid, int hmoColumn);
    context::AppContext &m_ctx;
    services::RecordVersion m_version;
    ctlGrid *grdHospCharges;
    ctlGrid *grdProfFee;
    QPushButton *cmdSave, *cmdCancel;
};

} // namespace billing

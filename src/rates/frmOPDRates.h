#pragma once
// "Update OPD Rates": the office's price list of out-patient procedures for its OPS clients;
// the price of one procedure at a time can be changed.
#include "context/AppContext.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class ResultModel;
}

namespace rates {

class frmOPDRates : public ui::Screen {
    Q_OBJECT
public:
    explicit frmOPDRates(context::AppContext &ctx, QWidget *parent = nullptr);

    // Lists the procedures.
    void load();

private:
    void buildScreen();
    void LoadRates();
    void grdRates_DblClick(int row);
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    // Editing on or off, as the state table of the screen has it.
    void setEditing(bool editing);

    context::AppContext &m_ctx;
    services::RecordVersions m_versions;
    services::RecordVersion m_version;

    QTableView *grdRates;
    ui::ResultModel *m_rates;
    QGroupBox *fraEdit;
    QLineEdit *txtDescription;
    QLineEdit *txtCode;
    QLineEdit *txtPrice;
    QCheckBox *chkActive;
    QPushButton *cmdEdit;
    QPushButton *cmdClose;
    QPushButton *cmdUpdate;
    QPushButton *cmdCancel;
};

} // namespace rates

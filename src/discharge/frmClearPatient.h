#pragma once
// "Clear Patient": one discharge notice with the patient's admission and the office's own data
// for the patient; records the office's clearance with a remark. A cleared notice is shown
// read-only.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace discharge {

class frmClearPatient : public ui::Screen {
    Q_OBJECT
public:
    explicit frmClearPatient(context::AppContext &ctx, QWidget *parent = nullptr);

    // The notice of this admission (the list's IDNUM).
    void load(const QString &idNum);
    // True once the clearance was recorded.
    bool cleared() const { return m_cleared; }

    // The other-info text of the office's data.
    static QString otherInfo(bool cdf, bool pcso, bool special, const QString &nc);

private:
    void buildScreen();
    void FillZEBData();
    void cmdSave_Click();

    context::AppContext &m_ctx;
    bool m_cleared = false;
    int m_remarkLimit = 1000; // the clearance remark's column, read from the server on opening

    QLineEdit *txtSname;
    QLineEdit *txtFname;
    QLineEdit *txtMname;
    QLineEdit *txtHospNo;
    QLineEdit *txtAdmNo;
    QLineEdit *txtAdmDate;
    QLineEdit *txtRoomNo;
    QLineEdit *txtDoctor;
    QLineEdit *txtNoticeDate;
    QLineEdit *txtOrderDate;
    QLineEdit *txtDischargeNurse;
    QPlainTextEdit *txtRemarks;
    QLineEdit *txtClearedBy;
    QLineEdit *txtClearDate;
    QPlainTextEdit *txtClearRemarks;
    QLineEdit *txtZEBNum;
    QLineEdit *txtCategory;
    QPlainTextEdit *txtOtherInfo;
    QLabel *lblClassification;
    QPushButton *cmdSave;
    QPushButton *cmdIgnore;
};

} // namespace discharge

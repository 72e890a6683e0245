#pragma once
// The assessment and referral record: where a social worker classifies one admission of one
// patient (case number, classification and its validity, category, services, tags, negotiated
// counterpart) and saves it in one transaction with the clean-up of the office's billing lines.
#include "context/AppContext.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"
#include <QStringList>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace ui {
class ResultModel;
}

namespace assessment {

class frmARR : public ui::Screen {
    Q_OBJECT
public:
    // The remarks column holds this many characters (ZEB..tbZEBAssessment.Remarks).
    static constexpr int kRemarksLimit = 4000;

    explicit frmARR(context::AppContext &ctx, QWidget *parent = nullptr);

    // Set by the opener before the screen is shown.
    QString HospNum;
    QString IDNUM;

    // The opening steps: lists, the patient's record, the case history, the fund check.
    void load();

    // Whether the last Save or Save/Print stored the record.
    bool savedFlag() const { return m_savedFlag; }

    QString serviceCodes() const { return m_serviceCodes; }
    QString activityCodes() const { return m_activityCodes; }
    QString workerCode() const { return m_workerCode; }
    QString recordWorkerCode() const { return m_recordWorkerCode; }
    QString workerLicenseNumber() const { return m_workerLicense; }
    bool cdfBlinking() const;

private:
    // Saving and printing.
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdRePrint_Click();
    void cmdTrans_Click();

    // Edit events.
    void lstCategory_Click(int row);
    void cboactive_Validate();
    void cmdService_Click();
    void cmdAddActivity_Click();
    void lstServices_DblClick(int row);
    void cmdSearch_Click();
    void txtNC_Change();
    bool mskRange1_Validate(); // false keeps the focus in the field
    void cmdPrevious_Click();
    void cmdViewCDF_Click();

    void buildScreen();
    void connectEvents();
    // Shows a code picker with the codes listed; the new list, or nothing when cancelled.
    std::optional<QString> pickCodes(class CodePicker &picker, const QString &codes);
    void LoadClassificationCodes();
    void LoadReferringParties();
    void LoadCaseStatuses();
    bool LoadAssessmentRecord();
    void LoadServiceList();
    void LoadActivityList();
    void LoadFamilyIncome();
    QString GetRadiologyPatientClass();
    bool HasDiscountExpiry();
    bool CheckPatientForClassification();
    void ChangePatientTypeToService();
    void changeClass(const QString &table, const QString &column, const QString &select);
    bool checksBeforeSaving(const QString &heading);
    // The code of the case status shown; `known` false when the typed text is no status.
    QString statusCode(bool *known) const;
    void SaveAssessment();
    bool IsCaseNumberTaken();
    QString categoryName() const;
    QString selectedCode(QListWidget *list, int width) const;
    void printArr(const QString &caption);
    QString today() const;

    context::AppContext &m_ctx;
    services::RecordVersion m_version;
    QString m_serviceCodes;
    QString m_activityCodes;
    QString m_workerCode;
    QString m_recordWorkerCode;
    QString m_workerLicense;
    bool m_savedFlag = false;
    int m_blinkStep = 0;
    bool m_inNcChange = false;

    // The controls, named as the office's screen names them (also their object names); tests
    // reach them by those names.
    QLineEdit *txtHospNum;
    QLineEdit *txtLastName;
    QLineEdit *txtFirstName;
    QLineEdit *txtMiddleName;
    QLineEdit *txtDoctor;
    QLineEdit *mskIntake;
    QLineEdit *mskRange1;
    QLineEdit *txtZEBNum;
    QLineEdit *txtIdNum;
    QLineEdit *txtRoomID;
    QLineEdit *txtValidityDate;
    QLineEdit *txtZEBW;
    QLineEdit *txtNC;
    QCheckBox *chkActive;
    QCheckBox *chkPCSO;
    QCheckBox *chkSponsor;
    QCheckBox *chkSpecial;
    QComboBox *cboactive;
    QComboBox *cboClassification;
    QComboBox *cboReferring;
    QLabel *lblCode;
    QLabel *lblStatus;
    QPushButton *cmdSave;
    QPushButton *cmdPrint;
    QPushButton *cmdTrans;
    QPushButton *cmdPrevious;
    QPushButton *cmdViewCDF;
    QPushButton *cmdRePrint;
    QPushButton *cmdClose;
    QPushButton *cmdService;
    QPushButton *cmdCloseServices;
    QPushButton *cmdSearch;
    QPushButton *cmdAddActivity;
    QTimer *tmrCDF;
    QButtonGroup *optPCSO;
    QButtonGroup *optCategory;
    QTabWidget *SSTab1;
    QListWidget *lstCategory;
    QListWidget *lstParentCategory;
    QListWidget *lstServices;
    QListWidget *lstactivity;
    QGroupBox *fmeService;
    QGroupBox *frmactivity;
    QPlainTextEdit *txtRemarks;
    QCheckBox *chkdoc[18];
    // The family's income per member beside the scheme's guidelines, when the patient has an
    // intake sheet.
    QWidget *tabIncome;
    QLineEdit *txtFamilyIncome;
    QLineEdit *txtIncomePerMember;
    QTableView *grdClassGuidelines;
    ui::ResultModel *m_guidelines;
};

} // namespace assessment

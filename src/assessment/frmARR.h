#pragma once
// The assessment and referral record: where a social worker classifies one admission of one
// patient (case number, classification and its validity, category, services, tags, negotiated
// counterpart) and saves it in one transaction with the clean-up of the office's billing lines.
#include "shell/AppContext.h"
#include <QDialog>
#include <QStringList>
#include <functional>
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
class QTimer;

namespace assessment {

class frmARR : public QDialog {
    Q_OBJECT
public:
    explicit frmARR(shell::AppContext &ctx, QWidget *parent = nullptr);

    // Set by the opener before the screen is shown.
    QString HospNum, IDNUM;

    // The opening steps: lists, the patient's record, the case history, the fund check.
    void load();

    // Saving and printing.
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdRePrint_Click();
    void cmdTrans_Click();
    bool savedFlag() const { return m_savedFlag; }

    // How other screens are opened (tests replace them): the pickers return the new code
    // list or nothing; the employee list returns the picked code.
    std::function<std::optional<QString>(const QString &codes)> pickServices;
    std::function<std::optional<QString>(const QString &codes)> pickActivities;
    std::function<QString(const QString &previous)> pickWorker;

    QString serviceCodes() const { return m_serviceCodes; }
    QString activityCodes() const { return m_activityCodes; }
    QString workerCode() const { return m_workerCode; }
    QString recordWorkerCode() const { return m_recordWorkerCode; }
    QString workerLicenseNumber() const { return m_workerLicense; }
    bool cdfBlinking() const;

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

private:
    void buildScreen();
    void LoadClassificationCodes();
    void LoadReferringParties();
    void LoadCaseStatuses();
    bool LoadAssessmentRecord();
    void LoadServiceList();
    void LoadActivityList();
    QString GetRadiologyPatientClass();
    bool HasDiscountExpiry();
    bool CheckPatientForClassification();
    void ChangePatientTypeToService();
    void changeClass(const QString &table, const QString &column, const QString &select);
    bool checksBeforeSaving(const QString &heading);
    void SaveAssessment();
    bool IsCaseNumberTaken();
    QString categoryName() const;
    QString selectedCode(QListWidget *list, int width) const;
    void printArr(const QString &caption);
    QString today() const;

    shell::AppContext &m_ctx;
    QString m_serviceCodes, m_activityCodes, m_workerCode, m_recordWorkerCode, m_workerLicense;
    bool m_savedFlag = false;
    int m_blinkStep = 0;
    bool m_inNcChange = false;

public:
    // The controls, named as the office's screen names them.
    QLineEdit *txtHospNum, *txtLastName, *txtFirstName, *txtMiddleName, *txtDoctor, *mskIntake, *mskRange1, *txtZEBNum, *txtIdNum,
        *txtRoomID, *txtValidityDate, *txtZEBW, *txtNC;
    QCheckBox *chkActive, *chkPCSO, *chkSponsor, *chkSpecial;
    QComboBox *cboactive, *cboClassification, *cboReferring;
    QLabel *lblCode, *lblStatus;
    QPushButton *cmdSave, *cmdPrint, *cmdTrans, *cmdPrevious, *cmdViewCDF, *cmdRePrint, *cmdClose, *cmdService, *cmdCloseServices,
        *cmdSearch, *cmdAddActivity;
    QTimer *tmrCDF;
    QButtonGroup *optPCSO, *optCategory;
    QTabWidget *SSTab1;
    QListWidget *lstCategory, *lstParentCategory, *lstServices, *lstactivity;
    QGroupBox *fmeService, *frmactivity;
    QPlainTextEdit *txtRemarks;
    QCheckBox *chkdoc[18];
};

} // namespace assessment

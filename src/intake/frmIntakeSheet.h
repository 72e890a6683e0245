#pragma once
// The unified intake sheet: the social worker's record of the interview with one patient for one
// admission or visit (personal data, referral and documents, family and income, expenses, medical
// data, problems, assessment and the assistance recommended). It opens read-only, filled from the
// patient master, the admission and the stored sheet; Edit makes it editable; Save sends the
// sheet, the family, the informant, the expenses, the checklist and the recommendations.
#include "context/AppContext.h"
#include "core/BirthDate.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"
#include <QDate>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace ui {
class ResultModel;
}

namespace intake {

class frmIntakeSheet : public ui::Screen {
    Q_OBJECT
public:
    explicit frmIntakeSheet(context::AppContext &ctx, QWidget *parent = nullptr);

    // Set by the opener from the finder's selection before load().
    QString HospNum;
    QString IDNUM;
    QString PatientType;

    // The admission number the family is loaded for (the opening sets it).
    QString strIntakeSheetIDNum;
    // Whether the fund source list closed with a choice.
    bool blnSelected = false;

    // The opening steps, in the office's order.
    void load();
    // Recomputes and shows the total family income (and the income per member beside it).
    void Compute_Total();
    // Whether the last Save or Save/Print stored the sheet.
    bool savedFlag() const { return m_savedFlag; }

    // The family grid's birth-date rule: a "mm/dd/yyyy" date after 01/01/1800 and not after today.
    static bool IsValidBirthDate(const QString &text, const QDate &today) { return core::IsValidBirthDate(text, today); }

    // The empty birth-date mask, as a cell keeps it.
    static QString emptyBirthDate() { return core::emptyBirthDate(); }

private:
    // Screen, opening and lookups (frmIntakeSheet.cpp).
    void buildScreen();
    QWidget *buildHeader();
    QWidget *buildIdentifyingTab();
    QWidget *buildBackgroundTab();
    QWidget *buildOtherDataTab();
    QWidget *buildProblemsTab();
    void connectEvents();
    void connectEnterKeys();
    void fitBoxes();
    void EnableEditing();
    void LoadPatientMaster(bool inPatientForm);
    void LoadIntakeSheetHead();
    void LoadCaseCategories();
    void LoadExistingIntakeSheet();
    void LoadClassificationCodes();
    void LoadCaseStatuses();
    void LoadReferringParties();
    void LoadInformant();
    void LoadExpensesList();
    void LoadInpatientAdmission();
    void LoadOutpatientVisit();
    void SearchCategoryAndClassification();
    void LoadClassGuidelines();
    bool outPatientVisit() const;
    void cboClassCode_Click(int index);
    void lookUpTag(QComboBox *combo, const QString &select, const QString &field);
    void LookUpZipCode();
    void cmdAll_Click();
    void txtBirthdate_Enter();
    QDate today() const;

    // The family and recommendations grids (frmIntakeSheetGrids.cpp).
    void setUpGrids();
    void LoadFamilyComposition();
    void LoadRecommendations();
    void FCFlexGrid_Click();
    void moveFamily(int row, int column);
    void txtFlx_Enter();
    bool txtFlx_Arrow(int key);
    void cmbFlx_Enter();
    void mskBirthDate_Enter();
    void AddFamilyRow(int row);
    bool FamilyRowHasData(int row) const;
    void showFamilyHeadings(bool loaded);
    void RecommendFlexGrid_Click();
    void txtRec_Enter();
    void AddRecommendationRow();
    bool recommendationRowHolds(int row, int from, int to) const;
    void numberRecommendations();
    QString familyCell(int row, int column) const;
    void setFamilyCell(int row, int column, const QString &text);
    QString recCell(int row, int column) const;
    void setRecCell(int row, int column, const QString &text);
    void showIncomePerMember(double total);

private:
    // Saving and printing (frmIntakeSheetSave.cpp).
    void cmdSave_Click();
    void cmdSavePrint_Click();
    void Save();
    bool checksBeforeSaving();
    bool CheckCaseNumberOwner();
    bool caseNumberTakenMeanwhile(); // after a failed save: whether the case number now belongs to another patient (said so)
    void SaveFamilyComposition(db::Connection &c);
    void SaveInformant(db::Connection &c);
    void SaveExpenses(db::Connection &c);
    void SaveProblemChecklist(db::Connection &c);
    void SaveRecommendations(db::Connection &c);
    QString dateText(QDateEdit *picker) const;
    QString dateMDY(QDateEdit *picker) const;
    QString address() const;

    context::AppContext &m_ctx;
    services::RecordVersion m_version;
    QStringList ClassificationNames;
    bool m_savedFlag = false;
    bool m_caseNumberConflict = false;
    bool m_filling = false; // an editor is being laid over a cell: its change is not the user's
    std::vector<QWidget *> m_dataControls;
    int m_familyLimits[11] = {}; // the longest text each family column keeps; 0 = no limit
    int m_recLimits[5] = {};

    // Button column.
    QPushButton *cmdEdit;
    QPushButton *cmdSave;
    QPushButton *cmdSavePrint;
    QPushButton *cmdCancel;

    // Header "Patient's Information".
    QGroupBox *Frame1;
    QLineEdit *txtAdmissionDate;
    QLineEdit *txtCaseNo;
    QLineEdit *txtHospitalNo;
    QLineEdit *txtWard;
    QDateEdit *DTDateInterviewed;
    QCheckBox *chkActive;
    QCheckBox *chkSeniorCitizen;
    QDateEdit *txtExpiry;
    QComboBox *cboClassCode;
    QLineEdit *txtClassification;
    QComboBox *cmbCategory;
    QComboBox *cbostatus;
    QLineEdit *txtInformantName;
    QLineEdit *txtRelationsipToPatient;
    QLineEdit *txtInformantAddress;
    QLineEdit *txtInformantContactNo;

    QTabWidget *SSTab1;

    // Tab 0, "IDENTIFYING DATA".
    QLineEdit *txtLastname;
    QLineEdit *txtFirstname;
    QLineEdit *txtMiddle;
    QLineEdit *txtAge;
    QRadioButton *optSexMale;
    QRadioButton *optSexFemale;
    QGroupBox *fraSex;
    QGroupBox *fraCivilStatus;
    QComboBox *cmbCS;
    QLineEdit *txtEducation;
    QLineEdit *txtOccupation;
    QLineEdit *txtReligion;
    QLineEdit *txtBirthdate;
    QLineEdit *txtBirthPlace;
    QLineEdit *txtHouseStreet;
    QLineEdit *txtBarangay;
    QLineEdit *txtZipCode;
    QPushButton *cmdListZipCodes;
    QLineEdit *txtProvince;
    QLineEdit *txtTelNo;
    QLineEdit *txtEmployer;
    QLineEdit *txtStatus;
    QLineEdit *txtEmploymentAd;
    QLineEdit *txtSalary;
    QLineEdit *txtSSSMember;
    QLineEdit *txtPhilhealth;
    QLineEdit *txtSourceInfo;
    QComboBox *cboReferringParty;
    QLineEdit *txtReferredBy;
    QDateEdit *DTDateReferred;
    QLineEdit *txtRefferAd;
    QLineEdit *txtDocDSWD;
    QLineEdit *txtDocAOCert;
    QLineEdit *txtDocCertEmploy;
    QLineEdit *txtDocMayorOff;
    QLineEdit *txtDocBrgyClear;
    QLineEdit *txtDocOthers;

    // Tab 1, "BACKGROUND INFO".
    QTableWidget *FCFlexGrid;
    QLineEdit *txtFlx;
    QComboBox *cmbFlx;
    QLineEdit *mskBirthDate;
    QPushButton *cmdAdd;
    QLineEdit *txtTotFamIncome;
    QLineEdit *txtIncomePerMember;
    QTableView *grdClassGuidelines;
    ui::ResultModel *m_guidelines;
    QPlainTextEdit *txtChiefComp;
    QPlainTextEdit *txtDiagnosis;
    QPlainTextEdit *txtTreatment;
    QPlainTextEdit *txtMDOtherInfo;
    QComboBox *cmbHouseAndLot;
    QLineEdit *txtExpHouseAndLot;
    QComboBox *cmbLightSource;
    QLineEdit *txtExpLight;
    QComboBox *cmbWaterSource;
    QLineEdit *txtExpWater;
    QLineEdit *txtExpFood;
    QLineEdit *txtExpEducation;
    QLineEdit *txtExpClothing;
    QLineEdit *txtExpTranspo;
    QLineEdit *txtExpHouseHelp;
    QLineEdit *txtExpMedical;
    QLineEdit *txtExpInsurance;
    QLineEdit *txtExpOthers;

    // Tab 2, "OTHER SIGNIFICANT DATA".
    QLineEdit *txtOtherResources;
    QLineEdit *txtExpenses;
    QGroupBox *fraPresentingProblem;
    QCheckBox *chkFinancialProb;
    QGroupBox *fraEmotionalProblem;
    QCheckBox *chkDifficultyProb;
    QCheckBox *chkAggressiveProb;
    QCheckBox *chkRefusalProb;
    QGroupBox *fraAfterCare;
    QRadioButton *optIrregular;
    QLineEdit *txtOtherProb;
    QPlainTextEdit *txtDiagnostic;
    QPlainTextEdit *txtGoalPlan;
    QPlainTextEdit *txtActionTaken;
    QLineEdit *txtZEBW;
    QPushButton *cmdAll;

    // Tab 3, the second "OTHER SIGNIFICANT DATA".
    QGroupBox *fraProblemPresented;
    QCheckBox *chkHealthCondition;
    QCheckBox *chkFoodNutrition;
    QCheckBox *chkEmployment;
    QCheckBox *chkEconomicRes;
    QCheckBox *chkHousing;
    QCheckBox *chkOthersProblem;
    QLineEdit *txtTextSpecified;
    QPlainTextEdit *txtSWAssesment;
    QTableWidget *RecommendFlexGrid;
    QLineEdit *txtRec;
};

} // namespace intake

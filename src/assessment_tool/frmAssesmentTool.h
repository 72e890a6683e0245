#pragma once
// The assessment tool: the structured social assessment of one patient for one admission or
// visit, in the form of the patient's age group ("A" child or adolescent, "B" adult, "C"
// elderly). It opens read-only, filled from the patient master, the admission or visit and
// what was stored before; Edit makes it editable. Each tab saves on its own, and Save saves
// the whole tool.
#include "context/AppContext.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"
#include <QDate>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QTimeEdit;

namespace db {
class Connection;
}

namespace assessment_tool {

class ctlATExpenses;
class ctlATOtherAdult;

class frmAssesmentTool : public ui::Screen {
    Q_OBJECT
public:
    explicit frmAssesmentTool(context::AppContext &ctx, QWidget *parent = nullptr);

    // Set by the opener before load().
    QString varMode;
    QString varAge;
    QString varHospnum;
    QString varIDNum;
    QString PatientType; // the finder's patient type when the tool opened

    QString strATMainClass;
    QString strATSubClass;
    QString strATMembership;
    QString strATPHICMembership;
    QString strElderAssesmentText;

    // The opening steps (Form_Load).
    void load();

    // The stored text of elderly section n (1 to 16): each answer after a bar, apostrophes as
    // grave accents.
    QString ElderSectionText(int n) const;
    // The update-or-insert batch for section n.
    static QString ElderSectionCommand(const QString &hospNum, const QString &idNum, int n, const QString &text);

    static constexpr int kElderSections = 16;
    static constexpr int kFamilyColumns = 10;

private:
    // Screen and opening (frmAssesmentTool.cpp).
    void buildScreen();
    QWidget *buildHeader();
    QWidget *buildDemographics();
    QWidget *buildFamily();
    QWidget *buildClassification();
    QWidget *buildMedicalData();
    void connectEvents();
    void fitBoxes();
    void AT_LoadPatientDetails();
    void LoadPatientMasterAT();
    void LoadAdmissionAT();
    void LoadOutpatientVisitAT();
    void LoadExistingAssessment(const QString &hospNum);
    void LoadInformantAT();
    void LoadReferralAT();
    void LoadMonthlyExpensesAT();
    void LoadFamilyCompositionAT();
    void optATMembership_Click(int index);
    bool outPatientVisit() const;
    QDate today() const;

    // The family grid (frmAssesmentToolFamily.cpp).
    void setUpFamilyGrid();
    void fitFamilyGrid(db::Connection &conn);
    int lastFamilyColumn() const;
    void FCFlexGrid_Click();
    void txtFamEntry_Enter();
    void mskBirthDate_Enter();
    void AddFamilyRowAT();
    void numberFamilyRows();
    QString familyCell(int row, int column) const;
    void setFamilyCell(int row, int column, const QString &text);

    // The questionnaires (frmAssesmentToolQuestions.cpp).
    QWidget *buildChild();
    QWidget *buildElderly();
    QWidget *buildElderSection(int n);
    void setUpChildGrids();
    void mshATChild_Click(int i, int row, int column);
    void hideChildEditor(int i);
    void lblATElderMenu_DblClick(int n);
    void cmSaveText_Click(int n);
    void SaveElderSection(int n);
    void LoadElderSections();
    void LoadChildQuestionnaire();
    void SaveChildQuestionnaire();
    bool childAnswersFit();

    // Saving (frmAssesmentToolSave.cpp).
    void cmdATButton_Click(int index);
    void cmdATDemographics_Click(int index);
    void cmdATClassification_Click(int index);
    void cmdATMedicalData_Click(int index);
    void cmdATFCSave_Click();
    void SaveAll(bool withElderSections);
    // One save as one unit: the record claimed, `send`'s commands, committed; false when a
    // colleague saved the record meanwhile (said, and the screen reloads when asked to).
    bool saveUnit(const std::function<void()> &send);
    void sendDemographics();
    void sendClassification();
    void sendFamily();
    // Checks before anything is sent: the family's rows, the birth date.
    bool familyFits();
    bool birthDateFits();
    void AT_For_PatientClassification();
    void AT_For_PHICMembership();
    void SaveAssessmentData();
    void SaveInformantAndReferral();
    void SavePatientDemography();
    void SaveMedicalDataAT();
    void EnableEditing();
    bool notesFit(bool medical, bool assessment, bool elderSections);
    bool confirmClose();
    void savedMessage();
    QString interviewDateTime() const;
    QString admissionDateTime() const;
    QString birthDateMDY() const;

    context::AppContext &m_ctx;
    services::RecordVersion m_version;
    std::array<int, kFamilyColumns> m_familyLimits{}; // characters each column of the family holds (0: not a text)
    bool m_filling = false;
    std::vector<QWidget *> m_dataControls;

public:
    // Header.
    QGroupBox *fraTopInfo;
    QDateEdit *dtpATDateInterview;
    QTimeEdit *dtpATTimeInterview;
    QLineEdit *txtATAdmDate;
    QLineEdit *txtAdmTime;
    QLineEdit *txtHospNum;
    QLineEdit *txtMSWDNum;
    QLineEdit *txtATWard;
    std::array<QRadioButton *, 3> optATPatientType{};
    std::array<QRadioButton *, 2> optATWardType{};
    QLineEdit *txtReferralName;
    QLineEdit *txtReferralType;
    QLineEdit *txtReferralAddress;
    QLineEdit *txtReferralTelNum;
    QLineEdit *txtATReferralInformantName;
    QLineEdit *txtATReferralRelationship;
    QLineEdit *txtATReferralInformantAddress;
    QLineEdit *txtATRefInfoCelNum;
    QLineEdit *txtRefInfoAge;

    QTabWidget *tabATMainTab;
    std::array<QPushButton *, 4> cmdATButton{};

    // Tab 0.
    QLineEdit *txtATLastName;
    QLineEdit *txtATFirstName;
    QLineEdit *txtATMiddleName;
    QLineEdit *txtATPermanentAddress;
    QLineEdit *txtATTemporaryAddress;
    QComboBox *cmbATSex;
    QComboBox *cmbATGender;
    QComboBox *cmbATCS;
    QLineEdit *txtATAge;
    QLineEdit *txtATReligion;
    QLineEdit *txtATDOB;
    QLineEdit *txtATBirthPlace;
    QLineEdit *txtATEducAtt;
    QLineEdit *txtATOccupation;
    QLineEdit *txtATOccupationType;
    QLineEdit *txtATMonthlyIncome;
    QLineEdit *txtATOtherSourceOfIncome;
    QLineEdit *txtATHouseIncome;
    QLineEdit *txtATPerCapitaIncome;
    QComboBox *cmbATTypeofLiving;
    QLineEdit *txtATPIN;
    std::array<QRadioButton *, 2> optATPHICMem{};
    std::array<QPushButton *, 2> cmdATDemographics{};

    // Tab 1.
    QTableWidget *FCFlexGrid;
    QLineEdit *txtFamEntry;
    QLineEdit *mskBirthDate;
    QLineEdit *txtTotFamIncome;
    QPushButton *cmdATFCSave;

    // Tab 2.
    ctlATExpenses *ctlATExpenses1;

    // Tab 3.
    std::array<QRadioButton *, 9> optATMainClass{}; // 4 to 8
    std::array<QRadioButton *, 4> optATSubClass{};  // 1 to 3
    std::array<QRadioButton *, 15> optATMembership{};
    QButtonGroup *m_classGroup;
    QButtonGroup *m_memberGroup;
    QButtonGroup *m_phicGroup;
    QLineEdit *txtATMemClassOthers;
    QGroupBox *fraATPatientMod;
    QLineEdit *txtATBeneficial;
    QLineEdit *txtATAdverse;
    std::array<QPushButton *, 2> cmdATClassification{};

    // Tab 4.
    QPlainTextEdit *txtATMedDataAdmDiag;
    QPlainTextEdit *txtATMedDataPrevTreatment;
    QPlainTextEdit *txtATMedDataAccess;
    QPlainTextEdit *txtATMedDataFinalDiag;
    QPlainTextEdit *txtATMedDataPresentTreatment;
    QPlainTextEdit *txtATMedDataProbSymp;
    QGroupBox *fraATElderMedical;
    QLineEdit *txtATMedDataPhysician;
    QLineEdit *txtATMedDataLastVisit;
    QPlainTextEdit *txtATMedDataRefReason;
    QPlainTextEdit *txtATMedDataPrognosis;
    QPlainTextEdit *txtATMedDataMedications;
    QLineEdit *txtATMedDataFallen;
    QLineEdit *txtATMedDataERCare;
    QLineEdit *txtATBeenHosp;
    QLineEdit *txtATPlacedinFacility;
    QLineEdit *txtATSoughtMentalCare;
    QPlainTextEdit *txtATmedDataBarriers;
    std::array<QPushButton *, 2> cmdATMedicalData{};

    // Tab 5.
    ctlATOtherAdult *ctlATOtherInfoPartAdult2;

    // Tab 6, the child questionnaire.
    std::array<QPlainTextEdit *, 27> txtATChildAns{};
    std::array<QCheckBox *, 24> chkATChild{};
    std::array<QDateEdit *, 3> dtATChild{};
    std::array<QComboBox *, 12> cmbATChild{};
    std::array<QTableWidget *, 3> mshATChild{};
    std::array<QPlainTextEdit *, 3> txtATChildMSHFlex{};
    std::array<QWidget *, 3> m_childGridFrames{};

    // Tab 7, the elderly sections.
    std::array<QLabel *, kElderSections + 1> lblATElderMenu{}; // 1 to 16
    QStackedWidget *tabATElder;
    std::array<QPushButton *, kElderSections + 1> cmSaveText{};
    // Each section's answers in stored order: a text box, a check box, or an option group.
    struct Answer {
        QPlainTextEdit *text = nullptr;
        QCheckBox *check = nullptr;
        QButtonGroup *options = nullptr;
    };
    std::array<std::vector<Answer>, kElderSections + 1> m_elderAnswers;
    QTextEdit *rtfElderlyForm;
};

} // namespace assessment_tool

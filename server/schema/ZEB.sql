-- ZEB: the medical social-service office's own database.
--
-- Conventions shared by every database of the hospital:
--   HospNum   VARCHAR(20)  the patient's permanent hospital number
--   IdNum     VARCHAR(20)  one admission or visit (numeric = in-patient admission)
--   ZEBNum    VARCHAR(20)  the office's case number
--   ZEBClassification VARCHAR(2)  a classification code of the scheme ("A", "B", "C1")
--   CategoryID / ParentCategoryID VARCHAR(2), service and activity codes VARCHAR(10)
--   EmployeeID / UserID / ZEBW VARCHAR(20)  employee codes (who did it / the social worker)
--   discount rates are fractions of 1 in NUMERIC(9,4); amounts are MONEY; "when" is DATETIME.
-- The office keeps its case data per admission (IdNum) and the intake sheet, family and
-- household data per patient (HospNum), as the screens look them up.

-- ---------------------------------------------------------------------------
-- Classification scheme
-- ---------------------------------------------------------------------------

-- One row per means class of the scheme; Type ("A1", "A2", ...) is the row's key and Code
-- the classification code shown to the workers.  Rates are fractions of 1:
-- Procedures/Medicines/Supplies/Room apply to in-patients, Procedures2/Medicines2/Supplies2
-- to out-patients.  OPD and IPD are the remarks built from the rates when the row is saved.
CREATE TABLE tbZEBClassification (
    Type                VARCHAR(5)      NOT NULL PRIMARY KEY,
    Code                VARCHAR(2)      NOT NULL,
    Classification      VARCHAR(100)    NOT NULL DEFAULT '',
    PerCapitalIncome    VARCHAR(500)    NULL,
    LevelPerDependents  VARCHAR(2000)   NULL,
    PFRF                VARCHAR(500)    NULL,
    OPD                 VARCHAR(200)    NULL,
    IPD                 VARCHAR(200)    NULL,
    Procedures          NUMERIC(9,4)    NOT NULL DEFAULT 0,
    Medicines           NUMERIC(9,4)    NOT NULL DEFAULT 0,
    Supplies            NUMERIC(9,4)    NOT NULL DEFAULT 0,
    Room                NUMERIC(9,4)    NOT NULL DEFAULT 0,
    Procedures2         NUMERIC(9,4)    NOT NULL DEFAULT 0,
    Medicines2          NUMERIC(9,4)    NOT NULL DEFAULT 0,
    Supplies2           NUMERIC(9,4)    NOT NULL DEFAULT 0,
    DateCreated         DATETIME        NOT NULL DEFAULT GETDATE(),
    DateModified        DATETIME        NULL,
    ModifiedBy          VARCHAR(20)     NULL
);
CREATE INDEX ixZEBClassification_Code ON tbZEBClassification (Code);

-- The classification codes offered on the assessment record and the intake sheet, one per
-- code; kept in step with tbZEBClassification by the scheme editor's save and delete.
CREATE TABLE tbZEBClassificationScheme (
    Code                VARCHAR(2)      NOT NULL PRIMARY KEY,
    Classification      VARCHAR(100)    NOT NULL DEFAULT '',
    Type                VARCHAR(5)      NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);

-- ---------------------------------------------------------------------------
-- Lookup lists of the assessment record
-- ---------------------------------------------------------------------------

-- Who referred the patient to the office.  The assessment screen matches a stored code on
-- its first character, so codes are kept to one distinct leading character.
CREATE TABLE tbZEBReferringParty (
    Code                VARCHAR(10)     NOT NULL PRIMARY KEY,
    ReferringParty      VARCHAR(100)    NOT NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixZEBReferringParty_Name ON tbZEBReferringParty (ReferringParty);

-- Case statuses (open, closed, transferred, ...).
CREATE TABLE tbZEBActive (
    Code                VARCHAR(10)     NOT NULL PRIMARY KEY,
    CaseStatus          VARCHAR(50)     NOT NULL
);
CREATE INDEX ixZEBActive_CaseStatus ON tbZEBActive (CaseStatus);

CREATE TABLE tbZEBParentCategory (
    ParentCategoryID    VARCHAR(2)      NOT NULL PRIMARY KEY,
    ParentCategory      VARCHAR(100)    NOT NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);

-- The patient's case category (Pedia-Nephro, Hemodialysis, ...).
CREATE TABLE tbZEBCaseCategory (
    CategoryID          VARCHAR(2)      NOT NULL PRIMARY KEY,
    Category            VARCHAR(100)    NOT NULL,
    ParentCategoryID    VARCHAR(2)      NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixZEBCaseCategory_Category ON tbZEBCaseCategory (Category);

-- Catalogue of services, a tree of dotted codes ("1", "1.2", "1.2.3"); the top level has
-- ParentCode "0".
CREATE TABLE tbZEBServiceCategory (
    Code                VARCHAR(10)     NOT NULL PRIMARY KEY,
    Description         VARCHAR(200)    NOT NULL,
    ParentCode          VARCHAR(10)     NOT NULL DEFAULT '0',
    SortOrder           INT             NOT NULL DEFAULT 0,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixZEBServiceCategory_Parent ON tbZEBServiceCategory (ParentCode);

-- Catalogue of case activities, built like the services.
CREATE TABLE tbZEBActivity (
    Code                VARCHAR(10)     NOT NULL PRIMARY KEY,
    Description         VARCHAR(200)    NOT NULL,
    ParentCode          VARCHAR(10)     NOT NULL DEFAULT '0',
    SortOrder           INT             NOT NULL DEFAULT 0,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixZEBActivity_Parent ON tbZEBActivity (ParentCode);

-- ---------------------------------------------------------------------------
-- Assessment and referral record (one per admission)
-- ---------------------------------------------------------------------------

-- The classification given to one admission, with its tags, services, documentation and
-- case status, and the assessment tool's findings for the same admission.
-- ServiceID and ActivityID are code lists, each code followed by "|"; Docs holds the
-- eighteen documentation marks as "0|1|0|...".  NC is the negotiated counterpart.
CREATE TABLE tbZEBAssessment (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    ZEBNum              VARCHAR(20)     NULL,
    ZEBClassification   VARCHAR(2)      NULL,
    Category            VARCHAR(100)    NULL,
    CategoryID          VARCHAR(2)      NULL,
    ParentCategoryID    VARCHAR(2)      NULL,
    ReferringPartyID    VARCHAR(10)     NULL,
    Remarks             VARCHAR(4000)   NULL,
    ZEBDiscountValidity DATETIME        NULL,
    ZEBDiscountExpiry   DATETIME        NULL,
    ZEBW                VARCHAR(20)     NULL,
    IsPCSO              BIT             NOT NULL DEFAULT 0,
    IsCDF               BIT             NOT NULL DEFAULT 0,
    IsSpecial           BIT             NOT NULL DEFAULT 0,
    NC                  MONEY           NOT NULL DEFAULT 0,
    PCSOType            CHAR(1)         NULL,
    Active              CHAR(1)         NOT NULL DEFAULT 'Y',
    CaseStatusID        VARCHAR(10)     NULL,
    ServiceID           VARCHAR(1000)   NULL,
    ActivityID          VARCHAR(1000)   NULL,
    Docs                VARCHAR(100)    NULL,
    AssessDate          DATETIME        NOT NULL DEFAULT GETDATE(),
    UserID              VARCHAR(20)     NULL,
    DateModified        DATETIME        NULL,
    MainClass           VARCHAR(2)      NULL,
    SubClass            VARCHAR(2)      NULL,
    InterviewDate       DATETIME        NULL,
    txtSWAssesment      VARCHAR(4000)   NULL,
    txtSWRecommendations VARCHAR(4000)  NULL,
    Beneficial          VARCHAR(1000)   NULL,
    Adverse             VARCHAR(1000)   NULL,
    ATUserID            VARCHAR(20)     NULL,
    ATDateModified      DATETIME        NULL
);
CREATE INDEX ixZEBAssessment_HospNum ON tbZEBAssessment (HospNum);
CREATE INDEX ixZEBAssessment_ZEBNum ON tbZEBAssessment (ZEBNum);
CREATE INDEX ixZEBAssessment_AssessDate ON tbZEBAssessment (AssessDate);
CREATE INDEX ixZEBAssessment_Expiry ON tbZEBAssessment (ZEBDiscountExpiry);

-- Every save of an assessment record, as it was sent (the ARR transaction report).
CREATE TABLE tbZEBAssessmentLog (
    LogID               INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    ZEBNum              VARCHAR(20)     NULL,
    ZEBClassification   VARCHAR(2)      NULL,
    Category            VARCHAR(100)    NULL,
    CategoryID          VARCHAR(2)      NULL,
    ZEBDiscountValidity DATETIME        NULL,
    ZEBDiscountExpiry   DATETIME        NULL,
    ZEBW                VARCHAR(20)     NULL,
    IsPCSO              BIT             NOT NULL DEFAULT 0,
    IsCDF               BIT             NOT NULL DEFAULT 0,
    IsSpecial           BIT             NOT NULL DEFAULT 0,
    NC                  MONEY           NOT NULL DEFAULT 0,
    ServiceID           VARCHAR(1000)   NULL,
    Remarks             VARCHAR(4000)   NULL,
    UserID              VARCHAR(20)     NOT NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixZEBAssessmentLog_HospNum ON tbZEBAssessmentLog (HospNum);
CREATE INDEX ixZEBAssessmentLog_IdNum ON tbZEBAssessmentLog (IdNum);
CREATE INDEX ixZEBAssessmentLog_TransDate ON tbZEBAssessmentLog (TransDate);

-- Pay ("P") / service ("S") class changes of an admission: who and when.
CREATE TABLE tbZEBPatClassHistory (
    HistoryID           INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NULL,
    PatientClass        CHAR(1)         NOT NULL DEFAULT '',
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    UserID              VARCHAR(20)     NOT NULL
);
CREATE INDEX ixZEBPatClassHistory_IdNum ON tbZEBPatClassHistory (IdNum, TransDate);

-- Class history entries removed by a supervisor, with the stated reason.
CREATE TABLE tbZEBPatClassHistoryDeletion (
    DeletionID          INT             IDENTITY(1,1) PRIMARY KEY,
    HistoryID           INT             NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    PatientClass        CHAR(1)         NOT NULL DEFAULT '',
    TransDate           DATETIME        NULL,
    UserID              VARCHAR(20)     NULL,
    Reason              VARCHAR(500)    NOT NULL,
    DeletedBy           VARCHAR(20)     NOT NULL,
    DateDeleted         DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixZEBPatClassHistoryDeletion_IdNum ON tbZEBPatClassHistoryDeletion (IdNum);

-- Case numbers given, changed or freed: "E" edited (old -> new), "D" deleted (freed).
CREATE TABLE tbZEBNumberChangeLog (
    LogID               INT             IDENTITY(1,1) PRIMARY KEY,
    HospNum             VARCHAR(20)     NULL,
    OldZEBNum           VARCHAR(20)     NULL,
    NewZEBNum           VARCHAR(20)     NULL,
    OldZEBClassification VARCHAR(2)     NULL,
    Action              CHAR(1)         NOT NULL,
    UserID              VARCHAR(20)     NULL,
    ChangeDate          DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixZEBNumberChangeLog_HospNum ON tbZEBNumberChangeLog (HospNum);
CREATE INDEX ixZEBNumberChangeLog_OldZEBNum ON tbZEBNumberChangeLog (OldZEBNum);

-- Negotiated counterparts recorded for a patient's admission (the "NC already entered"
-- check of the counterpart screen).
CREATE TABLE tbZEBPatientMonitoring (
    MonitoringID        INT             IDENTITY(1,1) PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    ZEBNum              VARCHAR(20)     NULL,
    ZEBClassification   VARCHAR(2)      NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    NC                  MONEY           NOT NULL DEFAULT 0,
    Remarks             VARCHAR(1000)   NULL,
    UserID              VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixZEBPatientMonitoring_IdNum ON tbZEBPatientMonitoring (IdNum, HospNum);
CREATE INDEX ixZEBPatientMonitoring_HospNum ON tbZEBPatientMonitoring (HospNum);

-- ---------------------------------------------------------------------------
-- Unified intake sheet (one per patient) and its parts
-- ---------------------------------------------------------------------------

-- Personal data, classification, dates, address and case number of the intake sheet, and
-- the assessment tool's demographic data of the same patient.  Income texts (Salary,
-- HouseIncome, IncomePerCapita) are kept as the worker typed them.
CREATE TABLE tbZEBIntakeSheet (
    HospNum             VARCHAR(20)     NOT NULL PRIMARY KEY,
    IdNum               VARCHAR(20)     NULL,
    ZEBNum              VARCHAR(20)     NULL,
    ZEBClassification   VARCHAR(2)      NULL,
    Classification      VARCHAR(100)    NULL,
    Category            VARCHAR(100)    NULL,
    CategoryID          VARCHAR(2)      NULL,
    ReferringPartyID    VARCHAR(10)     NULL,
    CaseStatusID        VARCHAR(10)     NULL,
    Active              CHAR(1)         NOT NULL DEFAULT 'Y',
    InterviewDate       DATETIME        NULL,
    AdmDate             DATETIME        NULL,
    ZEBDiscountExpiry   DATETIME        NULL,
    Ward                VARCHAR(20)     NULL,
    ZEBWName            VARCHAR(100)    NULL,
    LastName            VARCHAR(50)     NULL,
    FirstName           VARCHAR(50)     NULL,
    MiddleName          VARCHAR(50)     NULL,
    Sex                 VARCHAR(10)     NULL,
    Gender              VARCHAR(20)     NULL,
    BirthDate           DATETIME        NULL,
    BirthPlace          VARCHAR(100)    NULL,
    CivilStatus         VARCHAR(20)     NULL,
    Age                 VARCHAR(10)     NULL,
    Religion            VARCHAR(50)     NULL,
    Education           VARCHAR(100)    NULL,
    Occupation          VARCHAR(100)    NULL,
    OccupationType      VARCHAR(100)    NULL,
    Salary              VARCHAR(50)     NULL,
    Employer            VARCHAR(150)    NULL,
    EmployerAddress     VARCHAR(250)    NULL,
    SSSGSISNum          VARCHAR(30)     NULL,
    PHICPIN             VARCHAR(30)     NULL,
    PHICMembership      VARCHAR(2)      NULL,
    TelNum              VARCHAR(50)     NULL,
    PermanentAddress    VARCHAR(300)    NULL,
    TemporaryAddress    VARCHAR(300)    NULL,
    SeniorCitizen       BIT             NOT NULL DEFAULT 0,
    HouseIncome         VARCHAR(50)     NULL,
    OtherIncomeSource   VARCHAR(200)    NULL,
    IncomePerCapita     VARCHAR(50)     NULL,
    LivingType          VARCHAR(30)     NULL,
    MainClass           VARCHAR(2)      NULL,
    SubClass            VARCHAR(2)      NULL,
    OtherSectorialMembership VARCHAR(2) NULL,
    SecMemClassOthers   VARCHAR(200)    NULL,
    UserID              VARCHAR(20)     NULL,
    DateCreated         DATETIME        NOT NULL DEFAULT GETDATE(),
    DateModified        DATETIME        NULL
);
CREATE INDEX ixZEBIntakeSheet_IdNum ON tbZEBIntakeSheet (IdNum);
CREATE INDEX ixZEBIntakeSheet_ZEBNum ON tbZEBIntakeSheet (ZEBNum);
CREATE INDEX ixZEBIntakeSheet_LastName ON tbZEBIntakeSheet (LastName);
CREATE INDEX ixZEBIntakeSheet_InterviewDate ON tbZEBIntakeSheet (InterviewDate);

-- Referral, documents seen, medical notes, resources, presenting problems, plans and work
-- data of the intake sheet, and the assessment tool's medical data, per patient.
-- FinancialProb, Difficulty, Aggressiveness and Refusal hold "1" or "0".
CREATE TABLE tbZEBOtherPatientInfo (
    HospNum             VARCHAR(20)     NOT NULL PRIMARY KEY,
    ReferredBy          VARCHAR(100)    NULL,
    DateReferred        DATETIME        NULL,
    ReferralAddress     VARCHAR(250)    NULL,
    ReferringParty      VARCHAR(100)    NULL,
    InfoSource          VARCHAR(100)    NULL,
    DSWDSCSR            VARCHAR(100)    NULL,
    AOCert              VARCHAR(100)    NULL,
    CertOfEmployment    VARCHAR(100)    NULL,
    TreasurerMayorOffice VARCHAR(100)   NULL,
    BrgyClearance       VARCHAR(100)    NULL,
    Others              VARCHAR(100)    NULL,
    ChiefComplaint      VARCHAR(1000)   NULL,
    Diagnosis           VARCHAR(1000)   NULL,
    Treatment           VARCHAR(1000)   NULL,
    OtherMDInfo         VARCHAR(1000)   NULL,
    Resources           VARCHAR(1000)   NULL,
    Expenses            VARCHAR(1000)   NULL,
    FinancialProb       VARCHAR(50)     NULL,
    Difficulty          VARCHAR(50)     NULL,
    Aggressiveness      VARCHAR(50)     NULL,
    Refusal             VARCHAR(50)     NULL,
    IrregularCheckUp    BIT             NOT NULL DEFAULT 0,
    OtherProblem        VARCHAR(500)    NULL,
    DiagnosticImpress   VARCHAR(2000)   NULL,
    HelpingGoals        VARCHAR(2000)   NULL,
    ActionTaken         VARCHAR(2000)   NULL,
    Philhealth          VARCHAR(30)     NULL,
    WorkStatus          VARCHAR(50)     NULL,
    AdmDiagnosis        VARCHAR(1000)   NULL,
    FinalDiagnosis      VARCHAR(1000)   NULL,
    ProbSympDuration    VARCHAR(500)    NULL,
    PresentTreatmentPlan VARCHAR(1000)  NULL,
    HealthAccessibility VARCHAR(1000)   NULL,
    ATMedDataPrevTreatment VARCHAR(1000) NULL,
    ATMedDataRefReason  VARCHAR(1000)   NULL,
    ATMedDataPrognosis  VARCHAR(1000)   NULL,
    ATMedDataMedications VARCHAR(1000)  NULL,
    ATMedDataPhysician  VARCHAR(100)    NULL,
    ATMedDataLastVisit  VARCHAR(50)     NULL,
    ATmedDataBarriers   VARCHAR(1000)   NULL,
    ATMedDataFallen     VARCHAR(10)     NULL,
    ATMedDataERCare     VARCHAR(10)     NULL,
    ATBeenHosp          VARCHAR(10)     NULL,
    ATPlacedinFacility  VARCHAR(10)     NULL,
    ATSoughtMentalCare  VARCHAR(10)     NULL,
    UserID              VARCHAR(20)     NULL,
    DateModified        DATETIME        NULL
);

-- The problem checklist and the social worker's assessment of one admission.
CREATE TABLE tbZEBProblemPresented (
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    chkHealthCondition  BIT             NOT NULL DEFAULT 0,
    chkFoodNutrition    BIT             NOT NULL DEFAULT 0,
    chkEmployment       BIT             NOT NULL DEFAULT 0,
    chkEconomicRes      BIT             NOT NULL DEFAULT 0,
    chkHousing          BIT             NOT NULL DEFAULT 0,
    chkOthersProblem    BIT             NOT NULL DEFAULT 0,
    txtTextSpecified    VARCHAR(1000)   NULL,
    txtSWAssesment      VARCHAR(4000)   NULL,
    DateModified        DATETIME        NOT NULL DEFAULT GETDATE(),
    PRIMARY KEY (IdNum, HospNum)
);
CREATE INDEX ixZEBProblemPresented_HospNum ON tbZEBProblemPresented (HospNum);

-- The informant interviewed for one admission.
CREATE TABLE tbZEBInformant (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    InformantName       VARCHAR(100)    NULL,
    InformantAddress    VARCHAR(250)    NULL,
    InformantRelation   VARCHAR(50)     NULL,
    InformantTelNum     VARCHAR(50)     NULL,
    InformantAge        VARCHAR(10)     NULL,
    DateModified        DATETIME        NOT NULL DEFAULT GETDATE()
);

-- The source of referral recorded by the assessment tool for one admission.
CREATE TABLE tbZEBPatientReferral (
    IDNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    ReferralName        VARCHAR(100)    NULL,
    ReferralType        VARCHAR(100)    NULL,
    ReferralAddress     VARCHAR(250)    NULL,
    ReferralContactNum  VARCHAR(50)     NULL,
    DateModified        DATETIME        NOT NULL DEFAULT GETDATE()
);

-- The household's monthly expenses listed on the intake sheet for one admission.
CREATE TABLE tbZEBExpensesList (
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    TypeHouseAndLot     VARCHAR(30)     NULL,
    ExpHouseAndLot      MONEY           NOT NULL DEFAULT 0,
    TypeLightSource     VARCHAR(30)     NULL,
    ExpLight            MONEY           NOT NULL DEFAULT 0,
    TypeWaterSource     VARCHAR(30)     NULL,
    ExpWater            MONEY           NOT NULL DEFAULT 0,
    ExpFood             MONEY           NOT NULL DEFAULT 0,
    ExpEducation        MONEY           NOT NULL DEFAULT 0,
    ExpClothing         MONEY           NOT NULL DEFAULT 0,
    ExpTranspo          MONEY           NOT NULL DEFAULT 0,
    ExpHouseHelp        MONEY           NOT NULL DEFAULT 0,
    ExpMedical          MONEY           NOT NULL DEFAULT 0,
    ExpInsurance        MONEY           NOT NULL DEFAULT 0,
    ExpOthers           MONEY           NOT NULL DEFAULT 0,
    DateModified        DATETIME        NOT NULL DEFAULT GETDATE(),
    PRIMARY KEY (IdNum, HospNum)
);
CREATE INDEX ixZEBExpensesList_HospNum ON tbZEBExpensesList (HospNum);

-- Family members of a patient, shared by the intake sheet and the assessment tool.
-- MemberNo is the row number of the assessment tool's grid; LivingWithChild its answer
-- for a child patient.
CREATE TABLE tbZEBFamilyComposition (
    FamilyID            INT             IDENTITY(1,1) PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    MemberNo            INT             NULL,
    MemberName          VARCHAR(100)    NOT NULL,
    Relationship        VARCHAR(50)     NULL,
    Age                 VARCHAR(10)     NULL,
    CivilStatus         VARCHAR(20)     NULL,
    Education           VARCHAR(100)    NULL,
    Address             VARCHAR(250)    NULL,
    Occupation          VARCHAR(100)    NULL,
    Income              MONEY           NOT NULL DEFAULT 0,
    TotalIncome         MONEY           NOT NULL DEFAULT 0,
    Sex                 VARCHAR(10)     NULL,
    BirthDate           DATETIME        NULL,
    LivingWithChild     VARCHAR(50)     NULL,
    DateCreated         DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixZEBFamilyComposition_HospNum ON tbZEBFamilyComposition (HospNum);

-- The family as it stood before the patient's last family save: what the clear took away,
-- so that the screen writing the family again keeps what it does not show (the intake sheet
-- has no "living with the child", the assessment tool no address and no sex).
CREATE TABLE tbZEBFamilyCompositionCleared (
    HospNum             VARCHAR(20)     NOT NULL,
    MemberNo            INT             NULL,
    MemberName          VARCHAR(100)    NOT NULL,
    Address             VARCHAR(250)    NULL,
    Sex                 VARCHAR(10)     NULL,
    LivingWithChild     VARCHAR(50)     NULL,
    DateCreated         DATETIME        NOT NULL
);
CREATE INDEX ixZEBFamilyCompositionCleared_HospNum ON tbZEBFamilyCompositionCleared (HospNum);

-- Assistance recommended on the intake sheet.  The intake sheet inserts rows positionally,
-- so these six columns and their order are fixed.
CREATE TABLE tbZEBRecommendations (
    HospNum             VARCHAR(20)     NOT NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    TypeofAssistance    VARCHAR(200)    NULL,
    AmountofAssistance  MONEY           NOT NULL DEFAULT 0,
    ModeofAssistance    VARCHAR(100)    NULL,
    FundSource          VARCHAR(100)    NULL
);
CREATE INDEX ixZEBRecommendations_Patient ON tbZEBRecommendations (HospNum, IdNum);

-- Fund sources that a recommendation can name (PCSO, sponsors, ...); Status 1 = active.
CREATE TABLE tbZEBFundSource (
    Code                INT             IDENTITY(1,1) PRIMARY KEY,
    FundSource          VARCHAR(100)    NOT NULL,
    Status              BIT             NOT NULL DEFAULT 1
);
CREATE INDEX ixZEBFundSource_Name ON tbZEBFundSource (FundSource);

-- ---------------------------------------------------------------------------
-- Assessment tool data
-- ---------------------------------------------------------------------------

-- Monthly expenditures of the assessment tool, per patient.  TotalMonthlyExpenditure is
-- the panel's total as an amount (its " Php" suffix is removed on saving).
CREATE TABLE tbZEBMonthlyExpenses (
    HospNum             VARCHAR(20)     NOT NULL PRIMARY KEY,
    Electric            MONEY           NOT NULL DEFAULT 0,
    Candle              MONEY           NOT NULL DEFAULT 0,
    Kerosine            MONEY           NOT NULL DEFAULT 0,
    OtherLight          MONEY           NOT NULL DEFAULT 0,
    Gas                 MONEY           NOT NULL DEFAULT 0,
    Firewood            MONEY           NOT NULL DEFAULT 0,
    Charcoal            MONEY           NOT NULL DEFAULT 0,
    OtherFuel           MONEY           NOT NULL DEFAULT 0,
    ArtesianWell        MONEY           NOT NULL DEFAULT 0,
    WaterPublic         MONEY           NOT NULL DEFAULT 0,
    WaterDistrict       MONEY           NOT NULL DEFAULT 0,
    Delivery            MONEY           NOT NULL DEFAULT 0,
    OtherWater          MONEY           NOT NULL DEFAULT 0,
    Insurance           VARCHAR(200)    NULL,
    Rent                MONEY           NOT NULL DEFAULT 0,
    Food                MONEY           NOT NULL DEFAULT 0,
    TuitionFee          MONEY           NOT NULL DEFAULT 0,
    Clothing            MONEY           NOT NULL DEFAULT 0,
    TranspoAllowance    MONEY           NOT NULL DEFAULT 0,
    Communication       MONEY           NOT NULL DEFAULT 0,
    Househelp           MONEY           NOT NULL DEFAULT 0,
    MedicalExpenditure  MONEY           NOT NULL DEFAULT 0,
    InsurancePremium    MONEY           NOT NULL DEFAULT 0,
    OtherAmount         MONEY           NOT NULL DEFAULT 0,
    Other               VARCHAR(500)    NULL,
    TotalMonthlyExpenditure MONEY       NOT NULL DEFAULT 0,
    DateModified        DATETIME        NOT NULL DEFAULT GETDATE()
);

-- The elderly questionnaire: section n ("A" = 1 ... "P" = 16) in column Text + n, each
-- answer preceded by "|".
CREATE TABLE tbZEBElder_AT_Data (
    HospNum             VARCHAR(20)     NOT NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    Text1               VARCHAR(4000)   NULL,
    Text2               VARCHAR(4000)   NULL,
    Text3               VARCHAR(4000)   NULL,
    Text4               VARCHAR(4000)   NULL,
    Text5               VARCHAR(4000)   NULL,
    Text6               VARCHAR(4000)   NULL,
    Text7               VARCHAR(4000)   NULL,
    Text8               VARCHAR(4000)   NULL,
    Text9               VARCHAR(4000)   NULL,
    Text10              VARCHAR(4000)   NULL,
    Text11              VARCHAR(4000)   NULL,
    Text12              VARCHAR(4000)   NULL,
    Text13              VARCHAR(4000)   NULL,
    Text14              VARCHAR(4000)   NULL,
    Text15              VARCHAR(4000)   NULL,
    Text16              VARCHAR(4000)   NULL,
    PRIMARY KEY (HospNum, IdNum)
);

-- The adult person-in-environment notes: twelve "others" texts, the 78 list choices and
-- the 37 check marks, each list as "|" + value per position.
CREATE TABLE tbZEBAdult_AT_Data (
    HospNum             VARCHAR(20)     NOT NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    OtherText1          VARCHAR(1000)   NULL,
    OtherText2          VARCHAR(1000)   NULL,
    OtherText3          VARCHAR(1000)   NULL,
    OtherText4          VARCHAR(1000)   NULL,
    OtherText5          VARCHAR(1000)   NULL,
    OtherText6          VARCHAR(1000)   NULL,
    OtherText7          VARCHAR(1000)   NULL,
    OtherText8          VARCHAR(1000)   NULL,
    OtherText9          VARCHAR(1000)   NULL,
    OtherText10         VARCHAR(1000)   NULL,
    OtherText11         VARCHAR(1000)   NULL,
    OtherText12         VARCHAR(1000)   NULL,
    CmbValues           VARCHAR(400)    NULL,
    ChkValues           VARCHAR(200)    NULL,
    PRIMARY KEY (HospNum, IdNum)
);

-- ---------------------------------------------------------------------------
-- Discharge notices and their clearance
-- ---------------------------------------------------------------------------

-- A ward's notice that a patient is to be discharged; a revoked notice stays for the
-- revoked-notice monitoring report.
CREATE TABLE tbZEBDischargeNotice (
    NoticeID            INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    NoticeDate          DATETIME        NOT NULL DEFAULT GETDATE(),
    OrderedDate         DATETIME        NULL,
    DischargeNurse      VARCHAR(100)    NULL,
    Remarks             VARCHAR(1000)   NULL,
    Revoked             BIT             NOT NULL DEFAULT 0,
    RevokedDate         DATETIME        NULL,
    RevokedBy           VARCHAR(20)     NULL,
    RevokeReason        VARCHAR(500)    NULL
);
CREATE INDEX ixZEBDischargeNotice_IdNum ON tbZEBDischargeNotice (IdNum);
CREATE INDEX ixZEBDischargeNotice_NoticeDate ON tbZEBDischargeNotice (NoticeDate);
CREATE INDEX ixZEBDischargeNotice_RevokedDate ON tbZEBDischargeNotice (RevokedDate);

-- The office's clearance of a notice: who cleared it, when, with which remark.
CREATE TABLE tbZEBDischargeClearance (
    NoticeID            INT             NOT NULL PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    UserID              VARCHAR(20)     NOT NULL,
    ClearDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    ClearRemarks        VARCHAR(1000)   NULL
);
CREATE INDEX ixZEBDischargeClearance_IdNum ON tbZEBDischargeClearance (IdNum);
CREATE INDEX ixZEBDischargeClearance_ClearDate ON tbZEBDischargeClearance (ClearDate);

-- ---------------------------------------------------------------------------
-- Rates and discount departments
-- ---------------------------------------------------------------------------

-- Price list of out-patient procedures for the office's OPS clients.  The rates screen
-- shows every column in this order, so the table has exactly these four.
CREATE TABLE tbZEBOPSRates (
    Code                VARCHAR(10)     NOT NULL PRIMARY KEY,
    Description         VARCHAR(150)    NOT NULL,
    Price               MONEY           NULL DEFAULT 0,   -- none yet for a newly listed procedure
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);

-- The departments of the counterpart computation: 11 room, 12 medicines, 13 supplies,
-- 14 procedures, 17 ER fee, 18 lithotripsy for in-patients; 112, 113, 114, 118 for
-- out-patients.  FractionColumn names the scheme rate that applies.
CREATE TABLE tbZEBDiscountDepartment (
    DeptCode            VARCHAR(5)      NOT NULL PRIMARY KEY,
    Department          VARCHAR(100)    NOT NULL,
    PatientMode         CHAR(3)         NOT NULL DEFAULT 'IPD',
    FractionColumn      VARCHAR(20)     NULL
);

-- Which revenue codes of the bill belong to a discount department.
CREATE TABLE tbZEBDepartmentRevenue (
    DeptCode            VARCHAR(5)      NOT NULL,
    RevenueID           VARCHAR(5)      NOT NULL,
    PRIMARY KEY (DeptCode, RevenueID)
);

-- ---------------------------------------------------------------------------
-- Report work table
-- ---------------------------------------------------------------------------

-- Filled by the ER census procedure for the census templates (one run per census date).
CREATE TABLE tbZEBERCensus (
    CensusDate          DATETIME        NOT NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    PatientName         VARCHAR(160)    NULL,
    AdmDate             DATETIME        NULL,
    DcrDate             DATETIME        NULL,
    PatientClass        CHAR(1)         NULL,
    ZEBNum              VARCHAR(20)     NULL,
    ZEBClassification   VARCHAR(2)      NULL,
    Category            VARCHAR(100)    NULL,
    Address             VARCHAR(300)    NULL,
    Age                 VARCHAR(10)     NULL,
    Sex                 CHAR(1)         NULL,
    DoctorName          VARCHAR(160)    NULL,
    Disposition         VARCHAR(2)      NULL,
    PRIMARY KEY (CensusDate, IdNum)
);

-- ---------------------------------------------------------------------------
-- Who saved a record last
-- ---------------------------------------------------------------------------

-- One row per record that a screen loads and saves whole (a patient's intake sheet and
-- assessment tool, an admission's assessment record, a class of the scheme, ...): a number
-- that every save raises, who saved and when. A screen keeps the number it loaded; a save
-- whose record was saved by someone else since is refused, naming them.
CREATE TABLE tbZEBRecordVersion (
    RecordKind          VARCHAR(20)     NOT NULL,
    RecordKey           VARCHAR(60)     NOT NULL,
    Version             INT             NOT NULL DEFAULT 0,
    EmployeeID          VARCHAR(20)     NULL,
    ChangedOn           DATETIME        NULL,
    Workstation         VARCHAR(50)     NULL,
    PRIMARY KEY (RecordKind, RecordKey)
);

-- The assessment tool's child questionnaire (form "A"), one answer a row, per admission.
-- Item names the question's box as the screen names it (txtATChildAns0, cmbATChild3,
-- chkATChild5, dtATChild1, or a grid cell mshATChild0.row.column); Answer is its text, the
-- choice's number, "1" for a ticked box or the date "mm/dd/yyyy".
CREATE TABLE tbZEBChildAnswers (
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    Item                VARCHAR(40)     NOT NULL,
    Answer              VARCHAR(2000)   NULL,
    PRIMARY KEY (IdNum, Item)
);

-- PATIENT_DATA: the hospital's patient master, admissions, out-patient and emergency
-- visits, and the hospital's own information.
--
-- An in-patient admission has a numeric admission number (tbPatient2); every other visit
-- (out-patient, emergency) has a number ending in a letter and lives in tbOutPatient,
-- emergency visits also in tbERMaster.  The patient class of an admission is "P" (pay) or
-- "S" (service): tbPatient2.PatientClass, tbOutPatient.PatientType,
-- tbERMaster.PatientClassification.

-- The hospital's own row (the program reads the first one).
CREATE TABLE tbHospitalInfo (
    HospitalCode        VARCHAR(10)     NOT NULL PRIMARY KEY,
    Company             VARCHAR(150)    NOT NULL,
    Address1            VARCHAR(250)    NOT NULL DEFAULT '',
    Address2            VARCHAR(250)    NULL,
    Title               VARCHAR(150)    NOT NULL DEFAULT '',
    TinNo               VARCHAR(30)     NOT NULL DEFAULT '',
    TelNum              VARCHAR(50)     NULL,
    MTSServerName       VARCHAR(50)     NOT NULL DEFAULT '',
    ClientName          VARCHAR(20)     NOT NULL DEFAULT ''
);

-- The patient master: one row per patient, with the office's case number and the current
-- classification and its validity (first day, last day).
-- Sex "M"/"F"; CivilStatus "1" single ... "7" annulled, anything else a child.
CREATE TABLE tbMaster (
    HospNum             VARCHAR(20)     NOT NULL PRIMARY KEY,
    LastName            VARCHAR(50)     NOT NULL,
    FirstName           VARCHAR(50)     NOT NULL DEFAULT '',
    MiddleName          VARCHAR(50)     NOT NULL DEFAULT '',
    Suffix              VARCHAR(10)     NULL,
    Sex                 CHAR(1)         NULL,
    CivilStatus         CHAR(1)         NULL,
    BirthDate           DATETIME        NULL,
    BirthPlace          VARCHAR(100)    NULL,
    ReligionID          VARCHAR(5)      NULL,
    Occupation          VARCHAR(100)    NULL,
    HouseStreet         VARCHAR(150)    NULL,
    Barangay            VARCHAR(100)    NULL,
    ZipCode             VARCHAR(10)     NULL,
    Town                VARCHAR(100)    NULL,
    Province            VARCHAR(100)    NULL,
    TelNum              VARCHAR(50)     NULL,
    Employer            VARCHAR(150)    NULL,
    EmployerAddress     VARCHAR(250)    NULL,
    PatientStatus       VARCHAR(50)     NULL,
    SSSGSIS             VARCHAR(30)     NULL,
    PhilHealthNum       VARCHAR(30)     NULL,
    ZEBNum              VARCHAR(20)     NULL,
    ZEBClassification   VARCHAR(2)      NULL,
    ZEBDiscountValidity DATETIME        NULL,
    ZEBDiscountExpiry   DATETIME        NULL,
    UserID              VARCHAR(20)     NULL,
    DateCreated         DATETIME        NOT NULL DEFAULT GETDATE(),
    DateModified        DATETIME        NULL
);
-- A name search finds the hospital numbers in the index itself (the office's own records
-- are then looked up by hospital number), in the order the finder lists them.
CREATE INDEX ixMaster_LastName ON tbMaster (LastName, FirstName, HospNum);
CREATE INDEX ixMaster_ZEBNum ON tbMaster (ZEBNum);
CREATE INDEX ixMaster_ZEBDiscountExpiry ON tbMaster (ZEBDiscountExpiry);

-- In-patient admissions.  AccountNum is the billing account charged (a company code, or the
-- hospital number for a personal account); OPDIdNum the out-patient or emergency visit
-- that led to the admission.  Disposition on discharge: "I" improved, "T" transferred,
-- "H" home against advice, "A" absconded, "E" expired.
CREATE TABLE tbPatient2 (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    AdmDate             DATETIME        NOT NULL DEFAULT GETDATE(),
    DcrDate             DATETIME        NULL,
    BillingDate         DATETIME        NULL,
    RoomID              VARCHAR(10)     NULL,
    PatientClass        CHAR(1)         NOT NULL DEFAULT 'P',
    AccountNum          VARCHAR(20)     NULL,
    DoctorID            VARCHAR(20)     NULL,
    ReferringDoctor     VARCHAR(100)    NULL,
    OPDIdNum            VARCHAR(20)     NULL,
    Age                 SMALLINT        NULL,
    NewAdmission        BIT             NOT NULL DEFAULT 1,
    Disposition         VARCHAR(2)      NULL,
    Remarks             VARCHAR(1000)   NULL,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixPatient2_HospNum ON tbPatient2 (HospNum);
CREATE INDEX ixPatient2_AdmDate ON tbPatient2 (AdmDate);
-- Discharge date first, then admission date: "in the hospital on a day" reads the admissions
-- not yet discharged and those discharged since, and checks the admission date in the index.
CREATE INDEX ixPatient2_DcrDate ON tbPatient2 (DcrDate, AdmDate);
CREATE INDEX ixPatient2_OPDIdNum ON tbPatient2 (OPDIdNum);

-- History of an in-patient admission (complaint, diagnoses, procedures).
CREATE TABLE tbPatientHistory (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    ChiefComplaint      VARCHAR(1000)   NULL,
    AdmittingDiagnosis  VARCHAR(1000)   NULL,
    AdmittingImpression VARCHAR(1000)   NULL,
    Procedures          VARCHAR(1000)   NULL,
    FinalDiagnosis      VARCHAR(1000)   NULL
);

-- Out-patient and emergency visits.  PatientType is the visit's class, "P" or "S".
CREATE TABLE tbOutPatient (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    AdmDate             DATETIME        NOT NULL DEFAULT GETDATE(),
    DcrDate             DATETIME        NULL,
    BillingDate         DATETIME        NULL,
    PatientType         CHAR(1)         NOT NULL DEFAULT 'P',
    AccountNum          VARCHAR(20)     NULL,
    DoctorID            VARCHAR(20)     NULL,
    Clinic              VARCHAR(10)     NULL,
    IsER                BIT             NOT NULL DEFAULT 0,
    Age                 SMALLINT        NULL,
    Remarks             VARCHAR(1000)   NULL,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixOutPatient_HospNum ON tbOutPatient (HospNum);
CREATE INDEX ixOutPatient_AdmDate ON tbOutPatient (AdmDate);
CREATE INDEX ixOutPatient_DcrDate ON tbOutPatient (DcrDate);

-- History of an out-patient or emergency visit.  Complaints are coded (the chief complaint
-- list of BUILD_FILE) in up to three IDs, plus free text; ChiefComplaints is never null so
-- that the joined complaint text stays readable.
CREATE TABLE tbOutPatientHistory (
    IDNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    ChiefComplaintID1   INT             NULL,
    ChiefComplaintID2   INT             NULL,
    ChiefComplaintID3   INT             NULL,
    ChiefComplaints     VARCHAR(1000)   NOT NULL DEFAULT '',
    AdmDiagnosis        VARCHAR(1000)   NULL,
    AdmImpression       VARCHAR(1000)   NULL,
    FinalDiagnosis      VARCHAR(1000)   NULL,
    Procedures          VARCHAR(1000)   NULL
);

-- Emergency-room visits.  Disposition: "1" discharged, "2" admitted, "3" transferred,
-- "4" absconded, "5" expired.
CREATE TABLE tbERMaster (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    AdmDate             DATETIME        NOT NULL DEFAULT GETDATE(),
    DcrDate             DATETIME        NULL,
    BillingDate         DATETIME        NULL,
    PatientClassification CHAR(1)       NOT NULL DEFAULT 'P',
    AccountNum          VARCHAR(20)     NULL,
    DoctorID            VARCHAR(20)     NULL,
    TriageNurse         VARCHAR(100)    NULL,
    Disposition         VARCHAR(2)      NULL,
    AdmittedIdNum       VARCHAR(20)     NULL,
    Age                 SMALLINT        NULL,
    Remarks             VARCHAR(1000)   NULL,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixERMaster_HospNum ON tbERMaster (HospNum);
CREATE INDEX ixERMaster_AdmDate ON tbERMaster (AdmDate);
CREATE INDEX ixERMaster_DcrDate ON tbERMaster (DcrDate, AdmDate);
-- The emergency visit that led to an admission (the billing's OPD-number match); most visits
-- lead to none, so only those that did are indexed.
CREATE INDEX ixERMaster_AdmittedIdNum ON tbERMaster (AdmittedIdNum, AdmDate) WHERE AdmittedIdNum IS NOT NULL;

-- Filled by the daily admission and discharge procedures for the census templates:
-- ReportType "A" admitted that day, "C" in the hospital at the end of that day, "D"
-- discharged that day; one run per report date and kind.
CREATE TABLE tbAdmCensus (
    ReportDate          DATETIME        NOT NULL,
    ReportType          CHAR(1)         NOT NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    PatientName         VARCHAR(160)    NULL,
    Address             VARCHAR(300)    NULL,
    Age                 SMALLINT        NULL,
    Sex                 CHAR(1)         NULL,
    AdmDate             DATETIME        NULL,
    DcrDate             DATETIME        NULL,
    RoomID              VARCHAR(10)     NULL,
    PatientClass        CHAR(1)         NULL,
    AccountNum          VARCHAR(20)     NULL,
    DoctorName          VARCHAR(160)    NULL,
    Disposition         VARCHAR(2)      NULL,
    ZEBNum              VARCHAR(20)     NULL,
    ZEBClassification   VARCHAR(2)      NULL,
    PRIMARY KEY (ReportDate, ReportType, IdNum)
);

-- Filled by the patient data sheet procedure for the data sheet template.
CREATE TABLE tbAdmPatientDataSheet (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    PatientName         VARCHAR(160)    NULL,
    Address             VARCHAR(300)    NULL,
    BirthDate           DATETIME        NULL,
    BirthPlace          VARCHAR(100)    NULL,
    Age                 SMALLINT        NULL,
    Sex                 CHAR(1)         NULL,
    CivilStatus         VARCHAR(20)     NULL,
    Religion            VARCHAR(50)     NULL,
    Occupation          VARCHAR(100)    NULL,
    Employer            VARCHAR(150)    NULL,
    TelNum              VARCHAR(50)     NULL,
    AdmDate             DATETIME        NULL,
    RoomID              VARCHAR(10)     NULL,
    DoctorName          VARCHAR(160)    NULL,
    ChiefComplaint      VARCHAR(1000)   NULL,
    AdmittingDiagnosis  VARCHAR(1000)   NULL,
    AccountNum          VARCHAR(20)     NULL,
    Company             VARCHAR(150)    NULL,
    PatientClass        CHAR(1)         NULL,
    PrintedDate         DATETIME        NOT NULL DEFAULT GETDATE()
);

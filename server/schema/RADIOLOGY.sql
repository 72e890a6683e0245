-- RADIOLOGY: the imaging department's register of patients and their requests.
-- Radiology registers each admission or visit it serves with the patient's class at the
-- time of registration ("P" pay, "S" service), which the social-service office consults
-- before classifying a patient.

CREATE TABLE tbRadioPatient (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    PatientClass        CHAR(1)         NOT NULL DEFAULT 'P',
    RoomID              VARCHAR(10)     NULL,
    RegistrationDate    DATETIME        NOT NULL DEFAULT GETDATE(),
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixRadioPatient_HospNum ON tbRadioPatient (HospNum);

-- Exam requests.  RevenueID is the centre (XR, US, CT, ...), ExamID the item of its price
-- list.  Status: "R" requested, "D" done, "C" cancelled.
CREATE TABLE tbRadioRequest (
    RequestID           INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    RevenueID           VARCHAR(5)      NOT NULL,
    ExamID              VARCHAR(20)     NOT NULL,
    RequestDate         DATETIME        NOT NULL DEFAULT GETDATE(),
    DoctorID            VARCHAR(20)     NULL,
    ChargeSlip          VARCHAR(20)     NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    Status              CHAR(1)         NOT NULL DEFAULT 'R',
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixRadioRequest_IdNum ON tbRadioRequest (IdNum);
CREATE INDEX ixRadioRequest_RequestDate ON tbRadioRequest (RequestDate);

-- The reading of a request.
CREATE TABLE tbRadioResult (
    RequestID           INT             NOT NULL PRIMARY KEY,
    Findings            VARCHAR(4000)   NULL,
    Impression          VARCHAR(2000)   NULL,
    RadiologistID       VARCHAR(20)     NULL,
    ResultDate          DATETIME        NOT NULL DEFAULT GETDATE()
);

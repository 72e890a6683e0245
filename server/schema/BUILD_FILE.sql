-- BUILD_FILE: the hospital's master files: revenue codes and the price lists of each
-- revenue centre, rooms, doctors, employees and their log-on credentials, departments,
-- religions, addresses and the chief complaint list.
--
-- Room classes of the price lists: A OPD, B ward, C private, D and E suites.
-- QFSType of a priced item: "0" no discount, "1" use the patient's classification,
-- "2" fixed 20%, "3" the item's own QFSRate (a fraction of 1).

-- Revenue codes (cost centres).  Rwith "Y" when the centre has its own item list;
-- MedicareType groups the code for PHIC ("1" room and board, "2" drugs and medicines,
-- "3" laboratory/x-ray/others, "4" operating room, "5" professional fees);
-- DiscountGroup the office's discount kind: "R" room, "S" supplies, "M" medicines,
-- "P" procedures, "F" professional fees, "" none.
CREATE TABLE tbCoRevenueCode (
    RevenueID           VARCHAR(5)      NOT NULL PRIMARY KEY,
    ItemName            VARCHAR(100)    NOT NULL,
    Rwith               CHAR(1)         NOT NULL DEFAULT 'N',
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A',
    MedicareType        CHAR(1)         NULL,
    DiscountGroup       CHAR(1)         NOT NULL DEFAULT '',
    LGRP                VARCHAR(5)      NULL,
    DrCr                CHAR(1)         NOT NULL DEFAULT 'D'
);
CREATE INDEX ixCoRevenueCode_ItemName ON tbCoRevenueCode (ItemName);

-- Price lists of the exam centres, one table per centre, all built alike.
CREATE TABLE tbCoXrayExam (
    XrayExamID          VARCHAR(20)     NOT NULL PRIMARY KEY,
    XrayExam            VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoXrayExam_Name ON tbCoXrayExam (XrayExam);

CREATE TABLE tbCoUltraExam (
    UltraExamID         VARCHAR(20)     NOT NULL PRIMARY KEY,
    UltraExam           VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoUltraExam_Name ON tbCoUltraExam (UltraExam);

CREATE TABLE tbCoCTExam (
    CTExamID            VARCHAR(20)     NOT NULL PRIMARY KEY,
    CTExam              VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoCTExam_Name ON tbCoCTExam (CTExam);

CREATE TABLE tbCoLabExam (
    LabExamID           VARCHAR(20)     NOT NULL PRIMARY KEY,
    LabExam             VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoLabExam_Name ON tbCoLabExam (LabExam);

CREATE TABLE tbCoHSExam (
    HSExamID            VARCHAR(20)     NOT NULL PRIMARY KEY,
    HSExam              VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoHSExam_Name ON tbCoHSExam (HSExam);

CREATE TABLE tbCoNucExam (
    NucExamID           VARCHAR(20)     NOT NULL PRIMARY KEY,
    NucExam             VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoNucExam_Name ON tbCoNucExam (NucExam);

CREATE TABLE tbCoPTExam (
    PTExamID            VARCHAR(20)     NOT NULL PRIMARY KEY,
    PTExam              VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoPTExam_Name ON tbCoPTExam (PTExam);

CREATE TABLE tbCoRTSExam (
    RTSExamID           VARCHAR(20)     NOT NULL PRIMARY KEY,
    RTSExam             VARCHAR(200)    NOT NULL,
    SectionID           VARCHAR(10)     NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoRTSExam_Name ON tbCoRTSExam (RTSExam);

-- Priced items of every other revenue centre; OthersectionID is the centre's revenue code.
CREATE TABLE tbCoOtherRevenue (
    OthersectionID      VARCHAR(10)     NOT NULL,
    OtherRevenueID      VARCHAR(20)     NOT NULL,
    OtherRevenue        VARCHAR(200)    NOT NULL,
    RateA               MONEY           NOT NULL DEFAULT 0,
    RateB               MONEY           NOT NULL DEFAULT 0,
    RateC               MONEY           NOT NULL DEFAULT 0,
    RateD               MONEY           NOT NULL DEFAULT 0,
    RateE               MONEY           NOT NULL DEFAULT 0,
    FixRate             BIT             NOT NULL DEFAULT 0,
    QFSType             CHAR(1)         NOT NULL DEFAULT '1',
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0,
    RecordStatus        CHAR(1)         NOT NULL DEFAULT 'A',
    PRIMARY KEY (OthersectionID, OtherRevenueID)
);
CREATE INDEX ixCoOtherRevenue_ID ON tbCoOtherRevenue (OtherRevenueID);
CREATE INDEX ixCoOtherRevenue_Name ON tbCoOtherRevenue (OtherRevenue);

-- Coded chief complaints of out-patient and emergency visits (server function
-- fn_GetChiefComplaint).
CREATE TABLE tbChiefComplaint (
    ChiefComplaintID    INT             NOT NULL PRIMARY KEY,
    Description         VARCHAR(200)    NOT NULL
);

-- Rooms and their class and daily rate.  WardType "B" basic, "N" non-basic.
CREATE TABLE tbCoRoom (
    RoomID              VARCHAR(10)     NOT NULL PRIMARY KEY,
    RoomClass           CHAR(1)         NOT NULL DEFAULT 'B',
    Station             VARCHAR(20)     NULL,
    WardType            CHAR(1)         NOT NULL DEFAULT 'B',
    RoomRate            MONEY           NOT NULL DEFAULT 0,
    Beds                SMALLINT        NOT NULL DEFAULT 1,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);

-- Doctors (attending, referring; ItemID of professional-fee lines).
CREATE TABLE tbCoDoctor (
    DoctorID            VARCHAR(20)     NOT NULL PRIMARY KEY,
    LastName            VARCHAR(50)     NOT NULL,
    FirstName           VARCHAR(50)     NOT NULL DEFAULT '',
    MiddleName          VARCHAR(50)     NOT NULL DEFAULT '',
    Specialization      VARCHAR(100)    NULL,
    LisenceNumber       VARCHAR(30)     NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoDoctor_LastName ON tbCoDoctor (LastName);

CREATE TABLE tbCoReligion (
    ReligionID          VARCHAR(5)      NOT NULL PRIMARY KEY,
    Description         VARCHAR(50)     NOT NULL
);

-- Towns and provinces by zip code (the address search).
CREATE TABLE tbCoAddress (
    ZipCode             VARCHAR(10)     NOT NULL PRIMARY KEY,
    Town                VARCHAR(100)    NOT NULL,
    Province            VARCHAR(100)    NOT NULL
);
CREATE INDEX ixCoAddress_Town ON tbCoAddress (Town);

CREATE TABLE tbCoDepartment (
    DeptCode            VARCHAR(10)     NOT NULL PRIMARY KEY,
    Department          VARCHAR(100)    NOT NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A'
);

-- Employees, and the user store of the log-on: an employee with a PasswordHash may log on
-- under his department (DeptCode, "ZEB" for the social-service office).  The password is
-- kept only as an Argon2id hash text; Rights is a text of right codes ("A" supervisor).
-- FailedAttempts counts failed log-ons since the last good one; LockedUntil blocks log-on
-- until that time.  LisenceNumber is the social worker's professional licence.
CREATE TABLE tbCoEmployee (
    EmployeeID          VARCHAR(20)     NOT NULL PRIMARY KEY,
    LastName            VARCHAR(50)     NOT NULL,
    FirstName           VARCHAR(50)     NOT NULL DEFAULT '',
    MiddleName          VARCHAR(50)     NOT NULL DEFAULT '',
    EmployeeName        VARCHAR(160)    NOT NULL,
    DeptCode            VARCHAR(10)     NOT NULL,
    Position            VARCHAR(100)    NULL,
    LisenceNumber       VARCHAR(30)     NULL,
    Rights              VARCHAR(50)     NOT NULL DEFAULT '',
    PasswordHash        VARCHAR(255)    NULL,
    FailedAttempts      INT             NOT NULL DEFAULT 0,
    LockedUntil         DATETIME        NULL,
    LastLogOn           DATETIME        NULL,
    PasswordChanged     DATETIME        NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A',
    DateCreated         DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixCoEmployee_Dept ON tbCoEmployee (DeptCode, Status);
CREATE INDEX ixCoEmployee_LastName ON tbCoEmployee (LastName);
CREATE INDEX ixCoEmployee_EmployeeName ON tbCoEmployee (EmployeeName);

-- Every log-on attempt, good or failed.
CREATE TABLE tbCoLogonAudit (
    AuditID             INT             IDENTITY(1,1) PRIMARY KEY,
    EmployeeID          VARCHAR(20)     NOT NULL,
    DeptCode            VARCHAR(10)     NULL,
    AttemptDate         DATETIME        NOT NULL DEFAULT GETDATE(),
    Success             BIT             NOT NULL DEFAULT 0,
    WorkStation         VARCHAR(50)     NULL,
    Reason              VARCHAR(200)    NULL
);
CREATE INDEX ixCoLogonAudit_Employee ON tbCoLogonAudit (EmployeeID, AttemptDate);

-- BILLING: bills and their revenue lines, payments, Medicare (PHIC) shares, discounts,
-- HMO shares, companies and accounts, sponsor (CDF) funds, the patient accounts
-- receivable (PARS) ledger and account partitions, and the users' log-in records.
--
-- A bill line carries a revenue code (RevenueID, BUILD_FILE..tbCoRevenueCode): RA room;
-- XS CU UU RU CS KS OS supplies; RN PH RM XD CN UM medicines; LB PA NU NE XR CT UL HS PT
-- DI OR procedures; MD professional fees (ItemID = the doctor); QF the social-service
-- office's discount lines (RefNum = the case number).

-- Companies, HMOs, sponsors and government agencies that carry patients' bills.
-- CompanyType: "C" company, "H" HMO, "S" sponsor (CDF), "G" government.
CREATE TABLE tbCompany (
    CompanyID           VARCHAR(20)     NOT NULL PRIMARY KEY,
    Company             VARCHAR(150)    NOT NULL,
    Address             VARCHAR(250)    NULL,
    TelNum              VARCHAR(50)     NULL,
    ContactPerson       VARCHAR(100)    NULL,
    CompanyType         CHAR(1)         NOT NULL DEFAULT 'C',
    CreditLimit         MONEY           NOT NULL DEFAULT 0,
    Status              CHAR(1)         NOT NULL DEFAULT 'A',
    DateCreated         DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixCompany_Company ON tbCompany (Company);

-- Revenue lines of in-patient bills (numeric admission numbers).
-- DrCr "D" charge, "C" credit; LGRP the ledger group.
CREATE TABLE tbBillDailyBill (
    BillID              INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    RevenueID           VARCHAR(5)      NOT NULL,
    ItemID              VARCHAR(20)     NULL,
    Description         VARCHAR(200)    NULL,
    Quantity            NUMERIC(12,2)   NOT NULL DEFAULT 1,
    Amount              MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    RefNum              VARCHAR(20)     NULL,
    ChargeSlip          VARCHAR(20)     NULL,
    DrCr                CHAR(1)         NOT NULL DEFAULT 'D',
    LGRP                VARCHAR(5)      NULL,
    RoomID              VARCHAR(10)     NULL,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixBillDailyBill_IdNum ON tbBillDailyBill (IdNum, RevenueID);
CREATE INDEX ixBillDailyBill_RefNum ON tbBillDailyBill (RefNum) WHERE RefNum IS NOT NULL;

-- Revenue lines of out-patient and emergency bills, built like the in-patient lines.
CREATE TABLE tbBillOPDailyOut (
    BillID              INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    RevenueID           VARCHAR(5)      NOT NULL,
    ItemID              VARCHAR(20)     NULL,
    Description         VARCHAR(200)    NULL,
    Quantity            NUMERIC(12,2)   NOT NULL DEFAULT 1,
    Amount              MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    RefNum              VARCHAR(20)     NULL,
    ChargeSlip          VARCHAR(20)     NULL,
    DrCr                CHAR(1)         NOT NULL DEFAULT 'D',
    LGRP                VARCHAR(5)      NULL,
    RoomID              VARCHAR(10)     NULL,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixBillOPDailyOut_IdNum ON tbBillOPDailyOut (IdNum, RevenueID);
CREATE INDEX ixBillOPDailyOut_RefNum ON tbBillOPDailyOut (RefNum) WHERE RefNum IS NOT NULL;

-- Payments received on a bill (ItemID names the doctor for a professional-fee payment).
CREATE TABLE tbBillPayment (
    PaymentID           INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    ORNum               VARCHAR(20)     NULL,
    PaymentDate         DATETIME        NOT NULL DEFAULT GETDATE(),
    AccountNum          VARCHAR(20)     NULL,
    RevenueID           VARCHAR(5)      NULL,
    ItemID              VARCHAR(20)     NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixBillPayment_IdNum ON tbBillPayment (IdNum);
CREATE INDEX ixBillPayment_PaymentDate ON tbBillPayment (PaymentDate);

-- Medicare (PHIC) shares of a bill.  MedicareType: "1" room and board, "2" drugs and
-- medicines, "3" laboratory, x-ray and others, "4" operating room, "5" professional fees.
CREATE TABLE tbBillMedicareShare (
    ShareID             INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    MedicareType        CHAR(1)         NOT NULL,
    RevenueID           VARCHAR(5)      NULL,
    ItemID              VARCHAR(20)     NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    ClaimNum            VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixBillMedicareShare_IdNum ON tbBillMedicareShare (IdNum, MedicareType);

-- Scratch table of the discount computation: one row per revenue code of the bill being
-- computed.  The computation in progress is the one of IdNum (with its out-patient visit
-- OPDIdNum); its bill lines are in tbBillWorkLine under the work key 'DISCOUNT'.
CREATE TABLE tbDummyDiscountTable (
    RevenueID           VARCHAR(5)      NOT NULL PRIMARY KEY,
    Department          VARCHAR(100)    NULL,
    ActualCharges       MONEY           NOT NULL DEFAULT 0,
    Medicare            MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    IdNum               VARCHAR(20)     NULL,
    OPDIdNum            VARCHAR(20)     NULL
);

-- A patient's computed discount per revenue code, kept under its discount code ("QF" for
-- the social-service office).  LoadMode 1 by classification, 2 by special arrangement.
CREATE TABLE tbBillComputedDiscount (
    ComputedID          INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    OPDIdNum            VARCHAR(20)     NULL,
    DiscountCode        VARCHAR(5)      NOT NULL DEFAULT 'QF',
    RevenueID           VARCHAR(5)      NOT NULL,
    Department          VARCHAR(100)    NULL,
    ActualCharges       MONEY           NOT NULL DEFAULT 0,
    Medicare            MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    LoadMode            TINYINT         NOT NULL DEFAULT 1,
    ZEBClassification   VARCHAR(2)      NULL,
    RefNum              VARCHAR(20)     NULL,
    UserID              VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixBillComputedDiscount_IdNum ON tbBillComputedDiscount (IdNum, DiscountCode);

-- Work table of the billing procedures: the lines of one bill (or of an in-patient bill with
-- its out-patient visit) gathered from tbBillDailyBill / tbBillOPDailyOut, with credits as
-- negative amounts and the revenue code's Medicare type and discount group, and, for the
-- discount computation, the QFS setting of the priced item.  LineKind "H" hospital charge,
-- "F" professional fee, "Q" a discount line (the office's "QF" lines and any other credit
-- revenue code; ItemID names the revenue code it discounts).  WorkKey names the run: the
-- discount computation keeps its lines under 'DISCOUNT' (one computation at a time, like
-- tbDummyDiscountTable); every other procedure uses its own key and clears it before it ends.
CREATE TABLE tbBillWorkLine (
    WorkLineID          INT             IDENTITY(1,1) PRIMARY KEY,
    WorkKey             VARCHAR(60)     NOT NULL,
    IdNum               VARCHAR(20)     NOT NULL,
    RevenueID           VARCHAR(5)      NOT NULL,
    ItemID              VARCHAR(20)     NULL,
    Description         VARCHAR(200)    NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    LGRP                VARCHAR(5)      NULL,
    LineKind            CHAR(1)         NOT NULL DEFAULT 'H',
    MedicareType        CHAR(1)         NOT NULL DEFAULT '',
    DiscountGroup       CHAR(1)         NOT NULL DEFAULT '',
    QFSType             CHAR(1)         NULL,
    QFSRate             NUMERIC(9,4)    NOT NULL DEFAULT 0
);
CREATE INDEX ixBillWorkLine_Key ON tbBillWorkLine (WorkKey, RevenueID);

-- A negotiated-counterpart arrangement recorded by billing for an admission.
CREATE TABLE tbBillSpecialArrangement (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NULL,
    IsSpecial           BIT             NOT NULL DEFAULT 0,
    NC                  MONEY           NOT NULL DEFAULT 0,
    Remarks             VARCHAR(1000)   NULL,
    UserID              VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE()
);

-- HMO/company shares entered on the bill breakdown, per bill line.
-- LineType "H" hospital charge, "P" professional fee.
CREATE TABLE tbBillHMO (
    HMOID               INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    LineType            CHAR(1)         NOT NULL DEFAULT 'H',
    RevenueID           VARCHAR(5)      NOT NULL,
    ItemID              VARCHAR(20)     NULL,
    Description         VARCHAR(200)    NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    PHIC                MONEY           NOT NULL DEFAULT 0,
    HMO                 MONEY           NOT NULL DEFAULT 0,
    Excess              MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    DrCr                CHAR(1)         NULL,
    LGRP                VARCHAR(5)      NULL,
    Payment             MONEY           NOT NULL DEFAULT 0,
    MedicareType        CHAR(1)         NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixBillHMO_IdNum ON tbBillHMO (IdNum);

-- ---------------------------------------------------------------------------
-- Sponsor (CDF) funds
-- ---------------------------------------------------------------------------

-- A sponsor's fund account.
CREATE TABLE tbCDFAccount (
    CDFAccountNum       VARCHAR(20)     NOT NULL PRIMARY KEY,
    CompanyID           VARCHAR(20)     NOT NULL,
    Description         VARCHAR(200)    NULL,
    FundAmount          MONEY           NOT NULL DEFAULT 0,
    Validity            DATETIME        NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A',
    DateCreated         DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixCDFAccount_CompanyID ON tbCDFAccount (CompanyID);

-- A sponsor's allocation to a patient (and to one admission of the patient).
CREATE TABLE tbCDFAllocation (
    AllocationID        INT             IDENTITY(1,1) PRIMARY KEY,
    CDFAccountNum       VARCHAR(20)     NOT NULL,
    CompanyID           VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    IdNum               VARCHAR(20)     NULL,
    RefNum              VARCHAR(20)     NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    Validity            DATETIME        NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A',
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixCDFAllocation_HospNum ON tbCDFAllocation (HospNum);
CREATE INDEX ixCDFAllocation_IdNum ON tbCDFAllocation (IdNum);

-- Charges paid from a sponsor's allocation.
CREATE TABLE tbCDFTransaction (
    TransID             INT             IDENTITY(1,1) PRIMARY KEY,
    CDFAccountNum       VARCHAR(20)     NOT NULL,
    CompanyID           VARCHAR(20)     NOT NULL,
    HospNum             VARCHAR(20)     NOT NULL,
    IdNum               VARCHAR(20)     NULL,
    RevenueID           VARCHAR(5)      NULL,
    ItemID              VARCHAR(20)     NULL,
    Description         VARCHAR(200)    NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    ChargeSlip          VARCHAR(20)     NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    RoomID              VARCHAR(10)     NULL,
    RefNum              VARCHAR(20)     NULL,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixCDFTransaction_Sponsor ON tbCDFTransaction (HospNum, CDFAccountNum);
CREATE INDEX ixCDFTransaction_TransDate ON tbCDFTransaction (TransDate);

-- ---------------------------------------------------------------------------
-- Patient accounts receivable (PARS)
-- ---------------------------------------------------------------------------

-- One account per admission: who is billed, the totals, and whether it is split among
-- several companies.
CREATE TABLE tbparsmaster (
    IdNum               VARCHAR(20)     NOT NULL PRIMARY KEY,
    HospNum             VARCHAR(20)     NOT NULL,
    AccountNum          VARCHAR(20)     NULL,
    HospBill            MONEY           NOT NULL DEFAULT 0,
    ProfFee             MONEY           NOT NULL DEFAULT 0,
    IsMultiple          BIT             NOT NULL DEFAULT 0,
    BillingDate         DATETIME        NULL,
    Status              CHAR(1)         NOT NULL DEFAULT 'A',
    UserID              VARCHAR(20)     NULL,
    DateModified        DATETIME        NULL
);
CREATE INDEX ixparsmaster_HospNum ON tbparsmaster (HospNum);

-- Ledger entries of an admission's accounts; an entry with an invoice number has been
-- invoiced to its account.
CREATE TABLE tbparsledger (
    LedgerID            INT             IDENTITY(1,1) PRIMARY KEY,
    IDNum               VARCHAR(20)     NOT NULL,
    AccountNum          VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    RefNum              VARCHAR(20)     NULL,
    InvoiceNum          VARCHAR(20)     NULL,
    Debit               MONEY           NOT NULL DEFAULT 0,
    Credit              MONEY           NOT NULL DEFAULT 0,
    Remarks             VARCHAR(500)    NULL,
    UserID              VARCHAR(20)     NULL
);
CREATE INDEX ixparsledger_IDNum ON tbparsledger (IDNum);
CREATE INDEX ixparsledger_InvoiceNum ON tbparsledger (InvoiceNum);

-- The accounts among which an admission's bill is split: the primary account
-- (IsPrimary = 1) and up to five partitions.
CREATE TABLE tbPARSMultipleCompany (
    IdNum               VARCHAR(20)     NOT NULL,
    AccountNum          VARCHAR(20)     NOT NULL,
    PartitionNo         TINYINT         NOT NULL DEFAULT 0,
    IsPrimary           BIT             NOT NULL DEFAULT 0,
    Amount              MONEY           NOT NULL DEFAULT 0,
    HospBill            MONEY           NOT NULL DEFAULT 0,
    ProfFee             MONEY           NOT NULL DEFAULT 0,
    UserID              VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    PRIMARY KEY (IdNum, AccountNum)
);

-- Doctors' fees moved from the primary account to a partition.
CREATE TABLE tbPARSAccountProfFee (
    IdNum               VARCHAR(20)     NOT NULL,
    AccountNum          VARCHAR(20)     NOT NULL,
    DoctorID            VARCHAR(20)     NOT NULL,
    PrimaryAccountNum   VARCHAR(20)     NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    UserID              VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    PRIMARY KEY (IdNum, AccountNum, DoctorID)
);

-- Who saved or reset an admission's account split, and when.  Action "S" saved, "R" reset.
CREATE TABLE tbPARSPartitionLog (
    LogID               INT             IDENTITY(1,1) PRIMARY KEY,
    IdNum               VARCHAR(20)     NOT NULL,
    Action              CHAR(1)         NOT NULL,
    Accounts            VARCHAR(200)    NULL,
    UserID              VARCHAR(20)     NULL,
    TransDate           DATETIME        NOT NULL DEFAULT GETDATE()
);
CREATE INDEX ixPARSPartitionLog_IdNum ON tbPARSPartitionLog (IdNum);

-- Filled by the summarized statement-of-account procedure for its template, one run per
-- admission and user.
CREATE TABLE tbPARSSOA (
    IdNum               VARCHAR(20)     NOT NULL,
    UserID              VARCHAR(20)     NOT NULL,
    LineNo              INT             NOT NULL,
    GroupName           VARCHAR(100)    NULL,
    MedicareType        CHAR(1)         NULL,
    RevenueID           VARCHAR(5)      NULL,
    Description         VARCHAR(200)    NULL,
    Amount              MONEY           NOT NULL DEFAULT 0,
    Discount            MONEY           NOT NULL DEFAULT 0,
    PHIC                MONEY           NOT NULL DEFAULT 0,
    HMO                 MONEY           NOT NULL DEFAULT 0,
    Payment             MONEY           NOT NULL DEFAULT 0,
    Excess              MONEY           NOT NULL DEFAULT 0,
    PRIMARY KEY (IdNum, UserID, LineNo)
);

-- What a user may do on a financial screen (FormType "2" = account partition).
CREATE TABLE tbFinancialUserSettings (
    UserID              VARCHAR(20)     NOT NULL,
    FormType            VARCHAR(5)      NOT NULL,
    ResetPartation      BIT             NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, FormType)
);

-- One row per log-on session; LogOutDate stays empty while the session is open.  Screens
-- append what the user did to Remarks.
CREATE TABLE tbBilling_UserLogin (
    LoginID             INT             IDENTITY(1,1) PRIMARY KEY,
    EmployeeID          VARCHAR(20)     NOT NULL,
    DeptCode            VARCHAR(10)     NULL,
    WorkStation         VARCHAR(50)     NULL,
    LogInDate           DATETIME        NOT NULL DEFAULT GETDATE(),
    LogOutDate          DATETIME        NULL,
    Remarks             VARCHAR(4000)   NULL
);
CREATE INDEX ixBilling_UserLogin_Employee ON tbBilling_UserLogin (EmployeeID, LogOutDate);

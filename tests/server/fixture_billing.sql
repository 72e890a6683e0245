-- The hospital's bills, price lists, accounts and sponsor funds for the procedure scenarios.
-- Loaded after fixture.sql (the patients and their admissions).
--
-- Bills (tbBillDailyBill for admissions, tbBillOPDailyOut for visits):
--   2400001 (000001)  a line in every revenue code: hospital charges 43,200.00 (room 5,000,
--                     supplies 2,000, medicines 4,000 after a 200 return, procedures 32,200),
--                     professional fees 9,000 (D0045 6,000, D0046 3,000); Medicare shares by
--                     category and pinned to a revenue code or a doctor; two payments.
--   2400002 (000002)  a bill whose discount is already computed and written as "QF" lines;
--                     a special arrangement with NC 1,500; stored HMO shares.
--   2400003 (000003)  split between C0042 and the HMO C0043, the primary's share invoiced.
--   2400004 (000004)  split between the patient's own account and C0042, nothing invoiced.
--   2400005 (000005)  no charges at all.
--   2400101B (000006) an out-patient bill; 2400201B (000009) an emergency bill.
--   2400109B          the out-patient lines of a visit that scenarios link to 2400001.
-- Exam price lists: every centre of the exam discount screen, with each QFS type and an
-- inactive item.  Sponsors: CDF-0007 (MAYOR'S OFFICE) allocated to 2400001 with charges
-- paid from it; CDF-0008 allocated to 2400101B, expired; a cancelled allocation.

-- ---------------------------------------------------------------------------
-- The base hospital's rows these scenarios rely on, when fixture.sql does not give them.
-- ---------------------------------------------------------------------------
IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster WHERE HospNum = '000001')
    INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES
    ('000001', 'DELA PAZ', 'ROSARIO', 'M', 'F'), ('000002', 'BAUTISTA', 'RAMON', 'C', 'M'),
    ('000003', 'GARCIA', 'LUZ', 'T', 'F'), ('000004', 'MENDOZA', 'CARLOS', 'A', 'M'),
    ('000005', 'VILLANUEVA', 'ELENA', 'R', 'F'), ('000006', 'AQUINO', 'JOSE', 'P', 'M'),
    ('000007', 'RAMOS', 'TERESA', 'L', 'F'), ('000008', 'CASTILLO', 'MIGUEL', 'S', 'M'),
    ('000009', 'FLORES', 'ANGELA', 'D', 'F'), ('000010', 'TORRES', 'ANDRES', 'B', 'M')
IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '2400001')
    INSERT INTO PATIENT_DATA..tbPatient2 (IdNum, HospNum, AdmDate, RoomID, PatientClass, AccountNum) VALUES
    ('2400001', '000001', '12/01/2026 08:00', 'W3-12', 'S', '000001'),
    ('2400002', '000002', '12/02/2026 08:00', 'W2-01', 'S', '000002'),
    ('2400003', '000003', '12/03/2026 08:00', 'W2-02', 'P', 'C0042'),
    ('2400004', '000004', '12/04/2026 08:00', 'W2-03', 'P', '000004'),
    ('2400005', '000005', '12/05/2026 08:00', 'W2-04', 'P', '000005')
IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = '2400101B')
    INSERT INTO PATIENT_DATA..tbOutPatient (IdNum, HospNum, AdmDate, PatientType, AccountNum, IsER) VALUES
    ('2400101B', '000006', '12/06/2026 09:00', 'S', '000006', 0),
    ('2400102B', '000007', '12/07/2026 09:00', 'P', '000007', 0),
    ('2400103B', '000008', '12/08/2026 09:00', 'P', '000008', 0)
IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE IdNum = '2400201B')
    INSERT INTO PATIENT_DATA..tbERMaster (IdNum, HospNum, AdmDate, PatientClassification, AccountNum) VALUES
    ('2400201B', '000009', '12/09/2026 22:00', 'S', '000009'),
    ('2400202B', '000010', '12/10/2026 23:00', 'P', '000010')

-- ---------------------------------------------------------------------------
-- BUILD_FILE: revenue codes, doctors, exam price lists
-- ---------------------------------------------------------------------------
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Rwith, RecordStatus, MedicareType, DiscountGroup, LGRP, DrCr) VALUES
('RA', 'ROOM AND BOARD', 'N', 'A', '1', 'R', 'RB', 'D'),
('XS', 'X-RAY SUPPLIES', 'N', 'A', '2', 'S', 'SU', 'D'),
('CU', 'CENTRAL SUPPLY', 'N', 'A', '2', 'S', 'SU', 'D'),
('UU', 'UROLOGY SUPPLIES', 'N', 'A', '2', 'S', 'SU', 'D'),
('RU', 'RADIOLOGY SUPPLIES', 'N', 'A', '2', 'S', 'SU', 'D'),
('CS', 'CSR SUPPLIES', 'N', 'A', '2', 'S', 'SU', 'D'),
('KS', 'DIALYSIS SUPPLIES', 'N', 'A', '2', 'S', 'SU', 'D'),
('OS', 'OR SUPPLIES', 'N', 'A', '2', 'S', 'SU', 'D'),
('RN', 'RENAL MEDICINES', 'N', 'A', '2', 'M', 'DM', 'D'),
('PH', 'PHARMACY', 'N', 'A', '2', 'M', 'DM', 'D'),
('RM', 'RADIOLOGY MEDICINES', 'N', 'A', '2', 'M', 'DM', 'D'),
('XD', 'X-RAY DRUGS', 'N', 'A', '2', 'M', 'DM', 'D'),
('CN', 'CANCER CENTER MEDICINES', 'N', 'A', '2', 'M', 'DM', 'D'),
('UM', 'UROLOGY MEDICINES', 'N', 'A', '2', 'M', 'DM', 'D'),
('LB', 'LABORATORY', 'Y', 'A', '3', 'P', 'AS', 'D'),
('PA', 'PULMONARY (RTS)', 'Y', 'A', '3', 'P', 'AS', 'D'),
('NU', 'NUCLEAR MEDICINE', 'Y', 'A', '3', 'P', 'AS', 'D'),
('NE', 'NEUROLOGY', 'Y', 'A', '3', 'P', 'AS', 'D'),
('XR', 'X-RAY', 'Y', 'A', '3', 'P', 'AS', 'D'),
('CT', 'CT-SCAN', 'Y', 'A', '3', 'P', 'AS', 'D'),
('UL', 'UROLOGY (LITHOTRIPSY)', 'Y', 'A', '3', 'P', 'AS', 'D'),
('HS', 'HEART STATION', 'Y', 'A', '3', 'P', 'AS', 'D'),
('PT', 'PHYSICAL THERAPY', 'Y', 'A', '3', 'P', 'AS', 'D'),
('DI', 'DIALYSIS', 'Y', 'A', '3', 'P', 'AS', 'D'),
('OR', 'OPERATING ROOM', 'Y', 'A', '4', 'P', 'OR', 'D'),
('US', 'ULTRASOUND', 'Y', 'A', '3', 'P', 'AS', 'D'),
('DH', 'DENTAL HEALTH', 'Y', 'I', '3', 'P', 'AS', 'D'),
('MD', 'PROFESSIONAL FEE', 'N', 'A', '5', 'F', 'PF', 'D'),
('QF', 'SOCIAL SERVICE DISCOUNT', 'N', 'A', NULL, '', 'DS', 'C')

INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization) VALUES
('D0045', 'DELA CRUZ', 'JUAN', 'O''BRIEN', 'NEPHROLOGY'),
('D0046', 'REYES', 'ANA', 'MARIA', 'INTERNAL MEDICINE'),
('D0047', 'SANTOS', 'PEDRO', '', 'SURGERY')

-- QFSType: 0 no discount, 1 the patient's classification, 2 fixed 20%, 3 the item's QFSRate.
INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('XR0012', 'CHEST PA', 'XR1', 500, 550, 600, 700, 800, 0, '3', 0.15, 'A'),
('XR0013', 'CHEST LATERAL', 'XR1', 450, 500, 550, 650, 750, 0, '1', 0, 'A'),
('XR0014', 'SKULL SERIES', 'XR2', 900, 950, 1000, 1100, 1200, 0, '1', 0, 'I')
INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate) VALUES
('US0001', 'WHOLE ABDOMEN', 'US1', 1800, 2000, 2200, 2500, 2800, 0, '1', 0),
('US0002', 'KUB', 'US1', 1200, 1300, 1400, 1600, 1800, 1, '0', 0)
INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate) VALUES
('CT0001', 'CRANIAL CT SCAN', 'CT1', 4000, 4200, 4500, 5000, 5500, 0, '2', 0)
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('LB00123', 'CBC', 'HEM', 350, 350, 400, 450, 500, 0, '1', 0, 'A'),
('LB00124', 'CREATININE', 'CHM', 250, 250, 300, 350, 400, 0, '0', 0, 'A'),
('LB00125', 'URINALYSIS', 'CLM', 150, 150, 200, 250, 300, 0, '1', 0, 'I')
INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, HSExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate) VALUES
('HS0001', 'ECG', 'HS1', 300, 300, 350, 400, 450, 0, '1', 0)
INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, NucExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate) VALUES
('NU0001', 'BONE SCAN', 'NUC', 3000, 3200, 3500, 4000, 4500, 0, '1', 0)
INSERT INTO BUILD_FILE..tbCoPTExam (PTExamID, PTExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate) VALUES
('PT0001', 'ULTRASOUND THERAPY', 'PT1', 400, 400, 450, 500, 550, 0, '1', 0)
INSERT INTO BUILD_FILE..tbCoRTSExam (RTSExamID, RTSExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate) VALUES
('RT0001', 'NEBULIZATION', 'RTS', 400, 400, 450, 500, 550, 0, '1', 0)
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OthersectionID, OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('DI', 'DI001', 'HEMODIALYSIS', 2500, 2500, 2800, 3000, 3200, 1, '1', 0, 'A'),
('DI', 'DI002', 'PERITONEAL DIALYSIS', 2000, 2000, 2200, 2400, 2600, 0, '3', 0.5, 'A'),
('NE', 'NE001', 'EEG', 1000, 1000, 1100, 1200, 1300, 0, '0', 0, 'A'),
('OR', 'OR001', 'MINOR OR FEE', 1500, 1500, 1800, 2000, 2200, 0, '1', 0, 'A'),
('DH', 'DH01', 'TOOTH EXTRACTION', 300, 300, 350, 400, 450, 0, '1', 0, 'A')

-- ---------------------------------------------------------------------------
-- BILLING: companies and sponsors
-- ---------------------------------------------------------------------------
INSERT INTO BILLING..tbCompany (CompanyID, Company, Address, CompanyType, CreditLimit, Status) VALUES
('C0042', 'ABC TRANSPORT CORP.', 'EDSA, QUEZON CITY', 'C', 100000, 'A'),
('C0043', 'MAXICARE HEALTHCARE', 'MAKATI CITY', 'H', 500000, 'A'),
('C0044', 'OLD EMPLOYER INC.', 'PASIG CITY', 'C', 0, 'I'),
('S0001', 'PCSO', 'MANDALUYONG CITY', 'G', 0, 'A'),
('S0002', 'MAYOR''S OFFICE', 'MANILA CITY HALL', 'S', 0, 'A'),
('S0003', 'KIND HEARTS FOUNDATION', 'SAN JUAN CITY', 'S', 0, 'A')

INSERT INTO BILLING..tbCDFAccount (CDFAccountNum, CompanyID, Description, FundAmount, Validity, Status) VALUES
('CDF-0007', 'S0002', 'MAYOR''S OFFICE MEDICAL FUND 2026', 50000, '12/31/2026', 'A'),
('CDF-0008', 'S0003', 'KIND HEARTS DIALYSIS FUND', 20000, '06/30/2026', 'A')
INSERT INTO BILLING..tbCDFAllocation (CDFAccountNum, CompanyID, HospNum, IdNum, RefNum, Amount, TransDate, Validity, Status, UserID) VALUES
('CDF-0007', 'S0002', '000001', '2400001', 'GL-0101', 10000, '12/02/2026 10:00', '12/31/2026', 'A', 'E0001'),
('CDF-0008', 'S0003', '000006', '2400101B', 'GL-0088', 3000, '03/01/2026 10:00', '06/30/2026', 'A', 'E0001'),
('CDF-0007', 'S0002', '000003', '2400003', 'GL-0102', 2000, '12/04/2026 10:00', '12/31/2026', 'C', 'E0002')
INSERT INTO BILLING..tbCDFTransaction (CDFAccountNum, CompanyID, HospNum, IdNum, RevenueID, ItemID, Description, TransDate, ChargeSlip, Amount, RoomID, RefNum, UserID) VALUES
('CDF-0007', 'S0002', '000001', '2400001', 'PH', 'PH001', 'LOSARTAN 50MG', '12/03/2026 14:00', 'CS-1001', 600, 'W3-12', 'GL-0101', 'E0001'),
('CDF-0007', 'S0002', '000001', '2400001', 'LB', 'LB00123', 'CBC', '12/04/2026 09:30', 'CS-1002', 350, 'W3-12', 'GL-0101', 'E0001')

-- ---------------------------------------------------------------------------
-- BILLING: bill lines
-- ---------------------------------------------------------------------------
INSERT INTO BILLING..tbBillDailyBill (IdNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Discount, RefNum, ChargeSlip, DrCr, LGRP, RoomID) VALUES
('2400001', '000001', '12/01/2026 23:59', 'RA', 'W3-12', 'WARD 3 ROOM 12', 5, 5000, 0, NULL, NULL, 'D', 'RB', 'W3-12'),
('2400001', '000001', '12/01/2026 10:00', 'XS', 'XS001', 'X-RAY FILM', 2, 200, 0, 'CS-1010', 'CS-1010', 'D', 'SU', 'W3-12'),
('2400001', '000001', '12/01/2026 10:05', 'CU', 'CU001', 'IV SET', 3, 300, 0, 'CS-1011', 'CS-1011', 'D', 'SU', 'W3-12'),
('2400001', '000001', '12/01/2026 10:10', 'UU', 'UU001', 'FOLEY CATHETER', 1, 150, 0, 'CS-1012', 'CS-1012', 'D', 'SU', 'W3-12'),
('2400001', '000001', '12/02/2026 10:00', 'RU', 'RU001', 'CONTRAST SYRINGE', 1, 250, 0, 'CS-1013', 'CS-1013', 'D', 'SU', 'W3-12'),
('2400001', '000001', '12/02/2026 10:05', 'CS', 'CS001', 'GAUZE PACK', 4, 100, 0, 'CS-1014', 'CS-1014', 'D', 'SU', 'W3-12'),
('2400001', '000001', '12/02/2026 10:10', 'KS', 'KS001', 'DIALYZER KIT', 1, 400, 0, 'CS-1015', 'CS-1015', 'D', 'SU', 'W3-12'),
('2400001', '000001', '12/03/2026 08:00', 'OS', 'OS001', 'SUTURE', 2, 600, 0, 'CS-1016', 'CS-1016', 'D', 'SU', 'W3-12'),
('2400001', '000001', '12/03/2026 09:00', 'RN', 'RN001', 'EPOETIN ALFA', 2, 1200, 0, 'CS-1017', 'CS-1017', 'D', 'DM', 'W3-12'),
('2400001', '000001', '12/03/2026 14:00', 'PH', 'PH001', 'LOSARTAN 50MG', 30, 800, 0, 'CS-1001', 'CS-1001', 'D', 'DM', 'W3-12'),
('2400001', '000001', '12/04/2026 14:00', 'PH', 'PH002', 'INSULIN', 2, 600, 0, 'CS-1018', 'CS-1018', 'D', 'DM', 'W3-12'),
('2400001', '000001', '12/05/2026 14:00', 'PH', 'PH001', 'LOSARTAN 50MG (RETURNED)', 8, 200, 0, 'RS-0001', 'RS-0001', 'C', 'DM', 'W3-12'),
('2400001', '000001', '12/03/2026 11:00', 'RM', 'RM001', 'CONTRAST MEDIUM', 1, 500, 0, 'CS-1019', 'CS-1019', 'D', 'DM', 'W3-12'),
('2400001', '000001', '12/03/2026 11:05', 'XD', 'XD001', 'BARIUM SULFATE', 1, 300, 0, 'CS-1020', 'CS-1020', 'D', 'DM', 'W3-12'),
('2400001', '000001', '12/04/2026 08:00', 'CN', 'CN001', 'ONDANSETRON', 4, 700, 0, 'CS-1021', 'CS-1021', 'D', 'DM', 'W3-12'),
('2400001', '000001', '12/04/2026 08:05', 'UM', 'UM001', 'TAMSULOSIN', 10, 100, 0, 'CS-1022', 'CS-1022', 'D', 'DM', 'W3-12'),
('2400001', '000001', '12/04/2026 09:30', 'LB', 'LB00123', 'CBC', 1, 350, 0, 'CS-1002', 'CS-1002', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/04/2026 09:35', 'LB', 'LB00124', 'CREATININE', 1, 250, 0, 'CS-1023', 'CS-1023', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/04/2026 10:00', 'PA', 'RT0001', 'NEBULIZATION', 1, 400, 0, 'CS-1024', 'CS-1024', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/05/2026 10:00', 'NU', 'NU0001', 'BONE SCAN', 1, 3000, 0, 'CS-1025', 'CS-1025', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/05/2026 11:00', 'NE', 'NE001', 'EEG', 1, 1000, 0, 'CS-1026', 'CS-1026', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/05/2026 13:00', 'XR', 'XR0012', 'CHEST PA', 1, 500, 0, 'CS-1027', 'CS-1027', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/06/2026 13:00', 'CT', 'CT0001', 'CRANIAL CT SCAN', 1, 4000, 0, 'CS-1028', 'CS-1028', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/06/2026 15:00', 'UL', 'UL001', 'ESWL (LITHOTRIPSY)', 1, 18000, 0, 'CS-1029', 'CS-1029', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/07/2026 08:00', 'HS', 'HS0001', 'ECG', 1, 300, 0, 'CS-1030', 'CS-1030', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/07/2026 09:00', 'PT', 'PT0001', 'ULTRASOUND THERAPY', 1, 400, 0, 'CS-1031', 'CS-1031', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/08/2026 07:00', 'DI', 'DI001', 'HEMODIALYSIS', 1, 2500, 0, 'CS-1032', 'CS-1032', 'D', 'AS', 'W3-12'),
('2400001', '000001', '12/08/2026 13:00', 'OR', 'OR001', 'MINOR OR FEE', 1, 1500, 50, 'CS-1033', 'CS-1033', 'D', 'OR', 'W3-12'),
('2400001', '000001', '12/02/2026 17:00', 'MD', 'D0045', 'PROFESSIONAL FEE', 1, 5000, 0, NULL, NULL, 'D', 'PF', 'W3-12'),
('2400001', '000001', '12/09/2026 17:00', 'MD', 'D0045', 'PROFESSIONAL FEE', 1, 1000, 0, NULL, NULL, 'D', 'PF', 'W3-12'),
('2400001', '000001', '12/05/2026 17:00', 'MD', 'D0046', 'PROFESSIONAL FEE', 1, 3000, 0, NULL, NULL, 'D', 'PF', 'W3-12'),
('2400002', '000002', '12/02/2026 23:59', 'RA', 'W2-01', 'WARD 2 ROOM 1', 3, 3000, 0, NULL, NULL, 'D', 'RB', 'W2-01'),
('2400002', '000002', '12/03/2026 14:00', 'PH', 'PH001', 'LOSARTAN 50MG', 30, 1000, 0, 'CS-2001', 'CS-2001', 'D', 'DM', 'W2-01'),
('2400002', '000002', '12/03/2026 09:00', 'LB', 'LB00123', 'CBC', 1, 1000, 0, 'CS-2002', 'CS-2002', 'D', 'AS', 'W2-01'),
('2400002', '000002', '12/03/2026 17:00', 'MD', 'D0047', 'PROFESSIONAL FEE', 1, 2000, 0, NULL, NULL, 'D', 'PF', 'W2-01'),
('2400002', '000002', '12/04/2026 10:00', 'QF', 'RA', 'QFS DISCOUNT - ROOM AND BOARD', 1, 1500, 0, '26-0002', NULL, 'C', 'DS', 'W2-01'),
('2400002', '000002', '12/04/2026 10:00', 'QF', 'PH', 'QFS DISCOUNT - PHARMACY', 1, 500, 0, '26-0002', NULL, 'C', 'DS', 'W2-01'),
('2400002', '000002', '12/04/2026 10:00', 'QF', 'LB', 'QFS DISCOUNT - LABORATORY', 1, 500, 0, '26-0002', NULL, 'C', 'DS', 'W2-01'),
('2400002', '000002', '12/04/2026 10:00', 'QF', 'MD', 'QFS DISCOUNT - PROFESSIONAL FEE', 1, 2000, 0, '26-0002', NULL, 'C', 'DS', 'W2-01'),
('2400003', '000003', '12/03/2026 23:59', 'RA', 'W2-02', 'WARD 2 ROOM 2', 2, 2000, 0, NULL, NULL, 'D', 'RB', 'W2-02'),
('2400003', '000003', '12/04/2026 09:00', 'LB', 'LB00123', 'CBC', 1, 1000, 0, 'CS-3001', 'CS-3001', 'D', 'AS', 'W2-02'),
('2400003', '000003', '12/04/2026 17:00', 'MD', 'D0045', 'PROFESSIONAL FEE', 1, 3000, 0, NULL, NULL, 'D', 'PF', 'W2-02'),
('2400003', '000003', '12/05/2026 17:00', 'MD', 'D0046', 'PROFESSIONAL FEE', 1, 2000, 0, NULL, NULL, 'D', 'PF', 'W2-02'),
('2400004', '000004', '12/04/2026 23:59', 'RA', 'W2-03', 'WARD 2 ROOM 3', 1, 1500, 0, NULL, NULL, 'D', 'RB', 'W2-03'),
('2400004', '000004', '12/05/2026 14:00', 'PH', 'PH002', 'INSULIN', 2, 500, 0, 'CS-4001', 'CS-4001', 'D', 'DM', 'W2-03'),
('2400004', '000004', '12/05/2026 17:00', 'MD', 'D0047', 'PROFESSIONAL FEE', 1, 1000, 0, NULL, NULL, 'D', 'PF', 'W2-03')

INSERT INTO BILLING..tbBillOPDailyOut (IdNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, Discount, RefNum, ChargeSlip, DrCr, LGRP) VALUES
('2400101B', '000006', '12/06/2026 09:30', 'LB', 'LB00123', 'CBC', 1, 350, 0, 'CS-5001', 'CS-5001', 'D', 'AS'),
('2400101B', '000006', '12/06/2026 10:00', 'XR', 'XR0012', 'CHEST PA', 1, 500, 0, 'CS-5002', 'CS-5002', 'D', 'AS'),
('2400101B', '000006', '12/06/2026 10:30', 'PH', 'PH001', 'LOSARTAN 50MG', 10, 300, 0, 'CS-5003', 'CS-5003', 'D', 'DM'),
('2400101B', '000006', '12/06/2026 10:35', 'CU', 'CU001', 'IV SET', 1, 100, 0, 'CS-5004', 'CS-5004', 'D', 'SU'),
('2400101B', '000006', '12/06/2026 11:00', 'MD', 'D0046', 'CONSULTATION', 1, 500, 0, NULL, NULL, 'D', 'PF'),
('2400201B', '000009', '12/09/2026 22:30', 'OR', 'OR001', 'MINOR OR FEE', 1, 1500, 0, 'CS-6001', 'CS-6001', 'D', 'OR'),
('2400201B', '000009', '12/09/2026 22:40', 'PH', 'PH002', 'INSULIN', 1, 200, 0, 'CS-6002', 'CS-6002', 'D', 'DM'),
('2400201B', '000009', '12/09/2026 22:45', 'LB', 'LB00124', 'CREATININE', 1, 300, 0, 'CS-6003', 'CS-6003', 'D', 'AS'),
('2400201B', '000009', '12/09/2026 23:00', 'MD', 'D0045', 'ER CONSULTATION', 1, 1000, 0, NULL, NULL, 'D', 'PF'),
('2400109B', '000001', '11/30/2026 09:00', 'LB', 'LB00124', 'CREATININE', 1, 250, 0, 'CS-0901', 'CS-0901', 'D', 'AS'),
('2400109B', '000001', '11/30/2026 09:30', 'PH', 'PH001', 'LOSARTAN 50MG', 10, 400, 0, 'CS-0902', 'CS-0902', 'D', 'DM'),
('2400109B', '000001', '11/30/2026 10:00', 'MD', 'D0046', 'CONSULTATION', 1, 500, 0, NULL, NULL, 'D', 'PF')

-- Medicare (PHIC) shares: by category (no revenue code), pinned to a revenue code, and a
-- doctor's share of the professional fees.
INSERT INTO BILLING..tbBillMedicareShare (IdNum, MedicareType, RevenueID, ItemID, Amount, ClaimNum, TransDate) VALUES
('2400001', '1', NULL, NULL, 2000, 'PHIC-0001', '12/10/2026 10:00'),
('2400001', '2', NULL, NULL, 1500, 'PHIC-0001', '12/10/2026 10:00'),
('2400001', '3', 'LB', NULL, 200, 'PHIC-0001', '12/10/2026 10:00'),
('2400001', '4', 'OR', NULL, 500, 'PHIC-0001', '12/10/2026 10:00'),
('2400001', '5', 'MD', 'D0045', 1500, 'PHIC-0001', '12/10/2026 10:00')

INSERT INTO BILLING..tbBillPayment (IdNum, ORNum, PaymentDate, AccountNum, RevenueID, ItemID, Amount, UserID) VALUES
('2400001', 'OR-0001', '12/10/2026 11:00', '000001', NULL, NULL, 2000, 'E0001'),
('2400001', 'OR-0002', '12/10/2026 11:05', '000001', 'MD', 'D0045', 500, 'E0001')

-- The office's discount already computed for 2400002 (written as the "QF" lines above).
INSERT INTO BILLING..tbBillComputedDiscount (IdNum, OPDIdNum, DiscountCode, RevenueID, Department, ActualCharges, Medicare, Discount, LoadMode, ZEBClassification, RefNum, TransDate) VALUES
('2400002', NULL, 'QF', 'LB', 'LABORATORY', 1000, 0, 500, 1, 'B', '26-0002', '12/04/2026 10:00'),
('2400002', NULL, 'QF', 'PH', 'PHARMACY', 1000, 0, 500, 1, 'B', '26-0002', '12/04/2026 10:00'),
('2400002', NULL, 'QF', 'MD', 'PROFESSIONAL FEE', 2000, 0, 2000, 1, 'B', '26-0002', '12/04/2026 10:00'),
('2400002', NULL, 'QF', 'RA', 'ROOM AND BOARD', 3000, 0, 1500, 1, 'B', '26-0002', '12/04/2026 10:00')

INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) VALUES
('2400002', '000002', 1, 1500, 'NC agreed with the family', 'E0001'),
('2400003', '000003', 1, 0, 'Pending NC', 'E0001'),
('2400101B', '000006', 0, 800, 'Arrangement withdrawn', 'E0001')

INSERT INTO BILLING..tbBillHMO (IdNum, LineType, RevenueID, ItemID, Description, Amount, PHIC, HMO, Excess, Discount, DrCr, LGRP, Payment, MedicareType) VALUES
('2400002', 'H', 'LB', 'LB00123', '>>CBC', 1000, 0, 300, 200, 500, 'D', 'AS', 0, '3'),
('2400002', 'P', 'MD', 'D0047', 'SANTOS, PEDRO', 2000, 0, 1000, 0, 2000, 'D', 'PF', 0, NULL)

-- ---------------------------------------------------------------------------
-- BILLING: accounts receivable and account splits
-- ---------------------------------------------------------------------------
INSERT INTO BILLING..tbparsmaster (IdNum, HospNum, AccountNum, HospBill, ProfFee, IsMultiple, Status, UserID) VALUES
('2400003', '000003', 'C0042', 3000, 5000, 1, 'A', 'E0001'),
('2400004', '000004', '000004', 2000, 1000, 1, 'A', 'E0001')
INSERT INTO BILLING..tbPARSMultipleCompany (IdNum, AccountNum, PartitionNo, IsPrimary, Amount, HospBill, ProfFee, UserID, TransDate) VALUES
('2400003', 'C0042', 0, 1, 5000, 2000, 3000, 'E0001', '12/06/2026 10:00'),
('2400003', 'C0043', 1, 0, 3000, 1000, 2000, 'E0001', '12/06/2026 10:00'),
('2400004', '000004', 0, 1, 2000, 1000, 1000, 'E0001', '12/06/2026 11:00'),
('2400004', 'C0042', 1, 0, 1000, 1000, 0, 'E0001', '12/06/2026 11:00')
INSERT INTO BILLING..tbPARSAccountProfFee (IdNum, AccountNum, DoctorID, PrimaryAccountNum, Amount, UserID, TransDate) VALUES
('2400003', 'C0043', 'D0046', 'C0042', 2000, 'E0001', '12/06/2026 10:00')
INSERT INTO BILLING..tbparsledger (IDNum, AccountNum, TransDate, RefNum, InvoiceNum, Debit, Credit, Remarks, UserID) VALUES
('2400003', 'C0042', '12/06/2026 10:00', '2400003', 'INV-2612-001', 5000, 0, 'BILL SHARE', 'E0001'),
('2400003', 'C0043', '12/06/2026 10:00', '2400003', NULL, 3000, 0, 'BILL SHARE', 'E0001'),
('2400004', '000004', '12/06/2026 11:00', '2400004', NULL, 2000, 0, 'BILL SHARE', 'E0001'),
('2400004', 'C0042', '12/06/2026 11:00', '2400004', NULL, 1000, 0, 'BILL SHARE', 'E0001')

INSERT INTO BILLING..tbFinancialUserSettings (UserID, FormType, ResetPartation) VALUES
('E0001', '2', 1), ('E0002', '2', 0)

INSERT INTO BILLING..tbBilling_UserLogin (EmployeeID, DeptCode, WorkStation, LogInDate, LogOutDate, Remarks) VALUES
('E0001', 'ZEB', 'MSS-PC01', '12/12/2026 08:00', '12/12/2026 17:00', 'Open Partition Account;Close Partition Account;'),
('E0001', 'ZEB', 'MSS-PC01', '12/13/2026 08:00', NULL, 'Open Partition Account;'),
('E0002', 'ZEB', 'MSS-PC02', '12/12/2026 08:00', '12/12/2026 17:00', NULL)

-- Reference data of the demo hospital, Zebonne General Hospital in Santa Cruz, Manila: the
-- hospital's own row, the social-service office's classification scheme and lookup lists, the
-- service and activity catalogues, fund sources, OPS rates and discount departments, and the
-- master files the office reads (revenue codes, price lists, rooms, doctors, religions,
-- departments, addresses, chief complaints, companies and sponsor funds, the office's staff).
-- Patients, admissions, bills, assessments and the users who log on are made elsewhere.
-- Every row is fixed here, so the demo database comes out the same each time.

-- ---------------------------------------------------------------------------
-- The hospital (the program reads its first row at log-on)
-- ---------------------------------------------------------------------------
INSERT INTO PATIENT_DATA..tbHospitalInfo (HospitalCode, Company, Address1, Address2, Title, TinNo, TelNum, MTSServerName, ClientName) VALUES
('ZGH', 'Zebonne General Hospital', '1850 Rizal Avenue, Santa Cruz, Manila', 'Metro Manila 1003, Philippines', 'ZGH', '004-512-338-000', '(02) 8711-4520', 'ZGHSRV01', 'ZGH');
GO

-- ---------------------------------------------------------------------------
-- Classification scheme: six means classes from the pay patient (no discount) to the
-- indigent patient (everything free).  Incomes are monthly; the dependents levels are the
-- per-capita limits times the size of the household.  Rates are fractions of 1, the same for
-- every department of a class; Supplies follow Medicines as the scheme editor saves them.
-- ---------------------------------------------------------------------------
INSERT INTO ZEB..tbZEBClassification (Type, Code, Classification, PerCapitalIncome, LevelPerDependents, PFRF, OPD, IPD, Procedures, Medicines, Supplies, Room, Procedures2, Medicines2, Supplies2, DateCreated, DateModified, ModifiedBy) VALUES
('A1', 'A', 'Pay Patient', 'above Php 10,000 a month', '1-2 dependents: above Php 30,000
3-4 dependents: above Php 50,000
5-6 dependents: above Php 70,000
7 or more dependents: above Php 90,000
(monthly family income)', 'Professional and reader''s fees in full at private rates', '0% on Procedures; 0% on Meds/Supplies', '0% on Procedures; 0% on Meds/Supplies; 0% on Room', 0, 0, 0, 0, 0, 0, 0, '01/05/2026 08:00', '01/05/2026 08:00', 'E0002'),
('A2', 'B', 'Financially Capable', 'Php 7,501 - 10,000 a month', '1-2 dependents: Php 22,501 - 30,000
3-4 dependents: Php 37,501 - 50,000
5-6 dependents: Php 52,501 - 70,000
7 or more dependents: Php 67,501 - 90,000
(monthly family income)', 'PF and RF at 90% of the regular rate', '10% on Procedures; 10% on Meds/Supplies', '10% on Procedures; 10% on Meds/Supplies; 10% on Room', 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, '01/05/2026 08:00', '01/05/2026 08:00', 'E0002'),
('A3', 'C1', 'Financially Incapacitated (C1)', 'Php 5,501 - 7,500 a month', '1-2 dependents: Php 16,501 - 22,500
3-4 dependents: Php 27,501 - 37,500
5-6 dependents: Php 38,501 - 52,500
7 or more dependents: Php 49,501 - 67,500
(monthly family income)', 'PF and RF at 75% of the regular rate', '25% on Procedures; 25% on Meds/Supplies', '25% on Procedures; 25% on Meds/Supplies; 25% on Room', 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, '01/05/2026 08:00', '01/05/2026 08:00', 'E0002'),
('A4', 'C2', 'Financially Incapacitated (C2)', 'Php 4,001 - 5,500 a month', '1-2 dependents: Php 12,001 - 16,500
3-4 dependents: Php 20,001 - 27,500
5-6 dependents: Php 28,001 - 38,500
7 or more dependents: Php 36,001 - 49,500
(monthly family income)', 'PF and RF at 50% of the regular rate', '50% on Procedures; 50% on Meds/Supplies', '50% on Procedures; 50% on Meds/Supplies; 50% on Room', 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, '01/05/2026 08:00', '01/05/2026 08:00', 'E0002'),
('A5', 'C3', 'Financially Incapacitated (C3)', 'Php 2,801 - 4,000 a month', '1-2 dependents: Php 8,401 - 12,000
3-4 dependents: Php 14,001 - 20,000
5-6 dependents: Php 19,601 - 28,000
7 or more dependents: Php 25,201 - 36,000
(monthly family income)', 'PF waived; RF at 25% of the regular rate', '75% on Procedures; 75% on Meds/Supplies', '75% on Procedures; 75% on Meds/Supplies; 75% on Room', 0.75, 0.75, 0.75, 0.75, 0.75, 0.75, 0.75, '01/05/2026 08:00', '01/05/2026 08:00', 'E0002'),
('A6', 'D', 'Indigent', 'Php 2,800 a month and below', '1-2 dependents: up to Php 8,400
3-4 dependents: up to Php 14,000
5-6 dependents: up to Php 19,600
7 or more dependents: up to Php 25,200
(monthly family income)', 'PF and RF waived (service patient)', '100% on Procedures; 100% on Meds/Supplies', '100% on Procedures; 100% on Meds/Supplies; 100% on Room', 1, 1, 1, 1, 1, 1, 1, '01/05/2026 08:00', '01/05/2026 08:00', 'E0002');
INSERT INTO ZEB..tbZEBClassificationScheme (Code, Classification, Type, Status) VALUES
('A', 'Pay Patient', 'A1', 'A'),
('B', 'Financially Capable', 'A2', 'A'),
('C1', 'Financially Incapacitated (C1)', 'A3', 'A'),
('C2', 'Financially Incapacitated (C2)', 'A4', 'A'),
('C3', 'Financially Incapacitated (C3)', 'A5', 'A'),
('D', 'Indigent', 'A6', 'A');
GO

-- ---------------------------------------------------------------------------
-- Lookup lists of the assessment record and the intake sheet.  The record screen matches a
-- referring party on the first character of its code, so each code is one letter.
-- ---------------------------------------------------------------------------
INSERT INTO ZEB..tbZEBReferringParty (Code, ReferringParty, Status) VALUES
('A', 'Attending Physician / Resident on Duty', 'A'),
('N', 'Nurse on Duty', 'A'),
('W', 'Walk-in / Self-referred', 'A'),
('F', 'Family or Relatives', 'A'),
('H', 'Other Hospital / Health Center', 'A'),
('B', 'Barangay Officials', 'A'),
('D', 'DSWD / City Social Welfare Office', 'A'),
('P', 'PCSO', 'A'),
('M', 'Mayor''s Office', 'A'),
('C', 'Congressman''s Office', 'A'),
('G', 'NGO / Church Group', 'A'),
('O', 'Others', 'A');
INSERT INTO ZEB..tbZEBActive (Code, CaseStatus) VALUES
('01', 'ACTIVE CASE'),
('02', 'CLOSED CASE'),
('03', 'FOLLOW-UP CASE'),
('04', 'REFERRED TO OTHER AGENCY'),
('05', 'TRANSFERRED TO OTHER HOSPITAL'),
('06', 'DISCHARGED AGAINST ADVICE (HAMA)'),
('07', 'ABSCONDED'),
('08', 'EXPIRED'),
('09', 'INACTIVE');
INSERT INTO ZEB..tbZEBParentCategory (ParentCategoryID, ParentCategory, Status) VALUES
('01', 'MEDICAL', 'A'),
('02', 'SURGICAL', 'A'),
('03', 'RENAL AND TRANSPLANT', 'A'),
('04', 'MATERNAL AND CHILD', 'A'),
('05', 'EMERGENCY AND TRAUMA', 'A'),
('06', 'OUT-PATIENT', 'A'),
('07', 'SPECIAL CASES', 'A');
-- The first twelve case categories carry the names that the record screen's fixed category
-- options send, so that both ways of choosing a category count alike in the reports.
INSERT INTO ZEB..tbZEBCaseCategory (CategoryID, Category, ParentCategoryID, Status) VALUES
('01', 'Pedia-Nephro', '03', 'A'),
('02', 'Hemodialysis', '03', 'A'),
('03', 'Post-Transplant', '03', 'A'),
('04', 'Donor work-up', '03', 'A'),
('05', 'PD', '03', 'A'),
('06', 'IM', '01', 'A'),
('07', 'Urology', '02', 'A'),
('08', 'Vascular', '02', 'A'),
('09', 'Donor Nephrectomy', '03', 'A'),
('10', 'Renal Transplant Recipient', '03', 'A'),
('11', 'GS', '02', 'A'),
('12', 'Nephrology', '01', 'A'),
('13', 'Pediatrics', '04', 'A'),
('14', 'OB-Gynecology', '04', 'A'),
('15', 'Oncology', '01', 'A'),
('16', 'Orthopedics', '02', 'A'),
('17', 'Cardiology', '01', 'A'),
('18', 'Pulmonary / TB-DOTS', '01', 'A'),
('19', 'Emergency and Trauma', '05', 'A'),
('20', 'Medico-Legal', '07', 'A'),
('21', 'Abandoned / Neglected Patient', '07', 'A'),
('22', 'VAWC / Child Protection', '07', 'A'),
('23', 'Out-Patient Consultation', '06', 'A'),
('24', 'Dengue Outbreak 2019', '01', 'I');
GO

-- ---------------------------------------------------------------------------
-- Service and activity catalogues.  The pickers open with the children of "0" as their top
-- level and then fill in the branches 1.1, 1.2, 1.2.3, 1.3, 1.3.2, 1.3.5, 1.4 ... 1.8, 1.8.1,
-- 1.8.2 and 1.8.3 under nodes already shown, so the top level is 1.1 to 1.8 and each of
-- those branches has children.  Deeper nodes open on a double-click.
-- ---------------------------------------------------------------------------
INSERT INTO ZEB..tbZEBServiceCategory (Code, Description, ParentCode, SortOrder, Status) VALUES
('1.1', 'PRE-ADMISSION PLANNING AND INTAKE', '0', 1, 'A'),
('1.1.1', 'SCREENING AND INTAKE INTERVIEW', '1.1', 1, 'A'),
('1.1.2', 'ORIENTATION ON HOSPITAL RULES AND SERVICES', '1.1', 2, 'A'),
('1.1.3', 'FACILITATION OF ADMISSION', '1.1', 3, 'A'),
('1.1.4', 'FACILITATION OF PHILHEALTH MEMBERSHIP', '1.1', 4, 'A'),
('1.2', 'PSYCHOSOCIAL ASSESSMENT', '0', 2, 'A'),
('1.2.1', 'SOCIO-ECONOMIC CLASSIFICATION', '1.2', 1, 'A'),
('1.2.2', 'SOCIAL CASE STUDY', '1.2', 2, 'A'),
('1.2.3', 'HOME VISIT AND COLLATERAL VERIFICATION', '1.2', 3, 'A'),
('1.2.3.1', 'HOME VISITATION', '1.2.3', 1, 'A'),
('1.2.3.2', 'COLLATERAL INTERVIEW WITH RELATIVES', '1.2.3', 2, 'A'),
('1.2.3.3', 'BARANGAY VERIFICATION OF RESIDENCY AND INCOME', '1.2.3', 3, 'A'),
('1.2.4', 'PSYCHOSOCIAL EVALUATION OF KIDNEY DONOR AND RECIPIENT', '1.2', 4, 'A'),
('1.3', 'COUNSELLING', '0', 3, 'A'),
('1.3.1', 'INDIVIDUAL COUNSELLING', '1.3', 1, 'A'),
('1.3.2', 'FAMILY COUNSELLING', '1.3', 2, 'A'),
('1.3.2.1', 'FAMILY CONFERENCE', '1.3.2', 1, 'A'),
('1.3.2.2', 'COUNSELLING ON PATIENT CARE AT HOME', '1.3.2', 2, 'A'),
('1.3.2.3', 'FAMILY CONFLICT RESOLUTION', '1.3.2', 3, 'A'),
('1.3.3', 'CRISIS INTERVENTION', '1.3', 3, 'A'),
('1.3.4', 'GRIEF AND BEREAVEMENT COUNSELLING', '1.3', 4, 'A'),
('1.3.5', 'COUNSELLING ON TREATMENT COMPLIANCE', '1.3', 5, 'A'),
('1.3.5.1', 'HEMODIALYSIS PATIENTS', '1.3.5', 1, 'A'),
('1.3.5.2', 'TB-DOTS PATIENTS', '1.3.5', 2, 'A'),
('1.3.5.3', 'CHEMOTHERAPY PATIENTS', '1.3.5', 3, 'A');
INSERT INTO ZEB..tbZEBServiceCategory (Code, Description, ParentCode, SortOrder, Status) VALUES
('1.3.5.4', 'PATIENTS REFUSING TREATMENT', '1.3.5', 4, 'A'),
('1.4', 'FINANCIAL ASSISTANCE', '0', 4, 'A'),
('1.4.1', 'DISCOUNT ON HOSPITAL BILL', '1.4', 1, 'A'),
('1.4.2', 'FREE MEDICINES AND SUPPLIES', '1.4', 2, 'A'),
('1.4.3', 'FREE LABORATORY AND DIAGNOSTIC PROCEDURES', '1.4', 3, 'A'),
('1.4.4', 'NEGOTIATED COUNTERPART / PROMISSORY NOTE', '1.4', 4, 'A'),
('1.4.5', 'TRANSPORTATION ASSISTANCE', '1.4', 5, 'A'),
('1.4.6', 'BURIAL ASSISTANCE', '1.4', 6, 'A'),
('1.4.7', 'PDAF MEDICAL ASSISTANCE', '1.4', 7, 'I'),
('1.5', 'CONCRETE SERVICES', '0', 5, 'A'),
('1.5.1', 'FOOD AND MEAL ASSISTANCE', '1.5', 1, 'A'),
('1.5.2', 'CLOTHING AND HYGIENE KITS', '1.5', 2, 'A'),
('1.5.3', 'ASSISTIVE DEVICES (WHEELCHAIR, CRUTCHES)', '1.5', 3, 'A'),
('1.5.4', 'FACILITATION OF BLOOD DONATION', '1.5', 4, 'A'),
('1.5.5', 'TEMPORARY SHELTER FOR WATCHERS', '1.5', 5, 'A'),
('1.6', 'REFERRAL SERVICES', '0', 6, 'A'),
('1.6.1', 'REFERRAL TO PCSO', '1.6', 1, 'A'),
('1.6.2', 'REFERRAL TO DSWD / CSWDO', '1.6', 2, 'A'),
('1.6.3', 'REFERRAL TO LGU (MAYOR''S OR CONGRESSIONAL OFFICE)', '1.6', 3, 'A'),
('1.6.4', 'REFERRAL TO NGOS AND FOUNDATIONS', '1.6', 4, 'A'),
('1.6.5', 'REFERRAL TO OTHER HOSPITALS', '1.6', 5, 'A'),
('1.7', 'DISCHARGE PLANNING', '0', 7, 'A'),
('1.7.1', 'DISCHARGE CLEARANCE', '1.7', 1, 'A'),
('1.7.2', 'ARRANGEMENT OF TRANSPORTATION HOME', '1.7', 2, 'A'),
('1.7.3', 'PLACEMENT IN AN INSTITUTION OR SHELTER', '1.7', 3, 'A');
INSERT INTO ZEB..tbZEBServiceCategory (Code, Description, ParentCode, SortOrder, Status) VALUES
('1.7.4', 'TRACING OF RELATIVES OF ABANDONED PATIENTS', '1.7', 4, 'A'),
('1.8', 'FOLLOW-UP AND AFTERCARE', '0', 8, 'A'),
('1.8.1', 'FOLLOW-UP OF TREATMENT', '1.8', 1, 'A'),
('1.8.1.1', 'OPD FOLLOW-UP CHECK-UP', '1.8.1', 1, 'A'),
('1.8.1.2', 'MAINTENANCE MEDICINES', '1.8.1', 2, 'A'),
('1.8.1.3', 'SCHEDULED DIALYSIS SESSIONS', '1.8.1', 3, 'A'),
('1.8.2', 'AFTERCARE HOME VISIT', '1.8', 2, 'A'),
('1.8.2.1', 'WITHIN METRO MANILA', '1.8.2', 1, 'A'),
('1.8.2.2', 'OUTSIDE METRO MANILA (THROUGH THE LGU)', '1.8.2', 2, 'A'),
('1.8.3', 'FOLLOW-UP BY TELEPHONE OR LETTER', '1.8', 3, 'A'),
('1.8.3.1', 'TELEPHONE FOLLOW-UP', '1.8.3', 1, 'A'),
('1.8.3.2', 'FOLLOW-UP LETTER', '1.8.3', 2, 'A'),
('1.8.3.3', 'TEXT MESSAGE FOLLOW-UP', '1.8.3', 3, 'A');
INSERT INTO ZEB..tbZEBActivity (Code, Description, ParentCode, SortOrder, Status) VALUES
('1.1', 'INTAKE AND ASSESSMENT', '0', 1, 'A'),
('1.1.1', 'INTAKE INTERVIEW', '1.1', 1, 'A'),
('1.1.2', 'SOCIO-ECONOMIC ASSESSMENT AND CLASSIFICATION', '1.1', 2, 'A'),
('1.1.3', 'COLLATERAL INTERVIEW', '1.1', 3, 'A'),
('1.1.4', 'REVIEW OF THE MEDICAL CHART', '1.1', 4, 'A'),
('1.2', 'CASE MANAGEMENT', '0', 2, 'A'),
('1.2.1', 'CASE CONFERENCE', '1.2', 1, 'A'),
('1.2.2', 'WARD ROUNDS WITH THE MEDICAL TEAM', '1.2', 2, 'A'),
('1.2.3', 'MULTIDISCIPLINARY TEAM MEETING', '1.2', 3, 'A'),
('1.2.3.1', 'TRANSPLANT TEAM MEETING', '1.2.3', 1, 'A'),
('1.2.3.2', 'CHILD PROTECTION UNIT CONFERENCE', '1.2.3', 2, 'A'),
('1.2.3.3', 'HOSPITAL ETHICS COMMITTEE', '1.2.3', 3, 'A'),
('1.2.4', 'CASE REVIEW WITH THE SUPERVISOR', '1.2', 4, 'A'),
('1.3', 'COUNSELLING SESSIONS', '0', 3, 'A'),
('1.3.1', 'INDIVIDUAL SESSION', '1.3', 1, 'A'),
('1.3.2', 'FAMILY SESSION', '1.3', 2, 'A'),
('1.3.2.1', 'FAMILY CONFERENCE', '1.3.2', 1, 'A'),
('1.3.2.2', 'HOME CARE INSTRUCTION WITH THE WATCHER', '1.3.2', 2, 'A'),
('1.3.3', 'GROUP SESSION', '1.3', 3, 'A'),
('1.3.4', 'PRE-OPERATIVE COUNSELLING', '1.3', 4, 'A'),
('1.3.5', 'CRISIS INTERVENTION SESSION', '1.3', 5, 'A'),
('1.3.5.1', 'VIOLENCE AGAINST WOMEN AND CHILDREN', '1.3.5', 1, 'A'),
('1.3.5.2', 'ABANDONED PATIENT', '1.3.5', 2, 'A'),
('1.3.5.3', 'PATIENT AT RISK OF SUICIDE', '1.3.5', 3, 'A'),
('1.4', 'RESOURCE MOBILIZATION', '0', 4, 'A');
INSERT INTO ZEB..tbZEBActivity (Code, Description, ParentCode, SortOrder, Status) VALUES
('1.4.1', 'REQUEST FOR PCSO GUARANTEE LETTER', '1.4', 1, 'A'),
('1.4.2', 'SOLICITATION LETTER TO SPONSORS', '1.4', 2, 'A'),
('1.4.3', 'ENDORSEMENT TO THE MALASAKIT CENTER', '1.4', 3, 'A'),
('1.4.4', 'PROCESSING OF CDF ALLOCATION', '1.4', 4, 'A'),
('1.5', 'GROUP WORK AND HEALTH EDUCATION', '0', 5, 'A'),
('1.5.1', 'ORIENTATION OF NEW PATIENTS AND WATCHERS', '1.5', 1, 'A'),
('1.5.2', 'HEMODIALYSIS SUPPORT GROUP', '1.5', 2, 'A'),
('1.5.3', 'MOTHERS'' CLASS', '1.5', 3, 'A'),
('1.5.4', 'SENIOR CITIZENS'' SESSION', '1.5', 4, 'A'),
('1.6', 'HOME VISIT AND COMMUNITY WORK', '0', 6, 'A'),
('1.6.1', 'HOME VISIT', '1.6', 1, 'A'),
('1.6.2', 'BARANGAY VERIFICATION', '1.6', 2, 'A'),
('1.6.3', 'COORDINATION WITH BARANGAY HEALTH WORKERS', '1.6', 3, 'A'),
('1.7', 'DOCUMENTATION AND REPORTS', '0', 7, 'A'),
('1.7.1', 'SOCIAL CASE STUDY REPORT', '1.7', 1, 'A'),
('1.7.2', 'PROGRESS NOTES', '1.7', 2, 'A'),
('1.7.3', 'CLOSING SUMMARY', '1.7', 3, 'A'),
('1.7.4', 'MONTHLY CENSUS OF CASES', '1.7', 4, 'A'),
('1.8', 'REFERRAL AND NETWORKING', '0', 8, 'A'),
('1.8.1', 'REFERRAL TO AGENCIES', '1.8', 1, 'A'),
('1.8.1.1', 'DSWD / CSWDO', '1.8.1', 1, 'A'),
('1.8.1.2', 'PCSO', '1.8.1', 2, 'A'),
('1.8.1.3', 'MAYOR''S OFFICE / LGU', '1.8.1', 3, 'A'),
('1.8.1.4', 'NGO / FOUNDATION', '1.8.1', 4, 'A'),
('1.8.2', 'REFERRAL TO OTHER HOSPITALS', '1.8', 2, 'A');
INSERT INTO ZEB..tbZEBActivity (Code, Description, ParentCode, SortOrder, Status) VALUES
('1.8.2.1', 'DOH SPECIALTY CENTER', '1.8.2', 1, 'A'),
('1.8.2.2', 'REHABILITATION OR MENTAL HEALTH FACILITY', '1.8.2', 2, 'A'),
('1.8.2.3', 'HOSPITAL NEAR THE PATIENT''S HOME', '1.8.2', 3, 'A'),
('1.8.3', 'FOLLOW-UP OF REFERRALS', '1.8', 3, 'A'),
('1.8.3.1', 'PHONE FOLLOW-UP', '1.8.3', 1, 'A'),
('1.8.3.2', 'REFERRAL LETTER', '1.8.3', 2, 'A'),
('1.8.3.3', 'AGENCY VISIT', '1.8.3', 3, 'A'),
('1.8.3.4', 'FAX', '1.8.3', 4, 'I');
GO

-- ---------------------------------------------------------------------------
-- Fund sources named in the recommendations (codes are given by the table, 1 to 16 in this
-- order), the OPS price list, and the departments of the counterpart computation with the
-- revenue codes each one covers.  Lithotripsy (UL) is an exception line of its own and is
-- left out of procedures; no revenue code is billed as an ER fee.
-- ---------------------------------------------------------------------------
INSERT INTO ZEB..tbZEBFundSource (FundSource, Status) VALUES
('PCSO - MEDICAL ASSISTANCE PROGRAM', 1),
('DSWD - AICS (ASSISTANCE TO INDIVIDUALS IN CRISIS SITUATION)', 1),
('DOH - MAIFIP (MEDICAL ASSISTANCE FOR INDIGENT PATIENTS)', 1),
('MALASAKIT CENTER', 1),
('PHILHEALTH', 1),
('CDF - OFFICE OF THE REPRESENTATIVE, 3RD DISTRICT OF MANILA', 1),
('CDF - OFFICE OF THE REPRESENTATIVE, 1ST DISTRICT OF MANILA', 1),
('OFFICE OF THE MAYOR - CITY OF MANILA', 1),
('CSWDO MANILA', 1),
('ZGH CHARITY FUND', 1),
('KIND HEARTS FOUNDATION', 1),
('ROTARY CLUB OF SANTA CRUZ, MANILA', 1),
('PHILIPPINE RED CROSS - MANILA CHAPTER (BLOOD)', 1),
('SANTA CRUZ PARISH SOCIAL ACTION CENTER', 1),
('PATIENT''S COUNTERPART', 1),
('PDAF - PRIORITY DEVELOPMENT ASSISTANCE FUND', 0);
INSERT INTO ZEB..tbZEBOPSRates (Code, Description, Price, Status) VALUES
('OPS001', 'OPD CONSULTATION', 200, 'A'),
('OPS002', 'WOUND DRESSING, SMALL', 150, 'A'),
('OPS003', 'WOUND DRESSING, LARGE', 300, 'A'),
('OPS004', 'SUTURING OF SIMPLE LACERATION', 800, 'A'),
('OPS005', 'REMOVAL OF SUTURES', 150, 'A'),
('OPS006', 'INCISION AND DRAINAGE', 1200, 'A'),
('OPS007', 'CIRCUMCISION', 1500, 'A'),
('OPS008', 'EXCISION OF SMALL MASS', 2500, 'A'),
('OPS009', 'NEBULIZATION', 250, 'A'),
('OPS010', 'IM / IV INJECTION', 100, 'A'),
('OPS011', 'NASOGASTRIC TUBE INSERTION', 500, 'A'),
('OPS012', 'FOLEY CATHETER INSERTION', 450, 'A'),
('OPS013', 'CAST APPLICATION, SHORT ARM', 1800, 'A'),
('OPS014', 'ANIMAL BITE WOUND CARE', 350, 'A'),
('OPS015', 'PAP SMEAR', 400, 'A'),
('OPS016', 'EAR PIERCING', 150, 'I');
INSERT INTO ZEB..tbZEBDiscountDepartment (DeptCode, Department, PatientMode, FractionColumn) VALUES
('11', 'ROOM', 'IPD', 'Room'),
('12', 'MEDICINES', 'IPD', 'Medicines'),
('13', 'SUPPLIES', 'IPD', 'Supplies'),
('14', 'PROCEDURES', 'IPD', 'Procedures'),
('17', 'ER FEE', 'IPD', 'Procedures'),
('18', 'LITHOTRIPSY', 'IPD', NULL),
('112', 'MEDICINES', 'OPD', 'Medicines2'),
('113', 'SUPPLIES', 'OPD', 'Supplies2'),
('114', 'PROCEDURES', 'OPD', 'Procedures2'),
('118', 'LITHOTRIPSY', 'OPD', NULL);
INSERT INTO ZEB..tbZEBDepartmentRevenue (DeptCode, RevenueID) VALUES
('11', 'RA'),
('12', 'RN'),
('12', 'PH'),
('12', 'RM'),
('12', 'XD'),
('12', 'CN'),
('12', 'UM'),
('13', 'XS'),
('13', 'CU'),
('13', 'UU'),
('13', 'RU'),
('13', 'CS'),
('13', 'KS'),
('13', 'OS'),
('14', 'LB'),
('14', 'PA'),
('14', 'NU'),
('14', 'NE'),
('14', 'XR'),
('14', 'CT'),
('14', 'US'),
('14', 'HS'),
('14', 'PT'),
('14', 'DI'),
('14', 'OR');
INSERT INTO ZEB..tbZEBDepartmentRevenue (DeptCode, RevenueID) VALUES
('18', 'UL'),
('112', 'RN'),
('112', 'PH'),
('112', 'RM'),
('112', 'XD'),
('112', 'CN'),
('112', 'UM'),
('113', 'XS'),
('113', 'CU'),
('113', 'UU'),
('113', 'RU'),
('113', 'CS'),
('113', 'KS'),
('113', 'OS'),
('114', 'LB'),
('114', 'PA'),
('114', 'NU'),
('114', 'NE'),
('114', 'XR'),
('114', 'CT'),
('114', 'US'),
('114', 'HS'),
('114', 'PT'),
('114', 'DI'),
('114', 'OR');
INSERT INTO ZEB..tbZEBDepartmentRevenue (DeptCode, RevenueID) VALUES
('118', 'UL');
GO

-- ---------------------------------------------------------------------------
-- Revenue codes.  Centres with Rwith "Y" have priced items: XR, US, CT, LB, HS, NU, PT and
-- PA in lists of their own, NE, UL, DI and OR in tbCoOtherRevenue.  Ultrasound (US) has a
-- centre and a price list of its own beside the urology lithotripsy centre (UL).
-- ---------------------------------------------------------------------------
INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Rwith, MedicareType, DiscountGroup, LGRP, DrCr, RecordStatus) VALUES
('RA', 'ROOM AND BOARD', 'N', '1', 'R', 'RB', 'D', 'A'),
('XS', 'X-RAY SUPPLIES', 'N', '2', 'S', 'SU', 'D', 'A'),
('CU', 'CENTRAL SUPPLY', 'N', '2', 'S', 'SU', 'D', 'A'),
('UU', 'UROLOGY SUPPLIES', 'N', '2', 'S', 'SU', 'D', 'A'),
('RU', 'RADIOLOGY SUPPLIES', 'N', '2', 'S', 'SU', 'D', 'A'),
('CS', 'CSR (CENTRAL STERILE) SUPPLIES', 'N', '2', 'S', 'SU', 'D', 'A'),
('KS', 'DIALYSIS SUPPLIES', 'N', '2', 'S', 'SU', 'D', 'A'),
('OS', 'OR SUPPLIES', 'N', '2', 'S', 'SU', 'D', 'A'),
('RN', 'RENAL MEDICINES', 'N', '2', 'M', 'DM', 'D', 'A'),
('PH', 'PHARMACY', 'N', '2', 'M', 'DM', 'D', 'A'),
('RM', 'RADIOLOGY MEDICINES', 'N', '2', 'M', 'DM', 'D', 'A'),
('XD', 'X-RAY DRUGS', 'N', '2', 'M', 'DM', 'D', 'A'),
('CN', 'CANCER CENTER MEDICINES', 'N', '2', 'M', 'DM', 'D', 'A'),
('UM', 'UROLOGY MEDICINES', 'N', '2', 'M', 'DM', 'D', 'A'),
('LB', 'LABORATORY', 'Y', '3', 'P', 'AS', 'D', 'A'),
('PA', 'PULMONARY (RTS)', 'Y', '3', 'P', 'AS', 'D', 'A'),
('NU', 'NUCLEAR MEDICINE', 'Y', '3', 'P', 'AS', 'D', 'A'),
('NE', 'NEUROLOGY (EEG/EMG)', 'Y', '3', 'P', 'AS', 'D', 'A'),
('XR', 'X-RAY', 'Y', '3', 'P', 'AS', 'D', 'A'),
('CT', 'CT-SCAN', 'Y', '3', 'P', 'AS', 'D', 'A'),
('UL', 'UROLOGY (LITHOTRIPSY)', 'Y', '3', 'P', 'AS', 'D', 'A'),
('HS', 'HEART STATION', 'Y', '3', 'P', 'AS', 'D', 'A'),
('PT', 'PHYSICAL THERAPY AND REHABILITATION', 'Y', '3', 'P', 'AS', 'D', 'A'),
('DI', 'DIALYSIS', 'Y', '3', 'P', 'AS', 'D', 'A'),
('OR', 'OPERATING ROOM', 'Y', '4', 'P', 'OR', 'D', 'A'),
('US', 'ULTRASOUND', 'Y', '3', 'P', 'AS', 'D', 'A'),
('MD', 'PROFESSIONAL FEE', 'N', '5', 'F', 'PF', 'D', 'A'),
('QF', 'SOCIAL SERVICE DISCOUNT', 'N', NULL, '', 'DS', 'C', 'A');
GO

-- ---------------------------------------------------------------------------
-- Price lists of the exam centres.  Rates A to E are OPD, ward, private and the two suite
-- classes.  QFSType: 0 no discount, 1 the patient's classification, 2 a fixed 20%,
-- 3 the item's own QFSRate.  Send-out tests and a few costly items carry their own setting;
-- discontinued items stay on file as inactive.
-- ---------------------------------------------------------------------------
INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('LB-CBC', 'COMPLETE BLOOD COUNT (CBC)', 'HEM', 300, 330, 360, 420, 480, 0, '1', 0, 'A'),
('LB-PLT', 'PLATELET COUNT', 'HEM', 150, 160, 180, 210, 240, 0, '1', 0, 'A'),
('LB-PTT', 'PROTHROMBIN TIME AND APTT', 'HEM', 650, 720, 780, 910, 1040, 0, '1', 0, 'A'),
('LB-BTCT', 'BLEEDING TIME AND CLOTTING TIME', 'HEM', 100, 110, 120, 140, 160, 0, '1', 0, 'I'),
('LB-BT', 'BLOOD TYPING (ABO AND RH)', 'BB', 200, 220, 240, 280, 320, 0, '1', 0, 'A'),
('LB-XM', 'CROSSMATCHING, PER UNIT', 'BB', 450, 500, 540, 630, 720, 0, '1', 0, 'A'),
('LB-UA', 'URINALYSIS', 'CLM', 120, 130, 140, 170, 190, 0, '1', 0, 'A'),
('LB-FA', 'FECALYSIS', 'CLM', 120, 130, 140, 170, 190, 0, '1', 0, 'A'),
('LB-FBS', 'FASTING BLOOD SUGAR', 'CHM', 150, 160, 180, 210, 240, 0, '1', 0, 'A'),
('LB-HBA1C', 'HBA1C (GLYCOSYLATED HEMOGLOBIN)', 'CHM', 850, 940, 1020, 1190, 1360, 0, '1', 0, 'A'),
('LB-CREA', 'CREATININE', 'CHM', 200, 220, 240, 280, 320, 0, '1', 0, 'A'),
('LB-BUN', 'BLOOD UREA NITROGEN (BUN)', 'CHM', 200, 220, 240, 280, 320, 0, '1', 0, 'A'),
('LB-LIPID', 'LIPID PROFILE', 'CHM', 850, 940, 1020, 1190, 1360, 0, '1', 0, 'A'),
('LB-SGPT', 'SGPT (ALT)', 'CHM', 250, 280, 300, 350, 400, 0, '1', 0, 'A'),
('LB-ELEC', 'SERUM ELECTROLYTES (NA, K, CL)', 'CHM', 750, 830, 900, 1050, 1200, 0, '1', 0, 'A'),
('LB-HBSAG', 'HBSAG SCREENING', 'SER', 350, 390, 420, 490, 560, 0, '1', 0, 'A'),
('LB-NS1', 'DENGUE NS1 ANTIGEN', 'SER', 1200, 1320, 1440, 1680, 1920, 0, '2', 0, 'A'),
('LB-CS', 'BLOOD CULTURE AND SENSITIVITY', 'MIC', 1500, 1650, 1800, 2100, 2400, 0, '3', 0.25, 'A'),
('LB-TACRO', 'TACROLIMUS TROUGH LEVEL (SEND-OUT)', 'CHM', 4500, 4950, 5400, 6300, 7200, 1, '0', 0, 'A');
INSERT INTO BUILD_FILE..tbCoXrayExam (XrayExamID, XrayExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('XR-CXR', 'CHEST PA', 'XR1', 400, 440, 480, 560, 640, 0, '1', 0, 'A'),
('XR-CXRL', 'CHEST PA AND LATERAL', 'XR1', 650, 720, 780, 910, 1040, 0, '1', 0, 'A'),
('XR-PCXR', 'CHEST AP, PORTABLE', 'XR1', 700, 770, 840, 980, 1120, 0, '1', 0, 'A'),
('XR-SKULL', 'SKULL AP AND LATERAL', 'XR1', 700, 770, 840, 980, 1120, 0, '1', 0, 'A'),
('XR-CSP', 'CERVICAL SPINE AP AND LATERAL', 'XR1', 750, 830, 900, 1050, 1200, 0, '1', 0, 'A'),
('XR-LSP', 'LUMBOSACRAL SPINE AP AND LATERAL', 'XR1', 800, 880, 960, 1120, 1280, 0, '1', 0, 'A'),
('XR-PELV', 'PELVIS AP', 'XR1', 550, 600, 660, 770, 880, 0, '1', 0, 'A'),
('XR-ABD', 'ABDOMEN SUPINE AND UPRIGHT', 'XR1', 800, 880, 960, 1120, 1280, 0, '1', 0, 'A'),
('XR-KUB', 'KUB (PLAIN ABDOMEN)', 'XR1', 450, 500, 540, 630, 720, 0, '1', 0, 'A'),
('XR-EXT', 'EXTREMITY, TWO VIEWS', 'XR1', 400, 440, 480, 560, 640, 0, '1', 0, 'A'),
('XR-IVP', 'INTRAVENOUS PYELOGRAPHY (IVP)', 'XR2', 3500, 3850, 4200, 4900, 5600, 0, '3', 0.15, 'A'),
('XR-BSW', 'BARIUM SWALLOW', 'XR2', 2500, 2750, 3000, 3500, 4000, 0, '1', 0, 'A'),
('XR-UGIS', 'UPPER GI SERIES', 'XR2', 3800, 4180, 4560, 5320, 6080, 0, '1', 0, 'A'),
('XR-VCUG', 'VOIDING CYSTOURETHROGRAM', 'XR2', 3200, 3520, 3840, 4480, 5120, 0, '1', 0, 'A'),
('XR-BE', 'BARIUM ENEMA', 'XR2', 3500, 3850, 4200, 4900, 5600, 0, '1', 0, 'I');
INSERT INTO BUILD_FILE..tbCoUltraExam (UltraExamID, UltraExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('US-WAB', 'WHOLE ABDOMEN', 'US1', 2000, 2200, 2400, 2800, 3200, 0, '1', 0, 'A'),
('US-UAB', 'UPPER ABDOMEN (LIVER, GALLBLADDER, PANCREAS)', 'US1', 1400, 1540, 1680, 1960, 2240, 0, '1', 0, 'A'),
('US-KUB', 'KIDNEYS AND URINARY BLADDER (KUB)', 'US1', 1100, 1210, 1320, 1540, 1760, 0, '1', 0, 'A'),
('US-KUBP', 'KUB WITH PROSTATE', 'US1', 1400, 1540, 1680, 1960, 2240, 0, '1', 0, 'A'),
('US-PELV', 'PELVIC', 'US2', 950, 1040, 1140, 1330, 1520, 0, '1', 0, 'A'),
('US-TVS', 'TRANSVAGINAL', 'US2', 1200, 1320, 1440, 1680, 1920, 0, '1', 0, 'A'),
('US-BPS', 'BIOPHYSICAL PROFILE', 'US2', 1300, 1430, 1560, 1820, 2080, 0, '1', 0, 'A'),
('US-THY', 'THYROID', 'US1', 1200, 1320, 1440, 1680, 1920, 0, '1', 0, 'A'),
('US-BRST', 'BREAST, BOTH', 'US1', 1700, 1870, 2040, 2380, 2720, 0, '1', 0, 'A'),
('US-SCRO', 'SCROTAL', 'US1', 1200, 1320, 1440, 1680, 1920, 0, '1', 0, 'A'),
('US-RDOP', 'RENAL ARTERY DOPPLER', 'US3', 3500, 3850, 4200, 4900, 5600, 0, '2', 0, 'A'),
('US-AVF', 'AV FISTULA MAPPING (DOPPLER)', 'US3', 3000, 3300, 3600, 4200, 4800, 0, '1', 0, 'A');
INSERT INTO BUILD_FILE..tbCoCTExam (CTExamID, CTExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('CT-HEAD', 'CRANIAL, PLAIN', 'CT1', 4200, 4620, 5040, 5880, 6720, 0, '1', 0, 'A'),
('CT-HEADC', 'CRANIAL, WITH CONTRAST', 'CT1', 7200, 7920, 8640, 10080, 11520, 0, '1', 0, 'A'),
('CT-CHEST', 'CHEST, PLAIN', 'CT1', 6500, 7150, 7800, 9100, 10400, 0, '1', 0, 'A'),
('CT-WAB', 'WHOLE ABDOMEN, TRIPLE PHASE', 'CT1', 13500, 14850, 16200, 18900, 21600, 0, '3', 0.15, 'A'),
('CT-STONE', 'KUB STONOGRAM', 'CT1', 5500, 6050, 6600, 7700, 8800, 0, '1', 0, 'A'),
('CT-CSP', 'CERVICAL SPINE', 'CT1', 5500, 6050, 6600, 7700, 8800, 0, '1', 0, 'A'),
('CT-LSP', 'LUMBOSACRAL SPINE', 'CT1', 6000, 6600, 7200, 8400, 9600, 0, '1', 0, 'A'),
('CT-PNS', 'PARANASAL SINUSES', 'CT1', 4500, 4950, 5400, 6300, 7200, 0, '1', 0, 'A'),
('CT-FACE', 'FACIAL BONES', 'CT1', 5200, 5720, 6240, 7280, 8320, 0, '1', 0, 'A'),
('CT-ANGIO', 'CT ANGIOGRAPHY', 'CT2', 16500, 18150, 19800, 23100, 26400, 0, '3', 0.1, 'A');
INSERT INTO BUILD_FILE..tbCoHSExam (HSExamID, HSExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('HS-ECG', '12-LEAD ECG', 'HS1', 300, 330, 360, 420, 480, 0, '1', 0, 'A'),
('HS-2DE', '2D ECHOCARDIOGRAPHY', 'HS1', 2500, 2750, 3000, 3500, 4000, 0, '1', 0, 'A'),
('HS-2DED', '2D ECHO WITH DOPPLER', 'HS1', 3500, 3850, 4200, 4900, 5600, 0, '1', 0, 'A'),
('HS-P2DE', 'PEDIATRIC 2D ECHO WITH DOPPLER', 'HS1', 3800, 4180, 4560, 5320, 6080, 0, '1', 0, 'A'),
('HS-TMT', 'TREADMILL STRESS TEST', 'HS2', 2800, 3080, 3360, 3920, 4480, 0, '1', 0, 'A'),
('HS-SECHO', 'STRESS ECHOCARDIOGRAPHY', 'HS2', 6500, 7150, 7800, 9100, 10400, 0, '0', 0, 'A'),
('HS-HOLT', '24-HOUR HOLTER MONITORING', 'HS2', 3500, 3850, 4200, 4900, 5600, 0, '1', 0, 'A'),
('HS-ABPM', '24-HOUR AMBULATORY BP MONITORING', 'HS2', 3000, 3300, 3600, 4200, 4800, 0, '1', 0, 'A'),
('HS-CDUP', 'CAROTID DUPLEX SCAN', 'HS3', 3500, 3850, 4200, 4900, 5600, 0, '1', 0, 'A'),
('HS-ADUP', 'ARTERIAL DUPLEX SCAN, LOWER EXTREMITIES', 'HS3', 4200, 4620, 5040, 5880, 6720, 0, '1', 0, 'A');
INSERT INTO BUILD_FILE..tbCoNucExam (NucExamID, NucExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('NU-001', 'WHOLE BODY BONE SCAN', 'NUC', 8500, 9350, 10200, 11900, 13600, 0, '1', 0, 'A'),
('NU-002', 'THYROID UPTAKE (I-131, 24 HOURS)', 'NUC', 2500, 2750, 3000, 3500, 4000, 0, '1', 0, 'A'),
('NU-003', 'THYROID SCAN (TC-99M)', 'NUC', 3000, 3300, 3600, 4200, 4800, 0, '1', 0, 'A'),
('NU-004', 'RENAL SCAN WITH GFR (DTPA)', 'NUC', 7500, 8250, 9000, 10500, 12000, 0, '1', 0, 'A'),
('NU-005', 'RENAL CORTICAL SCAN (DMSA)', 'NUC', 8000, 8800, 9600, 11200, 12800, 0, '1', 0, 'A'),
('NU-006', 'MAG3 RENOGRAM, TRANSPLANT KIDNEY', 'NUC', 9500, 10450, 11400, 13300, 15200, 0, '1', 0, 'A'),
('NU-007', 'HEPATOBILIARY SCAN (HIDA)', 'NUC', 8000, 8800, 9600, 11200, 12800, 0, '1', 0, 'A'),
('NU-008', 'MUGA SCAN', 'NUC', 9500, 10450, 11400, 13300, 15200, 0, '1', 0, 'A'),
('NU-009', 'RADIOACTIVE IODINE THERAPY, LOW DOSE', 'NUC', 15000, 16500, 18000, 21000, 24000, 0, '3', 0.2, 'A'),
('NU-010', 'TSH (RIA)', 'RIA', 700, 770, 840, 980, 1120, 0, '1', 0, 'A'),
('NU-011', 'FREE T4 (RIA)', 'RIA', 750, 830, 900, 1050, 1200, 0, '1', 0, 'A');
INSERT INTO BUILD_FILE..tbCoPTExam (PTExamID, PTExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('PT-001', 'INITIAL EVALUATION', 'PT1', 500, 550, 600, 700, 800, 0, '1', 0, 'A'),
('PT-002', 'HOT MOIST PACK', 'PT1', 200, 220, 240, 280, 320, 0, '1', 0, 'A'),
('PT-003', 'ULTRASOUND THERAPY', 'PT1', 350, 390, 420, 490, 560, 0, '1', 0, 'A'),
('PT-004', 'TENS', 'PT1', 300, 330, 360, 420, 480, 0, '1', 0, 'A'),
('PT-005', 'INFRARED THERAPY', 'PT1', 200, 220, 240, 280, 320, 0, '1', 0, 'A'),
('PT-006', 'CERVICAL TRACTION', 'PT1', 400, 440, 480, 560, 640, 0, '1', 0, 'A'),
('PT-007', 'LUMBAR TRACTION', 'PT1', 450, 500, 540, 630, 720, 0, '1', 0, 'A'),
('PT-008', 'THERAPEUTIC EXERCISES', 'PT1', 400, 440, 480, 560, 640, 0, '1', 0, 'A'),
('PT-009', 'GAIT TRAINING', 'PT1', 450, 500, 540, 630, 720, 0, '1', 0, 'A'),
('PT-010', 'PHYSICAL THERAPY SESSION, COMPLETE', 'PT1', 650, 720, 780, 910, 1040, 0, '1', 0, 'A'),
('PT-011', 'OCCUPATIONAL THERAPY SESSION', 'OT1', 600, 660, 720, 840, 960, 0, '1', 0, 'A'),
('PT-012', 'SPEECH THERAPY SESSION', 'ST1', 700, 770, 840, 980, 1120, 0, '1', 0, 'A');
INSERT INTO BUILD_FILE..tbCoRTSExam (RTSExamID, RTSExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('PA-001', 'NEBULIZATION', 'RTS', 250, 280, 300, 350, 400, 0, '1', 0, 'A'),
('PA-002', 'OXYGEN INHALATION, PER HOUR', 'RTS', 80, 90, 100, 110, 130, 0, '1', 0, 'A'),
('PA-003', 'CHEST PHYSIOTHERAPY', 'RTS', 350, 390, 420, 490, 560, 0, '1', 0, 'A'),
('PA-004', 'INCENTIVE SPIROMETRY', 'RTS', 300, 330, 360, 420, 480, 0, '1', 0, 'A'),
('PA-005', 'PULSE OXIMETRY', 'RTS', 150, 160, 180, 210, 240, 0, '1', 0, 'A'),
('PA-006', 'PEAK FLOW MEASUREMENT', 'RTS', 200, 220, 240, 280, 320, 0, '1', 0, 'A'),
('PA-007', 'SPIROMETRY, PRE AND POST BRONCHODILATOR', 'PFT', 1800, 1980, 2160, 2520, 2880, 0, '1', 0, 'A'),
('PA-008', 'ARTERIAL BLOOD GAS (ABG)', 'PFT', 1200, 1320, 1440, 1680, 1920, 0, '1', 0, 'A'),
('PA-009', 'MECHANICAL VENTILATOR, PER DAY', 'RTS', 3500, 3850, 4200, 4900, 5600, 0, '2', 0, 'A'),
('PA-010', 'CPAP / BIPAP, PER DAY', 'RTS', 2800, 3080, 3360, 3920, 4480, 0, '1', 0, 'A'),
('PA-011', 'SPUTUM INDUCTION', 'RTS', 500, 550, 600, 700, 800, 0, '1', 0, 'A'),
('PA-012', 'TRACHEOSTOMY CARE', 'RTS', 300, 330, 360, 420, 480, 0, '1', 0, 'A');
INSERT INTO BUILD_FILE..tbCoOtherRevenue (OthersectionID, OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus) VALUES
('NE', 'NE-001', 'ELECTROENCEPHALOGRAPHY (EEG)', 2200, 2420, 2640, 3080, 3520, 0, '1', 0, 'A'),
('NE', 'NE-002', 'EMG-NCV, UPPER EXTREMITIES', 4500, 4950, 5400, 6300, 7200, 0, '1', 0, 'A'),
('NE', 'NE-003', 'EMG-NCV, LOWER EXTREMITIES', 4500, 4950, 5400, 6300, 7200, 0, '1', 0, 'A'),
('NE', 'NE-004', 'BRAINSTEM AUDITORY EVOKED RESPONSE (BAER)', 3500, 3850, 4200, 4900, 5600, 0, '1', 0, 'A'),
('UL', 'UL-ESWL', 'ESWL (EXTRACORPOREAL SHOCK WAVE LITHOTRIPSY)', 22000, 24200, 26400, 30800, 35200, 0, '1', 0, 'A'),
('UL', 'UL-ESWL2', 'ESWL, REPEAT SESSION', 15000, 16500, 18000, 21000, 24000, 0, '1', 0, 'A'),
('UL', 'UL-FLUORO', 'FLUOROSCOPIC LOCALIZATION FOR ESWL', 1500, 1650, 1800, 2100, 2400, 0, '1', 0, 'A'),
('DI', 'DI-001', 'HEMODIALYSIS SESSION', 2600, 2860, 3120, 3640, 4160, 1, '1', 0, 'A'),
('DI', 'DI-002', 'HEMODIALYSIS WITH NEW DIALYZER', 3400, 3740, 4080, 4760, 5440, 1, '1', 0, 'A'),
('DI', 'DI-003', 'PERITONEAL DIALYSIS EXCHANGE', 2000, 2200, 2400, 2800, 3200, 0, '3', 0.5, 'A'),
('DI', 'DI-004', 'CAPD TRAINING, PER DAY', 1500, 1650, 1800, 2100, 2400, 0, '1', 0, 'A'),
('OR', 'OR-MIN', 'OPERATING ROOM FEE, MINOR', 2500, 2750, 3000, 3500, 4000, 0, '1', 0, 'A'),
('OR', 'OR-MAJ', 'OPERATING ROOM FEE, MAJOR', 8500, 9350, 10200, 11900, 13600, 0, '1', 0, 'A'),
('OR', 'OR-EXT', 'OR EXTENSION, PER HOUR', 2000, 2200, 2400, 2800, 3200, 0, '1', 0, 'A'),
('OR', 'OR-RR', 'RECOVERY ROOM', 1000, 1100, 1200, 1400, 1600, 0, '1', 0, 'A'),
('OR', 'OR-ANES', 'ANESTHESIA MACHINE USE', 1500, 1650, 1800, 2100, 2400, 0, '1', 0, 'A'),
('OR', 'OR-DR', 'DELIVERY ROOM FEE', 3000, 3300, 3600, 4200, 4800, 0, '1', 0, 'A');
GO

-- ---------------------------------------------------------------------------
-- Rooms: the four basic wards W1 to W4 (rooms 1 to 5), OB, ICU, semi-private and private
-- rooms and the suites.  Daily rates in pesos.
-- ---------------------------------------------------------------------------
INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClass, Station, WardType, RoomRate, Beds, Status) VALUES
('W1-1', 'B', 'MEDICINE MALE', 'B', 900, 6, 'A'),
('W1-2', 'B', 'MEDICINE MALE', 'B', 900, 6, 'A'),
('W1-3', 'B', 'MEDICINE MALE', 'B', 900, 6, 'A'),
('W1-4', 'B', 'MEDICINE MALE', 'B', 900, 6, 'A'),
('W1-5', 'B', 'MEDICINE MALE', 'B', 900, 6, 'A'),
('W2-1', 'B', 'MEDICINE FEMALE', 'B', 900, 6, 'A'),
('W2-2', 'B', 'MEDICINE FEMALE', 'B', 900, 6, 'A'),
('W2-3', 'B', 'MEDICINE FEMALE', 'B', 900, 6, 'A'),
('W2-4', 'B', 'MEDICINE FEMALE', 'B', 900, 6, 'A'),
('W2-5', 'B', 'MEDICINE FEMALE', 'B', 900, 6, 'A'),
('W3-1', 'B', 'SURGERY', 'B', 900, 6, 'A'),
('W3-2', 'B', 'SURGERY', 'B', 900, 6, 'A'),
('W3-3', 'B', 'SURGERY', 'B', 900, 6, 'A'),
('W3-4', 'B', 'SURGERY', 'B', 900, 6, 'A'),
('W3-5', 'B', 'SURGERY', 'B', 900, 6, 'A'),
('W4-1', 'B', 'PEDIATRICS', 'B', 800, 6, 'A'),
('W4-2', 'B', 'PEDIATRICS', 'B', 800, 6, 'A'),
('W4-3', 'B', 'PEDIATRICS', 'B', 800, 6, 'A'),
('W4-4', 'B', 'PEDIATRICS', 'B', 800, 6, 'A'),
('W4-5', 'B', 'PEDIATRICS', 'B', 800, 6, 'A'),
('OB-1', 'B', 'OB-GYNE', 'B', 900, 6, 'A'),
('OB-2', 'B', 'OB-GYNE', 'B', 900, 6, 'A'),
('OB-3', 'B', 'OB-GYNE', 'B', 900, 6, 'A'),
('ICU-1', 'B', 'ICU', 'B', 3500, 1, 'A'),
('ICU-2', 'B', 'ICU', 'B', 3500, 1, 'A'),
('ICU-3', 'B', 'ICU', 'B', 3500, 1, 'A'),
('ICU-4', 'B', 'ICU', 'B', 3500, 1, 'A'),
('SP-401', 'C', '4TH FLOOR PAY', 'N', 1800, 2, 'A'),
('SP-402', 'C', '4TH FLOOR PAY', 'N', 1800, 2, 'A'),
('SP-403', 'C', '4TH FLOOR PAY', 'N', 1800, 2, 'A'),
('SP-404', 'C', '4TH FLOOR PAY', 'N', 1800, 2, 'A'),
('PR-501', 'C', '5TH FLOOR PAY', 'N', 2800, 1, 'A'),
('PR-502', 'C', '5TH FLOOR PAY', 'N', 2800, 1, 'A'),
('PR-503', 'C', '5TH FLOOR PAY', 'N', 2800, 1, 'A'),
('PR-504', 'C', '5TH FLOOR PAY', 'N', 2800, 1, 'A'),
('PR-505', 'C', '5TH FLOOR PAY', 'N', 2800, 1, 'A'),
('PR-506', 'C', '5TH FLOOR PAY', 'N', 2800, 1, 'A'),
('ST-601', 'D', '6TH FLOOR SUITES', 'N', 5500, 1, 'A'),
('ST-602', 'D', '6TH FLOOR SUITES', 'N', 5500, 1, 'A'),
('ST-701', 'E', '7TH FLOOR SUITES', 'N', 7500, 1, 'A');
-- Doctors of the medical staff and the residents, with their PRC licence numbers.
INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, LisenceNumber, Status) VALUES
('D1', 'AGBAYANI', 'ROMEO', 'PASCUAL', 'INTERNAL MEDICINE', '0078451', 'A'),
('D2', 'BAUTISTA', 'LEONORA', 'CRUZ', 'PEDIATRICS', '0081237', 'A'),
('D3', 'CABRERA', 'ERNESTO', 'VILLAR', 'GENERAL SURGERY', '0069904', 'A'),
('D4', 'DE LOS SANTOS', 'MARIA TERESA', 'LIM', 'OBSTETRICS AND GYNECOLOGY', '0090315', 'A'),
('D5', 'ESGUERRA', 'JOSE MARI', 'DIZON', 'NEPHROLOGY', '0074482', 'A'),
('D6', 'FAJARDO', 'CYNTHIA', 'ONG', 'CARDIOLOGY', '0083390', 'A'),
('D7', 'GATCHALIAN', 'RODOLFO', 'SY', 'UROLOGY', '0065127', 'A'),
('D8', 'HIZON', 'ANNA LIZA', 'PEREZ', 'ANESTHESIOLOGY', '0095562', 'A'),
('D9', 'ILAGAN', 'BENJAMIN', 'TAN', 'ORTHOPEDICS', '0071843', 'A'),
('D10', 'JAVIER', 'MARITES', 'SORIANO', 'RADIOLOGY', '0088716', 'A'),
('D11', 'KATIGBAK', 'FERDINAND', 'REYES', 'PULMONOLOGY', '0079025', 'A'),
('D12', 'LAUREL', 'GRACE ANN', 'MENDOZA', 'PATHOLOGY', '0092248', 'A'),
('D13', 'MACAPAGAL', 'VICTOR', 'SALAS', 'NEUROLOGY', '0076631', 'A'),
('D14', 'NEPOMUCENO', 'ROSEMARIE', 'CASTRO', 'MEDICAL ONCOLOGY', '0086574', 'A'),
('D15', 'OCAMPO', 'ARNOLD', 'VALDEZ', 'EMERGENCY MEDICINE', '0101187', 'A'),
('D16', 'PADILLA', 'JOCELYN', 'AQUINO', 'FAMILY MEDICINE', '0098853', 'A'),
('D17', 'QUIJANO', 'ALFREDO', 'MERCADO', 'GASTROENTEROLOGY', '0072219', 'A'),
('D18', 'RAMIREZ', 'CORAZON', 'DE LEON', 'ENDOCRINOLOGY', '0080472', 'A'),
('D19', 'SALONGA', 'PATRICK JOHN', 'UY', 'OPHTHALMOLOGY', '0103346', 'A'),
('D20', 'TUAZON', 'MARIBEL', 'GARCIA', 'OTORHINOLARYNGOLOGY', '0093718', 'A'),
('D21', 'UMALI', 'DIOSDADO', 'PEÑA', 'VASCULAR SURGERY', '0067790', 'A'),
('D22', 'VERGARA', 'LOURDES', 'YAP', 'REHABILITATION MEDICINE', '0087105', 'A'),
('D23', 'YULO', 'ANTONIO', 'CHUA', 'TRANSPLANT SURGERY', '0070568', 'A'),
('D24', 'ZAMORA', 'ELIZABETH', 'NAVARRO', 'PEDIATRIC NEPHROLOGY', '0089941', 'A'),
('D25', 'ARCEO', 'MANUEL', 'TORRES', 'INTERNAL MEDICINE', '0096270', 'A'),
('D26', 'BELMONTE', 'KATRINA', 'LOPEZ', 'PEDIATRICS', '0105813', 'A'),
('D27', 'CORTEZ', 'RAYMUND', 'SANTOS', 'GENERAL SURGERY', '0099436', 'A'),
('D28', 'DAVID', 'ISABEL', 'MARQUEZ', 'OBSTETRICS AND GYNECOLOGY', '0102659', 'A'),
('D29', 'ESTRADA', 'NESTOR', 'LACSON', 'NUCLEAR MEDICINE', '0075318', 'A'),
('D30', 'FERRER', 'ANGELICA', 'SISON', 'DERMATOLOGY', '0104427', 'A'),
('D31', 'GALVEZ', 'HONORIO', 'BALTAZAR', 'PSYCHIATRY', '0068845', 'A'),
('D32', 'HERRERA', 'MA. CRISTINA', 'DOMINGO', 'INFECTIOUS DISEASES', '0097581', 'A'),
('D33', 'IGNACIO', 'RUBEN', 'MANALO', 'CARDIOLOGY', '0091064', 'A'),
('D34', 'JOSON', 'PRISCILLA', 'ROXAS', 'NEPHROLOGY', '0084792', 'A'),
('D35', 'LEGASPI', 'EMMANUEL', 'QUIZON', 'ANESTHESIOLOGY', '0100928', 'A'),
('D36', 'MONTEMAYOR', 'SHEILA', 'GUEVARRA', 'RADIOLOGY', '0106354', 'A'),
('D37', 'NAVARRO', 'ALVIN', 'DE GUZMAN', 'INTERNAL MEDICINE (RESIDENT)', '0112076', 'A'),
('D38', 'PASCUAL', 'GERALDINE', 'TAN', 'PEDIATRICS (RESIDENT)', '0113589', 'A'),
('D39', 'REYES', 'JONATHAN', 'CRUZ', 'GENERAL SURGERY (RESIDENT)', '0111843', 'A'),
('D40', 'SANTOS', 'VALERIE ANN', 'LIWANAG', 'FAMILY MEDICINE (RESIDENT)', '0114210', 'A');
INSERT INTO BUILD_FILE..tbCoReligion (ReligionID, Description) VALUES
('RC', 'ROMAN CATHOLIC'),
('INC', 'IGLESIA NI CRISTO'),
('AGL', 'AGLIPAYAN (PHILIPPINE INDEPENDENT CHURCH)'),
('ISL', 'ISLAM'),
('BAC', 'BORN AGAIN CHRISTIAN'),
('BAP', 'BAPTIST'),
('SDA', 'SEVENTH-DAY ADVENTIST'),
('JW', 'JEHOVAH''S WITNESSES'),
('UCCP', 'UNITED CHURCH OF CHRIST IN THE PHILIPPINES'),
('MET', 'METHODIST'),
('LDS', 'CHURCH OF JESUS CHRIST OF LATTER-DAY SAINTS'),
('BUD', 'BUDDHIST'),
('NON', 'NONE'),
('OTH', 'OTHERS');
INSERT INTO BUILD_FILE..tbCoDepartment (DeptCode, Department, Status) VALUES
('ZEB', 'MEDICAL SOCIAL SERVICE', 'A'),
('ADM', 'ADMITTING SECTION', 'A'),
('BIL', 'BILLING SECTION', 'A'),
('CSH', 'CASHIER', 'A'),
('ACC', 'ACCOUNTING', 'A'),
('MRD', 'MEDICAL RECORDS', 'A'),
('NSD', 'NURSING SERVICE', 'A'),
('PHA', 'PHARMACY', 'A'),
('LAB', 'LABORATORY', 'A'),
('RAD', 'RADIOLOGY', 'A'),
('ER', 'EMERGENCY ROOM', 'A'),
('OPD', 'OUT-PATIENT DEPARTMENT', 'A'),
('HDU', 'HEMODIALYSIS UNIT', 'A'),
('ORC', 'OPERATING ROOM COMPLEX', 'A'),
('PHIC', 'PHILHEALTH CLAIMS', 'A'),
('HRM', 'HUMAN RESOURCE MANAGEMENT', 'A'),
('MMS', 'MATERIALS MANAGEMENT', 'A'),
('DIET', 'DIETARY SERVICE', 'A'),
('MIS', 'MANAGEMENT INFORMATION SYSTEMS', 'A');
GO

-- ---------------------------------------------------------------------------
-- Towns and provinces by zip code for the address search: the districts of Manila, parts of
-- Quezon City, the other cities of Metro Manila and the nearby towns of Rizal, Bulacan,
-- Cavite and Laguna where the hospital's patients come from.
-- ---------------------------------------------------------------------------
INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES
('1000', 'ERMITA, MANILA', 'METRO MANILA'),
('1001', 'QUIAPO, MANILA', 'METRO MANILA'),
('1002', 'INTRAMUROS, MANILA', 'METRO MANILA'),
('1003', 'SANTA CRUZ, MANILA', 'METRO MANILA'),
('1004', 'MALATE, MANILA', 'METRO MANILA'),
('1005', 'SAN MIGUEL, MANILA', 'METRO MANILA'),
('1006', 'BINONDO, MANILA', 'METRO MANILA'),
('1007', 'PACO, MANILA', 'METRO MANILA'),
('1008', 'SAMPALOC, MANILA', 'METRO MANILA'),
('1009', 'SANTA ANA, MANILA', 'METRO MANILA'),
('1010', 'SAN NICOLAS, MANILA', 'METRO MANILA'),
('1011', 'PANDACAN, MANILA', 'METRO MANILA'),
('1012', 'TONDO, MANILA', 'METRO MANILA'),
('1013', 'TONDO NORTH, MANILA', 'METRO MANILA'),
('1014', 'SANTA CRUZ NORTH, MANILA', 'METRO MANILA'),
('1015', 'SAMPALOC WEST, MANILA', 'METRO MANILA'),
('1016', 'SANTA MESA, MANILA', 'METRO MANILA'),
('1017', 'SAN ANDRES, MANILA', 'METRO MANILA'),
('1018', 'PORT AREA, MANILA', 'METRO MANILA'),
('1100', 'QUEZON CITY', 'METRO MANILA'),
('1101', 'DILIMAN, QUEZON CITY', 'METRO MANILA'),
('1103', 'KAMUNING, QUEZON CITY', 'METRO MANILA'),
('1109', 'CUBAO, QUEZON CITY', 'METRO MANILA'),
('1118', 'FAIRVIEW, QUEZON CITY', 'METRO MANILA'),
('1119', 'BAGONG SILANGAN, QUEZON CITY', 'METRO MANILA'),
('1121', 'COMMONWEALTH, QUEZON CITY', 'METRO MANILA'),
('1123', 'NOVALICHES, QUEZON CITY', 'METRO MANILA'),
('1126', 'BATASAN HILLS, QUEZON CITY', 'METRO MANILA'),
('1200', 'MAKATI CITY', 'METRO MANILA'),
('1230', 'PIO DEL PILAR, MAKATI CITY', 'METRO MANILA'),
('1300', 'PASAY CITY', 'METRO MANILA'),
('1400', 'CALOOCAN CITY', 'METRO MANILA'),
('1428', 'BAGONG SILANG, CALOOCAN CITY', 'METRO MANILA'),
('1440', 'VALENZUELA CITY', 'METRO MANILA'),
('1470', 'MALABON CITY', 'METRO MANILA');
INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES
('1485', 'NAVOTAS CITY', 'METRO MANILA'),
('1500', 'SAN JUAN CITY', 'METRO MANILA'),
('1550', 'MANDALUYONG CITY', 'METRO MANILA'),
('1600', 'PASIG CITY', 'METRO MANILA'),
('1609', 'ROSARIO, PASIG CITY', 'METRO MANILA'),
('1620', 'PATEROS', 'METRO MANILA'),
('1630', 'TAGUIG CITY', 'METRO MANILA'),
('1700', 'PARAÑAQUE CITY', 'METRO MANILA'),
('1740', 'LAS PIÑAS CITY', 'METRO MANILA'),
('1770', 'MUNTINLUPA CITY', 'METRO MANILA'),
('1800', 'MARIKINA CITY', 'METRO MANILA'),
('1807', 'CONCEPCION UNO, MARIKINA CITY', 'METRO MANILA'),
('1850', 'SAN MATEO', 'RIZAL'),
('1860', 'RODRIGUEZ (MONTALBAN)', 'RIZAL'),
('1870', 'ANTIPOLO CITY', 'RIZAL'),
('1900', 'CAINTA', 'RIZAL'),
('1920', 'TAYTAY', 'RIZAL'),
('1940', 'BINANGONAN', 'RIZAL'),
('3000', 'MALOLOS CITY', 'BULACAN'),
('3018', 'BOCAUE', 'BULACAN'),
('3019', 'MARILAO', 'BULACAN'),
('3020', 'MEYCAUAYAN CITY', 'BULACAN'),
('3021', 'OBANDO', 'BULACAN'),
('3023', 'SAN JOSE DEL MONTE CITY', 'BULACAN'),
('4100', 'CAVITE CITY', 'CAVITE'),
('4102', 'BACOOR CITY', 'CAVITE'),
('4103', 'IMUS CITY', 'CAVITE'),
('4114', 'DASMARIÑAS CITY', 'CAVITE'),
('4023', 'SAN PEDRO CITY', 'LAGUNA'),
('4024', 'BIÑAN CITY', 'LAGUNA'),
('4026', 'SANTA ROSA CITY', 'LAGUNA'),
('4027', 'CALAMBA CITY', 'LAGUNA');
-- Coded chief complaints of out-patient and emergency visits.
INSERT INTO BUILD_FILE..tbChiefComplaint (ChiefComplaintID, Description) VALUES
(1, 'FEVER'),
(2, 'COUGH'),
(3, 'DIFFICULTY OF BREATHING'),
(4, 'ABDOMINAL PAIN'),
(5, 'HEADACHE'),
(6, 'CHEST PAIN'),
(7, 'VOMITING'),
(8, 'LOOSE BOWEL MOVEMENT'),
(9, 'DIZZINESS'),
(10, 'BODY WEAKNESS'),
(11, 'SEIZURE'),
(12, 'BLEEDING'),
(13, 'HIGH BLOOD PRESSURE'),
(14, 'LOSS OF CONSCIOUSNESS'),
(15, 'LABOR PAINS'),
(16, 'VAGINAL BLEEDING'),
(17, 'BODY EDEMA'),
(18, 'DECREASED URINE OUTPUT'),
(19, 'PAINFUL URINATION'),
(20, 'FLANK PAIN'),
(21, 'YELLOWISH DISCOLORATION OF SKIN'),
(22, 'SKIN RASHES'),
(23, 'VEHICULAR ACCIDENT INJURIES'),
(24, 'FALL INJURY'),
(25, 'STAB WOUND'),
(26, 'GUNSHOT WOUND'),
(27, 'ANIMAL BITE'),
(28, 'BURN'),
(29, 'SUSPECTED FRACTURE'),
(30, 'FOR SCHEDULED HEMODIALYSIS');
-- The social-service office's staff.  The worker and the supervisor who log on in the demo
-- (E0001, E0002) are added with their passwords when the demo database is made.
INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, FirstName, MiddleName, EmployeeName, DeptCode, Position, LisenceNumber, Rights, Status, DateCreated) VALUES
('E0003', 'VILLAFUERTE', 'ROSALINDA', 'CARPIO', 'VILLAFUERTE, ROSALINDA C.', 'ZEB', 'CHIEF, MEDICAL SOCIAL SERVICE', '0009873', '', 'A', '01/05/2026'),
('E0004', 'MANALO', 'JOCELYN', 'DIZON', 'MANALO, JOCELYN D.', 'ZEB', 'MEDICAL SOCIAL WORKER II', '0024518', '', 'A', '01/05/2026'),
('E0005', 'DIMAGIBA', 'RAFAEL', 'TOLENTINO', 'DIMAGIBA, RAFAEL T.', 'ZEB', 'MEDICAL SOCIAL WORKER II', '0027741', '', 'A', '01/05/2026'),
('E0006', 'PEÑAFLOR', 'KRISTINE MAE', 'SALONGA', 'PEÑAFLOR, KRISTINE MAE S.', 'ZEB', 'MEDICAL SOCIAL WORKER I', '0041186', '', 'A', '01/05/2026'),
('E0007', 'PANGANIBAN', 'MARK ANTHONY', 'RIVERA', 'PANGANIBAN, MARK ANTHONY R.', 'ZEB', 'MEDICAL SOCIAL WORKER I', '0043952', '', 'A', '01/05/2026'),
('E0008', 'DE GUZMAN', 'LORNA', 'BAUTISTA', 'DE GUZMAN, LORNA B.', 'ZEB', 'SOCIAL WELFARE ASSISTANT', NULL, '', 'A', '01/05/2026'),
('E0009', 'TOLENTINO', 'ARNEL', 'SANTOS', 'TOLENTINO, ARNEL S.', 'ZEB', 'ADMINISTRATIVE AIDE IV (CLERK)', NULL, '', 'A', '01/05/2026'),
('E0010', 'MAGSAYSAY', 'TERESITA', 'LOPEZ', 'MAGSAYSAY, TERESITA L.', 'ZEB', 'MEDICAL SOCIAL WORKER III (RETIRED)', '0004417', '', 'I', '01/05/2026');
GO

-- ---------------------------------------------------------------------------
-- Companies and agencies that carry bills: HMOs (H), government (G), sponsors (S) and
-- employers (C); and the sponsors' fund accounts from which the office allocates.
-- ---------------------------------------------------------------------------
INSERT INTO BILLING..tbCompany (CompanyID, Company, Address, TelNum, ContactPerson, CompanyType, CreditLimit, Status, DateCreated) VALUES
('H0001', 'MAXICARE HEALTHCARE CORPORATION', 'MAKATI CITY', NULL, 'PROVIDER RELATIONS', 'H', 1000000, 'A', '01/05/2026'),
('H0002', 'INTELLICARE (ASALUS CORPORATION)', 'MAKATI CITY', NULL, 'PROVIDER RELATIONS', 'H', 1000000, 'A', '01/05/2026'),
('H0003', 'MEDICARD PHILIPPINES, INC.', 'MAKATI CITY', NULL, 'PROVIDER RELATIONS', 'H', 800000, 'A', '01/05/2026'),
('H0004', 'PHILCARE (PHILHEALTHCARE, INC.)', 'PASIG CITY', NULL, 'PROVIDER RELATIONS', 'H', 500000, 'A', '01/05/2026'),
('H0005', 'PACIFIC CROSS HEALTH CARE, INC.', 'MAKATI CITY', NULL, 'CLAIMS DEPARTMENT', 'H', 500000, 'A', '01/05/2026'),
('H0006', 'COCOLIFE HEALTHCARE', 'MAKATI CITY', NULL, 'CLAIMS DEPARTMENT', 'H', 500000, 'A', '01/05/2026'),
('H0007', 'VALUCARE (VALUE CARE HEALTH SYSTEMS, INC.)', 'PASIG CITY', NULL, 'PROVIDER RELATIONS', 'H', 300000, 'A', '01/05/2026'),
('H0008', 'AVEGA MANAGED CARE, INC.', 'MAKATI CITY', NULL, 'PROVIDER RELATIONS', 'H', 300000, 'I', '01/05/2026'),
('G0001', 'PHILIPPINE HEALTH INSURANCE CORPORATION', 'PASIG CITY', NULL, 'REGIONAL OFFICE NCR', 'G', 0, 'A', '01/05/2026'),
('G0002', 'PHILIPPINE CHARITY SWEEPSTAKES OFFICE', 'MANDALUYONG CITY', NULL, 'MEDICAL ASSISTANCE', 'G', 0, 'A', '01/05/2026'),
('G0003', 'DSWD - NATIONAL CAPITAL REGION', 'MANILA', NULL, 'CRISIS INTERVENTION UNIT', 'G', 0, 'A', '01/05/2026'),
('G0004', 'CITY GOVERNMENT OF MANILA', 'MANILA CITY HALL, ERMITA, MANILA', NULL, 'CITY HEALTH OFFICE', 'G', 0, 'A', '01/05/2026'),
('G0005', 'GOVERNMENT SERVICE INSURANCE SYSTEM', 'PASAY CITY', NULL, 'MEDICAL BENEFITS', 'G', 0, 'A', '01/05/2026'),
('G0006', 'DEPARTMENT OF HEALTH (MAIFIP)', 'SANTA CRUZ, MANILA', NULL, 'MAIFIP DESK', 'G', 0, 'A', '01/05/2026'),
('S0001', 'OFFICE OF THE REPRESENTATIVE, 3RD DISTRICT OF MANILA', 'SANTA CRUZ, MANILA', NULL, 'DISTRICT STAFF', 'S', 0, 'A', '01/05/2026'),
('S0002', 'OFFICE OF THE MAYOR - CITY OF MANILA', 'MANILA CITY HALL, ERMITA, MANILA', NULL, 'MAYOR''S ACTION CENTER', 'S', 0, 'A', '01/05/2026'),
('S0003', 'KIND HEARTS FOUNDATION', 'SAN JUAN CITY', '(02) 8725-3318', 'MS. CARMELITA DY', 'S', 0, 'A', '01/05/2026'),
('S0004', 'ROTARY CLUB OF SANTA CRUZ, MANILA', 'SANTA CRUZ, MANILA', '(02) 8743-2097', 'PRESIDENT', 'S', 0, 'A', '01/05/2026'),
('S0005', 'ZGH CHARITY FUND', 'ZEBONNE GENERAL HOSPITAL', '(02) 8711-4520 LOC. 214', 'MEDICAL SOCIAL SERVICE', 'S', 0, 'A', '01/05/2026'),
('S0006', 'SANTA CRUZ PARISH SOCIAL ACTION CENTER', 'SANTA CRUZ, MANILA', '(02) 8733-5164', 'PARISH SOCIAL ACTION', 'S', 0, 'A', '01/05/2026'),
('C0001', 'ZEBONNE GENERAL HOSPITAL - EMPLOYEES', 'RIZAL AVENUE, SANTA CRUZ, MANILA', '(02) 8711-4520 LOC. 101', 'HUMAN RESOURCE MANAGEMENT', 'C', 100000, 'A', '01/05/2026'),
('C0002', 'TONDO SEAPORT ARRASTRE SERVICES, INC.', 'TONDO, MANILA', '(02) 8245-1183', 'HR DEPARTMENT', 'C', 200000, 'A', '01/05/2026'),
('C0003', 'MABINI TRANSIT BUS LINES, INC.', 'SAMPALOC, MANILA', '(02) 8749-6620', 'ADMIN OFFICER', 'C', 150000, 'A', '01/05/2026'),
('C0004', 'SAMPALOC GARMENTS MANUFACTURING CORP.', 'SAMPALOC, MANILA', '(02) 8731-4456', 'PERSONNEL OFFICE', 'C', 100000, 'A', '01/05/2026'),
('C0005', 'METRO NORTH SECURITY AGENCY, INC.', 'CALOOCAN CITY', '(02) 8362-9071', 'OPERATIONS MANAGER', 'C', 100000, 'A', '01/05/2026'),
('C0006', 'BINONDO GENERAL TRADING CO.', 'BINONDO, MANILA', '(02) 8242-7735', 'OWNER', 'C', 0, 'I', '01/05/2026');
INSERT INTO BILLING..tbCDFAccount (CDFAccountNum, CompanyID, Description, FundAmount, Validity, Status, DateCreated) VALUES
('CDF-0001', 'S0001', 'CONGRESSIONAL MEDICAL ASSISTANCE FUND 2026', 500000, '12/31/2026', 'A', '01/06/2026'),
('CDF-0002', 'S0002', 'MAYOR''S OFFICE MEDICAL FUND 2026', 300000, '12/31/2026', 'A', '01/06/2026'),
('CDF-0003', 'S0003', 'KIND HEARTS DIALYSIS FUND', 100000, '06/30/2027', 'A', '07/01/2026'),
('CDF-0004', 'S0004', 'ROTARY MEDICAL MISSION FUND 2026', 50000, '12/31/2026', 'A', '02/15/2026'),
('CDF-0005', 'S0005', 'ZGH CHARITY FUND 2026', 250000, '12/31/2026', 'A', '01/06/2026'),
('CDF-0006', 'S0001', 'CONGRESSIONAL MEDICAL ASSISTANCE FUND 2025', 450000, '12/31/2025', 'I', '01/07/2025');
GO

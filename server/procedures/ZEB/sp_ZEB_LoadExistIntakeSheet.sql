-- The patient's stored intake sheet, read by name: dates, referring party, case status,
-- category, civil status, senior citizen mark (1/0), social worker, case number,
-- classification, work and income data, referral and documents, medical notes, resources,
-- problems, plans, employer, PhilHealth data and religion; the presenting problems as "1"/"0" marks
-- and irregular check-up as a flag; and the problem checklist with the worker's assessment
-- of the admission the sheet was last saved for (else of the latest admission that has
-- one).  No row while the patient has no intake sheet.
CREATE PROCEDURE sp_ZEB_LoadExistIntakeSheet
    @HospNum    varchar(20)
AS
BEGIN
    DECLARE @Hosp varchar(20), @ProblemAdm varchar(20)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    SELECT TOP 1 @ProblemAdm = p.IdNum
    FROM tbZEBProblemPresented p
    LEFT JOIN tbZEBIntakeSheet i ON i.HospNum = p.HospNum
    WHERE p.HospNum = @Hosp
    ORDER BY CASE WHEN p.IdNum = i.IdNum THEN 0 ELSE 1 END, p.DateModified DESC, p.IdNum DESC

    SELECT i.ZEBDiscountExpiry AS ExpiryDate, i.InterviewDate, o.DateReferred,
           i.ReferringPartyID AS refpartyid,
           ISNULL(r.ReferringParty, o.ReferringParty) AS ReferringParty,
           i.CaseStatusID AS casestatus, s.CaseStatus AS Status,
           i.Category, i.CategoryID AS CategoryNum, i.Active AS activestatus,
           i.CivilStatus, CASE WHEN i.SeniorCitizen = 1 THEN 1 ELSE 0 END AS SeniorCitizen,
           i.ZEBWName AS ZEBW, i.ZEBNum AS ZEBNumber, i.Education,
           i.ZEBClassification AS Code, i.Classification,
           o.WorkStatus, i.Salary, o.InfoSource, o.ReferredBy, o.ReferralAddress,
           o.DSWDSCSR, o.AOCert, o.CertOfEmployment, o.TreasurerMayorOffice, o.BrgyClearance, o.Others,
           o.ChiefComplaint, o.Diagnosis, o.Treatment, o.OtherMDInfo, o.Resources, o.Expenses,
           o.OtherProblem, o.DiagnosticImpress, o.HelpingGoals, o.ActionTaken,
           i.Employer, i.EmployerAddress, i.SSSGSISNum, o.Philhealth, i.BirthPlace, i.Religion,
           o.FinancialProb, o.Difficulty, o.Aggressiveness, o.Refusal, o.IrregularCheckUp,
           p.chkHealthCondition, p.chkFoodNutrition, p.chkEmployment, p.chkEconomicRes,
           p.chkHousing, p.chkOthersProblem, p.txtTextSpecified, p.txtSWAssesment
    FROM tbZEBIntakeSheet i
    LEFT JOIN tbZEBOtherPatientInfo o ON o.HospNum = i.HospNum
    LEFT JOIN tbZEBActive s ON s.Code = i.CaseStatusID
    LEFT JOIN tbZEBReferringParty r ON r.Code = i.ReferringPartyID
    LEFT JOIN tbZEBProblemPresented p ON p.HospNum = i.HospNum AND p.IdNum = @ProblemAdm
    WHERE i.HospNum = @Hosp
END

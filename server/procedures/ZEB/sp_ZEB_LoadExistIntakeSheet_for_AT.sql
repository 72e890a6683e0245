-- The patient's stored demographic and medical data for the assessment tool, read by
-- name: case number, education, interview date, income texts, PhilHealth data, gender,
-- occupation, living arrangement, classification code (the main class when one is set,
-- else the sub class), sector membership, birth place, religion and addresses from the intake
-- sheet; the medical data from the patient's other information; the patient modifiers
-- (beneficial, adverse) from the assessment record the tool saved last.  The case number
-- falls back on the master record's.  No row while the patient has neither an intake
-- sheet nor medical data.
CREATE PROCEDURE sp_ZEB_LoadExistIntakeSheet_for_AT
    @HospNum    varchar(20)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Beneficial varchar(1000), @Adverse varchar(1000)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    SELECT TOP 1 @Beneficial = Beneficial, @Adverse = Adverse
    FROM tbZEBAssessment
    WHERE HospNum = @Hosp AND ATDateModified IS NOT NULL
    ORDER BY ATDateModified DESC, IdNum DESC

    SELECT ISNULL(i.ZEBNum, m.ZEBNum) AS ZEBNumber, i.Education, i.InterviewDate, i.Salary,
           o.Philhealth, i.PHICPIN, i.Gender, i.Occupation, i.OccupationType, i.HouseIncome,
           i.IncomePerCapita, i.OtherIncomeSource, i.LivingType, i.SecMemClassOthers,
           @Beneficial AS Beneficial, @Adverse AS Adverse,
           ISNULL(NULLIF(i.MainClass, ''), i.SubClass) AS ClassCode,
           i.OtherSectorialMembership, i.PHICMembership, i.BirthPlace, i.Religion,
           i.PermanentAddress, i.TemporaryAddress,
           o.AdmDiagnosis, o.FinalDiagnosis, o.PresentTreatmentPlan, o.ATMedDataPrevTreatment,
           o.ProbSympDuration, o.HealthAccessibility, o.ATMedDataPrognosis, o.ATMedDataMedications,
           o.ATMedDataPhysician, o.ATMedDataLastVisit, o.ATmedDataBarriers, o.ATMedDataFallen,
           o.ATMedDataERCare, o.ATBeenHosp, o.ATPlacedinFacility, o.ATSoughtMentalCare,
           o.ATMedDataRefReason
    FROM PATIENT_DATA..tbMaster m
    LEFT JOIN tbZEBIntakeSheet i ON i.HospNum = m.HospNum
    LEFT JOIN tbZEBOtherPatientInfo o ON o.HospNum = m.HospNum
    WHERE m.HospNum = @Hosp AND (i.HospNum IS NOT NULL OR o.HospNum IS NOT NULL)
END

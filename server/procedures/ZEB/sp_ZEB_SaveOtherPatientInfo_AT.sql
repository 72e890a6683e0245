-- The assessment tool's medical data of the patient (admitting and final diagnosis,
-- duration of the problems, present treatment plan, health accessibility, previous
-- treatment, reason for referral, prognosis, medications, primary care physician and last
-- visit, barriers to care, and the five counts of the last six months as typed), kept
-- beside the intake sheet's other information; created when the patient has none yet.
-- The intake sheet's own values there are left as they are.  An unknown patient is
-- refused.
CREATE PROCEDURE sp_ZEB_SaveOtherPatientInfo_AT
    @HospNum                varchar(20),
    @AdmDiagnosis           varchar(1000),
    @FinalDiagnosis         varchar(1000),
    @ProbSympDuration       varchar(500),
    @PresentTreatmentPlan   varchar(1000),
    @HealthAccessibility    varchar(1000),
    @ATMedDataPrevTreatment varchar(1000),
    @ATMedDataRefReason     varchar(1000),
    @ATMedDataPrognosis     varchar(1000),
    @ATMedDataMedications   varchar(1000),
    @ATMedDataPhysician     varchar(100),
    @ATMedDataLastVisit     varchar(50),
    @ATmedDataBarriers      varchar(1000),
    @ATMedDataFallen        varchar(10),
    @ATMedDataERCare        varchar(10),
    @ATBeenHosp             varchar(10),
    @ATPlacedinFacility     varchar(10),
    @ATSoughtMentalCare     varchar(10)
AS
BEGIN
    DECLARE @Hosp varchar(20)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    EXEC sp_ZEB_CheckPatient_Shared @Hosp

    IF NOT EXISTS (SELECT 1 FROM tbZEBOtherPatientInfo WHERE HospNum = @Hosp)
        INSERT INTO tbZEBOtherPatientInfo (HospNum) VALUES (@Hosp)

    UPDATE tbZEBOtherPatientInfo
    SET AdmDiagnosis = @AdmDiagnosis, FinalDiagnosis = @FinalDiagnosis,
        ProbSympDuration = @ProbSympDuration, PresentTreatmentPlan = @PresentTreatmentPlan,
        HealthAccessibility = @HealthAccessibility, ATMedDataPrevTreatment = @ATMedDataPrevTreatment,
        ATMedDataRefReason = @ATMedDataRefReason, ATMedDataPrognosis = @ATMedDataPrognosis,
        ATMedDataMedications = @ATMedDataMedications, ATMedDataPhysician = @ATMedDataPhysician,
        ATMedDataLastVisit = @ATMedDataLastVisit, ATmedDataBarriers = @ATmedDataBarriers,
        ATMedDataFallen = @ATMedDataFallen, ATMedDataERCare = @ATMedDataERCare,
        ATBeenHosp = @ATBeenHosp, ATPlacedinFacility = @ATPlacedinFacility,
        ATSoughtMentalCare = @ATSoughtMentalCare, DateModified = GETDATE()
    WHERE HospNum = @Hosp
END

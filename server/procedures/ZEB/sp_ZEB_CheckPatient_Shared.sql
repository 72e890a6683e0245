-- Internal, not called by the client: refuses a hospital number (already trimmed) that is
-- not in the patient master.  The save procedures of the intake sheet, the assessment tool
-- and the assessment record call it before they write anything.
CREATE PROCEDURE sp_ZEB_CheckPatient_Shared
    @Hosp   varchar(20)
AS
BEGIN
    IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster WHERE HospNum = @Hosp)
    BEGIN
        RAISERROR('Hospital number %s is not in the patient master.', 16, 1, @Hosp)
        RETURN
    END
END

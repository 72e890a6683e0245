-- Internal, not called by the client: refuses an admission number (already trimmed) that is
-- neither an in-patient admission (tbPatient2) nor an out-patient or emergency-room visit
-- (tbOutPatient, tbERMaster).  Used by the saves of the admission's informant and source
-- of referral.
CREATE PROCEDURE sp_ZEB_CheckAdmissionExists_Shared
    @Adm    varchar(20)
AS
BEGIN
    IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm)
       AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm)
       AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm)
    BEGIN
        RAISERROR('Admission %s does not exist.', 16, 1, @Adm)
        RETURN
    END
END

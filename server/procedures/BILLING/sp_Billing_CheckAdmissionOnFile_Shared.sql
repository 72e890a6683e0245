-- Internal, not called by the client: refuses an admission number (already trimmed) that is
-- neither an in-patient admission (PATIENT_DATA..tbPatient2) nor an out-patient or
-- emergency-room visit (tbOutPatient, tbERMaster): "Admission <number> is not on file."
-- Used by sp_BILLING_SaveHMO and sp_pars_ResetPartation.
CREATE PROCEDURE sp_Billing_CheckAdmissionOnFile_Shared
    @IdNum      VARCHAR(20)
AS
BEGIN
    IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum)
       AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum)
       AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum)
    BEGIN
        RAISERROR('Admission %s is not on file.', 16, 1, @IdNum)
        RETURN
    END
END

-- Internal, not called by the client: refuses a number (already trimmed) that is not the kind
-- of bill asked for.  @InPatient = 1: an in-patient admission (PATIENT_DATA..tbPatient2);
-- @InPatient = 0: an out-patient or emergency visit, that is a number that is not all digits
-- and is in tbOutPatient or tbERMaster.  Used by the discount computation's charges, the
-- hospital bill an NC is measured against and the account recomputations.
CREATE PROCEDURE sp_Billing_CheckBillKind_Shared
    @IdNum      VARCHAR(20),
    @InPatient  INT
AS
BEGIN
    IF @InPatient = 1 AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum)
    BEGIN
        RAISERROR('%s is not an in-patient admission.', 16, 1, @IdNum)
        RETURN
    END
    IF @InPatient = 0 AND (@IdNum = '' OR @IdNum NOT LIKE '%[^0-9]%'
        OR (NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum)
            AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum)))
    BEGIN
        RAISERROR('%s is not an out-patient or emergency visit.', 16, 1, @IdNum)
        RETURN
    END
END

-- Recomputes the account of an in-patient admission (see sp_Pars_RecomputeAccount).
CREATE PROCEDURE sp_Pars_RecomputeInpatient
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum)
    BEGIN
        RAISERROR('%s is not an in-patient admission.', 16, 1, @IdNum)
        RETURN
    END
    EXEC sp_Pars_RecomputeAccount @IdNum
END

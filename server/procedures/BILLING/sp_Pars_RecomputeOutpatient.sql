-- Recomputes the account of an out-patient or emergency visit (see sp_Pars_RecomputeAccount).
CREATE PROCEDURE sp_Pars_RecomputeOutpatient
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    IF @IdNum = '' OR @IdNum NOT LIKE '%[^0-9]%'
       OR (NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum)
           AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum))
    BEGIN
        RAISERROR('%s is not an out-patient or emergency visit.', 16, 1, @IdNum)
        RETURN
    END
    EXEC sp_Pars_RecomputeAccount @IdNum
END

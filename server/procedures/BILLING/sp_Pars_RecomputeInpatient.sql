-- Recomputes the account of an in-patient admission (see sp_Pars_RecomputeAccount).
CREATE PROCEDURE sp_Pars_RecomputeInpatient
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    EXEC sp_Billing_CheckBillKind_Shared @IdNum, 1
    EXEC sp_Pars_RecomputeAccount @IdNum
END

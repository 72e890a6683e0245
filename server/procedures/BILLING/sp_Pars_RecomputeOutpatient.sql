-- Recomputes the account of an out-patient or emergency visit (see sp_Pars_RecomputeAccount).
CREATE PROCEDURE sp_Pars_RecomputeOutpatient
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    EXEC sp_Billing_CheckBillKind_Shared @IdNum, 0
    EXEC sp_Pars_RecomputeAccount @IdNum
END

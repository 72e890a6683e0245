-- The admission's Medicare (PHIC) share of its hospital charges: every share but the
-- professional fees' (Medicare type 5).  No row when the admission has no such share.
CREATE PROCEDURE sp_Billing_GetTotalMedicare_Others
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SELECT SUM(Amount) AS Amount
    FROM tbBillMedicareShare
    WHERE IdNum = @IdNum AND MedicareType <> '5' AND ISNULL(RevenueID, '') <> 'MD'
    HAVING COUNT(*) > 0
END

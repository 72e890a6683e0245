-- The negotiated-counterpart arrangement that billing recorded for the admission; no row
-- when there is none.
CREATE PROCEDURE sp_Billing_Get_ZEB_SpecialArrangementRemarks
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SELECT IdNum, IsSpecial, NC, Remarks, UserID, TransDate
    FROM tbBillSpecialArrangement
    WHERE IdNum = @IdNum
END

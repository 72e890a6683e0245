-- Removes the admission's computed discount under the code and its discount lines from the
-- bill, before the discount screen computes again.  The client sends the admission number
-- twice; the rows of either number go.
CREATE PROCEDURE sp_Billing_Delete_Existing_ComputedDiscount_All
    @IdNum          VARCHAR(20),
    @IdNum2         VARCHAR(20) = '',
    @DiscountCode   VARCHAR(5) = 'QF'
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @IdNum2 = LTRIM(RTRIM(ISNULL(@IdNum2, '')))
    SET @DiscountCode = LTRIM(RTRIM(ISNULL(@DiscountCode, '')))
    IF @IdNum = '' OR @DiscountCode = ''
    BEGIN
        RAISERROR('Give the admission number and the discount code of the discount to delete.', 16, 1)
        RETURN
    END
    IF @IdNum2 = ''
        SET @IdNum2 = @IdNum

    DELETE FROM tbBillComputedDiscount
    WHERE IdNum IN (@IdNum, @IdNum2) AND DiscountCode = @DiscountCode
    DELETE FROM tbBillDailyBill WHERE IdNum IN (@IdNum, @IdNum2) AND RevenueID = @DiscountCode
    DELETE FROM tbBillOPDailyOut WHERE IdNum IN (@IdNum, @IdNum2) AND RevenueID = @DiscountCode
END

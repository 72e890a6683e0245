-- Sets the Medicare share of one department of the discount computation in progress.  The
-- screen sends the share as plain decimal text (up to 15 significant digits, possibly in
-- exponent form for tiny amounts); it is kept as money.  A share for a revenue code without
-- charges on the bill gets its own row, so that the shares still add up to the total.
CREATE PROCEDURE sp_Billing_Update_DummyDiscountTable
    @Medicare   VARCHAR(40),
    @RevenueID  VARCHAR(5)
AS
BEGIN
    DECLARE @Amount MONEY, @IdNum VARCHAR(20), @OPDIdNum VARCHAR(20)
    SET @Medicare = LTRIM(RTRIM(ISNULL(@Medicare, '')))
    SET @RevenueID = LTRIM(RTRIM(ISNULL(@RevenueID, '')))

    EXEC sp_Billing_ReadAmount_Shared @Medicare, 'Medicare share', @Amount OUTPUT
    IF @Amount < 0
    BEGIN
        RAISERROR('A Medicare share cannot be negative (%s).', 16, 1, @Medicare)
        RETURN
    END
    SELECT TOP 1 @IdNum = IdNum, @OPDIdNum = OPDIdNum FROM tbDummyDiscountTable WHERE IdNum IS NOT NULL
    IF @IdNum IS NULL
    BEGIN
        RAISERROR('No discount computation is in progress.', 16, 1)
        RETURN
    END

    IF EXISTS (SELECT 1 FROM tbDummyDiscountTable WHERE RevenueID = @RevenueID)
        UPDATE tbDummyDiscountTable SET Medicare = @Amount WHERE RevenueID = @RevenueID
    ELSE
        INSERT INTO tbDummyDiscountTable (RevenueID, Department, ActualCharges, Medicare, Discount, IdNum, OPDIdNum)
        SELECT @RevenueID,
               ISNULL((SELECT ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = @RevenueID), @RevenueID),
               0, @Amount, 0, @IdNum, @OPDIdNum
END

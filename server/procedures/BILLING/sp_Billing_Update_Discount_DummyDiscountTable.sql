-- Sets the discount of one department of the discount computation in progress (the screen
-- spreads a negotiated-counterpart arrangement this way before loading with mode 2).  The
-- amount comes as plain decimal text, as for the Medicare share.
CREATE PROCEDURE sp_Billing_Update_Discount_DummyDiscountTable
    @Discount   VARCHAR(40),
    @RevenueID  VARCHAR(5)
AS
BEGIN
    DECLARE @Amount MONEY
    SET @Discount = LTRIM(RTRIM(ISNULL(@Discount, '')))
    SET @RevenueID = LTRIM(RTRIM(ISNULL(@RevenueID, '')))

    EXEC sp_Billing_ReadAmount_Shared @Discount, 'discount', @Amount OUTPUT
    IF NOT EXISTS (SELECT 1 FROM tbDummyDiscountTable WHERE RevenueID = @RevenueID)
    BEGIN
        RAISERROR('The discount computation has no department %s.', 16, 1, @RevenueID)
        RETURN
    END
    UPDATE tbDummyDiscountTable SET Discount = @Amount WHERE RevenueID = @RevenueID
END

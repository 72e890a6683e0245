-- Internal, not called by the client: reads an amount that the discount screen sends as plain
-- decimal text (already trimmed; up to 15 significant digits, possibly in exponent form for
-- tiny amounts) for sp_Billing_Update_DummyDiscountTable and
-- sp_Billing_Update_Discount_DummyDiscountTable.  An empty text is 0; a text that is not a
-- number is refused ("The <what> '<text>' is not an amount."); the amount is kept as money.
CREATE PROCEDURE sp_Billing_ReadAmount_Shared
    @Text       VARCHAR(40),
    @What       VARCHAR(40),
    @Amount     MONEY OUTPUT
AS
BEGIN
    IF @Text <> '' AND ISNUMERIC(@Text) = 0
    BEGIN
        RAISERROR('The %s ''%s'' is not an amount.', 16, 1, @What, @Text)
        RETURN
    END
    SET @Amount = CASE WHEN @Text = '' THEN 0
                       WHEN CHARINDEX('E', UPPER(@Text)) > 0 THEN CAST(CAST(@Text AS FLOAT) AS MONEY)
                       ELSE CAST(@Text AS MONEY) END
END

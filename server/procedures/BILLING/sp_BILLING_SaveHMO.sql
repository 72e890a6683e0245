-- Stores the HMO/company share of one line of the bill breakdown (replacing what was stored
-- for the same line).  A hospital-charge line comes with 13 values, the last its Medicare
-- type, and is kept as LineType 'H' (its 12th value, the payment, is "0"); a professional-fee
-- line comes with 12, the 12th the payments received for the doctor, and is kept as 'P'.
-- The professional-fee pass sends the grid's cells as shown, so the amounts may carry
-- thousands separators or be typed freely: an empty cell is 0, anything else that is not a
-- number is refused.
CREATE PROCEDURE sp_BILLING_SaveHMO
    @IdNum          VARCHAR(20),
    @RevenueID      VARCHAR(5),
    @ItemID         VARCHAR(20),
    @Description    VARCHAR(200),
    @Amount         VARCHAR(40),
    @PHIC           VARCHAR(40),
    @HMO            VARCHAR(40),
    @Excess         VARCHAR(40),
    @Discount       VARCHAR(40),
    @DrCr           VARCHAR(1),
    @LGRP           VARCHAR(5),
    @Payment        VARCHAR(40),
    @MedicareType   VARCHAR(1) = NULL
AS
BEGIN
    DECLARE @LineType CHAR(1), @Bad VARCHAR(40), @AmountValue MONEY, @HMOValue MONEY
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @RevenueID = LTRIM(RTRIM(ISNULL(@RevenueID, '')))
    SET @ItemID = LTRIM(RTRIM(ISNULL(@ItemID, '')))
    SET @Amount = LTRIM(RTRIM(ISNULL(@Amount, '')))
    SET @PHIC = LTRIM(RTRIM(ISNULL(@PHIC, '')))
    SET @HMO = LTRIM(RTRIM(ISNULL(@HMO, '')))
    SET @Excess = LTRIM(RTRIM(ISNULL(@Excess, '')))
    SET @Discount = LTRIM(RTRIM(ISNULL(@Discount, '')))
    SET @Payment = LTRIM(RTRIM(ISNULL(@Payment, '')))
    SET @LineType = CASE WHEN @MedicareType IS NULL THEN 'P' ELSE 'H' END

    EXEC sp_Billing_CheckAdmissionOnFile_Shared @IdNum
    IF @RevenueID = ''
    BEGIN
        RAISERROR('A bill line needs its revenue code.', 16, 1)
        RETURN
    END
    SET @Bad = CASE WHEN @Amount <> '' AND ISNUMERIC(@Amount) = 0 THEN @Amount
                    WHEN @PHIC <> '' AND ISNUMERIC(@PHIC) = 0 THEN @PHIC
                    WHEN @HMO <> '' AND ISNUMERIC(@HMO) = 0 THEN @HMO
                    WHEN @Excess <> '' AND ISNUMERIC(@Excess) = 0 THEN @Excess
                    WHEN @Discount <> '' AND ISNUMERIC(@Discount) = 0 THEN @Discount
                    WHEN @Payment <> '' AND ISNUMERIC(@Payment) = 0 THEN @Payment END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('''%s'' is not an amount (line %s %s).', 16, 1, @Bad, @RevenueID, @ItemID)
        RETURN
    END
    -- An HMO's share is part of its line: from 0 to the line's amount, never past it (a
    -- workstation of another version, or the console, may send anything).
    SET @AmountValue = CAST(CASE WHEN @Amount = '' THEN '0' ELSE @Amount END AS MONEY)
    SET @HMOValue = CAST(CASE WHEN @HMO = '' THEN '0' ELSE @HMO END AS MONEY)
    IF @HMOValue < 0
    BEGIN
        RAISERROR('The HMO share %s of line %s %s is below zero.', 16, 1, @HMO, @RevenueID, @ItemID)
        RETURN
    END
    IF @HMOValue > 0 AND @HMOValue > @AmountValue
    BEGIN
        RAISERROR('The HMO share %s of line %s %s is more than the line''s amount %s.', 16, 1, @HMO, @RevenueID, @ItemID, @Amount)
        RETURN
    END

    DELETE FROM tbBillHMO
    WHERE IdNum = @IdNum AND LineType = @LineType AND RevenueID = @RevenueID AND ISNULL(ItemID, '') = @ItemID
    INSERT INTO tbBillHMO (IdNum, LineType, RevenueID, ItemID, Description, Amount, PHIC, HMO, Excess, Discount,
                           DrCr, LGRP, Payment, MedicareType, TransDate)
    VALUES (@IdNum, @LineType, @RevenueID, NULLIF(@ItemID, ''), @Description,
            CAST(CASE WHEN @Amount = '' THEN '0' ELSE @Amount END AS MONEY),
            CAST(CASE WHEN @PHIC = '' THEN '0' ELSE @PHIC END AS MONEY),
            CAST(CASE WHEN @HMO = '' THEN '0' ELSE @HMO END AS MONEY),
            CAST(CASE WHEN @Excess = '' THEN '0' ELSE @Excess END AS MONEY),
            CAST(CASE WHEN @Discount = '' THEN '0' ELSE @Discount END AS MONEY),
            NULLIF(@DrCr, ''), NULLIF(@LGRP, ''),
            CAST(CASE WHEN @Payment = '' THEN '0' ELSE @Payment END AS MONEY),
            NULLIF(@MedicareType, ''), GETDATE())
END

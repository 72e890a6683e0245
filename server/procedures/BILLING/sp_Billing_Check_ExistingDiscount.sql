-- The discount already computed and kept for the admission under the code, one row per
-- department, in the discount grid's order of columns.  A kept discount no longer stands,
-- and no rows come back so that the screen computes afresh, when the admission's valid
-- classification is no longer the one it was computed under (classified anew, or expired
-- since), or when its discount lines have been taken off the bill (the assessment record's
-- save removes the office's lines when the classification is saved again).
CREATE PROCEDURE sp_Billing_Check_ExistingDiscount
    @IdNum          VARCHAR(20),
    @DiscountCode   VARCHAR(5)
AS
BEGIN
    DECLARE @HospNum VARCHAR(20), @Class VARCHAR(2), @Expiry DATETIME, @Current VARCHAR(2), @Void INT
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @DiscountCode = LTRIM(RTRIM(ISNULL(@DiscountCode, '')))

    SELECT @HospNum = HospNum, @Class = ZEBClassification, @Expiry = ZEBDiscountExpiry
    FROM ZEB..tbZEBAssessment WHERE IdNum = @IdNum
    IF ISNULL(@Class, '') = ''
    BEGIN
        IF @HospNum IS NULL
            SELECT @HospNum = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum
        IF @HospNum IS NULL
            SELECT @HospNum = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum
        IF @HospNum IS NULL
            SELECT @HospNum = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum
        SELECT @Class = ZEBClassification, @Expiry = ZEBDiscountExpiry FROM PATIENT_DATA..tbMaster WHERE HospNum = @HospNum
    END
    SET @Class = LTRIM(RTRIM(ISNULL(@Class, '')))
    IF @Class <> '' AND (@Expiry IS NULL OR DATEDIFF(day, GETDATE(), @Expiry) >= 0)
       AND EXISTS (SELECT 1 FROM ZEB..tbZEBClassification WHERE Code = @Class)
        SET @Current = @Class

    SET @Void = 0
    IF EXISTS (SELECT 1 FROM tbBillComputedDiscount WHERE IdNum = @IdNum AND DiscountCode = @DiscountCode
                                                      AND ISNULL(ZEBClassification, '') <> ISNULL(@Current, ''))
        SET @Void = 1
    IF EXISTS (SELECT 1 FROM tbBillComputedDiscount WHERE IdNum = @IdNum AND DiscountCode = @DiscountCode AND Discount > 0)
       AND NOT EXISTS (SELECT 1 FROM tbBillDailyBill WHERE IdNum = @IdNum AND RevenueID = @DiscountCode)
       AND NOT EXISTS (SELECT 1 FROM tbBillOPDailyOut WHERE IdNum = @IdNum AND RevenueID = @DiscountCode)
        SET @Void = 1

    SELECT RevenueID, Department, ActualCharges AS [Actual Charges], Medicare, Discount
    FROM tbBillComputedDiscount
    WHERE IdNum = @IdNum AND DiscountCode = @DiscountCode AND @Void = 0
    ORDER BY Department
END

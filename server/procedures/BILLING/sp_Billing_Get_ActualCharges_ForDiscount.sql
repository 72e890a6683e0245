-- First step of the discount computation: fills the scratch table tbDummyDiscountTable with
-- the actual charges of the bill per revenue code (charges less credits; the office's own
-- discount lines are not charges), department names from the revenue code list, Medicare
-- and discount 0.  The bill's lines stay in tbBillWorkLine under 'DISCOUNT', with each
-- priced item's QFS setting, for sp_Billing_Load_DummyDiscountTable.
--   @Mode  3  the in-patient admission's bill alone
--          4  the in-patient admission's bill with the bill of the out-patient or emergency
--             visit that led to it (@OPDIdNum); both are discounted as one
--          7  an out-patient or emergency visit's bill
--   @Reset 1  start a new computation (the scratch table is emptied first)
--          0  add this bill to the computation in progress; its rows are rebuilt and their
--             Medicare and discounts have to be spread again
CREATE PROCEDURE sp_Billing_Get_ActualCharges_ForDiscount
    @IdNum      VARCHAR(20),
    @OPDIdNum   VARCHAR(20) = '',
    @Mode       INT = 3,
    @Reset      INT = 1
AS
BEGIN
    DECLARE @Owner VARCHAR(20), @OwnerOPD VARCHAR(20)
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @OPDIdNum = LTRIM(RTRIM(ISNULL(@OPDIdNum, '')))

    IF @IdNum = ''
    BEGIN
        RAISERROR('No admission number was given for the discount computation.', 16, 1)
        RETURN
    END
    IF @Mode NOT IN (3, 4, 7)
    BEGIN
        RAISERROR('Unknown charges mode %d: 3 in-patient, 4 in-patient with its out-patient visit, 7 out-patient.', 16, 1, @Mode)
        RETURN
    END
    IF @Reset NOT IN (0, 1)
    BEGIN
        RAISERROR('Unknown reset flag %d: 1 starts a new computation, 0 adds to the one in progress.', 16, 1, @Reset)
        RETURN
    END
    IF @Mode IN (3, 4)
        EXEC sp_Billing_CheckBillKind_Shared @IdNum, 1
    IF @Mode = 7
        EXEC sp_Billing_CheckBillKind_Shared @IdNum, 0
    IF @Mode = 4 AND @OPDIdNum = ''
    BEGIN
        RAISERROR('Mode 4 needs the out-patient visit of admission %s.', 16, 1, @IdNum)
        RETURN
    END
    IF @Mode <> 4
        SET @OPDIdNum = ''

    IF @Reset = 1
        DELETE FROM tbDummyDiscountTable
    IF @Reset = 1 OR NOT EXISTS (SELECT 1 FROM tbDummyDiscountTable)
        DELETE FROM tbBillWorkLine WHERE WorkKey = 'DISCOUNT'

    SELECT TOP 1 @Owner = IdNum, @OwnerOPD = OPDIdNum FROM tbDummyDiscountTable WHERE IdNum IS NOT NULL
    IF @Owner IS NULL
    BEGIN
        SET @Owner = @IdNum
        SET @OwnerOPD = NULLIF(@OPDIdNum, '')
    END

    EXEC sp_Billing_FillWorkLines 'DISCOUNT', @IdNum, @OPDIdNum, 1
    DELETE FROM tbBillWorkLine WHERE WorkKey = 'DISCOUNT' AND LineKind = 'Q'

    DELETE FROM tbDummyDiscountTable
    INSERT INTO tbDummyDiscountTable (RevenueID, Department, ActualCharges, Medicare, Discount, IdNum, OPDIdNum)
    SELECT w.RevenueID, ISNULL(MAX(r.ItemName), w.RevenueID), SUM(w.Amount), 0, 0, @Owner, @OwnerOPD
    FROM tbBillWorkLine w
    LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = w.RevenueID
    WHERE w.WorkKey = 'DISCOUNT'
    GROUP BY w.RevenueID
    HAVING SUM(w.Amount) <> 0
END

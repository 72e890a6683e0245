-- The hospital bill that a negotiated-counterpart arrangement is measured against: hospital
-- charges less credits, less the discounts already on the lines, less the Medicare share of
-- the hospital charges; professional fees and the office's own discount lines are left out.
-- Never below 0.  First row: that bill (Department 'TOTAL HOSPITAL BILL'); then one row per
-- department with its charges less credits.
--   @Mode  6   the in-patient admission's bill alone
--          7   the in-patient admission's bill with its out-patient visit's (@OPDIdNum)
--          10  an out-patient or emergency visit's bill
CREATE PROCEDURE sp_Billing_Get_SeniorCitizenCharges_PerDepartment
    @IdNum      VARCHAR(20),
    @OPDIdNum   VARCHAR(20) = '',
    @Mode       INT = 6
AS
BEGIN
    DECLARE @Key VARCHAR(60), @Bill MONEY, @Medicare MONEY
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @OPDIdNum = LTRIM(RTRIM(ISNULL(@OPDIdNum, '')))
    IF @Mode NOT IN (6, 7, 10)
    BEGIN
        RAISERROR('Unknown bill mode %d: 6 in-patient, 7 in-patient with its out-patient visit, 10 out-patient.', 16, 1, @Mode)
        RETURN
    END
    IF @Mode IN (6, 7)
        EXEC sp_Billing_CheckBillKind_Shared @IdNum, 1
    IF @Mode = 10
        EXEC sp_Billing_CheckBillKind_Shared @IdNum, 0
    IF @Mode <> 7
        SET @OPDIdNum = ''

    SET @Key = 'HOSPITAL BILL ' + @IdNum
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    EXEC sp_Billing_FillWorkLines @Key, @IdNum, @OPDIdNum

    SELECT @Bill = ISNULL(SUM(Amount - Discount), 0) FROM tbBillWorkLine WHERE WorkKey = @Key AND LineKind = 'H'
    SELECT @Medicare = ISNULL(SUM(Amount), 0) FROM tbBillMedicareShare
    WHERE IdNum IN (@IdNum, @OPDIdNum) AND IdNum <> '' AND MedicareType <> '5' AND ISNULL(RevenueID, '') <> 'MD'
    SET @Bill = @Bill - @Medicare
    IF @Bill < 0
        SET @Bill = 0

    SELECT 'TOTAL HOSPITAL BILL' AS Department, @Bill AS [Actual Charges], '' AS RevenueID, 0 AS LineNo
    UNION ALL
    SELECT ISNULL(MAX(r.ItemName), w.RevenueID), SUM(w.Amount), w.RevenueID, 1
    FROM tbBillWorkLine w
    LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = w.RevenueID
    WHERE w.WorkKey = @Key AND w.LineKind = 'H'
    GROUP BY w.RevenueID
    HAVING SUM(w.Amount) <> 0
    ORDER BY LineNo, Department

    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
END

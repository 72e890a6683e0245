-- Last step of the discount computation of the bill in the scratch table (the admission is
-- the scratch table's IdNum, put there by sp_Billing_Get_ActualCharges_ForDiscount).
--   @LoadMode 1  the discount comes from the patient's classification: the classification
--                of the admission's assessment record (else the patient master's), when it
--                has not expired; each department gets the scheme's fraction for its kind
--                (room, supplies, medicines, procedures; the out-patient fractions and no
--                room discount for a visit), professional fees are discounted in full, and a
--                priced item follows its own QFS setting (0 none, 2 fixed 20%, 3 its rate).
--                Medicare pays first: the discount covers that fraction of what Medicare
--                leaves (charges less Medicare), rounded to the centavo.
--             2  the discounts already set by the special arrangement are kept (held between
--                0 and the department's charges).
--   @Store    1  the result becomes the admission's computed discount under @DiscountCode
--                (replacing the earlier one, and noting the classification it was computed
--                under, none when it had expired) and its discount lines on the bill: one
--                credit line per discounted department, revenue code @DiscountCode, ItemID
--                the department's revenue code, RefNum the case number.  The out-patient
--                visit computed with the admission loses its own discount and lines.
--             0  the result is only shown.
-- Returns the rows in the discount grid's order of columns.
CREATE PROCEDURE sp_Billing_Load_DummyDiscountTable
    @DiscountCode   VARCHAR(5),
    @LoadMode       INT,
    @Store          INT = 1
AS
BEGIN
    DECLARE @IdNum VARCHAR(20), @OPDIdNum VARCHAR(20), @HospNum VARCHAR(20), @InPatient INT
    DECLARE @Class VARCHAR(2), @Expiry DATETIME, @RefNum VARCHAR(20), @Valid INT
    DECLARE @Room NUMERIC(9,4), @Supplies NUMERIC(9,4), @Medicines NUMERIC(9,4), @Procedures NUMERIC(9,4)

    SET @DiscountCode = LTRIM(RTRIM(ISNULL(@DiscountCode, '')))
    IF @DiscountCode = ''
    BEGIN
        RAISERROR('No discount code was given.', 16, 1)
        RETURN
    END
    IF @LoadMode NOT IN (1, 2)
    BEGIN
        RAISERROR('Unknown load mode %d: 1 by classification, 2 by special arrangement.', 16, 1, @LoadMode)
        RETURN
    END
    IF @Store NOT IN (0, 1)
    BEGIN
        RAISERROR('Unknown store flag %d: 1 keeps the computed discount, 0 only shows it.', 16, 1, @Store)
        RETURN
    END

    SELECT TOP 1 @IdNum = IdNum, @OPDIdNum = OPDIdNum FROM tbDummyDiscountTable WHERE IdNum IS NOT NULL
    IF @IdNum IS NOT NULL
    BEGIN
        SET @InPatient = CASE WHEN @IdNum NOT LIKE '%[^0-9]%' THEN 1 ELSE 0 END
        IF @InPatient = 1
            SELECT @HospNum = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum
        ELSE
        BEGIN
            SELECT @HospNum = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum
            IF @HospNum IS NULL
                SELECT @HospNum = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum
        END

        SELECT @Class = ZEBClassification, @Expiry = ZEBDiscountExpiry, @RefNum = ZEBNum
        FROM ZEB..tbZEBAssessment WHERE IdNum = @IdNum
        IF ISNULL(@Class, '') = ''
            SELECT @Class = ZEBClassification, @Expiry = ZEBDiscountExpiry
            FROM PATIENT_DATA..tbMaster WHERE HospNum = @HospNum
        IF ISNULL(@RefNum, '') = ''
            SELECT @RefNum = ZEBNum FROM PATIENT_DATA..tbMaster WHERE HospNum = @HospNum
        SET @Class = LTRIM(RTRIM(ISNULL(@Class, '')))
    END

    -- A classification counts while it has not expired (its last day included) and the
    -- scheme has a row for it.
    SET @Valid = 0
    IF @Class <> '' AND (@Expiry IS NULL OR DATEDIFF(day, GETDATE(), @Expiry) >= 0)
        SELECT TOP 1 @Valid = 1,
               @Room = CASE WHEN @InPatient = 1 THEN Room ELSE 0 END,
               @Supplies = CASE WHEN @InPatient = 1 THEN Supplies ELSE Supplies2 END,
               @Medicines = CASE WHEN @InPatient = 1 THEN Medicines ELSE Medicines2 END,
               @Procedures = CASE WHEN @InPatient = 1 THEN Procedures ELSE Procedures2 END
        FROM ZEB..tbZEBClassification
        WHERE Code = @Class
        ORDER BY CASE WHEN Type = @Class THEN 0 ELSE 1 END, Type

    IF @IdNum IS NOT NULL AND @LoadMode = 1
    BEGIN
        UPDATE tbDummyDiscountTable
        SET Discount = CASE WHEN @Valid = 0 OR ActualCharges <= 0 OR Medicare >= ActualCharges THEN 0
            ELSE ROUND(ISNULL((SELECT SUM(w.Amount * CASE
                                   WHEN w.QFSType = '0' THEN 0
                                   WHEN w.QFSType = '2' THEN 0.2
                                   WHEN w.QFSType = '3' THEN w.QFSRate
                                   WHEN w.DiscountGroup = 'R' THEN @Room
                                   WHEN w.DiscountGroup = 'S' THEN @Supplies
                                   WHEN w.DiscountGroup = 'M' THEN @Medicines
                                   WHEN w.DiscountGroup = 'P' THEN @Procedures
                                   WHEN w.DiscountGroup = 'F' THEN 1
                                   ELSE 0 END)
                               FROM tbBillWorkLine w
                               WHERE w.WorkKey = 'DISCOUNT' AND w.RevenueID = tbDummyDiscountTable.RevenueID), 0)
                       * (ActualCharges - Medicare) / ActualCharges, 2) END
    END

    IF @LoadMode = 2
        UPDATE tbDummyDiscountTable
        SET Discount = CASE WHEN Discount < 0 OR ActualCharges <= 0 THEN 0
                            WHEN Discount > ActualCharges THEN ActualCharges
                            ELSE Discount END

    IF @IdNum IS NOT NULL AND @Store = 1
    BEGIN
        DELETE FROM tbBillComputedDiscount WHERE IdNum = @IdNum AND DiscountCode = @DiscountCode
        INSERT INTO tbBillComputedDiscount (IdNum, OPDIdNum, DiscountCode, RevenueID, Department, ActualCharges,
                                           Medicare, Discount, LoadMode, ZEBClassification, RefNum, TransDate)
        SELECT @IdNum, @OPDIdNum, @DiscountCode, RevenueID, Department, ActualCharges, Medicare, Discount,
               @LoadMode, CASE WHEN @Valid = 1 THEN @Class END, @RefNum, GETDATE()
        FROM tbDummyDiscountTable

        -- The visit that led to the admission is discounted with it from now on: its own
        -- computation and lines would discount the same charges twice.
        IF ISNULL(@OPDIdNum, '') <> ''
        BEGIN
            DELETE FROM tbBillComputedDiscount WHERE IdNum = @OPDIdNum AND DiscountCode = @DiscountCode
            DELETE FROM tbBillOPDailyOut WHERE IdNum = @OPDIdNum AND RevenueID = @DiscountCode
        END

        IF @InPatient = 1
        BEGIN
            DELETE FROM tbBillDailyBill WHERE IdNum = @IdNum AND RevenueID = @DiscountCode
            INSERT INTO tbBillDailyBill (IdNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount,
                                         Discount, RefNum, DrCr, LGRP)
            SELECT @IdNum, @HospNum, GETDATE(), @DiscountCode, RevenueID, 'QFS DISCOUNT - ' + ISNULL(Department, RevenueID),
                   1, Discount, 0, @RefNum, 'C',
                   (SELECT LGRP FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = @DiscountCode)
            FROM tbDummyDiscountTable
            WHERE Discount > 0
        END
        ELSE
        BEGIN
            DELETE FROM tbBillOPDailyOut WHERE IdNum = @IdNum AND RevenueID = @DiscountCode
            INSERT INTO tbBillOPDailyOut (IdNum, HospNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount,
                                          Discount, RefNum, DrCr, LGRP)
            SELECT @IdNum, @HospNum, GETDATE(), @DiscountCode, RevenueID, 'QFS DISCOUNT - ' + ISNULL(Department, RevenueID),
                   1, Discount, 0, @RefNum, 'C',
                   (SELECT LGRP FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = @DiscountCode)
            FROM tbDummyDiscountTable
            WHERE Discount > 0
        END
    END

    SELECT RevenueID, Department, ActualCharges AS [Actual Charges], Medicare, Discount
    FROM tbDummyDiscountTable
    ORDER BY Department
END

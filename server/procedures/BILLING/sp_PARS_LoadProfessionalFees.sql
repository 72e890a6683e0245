-- The doctors' fees of one account of the admission's split, in the partition screen's
-- doctors' grid order of columns.  A partition account lists the fees moved to it; the
-- primary account (the split's, or the admission's own account when the bill is not split)
-- lists each doctor's fee (charges less credits of the "MD" lines) less what was moved away.
-- An admission without an account of its own is charged to the patient (the hospital number).
CREATE PROCEDURE sp_PARS_LoadProfessionalFees
    @AccountNum VARCHAR(20),
    @IdNum      VARCHAR(20)
AS
BEGIN
    DECLARE @Primary VARCHAR(20), @Key VARCHAR(60)
    SET @AccountNum = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum, ''))))
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SELECT @Primary = AccountNum FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND IsPrimary = 1
    IF @Primary IS NULL
    BEGIN
        IF @IdNum <> '' AND @IdNum NOT LIKE '%[^0-9]%'
            SELECT @Primary = AccountNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum
        ELSE
            SELECT @Primary = AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum
        IF @Primary IS NULL
            SELECT @Primary = AccountNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum
        -- An admission without an account of its own is the patient's account: the hospital number.
        IF ISNULL(@Primary, '') = '' AND @IdNum NOT LIKE '%[^0-9]%'
            SELECT @Primary = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum
        IF ISNULL(@Primary, '') = ''
            SELECT @Primary = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum
        IF ISNULL(@Primary, '') = ''
            SELECT @Primary = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum
    END

    IF @AccountNum <> '' AND @AccountNum = UPPER(LTRIM(RTRIM(ISNULL(@Primary, ''))))
    BEGIN
        SET @Key = 'PARS PRIMARY ' + @IdNum
        DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
        EXEC sp_Billing_FillWorkLines @Key, @IdNum
        SELECT w.ItemID AS Code,
               ISNULL(MAX(d.LastName + ', ' + d.FirstName + CASE WHEN ISNULL(d.MiddleName, '') = '' THEN '' ELSE ' ' + d.MiddleName END),
                      w.ItemID) AS Description,
               SUM(w.Amount) - ISNULL((SELECT SUM(f.Amount) FROM tbPARSAccountProfFee f
                                       WHERE f.IdNum = @IdNum AND f.DoctorID = w.ItemID), 0) AS Amount,
               'MD' AS RevenueID
        FROM tbBillWorkLine w
        LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = w.ItemID
        WHERE w.WorkKey = @Key AND w.LineKind = 'F' AND ISNULL(w.ItemID, '') <> ''
        GROUP BY w.ItemID
        HAVING SUM(w.Amount) - ISNULL((SELECT SUM(f.Amount) FROM tbPARSAccountProfFee f
                                       WHERE f.IdNum = @IdNum AND f.DoctorID = w.ItemID), 0) > 0
        ORDER BY Description
        DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    END
    ELSE
        SELECT f.DoctorID AS Code,
               ISNULL(d.LastName + ', ' + d.FirstName + CASE WHEN ISNULL(d.MiddleName, '') = '' THEN '' ELSE ' ' + d.MiddleName END,
                      f.DoctorID) AS Description,
               f.Amount,
               'MD' AS RevenueID
        FROM tbPARSAccountProfFee f
        LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = f.DoctorID
        WHERE f.IdNum = @IdNum AND f.AccountNum = @AccountNum
        ORDER BY Description
END

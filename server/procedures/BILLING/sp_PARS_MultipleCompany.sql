-- Saves the split of an admission's bill among its accounts, replacing the earlier split and
-- the doctors' fees moved to its partitions (the partition screen sends those again right
-- after, through sp_PARS_UpdateAccountProfessionalFees).  The primary account is kept as
-- partition 0 (IsPrimary 1); the five partition slots of the screen, in the order they are
-- sent, as partitions 1 to 5; an empty account means an unused slot.  Every account must be
-- an active company or the patient's own account (the hospital number), each at most once.
-- The split of an admission that has been invoiced cannot change.
CREATE PROCEDURE sp_PARS_MultipleCompany
    @IdNum              VARCHAR(20),
    @PrimaryAccountNum  VARCHAR(20),
    @AccountNum1        VARCHAR(20),
    @AccountNum2        VARCHAR(20),
    @AccountNum3        VARCHAR(20),
    @AccountNum4        VARCHAR(20),
    @AccountNum5        VARCHAR(20),
    @PrimaryTotal       MONEY,
    @Total1             MONEY,
    @Total2             MONEY,
    @Total3             MONEY,
    @Total4             MONEY,
    @Total5             MONEY,
    @UserID             VARCHAR(20),
    @PrimaryHospBill    MONEY,
    @HospBill1          MONEY,
    @HospBill2          MONEY,
    @HospBill3          MONEY,
    @HospBill4          MONEY,
    @HospBill5          MONEY,
    @PrimaryProfFee     MONEY,
    @ProfFee1           MONEY,
    @ProfFee2           MONEY,
    @ProfFee3           MONEY,
    @ProfFee4           MONEY,
    @ProfFee5           MONEY
AS
BEGIN
    DECLARE @HospNum VARCHAR(20), @Bad VARCHAR(20)
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @PrimaryAccountNum = UPPER(LTRIM(RTRIM(ISNULL(@PrimaryAccountNum, ''))))
    SET @AccountNum1 = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum1, ''))))
    SET @AccountNum2 = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum2, ''))))
    SET @AccountNum3 = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum3, ''))))
    SET @AccountNum4 = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum4, ''))))
    SET @AccountNum5 = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum5, ''))))
    SET @UserID = LTRIM(RTRIM(ISNULL(@UserID, '')))

    IF @IdNum <> '' AND @IdNum NOT LIKE '%[^0-9]%'
        SELECT @HospNum = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum
    ELSE
    BEGIN
        SELECT @HospNum = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum
        IF @HospNum IS NULL
            SELECT @HospNum = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum
    END
    IF @HospNum IS NULL
    BEGIN
        RAISERROR('Admission %s is not on file.', 16, 1, @IdNum)
        RETURN
    END
    IF @UserID = ''
    BEGIN
        RAISERROR('The employee code of the user saving the split is missing.', 16, 1)
        RETURN
    END
    IF @PrimaryAccountNum = ''
    BEGIN
        RAISERROR('The primary account of admission %s is missing.', 16, 1, @IdNum)
        RETURN
    END
    IF EXISTS (SELECT 1 FROM tbparsledger WHERE IDNum = @IdNum AND ISNULL(InvoiceNum, '') <> '')
    BEGIN
        RAISERROR('The account of admission %s has been invoiced; its split cannot change.', 16, 1, @IdNum)
        RETURN
    END

    SET @Bad = CASE
        WHEN @PrimaryAccountNum <> @HospNum
             AND NOT EXISTS (SELECT 1 FROM tbCompany WHERE CompanyID = @PrimaryAccountNum AND Status = 'A') THEN @PrimaryAccountNum
        WHEN @AccountNum1 NOT IN ('', @HospNum)
             AND NOT EXISTS (SELECT 1 FROM tbCompany WHERE CompanyID = @AccountNum1 AND Status = 'A') THEN @AccountNum1
        WHEN @AccountNum2 NOT IN ('', @HospNum)
             AND NOT EXISTS (SELECT 1 FROM tbCompany WHERE CompanyID = @AccountNum2 AND Status = 'A') THEN @AccountNum2
        WHEN @AccountNum3 NOT IN ('', @HospNum)
             AND NOT EXISTS (SELECT 1 FROM tbCompany WHERE CompanyID = @AccountNum3 AND Status = 'A') THEN @AccountNum3
        WHEN @AccountNum4 NOT IN ('', @HospNum)
             AND NOT EXISTS (SELECT 1 FROM tbCompany WHERE CompanyID = @AccountNum4 AND Status = 'A') THEN @AccountNum4
        WHEN @AccountNum5 NOT IN ('', @HospNum)
             AND NOT EXISTS (SELECT 1 FROM tbCompany WHERE CompanyID = @AccountNum5 AND Status = 'A') THEN @AccountNum5
        END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('Account %s is not an active account.', 16, 1, @Bad)
        RETURN
    END
    SET @Bad = CASE
        WHEN @AccountNum1 <> '' AND @AccountNum1 IN (@PrimaryAccountNum, @AccountNum2, @AccountNum3, @AccountNum4, @AccountNum5) THEN @AccountNum1
        WHEN @AccountNum2 <> '' AND @AccountNum2 IN (@PrimaryAccountNum, @AccountNum3, @AccountNum4, @AccountNum5) THEN @AccountNum2
        WHEN @AccountNum3 <> '' AND @AccountNum3 IN (@PrimaryAccountNum, @AccountNum4, @AccountNum5) THEN @AccountNum3
        WHEN @AccountNum4 <> '' AND @AccountNum4 IN (@PrimaryAccountNum, @AccountNum5) THEN @AccountNum4
        WHEN @AccountNum5 <> '' AND @AccountNum5 = @PrimaryAccountNum THEN @AccountNum5
        END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('Account %s appears more than once in the split.', 16, 1, @Bad)
        RETURN
    END
    IF @PrimaryTotal < 0 OR @Total1 < 0 OR @Total2 < 0 OR @Total3 < 0 OR @Total4 < 0 OR @Total5 < 0
       OR @PrimaryHospBill < 0 OR @HospBill1 < 0 OR @HospBill2 < 0 OR @HospBill3 < 0 OR @HospBill4 < 0 OR @HospBill5 < 0
       OR @PrimaryProfFee < 0 OR @ProfFee1 < 0 OR @ProfFee2 < 0 OR @ProfFee3 < 0 OR @ProfFee4 < 0 OR @ProfFee5 < 0
    BEGIN
        RAISERROR('The shares of a split cannot be negative.', 16, 1)
        RETURN
    END

    DELETE FROM tbPARSAccountProfFee WHERE IdNum = @IdNum
    DELETE FROM tbPARSMultipleCompany WHERE IdNum = @IdNum
    INSERT INTO tbPARSMultipleCompany (IdNum, AccountNum, PartitionNo, IsPrimary, Amount, HospBill, ProfFee, UserID, TransDate)
    VALUES (@IdNum, @PrimaryAccountNum, 0, 1, @PrimaryTotal, @PrimaryHospBill, @PrimaryProfFee, @UserID, GETDATE())
    IF @AccountNum1 <> ''
        INSERT INTO tbPARSMultipleCompany (IdNum, AccountNum, PartitionNo, IsPrimary, Amount, HospBill, ProfFee, UserID, TransDate)
        VALUES (@IdNum, @AccountNum1, 1, 0, @Total1, @HospBill1, @ProfFee1, @UserID, GETDATE())
    IF @AccountNum2 <> ''
        INSERT INTO tbPARSMultipleCompany (IdNum, AccountNum, PartitionNo, IsPrimary, Amount, HospBill, ProfFee, UserID, TransDate)
        VALUES (@IdNum, @AccountNum2, 2, 0, @Total2, @HospBill2, @ProfFee2, @UserID, GETDATE())
    IF @AccountNum3 <> ''
        INSERT INTO tbPARSMultipleCompany (IdNum, AccountNum, PartitionNo, IsPrimary, Amount, HospBill, ProfFee, UserID, TransDate)
        VALUES (@IdNum, @AccountNum3, 3, 0, @Total3, @HospBill3, @ProfFee3, @UserID, GETDATE())
    IF @AccountNum4 <> ''
        INSERT INTO tbPARSMultipleCompany (IdNum, AccountNum, PartitionNo, IsPrimary, Amount, HospBill, ProfFee, UserID, TransDate)
        VALUES (@IdNum, @AccountNum4, 4, 0, @Total4, @HospBill4, @ProfFee4, @UserID, GETDATE())
    IF @AccountNum5 <> ''
        INSERT INTO tbPARSMultipleCompany (IdNum, AccountNum, PartitionNo, IsPrimary, Amount, HospBill, ProfFee, UserID, TransDate)
        VALUES (@IdNum, @AccountNum5, 5, 0, @Total5, @HospBill5, @ProfFee5, @UserID, GETDATE())

    INSERT INTO tbPARSPartitionLog (IdNum, Action, Accounts, UserID, TransDate)
    VALUES (@IdNum, 'S', @PrimaryAccountNum
                         + CASE WHEN @AccountNum1 <> '' THEN ', ' + @AccountNum1 ELSE '' END
                         + CASE WHEN @AccountNum2 <> '' THEN ', ' + @AccountNum2 ELSE '' END
                         + CASE WHEN @AccountNum3 <> '' THEN ', ' + @AccountNum3 ELSE '' END
                         + CASE WHEN @AccountNum4 <> '' THEN ', ' + @AccountNum4 ELSE '' END
                         + CASE WHEN @AccountNum5 <> '' THEN ', ' + @AccountNum5 ELSE '' END, @UserID, GETDATE())
    UPDATE tbparsmaster SET UserID = @UserID, DateModified = GETDATE() WHERE IdNum = @IdNum
END

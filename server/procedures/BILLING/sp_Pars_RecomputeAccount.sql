-- Recomputes an admission's account receivable from its bill and its split.  Not called by
-- the client: sp_Pars_RecomputeInpatient and sp_Pars_RecomputeOutpatient check the kind of
-- number and call it, and so does the reset of a split.
--   tbparsmaster  HospBill = hospital charges less credits and less the discount lines;
--                 ProfFee = professional fees less credits and less the discount lines
--                 written for them; AccountNum = the primary account; IsMultiple = split.
--   split         a partition's fee share is what was moved to it, its total its hospital
--                 bill share plus that; the primary takes whatever the partitions do not.
--   ledger        one "BILL SHARE" debit per account (the whole bill on the admission's
--                 account when it is not split), replacing the earlier ones that have not
--                 been invoiced; an account whose share was invoiced keeps that entry.
CREATE PROCEDURE sp_Pars_RecomputeAccount
    @IdNum      VARCHAR(20)
AS
BEGIN
    DECLARE @HospNum VARCHAR(20), @AccountNum VARCHAR(20), @BillingDate DATETIME, @Key VARCHAR(60)
    DECLARE @Hosp MONEY, @Fees MONEY, @PartHosp MONEY, @PartFees MONEY, @Split INT
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    IF @IdNum <> '' AND @IdNum NOT LIKE '%[^0-9]%'
        SELECT @HospNum = HospNum, @AccountNum = AccountNum, @BillingDate = BillingDate
        FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum
    ELSE
    BEGIN
        SELECT @HospNum = HospNum, @AccountNum = AccountNum, @BillingDate = BillingDate
        FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum
        IF @HospNum IS NULL
            SELECT @HospNum = HospNum, @AccountNum = AccountNum, @BillingDate = BillingDate
            FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum
    END
    IF @HospNum IS NULL
    BEGIN
        RAISERROR('Admission %s is not on file.', 16, 1, @IdNum)
        RETURN
    END
    SET @AccountNum = ISNULL(NULLIF(LTRIM(RTRIM(@AccountNum)), ''), @HospNum)

    SET @Key = 'PARS ' + @IdNum
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    EXEC sp_Billing_FillWorkLines @Key, @IdNum
    SELECT @Hosp = ISNULL(SUM(Amount), 0) FROM tbBillWorkLine
    WHERE WorkKey = @Key AND (LineKind = 'H' OR (LineKind = 'Q' AND ISNULL(ItemID, '') <> 'MD'))
    SELECT @Fees = ISNULL(SUM(Amount), 0) FROM tbBillWorkLine
    WHERE WorkKey = @Key AND (LineKind = 'F' OR (LineKind = 'Q' AND ItemID = 'MD'))
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key

    SET @Split = 0
    IF EXISTS (SELECT 1 FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND IsPrimary = 0)
        SET @Split = 1
    IF EXISTS (SELECT 1 FROM tbPARSMultipleCompany WHERE IdNum = @IdNum)
    BEGIN
        UPDATE tbPARSMultipleCompany
        SET ProfFee = ISNULL((SELECT SUM(f.Amount) FROM tbPARSAccountProfFee f
                              WHERE f.IdNum = @IdNum AND f.AccountNum = tbPARSMultipleCompany.AccountNum), 0)
        WHERE IdNum = @IdNum AND IsPrimary = 0
        UPDATE tbPARSMultipleCompany SET Amount = HospBill + ProfFee WHERE IdNum = @IdNum AND IsPrimary = 0
        SELECT @PartHosp = ISNULL(SUM(HospBill), 0), @PartFees = ISNULL(SUM(ProfFee), 0)
        FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND IsPrimary = 0
        UPDATE tbPARSMultipleCompany
        SET HospBill = @Hosp - @PartHosp, ProfFee = @Fees - @PartFees, Amount = @Hosp - @PartHosp + @Fees - @PartFees
        WHERE IdNum = @IdNum AND IsPrimary = 1
        SELECT @AccountNum = AccountNum FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND IsPrimary = 1
    END

    IF EXISTS (SELECT 1 FROM tbparsmaster WHERE IdNum = @IdNum)
        UPDATE tbparsmaster
        SET HospNum = @HospNum, AccountNum = @AccountNum, HospBill = @Hosp, ProfFee = @Fees,
            IsMultiple = @Split, BillingDate = @BillingDate, DateModified = GETDATE()
        WHERE IdNum = @IdNum
    ELSE
        INSERT INTO tbparsmaster (IdNum, HospNum, AccountNum, HospBill, ProfFee, IsMultiple, BillingDate, Status, DateModified)
        VALUES (@IdNum, @HospNum, @AccountNum, @Hosp, @Fees, @Split, @BillingDate, 'A', GETDATE())

    DELETE FROM tbparsledger WHERE IDNum = @IdNum AND ISNULL(InvoiceNum, '') = '' AND Remarks = 'BILL SHARE'
    IF EXISTS (SELECT 1 FROM tbPARSMultipleCompany WHERE IdNum = @IdNum)
        INSERT INTO tbparsledger (IDNum, AccountNum, TransDate, RefNum, Debit, Credit, Remarks)
        SELECT @IdNum, m.AccountNum, GETDATE(), @IdNum, m.Amount, 0, 'BILL SHARE'
        FROM tbPARSMultipleCompany m
        WHERE m.IdNum = @IdNum
          AND NOT EXISTS (SELECT 1 FROM tbparsledger l WHERE l.IDNum = @IdNum AND l.AccountNum = m.AccountNum
                                                          AND l.Remarks = 'BILL SHARE' AND ISNULL(l.InvoiceNum, '') <> '')
    ELSE
        IF NOT EXISTS (SELECT 1 FROM tbparsledger l WHERE l.IDNum = @IdNum AND l.AccountNum = @AccountNum
                                                     AND l.Remarks = 'BILL SHARE' AND ISNULL(l.InvoiceNum, '') <> '')
            INSERT INTO tbparsledger (IDNum, AccountNum, TransDate, RefNum, Debit, Credit, Remarks)
            VALUES (@IdNum, @AccountNum, GETDATE(), @IdNum, @Hosp + @Fees, 0, 'BILL SHARE')
END

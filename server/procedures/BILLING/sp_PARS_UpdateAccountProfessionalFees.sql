-- Stores (or replaces) the part of a doctor's fee moved from the primary account to a
-- partition of the admission's split.  The partition must belong to the split saved just
-- before, the primary account must be that split's, and what is moved of the doctor's fee
-- (charges less credits of the doctor's "MD" lines) over all partitions cannot exceed it.
CREATE PROCEDURE sp_PARS_UpdateAccountProfessionalFees
    @IdNum              VARCHAR(20),
    @DoctorID           VARCHAR(20),
    @AccountNum         VARCHAR(20),
    @PrimaryAccountNum  VARCHAR(20),
    @Amount             MONEY,
    @UserID             VARCHAR(20)
AS
BEGIN
    DECLARE @Key VARCHAR(60), @Fee MONEY, @Elsewhere MONEY
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @DoctorID = LTRIM(RTRIM(ISNULL(@DoctorID, '')))
    SET @AccountNum = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum, ''))))
    SET @PrimaryAccountNum = UPPER(LTRIM(RTRIM(ISNULL(@PrimaryAccountNum, ''))))

    IF NOT EXISTS (SELECT 1 FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND AccountNum = @AccountNum AND IsPrimary = 0)
    BEGIN
        RAISERROR('Account %s is not a partition of admission %s.', 16, 1, @AccountNum, @IdNum)
        RETURN
    END
    IF NOT EXISTS (SELECT 1 FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND AccountNum = @PrimaryAccountNum AND IsPrimary = 1)
    BEGIN
        RAISERROR('Account %s is not the primary account of admission %s.', 16, 1, @PrimaryAccountNum, @IdNum)
        RETURN
    END
    IF @Amount <= 0
    BEGIN
        RAISERROR('The fee moved to account %s must be more than zero.', 16, 1, @AccountNum)
        RETURN
    END

    SET @Key = 'PARS FEES ' + @IdNum
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    EXEC sp_Billing_FillWorkLines @Key, @IdNum
    SELECT @Fee = ISNULL(SUM(Amount), 0) FROM tbBillWorkLine WHERE WorkKey = @Key AND LineKind = 'F' AND ItemID = @DoctorID
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    SELECT @Elsewhere = ISNULL(SUM(Amount), 0) FROM tbPARSAccountProfFee
    WHERE IdNum = @IdNum AND DoctorID = @DoctorID AND AccountNum <> @AccountNum

    IF @Fee <= 0
    BEGIN
        RAISERROR('Doctor %s has no professional fee on admission %s.', 16, 1, @DoctorID, @IdNum)
        RETURN
    END
    IF @Elsewhere + @Amount > @Fee
    BEGIN
        RAISERROR('More than the fee of doctor %s would be moved to other accounts.', 16, 1, @DoctorID)
        RETURN
    END

    DELETE FROM tbPARSAccountProfFee WHERE IdNum = @IdNum AND AccountNum = @AccountNum AND DoctorID = @DoctorID
    INSERT INTO tbPARSAccountProfFee (IdNum, AccountNum, DoctorID, PrimaryAccountNum, Amount, UserID, TransDate)
    VALUES (@IdNum, @AccountNum, @DoctorID, @PrimaryAccountNum, @Amount, NULLIF(LTRIM(RTRIM(ISNULL(@UserID, ''))), ''), GETDATE())
END

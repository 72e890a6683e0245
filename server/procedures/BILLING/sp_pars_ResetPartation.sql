-- Undoes the split of an admission's bill that has not been invoiced: the partitions and the
-- doctors' fees moved to them go, the account is no longer multiple and is recomputed on the
-- admission's own account.  Who reset it is logged.
CREATE PROCEDURE sp_pars_ResetPartation
    @IdNum      VARCHAR(20),
    @UserID     VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @UserID = LTRIM(RTRIM(ISNULL(@UserID, '')))
    EXEC sp_Billing_CheckAdmissionOnFile_Shared @IdNum
    IF @UserID = ''
    BEGIN
        RAISERROR('The employee code of the user resetting the split is missing.', 16, 1)
        RETURN
    END
    IF EXISTS (SELECT 1 FROM tbparsledger WHERE IDNum = @IdNum AND ISNULL(InvoiceNum, '') <> '')
    BEGIN
        RAISERROR('The account of admission %s has been invoiced; its split cannot be reset.', 16, 1, @IdNum)
        RETURN
    END

    DELETE FROM tbPARSAccountProfFee WHERE IdNum = @IdNum
    DELETE FROM tbPARSMultipleCompany WHERE IdNum = @IdNum
    INSERT INTO tbPARSPartitionLog (IdNum, Action, Accounts, UserID, TransDate)
    VALUES (@IdNum, 'R', NULL, @UserID, GETDATE())
    EXEC sp_Pars_RecomputeAccount @IdNum
    UPDATE tbparsmaster SET IsMultiple = 0, UserID = @UserID, DateModified = GETDATE() WHERE IdNum = @IdNum
END

-- The sponsor (CDF) allocations recorded for the patient, for the fund allocation entry
-- opened from the record screen, oldest first: sponsor, fund account, reference, company
-- code, admission, the amount allocated, what was consumed from it (the charges paid from
-- that fund account for the patient, and for the allocation's admission when it names
-- one) and the balance, with the dates and who allocated it.  The grid binds the eleven
-- columns by position.  Mode 1 lists every allocation of the patient; mode 0 only the
-- active ones that are still valid.
CREATE PROCEDURE sp_Pars_Load_Existing_CDF_Allocation
    @HospNum    varchar(20),
    @Mode       int = 1
AS
BEGIN
    DECLARE @Hosp varchar(20)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    IF ISNULL(@Mode, -1) NOT IN (0, 1)
    BEGIN
        RAISERROR('Allocation listing mode %d is neither 1 (all) nor 0 (active).', 16, 1, @Mode)
        RETURN
    END

    SELECT ISNULL(c.Company, '') AS Company, a.CDFAccountNum AS AccountNum,
           ISNULL(a.RefNum, '') AS RefNum, a.CompanyID, ISNULL(a.IdNum, '') AS IdNum, a.Amount,
           ISNULL((SELECT SUM(t.Amount) FROM BILLING..tbCDFTransaction t
                   WHERE t.HospNum = a.HospNum AND t.CDFAccountNum = a.CDFAccountNum
                     AND (a.IdNum IS NULL OR t.IdNum = a.IdNum)), 0) AS Consumed,
           a.Amount - ISNULL((SELECT SUM(t.Amount) FROM BILLING..tbCDFTransaction t
                   WHERE t.HospNum = a.HospNum AND t.CDFAccountNum = a.CDFAccountNum
                     AND (a.IdNum IS NULL OR t.IdNum = a.IdNum)), 0) AS Balance,
           a.TransDate, a.Validity, ISNULL(a.UserID, '') AS UserID
    FROM BILLING..tbCDFAllocation a
    LEFT JOIN BILLING..tbCompany c ON c.CompanyID = a.CompanyID
    WHERE a.HospNum = @Hosp
      AND (@Mode = 1 OR (a.Status = 'A' AND (a.Validity IS NULL OR a.Validity >= GETDATE())))
    ORDER BY a.TransDate, a.AllocationID
END

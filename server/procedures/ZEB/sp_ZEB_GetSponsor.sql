-- The patient's sponsors: the active fund allocations billing recorded for the patient,
-- with the sponsor's name, oldest first.  The fund viewer binds the eight columns by
-- position and reads the sponsor's fund account (column 1) and amount (column 5) back.
CREATE PROCEDURE sp_ZEB_GetSponsor
    @HospNum    varchar(20)
AS
BEGIN
    SELECT a.CDFAccountNum AS AccountNum, ISNULL(a.RefNum, '') AS RefNum, a.CompanyID,
           ISNULL(c.Company, '') AS Company, a.Amount, a.TransDate, a.Validity,
           ISNULL(a.UserID, '') AS UserID
    FROM BILLING..tbCDFAllocation a
    LEFT JOIN BILLING..tbCompany c ON c.CompanyID = a.CompanyID
    WHERE a.HospNum = LTRIM(RTRIM(ISNULL(@HospNum, ''))) AND a.Status = 'A'
    ORDER BY a.TransDate, a.AllocationID
END

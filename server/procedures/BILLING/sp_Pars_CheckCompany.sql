-- The sponsors whose fund is allocated to an admission (an active allocation for that
-- admission, or for its patient without naming an admission, not past its validity), or the
-- company of that code.  The assessment record passes its admission number and only asks
-- whether a row comes back.
CREATE PROCEDURE sp_Pars_CheckCompany
    @Code       VARCHAR(20)
AS
BEGIN
    DECLARE @HospNum VARCHAR(20)
    SET @Code = LTRIM(RTRIM(ISNULL(@Code, '')))
    SELECT @HospNum = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Code
    IF @HospNum IS NULL
        SELECT @HospNum = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Code
    IF @HospNum IS NULL
        SELECT @HospNum = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Code

    SELECT c.CompanyID, c.Company
    FROM tbCDFAllocation a
    JOIN tbCompany c ON c.CompanyID = a.CompanyID
    WHERE @Code <> ''
      AND (a.IdNum = @Code OR (ISNULL(a.IdNum, '') = '' AND a.HospNum = @HospNum))
      AND a.Status = 'A'
      AND (a.Validity IS NULL OR DATEDIFF(day, GETDATE(), a.Validity) >= 0)
    UNION
    SELECT CompanyID, Company
    FROM tbCompany
    WHERE CompanyID = @Code AND @Code <> ''
END

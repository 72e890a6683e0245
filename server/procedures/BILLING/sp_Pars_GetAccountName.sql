-- The name and status ("A" active) of a billing account: a company, or the patient's own
-- account, whose code is the hospital number (always active).
CREATE PROCEDURE sp_Pars_GetAccountName
    @CompanyID  VARCHAR(20)
AS
BEGIN
    SET @CompanyID = LTRIM(RTRIM(ISNULL(@CompanyID, '')))
    IF EXISTS (SELECT 1 FROM tbCompany WHERE CompanyID = @CompanyID)
        SELECT CompanyID, Company, Status, CompanyType
        FROM tbCompany
        WHERE CompanyID = @CompanyID
    ELSE
        SELECT HospNum AS CompanyID,
               'PERSONAL - ' + LastName + ', ' + FirstName AS Company,
               'A' AS Status, 'P' AS CompanyType
        FROM PATIENT_DATA..tbMaster
        WHERE HospNum = @CompanyID AND @CompanyID <> ''
END

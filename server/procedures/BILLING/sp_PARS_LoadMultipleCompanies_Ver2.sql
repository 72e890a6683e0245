-- The accounts among which the admission's bill is split, primary first, then the partitions
-- in their order, each with its total, hospital bill share and professional fee share and
-- the company's name (the patient's name for the patient's own account).  No rows when the
-- bill is not split.
CREATE PROCEDURE sp_PARS_LoadMultipleCompanies_Ver2
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SELECT m.IsPrimary, m.AccountNum, m.Amount, m.ProfFee, m.HospBill,
           ISNULL(c.Company, (SELECT p.LastName + ', ' + p.FirstName FROM PATIENT_DATA..tbMaster p
                              WHERE p.HospNum = m.AccountNum)) AS Company,
           m.PartitionNo
    FROM tbPARSMultipleCompany m
    LEFT JOIN tbCompany c ON c.CompanyID = m.AccountNum
    WHERE m.IdNum = @IdNum
    ORDER BY m.IsPrimary DESC, m.PartitionNo
END

-- What a sponsor's fund paid for the patient: the charges paid from that sponsor fund
-- account, by date, with the sponsor's name.  The fund viewer binds the twelve columns by
-- position, sums the amount and reads the first row's sponsor name.
CREATE PROCEDURE sp_ZEB_CDFMonitoring
    @HospNum        varchar(20),
    @CDFAccountNum  varchar(20)
AS
BEGIN
    SELECT ISNULL(t.RevenueID, '') AS DeptCode, ISNULL(t.ItemID, '') AS ItemID,
           ISNULL(t.Description, '') AS Description, t.TransDate,
           ISNULL(t.ChargeSlip, '') AS ChargeSlip, t.Amount, t.CompanyID,
           ISNULL(t.RoomID, '') AS RoomID, ISNULL(t.RefNum, '') AS RefNum, t.CDFAccountNum,
           ISNULL(c.Company, '') AS Company, ISNULL(t.UserID, '') AS UserID
    FROM BILLING..tbCDFTransaction t
    LEFT JOIN BILLING..tbCompany c ON c.CompanyID = t.CompanyID
    WHERE t.HospNum = LTRIM(RTRIM(ISNULL(@HospNum, '')))
      AND t.CDFAccountNum = LTRIM(RTRIM(ISNULL(@CDFAccountNum, '')))
    ORDER BY t.TransDate, t.TransID
END

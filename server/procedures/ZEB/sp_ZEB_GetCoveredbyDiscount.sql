-- The bill lines of an admission that fall in one discount department of the counterpart
-- computation (11 room, 12 medicines, 13 supplies, 14 procedures, 17 ER fee, 18
-- lithotripsy; 112, 113, 114, 118 for out-patients), by date: which revenue codes belong
-- to the department is the office's table of department revenues.  The lines come from
-- the in-patient bill for a numeric admission number and from the out-patient bill
-- otherwise; a credit line counts negative.  The grid binds the rows by position and
-- sums the amount.
CREATE PROCEDURE sp_ZEB_GetCoveredbyDiscount
    @IdNum      varchar(20),
    @DeptCode   varchar(10)
AS
BEGIN
    DECLARE @Adm varchar(20), @Dept varchar(10)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Dept = LTRIM(RTRIM(ISNULL(@DeptCode, '')))

    IF @Adm <> '' AND @Adm NOT LIKE '%[^0-9]%'
        SELECT b.TransDate AS [Date], ISNULL(b.RefNum, '') AS RefNum, ISNULL(b.Description, '') AS Description,
               b.Quantity, CASE WHEN b.DrCr = 'C' THEN -b.Amount ELSE b.Amount END AS Amount
        FROM BILLING..tbBillDailyBill b
        INNER JOIN tbZEBDepartmentRevenue d ON d.RevenueID = b.RevenueID AND d.DeptCode = @Dept
        WHERE b.IdNum = @Adm
        ORDER BY b.TransDate, b.BillID
    ELSE
        SELECT b.TransDate AS [Date], ISNULL(b.RefNum, '') AS RefNum, ISNULL(b.Description, '') AS Description,
               b.Quantity, CASE WHEN b.DrCr = 'C' THEN -b.Amount ELSE b.Amount END AS Amount
        FROM BILLING..tbBillOPDailyOut b
        INNER JOIN tbZEBDepartmentRevenue d ON d.RevenueID = b.RevenueID AND d.DeptCode = @Dept
        WHERE b.IdNum = @Adm
        ORDER BY b.TransDate, b.BillID
END

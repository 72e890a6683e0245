-- The bill breakdown's hospital charges: every line but the professional fees and the
-- discount lines, one row per item (TransType '2': charges less credits of the item), grouped
-- by Medicare category; before a category's items, a TransType '1' row carrying only the
-- category's Medicare share, when it has one.  An item's Discount is the discount on its
-- lines plus its part of the office's discount for its department (the discount lines name
-- the department in ItemID), in proportion to its charges; hmo is the HMO/company share the
-- breakdown stored for the item.  The item's description is that of its charge, not of a
-- return.
CREATE PROCEDURE sp_BILLING_LoadHospCharges_Columns
    @IdNum      VARCHAR(20)
AS
BEGIN
    DECLARE @Key VARCHAR(60)
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Key = 'HOSPCHARGES ' + @IdNum
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    EXEC sp_Billing_FillWorkLines @Key, @IdNum

    SELECT ISNULL(MedicareType, '') AS MedicareType, '1' AS TransType, SUM(Amount) AS PHIC,
           '' AS RevenueID, '' AS Description, CAST(0 AS MONEY) AS Amount, CAST(0 AS MONEY) AS Discount,
           CAST(0 AS MONEY) AS hmo, '' AS ItemID, '' AS DrCr, '' AS LGRP
    FROM tbBillMedicareShare
    WHERE IdNum = @IdNum AND @IdNum <> '' AND MedicareType <> '5' AND ISNULL(RevenueID, '') <> 'MD'
    GROUP BY MedicareType
    UNION ALL
    SELECT w.MedicareType, '2', CAST(0 AS MONEY), w.RevenueID,
           ISNULL(MAX(CASE WHEN w.Amount > 0 THEN w.Description END), MAX(w.Description)), SUM(w.Amount),
           ROUND(SUM(w.Discount)
                 + ISNULL((SELECT SUM(-q.Amount) FROM tbBillWorkLine q
                           WHERE q.WorkKey = @Key AND q.LineKind = 'Q' AND q.ItemID = w.RevenueID), 0)
                   * SUM(w.Amount)
                   / (SELECT NULLIF(SUM(d.Amount), 0) FROM tbBillWorkLine d
                      WHERE d.WorkKey = @Key AND d.RevenueID = w.RevenueID), 2),
           ISNULL((SELECT SUM(h.HMO) FROM tbBillHMO h
                   WHERE h.IdNum = @IdNum AND h.LineType = 'H' AND h.RevenueID = w.RevenueID
                     AND ISNULL(h.ItemID, '') = ISNULL(w.ItemID, '')), 0),
           ISNULL(w.ItemID, ''), CASE WHEN SUM(w.Amount) < 0 THEN 'C' ELSE 'D' END, ISNULL(MAX(w.LGRP), '')
    FROM tbBillWorkLine w
    WHERE w.WorkKey = @Key AND w.LineKind = 'H'
    GROUP BY w.MedicareType, w.RevenueID, w.ItemID
    HAVING SUM(w.Amount) <> 0
    ORDER BY MedicareType, TransType, RevenueID, Description

    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
END

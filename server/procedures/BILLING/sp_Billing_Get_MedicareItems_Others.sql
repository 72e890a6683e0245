-- The admission's Medicare (PHIC) share of its hospital charges per revenue code, which the
-- discount screen uses as weights to spread the total share over the departments.  A share
-- recorded for a revenue code counts for that code; a share recorded for a whole Medicare
-- category is divided among the category's revenue codes in proportion to their charges
-- (charges less credits).  Professional fees (type 5) are left out.
CREATE PROCEDURE sp_Billing_Get_MedicareItems_Others
    @IdNum      VARCHAR(20)
AS
BEGIN
    DECLARE @Key VARCHAR(60)
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Key = 'MEDICARE ' + @IdNum
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    EXEC sp_Billing_FillWorkLines @Key, @IdNum

    SELECT w.RevenueID,
           ISNULL((SELECT SUM(s.Amount) FROM tbBillMedicareShare s
                   WHERE s.IdNum = @IdNum AND s.MedicareType <> '5' AND s.RevenueID = w.RevenueID), 0)
         + ISNULL((SELECT SUM(s.Amount) FROM tbBillMedicareShare s
                   WHERE s.IdNum = @IdNum AND s.MedicareType <> '5' AND ISNULL(s.RevenueID, '') = ''
                     AND s.MedicareType = w.MedicareType), 0)
           * SUM(w.Amount)
           / (SELECT SUM(t.Amount) FROM tbBillWorkLine t
              WHERE t.WorkKey = @Key AND t.LineKind = 'H' AND t.MedicareType = w.MedicareType) AS Amount
    FROM tbBillWorkLine w
    WHERE w.WorkKey = @Key AND w.LineKind = 'H'
    GROUP BY w.RevenueID, w.MedicareType
    HAVING SUM(w.Amount) > 0
       AND (EXISTS (SELECT 1 FROM tbBillMedicareShare s
                    WHERE s.IdNum = @IdNum AND s.MedicareType <> '5' AND s.RevenueID = w.RevenueID)
            OR EXISTS (SELECT 1 FROM tbBillMedicareShare s
                       WHERE s.IdNum = @IdNum AND s.MedicareType <> '5' AND ISNULL(s.RevenueID, '') = ''
                         AND s.MedicareType = w.MedicareType))
    UNION ALL
    -- a share recorded for a revenue code that has no charges on the bill
    SELECT s.RevenueID, SUM(s.Amount)
    FROM tbBillMedicareShare s
    WHERE s.IdNum = @IdNum AND s.MedicareType <> '5' AND ISNULL(s.RevenueID, '') NOT IN ('', 'MD')
      AND s.RevenueID NOT IN (SELECT t.RevenueID FROM tbBillWorkLine t
                              WHERE t.WorkKey = @Key AND t.LineKind = 'H'
                              GROUP BY t.RevenueID HAVING SUM(t.Amount) > 0)
    GROUP BY s.RevenueID
    ORDER BY RevenueID

    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
END

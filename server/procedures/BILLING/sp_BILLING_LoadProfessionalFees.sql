-- The bill breakdown's professional fees: one row per doctor of the admission's "MD" lines
-- (charges less credits), with the payments received for the doctor, the discount on the
-- lines plus the office's discount of the professional fees shared in proportion to the
-- fees, the doctor's Medicare share (a share recorded without a doctor is shared the same
-- way), and the HMO/company share the breakdown stored for the doctor.
CREATE PROCEDURE sp_BILLING_LoadProfessionalFees
    @IdNum      VARCHAR(20)
AS
BEGIN
    DECLARE @Key VARCHAR(60), @Fees MONEY, @OfficeDiscount MONEY, @SharedPHIC MONEY
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Key = 'PROFFEES ' + @IdNum
    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
    EXEC sp_Billing_FillWorkLines @Key, @IdNum

    SELECT @Fees = NULLIF(SUM(Amount), 0) FROM tbBillWorkLine WHERE WorkKey = @Key AND LineKind = 'F'
    SELECT @OfficeDiscount = ISNULL(SUM(-q.Amount), 0) FROM tbBillWorkLine q
    WHERE q.WorkKey = @Key AND q.LineKind = 'Q' AND q.ItemID = 'MD'
    SELECT @SharedPHIC = ISNULL(SUM(Amount), 0) FROM tbBillMedicareShare
    WHERE IdNum = @IdNum AND MedicareType = '5' AND ISNULL(ItemID, '') = ''

    SELECT 'MD' AS RevenueID,
           ISNULL(MAX(d.LastName + ', ' + d.FirstName + CASE WHEN ISNULL(d.MiddleName, '') = '' THEN '' ELSE ' ' + d.MiddleName END),
                  ISNULL(w.ItemID, '')) AS Description,
           ISNULL((SELECT SUM(p.Amount) FROM tbBillPayment p
                   WHERE p.IdNum = @IdNum AND p.RevenueID = 'MD' AND p.ItemID = w.ItemID), 0) AS Payment,
           SUM(w.Amount) AS Amount,
           ROUND(SUM(w.Discount) + @OfficeDiscount * SUM(w.Amount) / @Fees, 2) AS Discount,
           ROUND(ISNULL((SELECT SUM(s.Amount) FROM tbBillMedicareShare s
                         WHERE s.IdNum = @IdNum AND s.MedicareType = '5' AND s.ItemID = w.ItemID), 0)
                 + @SharedPHIC * SUM(w.Amount) / @Fees, 2) AS PHIC,
           ISNULL((SELECT SUM(h.HMO) FROM tbBillHMO h
                   WHERE h.IdNum = @IdNum AND h.LineType = 'P' AND h.ItemID = w.ItemID), 0) AS hmo,
           ISNULL(w.ItemID, '') AS ItemID,
           CASE WHEN SUM(w.Amount) < 0 THEN 'C' ELSE 'D' END AS DrCr,
           ISNULL(MAX(w.LGRP), '') AS LGRP
    FROM tbBillWorkLine w
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = w.ItemID
    WHERE w.WorkKey = @Key AND w.LineKind = 'F'
    GROUP BY w.ItemID
    HAVING SUM(w.Amount) <> 0
    ORDER BY Description

    DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
END

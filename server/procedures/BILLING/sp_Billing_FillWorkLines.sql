-- Gathers the lines of a bill into tbBillWorkLine under @WorkKey, so that the other billing
-- procedures read one bill the same way whatever table it lives in: an admission number that
-- is all digits is an in-patient bill (tbBillDailyBill), any other number an out-patient or
-- emergency bill (tbBillOPDailyOut).  @OPDIdNum adds the lines of the out-patient visit that
-- led to the admission.  Credits come in as negative amounts; a Medicare type other than the
-- five categories counts as none ('').  @WithQFS = 1 also looks up
-- each priced item's QFS discount setting in its centre's price list, the same lists the exam
-- discount screen edits.  Not called by the client.
CREATE PROCEDURE sp_Billing_FillWorkLines
    @WorkKey    VARCHAR(60),
    @IdNum      VARCHAR(20),
    @OPDIdNum   VARCHAR(20) = '',
    @WithQFS    INT = 0
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @OPDIdNum = LTRIM(RTRIM(ISNULL(@OPDIdNum, '')))
    IF @IdNum = ''
        RETURN

    IF @IdNum NOT LIKE '%[^0-9]%'
        INSERT INTO tbBillWorkLine (WorkKey, IdNum, RevenueID, ItemID, Description, Amount, Discount, LGRP)
        SELECT @WorkKey, IdNum, LTRIM(RTRIM(RevenueID)), LTRIM(RTRIM(ItemID)), Description,
               CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END,
               CASE WHEN DrCr = 'C' THEN -Discount ELSE Discount END, LGRP
        FROM tbBillDailyBill
        WHERE IdNum = @IdNum
    ELSE
        INSERT INTO tbBillWorkLine (WorkKey, IdNum, RevenueID, ItemID, Description, Amount, Discount, LGRP)
        SELECT @WorkKey, IdNum, LTRIM(RTRIM(RevenueID)), LTRIM(RTRIM(ItemID)), Description,
               CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END,
               CASE WHEN DrCr = 'C' THEN -Discount ELSE Discount END, LGRP
        FROM tbBillOPDailyOut
        WHERE IdNum = @IdNum

    IF @OPDIdNum <> '' AND @OPDIdNum <> @IdNum
        INSERT INTO tbBillWorkLine (WorkKey, IdNum, RevenueID, ItemID, Description, Amount, Discount, LGRP)
        SELECT @WorkKey, IdNum, LTRIM(RTRIM(RevenueID)), LTRIM(RTRIM(ItemID)), Description,
               CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END,
               CASE WHEN DrCr = 'C' THEN -Discount ELSE Discount END, LGRP
        FROM tbBillOPDailyOut
        WHERE IdNum = @OPDIdNum

    UPDATE w
    SET MedicareType = CASE WHEN r.MedicareType IN ('1', '2', '3', '4', '5') THEN r.MedicareType ELSE '' END,
        DiscountGroup = ISNULL(r.DiscountGroup, ''),
        LineKind = CASE WHEN r.DrCr = 'C' THEN 'Q' WHEN r.MedicareType = '5' THEN 'F' ELSE 'H' END
    FROM tbBillWorkLine w
    JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = w.RevenueID
    WHERE w.WorkKey = @WorkKey

    -- The office's own discount lines and doctors' fees are known by their codes even where
    -- the revenue code list lacks them.
    UPDATE tbBillWorkLine SET LineKind = 'Q' WHERE WorkKey = @WorkKey AND RevenueID = 'QF'
    UPDATE tbBillWorkLine SET LineKind = 'F', MedicareType = '5', DiscountGroup = 'F'
    WHERE WorkKey = @WorkKey AND RevenueID = 'MD'

    IF @WithQFS = 1
    BEGIN
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoXrayExam x ON x.XrayExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'XR'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoUltraExam x ON x.UltraExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'US'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoCTExam x ON x.CTExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'CT'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoLabExam x ON x.LabExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'LB'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoHSExam x ON x.HSExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'HS'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoNucExam x ON x.NucExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'NU'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoPTExam x ON x.PTExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'PT'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w JOIN BUILD_FILE..tbCoRTSExam x ON x.RTSExamID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID = 'PA'
        UPDATE w SET QFSType = x.QFSType, QFSRate = x.QFSRate
        FROM tbBillWorkLine w
        JOIN BUILD_FILE..tbCoOtherRevenue x ON x.OthersectionID = w.RevenueID AND x.OtherRevenueID = w.ItemID
        WHERE w.WorkKey = @WorkKey AND w.RevenueID NOT IN ('XR', 'US', 'CT', 'LB', 'HS', 'NU', 'PT', 'PA')
    END
END

-- Sets the QFS discount of one price-list item: @QFSType "0" no discount, "1" the patient's
-- classification, "2" a fixed 20%, "3" the item's own rate @QFSRate (a fraction of 1, sent as
-- decimal text such as "0.15").  The rate is kept only for type 3; the other types keep 0.
-- The discount computation applies the setting to the item's charges.
CREATE PROCEDURE sp_Bui_UpdateQFSDiscount
    @RevenueID  VARCHAR(10),
    @ItemID     VARCHAR(20),
    @QFSType    VARCHAR(5),
    @QFSRate    VARCHAR(40)
AS
BEGIN
    DECLARE @Rate NUMERIC(9,4), @Found INT
    SET @RevenueID = UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, ''))))
    SET @ItemID = LTRIM(RTRIM(ISNULL(@ItemID, '')))
    SET @QFSType = LTRIM(RTRIM(ISNULL(@QFSType, '')))
    SET @QFSRate = LTRIM(RTRIM(ISNULL(@QFSRate, '')))

    IF @QFSType NOT IN ('0', '1', '2', '3')
    BEGIN
        RAISERROR('Unknown QFS discount type ''%s'': 0 none, 1 classification, 2 fixed 20%%, 3 specified.', 16, 1, @QFSType)
        RETURN
    END
    IF @QFSRate <> '' AND ISNUMERIC(@QFSRate) = 0
    BEGIN
        RAISERROR('The QFS rate ''%s'' is not a number.', 16, 1, @QFSRate)
        RETURN
    END
    SET @Rate = CASE WHEN @QFSType <> '3' OR @QFSRate = '' THEN 0 ELSE CAST(CAST(@QFSRate AS FLOAT) AS NUMERIC(9,4)) END
    IF @Rate < 0 OR @Rate > 1
    BEGIN
        RAISERROR('The QFS rate %s is not a fraction between 0 and 1.', 16, 1, @QFSRate)
        RETURN
    END

    SET @Found = 0
    IF @RevenueID = 'XR' AND EXISTS (SELECT 1 FROM tbCoXrayExam WHERE XrayExamID = @ItemID)
    BEGIN
        UPDATE tbCoXrayExam SET QFSType = @QFSType, QFSRate = @Rate WHERE XrayExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID = 'US' AND EXISTS (SELECT 1 FROM tbCoUltraExam WHERE UltraExamID = @ItemID)
    BEGIN
        UPDATE tbCoUltraExam SET QFSType = @QFSType, QFSRate = @Rate WHERE UltraExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID = 'CT' AND EXISTS (SELECT 1 FROM tbCoCTExam WHERE CTExamID = @ItemID)
    BEGIN
        UPDATE tbCoCTExam SET QFSType = @QFSType, QFSRate = @Rate WHERE CTExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID = 'LB' AND EXISTS (SELECT 1 FROM tbCoLabExam WHERE LabExamID = @ItemID)
    BEGIN
        UPDATE tbCoLabExam SET QFSType = @QFSType, QFSRate = @Rate WHERE LabExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID = 'HS' AND EXISTS (SELECT 1 FROM tbCoHSExam WHERE HSExamID = @ItemID)
    BEGIN
        UPDATE tbCoHSExam SET QFSType = @QFSType, QFSRate = @Rate WHERE HSExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID = 'NU' AND EXISTS (SELECT 1 FROM tbCoNucExam WHERE NucExamID = @ItemID)
    BEGIN
        UPDATE tbCoNucExam SET QFSType = @QFSType, QFSRate = @Rate WHERE NucExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID = 'PT' AND EXISTS (SELECT 1 FROM tbCoPTExam WHERE PTExamID = @ItemID)
    BEGIN
        UPDATE tbCoPTExam SET QFSType = @QFSType, QFSRate = @Rate WHERE PTExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID = 'PA' AND EXISTS (SELECT 1 FROM tbCoRTSExam WHERE RTSExamID = @ItemID)
    BEGIN
        UPDATE tbCoRTSExam SET QFSType = @QFSType, QFSRate = @Rate WHERE RTSExamID = @ItemID
        SET @Found = 1
    END
    IF @RevenueID NOT IN ('XR', 'US', 'CT', 'LB', 'HS', 'NU', 'PT', 'PA')
       AND EXISTS (SELECT 1 FROM tbCoOtherRevenue WHERE OthersectionID = @RevenueID AND OtherRevenueID = @ItemID)
    BEGIN
        UPDATE tbCoOtherRevenue SET QFSType = @QFSType, QFSRate = @Rate
        WHERE OthersectionID = @RevenueID AND OtherRevenueID = @ItemID
        SET @Found = 1
    END
    IF @Found = 0
    BEGIN
        RAISERROR('Item %s is not in the price list of %s.', 16, 1, @ItemID, @RevenueID)
        RETURN
    END
END

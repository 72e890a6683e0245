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
    DECLARE @Rate NUMERIC(9,4)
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

    -- Each centre's price list is its own table; the item has to be in the one of its centre.
    IF @RevenueID = 'XR'
        UPDATE tbCoXrayExam SET QFSType = @QFSType, QFSRate = @Rate WHERE XrayExamID = @ItemID
    ELSE IF @RevenueID = 'US'
        UPDATE tbCoUltraExam SET QFSType = @QFSType, QFSRate = @Rate WHERE UltraExamID = @ItemID
    ELSE IF @RevenueID = 'CT'
        UPDATE tbCoCTExam SET QFSType = @QFSType, QFSRate = @Rate WHERE CTExamID = @ItemID
    ELSE IF @RevenueID = 'LB'
        UPDATE tbCoLabExam SET QFSType = @QFSType, QFSRate = @Rate WHERE LabExamID = @ItemID
    ELSE IF @RevenueID = 'HS'
        UPDATE tbCoHSExam SET QFSType = @QFSType, QFSRate = @Rate WHERE HSExamID = @ItemID
    ELSE IF @RevenueID = 'NU'
        UPDATE tbCoNucExam SET QFSType = @QFSType, QFSRate = @Rate WHERE NucExamID = @ItemID
    ELSE IF @RevenueID = 'PT'
        UPDATE tbCoPTExam SET QFSType = @QFSType, QFSRate = @Rate WHERE PTExamID = @ItemID
    ELSE IF @RevenueID = 'PA'
        UPDATE tbCoRTSExam SET QFSType = @QFSType, QFSRate = @Rate WHERE RTSExamID = @ItemID
    ELSE
        UPDATE tbCoOtherRevenue SET QFSType = @QFSType, QFSRate = @Rate
        WHERE OthersectionID = @RevenueID AND OtherRevenueID = @ItemID
    IF @@ROWCOUNT = 0
    BEGIN
        RAISERROR('Item %s is not in the price list of %s.', 16, 1, @ItemID, @RevenueID)
        RETURN
    END
END

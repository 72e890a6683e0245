-- One item of a revenue centre's price list with its five room-class rates and its QFS
-- discount setting, under the code and description column names of the centre's list
-- (OtherRevenueID / OtherRevenue for the centres without a list of their own).  No row for
-- an unknown item.
CREATE PROCEDURE sp_Bui_Show_Item_Details
    @RevenueID  VARCHAR(10),
    @ItemID     VARCHAR(20)
AS
BEGIN
    SET @RevenueID = UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, ''))))
    SET @ItemID = LTRIM(RTRIM(ISNULL(@ItemID, '')))
    IF @RevenueID = 'XR'
        SELECT XrayExamID, XrayExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoXrayExam WHERE XrayExamID = @ItemID
    ELSE IF @RevenueID = 'US'
        SELECT UltraExamID, UltraExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoUltraExam WHERE UltraExamID = @ItemID
    ELSE IF @RevenueID = 'CT'
        SELECT CTExamID, CTExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoCTExam WHERE CTExamID = @ItemID
    ELSE IF @RevenueID = 'LB'
        SELECT LabExamID, LabExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoLabExam WHERE LabExamID = @ItemID
    ELSE IF @RevenueID = 'HS'
        SELECT HSExamID, HSExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoHSExam WHERE HSExamID = @ItemID
    ELSE IF @RevenueID = 'NU'
        SELECT NucExamID, NucExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoNucExam WHERE NucExamID = @ItemID
    ELSE IF @RevenueID = 'PT'
        SELECT PTExamID, PTExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoPTExam WHERE PTExamID = @ItemID
    ELSE IF @RevenueID = 'PA'
        SELECT RTSExamID, RTSExam, SectionID, RateA, RateB, RateC, RateD, RateE, FixRate, QFSType, QFSRate, RecordStatus
        FROM tbCoRTSExam WHERE RTSExamID = @ItemID
    ELSE
        SELECT OtherRevenueID, OtherRevenue, OthersectionID AS SectionID, RateA, RateB, RateC, RateD, RateE, FixRate,
               QFSType, QFSRate, RecordStatus
        FROM tbCoOtherRevenue WHERE OthersectionID = @RevenueID AND OtherRevenueID = @ItemID
END

-- The active items (RecordStatus 'A') of a revenue centre's price list, by description, in
-- the exam discount screen's grid order of columns.  XR, US, CT, LB, HS, NU, PT and PA have
-- their own lists; every other centre's items are in tbCoOtherRevenue under its code.
CREATE PROCEDURE sp_Bui_Find_Revenue_Center_Items_Active
    @RevenueID  VARCHAR(10)
AS
BEGIN
    SET @RevenueID = UPPER(LTRIM(RTRIM(ISNULL(@RevenueID, ''))))
    IF @RevenueID = 'XR'
        SELECT XrayExam AS ExamDescription, XrayExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoXrayExam WHERE RecordStatus = 'A' ORDER BY XrayExam
    ELSE IF @RevenueID = 'US'
        SELECT UltraExam AS ExamDescription, UltraExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoUltraExam WHERE RecordStatus = 'A' ORDER BY UltraExam
    ELSE IF @RevenueID = 'CT'
        SELECT CTExam AS ExamDescription, CTExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoCTExam WHERE RecordStatus = 'A' ORDER BY CTExam
    ELSE IF @RevenueID = 'LB'
        SELECT LabExam AS ExamDescription, LabExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoLabExam WHERE RecordStatus = 'A' ORDER BY LabExam
    ELSE IF @RevenueID = 'HS'
        SELECT HSExam AS ExamDescription, HSExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoHSExam WHERE RecordStatus = 'A' ORDER BY HSExam
    ELSE IF @RevenueID = 'NU'
        SELECT NucExam AS ExamDescription, NucExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoNucExam WHERE RecordStatus = 'A' ORDER BY NucExam
    ELSE IF @RevenueID = 'PT'
        SELECT PTExam AS ExamDescription, PTExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoPTExam WHERE RecordStatus = 'A' ORDER BY PTExam
    ELSE IF @RevenueID = 'PA'
        SELECT RTSExam AS ExamDescription, RTSExamID AS ExamCode, SectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoRTSExam WHERE RecordStatus = 'A' ORDER BY RTSExam
    ELSE
        SELECT OtherRevenue AS ExamDescription, OtherRevenueID AS ExamCode, OthersectionID AS NucSectionID,
               RateA, RateB, RateC, RateD, RateE, FixRate, 'ACTIVE' AS Status
        FROM tbCoOtherRevenue WHERE OthersectionID = @RevenueID AND RecordStatus = 'A' ORDER BY OtherRevenue
END

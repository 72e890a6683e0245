-- Every classification the patient's admissions were given, newest first, for the record screen's
-- "Previous Assessments" list (bound by position after the grid's fixed column):
-- admission, classification code and name, category, when it was assessed, remarks and
-- the expiry given to it.
CREATE PROCEDURE sp_ZEB_GetPreviousAssessment
    @HospNum    varchar(20)
AS
BEGIN
    SELECT a.IdNum, ISNULL(a.ZEBClassification, '') AS Code,
           ISNULL(s.Classification, '') AS Classification,
           ISNULL(a.Category, '') AS Category,
           a.AssessDate, ISNULL(a.Remarks, '') AS Remarks,
           a.ZEBDiscountExpiry AS ExpiryDate
    FROM tbZEBAssessment a
    LEFT JOIN tbZEBClassificationScheme s ON s.Code = a.ZEBClassification
    WHERE a.HospNum = LTRIM(RTRIM(ISNULL(@HospNum, ''))) AND ISNULL(a.ZEBClassification, '') <> ''
    ORDER BY a.AssessDate DESC, a.IdNum DESC
END

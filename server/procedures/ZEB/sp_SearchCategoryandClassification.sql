-- The classification (name and code), category (name and id) and case number that the
-- admission's assessment record gives it, for the intake sheet.  No row while the
-- admission has no record.
CREATE PROCEDURE sp_SearchCategoryandClassification
    @IdNum      varchar(20)
AS
BEGIN
    SELECT ISNULL(s.Classification, '') AS Classification,
           ISNULL(a.ZEBClassification, '') AS classificationid,
           ISNULL(a.Category, '') AS Category,
           ISNULL(a.CategoryID, '') AS categoryid,
           ISNULL(a.ZEBNum, m.ZEBNum) AS ZEB
    FROM tbZEBAssessment a
    LEFT JOIN tbZEBClassificationScheme s ON s.Code = a.ZEBClassification
    LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum
    WHERE a.IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
END

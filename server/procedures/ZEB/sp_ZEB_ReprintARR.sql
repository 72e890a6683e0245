-- Past classifications (assessment records that carry one) for a reprint, newest first: those of the patient with that
-- hospital number, of that admission, of that case number, or of the patients whose last
-- name starts with the text (a grave accent stands for an apostrophe).  The reprint grid
-- binds the ten columns by position; "Re-Print ARR" reads the user who saved the record
-- and the social worker's licence number from the first row.  An empty text finds nothing.
CREATE PROCEDURE sp_ZEB_ReprintARR
    @SearchText varchar(100)
AS
BEGIN
    DECLARE @Text varchar(100), @Name varchar(400)
    SET @Text = LTRIM(RTRIM(ISNULL(@SearchText, '')))
    SET @Name = REPLACE(@Text, '`', '''')
    SET @Name = REPLACE(REPLACE(REPLACE(@Name, '[', '[[]'), '%', '[%]'), '_', '[_]')

    SELECT a.HospNum, a.IdNum, a.ZEBNum,
           RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName) AS PatientName,
           ISNULL(s.Classification, ISNULL(a.ZEBClassification, '')) AS Classification,
           ISNULL(a.Category, '') AS Category,
           a.AssessDate, ISNULL(a.Remarks, '') AS Remarks,
           ISNULL(u.EmployeeName, ISNULL(a.UserID, '')) AS UserName,
           ISNULL(w.LisenceNumber, '') AS lisencenumber
    -- The records the text names, each way looked up through its own index (one condition
    -- over the columns of both tables would read every record the office ever made).
    FROM (SELECT IdNum FROM tbZEBAssessment WHERE @Text <> '' AND HospNum = @Text
          UNION
          SELECT IdNum FROM tbZEBAssessment WHERE @Text <> '' AND IdNum = @Text
          UNION
          SELECT IdNum FROM tbZEBAssessment WHERE @Text <> '' AND ZEBNum = @Text
          UNION
          SELECT r.IdNum FROM tbZEBAssessment r
          INNER JOIN PATIENT_DATA..tbMaster f ON f.HospNum = r.HospNum
          WHERE @Text <> '' AND REPLACE(f.LastName, '`', '''') LIKE @Name + '%') k
    INNER JOIN tbZEBAssessment a ON a.IdNum = k.IdNum
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum
    LEFT JOIN tbZEBClassificationScheme s ON s.Code = a.ZEBClassification
    LEFT JOIN BUILD_FILE..tbCoEmployee u ON u.EmployeeID = a.UserID
    LEFT JOIN BUILD_FILE..tbCoEmployee w ON w.EmployeeID = a.ZEBW
    WHERE ISNULL(a.ZEBClassification, '') <> ''
    ORDER BY a.AssessDate DESC, a.IdNum DESC
END

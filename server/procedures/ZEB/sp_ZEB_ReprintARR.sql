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
    FROM tbZEBAssessment a
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum
    LEFT JOIN tbZEBClassificationScheme s ON s.Code = a.ZEBClassification
    LEFT JOIN BUILD_FILE..tbCoEmployee u ON u.EmployeeID = a.UserID
    LEFT JOIN BUILD_FILE..tbCoEmployee w ON w.EmployeeID = a.ZEBW
    WHERE @Text <> '' AND ISNULL(a.ZEBClassification, '') <> ''
      AND (a.HospNum = @Text OR a.IdNum = @Text OR a.ZEBNum = @Text OR m.LastName LIKE @Name + '%')
    ORDER BY a.AssessDate DESC, a.IdNum DESC
END

-- The employee picker: the office's active employees whose code begins with, or whose name
-- contains, the text typed so far (all of them for an empty text), by name.  The picker
-- binds the rows by position and reads the first column back as the picked code.
CREATE PROCEDURE sp_ZEB_GetEmployees
    @SearchText varchar(100) = ''
AS
BEGIN
    DECLARE @Text varchar(400)
    SET @Text = LTRIM(RTRIM(ISNULL(@SearchText, '')))
    SET @Text = REPLACE(REPLACE(REPLACE(@Text, '[', '[[]'), '%', '[%]'), '_', '[_]')

    SELECT EmployeeID, EmployeeName
    FROM BUILD_FILE..tbCoEmployee
    WHERE DeptCode = 'ZEB' AND Status = 'A'
      AND (EmployeeID LIKE @Text + '%' OR EmployeeName LIKE '%' + @Text + '%')
    ORDER BY EmployeeName, EmployeeID
END

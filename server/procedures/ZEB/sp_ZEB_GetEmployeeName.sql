-- Name and professional licence number of an active employee (the social worker chosen on
-- the record screen, the intake sheet or a report dialog).  No row when the employee is
-- unknown or no longer active.
CREATE PROCEDURE sp_ZEB_GetEmployeeName
    @EmployeeID varchar(20)
AS
BEGIN
    SELECT EmployeeName, ISNULL(LisenceNumber, '') AS lisencenumber
    FROM BUILD_FILE..tbCoEmployee
    WHERE EmployeeID = LTRIM(RTRIM(ISNULL(@EmployeeID, ''))) AND Status = 'A'
END

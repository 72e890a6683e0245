-- The versions of every record of one kind (the classes of the scheme, the procedure rates),
-- for a screen that lists the records and edits one: read before the list itself.
CREATE PROCEDURE sp_ZEB_GetRecordVersions
    @Kind   varchar(20)
AS
BEGIN
    SELECT v.RecordKey, v.Version, ISNULL(v.EmployeeID, '') AS EmployeeID, ISNULL(e.EmployeeName, ISNULL(v.EmployeeID, '')) AS EmployeeName,
           v.ChangedOn, ISNULL(v.Workstation, '') AS Workstation
    FROM tbZEBRecordVersion v LEFT JOIN BUILD_FILE..tbCoEmployee e ON e.EmployeeID = v.EmployeeID
    WHERE v.RecordKind = LTRIM(RTRIM(ISNULL(@Kind, '')))
    ORDER BY v.RecordKey
END

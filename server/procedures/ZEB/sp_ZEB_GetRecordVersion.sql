-- The version of a record as a screen loads it (before the record itself): its number, who
-- saved it last and when. A record nobody has saved through a screen yet is version 0.
CREATE PROCEDURE sp_ZEB_GetRecordVersion
    @Kind   varchar(20),
    @Key    varchar(60)
AS
BEGIN
    DECLARE @K varchar(20), @R varchar(60)
    SET @K = LTRIM(RTRIM(ISNULL(@Kind, '')))
    SET @R = LTRIM(RTRIM(ISNULL(@Key, '')))
    IF EXISTS (SELECT 1 FROM tbZEBRecordVersion WHERE RecordKind = @K AND RecordKey = @R)
        SELECT v.Version, ISNULL(v.EmployeeID, '') AS EmployeeID, ISNULL(e.EmployeeName, ISNULL(v.EmployeeID, '')) AS EmployeeName,
               v.ChangedOn, ISNULL(v.Workstation, '') AS Workstation
        FROM tbZEBRecordVersion v LEFT JOIN BUILD_FILE..tbCoEmployee e ON e.EmployeeID = v.EmployeeID
        WHERE v.RecordKind = @K AND v.RecordKey = @R
    ELSE
        SELECT 0 AS Version, '' AS EmployeeID, '' AS EmployeeName, CAST(NULL AS datetime) AS ChangedOn, '' AS Workstation
END

-- The pay/service class changes of an admission with who made them, oldest first, for the
-- classification editor's history grid (bound by position after its fixed column): the
-- last row is the latest entry, the one "Delete record" removes.
CREATE PROCEDURE sp_ZEB_GetPatClassHistory
    @IdNum      varchar(20)
AS
BEGIN
    SELECT h.TransDate, h.PatientClass AS Class, h.UserID, ISNULL(e.EmployeeName, '') AS UserName
    FROM tbZEBPatClassHistory h
    LEFT JOIN BUILD_FILE..tbCoEmployee e ON e.EmployeeID = h.UserID
    WHERE h.IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    ORDER BY h.TransDate, h.HistoryID
END

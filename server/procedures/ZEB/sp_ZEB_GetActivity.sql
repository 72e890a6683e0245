-- The activity picker's tree: the active case activities directly under a parent code
-- ("0" for the top level), in the office's sort order.
CREATE PROCEDURE sp_ZEB_GetActivity
    @ParentCode varchar(10)
AS
BEGIN
    SELECT Code, Description
    FROM tbZEBActivity
    WHERE ParentCode = LTRIM(RTRIM(ISNULL(@ParentCode, ''))) AND Status = 'A'
    ORDER BY SortOrder, Code
END

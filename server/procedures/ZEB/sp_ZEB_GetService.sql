-- The service picker's tree: the active services directly under a parent code ("0" for
-- the top level), in the office's sort order.
CREATE PROCEDURE sp_ZEB_GetService
    @ParentCode varchar(10)
AS
BEGIN
    SELECT Code, Description
    FROM tbZEBServiceCategory
    WHERE ParentCode = LTRIM(RTRIM(ISNULL(@ParentCode, ''))) AND Status = 'A'
    ORDER BY SortOrder, Code
END

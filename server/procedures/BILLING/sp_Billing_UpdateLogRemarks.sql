-- Replaces the remarks of the user's open log-in session(s) with the whole new text (the
-- client appends each new remark to the old ones itself).  A user without an open session
-- changes nothing.
CREATE PROCEDURE sp_Billing_UpdateLogRemarks
    @EmployeeID VARCHAR(20),
    @Remarks    VARCHAR(4000)
AS
BEGIN
    SET @EmployeeID = LTRIM(RTRIM(ISNULL(@EmployeeID, '')))
    UPDATE tbBilling_UserLogin
    SET Remarks = @Remarks
    WHERE EmployeeID = @EmployeeID AND LogOutDate IS NULL
END

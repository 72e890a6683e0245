-- The outcome of a counted log-on try: a good password clears the count (and notes the
-- log-on when @IsLogOn is 1), a wrong one keeps the try counted and locks the code once the
-- count reaches @MaxFailures. Returns Locked.
CREATE PROCEDURE sp_Bui_LogOnResult
    @EmployeeID     varchar(20),
    @Success        int,
    @IsLogOn        int,
    @MaxFailures    int,
    @LockMinutes    int
AS
BEGIN
    DECLARE @Code varchar(20)
    SET @Code = LTRIM(RTRIM(ISNULL(@EmployeeID, '')))
    IF @Success = 1
    BEGIN
        UPDATE tbCoEmployee SET FailedAttempts = 0, LockedUntil = NULL WHERE EmployeeID = @Code
        IF @IsLogOn = 1 UPDATE tbCoEmployee SET LastLogOn = GETDATE() WHERE EmployeeID = @Code
        SELECT 0 AS Locked
        RETURN
    END
    UPDATE tbCoEmployee SET FailedAttempts = 0, LockedUntil = DATEADD(minute, @LockMinutes, GETDATE())
    WHERE EmployeeID = @Code AND FailedAttempts >= @MaxFailures
    SELECT CASE WHEN LockedUntil > GETDATE() THEN 1 ELSE 0 END AS Locked FROM tbCoEmployee WHERE EmployeeID = @Code
END

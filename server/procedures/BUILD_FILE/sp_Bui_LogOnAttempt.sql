-- The server's count of log-on tries, taken before a password is checked: a try is counted
-- (and so reserved) in one step of the store's write lock, so however many workstations try
-- at once, no more than @MaxFailures passwords are checked before the code locks. A code whose
-- count is used up is locked here; a lock that has run out starts the count afresh.
-- Returns Known (the code names an employee) and Allowed (the password may be checked).
CREATE PROCEDURE sp_Bui_LogOnAttempt
    @EmployeeID     varchar(20),
    @MaxFailures    int,
    @LockMinutes    int
AS
BEGIN
    DECLARE @Code varchar(20), @Failed int, @Locked int
    SET @Code = LTRIM(RTRIM(ISNULL(@EmployeeID, '')))
    SELECT @Failed = FailedAttempts, @Locked = CASE WHEN LockedUntil > GETDATE() THEN 1 ELSE 0 END
    FROM tbCoEmployee WHERE EmployeeID = @Code
    IF @Failed IS NULL
    BEGIN
        SELECT 0 AS Known, 0 AS Allowed
        RETURN
    END
    IF @Locked = 1
    BEGIN
        SELECT 1 AS Known, 0 AS Allowed
        RETURN
    END
    IF @Failed >= @MaxFailures
    BEGIN
        -- The tries are used up (some may still be in flight elsewhere): lock now.
        UPDATE tbCoEmployee SET FailedAttempts = 0, LockedUntil = DATEADD(minute, @LockMinutes, GETDATE()) WHERE EmployeeID = @Code
        SELECT 1 AS Known, 0 AS Allowed
        RETURN
    END
    UPDATE tbCoEmployee SET FailedAttempts = @Failed + 1, LockedUntil = NULL WHERE EmployeeID = @Code
    SELECT 1 AS Known, 1 AS Allowed
END

-- The first step of a screen's save, in the save's own transaction: the record is taken for
-- this save when it is still at the version the screen loaded (@Version), and its version is
-- raised, with who saves and when. When someone else saved it since, nothing changes and the
-- row says who and when (Claimed 0): the screen then undoes its save and says so.
CREATE PROCEDURE sp_ZEB_ClaimRecordVersion
    @Kind           varchar(20),
    @Key            varchar(60),
    @Version        int,
    @EmployeeID     varchar(20),
    @Workstation    varchar(50)
AS
BEGIN
    DECLARE @K varchar(20), @R varchar(60), @Claimed int
    SET @K = LTRIM(RTRIM(ISNULL(@Kind, '')))
    SET @R = LTRIM(RTRIM(ISNULL(@Key, '')))
    IF @K = '' OR @R = ''
    BEGIN
        RAISERROR('A record version needs a kind and a key.', 16, 1)
        RETURN
    END
    SET @Claimed = 0
    IF NOT EXISTS (SELECT 1 FROM tbZEBRecordVersion WHERE RecordKind = @K AND RecordKey = @R)
    BEGIN
        IF ISNULL(@Version, 0) = 0
        BEGIN
            INSERT INTO tbZEBRecordVersion (RecordKind, RecordKey, Version, EmployeeID, ChangedOn, Workstation)
            VALUES (@K, @R, 1, @EmployeeID, GETDATE(), @Workstation)
            SET @Claimed = @@ROWCOUNT
        END
    END
    ELSE
    BEGIN
        UPDATE tbZEBRecordVersion
        SET Version = Version + 1, EmployeeID = @EmployeeID, ChangedOn = GETDATE(), Workstation = @Workstation
        WHERE RecordKind = @K AND RecordKey = @R AND Version = ISNULL(@Version, 0)
        SET @Claimed = @@ROWCOUNT
    END
    SELECT @Claimed AS Claimed, v.Version, ISNULL(v.EmployeeID, '') AS EmployeeID,
           ISNULL(e.EmployeeName, ISNULL(v.EmployeeID, '')) AS EmployeeName, v.ChangedOn, ISNULL(v.Workstation, '') AS Workstation
    FROM tbZEBRecordVersion v LEFT JOIN BUILD_FILE..tbCoEmployee e ON e.EmployeeID = v.EmployeeID
    WHERE v.RecordKind = @K AND v.RecordKey = @R
END

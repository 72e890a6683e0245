-- Internal, not called by the client: refuses a case number (already trimmed) that another
-- patient already holds in the patient master (the first such hospital number is named).
-- An empty case number is not checked. The number is locked first, until the caller's save ends:
-- two workstations giving it at the same moment are checked one after the other.
CREATE PROCEDURE sp_ZEB_CheckCaseNumber_Shared
    @Hosp   varchar(20),
    @Case   varchar(20)
AS
BEGIN
    DECLARE @Holder varchar(20), @Lock nvarchar(255)
    IF @Case <> ''
    BEGIN
        SET @Lock = N'ZEBNum:' + UPPER(@Case)
        EXEC sp_getapplock @Resource = @Lock, @LockMode = 'Exclusive', @LockOwner = 'Transaction'
        SELECT TOP 1 @Holder = HospNum FROM PATIENT_DATA..tbMaster WHERE ZEBNum = @Case AND HospNum <> @Hosp ORDER BY HospNum
        IF @Holder IS NOT NULL
        BEGIN
            RAISERROR('Case number %s is already held by hospital number %s.', 16, 1, @Case, @Holder)
            RETURN
        END
    END
END

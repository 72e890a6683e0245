-- Internal, not called by the client: refuses a case number (already trimmed) that another
-- patient already holds in the patient master (the first such hospital number is named).
-- An empty case number is not checked.
CREATE PROCEDURE sp_ZEB_CheckCaseNumber_Shared
    @Hosp   varchar(20),
    @Case   varchar(20)
AS
BEGIN
    DECLARE @Holder varchar(20)
    IF @Case <> ''
    BEGIN
        SELECT TOP 1 @Holder = HospNum FROM PATIENT_DATA..tbMaster WHERE ZEBNum = @Case AND HospNum <> @Hosp ORDER BY HospNum
        IF @Holder IS NOT NULL
        BEGIN
            RAISERROR('Case number %s is already held by hospital number %s.', 16, 1, @Case, @Holder)
            RETURN
        END
    END
END

-- Frees a case number ("Delete ZEB Number"): the patients whose master record holds it
-- lose it, in the master record and on the intake sheet, and each is logged ("D") with the
-- supervisor who did it.  The patient's past assessment records keep the number they were
-- saved with.  A number that still carries a classification is refused (the screen checks
-- that too), as are an empty number, a number nobody holds and a missing employee code.
CREATE PROCEDURE sp_ZEB_ChangeZEBNumber
    @ZEBNum     varchar(20),
    @UserID     varchar(20)
AS
BEGIN
    DECLARE @Case varchar(20), @User varchar(20), @Classified varchar(20)
    SET @Case = LTRIM(RTRIM(ISNULL(@ZEBNum, '')))
    SET @User = LTRIM(RTRIM(ISNULL(@UserID, '')))

    IF @Case = '' OR NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster WHERE ZEBNum = @Case)
    BEGIN
        RAISERROR('Case number "%s" is not held by any patient.', 16, 1, @Case)
        RETURN
    END
    IF @User = ''
    BEGIN
        RAISERROR('The employee code of the user freeing the case number is missing.', 16, 1)
        RETURN
    END
    SELECT TOP 1 @Classified = HospNum FROM PATIENT_DATA..tbMaster
    WHERE ZEBNum = @Case AND ISNULL(ZEBClassification, '') <> '' ORDER BY HospNum
    IF @Classified IS NOT NULL
    BEGIN
        RAISERROR('Case number %s still carries the classification of hospital number %s.', 16, 1, @Case, @Classified)
        RETURN
    END

    INSERT INTO tbZEBNumberChangeLog (HospNum, OldZEBNum, NewZEBNum, OldZEBClassification, Action, UserID, ChangeDate)
    SELECT HospNum, ZEBNum, NULL, ZEBClassification, 'D', @User, GETDATE()
    FROM PATIENT_DATA..tbMaster WHERE ZEBNum = @Case

    UPDATE tbZEBIntakeSheet SET ZEBNum = NULL, DateModified = GETDATE()
    WHERE ZEBNum = @Case AND HospNum IN (SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE ZEBNum = @Case)
    UPDATE PATIENT_DATA..tbMaster SET ZEBNum = NULL, UserID = @User, DateModified = GETDATE()
    WHERE ZEBNum = @Case
END

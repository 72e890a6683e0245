-- Removes a class history entry that a supervisor deletes on the classification editor,
-- keeping a copy with the reason, who deleted it and when.  The editor sends the entry's
-- class and its date as the grid shows it ("3/15/2024 10:30:15 AM", without the fractions
-- of a second) as both ends of the range; every entry of that class from the first second
-- to the end of the last is removed.  A reason shorter than six characters, or a range
-- that matches no entry, is refused.
CREATE PROCEDURE sp_ZEB_SavePatClassHistory_Deletion
    @IdNum          varchar(20),
    @PatientClass   varchar(5),
    @Reason         varchar(500),
    @TransDateFrom  varchar(40),
    @TransDateTo    varchar(40),
    @UserID         varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20), @Class varchar(5), @User varchar(20), @From datetime, @To datetime

    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Class = UPPER(LTRIM(RTRIM(ISNULL(@PatientClass, ''))))
    SET @User = LTRIM(RTRIM(ISNULL(@UserID, '')))

    IF LEN(LTRIM(RTRIM(ISNULL(@Reason, '')))) < 6
    BEGIN
        RAISERROR('A reason of at least six characters is needed to delete a class history entry.', 16, 1)
        RETURN
    END
    IF @User = ''
    BEGIN
        RAISERROR('The employee code of the supervisor deleting the entry is missing.', 16, 1)
        RETURN
    END
    IF ISDATE(ISNULL(@TransDateFrom, '')) = 0 OR ISDATE(ISNULL(@TransDateTo, '')) = 0
    BEGIN
        RAISERROR('The date of the class history entry "%s" is not a date.', 16, 1, @TransDateFrom)
        RETURN
    END
    SET @From = CAST(@TransDateFrom AS datetime)
    SET @To = DATEADD(second, 1, CAST(@TransDateTo AS datetime))

    IF NOT EXISTS (SELECT 1 FROM tbZEBPatClassHistory
                   WHERE IdNum = @Adm AND PatientClass = @Class AND TransDate >= @From AND TransDate < @To)
    BEGIN
        RAISERROR('Admission %s has no class history entry of class %s dated %s.', 16, 1, @Adm, @Class, @TransDateFrom)
        RETURN
    END

    INSERT INTO tbZEBPatClassHistoryDeletion (HistoryID, IdNum, PatientClass, TransDate, UserID, Reason, DeletedBy, DateDeleted)
    SELECT HistoryID, IdNum, PatientClass, TransDate, UserID, @Reason, @User, GETDATE()
    FROM tbZEBPatClassHistory
    WHERE IdNum = @Adm AND PatientClass = @Class AND TransDate >= @From AND TransDate < @To

    DELETE FROM tbZEBPatClassHistory
    WHERE IdNum = @Adm AND PatientClass = @Class AND TransDate >= @From AND TransDate < @To
END

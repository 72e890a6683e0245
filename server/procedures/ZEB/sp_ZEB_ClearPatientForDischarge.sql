-- Records the office's clearance of an admission for discharge: the latest notice of the
-- admission that is neither revoked nor cleared is cleared now, by the given user, with
-- the remark (the screen has put grave accents in place of apostrophes; it may be empty).
-- An admission without a notice waiting for clearance, or a missing employee code, is
-- refused.
CREATE PROCEDURE sp_ZEB_ClearPatientForDischarge
    @IdNum          varchar(20),
    @UserID         varchar(20),
    @ClearRemarks   varchar(1000) = ''
AS
BEGIN
    DECLARE @Adm varchar(20), @User varchar(20), @Notice int
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @User = LTRIM(RTRIM(ISNULL(@UserID, '')))

    IF @User = ''
    BEGIN
        RAISERROR('The employee code of the user clearing the patient is missing.', 16, 1)
        RETURN
    END
    SELECT TOP 1 @Notice = n.NoticeID FROM tbZEBDischargeNotice n
    WHERE n.IdNum = @Adm AND n.Revoked = 0
      AND NOT EXISTS (SELECT 1 FROM tbZEBDischargeClearance c WHERE c.NoticeID = n.NoticeID)
    ORDER BY n.NoticeDate DESC, n.NoticeID DESC
    IF @Notice IS NULL
    BEGIN
        RAISERROR('Admission %s has no discharge notice waiting for clearance.', 16, 1, @Adm)
        RETURN
    END

    INSERT INTO tbZEBDischargeClearance (NoticeID, IdNum, UserID, ClearDate, ClearRemarks)
    VALUES (@Notice, @Adm, @User, GETDATE(), ISNULL(@ClearRemarks, ''))
END

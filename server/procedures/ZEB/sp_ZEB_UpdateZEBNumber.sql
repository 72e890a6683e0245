-- Gives a patient a new case number ("Edit ZEB Number"): the master record, the intake
-- sheet, the patient's assessment records that carried the old number and the office's
-- discount lines on the patient's bills (their reference is the case number) all take the
-- new number, and the change is logged ("E", old -> new) with the employee who made it
-- (the third argument; a call without it logs none).  An unknown patient, an empty new number and a number
-- that another patient holds are refused; the patient's own number again changes nothing.
CREATE PROCEDURE sp_ZEB_UpdateZEBNumber
    @HospNum    varchar(20),
    @NewZEBNum  varchar(20),
    @UserID     varchar(20) = NULL
AS
BEGIN
    DECLARE @Hosp varchar(20), @New varchar(20), @Old varchar(20), @OldCode varchar(2)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @New = LTRIM(RTRIM(ISNULL(@NewZEBNum, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    IF @New = ''
    BEGIN
        RAISERROR('Enter the new case number of hospital number %s.', 16, 1, @Hosp)
        RETURN
    END
    EXEC sp_ZEB_CheckCaseNumber_Shared @Hosp, @New

    SELECT @Old = ZEBNum, @OldCode = ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = @Hosp
    IF ISNULL(@Old, '') = @New
        RETURN

    UPDATE PATIENT_DATA..tbMaster SET ZEBNum = @New, DateModified = GETDATE() WHERE HospNum = @Hosp
    UPDATE tbZEBIntakeSheet SET ZEBNum = @New, DateModified = GETDATE() WHERE HospNum = @Hosp
    UPDATE tbZEBAssessment SET ZEBNum = @New
    WHERE HospNum = @Hosp AND (ZEBNum = @Old OR ZEBNum IS NULL OR ZEBNum = '')

    IF ISNULL(@Old, '') <> ''
    BEGIN
        UPDATE BILLING..tbBillDailyBill SET RefNum = @New
        WHERE RevenueID = 'QF' AND RefNum = @Old
          AND IdNum IN (SELECT IdNum FROM PATIENT_DATA..tbPatient2 WHERE HospNum = @Hosp)
        UPDATE BILLING..tbBillOPDailyOut SET RefNum = @New
        WHERE RevenueID = 'QF' AND RefNum = @Old
          AND IdNum IN (SELECT IdNum FROM PATIENT_DATA..tbOutPatient WHERE HospNum = @Hosp
                        UNION SELECT IdNum FROM PATIENT_DATA..tbERMaster WHERE HospNum = @Hosp)
    END

    INSERT INTO tbZEBNumberChangeLog (HospNum, OldZEBNum, NewZEBNum, OldZEBClassification, Action, UserID, ChangeDate)
    VALUES (@Hosp, @Old, @New, @OldCode, 'E', NULLIF(LTRIM(RTRIM(@UserID)), ''), GETDATE())
END

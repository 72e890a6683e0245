-- Statement C of the intake sheet's save: the case data of the interview.
--   * The intake sheet keeps the admission, case number, classification code, category,
--     interview date, expiry, the social worker's name, referring party, case status and
--     active flag, and who saved them.
--   * An admission that has no assessment record yet gets one from these case data; the
--     social worker is found by the name the sheet shows.  When the sheet gives a
--     classification, the record carries it from the interview date to 11:59 PM of the
--     expiry day and the patient's master record is classified the same way, exactly as a
--     save of the record screen would do (and is logged the same way).  Once the record
--     exists it belongs to the record screen and is left as it is.
--   * The master record receives the case number when it has none yet (logged "E").
-- An unknown patient or admission, an admission of another patient, a code that is not in
-- the scheme, a classification without an expiry, dates that are not dates and a case
-- number held by another patient are refused before anything is written.
CREATE PROCEDURE sp_ZEB_SavePatientData
    @HospNum            varchar(20),
    @IdNum              varchar(20),
    @ZEBNum             varchar(20),
    @ZEBClassification  varchar(10),
    @Category           varchar(100),
    @CategoryID         varchar(10),
    @InterviewDate      varchar(40),
    @ZEBDiscountExpiry  varchar(40),
    @ZEBWName           varchar(160),
    @UserID             varchar(20),
    @ReferringPartyID   varchar(10),
    @CaseStatusID       varchar(10),
    @Active             varchar(5)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Case varchar(20), @Code varchar(10), @User varchar(20)
    DECLARE @OldCase varchar(20), @OldCode varchar(2)
    DECLARE @Interview datetime, @Expiry datetime, @Validity datetime, @Worker varchar(20)
    DECLARE @ClassName varchar(100), @Act char(1), @NewRecord int, @NewCase varchar(20)

    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Case = LTRIM(RTRIM(ISNULL(@ZEBNum, '')))
    SET @Code = UPPER(LTRIM(RTRIM(ISNULL(@ZEBClassification, ''))))
    SET @User = LTRIM(RTRIM(ISNULL(@UserID, '')))
    SET @Act = CASE WHEN UPPER(LTRIM(ISNULL(@Active, ''))) LIKE 'N%' THEN 'N' ELSE 'Y' END

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    EXEC sp_ZEB_CheckAdmission_Shared @Hosp, @Adm
    IF LTRIM(RTRIM(ISNULL(@InterviewDate, ''))) <> ''
    BEGIN
        IF ISDATE(@InterviewDate) = 0
        BEGIN
            RAISERROR('The interview date "%s" is not a date.', 16, 1, @InterviewDate)
            RETURN
        END
        SET @Interview = CAST(@InterviewDate AS datetime)
    END
    IF LTRIM(RTRIM(ISNULL(@ZEBDiscountExpiry, ''))) <> ''
    BEGIN
        IF ISDATE(@ZEBDiscountExpiry) = 0
        BEGIN
            RAISERROR('The expiry date "%s" is not a date.', 16, 1, @ZEBDiscountExpiry)
            RETURN
        END
        SET @Expiry = DATEADD(minute, 1439, CAST(CONVERT(varchar(10), CAST(@ZEBDiscountExpiry AS datetime), 101) AS datetime))
    END
    IF @Code <> ''
    BEGIN
        SELECT @ClassName = Classification FROM tbZEBClassificationScheme WHERE Code = @Code
        IF @ClassName IS NULL
        BEGIN
            RAISERROR('Classification code %s is not in the classification scheme.', 16, 1, @Code)
            RETURN
        END
    END
    IF @User = ''
    BEGIN
        RAISERROR('The employee code of the user saving the intake sheet is missing.', 16, 1)
        RETURN
    END
    EXEC sp_ZEB_CheckCaseNumber_Shared @Hosp, @Case

    SELECT @OldCase = ZEBNum, @OldCode = ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = @Hosp
    IF NOT EXISTS (SELECT 1 FROM tbZEBAssessment WHERE IdNum = @Adm)
        SET @NewRecord = 1
    ELSE
        SET @NewRecord = 0
    IF @NewRecord = 1 AND @Code <> ''
    BEGIN
        IF @Expiry IS NULL
        BEGIN
            RAISERROR('Classification %s needs an expiry date.', 16, 1, @Code)
            RETURN
        END
        SET @Validity = CAST(CONVERT(varchar(10), ISNULL(@Interview, GETDATE()), 101) AS datetime)
        IF @Expiry < @Validity
        BEGIN
            RAISERROR('The expiry date %s lies before the interview date %s.', 16, 1, @ZEBDiscountExpiry, @InterviewDate)
            RETURN
        END
    END
    -- The master keeps the case number it has, unless this save classifies the patient.
    IF @NewRecord = 1 AND @Code <> ''
        SET @NewCase = ISNULL(NULLIF(@Case, ''), @OldCase)
    ELSE IF ISNULL(@OldCase, '') = '' AND @Case <> ''
        SET @NewCase = @Case
    ELSE
        SET @NewCase = @OldCase

    SELECT TOP 1 @Worker = EmployeeID FROM BUILD_FILE..tbCoEmployee
    WHERE EmployeeName = LTRIM(RTRIM(ISNULL(@ZEBWName, ''))) ORDER BY Status, EmployeeID

    IF NOT EXISTS (SELECT 1 FROM tbZEBIntakeSheet WHERE HospNum = @Hosp)
        INSERT INTO tbZEBIntakeSheet (HospNum, DateCreated) VALUES (@Hosp, GETDATE())
    UPDATE tbZEBIntakeSheet
    SET IdNum = @Adm, ZEBNum = ISNULL(NULLIF(@Case, ''), ZEBNum), ZEBClassification = NULLIF(@Code, ''),
        Classification = CASE WHEN @ClassName IS NULL THEN Classification ELSE @ClassName END,
        Category = @Category, CategoryID = NULLIF(LTRIM(RTRIM(ISNULL(@CategoryID, ''))), ''),
        InterviewDate = @Interview, ZEBDiscountExpiry = @Expiry,
        ZEBWName = @ZEBWName, UserID = @User,
        ReferringPartyID = NULLIF(LTRIM(RTRIM(ISNULL(@ReferringPartyID, ''))), ''),
        CaseStatusID = NULLIF(LTRIM(RTRIM(ISNULL(@CaseStatusID, ''))), ''),
        Active = @Act, DateModified = GETDATE()
    WHERE HospNum = @Hosp

    IF @NewRecord = 1
        INSERT INTO tbZEBAssessment (IdNum, HospNum, ZEBNum, ZEBClassification, Category, CategoryID,
            ReferringPartyID, ZEBDiscountValidity, ZEBDiscountExpiry, ZEBW, Active, CaseStatusID,
            ServiceID, InterviewDate, AssessDate, UserID)
        VALUES (@Adm, @Hosp, ISNULL(NULLIF(@Case, ''), @OldCase), NULLIF(@Code, ''),
            NULLIF(LTRIM(RTRIM(ISNULL(@Category, ''))), ''),
            NULLIF(LTRIM(RTRIM(ISNULL(@CategoryID, ''))), ''),
            NULLIF(LTRIM(RTRIM(ISNULL(@ReferringPartyID, ''))), ''),
            @Validity, CASE WHEN @Code <> '' THEN @Expiry END,
            @Worker, @Act, NULLIF(LTRIM(RTRIM(ISNULL(@CaseStatusID, ''))), ''),
            '', @Interview, GETDATE(), @User)

    IF @NewRecord = 1 AND @Code <> ''
    BEGIN
        UPDATE PATIENT_DATA..tbMaster
        SET ZEBClassification = @Code, ZEBDiscountValidity = @Validity, ZEBDiscountExpiry = @Expiry,
            UserID = @User, DateModified = GETDATE()
        WHERE HospNum = @Hosp
        INSERT INTO tbZEBAssessmentLog (IdNum, HospNum, ZEBNum, ZEBClassification, Category, CategoryID,
            ZEBDiscountValidity, ZEBDiscountExpiry, ZEBW, IsPCSO, IsCDF, IsSpecial, NC, ServiceID, Remarks,
            UserID, TransDate)
        SELECT IdNum, HospNum, ZEBNum, ZEBClassification, Category, CategoryID,
            ZEBDiscountValidity, ZEBDiscountExpiry, ZEBW, IsPCSO, IsCDF, IsSpecial, NC, ServiceID,
            'From the intake sheet', @User, GETDATE()
        FROM tbZEBAssessment WHERE IdNum = @Adm
    END

    IF ISNULL(@OldCase, '') <> ISNULL(@NewCase, '')
    BEGIN
        UPDATE PATIENT_DATA..tbMaster SET ZEBNum = @NewCase, UserID = @User, DateModified = GETDATE()
        WHERE HospNum = @Hosp
        INSERT INTO tbZEBNumberChangeLog (HospNum, OldZEBNum, NewZEBNum, OldZEBClassification, Action, UserID, ChangeDate)
        VALUES (@Hosp, @OldCase, @NewCase, @OldCode, 'E', @User, GETDATE())
    END
END

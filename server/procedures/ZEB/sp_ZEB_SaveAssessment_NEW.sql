-- Saves the classification of one admission from the assessment and referral record.
--   * the admission's record (tbZEBAssessment) is created or brought up to date: case
--     number, classification, category, remarks, validity, social worker, the c/o PCSO,
--     c/o Sponsor and Special tags, negotiated counterpart, PCSO allocation type, parent
--     category, referring party, active flag, case status and services;
--   * the patient's master record receives the case number, the classification, the first
--     day of validity and the expiry, kept as 11:59 PM of the expiry day; the intake sheet,
--     when the patient has one, shows the same case number, classification and expiry;
--   * a changed case number is logged ("E", old -> new) and every save is logged as it was
--     sent (the ARR transaction report).
-- The screen sends the tags as "1" or empty, the counterpart as a plain decimal text and
-- the two dates in the workstation's short date format.  An empty case number keeps the
-- number the patient already has.  Unknown patients or admissions, an admission of another
-- patient, a code that is not in the scheme, dates that are not dates and a case number
-- held by another patient are refused before anything is written.
CREATE PROCEDURE sp_ZEB_SaveAssessment_NEW
    @HospNum            varchar(20),
    @IdNum              varchar(20),
    @ZEBNum             varchar(20),
    @ZEBClassification  varchar(10),
    @Category           varchar(100),
    @CategoryID         varchar(10),
    @Remarks            varchar(4000),
    @ZEBDiscountValidity varchar(30),
    @ZEBDiscountExpiry  varchar(30),
    @ZEBW               varchar(20),
    @UserID             varchar(20),
    @IsPCSO             varchar(5),
    @IsCDF              varchar(5),
    @IsSpecial          varchar(5),
    @NC                 varchar(30),
    @PCSOType           varchar(5),
    @ParentCategoryID   varchar(10),
    @CaseCategory       varchar(10),
    @ReferringPartyID   varchar(10),
    @Active             varchar(5),
    @CaseStatusID       varchar(10),
    @ServiceID          varchar(1000)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Case varchar(20), @Code varchar(10), @User varchar(20)
    DECLARE @Owner varchar(20), @OldCase varchar(20), @OldCode varchar(2), @NewCase varchar(20)
    DECLARE @Validity datetime, @Expiry datetime, @Counterpart money, @Pcso char(1)
    DECLARE @CatID varchar(10), @ClassName varchar(100)

    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Case = LTRIM(RTRIM(ISNULL(@ZEBNum, '')))
    SET @Code = UPPER(LTRIM(RTRIM(ISNULL(@ZEBClassification, ''))))
    SET @User = LTRIM(RTRIM(ISNULL(@UserID, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    SELECT @Owner = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
    IF @Owner IS NULL
        SELECT @Owner = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm
    IF @Owner IS NULL
        SELECT @Owner = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm
    IF @Owner IS NULL
    BEGIN
        RAISERROR('Admission %s does not exist.', 16, 1, @Adm)
        RETURN
    END
    IF @Owner <> @Hosp
    BEGIN
        RAISERROR('Admission %s belongs to hospital number %s, not %s.', 16, 1, @Adm, @Owner, @Hosp)
        RETURN
    END
    IF @Code = ''
    BEGIN
        RAISERROR('Please enter classification before saving.', 16, 1)
        RETURN
    END
    SELECT @ClassName = Classification FROM tbZEBClassificationScheme WHERE Code = @Code
    IF @ClassName IS NULL
    BEGIN
        RAISERROR('Classification code %s is not in the classification scheme.', 16, 1, @Code)
        RETURN
    END
    IF ISDATE(ISNULL(@ZEBDiscountValidity, '')) = 0
    BEGIN
        RAISERROR('The start of validity "%s" is not a date.', 16, 1, @ZEBDiscountValidity)
        RETURN
    END
    IF ISDATE(ISNULL(@ZEBDiscountExpiry, '')) = 0
    BEGIN
        RAISERROR('The expiry date "%s" is not a date.', 16, 1, @ZEBDiscountExpiry)
        RETURN
    END
    -- The validity runs from the first minute of its first day to the last minute of the
    -- expiry day.
    SET @Validity = CAST(CONVERT(varchar(10), CAST(@ZEBDiscountValidity AS datetime), 101) AS datetime)
    SET @Expiry = DATEADD(minute, 1439, CAST(CONVERT(varchar(10), CAST(@ZEBDiscountExpiry AS datetime), 101) AS datetime))
    IF @Expiry < @Validity
    BEGIN
        RAISERROR('The expiry date %s lies before the start of validity %s.', 16, 1, @ZEBDiscountExpiry, @ZEBDiscountValidity)
        RETURN
    END
    IF LTRIM(RTRIM(ISNULL(@NC, ''))) = ''
        SET @Counterpart = 0
    ELSE IF ISNUMERIC(@NC) = 1
        SET @Counterpart = CAST(LTRIM(RTRIM(@NC)) AS money)
    ELSE
    BEGIN
        RAISERROR('The negotiated counterpart "%s" is not an amount.', 16, 1, @NC)
        RETURN
    END
    SET @Pcso = UPPER(LEFT(LTRIM(ISNULL(@PCSOType, '')), 1))
    IF @Pcso NOT IN ('E', 'G', 'C', '')
    BEGIN
        RAISERROR('PCSO allocation type %s is not E, G or C.', 16, 1, @PCSOType)
        RETURN
    END
    IF @User = ''
    BEGIN
        RAISERROR('The employee code of the user saving the record is missing.', 16, 1)
        RETURN
    END
    EXEC sp_ZEB_CheckCaseNumber_Shared @Hosp, @Case

    SELECT @OldCase = ZEBNum, @OldCode = ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = @Hosp
    SET @NewCase = CASE WHEN @Case = '' THEN @OldCase ELSE @Case END
    SET @CatID = NULLIF(LTRIM(RTRIM(ISNULL(@CaseCategory, ''))), '')
    IF @CatID IS NULL
        SET @CatID = NULLIF(LTRIM(RTRIM(ISNULL(@CategoryID, ''))), '')

    IF EXISTS (SELECT 1 FROM tbZEBAssessment WHERE IdNum = @Adm)
        UPDATE tbZEBAssessment
        SET HospNum = @Hosp, ZEBNum = @NewCase, ZEBClassification = @Code,
            Category = NULLIF(LTRIM(RTRIM(ISNULL(@Category, ''))), ''), CategoryID = @CatID,
            ParentCategoryID = NULLIF(LTRIM(RTRIM(ISNULL(@ParentCategoryID, ''))), ''),
            ReferringPartyID = NULLIF(LTRIM(RTRIM(ISNULL(@ReferringPartyID, ''))), ''),
            Remarks = @Remarks, ZEBDiscountValidity = @Validity, ZEBDiscountExpiry = @Expiry,
            ZEBW = NULLIF(LTRIM(RTRIM(ISNULL(@ZEBW, ''))), ''),
            IsPCSO = CASE WHEN LTRIM(RTRIM(ISNULL(@IsPCSO, ''))) = '1' THEN 1 ELSE 0 END,
            IsCDF = CASE WHEN LTRIM(RTRIM(ISNULL(@IsCDF, ''))) = '1' THEN 1 ELSE 0 END,
            IsSpecial = CASE WHEN LTRIM(RTRIM(ISNULL(@IsSpecial, ''))) = '1' THEN 1 ELSE 0 END,
            NC = @Counterpart, PCSOType = NULLIF(@Pcso, ''),
            Active = CASE WHEN UPPER(LTRIM(ISNULL(@Active, ''))) LIKE 'N%' THEN 'N' ELSE 'Y' END,
            CaseStatusID = NULLIF(LTRIM(RTRIM(ISNULL(@CaseStatusID, ''))), ''),
            ServiceID = ISNULL(@ServiceID, ''),
            UserID = @User, DateModified = GETDATE()
        WHERE IdNum = @Adm
    ELSE
        INSERT INTO tbZEBAssessment (IdNum, HospNum, ZEBNum, ZEBClassification, Category, CategoryID,
            ParentCategoryID, ReferringPartyID, Remarks, ZEBDiscountValidity, ZEBDiscountExpiry, ZEBW,
            IsPCSO, IsCDF, IsSpecial, NC, PCSOType, Active, CaseStatusID, ServiceID, AssessDate, UserID)
        VALUES (@Adm, @Hosp, @NewCase, @Code,
            NULLIF(LTRIM(RTRIM(ISNULL(@Category, ''))), ''), @CatID,
            NULLIF(LTRIM(RTRIM(ISNULL(@ParentCategoryID, ''))), ''),
            NULLIF(LTRIM(RTRIM(ISNULL(@ReferringPartyID, ''))), ''),
            @Remarks, @Validity, @Expiry, NULLIF(LTRIM(RTRIM(ISNULL(@ZEBW, ''))), ''),
            CASE WHEN LTRIM(RTRIM(ISNULL(@IsPCSO, ''))) = '1' THEN 1 ELSE 0 END,
            CASE WHEN LTRIM(RTRIM(ISNULL(@IsCDF, ''))) = '1' THEN 1 ELSE 0 END,
            CASE WHEN LTRIM(RTRIM(ISNULL(@IsSpecial, ''))) = '1' THEN 1 ELSE 0 END,
            @Counterpart, NULLIF(@Pcso, ''),
            CASE WHEN UPPER(LTRIM(ISNULL(@Active, ''))) LIKE 'N%' THEN 'N' ELSE 'Y' END,
            NULLIF(LTRIM(RTRIM(ISNULL(@CaseStatusID, ''))), ''), ISNULL(@ServiceID, ''), GETDATE(), @User)

    UPDATE PATIENT_DATA..tbMaster
    SET ZEBNum = @NewCase, ZEBClassification = @Code,
        ZEBDiscountValidity = @Validity, ZEBDiscountExpiry = @Expiry,
        UserID = @User, DateModified = GETDATE()
    WHERE HospNum = @Hosp

    UPDATE tbZEBIntakeSheet
    SET ZEBNum = @NewCase, ZEBClassification = @Code, Classification = @ClassName,
        ZEBDiscountExpiry = @Expiry, DateModified = GETDATE()
    WHERE HospNum = @Hosp

    IF ISNULL(@OldCase, '') <> ISNULL(@NewCase, '')
        INSERT INTO tbZEBNumberChangeLog (HospNum, OldZEBNum, NewZEBNum, OldZEBClassification, Action, UserID, ChangeDate)
        VALUES (@Hosp, @OldCase, @NewCase, @OldCode, 'E', @User, GETDATE())

    INSERT INTO tbZEBAssessmentLog (IdNum, HospNum, ZEBNum, ZEBClassification, Category, CategoryID,
        ZEBDiscountValidity, ZEBDiscountExpiry, ZEBW, IsPCSO, IsCDF, IsSpecial, NC, ServiceID, Remarks,
        UserID, TransDate)
    SELECT IdNum, HospNum, ZEBNum, ZEBClassification, Category, CategoryID,
        ZEBDiscountValidity, ZEBDiscountExpiry, ZEBW, IsPCSO, IsCDF, IsSpecial, NC, ServiceID, Remarks,
        @User, GETDATE()
    FROM tbZEBAssessment WHERE IdNum = @Adm
END

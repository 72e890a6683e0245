-- Statement A of the intake sheet's save: the patient's intake sheet itself (personal data,
-- the classification and category names, admission, interview and expiry dates, address,
-- case number, senior citizen mark, employer), created or brought up to date.  Dates come
-- as the workstation's regional date text; an empty date is kept empty, and the expiry is
-- kept as 11:59 PM of its day.  The six zeros the screen sends after the senior citizen
-- mark carry nothing.  An unknown patient, an admission of another patient, a date that
-- is not a date and a case number held by another patient are refused before anything is
-- written.
CREATE PROCEDURE sp_ZEB_SaveIntakeSheetData
    @HospNum            varchar(20),
    @InterviewDate      varchar(40),
    @Classification     varchar(100),
    @Category           varchar(100),
    @Salary             varchar(50),
    @Education          varchar(100),
    @Ward               varchar(20),
    @LastName           varchar(50),
    @FirstName          varchar(50),
    @MiddleName         varchar(50),
    @Sex                varchar(10),
    @BirthDate          varchar(40),
    @CivilStatus        varchar(20),
    @Occupation         varchar(100),
    @Age                varchar(10),
    @TelNum             varchar(50),
    @BirthPlace         varchar(100),
    @Religion           varchar(50),
    @Employer           varchar(150),
    @IdNum              varchar(20),
    @AdmDate            varchar(40),
    @InterviewDate2     varchar(40),
    @ZEBDiscountExpiry  varchar(40),
    @PermanentAddress   varchar(300),
    @TemporaryAddress   varchar(300),
    @ZEBNum             varchar(20),
    @SeniorCitizen      varchar(5),
    @Reserved1          int = 0,
    @Reserved2          int = 0,
    @Reserved3          int = 0,
    @Reserved4          int = 0,
    @Reserved5          int = 0,
    @Reserved6          int = 0,
    @EmployerAddress    varchar(250) = '',
    @SSSGSISNum         varchar(30) = ''
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Case varchar(20), @Owner varchar(20), @Holder varchar(20)
    DECLARE @Bad varchar(40), @Interview datetime, @Birth datetime, @Admitted datetime, @Expiry datetime

    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Case = LTRIM(RTRIM(ISNULL(@ZEBNum, '')))

    IF NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster WHERE HospNum = @Hosp)
    BEGIN
        RAISERROR('Hospital number %s is not in the patient master.', 16, 1, @Hosp)
        RETURN
    END
    IF @Adm <> ''
    BEGIN
        SELECT @Owner = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
        IF @Owner IS NULL
            SELECT @Owner = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm
        IF @Owner IS NULL
            SELECT @Owner = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm
        IF ISNULL(@Owner, '') <> @Hosp
        BEGIN
            RAISERROR('Admission %s is not an admission of hospital number %s.', 16, 1, @Adm, @Hosp)
            RETURN
        END
    END
    SET @Bad = CASE
        WHEN LTRIM(RTRIM(ISNULL(@InterviewDate, ''))) <> '' AND ISDATE(@InterviewDate) = 0 THEN @InterviewDate
        WHEN LTRIM(RTRIM(ISNULL(@BirthDate, ''))) <> '' AND ISDATE(@BirthDate) = 0 THEN @BirthDate
        WHEN LTRIM(RTRIM(ISNULL(@AdmDate, ''))) <> '' AND ISDATE(@AdmDate) = 0 THEN @AdmDate
        WHEN LTRIM(RTRIM(ISNULL(@ZEBDiscountExpiry, ''))) <> '' AND ISDATE(@ZEBDiscountExpiry) = 0 THEN @ZEBDiscountExpiry
        END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('"%s" is not a date.', 16, 1, @Bad)
        RETURN
    END
    IF @Case <> ''
    BEGIN
        SELECT TOP 1 @Holder = HospNum FROM PATIENT_DATA..tbMaster WHERE ZEBNum = @Case AND HospNum <> @Hosp ORDER BY HospNum
        IF @Holder IS NOT NULL
        BEGIN
            RAISERROR('Case number %s is already held by hospital number %s.', 16, 1, @Case, @Holder)
            RETURN
        END
    END

    IF LTRIM(RTRIM(ISNULL(@InterviewDate, ''))) <> '' SET @Interview = CAST(@InterviewDate AS datetime)
    IF LTRIM(RTRIM(ISNULL(@BirthDate, ''))) <> '' SET @Birth = CAST(@BirthDate AS datetime)
    IF LTRIM(RTRIM(ISNULL(@AdmDate, ''))) <> '' SET @Admitted = CAST(@AdmDate AS datetime)
    -- The expiry runs to the last minute of its day, as on the record screen.
    IF LTRIM(RTRIM(ISNULL(@ZEBDiscountExpiry, ''))) <> ''
        SET @Expiry = DATEADD(minute, 1439, CAST(CONVERT(varchar(10), CAST(@ZEBDiscountExpiry AS datetime), 101) AS datetime))

    IF NOT EXISTS (SELECT 1 FROM tbZEBIntakeSheet WHERE HospNum = @Hosp)
        INSERT INTO tbZEBIntakeSheet (HospNum, DateCreated) VALUES (@Hosp, GETDATE())

    UPDATE tbZEBIntakeSheet
    SET IdNum = NULLIF(@Adm, ''), InterviewDate = @Interview,
        Classification = @Classification, Category = @Category, Salary = @Salary,
        Education = @Education, Ward = @Ward, LastName = @LastName, FirstName = @FirstName,
        MiddleName = @MiddleName, Sex = @Sex, BirthDate = @Birth, CivilStatus = @CivilStatus,
        Occupation = @Occupation, Age = @Age, TelNum = @TelNum, BirthPlace = @BirthPlace,
        Religion = @Religion, Employer = @Employer, AdmDate = @Admitted,
        ZEBDiscountExpiry = @Expiry, PermanentAddress = @PermanentAddress,
        TemporaryAddress = @TemporaryAddress, ZEBNum = ISNULL(NULLIF(@Case, ''), ZEBNum),
        SeniorCitizen = CASE WHEN LTRIM(RTRIM(ISNULL(@SeniorCitizen, ''))) = '1' THEN 1 ELSE 0 END,
        EmployerAddress = @EmployerAddress, SSSGSISNum = @SSSGSISNum,
        DateModified = GETDATE()
    WHERE HospNum = @Hosp
END

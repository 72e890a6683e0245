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
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Case varchar(20)
    DECLARE @Interview datetime, @Birth datetime, @Admitted datetime, @Expiry datetime

    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Case = LTRIM(RTRIM(ISNULL(@ZEBNum, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    IF @Adm <> ''
        EXEC sp_ZEB_CheckAdmission_Shared @Hosp, @Adm
    EXEC sp_ZEB_ReadDate_Shared @InterviewDate, @Interview OUTPUT
    EXEC sp_ZEB_ReadDate_Shared @BirthDate, @Birth OUTPUT
    EXEC sp_ZEB_ReadDate_Shared @AdmDate, @Admitted OUTPUT
    EXEC sp_ZEB_ReadDate_Shared @ZEBDiscountExpiry, @Expiry OUTPUT
    EXEC sp_ZEB_CheckCaseNumber_Shared @Hosp, @Case

    -- The expiry runs to the last minute of its day, as on the record screen.
    IF @Expiry IS NOT NULL
        SET @Expiry = DATEADD(minute, 1439, CAST(CONVERT(varchar(10), @Expiry, 101) AS datetime))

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

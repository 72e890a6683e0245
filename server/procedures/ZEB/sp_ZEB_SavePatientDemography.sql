-- The assessment tool's demographic data of the patient, kept on the patient's intake
-- sheet (created when the patient has none): name, sex and gender, birth date and place,
-- civil status, religion, education, occupation and its type, income texts as typed,
-- admission and interview dates, ward, case number, addresses, the tool's main and sub
-- classification, sector membership ("0"-"14"; 14 = others, said in the last value),
-- PhilHealth number and membership ("0" direct, "1" indirect) and living arrangement.
-- Empty classification, sector and membership values are kept empty; the interview date
-- comes twice and is taken once.  A case number is only taken when not held by another
-- patient, and an empty one keeps the sheet's.  An unknown patient, codes outside the
-- tool's options and dates that are not dates are refused.
CREATE PROCEDURE sp_ZEB_SavePatientDemography
    @HospNum                    varchar(20),
    @LastName                   varchar(50),
    @FirstName                  varchar(50),
    @MiddleName                 varchar(50),
    @Sex                        varchar(10),
    @BirthDate                  varchar(40),
    @CivilStatus                varchar(20),
    @Occupation                 varchar(100),
    @Age                        varchar(10),
    @BirthPlace                 varchar(100),
    @Religion                   varchar(50),
    @AdmDate                    varchar(40),
    @InterviewDate              varchar(40),
    @MainClass                  varchar(5),
    @SubClass                   varchar(5),
    @Education                  varchar(100),
    @Ward                       varchar(20),
    @Salary                     varchar(50),
    @InterviewDate2             varchar(40),
    @ZEBNum                     varchar(20),
    @TemporaryAddress           varchar(300),
    @OtherSectorialMembership   varchar(5),
    @PermanentAddress           varchar(300),
    @Gender                     varchar(20),
    @OccupationType             varchar(100),
    @HouseIncome                varchar(50),
    @OtherIncomeSource          varchar(200),
    @IncomePerCapita            varchar(50),
    @PHICPIN                    varchar(30),
    @LivingType                 varchar(30),
    @PHICMembership             varchar(5),
    @SecMemClassOthers          varchar(200)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Case varchar(20)
    DECLARE @Main varchar(5), @Sub varchar(5), @Sector varchar(5), @Phic varchar(5)
    DECLARE @Birth datetime, @Admitted datetime, @Interview datetime
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Case = LTRIM(RTRIM(ISNULL(@ZEBNum, '')))
    SET @Main = LTRIM(RTRIM(ISNULL(@MainClass, '')))
    SET @Sub = LTRIM(RTRIM(ISNULL(@SubClass, '')))
    SET @Sector = LTRIM(RTRIM(ISNULL(@OtherSectorialMembership, '')))
    SET @Phic = LTRIM(RTRIM(ISNULL(@PHICMembership, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    IF @Main NOT IN ('', '04', '05', '06', '07', '08') OR @Sub NOT IN ('', '01', '02', '03')
    BEGIN
        RAISERROR('Classification %s%s is not one of the tool''s options.', 16, 1, @Main, @Sub)
        RETURN
    END
    IF @Sector <> '' AND (@Sector LIKE '%[^0-9]%' OR LEN(@Sector) > 2)
    BEGIN
        RAISERROR('Sector membership %s is not one of the tool''s options (0 to 14).', 16, 1, @Sector)
        RETURN
    END
    IF @Sector <> ''
    BEGIN
        IF CAST(@Sector AS int) > 14
        BEGIN
            RAISERROR('Sector membership %s is not one of the tool''s options (0 to 14).', 16, 1, @Sector)
            RETURN
        END
    END
    IF @Phic NOT IN ('', '0', '1')
    BEGIN
        RAISERROR('PhilHealth membership %s is neither 0 (direct) nor 1 (indirect).', 16, 1, @Phic)
        RETURN
    END
    EXEC sp_ZEB_ReadDate_Shared @BirthDate, @Birth OUTPUT
    EXEC sp_ZEB_ReadDate_Shared @AdmDate, @Admitted OUTPUT
    EXEC sp_ZEB_ReadDate_Shared @InterviewDate, @Interview OUTPUT
    EXEC sp_ZEB_CheckCaseNumber_Shared @Hosp, @Case

    IF NOT EXISTS (SELECT 1 FROM tbZEBIntakeSheet WHERE HospNum = @Hosp)
        INSERT INTO tbZEBIntakeSheet (HospNum, DateCreated) VALUES (@Hosp, GETDATE())

    UPDATE tbZEBIntakeSheet
    SET LastName = @LastName, FirstName = @FirstName, MiddleName = @MiddleName, Sex = @Sex,
        BirthDate = @Birth, CivilStatus = @CivilStatus, Occupation = @Occupation, Age = @Age,
        BirthPlace = @BirthPlace, Religion = @Religion, AdmDate = @Admitted, InterviewDate = @Interview,
        MainClass = NULLIF(@Main, ''), SubClass = NULLIF(@Sub, ''), Education = @Education,
        Ward = @Ward, Salary = @Salary, ZEBNum = ISNULL(NULLIF(@Case, ''), ZEBNum),
        TemporaryAddress = @TemporaryAddress, OtherSectorialMembership = NULLIF(@Sector, ''),
        PermanentAddress = @PermanentAddress, Gender = @Gender, OccupationType = @OccupationType,
        HouseIncome = @HouseIncome, OtherIncomeSource = @OtherIncomeSource,
        IncomePerCapita = @IncomePerCapita, PHICPIN = @PHICPIN, LivingType = @LivingType,
        PHICMembership = NULLIF(@Phic, ''),
        SecMemClassOthers = @SecMemClassOthers,
        DateModified = GETDATE()
    WHERE HospNum = @Hosp
END

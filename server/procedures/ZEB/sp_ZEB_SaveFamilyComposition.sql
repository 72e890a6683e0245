-- Adds one family member of the patient.
--   * The intake sheet sends twelve values: name, relationship, age, civil status,
--     education, address, occupation, income, the family's total income, sex and birth
--     date.  The member gets the next number of the patient's family.
--   * The assessment tool sends thirteen: its grid's row number stands in the place of the
--     address, the sex is empty and the thirteenth is the answer "living with the child".
--     The row number becomes the member's number.
-- Each screen writes only what it shows: a member the family held before the clear (the
-- same name, or else the same number) keeps the address and sex the assessment tool does not
-- show, the answer "living with the child" the intake sheet does not show, and the day the
-- member was first entered.
-- Income and total are plain decimal texts (empty counts 0); the birth date comes as
-- "mm/dd/yyyy".  An unknown patient, a member without a name, an amount that is not an
-- amount and a birth date that is not a date are refused.
CREATE PROCEDURE sp_ZEB_SaveFamilyComposition
    @HospNum        varchar(20),
    @MemberName     varchar(100),
    @Relationship   varchar(50),
    @Age            varchar(10),
    @CivilStatus    varchar(20),
    @Education      varchar(100),
    @Address        varchar(250),
    @Occupation     varchar(100),
    @Income         varchar(30),
    @TotalIncome    varchar(30),
    @Sex            varchar(10),
    @BirthDate      varchar(40),
    @LivingWithChild varchar(50) = NULL
AS
BEGIN
    DECLARE @Hosp varchar(20), @No int, @Birth datetime, @Bad varchar(40), @Name varchar(100)
    DECLARE @Found int, @KeptAddress varchar(250), @KeptSex varchar(10), @KeptLiving varchar(50), @KeptCreated datetime
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    IF LTRIM(RTRIM(ISNULL(@MemberName, ''))) = ''
    BEGIN
        RAISERROR('A family member needs a name.', 16, 1)
        RETURN
    END
    SET @Bad = CASE
        WHEN LTRIM(RTRIM(ISNULL(@Income, ''))) <> '' AND ISNUMERIC(@Income) = 0 THEN @Income
        WHEN LTRIM(RTRIM(ISNULL(@TotalIncome, ''))) <> '' AND ISNUMERIC(@TotalIncome) = 0 THEN @TotalIncome
        END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('The income "%s" is not an amount.', 16, 1, @Bad)
        RETURN
    END
    IF LTRIM(RTRIM(ISNULL(@BirthDate, ''))) <> ''
    BEGIN
        IF ISDATE(@BirthDate) = 0
        BEGIN
            RAISERROR('The birth date "%s" of %s is not a date.', 16, 1, @BirthDate, @MemberName)
            RETURN
        END
        SET @Birth = CAST(@BirthDate AS datetime)
    END

    IF @LivingWithChild IS NOT NULL AND LTRIM(RTRIM(ISNULL(@Address, ''))) <> ''
       AND LTRIM(RTRIM(@Address)) NOT LIKE '%[^0-9]%'
        SET @No = CAST(LTRIM(RTRIM(@Address)) AS int)
    ELSE
        SELECT @No = ISNULL(MAX(MemberNo), 0) + 1 FROM tbZEBFamilyComposition WHERE HospNum = @Hosp

    SET @Name = UPPER(LTRIM(RTRIM(@MemberName)))
    SET @Found = 0
    SELECT TOP 1 @Found = 1, @KeptAddress = Address, @KeptSex = Sex, @KeptLiving = LivingWithChild, @KeptCreated = DateCreated
    FROM tbZEBFamilyCompositionCleared
    WHERE HospNum = @Hosp AND (UPPER(LTRIM(RTRIM(MemberName))) = @Name OR MemberNo = @No)
    ORDER BY CASE WHEN UPPER(LTRIM(RTRIM(MemberName))) = @Name THEN 0 ELSE 1 END,
             CASE WHEN MemberNo = @No THEN 0 ELSE 1 END

    INSERT INTO tbZEBFamilyComposition (HospNum, MemberNo, MemberName, Relationship, Age, CivilStatus,
        Education, Address, Occupation, Income, TotalIncome, Sex, BirthDate, LivingWithChild, DateCreated)
    VALUES (@Hosp, @No, @MemberName, @Relationship, @Age, @CivilStatus, @Education,
        CASE WHEN @LivingWithChild IS NULL THEN @Address WHEN @Found = 1 THEN @KeptAddress ELSE '' END,
        @Occupation,
        CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Income)), ''), '0') AS money),
        CAST(ISNULL(NULLIF(LTRIM(RTRIM(@TotalIncome)), ''), '0') AS money),
        CASE WHEN @LivingWithChild IS NULL OR @Found = 0 THEN @Sex ELSE @KeptSex END,
        @Birth,
        CASE WHEN @LivingWithChild IS NULL AND @Found = 1 THEN @KeptLiving ELSE @LivingWithChild END,
        CASE WHEN @Found = 1 THEN @KeptCreated ELSE GETDATE() END)
END

-- The household's monthly expenses listed on the intake sheet for an admission: house and
-- lot, light and water with what kind they are, and the eight other amounts, created or
-- brought up to date.  The amounts are typed without a check on the screen: an empty box
-- counts 0, thousands separators are read, and a text that is not an amount is refused.
-- An unknown admission, or one of another patient, is refused.
CREATE PROCEDURE sp_ZEB_InsertUpdateExpenses
    @IdNum              varchar(20),
    @HospNum            varchar(20),
    @ExpHouseAndLot     varchar(30),
    @ExpLight           varchar(30),
    @ExpWater           varchar(30),
    @TypeHouseAndLot    varchar(30),
    @TypeLightSource    varchar(30),
    @TypeWaterSource    varchar(30),
    @ExpFood            varchar(30),
    @ExpEducation       varchar(30),
    @ExpClothing        varchar(30),
    @ExpTranspo         varchar(30),
    @ExpHouseHelp       varchar(30),
    @ExpMedical         varchar(30),
    @ExpInsurance       varchar(30),
    @ExpOthers          varchar(30)
AS
BEGIN
    DECLARE @Adm varchar(20), @Hosp varchar(20), @Bad varchar(30)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    EXEC sp_ZEB_CheckAdmission_Shared @Hosp, @Adm
    SET @Bad = CASE
        WHEN LTRIM(RTRIM(ISNULL(@ExpHouseAndLot, ''))) <> '' AND ISNUMERIC(@ExpHouseAndLot) = 0 THEN @ExpHouseAndLot
        WHEN LTRIM(RTRIM(ISNULL(@ExpLight, ''))) <> '' AND ISNUMERIC(@ExpLight) = 0 THEN @ExpLight
        WHEN LTRIM(RTRIM(ISNULL(@ExpWater, ''))) <> '' AND ISNUMERIC(@ExpWater) = 0 THEN @ExpWater
        WHEN LTRIM(RTRIM(ISNULL(@ExpFood, ''))) <> '' AND ISNUMERIC(@ExpFood) = 0 THEN @ExpFood
        WHEN LTRIM(RTRIM(ISNULL(@ExpEducation, ''))) <> '' AND ISNUMERIC(@ExpEducation) = 0 THEN @ExpEducation
        WHEN LTRIM(RTRIM(ISNULL(@ExpClothing, ''))) <> '' AND ISNUMERIC(@ExpClothing) = 0 THEN @ExpClothing
        WHEN LTRIM(RTRIM(ISNULL(@ExpTranspo, ''))) <> '' AND ISNUMERIC(@ExpTranspo) = 0 THEN @ExpTranspo
        WHEN LTRIM(RTRIM(ISNULL(@ExpHouseHelp, ''))) <> '' AND ISNUMERIC(@ExpHouseHelp) = 0 THEN @ExpHouseHelp
        WHEN LTRIM(RTRIM(ISNULL(@ExpMedical, ''))) <> '' AND ISNUMERIC(@ExpMedical) = 0 THEN @ExpMedical
        WHEN LTRIM(RTRIM(ISNULL(@ExpInsurance, ''))) <> '' AND ISNUMERIC(@ExpInsurance) = 0 THEN @ExpInsurance
        WHEN LTRIM(RTRIM(ISNULL(@ExpOthers, ''))) <> '' AND ISNUMERIC(@ExpOthers) = 0 THEN @ExpOthers
        END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('The expense "%s" is not an amount.', 16, 1, @Bad)
        RETURN
    END

    IF NOT EXISTS (SELECT 1 FROM tbZEBExpensesList WHERE IdNum = @Adm AND HospNum = @Hosp)
        INSERT INTO tbZEBExpensesList (IdNum, HospNum) VALUES (@Adm, @Hosp)

    UPDATE tbZEBExpensesList
    SET TypeHouseAndLot = @TypeHouseAndLot, TypeLightSource = @TypeLightSource,
        TypeWaterSource = @TypeWaterSource,
        ExpHouseAndLot = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpHouseAndLot)), ''), '0') AS money),
        ExpLight = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpLight)), ''), '0') AS money),
        ExpWater = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpWater)), ''), '0') AS money),
        ExpFood = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpFood)), ''), '0') AS money),
        ExpEducation = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpEducation)), ''), '0') AS money),
        ExpClothing = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpClothing)), ''), '0') AS money),
        ExpTranspo = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpTranspo)), ''), '0') AS money),
        ExpHouseHelp = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpHouseHelp)), ''), '0') AS money),
        ExpMedical = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpMedical)), ''), '0') AS money),
        ExpInsurance = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpInsurance)), ''), '0') AS money),
        ExpOthers = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ExpOthers)), ''), '0') AS money),
        DateModified = GETDATE()
    WHERE IdNum = @Adm AND HospNum = @Hosp
END

-- The monthly expenditures of the patient's household from the assessment tool's expenses
-- panel: light, fuel and water sources, the health insurance text, the ten other
-- expenditures, what "others" are, and the panel's total, created or brought up to date.
-- The panel sends amounts as plain decimal texts (an empty box counts 0) and the total as
-- it shows it ("14550.00 Php"), which is kept as an amount.  An unknown patient and an
-- amount that is not an amount are refused.
CREATE PROCEDURE sp_ZEB_SaveMonthlyExpenses
    @HospNum                    varchar(20),
    @Electric                   varchar(30),
    @Candle                     varchar(30),
    @Kerosine                   varchar(30),
    @OtherLight                 varchar(30),
    @Gas                        varchar(30),
    @Firewood                   varchar(30),
    @Charcoal                   varchar(30),
    @OtherFuel                  varchar(30),
    @ArtesianWell               varchar(30),
    @WaterPublic                varchar(30),
    @WaterDistrict              varchar(30),
    @Delivery                   varchar(30),
    @OtherWater                 varchar(30),
    @Insurance                  varchar(200),
    @Rent                       varchar(30),
    @Food                       varchar(30),
    @TuitionFee                 varchar(30),
    @Clothing                   varchar(30),
    @TranspoAllowance           varchar(30),
    @Communication              varchar(30),
    @Househelp                  varchar(30),
    @MedicalExpenditure         varchar(30),
    @InsurancePremium           varchar(30),
    @OtherAmount                varchar(30),
    @Other                      varchar(500),
    @TotalMonthlyExpenditure    varchar(30)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Bad varchar(30), @Total varchar(30)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Total = LTRIM(RTRIM(REPLACE(UPPER(ISNULL(@TotalMonthlyExpenditure, '')), 'PHP', '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    SET @Bad = CASE
        WHEN LTRIM(RTRIM(ISNULL(@Electric, ''))) <> '' AND ISNUMERIC(@Electric) = 0 THEN @Electric
        WHEN LTRIM(RTRIM(ISNULL(@Candle, ''))) <> '' AND ISNUMERIC(@Candle) = 0 THEN @Candle
        WHEN LTRIM(RTRIM(ISNULL(@Kerosine, ''))) <> '' AND ISNUMERIC(@Kerosine) = 0 THEN @Kerosine
        WHEN LTRIM(RTRIM(ISNULL(@OtherLight, ''))) <> '' AND ISNUMERIC(@OtherLight) = 0 THEN @OtherLight
        WHEN LTRIM(RTRIM(ISNULL(@Gas, ''))) <> '' AND ISNUMERIC(@Gas) = 0 THEN @Gas
        WHEN LTRIM(RTRIM(ISNULL(@Firewood, ''))) <> '' AND ISNUMERIC(@Firewood) = 0 THEN @Firewood
        WHEN LTRIM(RTRIM(ISNULL(@Charcoal, ''))) <> '' AND ISNUMERIC(@Charcoal) = 0 THEN @Charcoal
        WHEN LTRIM(RTRIM(ISNULL(@OtherFuel, ''))) <> '' AND ISNUMERIC(@OtherFuel) = 0 THEN @OtherFuel
        WHEN LTRIM(RTRIM(ISNULL(@ArtesianWell, ''))) <> '' AND ISNUMERIC(@ArtesianWell) = 0 THEN @ArtesianWell
        WHEN LTRIM(RTRIM(ISNULL(@WaterPublic, ''))) <> '' AND ISNUMERIC(@WaterPublic) = 0 THEN @WaterPublic
        WHEN LTRIM(RTRIM(ISNULL(@WaterDistrict, ''))) <> '' AND ISNUMERIC(@WaterDistrict) = 0 THEN @WaterDistrict
        WHEN LTRIM(RTRIM(ISNULL(@Delivery, ''))) <> '' AND ISNUMERIC(@Delivery) = 0 THEN @Delivery
        WHEN LTRIM(RTRIM(ISNULL(@OtherWater, ''))) <> '' AND ISNUMERIC(@OtherWater) = 0 THEN @OtherWater
        WHEN LTRIM(RTRIM(ISNULL(@Rent, ''))) <> '' AND ISNUMERIC(@Rent) = 0 THEN @Rent
        WHEN LTRIM(RTRIM(ISNULL(@Food, ''))) <> '' AND ISNUMERIC(@Food) = 0 THEN @Food
        WHEN LTRIM(RTRIM(ISNULL(@TuitionFee, ''))) <> '' AND ISNUMERIC(@TuitionFee) = 0 THEN @TuitionFee
        WHEN LTRIM(RTRIM(ISNULL(@Clothing, ''))) <> '' AND ISNUMERIC(@Clothing) = 0 THEN @Clothing
        WHEN LTRIM(RTRIM(ISNULL(@TranspoAllowance, ''))) <> '' AND ISNUMERIC(@TranspoAllowance) = 0 THEN @TranspoAllowance
        WHEN LTRIM(RTRIM(ISNULL(@Communication, ''))) <> '' AND ISNUMERIC(@Communication) = 0 THEN @Communication
        WHEN LTRIM(RTRIM(ISNULL(@Househelp, ''))) <> '' AND ISNUMERIC(@Househelp) = 0 THEN @Househelp
        WHEN LTRIM(RTRIM(ISNULL(@MedicalExpenditure, ''))) <> '' AND ISNUMERIC(@MedicalExpenditure) = 0 THEN @MedicalExpenditure
        WHEN LTRIM(RTRIM(ISNULL(@InsurancePremium, ''))) <> '' AND ISNUMERIC(@InsurancePremium) = 0 THEN @InsurancePremium
        WHEN LTRIM(RTRIM(ISNULL(@OtherAmount, ''))) <> '' AND ISNUMERIC(@OtherAmount) = 0 THEN @OtherAmount
        WHEN @Total <> '' AND ISNUMERIC(@Total) = 0 THEN @TotalMonthlyExpenditure
        END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('The expenditure "%s" is not an amount.', 16, 1, @Bad)
        RETURN
    END

    IF NOT EXISTS (SELECT 1 FROM tbZEBMonthlyExpenses WHERE HospNum = @Hosp)
        INSERT INTO tbZEBMonthlyExpenses (HospNum) VALUES (@Hosp)

    UPDATE tbZEBMonthlyExpenses
    SET
        Electric = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Electric)), ''), '0') AS money),
        Candle = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Candle)), ''), '0') AS money),
        Kerosine = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Kerosine)), ''), '0') AS money),
        OtherLight = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@OtherLight)), ''), '0') AS money),
        Gas = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Gas)), ''), '0') AS money),
        Firewood = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Firewood)), ''), '0') AS money),
        Charcoal = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Charcoal)), ''), '0') AS money),
        OtherFuel = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@OtherFuel)), ''), '0') AS money),
        ArtesianWell = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@ArtesianWell)), ''), '0') AS money),
        WaterPublic = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@WaterPublic)), ''), '0') AS money),
        WaterDistrict = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@WaterDistrict)), ''), '0') AS money),
        Delivery = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Delivery)), ''), '0') AS money),
        OtherWater = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@OtherWater)), ''), '0') AS money),
        Rent = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Rent)), ''), '0') AS money),
        Food = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Food)), ''), '0') AS money),
        TuitionFee = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@TuitionFee)), ''), '0') AS money),
        Clothing = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Clothing)), ''), '0') AS money),
        TranspoAllowance = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@TranspoAllowance)), ''), '0') AS money),
        Communication = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Communication)), ''), '0') AS money),
        Househelp = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Househelp)), ''), '0') AS money),
        MedicalExpenditure = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@MedicalExpenditure)), ''), '0') AS money),
        InsurancePremium = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@InsurancePremium)), ''), '0') AS money),
        OtherAmount = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@OtherAmount)), ''), '0') AS money),
        Insurance = @Insurance, Other = @Other,
        TotalMonthlyExpenditure = CAST(ISNULL(NULLIF(@Total, ''), '0') AS money),
        DateModified = GETDATE()
    WHERE HospNum = @Hosp
END

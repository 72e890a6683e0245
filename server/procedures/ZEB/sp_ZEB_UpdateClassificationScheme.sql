-- Saves one row of the classification scheme from its editor, new or changed (the row is
-- found by its type), and keeps the list of codes offered on the record screen and the
-- intake sheet (tbZEBClassificationScheme) in step: the code with its name and type, and a
-- code that the row no longer carries removed from the list unless another row keeps it.
-- The editor sends the rates as the text of its rate boxes, fractions of 1 ("0.5"); an
-- empty box counts 0.  A row without a type or a code, a code longer than two characters
-- or already carried by another type, and a rate that is not a number are refused.  The
-- employee who saved (the sixteenth argument) is kept as the row's ModifiedBy.
CREATE PROCEDURE sp_ZEB_UpdateClassificationScheme
    @Type               varchar(10),
    @Code               varchar(10),
    @Procedures         varchar(30),
    @Medicines          varchar(30),
    @Supplies           varchar(30),
    @Room               varchar(30),
    @Procedures2        varchar(30),
    @Medicines2         varchar(30),
    @Supplies2          varchar(30),
    @Classification     varchar(100),
    @PerCapitalIncome   varchar(500),
    @LevelPerDependents varchar(2000),
    @PFRF               varchar(500),
    @IPD                varchar(200),
    @OPD                varchar(200),
    @ModifiedBy         varchar(20) = NULL
AS
BEGIN
    DECLARE @T varchar(10), @C varchar(10), @OldCode varchar(2), @Other varchar(5)
    DECLARE @Bad varchar(30)
    SET @T = UPPER(LTRIM(RTRIM(ISNULL(@Type, ''))))
    SET @C = UPPER(LTRIM(RTRIM(ISNULL(@Code, ''))))

    IF @T = '' OR LEN(@T) > 5
    BEGIN
        RAISERROR('The scheme row''s type "%s" is empty or longer than five characters.', 16, 1, @T)
        RETURN
    END
    IF @C = '' OR LEN(@C) > 2
    BEGIN
        RAISERROR('Classification code "%s" must have one or two characters.', 16, 1, @C)
        RETURN
    END
    SELECT TOP 1 @Other = Type FROM tbZEBClassification WHERE Code = @C AND Type <> @T ORDER BY Type
    IF @Other IS NOT NULL
    BEGIN
        RAISERROR('Classification code %s is already used by scheme row %s.', 16, 1, @C, @Other)
        RETURN
    END
    SET @Bad = CASE
        WHEN LTRIM(RTRIM(ISNULL(@Procedures, ''))) <> '' AND ISNUMERIC(@Procedures) = 0 THEN @Procedures
        WHEN LTRIM(RTRIM(ISNULL(@Medicines, ''))) <> '' AND ISNUMERIC(@Medicines) = 0 THEN @Medicines
        WHEN LTRIM(RTRIM(ISNULL(@Supplies, ''))) <> '' AND ISNUMERIC(@Supplies) = 0 THEN @Supplies
        WHEN LTRIM(RTRIM(ISNULL(@Room, ''))) <> '' AND ISNUMERIC(@Room) = 0 THEN @Room
        WHEN LTRIM(RTRIM(ISNULL(@Procedures2, ''))) <> '' AND ISNUMERIC(@Procedures2) = 0 THEN @Procedures2
        WHEN LTRIM(RTRIM(ISNULL(@Medicines2, ''))) <> '' AND ISNUMERIC(@Medicines2) = 0 THEN @Medicines2
        WHEN LTRIM(RTRIM(ISNULL(@Supplies2, ''))) <> '' AND ISNUMERIC(@Supplies2) = 0 THEN @Supplies2
        END
    IF @Bad IS NOT NULL
    BEGIN
        RAISERROR('The discount rate "%s" is not a number.', 16, 1, @Bad)
        RETURN
    END

    SELECT @OldCode = Code FROM tbZEBClassification WHERE Type = @T

    IF @OldCode IS NULL
        INSERT INTO tbZEBClassification (Type, Code, Classification, PerCapitalIncome, LevelPerDependents,
            PFRF, OPD, IPD, Procedures, Medicines, Supplies, Room, Procedures2, Medicines2, Supplies2,
            DateCreated, DateModified, ModifiedBy)
        VALUES (@T, @C, ISNULL(@Classification, ''), @PerCapitalIncome, @LevelPerDependents, @PFRF, @OPD, @IPD,
            CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Procedures)), ''), '0') AS numeric(9,4)),
            CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Medicines)), ''), '0') AS numeric(9,4)),
            CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Supplies)), ''), '0') AS numeric(9,4)),
            CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Room)), ''), '0') AS numeric(9,4)),
            CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Procedures2)), ''), '0') AS numeric(9,4)),
            CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Medicines2)), ''), '0') AS numeric(9,4)),
            CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Supplies2)), ''), '0') AS numeric(9,4)),
            GETDATE(), GETDATE(), NULLIF(LTRIM(RTRIM(@ModifiedBy)), ''))
    ELSE
        UPDATE tbZEBClassification
        SET Code = @C, Classification = ISNULL(@Classification, ''),
            PerCapitalIncome = @PerCapitalIncome, LevelPerDependents = @LevelPerDependents,
            PFRF = @PFRF, OPD = @OPD, IPD = @IPD,
            Procedures = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Procedures)), ''), '0') AS numeric(9,4)),
            Medicines = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Medicines)), ''), '0') AS numeric(9,4)),
            Supplies = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Supplies)), ''), '0') AS numeric(9,4)),
            Room = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Room)), ''), '0') AS numeric(9,4)),
            Procedures2 = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Procedures2)), ''), '0') AS numeric(9,4)),
            Medicines2 = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Medicines2)), ''), '0') AS numeric(9,4)),
            Supplies2 = CAST(ISNULL(NULLIF(LTRIM(RTRIM(@Supplies2)), ''), '0') AS numeric(9,4)),
            DateModified = GETDATE(), ModifiedBy = ISNULL(NULLIF(LTRIM(RTRIM(@ModifiedBy)), ''), ModifiedBy)
        WHERE Type = @T

    -- The code the row carried before goes out of the list of codes unless another row
    -- still carries it.
    IF @OldCode IS NOT NULL AND @OldCode <> @C
        AND NOT EXISTS (SELECT 1 FROM tbZEBClassification WHERE Code = @OldCode)
        DELETE FROM tbZEBClassificationScheme WHERE Code = @OldCode

    IF EXISTS (SELECT 1 FROM tbZEBClassificationScheme WHERE Code = @C)
        UPDATE tbZEBClassificationScheme
        SET Classification = ISNULL(@Classification, ''), Type = @T, Status = 'A'
        WHERE Code = @C
    ELSE
        INSERT INTO tbZEBClassificationScheme (Code, Classification, Type, Status)
        VALUES (@C, ISNULL(@Classification, ''), @T, 'A')
END

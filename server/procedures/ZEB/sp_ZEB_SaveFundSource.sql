-- Saves a fund source from the fund source list: an empty code adds a new fund source
-- (the table gives it its code), any other code changes the name and the active status of
-- that fund source.  The screen has already put grave accents in place of apostrophes.
-- An empty name, an unknown code and a status other than 1 or 0 are refused.
CREATE PROCEDURE sp_ZEB_SaveFundSource
    @Code       varchar(10),
    @FundSource varchar(100),
    @Status     varchar(5)
AS
BEGIN
    DECLARE @C varchar(10), @Name varchar(100), @S varchar(5), @Known int
    SET @C = LTRIM(RTRIM(ISNULL(@Code, '')))
    SET @Name = LTRIM(RTRIM(ISNULL(@FundSource, '')))
    SET @S = LTRIM(RTRIM(ISNULL(@Status, '')))

    IF @Name = ''
    BEGIN
        RAISERROR('A fund source needs a name.', 16, 1)
        RETURN
    END
    IF @S NOT IN ('1', '0')
    BEGIN
        RAISERROR('Fund source status "%s" is neither 1 (active) nor 0.', 16, 1, @S)
        RETURN
    END
    IF @C = ''
    BEGIN
        INSERT INTO tbZEBFundSource (FundSource, Status) VALUES (@Name, CASE WHEN @S = '1' THEN 1 ELSE 0 END)
        RETURN
    END
    IF @C NOT LIKE '%[^0-9]%' AND LEN(@C) <= 9
        SELECT @Known = Code FROM tbZEBFundSource WHERE Code = CAST(@C AS int)
    IF @Known IS NULL
    BEGIN
        RAISERROR('Fund source %s does not exist.', 16, 1, @C)
        RETURN
    END
    UPDATE tbZEBFundSource
    SET FundSource = @Name, Status = CASE WHEN @S = '1' THEN 1 ELSE 0 END
    WHERE Code = @Known
END

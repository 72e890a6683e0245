-- Keeps one answer of the assessment tool's child questionnaire for the admission.  An
-- unknown patient or an answer without an item is refused.
CREATE PROCEDURE sp_ZEB_SaveChildAnswer
    @HospNum    varchar(20),
    @IdNum      varchar(20),
    @Item       varchar(40),
    @Answer     varchar(2000)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    IF @Adm = '' OR LTRIM(RTRIM(ISNULL(@Item, ''))) = ''
    BEGIN
        RAISERROR('A child questionnaire answer needs its admission and its question.', 16, 1)
        RETURN
    END
    DELETE FROM tbZEBChildAnswers WHERE IdNum = @Adm AND Item = @Item
    INSERT INTO tbZEBChildAnswers (IdNum, HospNum, Item, Answer) VALUES (@Adm, @Hosp, @Item, @Answer)
END

-- Internal, not called by the client: reads one optional date text of the intake sheet's and
-- the assessment tool's demographic saves (sp_ZEB_SaveIntakeSheetData,
-- sp_ZEB_SavePatientDemography).  An empty or blank text gives a null date; a text that is
-- not a date is refused ('"<text>" is not a date.'); any other text gives its date.
CREATE PROCEDURE sp_ZEB_ReadDate_Shared
    @Text   varchar(40),
    @Date   datetime OUTPUT
AS
BEGIN
    IF LTRIM(RTRIM(ISNULL(@Text, ''))) <> ''
    BEGIN
        IF ISDATE(@Text) = 0
        BEGIN
            RAISERROR('"%s" is not a date.', 16, 1, @Text)
            RETURN
        END
        SET @Date = CAST(@Text AS datetime)
    END
END

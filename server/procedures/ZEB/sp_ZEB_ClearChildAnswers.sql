-- Removes the child questionnaire's answers of an admission before the assessment tool
-- writes them again, one by one, in the same transaction.
CREATE PROCEDURE sp_ZEB_ClearChildAnswers
    @IdNum      varchar(20)
AS
BEGIN
    DELETE FROM tbZEBChildAnswers WHERE IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
END

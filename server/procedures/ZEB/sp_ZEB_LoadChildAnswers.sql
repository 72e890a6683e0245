-- The child questionnaire's answers of an admission, for the assessment tool: Item, Answer.
CREATE PROCEDURE sp_ZEB_LoadChildAnswers
    @IdNum      varchar(20)
AS
BEGIN
    SELECT Item, ISNULL(Answer, '') AS Answer
    FROM tbZEBChildAnswers
    WHERE IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    ORDER BY Item
END

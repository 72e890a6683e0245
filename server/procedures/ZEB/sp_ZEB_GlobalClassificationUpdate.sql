-- First half of "Update Patient Classifications", run after the scheme has changed: the
-- list of codes offered to the workers is rebuilt from the scheme rows (one entry per
-- code, named and typed after the code's first row; codes no row carries any more are
-- dropped), and the classification names kept on the intake sheets follow the scheme.
CREATE PROCEDURE sp_ZEB_GlobalClassificationUpdate
AS
BEGIN
    DELETE FROM tbZEBClassificationScheme
    WHERE Code NOT IN (SELECT Code FROM tbZEBClassification)

    UPDATE tbZEBClassificationScheme
    SET Classification = (SELECT TOP 1 c.Classification FROM tbZEBClassification c
                          WHERE c.Code = tbZEBClassificationScheme.Code ORDER BY LEN(c.Type), c.Type),
        Type = (SELECT TOP 1 c.Type FROM tbZEBClassification c
                WHERE c.Code = tbZEBClassificationScheme.Code ORDER BY LEN(c.Type), c.Type),
        Status = 'A'

    INSERT INTO tbZEBClassificationScheme (Code, Classification, Type, Status)
    SELECT c.Code, c.Classification, c.Type, 'A'
    FROM tbZEBClassification c
    WHERE c.Code NOT IN (SELECT Code FROM tbZEBClassificationScheme)
      AND NOT EXISTS (SELECT 1 FROM tbZEBClassification x
                      WHERE x.Code = c.Code
                        AND (LEN(x.Type) < LEN(c.Type) OR (LEN(x.Type) = LEN(c.Type) AND x.Type < c.Type)))

    UPDATE tbZEBIntakeSheet
    SET Classification = (SELECT s.Classification FROM tbZEBClassificationScheme s
                          WHERE s.Code = tbZEBIntakeSheet.ZEBClassification)
    WHERE ZEBClassification IN (SELECT Code FROM tbZEBClassificationScheme)
END

-- Removes the patient's family members before the intake sheet or the assessment tool
-- writes them again, one by one.
CREATE PROCEDURE sp_ZEB_ClearFamilyComposition
    @HospNum    varchar(20)
AS
BEGIN
    DELETE FROM tbZEBFamilyComposition WHERE HospNum = LTRIM(RTRIM(ISNULL(@HospNum, '')))
END

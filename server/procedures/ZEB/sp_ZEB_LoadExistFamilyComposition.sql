-- The patient's family members for the intake sheet's family grid, in the order they were
-- entered.  The grid shows the twelve columns by position (member number and total income
-- hidden) and reads the total income of the first row by name.  The family is kept per
-- patient, so the admission number only completes the call's form.
CREATE PROCEDURE sp_ZEB_LoadExistFamilyComposition
    @HospNum    varchar(20),
    @IdNum      varchar(20) = ''
AS
BEGIN
    SELECT MemberName, ISNULL(Relationship, '') AS Relationship, ISNULL(Age, '') AS Age,
           ISNULL(CivilStatus, '') AS CivilStatus, ISNULL(Education, '') AS Education,
           ISNULL(Address, '') AS Address, ISNULL(Occupation, '') AS Occupation,
           Income, MemberNo,
           ISNULL(CONVERT(varchar(10), BirthDate, 101), '') AS BirthDate,
           ISNULL(Sex, '') AS Sex, TotalIncome
    FROM tbZEBFamilyComposition
    WHERE HospNum = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    ORDER BY FamilyID
END

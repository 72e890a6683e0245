-- The patient's family members as the assessment tool's family grid shows them, by
-- position and under the grid's own headings: the member's number (the tool's row number;
-- the place in the family for members the intake sheet entered), name, age, date of birth,
-- civil status, relationship, education, occupation, monthly income and whether the
-- member lives with the child.  The family's total income follows the grid's ten columns:
-- the tool shows it in its own box, so that a save writes back the total it read.
CREATE PROCEDURE sp_ZEB_LoadExistFamilyComposition_AssessmentTool
    @HospNum    varchar(20)
AS
BEGIN
    SELECT ISNULL(f.MemberNo, (SELECT COUNT(*) FROM tbZEBFamilyComposition x
                               WHERE x.HospNum = f.HospNum AND x.FamilyID <= f.FamilyID)) AS [#],
           f.MemberName AS Name, ISNULL(f.Age, '') AS Age,
           ISNULL(CONVERT(varchar(10), f.BirthDate, 101), '') AS [Date of Birth],
           ISNULL(f.CivilStatus, '') AS [Civil Status], ISNULL(f.Relationship, '') AS Relationship,
           ISNULL(f.Education, '') AS Education, ISNULL(f.Occupation, '') AS Occupation,
           f.Income AS [Monthly Income], ISNULL(f.LivingWithChild, '') AS [Living with Child],
           f.TotalIncome AS [Total Family Income]
    FROM tbZEBFamilyComposition f
    WHERE f.HospNum = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    ORDER BY f.FamilyID
END

-- Removes the patient's family members before the intake sheet or the assessment tool
-- writes them again, one by one.  What was removed is kept aside (replacing what the
-- previous save kept) so that the members written next keep what their screen does not
-- show; both screens clear and write in one transaction.
CREATE PROCEDURE sp_ZEB_ClearFamilyComposition
    @HospNum    varchar(20)
AS
BEGIN
    DECLARE @Hosp varchar(20)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    DELETE FROM tbZEBFamilyCompositionCleared WHERE HospNum = @Hosp
    INSERT INTO tbZEBFamilyCompositionCleared (HospNum, MemberNo, MemberName, Address, Sex, LivingWithChild, DateCreated)
    SELECT HospNum, MemberNo, MemberName, Address, Sex, LivingWithChild, DateCreated
    FROM tbZEBFamilyComposition
    WHERE HospNum = @Hosp

    DELETE FROM tbZEBFamilyComposition WHERE HospNum = @Hosp
END

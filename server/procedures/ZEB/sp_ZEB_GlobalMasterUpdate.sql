-- Second half of "Update Patient Classifications": patients whose classification code is
-- no longer in the scheme, or whose classification has expired, lose the classification
-- in their master record.  The case number stays, and so do the dates, so that the record
-- screen can still say since when the classification expired.  Gives one row: how many
-- patients lost their classification (`Updated`), for the screen to say.
CREATE PROCEDURE sp_ZEB_GlobalMasterUpdate
AS
BEGIN
    DECLARE @Updated int
    SELECT @Updated = COUNT(*) FROM PATIENT_DATA..tbMaster
    WHERE ISNULL(ZEBClassification, '') <> ''
      AND (ZEBClassification NOT IN (SELECT Code FROM tbZEBClassificationScheme)
           OR ZEBDiscountExpiry IS NULL
           OR ZEBDiscountExpiry < GETDATE())

    UPDATE PATIENT_DATA..tbMaster
    SET ZEBClassification = NULL, DateModified = GETDATE()
    WHERE ISNULL(ZEBClassification, '') <> ''
      AND (ZEBClassification NOT IN (SELECT Code FROM tbZEBClassificationScheme)
           OR ZEBDiscountExpiry IS NULL
           OR ZEBDiscountExpiry < GETDATE())

    SELECT @Updated AS Updated
END

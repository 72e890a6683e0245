-- Deletes a row of the classification scheme (found by its type) and takes its code out of
-- the list of codes offered to the workers, unless another row still carries the code.
-- A class that patients hold is not deleted: their discounts are worked out from it.  An
-- empty or unknown type is refused.
CREATE PROCEDURE sp_ZEB_DeleteClassification
    @Type       varchar(10)
AS
BEGIN
    DECLARE @T varchar(10), @C varchar(2)
    SET @T = LTRIM(RTRIM(ISNULL(@Type, '')))
    SELECT @C = Code FROM tbZEBClassification WHERE Type = @T
    IF @C IS NULL
    BEGIN
        RAISERROR('The classification scheme has no row of type "%s".', 16, 1, @T)
        RETURN
    END
    IF EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster WHERE ZEBClassification = @C)
    BEGIN
        RAISERROR('Classification %s is held by patients; it cannot be deleted.', 16, 1, @C)
        RETURN
    END
    DELETE FROM tbZEBClassification WHERE Type = @T
    IF NOT EXISTS (SELECT 1 FROM tbZEBClassification WHERE Code = @C)
        DELETE FROM tbZEBClassificationScheme WHERE Code = @C
END

-- Removes the HMO/company shares stored for the admission, before the bill breakdown saves
-- them all again.
CREATE PROCEDURE sp_BILLING_ClearPxHMO
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    IF @IdNum = ''
    BEGIN
        RAISERROR('No admission number was given.', 16, 1)
        RETURN
    END
    DELETE FROM tbBillHMO WHERE IdNum = @IdNum
END

-- The informant interviewed for an admission, for the intake sheet and the assessment
-- tool.  No row while none was recorded.
CREATE PROCEDURE sp_zeb_LoadInformant
    @IdNum      varchar(20)
AS
BEGIN
    SELECT InformantName, InformantAddress, InformantRelation, InformantTelNum, InformantAge
    FROM tbZEBInformant
    WHERE IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
END

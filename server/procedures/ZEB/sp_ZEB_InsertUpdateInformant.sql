-- The informant interviewed for an admission (name, address, relation to the patient,
-- contact number and, from the assessment tool, the informant's age), created or brought
-- up to date.  The intake sheet sends no age: the stored age then stays as it was.  An
-- unknown admission is refused.
CREATE PROCEDURE sp_ZEB_InsertUpdateInformant
    @IdNum              varchar(20),
    @InformantName      varchar(100),
    @InformantAddress   varchar(250),
    @InformantRelation  varchar(50),
    @InformantTelNum    varchar(50),
    @InformantAge       varchar(10) = NULL
AS
BEGIN
    DECLARE @Adm varchar(20)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    EXEC sp_ZEB_CheckAdmissionExists_Shared @Adm

    IF EXISTS (SELECT 1 FROM tbZEBInformant WHERE IdNum = @Adm)
        UPDATE tbZEBInformant
        SET InformantName = @InformantName, InformantAddress = @InformantAddress,
            InformantRelation = @InformantRelation, InformantTelNum = @InformantTelNum,
            InformantAge = ISNULL(@InformantAge, InformantAge), DateModified = GETDATE()
        WHERE IdNum = @Adm
    ELSE
        INSERT INTO tbZEBInformant (IdNum, InformantName, InformantAddress, InformantRelation,
            InformantTelNum, InformantAge, DateModified)
        VALUES (@Adm, @InformantName, @InformantAddress, @InformantRelation, @InformantTelNum,
            @InformantAge, GETDATE())
END

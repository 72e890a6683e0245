-- The source of referral that the assessment tool records for an admission (name, type,
-- address, contact number), created or brought up to date.  An unknown admission is
-- refused.
CREATE PROCEDURE sp_ZEB_InsertUpdateReferral
    @IdNum              varchar(20),
    @ReferralName       varchar(100),
    @ReferralType       varchar(100),
    @ReferralAddress    varchar(250),
    @ReferralContactNum varchar(50)
AS
BEGIN
    DECLARE @Adm varchar(20)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    EXEC sp_ZEB_CheckAdmissionExists_Shared @Adm

    IF EXISTS (SELECT 1 FROM tbZEBPatientReferral WHERE IDNum = @Adm)
        UPDATE tbZEBPatientReferral
        SET ReferralName = @ReferralName, ReferralType = @ReferralType,
            ReferralAddress = @ReferralAddress, ReferralContactNum = @ReferralContactNum,
            DateModified = GETDATE()
        WHERE IDNum = @Adm
    ELSE
        INSERT INTO tbZEBPatientReferral (IDNum, ReferralName, ReferralType, ReferralAddress,
            ReferralContactNum, DateModified)
        VALUES (@Adm, @ReferralName, @ReferralType, @ReferralAddress, @ReferralContactNum, GETDATE())
END

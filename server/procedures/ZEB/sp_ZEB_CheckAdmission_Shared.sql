-- Internal, not called by the client: refuses an admission number (already trimmed) that is
-- not an in-patient admission, out-patient visit or emergency-room visit of the hospital
-- number (already trimmed); an empty hospital number is refused as well.  The admission is
-- looked up in tbPatient2, then tbOutPatient, then tbERMaster.
CREATE PROCEDURE sp_ZEB_CheckAdmission_Shared
    @Hosp   varchar(20),
    @Adm    varchar(20)
AS
BEGIN
    DECLARE @Owner varchar(20)
    SELECT @Owner = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
    IF @Owner IS NULL
        SELECT @Owner = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm
    IF @Owner IS NULL
        SELECT @Owner = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm
    IF ISNULL(@Owner, '') <> @Hosp OR @Hosp = ''
    BEGIN
        RAISERROR('Admission %s is not an admission of hospital number %s.', 16, 1, @Adm, @Hosp)
        RETURN
    END
END

-- Sets the patient class of an admission: "P" pay, "S" service, or empty (neither).  An
-- in-patient admission keeps it in its admission record; an out-patient or ER visit in
-- its visit record and in the ER register.  Every change is added to the admission's class
-- history with who made it and when.  A patient who holds a classification may not be
-- made a pay patient (the classification editor refuses that too).
CREATE PROCEDURE sp_ZEB_UpdatePatientClass
    @IdNum          varchar(20),
    @PatientClass   varchar(5),
    @UserID         varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20), @Class varchar(5), @User varchar(20), @Hosp varchar(20), @Held varchar(2)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Class = UPPER(LTRIM(RTRIM(ISNULL(@PatientClass, ''))))
    SET @User = LTRIM(RTRIM(ISNULL(@UserID, '')))

    IF @Class NOT IN ('P', 'S', '')
    BEGIN
        RAISERROR('Patient class %s is neither P (pay) nor S (service).', 16, 1, @Class)
        RETURN
    END
    IF @User = ''
    BEGIN
        RAISERROR('The employee code of the user changing the patient class is missing.', 16, 1)
        RETURN
    END

    SELECT @Hosp = HospNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
    IF @Hosp IS NULL
        SELECT @Hosp = HospNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm
    IF @Hosp IS NULL
        SELECT @Hosp = HospNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm
    IF @Hosp IS NULL
    BEGIN
        RAISERROR('Admission %s does not exist.', 16, 1, @Adm)
        RETURN
    END

    IF @Class = 'P'
    BEGIN
        SELECT @Held = ISNULL(ZEBClassification, '') FROM PATIENT_DATA..tbMaster WHERE HospNum = @Hosp
        IF ISNULL(@Held, '') <> ''
        BEGIN
            RAISERROR('The patient of admission %s holds classification %s and cannot be made a pay patient.', 16, 1, @Adm, @Held)
            RETURN
        END
    END

    UPDATE PATIENT_DATA..tbPatient2 SET PatientClass = @Class WHERE IdNum = @Adm
    UPDATE PATIENT_DATA..tbOutPatient SET PatientType = @Class WHERE IdNum = @Adm
    UPDATE PATIENT_DATA..tbERMaster SET PatientClassification = @Class WHERE IdNum = @Adm

    INSERT INTO tbZEBPatClassHistory (IdNum, HospNum, PatientClass, TransDate, UserID)
    VALUES (@Adm, @Hosp, @Class, GETDATE(), @User)
END

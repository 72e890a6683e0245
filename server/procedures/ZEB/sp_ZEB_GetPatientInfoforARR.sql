-- Name, hospital number and room of any admission or visit, assessed or not (the discount
-- computation's fallback when the admission has no assessment record).  The room of an
-- out-patient or ER visit reads "OPD".  No row for an unknown admission.
CREATE PROCEDURE sp_ZEB_GetPatientInfoforARR
    @IdNum      varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20), @Hosp varchar(20), @Room varchar(10)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SELECT @Hosp = HospNum, @Room = RoomID FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
    IF @Hosp IS NULL
        SELECT @Hosp = HospNum, @Room = 'OPD' FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm
    IF @Hosp IS NULL
        SELECT @Hosp = HospNum, @Room = 'OPD' FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm

    SELECT RTRIM(LastName + ', ' + FirstName + ' ' + MiddleName) AS Name, HospNum, @Room AS RoomID
    FROM PATIENT_DATA..tbMaster
    WHERE HospNum = @Hosp
END

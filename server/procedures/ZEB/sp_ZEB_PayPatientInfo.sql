-- The patient and admission data the record screen shows for an admission that has not
-- been classified yet (a pay patient being turned into a service patient, or a service
-- patient without a case number), whatever its patient class.  No row for an unknown
-- admission.
CREATE PROCEDURE sp_ZEB_PayPatientInfo
    @IdNum      varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20), @Hosp varchar(20), @Room varchar(10), @Doctor varchar(20)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))

    EXEC sp_ZEB_FindAdmission_Shared @Adm, @Hosp OUTPUT, @Room OUTPUT, @Doctor OUTPUT

    SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, @Adm AS IDNUM,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName) AS DoctorName,
           @Room AS RoomID
    FROM PATIENT_DATA..tbMaster m
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = @Doctor
    WHERE m.HospNum = @Hosp
END

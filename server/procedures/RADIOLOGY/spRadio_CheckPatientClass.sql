-- The patient class ("P" pay, "S" service) of an admission or visit, as radiology
-- registered it; for an admission radiology has not registered, the class the admission
-- itself carries (in-patient admission, out-patient visit or ER visit).  No row when
-- nobody knows the admission.
CREATE PROCEDURE spRadio_CheckPatientClass
    @IdNum      varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))

    IF EXISTS (SELECT 1 FROM tbRadioPatient WHERE IdNum = @Adm)
        SELECT PatientClass FROM tbRadioPatient WHERE IdNum = @Adm
    ELSE IF EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm)
        SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
    ELSE IF EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm)
        SELECT PatientType AS PatientClass FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm
    ELSE
        SELECT PatientClassification AS PatientClass FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm
END

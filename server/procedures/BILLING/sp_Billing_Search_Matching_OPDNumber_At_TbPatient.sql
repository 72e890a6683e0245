-- The out-patient or emergency visit that led to an in-patient admission: the admission's
-- own OPDIdNum, else the emergency visit whose disposition names the admission.  No row when
-- there is none.
CREATE PROCEDURE sp_Billing_Search_Matching_OPDNumber_At_TbPatient
    @IdNum      VARCHAR(20)
AS
BEGIN
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    IF EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum AND LTRIM(RTRIM(ISNULL(OPDIdNum, ''))) <> '')
        SELECT LTRIM(RTRIM(OPDIdNum)) AS OPDIdnum
        FROM PATIENT_DATA..tbPatient2
        WHERE IdNum = @IdNum
    ELSE
        SELECT TOP 1 IdNum AS OPDIdnum
        FROM PATIENT_DATA..tbERMaster
        WHERE AdmittedIdNum = @IdNum AND @IdNum <> ''
        ORDER BY AdmDate DESC
END

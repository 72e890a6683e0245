-- The patient and the office's classification of one admission, for the discount
-- computation, the counterpart computation and the fund viewer: name (twice, as Name and
-- PatientName), hospital number, admission number, the matching out-patient visit
-- (IdNumOPD: the visit itself for an out-patient or ER visit, the visit that led to an
-- in-patient admission otherwise), case number, room ("OPD" for any visit, which selects
-- the out-patient rates), the classification code the admission was given and its name.
-- The counterpart screen sends the admission number with a trailing blank, or, for an
-- out-patient, no admission number at all: the patient's latest classified out-patient or
-- ER visit is then taken.  A row only when the admission has an assessment record of this
-- patient.
CREATE PROCEDURE sp_ZEB_GetPatientInfo
    @HospNum    varchar(20),
    @IdNum      varchar(20) = NULL
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    IF @IdNum IS NULL
        SELECT TOP 1 @Adm = IdNum FROM tbZEBAssessment
        WHERE HospNum = @Hosp AND IdNum LIKE '%[^0-9]%'
        ORDER BY CASE WHEN ISNULL(ZEBClassification, '') = '' THEN 1 ELSE 0 END, AssessDate DESC, IdNum DESC
    ELSE
        SET @Adm = LTRIM(RTRIM(@IdNum))

    SELECT RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName) AS Name,
           RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName) AS PatientName,
           m.HospNum, a.IdNum,
           CASE WHEN p.IdNum IS NULL THEN a.IdNum ELSE ISNULL(p.OPDIdNum, '') END AS IdNumOPD,
           ISNULL(a.ZEBNum, m.ZEBNum) AS ZEBNumber,
           CASE WHEN p.IdNum IS NULL THEN 'OPD' ELSE p.RoomID END AS RoomID,
           ISNULL(a.ZEBClassification, '') AS Code,
           ISNULL(s.Classification, '') AS Classification
    FROM tbZEBAssessment a
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum
    LEFT JOIN PATIENT_DATA..tbPatient2 p ON p.IdNum = a.IdNum
    LEFT JOIN tbZEBClassificationScheme s ON s.Code = a.ZEBClassification
    WHERE a.IdNum = @Adm AND a.HospNum = @Hosp
END

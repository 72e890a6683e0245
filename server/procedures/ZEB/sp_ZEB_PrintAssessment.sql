-- The office's data of an admission for the clearance screen ("ZEB Data"): the case
-- number (in the column HospNum, which the screen shows as the ZEB number; also as
-- ZEBNum), the category, the classification code, the fund marks CDF and PCSO and the
-- special-arrangement mark as 1/0, and the negotiated counterpart as text with two
-- decimals ("0.00" when none).  No row while the admission has no assessment record of
-- this patient.
CREATE PROCEDURE sp_ZEB_PrintAssessment
    @HospNum    varchar(20),
    @IdNum      varchar(20)
AS
BEGIN
    SELECT ISNULL(a.ZEBNum, m.ZEBNum) AS HospNum,
           ISNULL(a.Category, '') AS Category,
           ISNULL(a.ZEBClassification, '') AS Code,
           CASE WHEN a.IsCDF = 1 THEN 1 ELSE 0 END AS CDF,
           CASE WHEN a.IsPCSO = 1 THEN 1 ELSE 0 END AS PCSO,
           CASE WHEN a.IsSpecial = 1 THEN 1 ELSE 0 END AS special,
           CONVERT(varchar(30), a.NC) AS NC,
           ISNULL(a.ZEBNum, m.ZEBNum) AS ZEBNum
    FROM tbZEBAssessment a
    LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum
    WHERE a.IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
      AND a.HospNum = LTRIM(RTRIM(ISNULL(@HospNum, '')))
END

-- Who holds a case number: the patients whose master record carries it, the other
-- patients before the patient being saved, so that a clash always stands in the first
-- row (the screens compare the first row's hospital number with their own).  An empty
-- case number belongs to nobody.
CREATE PROCEDURE sp_ZEB_GetExistsZEBNumber
    @ZEBNum     varchar(20),
    @HospNum    varchar(20) = ''
AS
BEGIN
    DECLARE @Case varchar(20), @Hosp varchar(20)
    SET @Case = LTRIM(RTRIM(ISNULL(@ZEBNum, '')))
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    SELECT m.HospNum, RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName) AS PatientName
    FROM PATIENT_DATA..tbMaster m
    WHERE @Case <> '' AND m.ZEBNum = @Case
    ORDER BY CASE WHEN m.HospNum = @Hosp THEN 1 ELSE 0 END, m.HospNum
END

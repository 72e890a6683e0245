-- The finder's "All Patients" list: the service-class ("S") admissions and visits of every
-- kind (in-patient, out-patient, emergency room) with the patient's master record.  The
-- room of a visit reads "OPD", or "ER" for an emergency-room visit.  Every filter that is
-- not empty narrows the list (hospital and admission number exactly, last name as the
-- start of the name, a grave accent standing for an apostrophe).  The finder refuses to
-- search with no filter at all, so three empty filters give an empty list.
CREATE PROCEDURE sp_ZEB_LoadAllServicePatient
    @HospNum    varchar(20) = '',
    @LastName   varchar(50) = '',
    @IdNum      varchar(20) = ''
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Name varchar(200), @Any int
    EXEC sp_ZEB_FinderFilters_Shared @HospNum, @LastName, @IdNum, @Hosp OUTPUT, @Name OUTPUT, @Adm OUTPUT
    SET @Any = CASE WHEN @Hosp <> '' OR @Name <> '' OR @Adm <> '' THEN 1 ELSE 0 END

    SELECT p.IdNum AS IDNUM, m.HospNum, p.AdmDate, m.LastName, m.FirstName, m.MiddleName,
           p.RoomID, m.ZEBNum AS ZEB,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 400) AS Address,
           p.DcrDate, p.BillingDate
    FROM PATIENT_DATA..tbPatient2 p
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
    WHERE @Any = 1 AND p.PatientClass = 'S'
      AND (@Hosp = '' OR p.HospNum = @Hosp)
      AND (@Name = '' OR REPLACE(m.LastName, '`', '''') LIKE @Name + '%')
      AND (@Adm = '' OR p.IdNum = @Adm)
    UNION ALL
    -- Out-patient visits; an emergency-room visit registered here as well counts once.
    SELECT o.IdNum, m.HospNum, o.AdmDate, m.LastName, m.FirstName, m.MiddleName,
           CASE WHEN o.IsER = 1 OR EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster e WHERE e.IdNum = o.IdNum)
                THEN 'ER' ELSE 'OPD' END,
           m.ZEBNum,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 400),
           o.DcrDate, o.BillingDate
    FROM PATIENT_DATA..tbOutPatient o
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
    WHERE @Any = 1
      AND (o.PatientType = 'S'
           OR EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster e WHERE e.IdNum = o.IdNum AND e.PatientClassification = 'S'))
      AND (@Hosp = '' OR o.HospNum = @Hosp)
      AND (@Name = '' OR REPLACE(m.LastName, '`', '''') LIKE @Name + '%')
      AND (@Adm = '' OR o.IdNum = @Adm)
    UNION ALL
    -- Emergency-room visits that only the ER register knows.
    SELECT e.IdNum, m.HospNum, e.AdmDate, m.LastName, m.FirstName, m.MiddleName,
           'ER', m.ZEBNum,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 400),
           e.DcrDate, e.BillingDate
    FROM PATIENT_DATA..tbERMaster e
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = e.HospNum
    WHERE @Any = 1 AND e.PatientClassification = 'S'
      AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient o WHERE o.IdNum = e.IdNum)
      AND (@Hosp = '' OR e.HospNum = @Hosp)
      AND (@Name = '' OR REPLACE(m.LastName, '`', '''') LIKE @Name + '%')
      AND (@Adm = '' OR e.IdNum = @Adm)
    ORDER BY LastName, FirstName, HospNum, AdmDate DESC, IDNUM DESC
    -- Planned for the filters actually given, so that each search uses its index.
    OPTION (RECOMPILE)
END

-- The finder's "ZEB Patients" list: the office's own patients, that is every admission or
-- visit that carries an assessment record (a classification or the assessment tool's
-- findings), with the patient's master record and the admission's dates and room ("OPD"
-- or "ER" for a visit).  The finder fills nine columns from this list, so it has no
-- billing date.  Every filter that is not empty narrows the list (hospital and admission
-- number exactly, last name as the start of the name, a grave accent standing for an
-- apostrophe); with no filter at all: the patients whose classification is still valid.
CREATE PROCEDURE sp_ZEB_LoadZEBPatient
    @HospNum    varchar(20) = '',
    @LastName   varchar(50) = '',
    @IdNum      varchar(20) = ''
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Name varchar(200)
    EXEC sp_ZEB_FinderFilters_Shared @HospNum, @LastName, @IdNum, @Hosp OUTPUT, @Name OUTPUT, @Adm OUTPUT

    SELECT a.IdNum AS IDNUM, m.HospNum, COALESCE(p.AdmDate, o.AdmDate, e.AdmDate) AS AdmDate,
           m.LastName, m.FirstName, m.MiddleName,
           CASE WHEN p.IdNum IS NOT NULL THEN p.RoomID
                WHEN e.IdNum IS NOT NULL OR o.IsER = 1 THEN 'ER'
                ELSE 'OPD' END AS RoomID,
           m.ZEBNum AS ZEB,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 400) AS Address,
           COALESCE(p.DcrDate, o.DcrDate, e.DcrDate) AS DcrDate
    FROM tbZEBAssessment a
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum
    LEFT JOIN PATIENT_DATA..tbPatient2 p ON p.IdNum = a.IdNum
    LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = a.IdNum
    LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IdNum = a.IdNum
    WHERE (@Hosp = '' OR a.HospNum = @Hosp)
      AND (@Name = '' OR m.LastName LIKE @Name + '%')
      AND (@Adm = '' OR a.IdNum = @Adm)
      AND (@Hosp <> '' OR @Name <> '' OR @Adm <> ''
           OR (ISNULL(m.ZEBClassification, '') <> '' AND m.ZEBDiscountExpiry >= GETDATE()))
    ORDER BY m.LastName, m.FirstName, m.HospNum, COALESCE(p.AdmDate, o.AdmDate, e.AdmDate) DESC, a.IdNum DESC
    -- Planned for the filters actually given, so that each search uses its index.
    OPTION (RECOMPILE)
END

-- The finder's "Out Patient" list: out-patient visits (emergency-room visits have their own
-- list) with the patient's master record; the room reads "OPD".  Every filter that is not
-- empty narrows the list (hospital and admission number exactly, last name as the start
-- of the name, a grave accent standing for an apostrophe); with no filter at all the
-- finder wants today's visits.
CREATE PROCEDURE sp_ZEB_LoadOutPatient
    @HospNum    varchar(20) = '',
    @LastName   varchar(50) = '',
    @IdNum      varchar(20) = ''
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Name varchar(200), @Today datetime
    EXEC sp_ZEB_FinderFilters_Shared @HospNum, @LastName, @IdNum, @Hosp OUTPUT, @Name OUTPUT, @Adm OUTPUT
    SET @Today = CAST(CONVERT(varchar(10), GETDATE(), 101) AS datetime)

    SELECT o.IdNum AS IDNUM, m.HospNum, o.AdmDate, m.LastName, m.FirstName, m.MiddleName,
           'OPD' AS RoomID, m.ZEBNum AS ZEB,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 400) AS Address,
           o.DcrDate, o.BillingDate
    FROM PATIENT_DATA..tbOutPatient o
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum
    WHERE o.IsER = 0
      AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster e WHERE e.IdNum = o.IdNum)
      AND (@Hosp = '' OR o.HospNum = @Hosp)
      AND (@Name = '' OR REPLACE(m.LastName, '`', '''') LIKE @Name + '%')
      AND (@Adm = '' OR o.IdNum = @Adm)
      AND (@Hosp <> '' OR @Name <> '' OR @Adm <> ''
           OR (o.AdmDate >= @Today AND o.AdmDate < DATEADD(day, 1, @Today)))
    ORDER BY m.LastName, m.FirstName, m.HospNum, o.AdmDate DESC, o.IdNum DESC
    -- Planned for the filters actually given, so that each search uses its index.
    OPTION (RECOMPILE)
END

-- The finder's "In Patient" list: in-patient admissions with the patient's master record.
-- Every filter that is not empty narrows the list: the hospital number and the admission
-- number exactly, the last name as the start of the name.  With no filter at all the
-- finder wants the in-patients who are still in the hospital (not yet discharged).
-- The finder types a grave accent where a name has an apostrophe ("O`BRIEN"), so a grave
-- accent in the name filter is read as an apostrophe; LIKE wildcards typed into the name
-- are taken literally.
CREATE PROCEDURE sp_ZEB_LoadInPatient
    @HospNum    varchar(20) = '',
    @LastName   varchar(50) = '',
    @IdNum      varchar(20) = ''
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Name varchar(200)
    EXEC sp_ZEB_FinderFilters_Shared @HospNum, @LastName, @IdNum, @Hosp OUTPUT, @Name OUTPUT, @Adm OUTPUT

    SELECT p.IdNum AS IDNUM, m.HospNum, p.AdmDate, m.LastName, m.FirstName, m.MiddleName,
           p.RoomID, m.ZEBNum AS ZEB,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 400) AS Address,
           p.DcrDate, p.BillingDate
    FROM PATIENT_DATA..tbPatient2 p
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
    WHERE (@Hosp = '' OR p.HospNum = @Hosp)
      AND (@Name = '' OR REPLACE(m.LastName, '`', '''') LIKE @Name + '%')
      AND (@Adm = '' OR p.IdNum = @Adm)
      AND (@Hosp <> '' OR @Name <> '' OR @Adm <> '' OR p.DcrDate IS NULL)
    ORDER BY m.LastName, m.FirstName, m.HospNum, p.AdmDate DESC, p.IdNum DESC
    -- Planned for the filters actually given, so that each search uses its index.
    OPTION (RECOMPILE)
END

-- The finder's "ER Patients" list: emergency-room visits with the patient's master record;
-- the room reads "ER".  Every filter that is not empty narrows the list (hospital and
-- admission number exactly, last name as the start of the name, a grave accent standing
-- for an apostrophe); with no filter at all the finder wants the ER patients who are not
-- yet discharged.
CREATE PROCEDURE sp_ZEB_LoadERPatient
    @HospNum    varchar(20) = '',
    @LastName   varchar(50) = '',
    @IdNum      varchar(20) = ''
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Name varchar(200)
    EXEC sp_ZEB_FinderFilters_Shared @HospNum, @LastName, @IdNum, @Hosp OUTPUT, @Name OUTPUT, @Adm OUTPUT

    SELECT e.IdNum AS IDNUM, m.HospNum, e.AdmDate, m.LastName, m.FirstName, m.MiddleName,
           'ER' AS RoomID, m.ZEBNum AS ZEB,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 400) AS Address,
           e.DcrDate, e.BillingDate
    FROM PATIENT_DATA..tbERMaster e
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = e.HospNum
    WHERE (@Hosp = '' OR e.HospNum = @Hosp)
      AND (@Name = '' OR REPLACE(m.LastName, '`', '''') LIKE @Name + '%')
      AND (@Adm = '' OR e.IdNum = @Adm)
      AND (@Hosp <> '' OR @Name <> '' OR @Adm <> '' OR e.DcrDate IS NULL)
    ORDER BY m.LastName, m.FirstName, m.HospNum, e.AdmDate DESC, e.IdNum DESC
    -- Planned for the filters actually given, so that each search uses its index.
    OPTION (RECOMPILE)
END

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
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Name varchar(200), @Filtered bit, @Few bit, @Records int
    EXEC sp_ZEB_FinderFilters_Shared @HospNum, @LastName, @IdNum, @Hosp OUTPUT, @Name OUTPUT, @Adm OUTPUT
    SET @Filtered = CASE WHEN @Hosp <> '' OR @Name <> '' OR @Adm <> '' THEN 1 ELSE 0 END
    -- With no filter the list is every record of the patients whose classification is still
    -- valid, and the smaller side leads: the office's records, each checked against its
    -- patient, while they are fewer than the patients valid today; else those patients (the
    -- master file's expiry index), each looked up in the records.  Counting the records costs
    -- little, and the patients valid today are counted only up to that number.
    SET @Few = 0
    IF @Filtered = 0
    BEGIN
        SELECT @Records = COUNT(*) FROM tbZEBAssessment
        IF (SELECT COUNT(*) FROM (SELECT TOP (@Records) ZEBDiscountExpiry FROM PATIENT_DATA..tbMaster
                                  WHERE ZEBDiscountExpiry >= GETDATE()) v) >= @Records
            SET @Few = 1
    END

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
    -- The records listed, found through an index of what was asked: the filters given, or
    -- the valid classifications, from the smaller side.
    FROM (SELECT r.IdNum FROM tbZEBAssessment r
          INNER JOIN PATIENT_DATA..tbMaster f ON f.HospNum = r.HospNum
          WHERE @Filtered = 1
            AND (@Hosp = '' OR r.HospNum = @Hosp)
            AND (@Name = '' OR REPLACE(f.LastName, '`', '''') LIKE @Name + '%')
            AND (@Adm = '' OR r.IdNum = @Adm)
          UNION ALL
          SELECT r.IdNum FROM tbZEBAssessment r
          WHERE @Filtered = 0 AND @Few = 1
            AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbMaster v WHERE v.HospNum = r.HospNum
                        AND ISNULL(v.ZEBClassification, '') <> '' AND v.ZEBDiscountExpiry >= GETDATE())
          UNION ALL
          SELECT r.IdNum FROM tbZEBAssessment r
          WHERE @Filtered = 0 AND @Few = 0
            AND r.HospNum IN (SELECT v.HospNum FROM PATIENT_DATA..tbMaster v
                              WHERE ISNULL(v.ZEBClassification, '') <> '' AND v.ZEBDiscountExpiry >= GETDATE())) k
    -- The same joins written as CROSS JOIN with their conditions below: the embedded server
    -- then keeps this order, the records found first, where its planner would otherwise walk
    -- the whole master file in the list's order to save the sort.
    CROSS JOIN tbZEBAssessment a
    CROSS JOIN PATIENT_DATA..tbMaster m
    LEFT JOIN PATIENT_DATA..tbPatient2 p ON p.IdNum = a.IdNum
    LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = a.IdNum
    LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IdNum = a.IdNum
    WHERE a.IdNum = k.IdNum AND m.HospNum = a.HospNum
    ORDER BY m.LastName, m.FirstName, m.HospNum, COALESCE(p.AdmDate, o.AdmDate, e.AdmDate) DESC, a.IdNum DESC
    -- Planned for the filters actually given, so that only the part asked for is read.
    OPTION (RECOMPILE)
END

-- Prepares the ER census of a day for the census templates: the work table is refilled
-- with the emergency-room visits present that day (arrived by its end and not discharged
-- before it began), with the patient's name, address, age on that day and sex, the
-- visit's class, doctor and disposition, and the office's case number, classification and
-- category (the visit's own assessment record, else the patient's classification when its
-- validity covers the day).  The date comes as "mm/dd/yyyy"; one that is not a date is
-- refused.
CREATE PROCEDURE sp_ZEB_getERDailyCensus
    @CensusDate varchar(40)
AS
BEGIN
    DECLARE @Day datetime, @Next datetime
    IF ISDATE(ISNULL(@CensusDate, '')) = 0
    BEGIN
        RAISERROR('The census date "%s" is not a date.', 16, 1, @CensusDate)
        RETURN
    END
    SET @Day = CAST(CONVERT(varchar(10), CAST(@CensusDate AS datetime), 101) AS datetime)
    SET @Next = DATEADD(day, 1, @Day)

    DELETE FROM tbZEBERCensus WHERE CensusDate = @Day

    INSERT INTO tbZEBERCensus (CensusDate, IdNum, HospNum, PatientName, AdmDate, DcrDate, PatientClass,
        ZEBNum, ZEBClassification, Category, Address, Age, Sex, DoctorName, Disposition)
    SELECT @Day, e.IdNum, e.HospNum,
           RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName),
           e.AdmDate, e.DcrDate, e.PatientClassification,
           COALESCE(a.ZEBNum, m.ZEBNum),
           CASE WHEN ISNULL(a.ZEBClassification, '') <> '' THEN a.ZEBClassification
                WHEN m.ZEBDiscountValidity < @Next AND m.ZEBDiscountExpiry >= @Day THEN m.ZEBClassification
           END,
           a.Category,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 300),
           CAST(PATIENT_DATA.dbo.Compute_Age(m.BirthDate, @Day) AS varchar(10)),
           m.Sex,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName),
           e.Disposition
    -- The visits of the day, each part found through the discharge date's index: those not
    -- yet discharged and those discharged that day or later, both arrived by its end (read
    -- together as "arrived by then", every visit of the hospital's past would be read).
    FROM (SELECT IdNum FROM PATIENT_DATA..tbERMaster WHERE DcrDate IS NULL AND AdmDate < @Next
          UNION ALL
          SELECT IdNum FROM PATIENT_DATA..tbERMaster WHERE DcrDate >= @Day AND AdmDate < @Next) v
    INNER JOIN PATIENT_DATA..tbERMaster e ON e.IdNum = v.IdNum
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = e.HospNum
    LEFT JOIN tbZEBAssessment a ON a.IdNum = e.IdNum
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = e.DoctorID
END

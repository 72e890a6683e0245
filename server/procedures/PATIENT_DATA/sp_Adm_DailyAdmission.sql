-- Prepares the admission lists of a day for the report templates: the census work table is
-- refilled for that date with the in-patients admitted that day (ReportType "A") and the
-- in-patients in the hospital at the end of that day, admitted by then and not discharged
-- (ReportType "C"), each with name, address, age on admission, sex, dates, room, class,
-- account, attending doctor and disposition, and the social-service office's case number
-- and classification (the admission's own assessment record, else the patient's
-- classification when its validity covers the day).  The date comes as "mm/dd/yyyy"; one
-- that is not a date is refused.
CREATE PROCEDURE sp_Adm_DailyAdmission
    @ReportDate varchar(40)
AS
BEGIN
    DECLARE @Day datetime, @Next datetime
    IF ISDATE(ISNULL(@ReportDate, '')) = 0
    BEGIN
        RAISERROR('The report date "%s" is not a date.', 16, 1, @ReportDate)
        RETURN
    END
    SET @Day = CAST(CONVERT(varchar(10), CAST(@ReportDate AS datetime), 101) AS datetime)
    SET @Next = DATEADD(day, 1, @Day)

    DELETE FROM tbAdmCensus WHERE ReportDate = @Day AND ReportType IN ('A', 'C')

    INSERT INTO tbAdmCensus (ReportDate, ReportType, IdNum, HospNum, PatientName, Address, Age, Sex,
        AdmDate, DcrDate, RoomID, PatientClass, AccountNum, DoctorName, Disposition, ZEBNum, ZEBClassification)
    SELECT @Day, 'A', p.IdNum, p.HospNum,
           RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName),
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 300),
           ISNULL(p.Age, PATIENT_DATA.dbo.Compute_Age(m.BirthDate, p.AdmDate)), m.Sex,
           p.AdmDate, p.DcrDate, p.RoomID, p.PatientClass, p.AccountNum,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName), p.Disposition,
           COALESCE(a.ZEBNum, m.ZEBNum),
           CASE WHEN ISNULL(a.ZEBClassification, '') <> '' THEN a.ZEBClassification
                WHEN m.ZEBDiscountValidity < @Next AND m.ZEBDiscountExpiry >= @Day THEN m.ZEBClassification
           END
    FROM tbPatient2 p
    INNER JOIN tbMaster m ON m.HospNum = p.HospNum
    LEFT JOIN ZEB..tbZEBAssessment a ON a.IdNum = p.IdNum
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.DoctorID
    WHERE p.AdmDate >= @Day AND p.AdmDate < @Next

    INSERT INTO tbAdmCensus (ReportDate, ReportType, IdNum, HospNum, PatientName, Address, Age, Sex,
        AdmDate, DcrDate, RoomID, PatientClass, AccountNum, DoctorName, Disposition, ZEBNum, ZEBClassification)
    SELECT @Day, 'C', p.IdNum, p.HospNum,
           RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName),
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 300),
           ISNULL(p.Age, PATIENT_DATA.dbo.Compute_Age(m.BirthDate, p.AdmDate)), m.Sex,
           p.AdmDate, p.DcrDate, p.RoomID, p.PatientClass, p.AccountNum,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName), p.Disposition,
           COALESCE(a.ZEBNum, m.ZEBNum),
           CASE WHEN ISNULL(a.ZEBClassification, '') <> '' THEN a.ZEBClassification
                WHEN m.ZEBDiscountValidity < @Next AND m.ZEBDiscountExpiry >= @Day THEN m.ZEBClassification
           END
    FROM tbPatient2 p
    INNER JOIN tbMaster m ON m.HospNum = p.HospNum
    LEFT JOIN ZEB..tbZEBAssessment a ON a.IdNum = p.IdNum
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.DoctorID
    WHERE p.AdmDate < @Next AND (p.DcrDate IS NULL OR p.DcrDate >= @Next)
END

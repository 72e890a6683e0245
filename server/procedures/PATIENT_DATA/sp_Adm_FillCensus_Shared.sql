-- Internal, not called by the client: the census rows of one kind for a day, shared by
-- sp_Adm_DailyAdmission ("A" admitted that day, "C" in the hospital at the end of that day)
-- and sp_Adm_DailyDischarges ("D" discharged that day).  The date comes as "mm/dd/yyyy";
-- one that is not a date is refused.  The work table's rows of that date and kind are
-- refilled, each with name, address, age on admission, sex, dates, room, class, account,
-- attending doctor and disposition, and the social-service office's case number and
-- classification (the admission's own assessment record, else the patient's
-- classification when its validity covers the day).
CREATE PROCEDURE sp_Adm_FillCensus_Shared
    @ReportDate varchar(40),
    @ReportType char(1)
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

    DELETE FROM tbAdmCensus WHERE ReportDate = @Day AND ReportType = @ReportType

    INSERT INTO tbAdmCensus (ReportDate, ReportType, IdNum, HospNum, PatientName, Address, Age, Sex,
        AdmDate, DcrDate, RoomID, PatientClass, AccountNum, DoctorName, Disposition, ZEBNum, ZEBClassification)
    SELECT @Day, @ReportType, p.IdNum, p.HospNum,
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
    -- The admissions of the report, each part found through a date index: those in the
    -- hospital at the end of the day are the ones not yet discharged plus the ones
    -- discharged later, both admitted by then (read together as "admitted by then", every
    -- admission of the hospital's past would be read).
    FROM (SELECT IdNum FROM tbPatient2 WHERE @ReportType = 'A' AND AdmDate >= @Day AND AdmDate < @Next
          UNION ALL
          SELECT IdNum FROM tbPatient2 WHERE @ReportType = 'C' AND DcrDate IS NULL AND AdmDate < @Next
          UNION ALL
          SELECT IdNum FROM tbPatient2 WHERE @ReportType = 'C' AND DcrDate >= @Next AND AdmDate < @Next
          UNION ALL
          SELECT IdNum FROM tbPatient2 WHERE @ReportType = 'D' AND DcrDate >= @Day AND DcrDate < @Next) r
    INNER JOIN tbPatient2 p ON p.IdNum = r.IdNum
    INNER JOIN tbMaster m ON m.HospNum = p.HospNum
    LEFT JOIN ZEB..tbZEBAssessment a ON a.IdNum = p.IdNum
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.DoctorID
    -- Planned for the one report type asked for, so that only its parts are read.
    OPTION (RECOMPILE)
END

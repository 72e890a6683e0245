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
    FROM tbPatient2 p
    INNER JOIN tbMaster m ON m.HospNum = p.HospNum
    LEFT JOIN ZEB..tbZEBAssessment a ON a.IdNum = p.IdNum
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.DoctorID
    WHERE (@ReportType = 'A' AND p.AdmDate >= @Day AND p.AdmDate < @Next)
       OR (@ReportType = 'C' AND p.AdmDate < @Next AND (p.DcrDate IS NULL OR p.DcrDate >= @Next))
       OR (@ReportType = 'D' AND p.DcrDate >= @Day AND p.DcrDate < @Next)
    -- Planned for the one report type asked for, so that its date index is used.
    OPTION (RECOMPILE)
END

-- Prepares the in-patient data sheet of an admission for its report template: the work
-- table's row of the admission is refilled from the master record (name, address, birth
-- date and place, age on admission, sex, civil status in words, religion, occupation,
-- employer, telephone), the admission (date, room, attending doctor, class, account and
-- its company, "PERSONAL" for the patient's own account) and its history (chief
-- complaint, admitting diagnosis).  Only in-patient admissions have a data sheet; an
-- unknown one is refused.
CREATE PROCEDURE sp_Adm_PatientData
    @IdNum      varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    IF NOT EXISTS (SELECT 1 FROM tbPatient2 WHERE IdNum = @Adm)
    BEGIN
        RAISERROR('In-patient admission %s does not exist.', 16, 1, @Adm)
        RETURN
    END

    DELETE FROM tbAdmPatientDataSheet WHERE IdNum = @Adm

    INSERT INTO tbAdmPatientDataSheet (IdNum, HospNum, PatientName, Address, BirthDate, BirthPlace, Age, Sex,
        CivilStatus, Religion, Occupation, Employer, TelNum, AdmDate, RoomID, DoctorName, ChiefComplaint,
        AdmittingDiagnosis, AccountNum, Company, PatientClass, PrintedDate)
    SELECT p.IdNum, p.HospNum,
           RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName),
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 300),
           m.BirthDate, m.BirthPlace,
           ISNULL(p.Age, PATIENT_DATA.dbo.Compute_Age(m.BirthDate, p.AdmDate)), m.Sex,
           CASE m.CivilStatus WHEN '1' THEN 'SINGLE' WHEN '2' THEN 'MARRIED' WHEN '3' THEN 'WIDOW'
                              WHEN '4' THEN 'SEPARATED' WHEN '5' THEN 'DIVORCED' WHEN '6' THEN 'COMMON LAW'
                              WHEN '7' THEN 'ANNULLED' ELSE 'CHILD' END,
           r.Description, m.Occupation, m.Employer, m.TelNum, p.AdmDate, p.RoomID,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName),
           h.ChiefComplaint, h.AdmittingDiagnosis, p.AccountNum,
           CASE WHEN p.AccountNum IS NULL OR p.AccountNum = p.HospNum THEN 'PERSONAL' ELSE c.Company END,
           p.PatientClass, GETDATE()
    FROM tbPatient2 p
    INNER JOIN tbMaster m ON m.HospNum = p.HospNum
    LEFT JOIN tbPatientHistory h ON h.IdNum = p.IdNum
    LEFT JOIN BUILD_FILE..tbCoReligion r ON r.ReligionID = m.ReligionID
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.DoctorID
    LEFT JOIN BILLING..tbCompany c ON c.CompanyID = p.AccountNum
    WHERE p.IdNum = @Adm
END

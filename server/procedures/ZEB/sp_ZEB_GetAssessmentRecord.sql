-- The assessment and referral record of one admission, as the record screen loads it:
-- the patient (master record), the admission (room, attending doctor) and the office's
-- record of the admission (tags, counterpart, category, referring party, services and
-- the social worker).  Case number, start and end of validity come from the master
-- record, since they belong to the patient; Code is the patient's classification while it
-- is still valid and empty once its expiry has passed, so that the screen can say since
-- when it expired.  One row whenever the admission or visit exists; the office's columns
-- are null while it has never been assessed.  An unknown admission gives no row.
CREATE PROCEDURE sp_ZEB_GetAssessmentRecord
    @IdNum      varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20), @Hosp varchar(20), @Room varchar(10), @Doctor varchar(20)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))

    EXEC sp_ZEB_FindAdmission_Shared @Adm, @Hosp OUTPUT, @Room OUTPUT, @Doctor OUTPUT

    SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, @Adm AS IDNUM, m.ZEBNum,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName) AS DoctorName,
           @Room AS RoomID,
           m.ZEBDiscountValidity, m.ZEBDiscountExpiry,
           w.EmployeeName AS ZEBWName,
           a.NC,
           CASE WHEN m.ZEBDiscountExpiry >= GETDATE() THEN ISNULL(m.ZEBClassification, '') ELSE '' END AS Code,
           a.Remarks, a.ZEBW, a.PCSOType AS pcsotype,
           a.CategoryID AS CaseCategory, a.ParentCategoryID AS parentcategory,
           a.ReferringPartyID, a.IsCDF, a.IsPCSO, a.IsSpecial,
           a.ServiceID AS serviceid
    FROM PATIENT_DATA..tbMaster m
    LEFT JOIN tbZEBAssessment a ON a.IdNum = @Adm
    LEFT JOIN BUILD_FILE..tbCoEmployee w ON w.EmployeeID = a.ZEBW
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = @Doctor
    WHERE m.HospNum = @Hosp
END

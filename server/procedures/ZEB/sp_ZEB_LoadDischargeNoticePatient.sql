-- The clearance screen's data of an admission: the latest notice that was not revoked,
-- with the patient, the admission date, attending doctor and room, and the office's
-- clearance of the notice: who cleared it ("(code) name", as the screen writes the
-- user), when and with which remark; these three are null while the notice waits.  No row
-- when the admission has no unrevoked notice.
CREATE PROCEDURE sp_ZEB_LoadDischargeNoticePatient
    @IdNum      varchar(20)
AS
BEGIN
    DECLARE @Adm varchar(20), @Notice int
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SELECT TOP 1 @Notice = NoticeID FROM tbZEBDischargeNotice
    WHERE IdNum = @Adm AND Revoked = 0
    ORDER BY NoticeDate DESC, NoticeID DESC

    SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, n.IdNum AS IDNUM,
           COALESCE(p.AdmDate, o.AdmDate) AS AdmDate,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName) AS Doctor,
           CASE WHEN p.IdNum IS NOT NULL THEN p.RoomID WHEN o.IdNum IS NOT NULL THEN 'OPD' END AS RoomID,
           n.NoticeDate, n.OrderedDate, n.DischargeNurse, n.Remarks,
           CASE WHEN c.NoticeID IS NOT NULL THEN '(' + c.UserID + ') ' + ISNULL(e.EmployeeName, '') END AS UserId,
           c.ClearDate, c.ClearRemarks
    FROM tbZEBDischargeNotice n
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
    LEFT JOIN PATIENT_DATA..tbPatient2 p ON p.IdNum = n.IdNum
    LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IdNum = n.IdNum
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = COALESCE(p.DoctorID, o.DoctorID)
    LEFT JOIN tbZEBDischargeClearance c ON c.NoticeID = n.NoticeID
    LEFT JOIN BUILD_FILE..tbCoEmployee e ON e.EmployeeID = c.UserID
    WHERE n.NoticeID = @Notice
END

-- The discharge notice list: every notice that was not revoked, with the patient's name,
-- room, admission, discharge nurse, notice date and the office's clearance date (null
-- while not cleared); notices still waiting for clearance first, newest first.
CREATE PROCEDURE sp_ZEB_LoadDischargeNotice
AS
BEGIN
    SELECT RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName) AS PatientName,
           ISNULL(p.RoomID, '') AS RoomID, n.IdNum AS IDNUM,
           ISNULL(n.DischargeNurse, '') AS DischargeNurse, n.NoticeDate, c.ClearDate
    FROM tbZEBDischargeNotice n
    INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
    LEFT JOIN PATIENT_DATA..tbPatient2 p ON p.IdNum = n.IdNum
    LEFT JOIN tbZEBDischargeClearance c ON c.NoticeID = n.NoticeID
    WHERE n.Revoked = 0
    ORDER BY CASE WHEN c.ClearDate IS NULL THEN 0 ELSE 1 END, n.NoticeDate DESC, n.NoticeID DESC
END

-- How many discharge notices wait for the office's clearance (neither revoked nor
-- cleared), for the main window's notice poll.
CREATE PROCEDURE sp_ZEB_LoadDischargeNoticeCount
AS
BEGIN
    SELECT COUNT(*) AS recCount
    FROM tbZEBDischargeNotice n
    WHERE n.Revoked = 0
      AND NOT EXISTS (SELECT 1 FROM tbZEBDischargeClearance c WHERE c.NoticeID = n.NoticeID)
END

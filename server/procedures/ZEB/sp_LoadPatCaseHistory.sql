-- The case documentation, case status and activities kept on the admission's assessment
-- record, for the record screen's documentation tab: docs (the eighteen documentation
-- marks, "0|1|..."), the case status code and its text, the activity codes (each followed
-- by "|") and the active flag ("Y"/"N").  No row while the admission has no record, or
-- when the record belongs to another patient.
CREATE PROCEDURE sp_LoadPatCaseHistory
    @HospNum    varchar(20),
    @IdNum      varchar(20)
AS
BEGIN
    SELECT ISNULL(a.Docs, '') AS docs,
           a.CaseStatusID AS casestatus,
           s.CaseStatus AS casedesc,
           ISNULL(a.ActivityID, '') AS activityid,
           a.Active
    FROM tbZEBAssessment a
    LEFT JOIN tbZEBActive s ON s.Code = a.CaseStatusID
    WHERE a.IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
      AND a.HospNum = LTRIM(RTRIM(ISNULL(@HospNum, '')))
END

-- Prepares the admission lists of a day for the report templates: the census work table is
-- refilled for that date with the in-patients admitted that day (ReportType "A") and the
-- in-patients in the hospital at the end of that day, admitted by then and not discharged
-- (ReportType "C"), each with name, address, age on admission, sex, dates, room, class,
-- account, attending doctor and disposition, and the social-service office's case number
-- and classification (the admission's own assessment record, else the patient's
-- classification when its validity covers the day).  The date comes as "mm/dd/yyyy"; one
-- that is not a date is refused.  Both kinds are written by sp_Adm_FillCensus_Shared.
CREATE PROCEDURE sp_Adm_DailyAdmission
    @ReportDate varchar(40)
AS
BEGIN
    EXEC sp_Adm_FillCensus_Shared @ReportDate, 'A'
    EXEC sp_Adm_FillCensus_Shared @ReportDate, 'C'
END

-- Prepares the discharge list of a day for the report template: the census work table's
-- discharges of that date (ReportType "D") are refilled with the in-patients discharged
-- that day, each with name, address, age on admission, sex, dates, room, class, account,
-- attending doctor, disposition, and the social-service office's case number and
-- classification (the admission's own assessment record, else the patient's
-- classification when its validity covers the day).  The date comes as "mm/dd/yyyy"; one
-- that is not a date is refused.  The rows are written by sp_Adm_FillCensus_Shared.
CREATE PROCEDURE sp_Adm_DailyDischarges
    @ReportDate varchar(40)
AS
BEGIN
    EXEC sp_Adm_FillCensus_Shared @ReportDate, 'D'
END

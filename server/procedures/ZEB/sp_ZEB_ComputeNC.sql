-- The negotiated counterpart last recorded for the patient's out-patient or ER visit (the
-- office's NC monitoring): its discount and the hospital bill it was worked out on.  No row
-- while none was recorded.
CREATE PROCEDURE sp_ZEB_ComputeNC
    @HospNum    varchar(20)
AS
BEGIN
    SELECT TOP 1 Discount, Amount
    FROM tbZEBPatientMonitoring
    WHERE HospNum = LTRIM(RTRIM(ISNULL(@HospNum, ''))) AND IdNum LIKE '%[^0-9]%'
    ORDER BY TransDate DESC, MonitoringID DESC
END

-- Internal, not called by the client: finds an admission or visit (number already trimmed)
-- for the assessment record screen's loads (sp_ZEB_GetAssessmentRecord,
-- sp_ZEB_PayPatientInfo): its hospital number, room and attending doctor.  An in-patient
-- admission (tbPatient2) gives its room; an out-patient visit (tbOutPatient) reads "ER" when
-- it is an emergency-room visit (flagged, or also in the ER register), else "OPD"; a visit
-- only the ER register knows reads "ER".  All three stay null for an unknown number.
CREATE PROCEDURE sp_ZEB_FindAdmission_Shared
    @Adm        varchar(20),
    @Hosp       varchar(20) OUTPUT,
    @Room       varchar(10) OUTPUT,
    @Doctor     varchar(20) OUTPUT
AS
BEGIN
    SELECT @Hosp = HospNum, @Room = RoomID, @Doctor = DoctorID
    FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
    IF @Hosp IS NULL
        SELECT @Hosp = o.HospNum, @Doctor = o.DoctorID,
               @Room = CASE WHEN o.IsER = 1 OR EXISTS (SELECT 1 FROM PATIENT_DATA..tbERMaster e WHERE e.IdNum = o.IdNum)
                            THEN 'ER' ELSE 'OPD' END
        FROM PATIENT_DATA..tbOutPatient o WHERE o.IdNum = @Adm
    IF @Hosp IS NULL
        SELECT @Hosp = HospNum, @Room = 'ER', @Doctor = DoctorID
        FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm
END

-- The heading of a patient's statement of account: name, address in two lines (house and
-- barangay; town and province), the account billed and its company, admission, discharge
-- and billing dates with their times ("hh:mm:ss", 24-hour), room and its daily rate, the
-- out-patient visit that led to the admission, the attending doctor and the patient's age
-- on admission.  An admission of another patient, or an unknown one, gives no row.
CREATE PROCEDURE sp_ZEB_PatientInfoForSOA
    @HospNum    varchar(20),
    @IdNum      varchar(20)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @Owner varchar(20), @Account varchar(20)
    DECLARE @AdmDate datetime, @DcrDate datetime, @BillDate datetime, @Room varchar(10)
    DECLARE @OPD varchar(20), @Doctor varchar(20), @Age int
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))

    SELECT @Owner = HospNum, @Account = AccountNum, @AdmDate = AdmDate, @DcrDate = DcrDate,
           @BillDate = BillingDate, @Room = RoomID, @OPD = OPDIdNum, @Doctor = DoctorID, @Age = Age
    FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @Adm
    IF @Owner IS NULL
        SELECT @Owner = HospNum, @Account = AccountNum, @AdmDate = AdmDate, @DcrDate = DcrDate,
               @BillDate = BillingDate, @Room = 'OPD', @Doctor = DoctorID, @Age = Age
        FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @Adm
    IF @Owner IS NULL
        SELECT @Owner = HospNum, @Account = AccountNum, @AdmDate = AdmDate, @DcrDate = DcrDate,
               @BillDate = BillingDate, @Room = 'ER', @Doctor = DoctorID, @Age = Age
        FROM PATIENT_DATA..tbERMaster WHERE IdNum = @Adm

    SELECT RTRIM(m.LastName + ', ' + m.FirstName + ' ' + m.MiddleName) AS PatientName,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.HouseStreet)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Barangay)), ''), ''), 3, 300) AS Address1,
           SUBSTRING(ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Town)), ''), '')
                   + ISNULL(', ' + NULLIF(LTRIM(RTRIM(m.Province)), ''), ''), 3, 300) AS Address2,
           ISNULL(@Account, m.HospNum) AS AccountNum,
           ISNULL(c.Company, '') AS Company,
           @AdmDate AS AdmDate, @DcrDate AS DcrDate, @BillDate AS Billdate,
           CONVERT(varchar(8), @AdmDate, 108) AS AdmTime,
           CONVERT(varchar(8), @DcrDate, 108) AS DcrTime,
           CONVERT(varchar(8), @BillDate, 108) AS BillTime,
           @Room AS RoomID, ISNULL(r.RoomRate, 0) AS RoomRate,
           ISNULL(@OPD, '') AS OPDIdnum,
           RTRIM(d.LastName + ', ' + d.FirstName + ' ' + d.MiddleName) AS AttDr,
           ISNULL(@Age, PATIENT_DATA.dbo.Compute_Age(m.BirthDate, @AdmDate)) AS Age
    FROM PATIENT_DATA..tbMaster m
    LEFT JOIN BILLING..tbCompany c ON c.CompanyID = @Account
    LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = @Room
    LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = @Doctor
    WHERE m.HospNum = @Hosp AND @Owner = @Hosp
END

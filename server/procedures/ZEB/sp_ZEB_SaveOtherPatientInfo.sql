-- Statement B of the intake sheet's save: who referred the patient and when, the
-- supporting documents seen, the medical notes, other resources and liabilities, the
-- presenting problems ("1"/"0" marks; irregular check-up as a flag), the helping goals and
-- action taken, PhilHealth number, source of information, work status, diagnostic
-- impression, the referring party's name, the chief complaint and the diagnosis, kept per
-- patient.  The assessment tool's medical data stored beside them are left as they are; the
-- fifteen empty arguments after the diagnosis carry nothing.  A call that leaves the chief
-- complaint and diagnosis out keeps the stored ones.  An unknown patient or a referral date
-- that is not a date is refused.
CREATE PROCEDURE sp_ZEB_SaveOtherPatientInfo
    @HospNum                varchar(20),
    @ReferredBy             varchar(100),
    @DateReferred           varchar(40),
    @ReferralAddress        varchar(250),
    @DSWDSCSR               varchar(100),
    @AOCert                 varchar(100),
    @CertOfEmployment       varchar(100),
    @TreasurerMayorOffice   varchar(100),
    @BrgyClearance          varchar(100),
    @Others                 varchar(100),
    @Treatment              varchar(1000),
    @OtherMDInfo            varchar(1000),
    @Resources              varchar(1000),
    @Expenses               varchar(1000),
    @FinancialProb          varchar(50),
    @Difficulty             varchar(50),
    @Aggressiveness         varchar(50),
    @Refusal                varchar(50),
    @IrregularCheckUp       varchar(5),
    @OtherProblem           varchar(500),
    @HelpingGoals           varchar(2000),
    @ActionTaken            varchar(2000),
    @Philhealth             varchar(30),
    @InfoSource             varchar(100),
    @WorkStatus             varchar(50),
    @DiagnosticImpress      varchar(2000),
    @ReferringParty         varchar(100),
    @ChiefComplaint varchar(1000) = NULL, @Diagnosis varchar(1000) = NULL, @Reserved3  varchar(100) = '',
    @Reserved4  varchar(100) = '', @Reserved5  varchar(100) = '', @Reserved6  varchar(100) = '',
    @Reserved7  varchar(100) = '', @Reserved8  varchar(100) = '', @Reserved9  varchar(100) = '',
    @Reserved10 varchar(100) = '', @Reserved11 varchar(100) = '', @Reserved12 varchar(100) = '',
    @Reserved13 varchar(100) = '', @Reserved14 varchar(100) = '', @Reserved15 varchar(100) = '',
    @Reserved16 varchar(100) = '', @Reserved17 varchar(100) = ''
AS
BEGIN
    DECLARE @Hosp varchar(20), @Referred datetime
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    IF LTRIM(RTRIM(ISNULL(@DateReferred, ''))) <> ''
    BEGIN
        IF ISDATE(@DateReferred) = 0
        BEGIN
            RAISERROR('The referral date "%s" is not a date.', 16, 1, @DateReferred)
            RETURN
        END
        SET @Referred = CAST(@DateReferred AS datetime)
    END

    IF NOT EXISTS (SELECT 1 FROM tbZEBOtherPatientInfo WHERE HospNum = @Hosp)
        INSERT INTO tbZEBOtherPatientInfo (HospNum) VALUES (@Hosp)

    UPDATE tbZEBOtherPatientInfo
    SET ReferredBy = @ReferredBy, DateReferred = @Referred, ReferralAddress = @ReferralAddress,
        DSWDSCSR = @DSWDSCSR, AOCert = @AOCert, CertOfEmployment = @CertOfEmployment,
        TreasurerMayorOffice = @TreasurerMayorOffice, BrgyClearance = @BrgyClearance,
        Others = @Others, Treatment = @Treatment, OtherMDInfo = @OtherMDInfo,
        Resources = @Resources, Expenses = @Expenses,
        FinancialProb = CASE WHEN LTRIM(RTRIM(ISNULL(@FinancialProb, ''))) = '1' THEN '1' ELSE '0' END,
        Difficulty = CASE WHEN LTRIM(RTRIM(ISNULL(@Difficulty, ''))) = '1' THEN '1' ELSE '0' END,
        Aggressiveness = CASE WHEN LTRIM(RTRIM(ISNULL(@Aggressiveness, ''))) = '1' THEN '1' ELSE '0' END,
        Refusal = CASE WHEN LTRIM(RTRIM(ISNULL(@Refusal, ''))) = '1' THEN '1' ELSE '0' END,
        IrregularCheckUp = CASE WHEN LTRIM(RTRIM(ISNULL(@IrregularCheckUp, ''))) = '1' THEN 1 ELSE 0 END,
        OtherProblem = @OtherProblem, HelpingGoals = @HelpingGoals, ActionTaken = @ActionTaken,
        Philhealth = @Philhealth, InfoSource = @InfoSource, WorkStatus = @WorkStatus,
        DiagnosticImpress = @DiagnosticImpress, ReferringParty = @ReferringParty,
        ChiefComplaint = ISNULL(@ChiefComplaint, ChiefComplaint), Diagnosis = ISNULL(@Diagnosis, Diagnosis),
        DateModified = GETDATE()
    WHERE HospNum = @Hosp
END

-- The assessment tool's findings on an admission: main and sub classification of the
-- tool ("04"-"08", "01"-"03", or empty), the interview date and time, the worker's
-- assessment, the patient modifiers (beneficial, adverse) and the recommended
-- interventions, with who saved them and when.  They are kept on the admission's
-- assessment record, which is created when the admission has none yet (it then carries
-- no classification; the tool's case number, or the master record's, is its case
-- number).  The tool never changes the case number of an existing record.  An unknown
-- patient or admission, an admission of another patient, codes outside the tool's
-- options and an interview date that is not a date are refused.
CREATE PROCEDURE sp_ZEB_SaveAssesmentData
    @HospNum                varchar(20),
    @IdNum                  varchar(20),
    @ZEBNum                 varchar(20),
    @MainClass              varchar(5),
    @SubClass               varchar(5),
    @InterviewDate          varchar(40),
    @UserID                 varchar(20),
    @txtSWAssesment         varchar(4000),
    @Beneficial             varchar(1000),
    @Adverse                varchar(1000),
    @txtSWRecommendations   varchar(4000)
AS
BEGIN
    DECLARE @Hosp varchar(20), @Adm varchar(20), @User varchar(20)
    DECLARE @Main varchar(5), @Sub varchar(5), @Interview datetime, @Case varchar(20)
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Main = LTRIM(RTRIM(ISNULL(@MainClass, '')))
    SET @Sub = LTRIM(RTRIM(ISNULL(@SubClass, '')))
    SET @User = LTRIM(RTRIM(ISNULL(@UserID, '')))

    EXEC sp_ZEB_CheckPatient_Shared @Hosp
    EXEC sp_ZEB_CheckAdmission_Shared @Hosp, @Adm
    IF @Main NOT IN ('', '04', '05', '06', '07', '08')
    BEGIN
        RAISERROR('Main classification %s is not one of the tool''s options (04 to 08).', 16, 1, @Main)
        RETURN
    END
    IF @Sub NOT IN ('', '01', '02', '03')
    BEGIN
        RAISERROR('Sub classification %s is not one of the tool''s options (01 to 03).', 16, 1, @Sub)
        RETURN
    END
    IF LTRIM(RTRIM(ISNULL(@InterviewDate, ''))) <> ''
    BEGIN
        IF ISDATE(@InterviewDate) = 0
        BEGIN
            RAISERROR('The interview date "%s" is not a date.', 16, 1, @InterviewDate)
            RETURN
        END
        SET @Interview = CAST(@InterviewDate AS datetime)
    END
    IF @User = ''
    BEGIN
        RAISERROR('The employee code of the user saving the assessment is missing.', 16, 1)
        RETURN
    END

    IF EXISTS (SELECT 1 FROM tbZEBAssessment WHERE IdNum = @Adm)
        UPDATE tbZEBAssessment
        SET MainClass = NULLIF(@Main, ''), SubClass = NULLIF(@Sub, ''), InterviewDate = @Interview,
            txtSWAssesment = @txtSWAssesment, Beneficial = @Beneficial, Adverse = @Adverse,
            txtSWRecommendations = @txtSWRecommendations,
            ATUserID = @User, ATDateModified = GETDATE()
        WHERE IdNum = @Adm
    ELSE
    BEGIN
        SELECT @Case = ZEBNum FROM PATIENT_DATA..tbMaster WHERE HospNum = @Hosp
        IF LTRIM(RTRIM(ISNULL(@ZEBNum, ''))) <> '' AND ISNULL(@Case, '') = ''
            SET @Case = LTRIM(RTRIM(@ZEBNum))
        INSERT INTO tbZEBAssessment (IdNum, HospNum, ZEBNum, MainClass, SubClass, InterviewDate,
            txtSWAssesment, Beneficial, Adverse, txtSWRecommendations, AssessDate, UserID,
            ATUserID, ATDateModified)
        VALUES (@Adm, @Hosp, NULLIF(@Case, ''), NULLIF(@Main, ''), NULLIF(@Sub, ''), @Interview,
            @txtSWAssesment, @Beneficial, @Adverse, @txtSWRecommendations, GETDATE(), @User,
            @User, GETDATE())
    END
END

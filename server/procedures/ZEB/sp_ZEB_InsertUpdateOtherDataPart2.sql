-- The problem checklist of an admission (health condition, food and nutrition,
-- employment, economic resources, housing, others; "1" ticked, "0" not), what the ticked
-- problems are in the worker's words, and the social worker's assessment, created or
-- brought up to date.  An unknown admission, or one of another patient, is refused.
CREATE PROCEDURE sp_ZEB_InsertUpdateOtherDataPart2
    @IdNum              varchar(20),
    @HospNum            varchar(20),
    @chkHealthCondition varchar(5),
    @chkFoodNutrition   varchar(5),
    @chkEmployment      varchar(5),
    @chkEconomicRes     varchar(5),
    @chkHousing         varchar(5),
    @chkOthersProblem   varchar(5),
    @txtTextSpecified   varchar(1000),
    @txtSWAssesment     varchar(4000)
AS
BEGIN
    DECLARE @Adm varchar(20), @Hosp varchar(20)
    SET @Adm = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, '')))

    EXEC sp_ZEB_CheckAdmission_Shared @Hosp, @Adm

    IF NOT EXISTS (SELECT 1 FROM tbZEBProblemPresented WHERE IdNum = @Adm AND HospNum = @Hosp)
        INSERT INTO tbZEBProblemPresented (IdNum, HospNum) VALUES (@Adm, @Hosp)

    UPDATE tbZEBProblemPresented
    SET chkHealthCondition = CASE WHEN LTRIM(RTRIM(ISNULL(@chkHealthCondition, ''))) = '1' THEN 1 ELSE 0 END,
        chkFoodNutrition = CASE WHEN LTRIM(RTRIM(ISNULL(@chkFoodNutrition, ''))) = '1' THEN 1 ELSE 0 END,
        chkEmployment = CASE WHEN LTRIM(RTRIM(ISNULL(@chkEmployment, ''))) = '1' THEN 1 ELSE 0 END,
        chkEconomicRes = CASE WHEN LTRIM(RTRIM(ISNULL(@chkEconomicRes, ''))) = '1' THEN 1 ELSE 0 END,
        chkHousing = CASE WHEN LTRIM(RTRIM(ISNULL(@chkHousing, ''))) = '1' THEN 1 ELSE 0 END,
        chkOthersProblem = CASE WHEN LTRIM(RTRIM(ISNULL(@chkOthersProblem, ''))) = '1' THEN 1 ELSE 0 END,
        txtTextSpecified = @txtTextSpecified, txtSWAssesment = @txtSWAssesment,
        DateModified = GETDATE()
    WHERE IdNum = @Adm AND HospNum = @Hosp
END

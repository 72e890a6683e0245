-- Internal, not called by the client: reads the patient finder's three filters the way every
-- finder list (sp_ZEB_LoadInPatient, sp_ZEB_LoadOutPatient, sp_ZEB_LoadERPatient,
-- sp_ZEB_LoadZEBPatient, sp_ZEB_LoadAllServicePatient) matches them.  The hospital and
-- admission numbers come back trimmed (empty when not given); the last name comes back
-- trimmed, with a grave accent read as an apostrophe (the finder types "O`BRIEN") and the
-- LIKE wildcards it may hold escaped so that they are taken literally, ready for
-- "REPLACE(LastName, '`', '''') LIKE @Name + '%'": a name is found whether its apostrophe
-- was stored as typed or as the grave accent some screens store.
CREATE PROCEDURE sp_ZEB_FinderFilters_Shared
    @HospNum    varchar(20),
    @LastName   varchar(50),
    @IdNum      varchar(20),
    @Hosp       varchar(20) OUTPUT,
    @Name       varchar(200) OUTPUT,
    @Adm        varchar(20) OUTPUT
AS
BEGIN
    -- One statement for the three: every search of the finder passes here.
    SELECT @Hosp = LTRIM(RTRIM(ISNULL(@HospNum, ''))),
           @Adm = LTRIM(RTRIM(ISNULL(@IdNum, ''))),
           @Name = REPLACE(REPLACE(REPLACE(REPLACE(LTRIM(RTRIM(ISNULL(@LastName, ''))), '`', ''''), '[', '[[]'), '%', '[%]'), '_', '[_]')
END

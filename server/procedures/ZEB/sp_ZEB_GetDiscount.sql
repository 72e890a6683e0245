-- The in-patient discount fractions (room, procedures, supplies, medicines) of the scheme
-- row that carries the classification code, for the counterpart computation.  No row for
-- a code that is not in the scheme.
CREATE PROCEDURE sp_ZEB_GetDiscount
    @Code       varchar(10)
AS
BEGIN
    SELECT TOP 1 Room, Procedures, Supplies, Medicines
    FROM tbZEBClassification
    WHERE Code = LTRIM(RTRIM(ISNULL(@Code, '')))
    ORDER BY LEN(Type), Type
END

-- The classification scheme for its editor, one row per means class in the order of its
-- type ("A1", "A2", ..., "A10"); the editor binds the rows after its fixed column and reads
-- them by position, so the fifteen columns keep this order.  The in-patient rates are
-- Procedures/Medicines/Supplies/Room, the out-patient rates Procedures2/Medicines2/
-- Supplies2, all fractions of 1.
CREATE PROCEDURE sp_ZEB_LoadClassification
AS
BEGIN
    SELECT Code, Classification,
           ISNULL(PerCapitalIncome, '') AS PerCapitalIncome,
           ISNULL(LevelPerDependents, '') AS LevelPerDependents,
           ISNULL(PFRF, '') AS [PF/RF],
           ISNULL(OPD, '') AS OPD,
           ISNULL(IPD, '') AS IPD,
           Procedures AS IPDProcedures, Medicines AS IPDMedicines,
           Supplies AS IPDSupplies, Room AS IPDRoom,
           Procedures2 AS OPDProcedures, Medicines2 AS OPDMedicines, Supplies2 AS OPDSupplies,
           Type
    FROM tbZEBClassification
    ORDER BY LEN(Type), Type
END

-- Fills tbPARSSOA with the lines of the statement of account of an admission for the user
-- printing it (the statement template reads them by IdNum and UserID, in LineNo order); the
-- user's earlier lines for the admission are replaced.  Each line has its charges (less
-- credits), discount (on the lines and the office's discount lines), PhilHealth share,
-- HMO/company share, payment and what is left (Excess).
--   @AccountNum  ''  the whole bill
--                the primary account of a split (or the admission's own account): the whole
--                bill, less a line for what the partitions carry
--                a partition: its hospital bill share and the doctors' fees moved to it
--   @Detailed    'N' one line per Medicare category (100 room and board, 200 drugs and
--                medicines, 300 lab/x-ray/others, 400 operating room, 500 other charges),
--                one per doctor (600 on), the payments on the hospital bill (700) and the
--                partitions' part (800)
--                'Y' the same with one line per department in place of each category line
--                (its Medicare share on a line of its own, the category's number + 99, when
--                the share was recorded for the whole category)
CREATE PROCEDURE sp_PARS_LoadSOA_PHIC_SPLIT
    @IdNum      VARCHAR(20),
    @AccountNum VARCHAR(20) = '',
    @Detailed   VARCHAR(1) = 'N',
    @UserID     VARCHAR(20) = ''
AS
BEGIN
    DECLARE @HospNum VARCHAR(20), @Primary VARCHAR(20), @Scope VARCHAR(10), @Key VARCHAR(60)
    DECLARE @Fees MONEY, @OfficeFeeDiscount MONEY, @SharedPHIC MONEY, @Payments MONEY, @Partitions MONEY
    SET @IdNum = LTRIM(RTRIM(ISNULL(@IdNum, '')))
    SET @AccountNum = UPPER(LTRIM(RTRIM(ISNULL(@AccountNum, ''))))
    SET @Detailed = UPPER(LTRIM(RTRIM(ISNULL(@Detailed, ''))))
    SET @UserID = LTRIM(RTRIM(ISNULL(@UserID, '')))

    IF @IdNum <> '' AND @IdNum NOT LIKE '%[^0-9]%'
        SELECT @HospNum = HospNum, @Primary = AccountNum FROM PATIENT_DATA..tbPatient2 WHERE IdNum = @IdNum
    ELSE
    BEGIN
        SELECT @HospNum = HospNum, @Primary = AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IdNum = @IdNum
        IF @HospNum IS NULL
            SELECT @HospNum = HospNum, @Primary = AccountNum FROM PATIENT_DATA..tbERMaster WHERE IdNum = @IdNum
    END
    IF @HospNum IS NULL
    BEGIN
        RAISERROR('Admission %s is not on file.', 16, 1, @IdNum)
        RETURN
    END
    IF @Detailed NOT IN ('N', 'Y')
    BEGIN
        RAISERROR('Unknown statement form ''%s'': N summarized, Y detailed.', 16, 1, @Detailed)
        RETURN
    END
    IF @UserID = ''
    BEGIN
        RAISERROR('The employee code of the user printing the statement is missing.', 16, 1)
        RETURN
    END
    SET @Primary = UPPER(ISNULL(NULLIF(LTRIM(RTRIM(@Primary)), ''), @HospNum))
    SELECT @Primary = UPPER(AccountNum) FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND IsPrimary = 1

    SET @Scope = CASE WHEN @AccountNum = '' THEN 'ALL' WHEN @AccountNum = @Primary THEN 'PRIMARY' END
    IF @Scope IS NULL AND EXISTS (SELECT 1 FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND AccountNum = @AccountNum AND IsPrimary = 0)
        SET @Scope = 'PARTITION'
    IF @Scope IS NULL
    BEGIN
        RAISERROR('Account %s does not carry admission %s.', 16, 1, @AccountNum, @IdNum)
        RETURN
    END

    DELETE FROM tbPARSSOA WHERE IdNum = @IdNum AND UserID = @UserID

    IF @Scope = 'PARTITION'
    BEGIN
        INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
        SELECT @IdNum, @UserID, 100, 'HOSPITAL BILL', NULL, NULL, 'HOSPITAL BILL SHARE', HospBill, 0, 0, 0, 0, 0
        FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND AccountNum = @AccountNum
        INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
        SELECT @IdNum, @UserID,
               601 + (SELECT COUNT(*) FROM tbPARSAccountProfFee g
                      WHERE g.IdNum = @IdNum AND g.AccountNum = @AccountNum AND g.DoctorID < f.DoctorID),
               'PROFESSIONAL FEES', '5', 'MD',
               ISNULL(d.LastName + ', ' + d.FirstName + CASE WHEN ISNULL(d.MiddleName, '') = '' THEN '' ELSE ' ' + d.MiddleName END, f.DoctorID),
               f.Amount, 0, 0, 0, 0, 0
        FROM tbPARSAccountProfFee f
        LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = f.DoctorID
        WHERE f.IdNum = @IdNum AND f.AccountNum = @AccountNum
    END
    ELSE
    BEGIN
        SET @Key = 'SOA ' + @IdNum + ' ' + @UserID
        DELETE FROM tbBillWorkLine WHERE WorkKey = @Key
        EXEC sp_Billing_FillWorkLines @Key, @IdNum
        UPDATE tbBillWorkLine SET ItemID = ISNULL(ItemID, '') WHERE WorkKey = @Key

        IF @Detailed = 'N'
            INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
            SELECT @IdNum, @UserID,
                   CASE w.MedicareType WHEN '1' THEN 100 WHEN '2' THEN 200 WHEN '3' THEN 300 WHEN '4' THEN 400 ELSE 500 END,
                   CASE w.MedicareType WHEN '1' THEN 'ROOM AND BOARD' WHEN '2' THEN 'DRUGS AND MEDICINES'
                        WHEN '3' THEN 'LAB/X-RAY/OTHERS' WHEN '4' THEN 'OPERATING ROOM' ELSE 'CHARGES' END,
                   NULLIF(w.MedicareType, ''), NULL,
                   CASE w.MedicareType WHEN '1' THEN 'ROOM AND BOARD' WHEN '2' THEN 'DRUGS AND MEDICINES'
                        WHEN '3' THEN 'LAB/X-RAY/OTHERS' WHEN '4' THEN 'OPERATING ROOM' ELSE 'CHARGES' END,
                   SUM(w.Amount),
                   SUM(w.Discount) + ISNULL((SELECT SUM(-q.Amount) FROM tbBillWorkLine q
                                             WHERE q.WorkKey = @Key AND q.LineKind = 'Q'
                                               AND q.ItemID IN (SELECT t.RevenueID FROM tbBillWorkLine t
                                                                WHERE t.WorkKey = @Key AND t.LineKind = 'H'
                                                                  AND t.MedicareType = w.MedicareType)), 0),
                   ISNULL((SELECT SUM(s.Amount) FROM tbBillMedicareShare s
                           WHERE s.IdNum = @IdNum AND s.MedicareType = w.MedicareType AND ISNULL(s.RevenueID, '') <> 'MD'), 0),
                   ISNULL((SELECT SUM(h.HMO) FROM tbBillHMO h
                           WHERE h.IdNum = @IdNum AND h.LineType = 'H' AND ISNULL(h.MedicareType, '') = w.MedicareType), 0),
                   0, 0
            FROM tbBillWorkLine w
            WHERE w.WorkKey = @Key AND w.LineKind = 'H'
            GROUP BY w.MedicareType
        ELSE
        BEGIN
            INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
            SELECT @IdNum, @UserID,
                   CASE w.MedicareType WHEN '1' THEN 100 WHEN '2' THEN 200 WHEN '3' THEN 300 WHEN '4' THEN 400 ELSE 500 END
                   + 1 + (SELECT COUNT(DISTINCT t.RevenueID) FROM tbBillWorkLine t
                          WHERE t.WorkKey = @Key AND t.LineKind = 'H' AND t.MedicareType = w.MedicareType AND t.RevenueID < w.RevenueID),
                   CASE w.MedicareType WHEN '1' THEN 'ROOM AND BOARD' WHEN '2' THEN 'DRUGS AND MEDICINES'
                        WHEN '3' THEN 'LAB/X-RAY/OTHERS' WHEN '4' THEN 'OPERATING ROOM' ELSE 'CHARGES' END,
                   NULLIF(w.MedicareType, ''), w.RevenueID,
                   ISNULL((SELECT r.ItemName FROM BUILD_FILE..tbCoRevenueCode r WHERE r.RevenueID = w.RevenueID), w.RevenueID),
                   SUM(w.Amount),
                   SUM(w.Discount) + ISNULL((SELECT SUM(-q.Amount) FROM tbBillWorkLine q
                                             WHERE q.WorkKey = @Key AND q.LineKind = 'Q' AND q.ItemID = w.RevenueID), 0),
                   ISNULL((SELECT SUM(s.Amount) FROM tbBillMedicareShare s
                           WHERE s.IdNum = @IdNum AND s.MedicareType <> '5' AND s.RevenueID = w.RevenueID), 0),
                   ISNULL((SELECT SUM(h.HMO) FROM tbBillHMO h
                           WHERE h.IdNum = @IdNum AND h.LineType = 'H' AND h.RevenueID = w.RevenueID), 0),
                   0, 0
            FROM tbBillWorkLine w
            WHERE w.WorkKey = @Key AND w.LineKind = 'H'
            GROUP BY w.MedicareType, w.RevenueID
            INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
            SELECT @IdNum, @UserID,
                   CASE s.MedicareType WHEN '1' THEN 199 WHEN '2' THEN 299 WHEN '3' THEN 399 ELSE 499 END,
                   CASE s.MedicareType WHEN '1' THEN 'ROOM AND BOARD' WHEN '2' THEN 'DRUGS AND MEDICINES'
                        WHEN '3' THEN 'LAB/X-RAY/OTHERS' ELSE 'OPERATING ROOM' END,
                   s.MedicareType, NULL, 'PHILHEALTH', 0, 0, SUM(s.Amount), 0, 0, 0
            FROM tbBillMedicareShare s
            WHERE s.IdNum = @IdNum AND s.MedicareType IN ('1', '2', '3', '4') AND ISNULL(s.RevenueID, '') = ''
            GROUP BY s.MedicareType
        END

        SELECT @Fees = NULLIF(SUM(Amount), 0) FROM tbBillWorkLine WHERE WorkKey = @Key AND LineKind = 'F'
        SELECT @OfficeFeeDiscount = ISNULL(SUM(-Amount), 0) FROM tbBillWorkLine
        WHERE WorkKey = @Key AND LineKind = 'Q' AND ItemID = 'MD'
        SELECT @SharedPHIC = ISNULL(SUM(Amount), 0) FROM tbBillMedicareShare
        WHERE IdNum = @IdNum AND MedicareType = '5' AND ISNULL(ItemID, '') = ''
        INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
        SELECT @IdNum, @UserID,
               601 + (SELECT COUNT(DISTINCT t.ItemID) FROM tbBillWorkLine t
                      WHERE t.WorkKey = @Key AND t.LineKind = 'F' AND t.ItemID < w.ItemID),
               'PROFESSIONAL FEES', '5', 'MD',
               ISNULL(MAX(d.LastName + ', ' + d.FirstName + CASE WHEN ISNULL(d.MiddleName, '') = '' THEN '' ELSE ' ' + d.MiddleName END), w.ItemID),
               SUM(w.Amount),
               ROUND(SUM(w.Discount) + @OfficeFeeDiscount * SUM(w.Amount) / @Fees, 2),
               ROUND(ISNULL((SELECT SUM(s.Amount) FROM tbBillMedicareShare s
                             WHERE s.IdNum = @IdNum AND s.MedicareType = '5' AND s.ItemID = w.ItemID), 0)
                     + @SharedPHIC * SUM(w.Amount) / @Fees, 2),
               ISNULL((SELECT SUM(h.HMO) FROM tbBillHMO h WHERE h.IdNum = @IdNum AND h.LineType = 'P' AND h.ItemID = w.ItemID), 0),
               ISNULL((SELECT SUM(p.Amount) FROM tbBillPayment p WHERE p.IdNum = @IdNum AND p.RevenueID = 'MD' AND p.ItemID = w.ItemID), 0),
               0
        FROM tbBillWorkLine w
        LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = w.ItemID
        WHERE w.WorkKey = @Key AND w.LineKind = 'F'
        GROUP BY w.ItemID
        DELETE FROM tbBillWorkLine WHERE WorkKey = @Key

        SELECT @Payments = ISNULL(SUM(Amount), 0) FROM tbBillPayment WHERE IdNum = @IdNum AND ISNULL(RevenueID, '') <> 'MD'
        IF @Payments <> 0
            INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
            VALUES (@IdNum, @UserID, 700, 'PAYMENTS', NULL, NULL, 'PAYMENTS ON THE HOSPITAL BILL', 0, 0, 0, 0, @Payments, 0)

        SELECT @Partitions = ISNULL(SUM(Amount), 0) FROM tbPARSMultipleCompany WHERE IdNum = @IdNum AND IsPrimary = 0
        IF @Scope = 'PRIMARY' AND @Partitions <> 0
            INSERT INTO tbPARSSOA (IdNum, UserID, LineNo, GroupName, MedicareType, RevenueID, Description, Amount, Discount, PHIC, HMO, Payment, Excess)
            VALUES (@IdNum, @UserID, 800, 'OTHER ACCOUNTS', NULL, NULL, 'CARRIED BY OTHER ACCOUNTS', -@Partitions, 0, 0, 0, 0, 0)
    END

    UPDATE tbPARSSOA SET Excess = Amount - Discount - PHIC - HMO - Payment WHERE IdNum = @IdNum AND UserID = @UserID
END

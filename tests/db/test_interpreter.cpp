// The embedded server must answer the client's command texts as the hospital's server would.
#include "../TestSupport.h"
#include "db/Quote.h"
#include "db/embedded/Engine.h"
#include "db/embedded/Parser.h"
#include <QDir>
#include <cstring>
#include <sqlite3.h>

#ifndef ZEB_FIXTURES
// The macro is pasted next to the literal "/fuzz" at compile time, so a build that defines it must
// give a quoted directory.
#define ZEB_FIXTURES ""
#endif

using db::DbError;
using db::Type;

namespace {

// The schema and seed data every Interpreter test starts from, run as batches split by GO. Counts
// the tests rely on: four patients, two of them (000002 and 000004) with no ZEBClassification;
// three bill lines for RefNum 1001 summing 1500.50 - 300 + 2000 = 3200.50; two scheme codes; two
// chief complaints. sp_Billing_Save2 inserts and updates before its RAISERROR, which is what lets
// the tests see whether a failure undoes earlier work.
const char *kSchema = R"(
CREATE TABLE PATIENT_DATA..tbMaster (HospNum varchar(10) NOT NULL PRIMARY KEY, LastName varchar(50) NOT NULL,
  FirstName varchar(50), BirthDate datetime, ZEBNum varchar(20), ZEBClassification varchar(2), ZEBDiscountExpiry datetime)
GO
CREATE INDEX ixMasterLast ON PATIENT_DATA..tbMaster (LastName)
GO
CREATE TABLE BILLING..tbBillDailyBill (LineID int IDENTITY(1,1) PRIMARY KEY, RefNum varchar(20) NOT NULL,
  RevenueID varchar(2) NOT NULL, Amount money NOT NULL DEFAULT 0, TransDate datetime DEFAULT GETDATE())
GO
CREATE TABLE ZEB..tbZEBClassificationScheme (Code varchar(2) NOT NULL PRIMARY KEY, Classification varchar(50),
  Discount numeric(9,4), Active bit DEFAULT 1)
GO
CREATE TABLE BUILD_FILE..tbChiefComplaint (ChiefComplaintID int PRIMARY KEY, Description varchar(200) NOT NULL)
GO
INSERT INTO PATIENT_DATA..tbMaster VALUES ('000001', 'PEÑA', 'JUAN', '03/15/1960', 'Z-1', 'A', '12/31/2026')
INSERT INTO PATIENT_DATA..tbMaster VALUES ('000002', 'MUÑOZ', 'ANA', '02/29/2000', NULL, NULL, NULL)
INSERT INTO PATIENT_DATA..tbMaster VALUES ('000003', 'DELA CRUZ', 'JOSE', '01/01/2010', 'Z-3', 'C1', '01/01/2020')
INSERT INTO PATIENT_DATA..tbMaster VALUES ('000004', 'O''BRIEN', 'LIAM', '07/04/1955', NULL, NULL, NULL)
INSERT INTO BILLING..tbBillDailyBill (RefNum, RevenueID, Amount) VALUES ('1001', 'LB', 1500.50), ('1001', 'QF', -300), ('1001', 'RA', 2000)
INSERT INTO ZEB..tbZEBClassificationScheme (Code, Classification, Discount) VALUES ('A', 'Full pay', 0), ('C1', 'Partial', 0.25)
INSERT INTO BUILD_FILE..tbChiefComplaint VALUES (1, 'FEVER'), (2, 'COUGH')
GO
CREATE PROCEDURE ZEB..sp_Echo @a varchar(100), @b varchar(20) = 'dflt', @n int = 0 AS
  SELECT @a AS A, @b AS B, @n AS N
GO
CREATE PROCEDURE ZEB..sp_NoArgs AS SELECT COUNT(*) AS N FROM PATIENT_DATA..tbMaster
GO
CREATE PROCEDURE sp_ZEB_SavePatClassHistory_Deletion @h varchar(10) AS
  UPDATE PATIENT_DATA..tbMaster SET ZEBClassification = NULL WHERE HospNum = @h
GO
CREATE PROCEDURE BILLING..sp_Billing_Save2 @h varchar(10), @amt money AS
BEGIN
  INSERT BILLING..tbBillDailyBill (RefNum, RevenueID, Amount) VALUES (@h, 'QF', @amt)
  UPDATE PATIENT_DATA..tbMaster SET ZEBClassification = 'C2' WHERE HospNum = @h
  IF @amt < 0
    RAISERROR('Amount %s must not be negative', 16, 1, @h)
  SELECT @@ROWCOUNT AS Changed
END
)";

// Every test of the interpreter runs on the embedded store and on PostgreSQL.
class Interpreter : public ::testing::TestWithParam<bool> {
protected:
    // GetParam() picks the backend: true builds the store on PostgreSQL through the OnPostgres
    // tag, false builds the embedded one. It is called while the fixture's members are
    // initialised, not in SetUp.
    static std::unique_ptr<zebtest::TempStore> makeStore()
    {
        return GetParam() ? std::make_unique<zebtest::TempStore>(zebtest::TempStore::OnPostgres{}) : std::make_unique<zebtest::TempStore>();
    }
    // Every test starts from kSchema and a fixed clock, so GETDATE() and the GETDATE() column
    // default give 12/13/2026 08:30:00. The clock is set after the script, so only statements run
    // after SetUp see that time.
    void SetUp() override
    {
        store.script(QString::fromUtf8(kSchema));
        // The lambda is called for each clock reading, so every reading returns the same moment.
        store.conn().setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(8, 30, 0)); });
    }
    db::Recordset open(const QString &sql) { return store.conn().open(sql); }
    // Wraps an expression as "SELECT expr AS v" and expects exactly one row. For example,
    // one("LEN('')") runs "SELECT LEN('') AS v". Callers pass subqueries in parentheses so they
    // become scalar subqueries. With no row it returns a default, null Value, after the
    // expectation has already failed.
    db::Value one(const QString &expr)
    {
        db::Recordset rs = open(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS v"));
        EXPECT_EQ(rs.recordCount(), 1);
        // Field 0 is the only column, v.
        return rs.recordCount() ? rs.field(0) : db::Value();
    }
    // Returns the server's error number, or 0 when the statement runs without throwing, so a
    // statement that should have failed shows up as 0. Each failure must also carry a description
    // and leave exactly one entry in errors().
    long errorOf(const QString &sql)
    {
        try {
            store.conn().open(sql);
        } catch (const DbError &e) {
            EXPECT_FALSE(e.description().isEmpty());
            EXPECT_EQ(store.conn().errors().size(), 1u);
            return e.number();
        }
        return 0;
    }
    // holder is declared before store, so it is built first and the reference binds to a live
    // object; swapping the two declarations would bind store to an unbuilt pointer.
    std::unique_ptr<zebtest::TempStore> holder = makeStore();
    zebtest::TempStore &store = *holder;
};

// Each TEST_P runs twice; the name generator adds "Embedded" for false and "Postgres" for true to
// the test names.
INSTANTIATE_TEST_SUITE_P(Stores, Interpreter, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Postgres" : "Embedded"; });

TEST_P(Interpreter, ExpressionsFollowTheServersRules)
{
    // One expression, the text its value must show, and the type it must carry.
    struct Case {
        const char *expr;
        const char *text;
        Type type;
    };
    // Rules these cases pin down: LEN ignores trailing blanks; SUBSTRING from position 0 counts
    // that position, so length 3 yields "AB"; CONVERT to varchar without a length keeps 30
    // characters, so 40 x's become 30; smalldatetime rounds to the minute (10:20:45 goes to 10:21,
    // 10:20:29.997 goes to 10:20); 1.5 as smalldatetime is a day and a half after 01/01/1900;
    // numeric rounds half away from zero (2.675 gives 2.68, -2.5 gives -3); integer division
    // truncates toward zero; money keeps four decimals.
    const Case cases[] = {
        {"LEFT('HOSPITAL', 4)", "HOSP", Type::Text},
        {"RIGHT('HOSPITAL', 3)", "TAL", Type::Text},
        {"RIGHT('HOSPITAL', 0)", "", Type::Text},
        {"RIGHT('AB', 5)", "AB", Type::Text},
        {"LEN('ab   ')", "2", Type::Integer},
        {"LEN('')", "0", Type::Integer},
        {"SUBSTRING('ABCDEF', 0, 3)", "AB", Type::Text},
        {"'A' + NULL", "", Type::Null},
        {"'Total: ' + CONVERT(varchar, CAST(1234.5 AS money))", "Total: 1234.50", Type::Text},
        {"CONVERT(varchar, CAST(1234.5 AS money), 1)", "1,234.50", Type::Text},
        {"CONVERT(varchar(10), CAST('12/31/2026' AS datetime), 101)", "12/31/2026", Type::Text},
        {"CONVERT(varchar, CAST('01/02/2020 13:05' AS datetime))", "Jan  2 2020  1:05PM", Type::Text},
        {"LEN(CONVERT(varchar, REPLICATE('x', 40)))", "30", Type::Integer},
        {"CAST('01/02/2020' AS datetime)", "01/02/2020", Type::DateTime},
        {"CONVERT(datetime, '2020-01-02 10:30:00')", "01/02/2020 10:30:00 AM", Type::DateTime},
        {"CONVERT(datetime, '31/12/2020', 103)", "12/31/2020", Type::DateTime},
        {"CONVERT(smalldatetime, CAST('12/31/2020 10:20:45' AS datetime))", "12/31/2020 10:21:00 AM", Type::DateTime},
        {"CAST(CAST('12/31/2020 10:20:29.997' AS datetime) AS smalldatetime)", "12/31/2020 10:20:00 AM", Type::DateTime},
        {"CAST(1.5 AS smalldatetime)", "01/02/1900 12:00:00 PM", Type::DateTime},
        {"CAST(2.675 AS numeric(10,2))", "2.68", Type::Double},
        {"CAST(-2.5 AS numeric(10,0))", "-3", Type::Double},
        {"CAST('TRUE' AS bit)", "True", Type::Bool},
        {"CAST('false' AS bit)", "False", Type::Bool},
        {"CAST(-7 AS bit)", "True", Type::Bool},
        {"CAST(1.23456789 AS money)", "1.2346", Type::Currency},
        {"DATEADD(month, 1, '01/31/2021')", "02/28/2021", Type::DateTime},
        {"DATEADD(month, 1, '01/31/2024')", "02/29/2024", Type::DateTime},
        {"DATEADD(day, -1, '03/01/2024')", "02/29/2024", Type::DateTime},
        {"DATEDIFF(year, '12/31/2020', '01/01/2021')", "1", Type::Integer},
        {"DATEDIFF(day, '01/01/2021 23:59', '01/02/2021 00:01')", "1", Type::Integer},
        {"DATEDIFF(month, '01/31/2021', '02/01/2021')", "1", Type::Integer},
        {"7 / 2", "3", Type::Integer},
        {"-7 / 2", "-3", Type::Integer},
        {"7 / 2.0", "3.5", Type::Double},
        {"7 % 3", "1", Type::Integer},
        {"N'NIÑO'", "NIÑO", Type::Text},
        {"UPPER('niño')", "NIÑO", Type::Text},
        {"CASE WHEN 'peña' = 'PEÑA' THEN 1 ELSE 0 END", "1", Type::Integer},
        {"CASE WHEN 'abc  ' = 'ABC' THEN 1 ELSE 0 END", "1", Type::Integer},
        {"CASE WHEN 'muñoz' LIKE 'MUÑ%' THEN 1 ELSE 0 END", "1", Type::Integer},
        {"CASE WHEN 'B-100' LIKE '%[0-9]' THEN 1 ELSE 0 END", "1", Type::Integer},
        {"ISNULL(NULL, 'x')", "x", Type::Text},
        {"ISNULL(CAST(NULL AS datetime), '01/05/2021')", "01/05/2021", Type::DateTime},
        {"GETDATE()", "12/13/2026 8:30:00 AM", Type::DateTime},
        {"PATIENT_DATA.dbo.Compute_Age('02/29/2000', '02/28/2018')", "17", Type::Integer},
        {"PATIENT_DATA.dbo.Compute_Age('02/29/2000', '03/01/2018')", "18", Type::Integer},
        {"Build_File.dbo.fn_GetChiefComplaint(2) + ', ' + Build_File.dbo.fn_GetChiefComplaint(isnull(NULL, 0))", "COUGH, ", Type::Text},
        {"ROUND(2.345, 2)", "2.35", Type::Double},
        {"CHARINDEX('b', 'ABC')", "2", Type::Integer},
        {"REPLACE('a''b', '''', '`')", "a`b", Type::Text},
        {"REPLACE('Abcabc', 'B', 'x')", "Axcaxc", Type::Text},
        {"REPLACE('aaa', 'aa', 'b') + '|' + REPLACE('abc', '', 'x') + '|' + REPLACE('a[b]', '[', '[[]')", "ba|abc|a[[]b]", Type::Text},
        {"REPLACE('PEÑA peña', 'ñ', 'n')", "PEnA pena", Type::Text},
        {"YEAR('12/31/2026') * 100 + MONTH('12/31/2026')", "202612", Type::Integer},
        {"ISNUMERIC('12a')", "0", Type::Integer},
        {"(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE ZEBClassification IS NULL)", "2", Type::Integer},
    };
    // SCOPED_TRACE tags each failure with its expression, and catching DbError per case lets the
    // remaining cases still run.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        try {
            const db::Value v = one(QString::fromUtf8(c.expr));
            EXPECT_EQ(v.text(), QString::fromUtf8(c.text));
            // On a type mismatch the message prints the type that came back.
            EXPECT_EQ(v.type(), c.type) << db::typeName(v.type());
        } catch (const DbError &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    // A smalldatetime column keeps the minute, whatever is stored into it.
    store.conn().execute(QStringLiteral("CREATE TABLE ZEB..tbWhen (At smalldatetime)"));
    // The declared datetime variable carries 10:20:45 into the smalldatetime column, which stores
    // 10:21. The literal 08:05:29 is stored as 08:05.
    store.conn().execute(QStringLiteral("DECLARE @d datetime = '12/31/2020 10:20:45'\nINSERT INTO ZEB..tbWhen (At) VALUES (@d)\n"
                                        "INSERT INTO ZEB..tbWhen (At) VALUES ('01/02/2020 08:05:29')"));
    // ORDER BY At puts the January row first, and field() reads that first row. Style 120 shows
    // the seconds, which makes the lost seconds visible.
    EXPECT_EQ(open(QStringLiteral("SELECT CONVERT(varchar(20), At, 120) AS t FROM ZEB..tbWhen ORDER BY At")).field("t").text(),
              QStringLiteral("2020-01-02 08:05:00"));
    // MAX picks the 12/31/2020 row, rounded up to 10:21:00 when it was stored.
    EXPECT_EQ(one(QStringLiteral("(SELECT CONVERT(varchar(20), MAX(At), 120) FROM ZEB..tbWhen)")).text(), QStringLiteral("2020-12-31 10:21:00"));
}

TEST_P(Interpreter, BadValuesAndTextsAreRefusedWithTheServersNumbers)
{
    struct Case {
        const char *sql;
        // The number the client expects for that text.
        long number;
    };
    // Each refused text is paired with its error number. A few traces: 123.45 needs three digits
    // before the point and numeric(4,2) allows two, giving 8115; sp_Echo has three parameters, so
    // four arguments give 8144, none gives 201 (@a has no default), and 'x' for @n int gives 8114;
    // '0123456789ABC' is 13 characters for varchar(10), giving 8152; two values for seven columns
    // gives 213.
    const Case cases[] = {
        {"SELECT 1/0", 8134},
        {"SELECT 5 % 0", 8134},
        {"SELECT CAST('02/30/2021' AS datetime)", 241},
        {"SELECT CAST('abc' AS int)", 245},
        {"SELECT CAST('1.5' AS int)", 245},
        {"SELECT CAST('x' AS money)", 235},
        {"SELECT CAST(123.45 AS numeric(4,2))", 8115},
        {"SELECT * FROM ZEB..tbNoSuchTable", 208},
        {"SELECT NoSuchColumn FROM PATIENT_DATA..tbMaster", 207},
        {"SELECT m.LastName FROM PATIENT_DATA..tbMaster x", 4104},
        {"SELECT HospNum FROM PATIENT_DATA..tbMaster a, PATIENT_DATA..tbMaster b", 209},
        {"SELECT * FROM NOSUCHDB..tbMaster", 911},
        {"SELECT FROM WHERE", 102},
        {"SELECT 'unterminated", 105},
        {"SELECT NoSuchFunction(1)", 195},
        {"ZEB..sp_NoSuchProcedure 'a'", 2812},
        {"ZEB..sp_Echo 'a', 'b', 1, 2", 8144},
        {"ZEB..sp_Echo", 201},
        {"ZEB..sp_Echo 'a', 'b', 'x'", 8114},
        {"INSERT INTO PATIENT_DATA..tbMaster VALUES ('000001', 'DUP', 'X', NULL, NULL, NULL, NULL)", 2627},
        {"INSERT INTO PATIENT_DATA..tbMaster (HospNum) VALUES ('000099')", 515},
        {"INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, BirthDate) VALUES ('000099', 'X', '13/45/2020')", 241},
        {"INSERT INTO PATIENT_DATA..tbMaster VALUES ('000099', 'X')", 213},
        {"INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('0123456789ABC', 'X')", 8152},
        {"INSERT INTO BILLING..tbBillDailyBill (RefNum, RevenueID, Amount) VALUES ('1', 'LB', 'ten')", 235},
        {"DECLARE @x int SET @x = 'abc'", 245},
        {"SELECT @undeclared", 137},
    };
    // Each case runs on its own; the final row count of 4 shows that none of the refused INSERTs
    // left a row behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(errorOf(QString::fromUtf8(c.sql)), c.number);
    }
    // Nothing of the refused inserts was kept.
    EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster)")).toInt(), 4);
}

TEST_P(Interpreter, LiteralsComeThroughUnchanged)
{
    // Texts that look like SQL syntax, comment markers, brackets, percent signs, an empty text and
    // a line break. Each must come back exactly as written once db::quoted has made it a literal.
    const char *texts[] = {"it's", "ZEB..tbMaster", "a + b", "top 5", "begin tran", "--not a comment", "/* nor this */", "'; DROP TABLE tbMaster; --",
                           "N'x'", "[bracket]",     "100%",  "",      "multi\nline"};
    for (const char *t : texts) {
        SCOPED_TRACE(t);
        const QString text = QString::fromUtf8(t);
        // quoted wraps the text in single quotes and doubles any quote inside, so "it's" becomes
        // 'it''s'.
        EXPECT_EQ(one(db::quoted(text)).text(), text);
        // Through a procedure argument as well, without and with a blank before the first quote.
        db::Recordset rs = open(QStringLiteral("ZEB..sp_Echo") + db::quoted(text));
        // The procedure call is the name with the quoted literal joined straight on. The text
        // lands in @a, and @b keeps its default 'dflt'.
        EXPECT_EQ(rs.field("A").text(), text);
        EXPECT_EQ(rs.field("B").text(), QStringLiteral("dflt"));
    }
    // Still four patients, so the literal holding a DROP TABLE was taken only as text.
    EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster)")).toInt(), 4);
}

TEST_P(Interpreter, ProcedureCallsInEveryFormTheClientSends)
{
    struct Case {
        const char *sql;
        const char *a;
        const char *b;
        // The value expected in column N; parameters left out come back as their defaults.
        int n;
    };
    // Forms the client sends, with what they prove: a number 4 given for varchar @b comes back as
    // text "4"; '7' for int @n converts to 7; procedure names match in any letter case, with "..",
    // ".dbo." or no database; EXECUTE with named arguments may give them in any order; an empty
    // slot between commas keeps @b's default; bare words are taken as text.
    const Case cases[] = {
        {"ZEB..sp_Echo 'x', 'y'", "x", "y", 0},       {"ZEB..sp_Echo'x','y'", "x", "y", 0},
        {"ZEB..sp_Echo 'x',4,1", "x", "4", 1},        {"zeb..SP_ECHO 'x'", "x", "dflt", 0},
        {"Zeb.dbo.sp_Echo 'x', '', '7'", "x", "", 7}, {"sp_Echo 'x'", "x", "dflt", 0},
        {"EXEC ZEB..sp_Echo 'x', 'y'", "x", "y", 0},  {"EXECUTE sp_Echo @n = 3, @a = 'x'", "x", "dflt", 3},
        {"ZEB..sp_Echo 'x', , 5", "x", "dflt", 5},    {"ZEB..sp_Echo bare, word", "bare", "word", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db::Recordset rs = open(QString::fromUtf8(c.sql));
            // ASSERT_EQ ends the whole test on a missing row, so later cases do not run after one.
            ASSERT_EQ(rs.recordCount(), 1);
            // The aliases are A, B and N; reading them as a, b and n relies on field lookup
            // ignoring letter case.
            EXPECT_EQ(rs.field("a").text(), QString::fromUtf8(c.a));
            EXPECT_EQ(rs.field("b").text(), QString::fromUtf8(c.b));
            EXPECT_EQ(rs.field("n").toInt(), c.n);
        } catch (const DbError &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    // sp_NoArgs counts the seeded patients.
    EXPECT_EQ(open(QStringLiteral("ZEB..sp_NoArgs")).field("N").toInt(), 4);
    // This procedure was created without a database prefix and is called the same way. Afterwards
    // patient 000001, seeded with 'A', must have a NULL classification.
    store.conn().execute(QStringLiteral("sp_ZEB_SavePatClassHistory_Deletion '000001'"));
    EXPECT_TRUE(one(QStringLiteral("(SELECT ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = '000001')")).isNull());
}

TEST_P(Interpreter, AProcedureThatFailsPartWayLeavesNothing)
{
    try {
        // The amount '-5' makes the procedure insert and update first and then reach RAISERROR.
        store.conn().execute(QStringLiteral("BILLING..sp_Billing_Save2 '000002', '-5'"));
        ADD_FAILURE() << "the procedure should have raised its error";
    } catch (const DbError &e) {
        // A RAISERROR with a message text comes back as 50000, with %s replaced by @h.
        EXPECT_EQ(e.number(), 50000);
        EXPECT_EQ(e.description(), QStringLiteral("Amount 000002 must not be negative"));
    }
    // Neither the procedure's INSERT nor its UPDATE survived the error: no bill line for 000002,
    // and its classification is still the seeded NULL.
    EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = '000002')")).toInt(), 0);
    EXPECT_TRUE(one(QStringLiteral("(SELECT ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = '000002')")).isNull());

    // The same call with a positive amount passes the IF and returns its one row.
    db::Recordset rs = open(QStringLiteral("BILLING..sp_Billing_Save2 '000002', '12.5'"));
    EXPECT_EQ(rs.field("Changed").toInt(), 1);
    // Currency's raw value counts ten-thousandths, so 12.5 is 125000.
    EXPECT_EQ(one(QStringLiteral("(SELECT Amount FROM BILLING..tbBillDailyBill WHERE RefNum = '000002')")).toCurrency(),
              core::Currency::fromRaw(125000));
}

// Procedures calling procedures: OUTPUT values, the callee's result sets in order (an empty one
// keeps its columns), @@ROWCOUNT after the call, a variable a query finds no row for left as
// it was, an error raised in the callee undoing the caller's change, and a procedure that
// manages its own transaction.
TEST_P(Interpreter, ProceduresCallingProceduresKeepTheServersRules)
{
    auto &c = store.conn();
    // sp_Inner fills its OUTPUT parameter with a SELECT assignment and then returns a result set
    // of its own; sp_Outer reads @@ROWCOUNT right after the EXEC, so the count is that of the
    // callee's last SELECT.
    store.script(QStringLiteral(
        "CREATE PROCEDURE ZEB..sp_Inner @code varchar(2), @name varchar(50) OUTPUT AS\n"
        "  SELECT @name = Classification FROM ZEB..tbZEBClassificationScheme WHERE Code = @code\n"
        "  SELECT Code, Classification FROM ZEB..tbZEBClassificationScheme WHERE Code = @code\n"
        "GO\n"
        "CREATE PROCEDURE ZEB..sp_Outer @code varchar(2) AS\n"
        "  DECLARE @n varchar(50), @rows int\n"
        "  SET @n = 'unchanged'\n"
        "  EXEC ZEB..sp_Inner @code, @n OUTPUT\n"
        "  SET @rows = @@ROWCOUNT\n"
        "  SELECT @n AS Name, @rows AS NumRows\n"
        "GO\n"
        "CREATE PROCEDURE ZEB..sp_Refuse @why varchar(20) AS RAISERROR('Refused: %s', 16, 1, @why)\n"
        "GO\n"
        "CREATE PROCEDURE ZEB..sp_ChangeThenRefuse AS\n"
        "  UPDATE PATIENT_DATA..tbMaster SET FirstName = 'CHANGED'\n"
        "  EXEC ZEB..sp_Refuse 'no reason'\n"
        "GO\n"
        "CREATE PROCEDURE ZEB..sp_OwnTransaction AS\n"
        "  BEGIN TRAN\n"
        "  UPDATE PATIENT_DATA..tbMaster SET FirstName = 'OWN' WHERE HospNum = '000004'\n"
        "  COMMIT TRAN\n"
        "  SELECT COUNT(*) AS n FROM PATIENT_DATA..tbMaster WHERE FirstName = 'OWN'"));

    // A called procedure's RETURN ends that procedure only; each call has its own variables.
    store.script(QStringLiteral(
        "CREATE PROCEDURE ZEB..sp_Half @n int, @half int OUTPUT AS\n"
        "  DECLARE @seen int\n"
        "  SET @seen = ISNULL(@seen, 0) + 1\n"
        "  IF @n IS NULL BEGIN SET @half = -1 RETURN END\n"
        "  SET @half = @n / 2 + @seen - 1\n"
        "GO\n"
        "CREATE PROCEDURE ZEB..sp_Halves @a int AS\n"
        "  DECLARE @x int, @y int, @z int\n"
        "  EXEC ZEB..sp_Half @a, @x OUTPUT\n"
        "  EXEC ZEB..sp_Half NULL, @y OUTPUT\n"
        "  EXEC ZEB..sp_Half @x, @z OUTPUT\n"
        "  SELECT @x AS x, @y AS y, @z AS z"));
    // sp_Half declares @seen fresh on each call, so @seen is always 1 and the result is @n / 2.
    // With 9: x = 9 / 2 = 4; y = -1 because the NULL branch sets it and its RETURN ends only
    // sp_Half; z = 4 / 2 = 2, so sp_Halves carried on after the RETURN.
    db::Recordset halves = open(QStringLiteral("ZEB..sp_Halves 9"));
    EXPECT_EQ(halves.field("x").toInt(), 4);
    EXPECT_EQ(halves.field("y").toInt(), -1);
    EXPECT_EQ(halves.field("z").toInt(), 2);

    // openAll returns every result set in order: sp_Inner's set first, sp_Outer's last. 'c1' finds
    // code 'C1' because the comparison ignores letter case.
    std::vector<db::Recordset> sets = c.openAll(QStringLiteral("ZEB..sp_Outer 'c1'"));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].recordCount(), 1);
    EXPECT_EQ(sets[0].field("Classification").text(), QStringLiteral("Partial"));
    EXPECT_EQ(sets[1].field("Name").text(), QStringLiteral("Partial"));
    // @@ROWCOUNT after the EXEC is the one row of sp_Inner's final SELECT.
    EXPECT_EQ(sets[1].field("NumRows").toInt(), 1);

    // With 'ZZ' no row matches. The callee's set is empty but still has its two columns, @n keeps
    // 'unchanged', and @@ROWCOUNT is 0.
    sets = c.openAll(QStringLiteral("ZEB..sp_Outer 'ZZ'"));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].recordCount(), 0);
    ASSERT_EQ(sets[0].columnCount(), 2);
    EXPECT_EQ(sets[0].columnName(1), QStringLiteral("Classification"));
    EXPECT_EQ(sets[1].field("Name").text(), QStringLiteral("unchanged"));
    EXPECT_EQ(sets[1].field("NumRows").toInt(), 0);
    // The client keeps the first result set only.
    EXPECT_EQ(open(QStringLiteral("ZEB..sp_Outer 'A'")).field("Classification").text(), QStringLiteral("Full pay"));

    try {
        // The UPDATE runs first, then the nested procedure raises; the error must reach this call.
        c.execute(QStringLiteral("ZEB..sp_ChangeThenRefuse"));
        ADD_FAILURE() << "the callee's error did not reach the caller";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), 50000);
        EXPECT_EQ(e.description(), QStringLiteral("Refused: no reason"));
    }
    // The UPDATE that ran before the error in the callee is gone.
    EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE FirstName = 'CHANGED')")).toInt(), 0);

    // The procedure's own BEGIN TRAN and COMMIT TRAN balance: its change is visible, and the
    // connection is not left inside a transaction.
    EXPECT_EQ(open(QStringLiteral("ZEB..sp_OwnTransaction")).field("n").toInt(), 1);
    EXPECT_EQ(c.transactionDepth(), 0);
}

// A search procedure as the finder calls it: its filters worked out by a procedure it calls,
// then one query planned for the filters given. Each call is one statement for the server,
// whether the client runs the procedure (it only reads, and needs the server once) or the
// server runs it as its function (two queries).
TEST_P(Interpreter, AReadingProcedureCostsOneRoundTrip)
{
    auto &c = store.conn();
    // sp_Clean trims the code, turns NULL into an empty text and brackets '%' so it matches
    // literally; sp_Pick's WHERE then keeps every row for an empty code. sp_PickTwice is a
    // procedure that needs two queries of its own.
    store.script(QStringLiteral(
        "CREATE PROCEDURE ZEB..sp_Clean @code varchar(10), @clean varchar(20) OUTPUT, @given int OUTPUT AS\n"
        "  SELECT @clean = REPLACE(LTRIM(RTRIM(ISNULL(@code, ''))), '%', '[%]'), @given = 1\n"
        "GO\n"
        "CREATE PROCEDURE ZEB..sp_Pick @code varchar(10) = '' AS\n"
        "  DECLARE @c varchar(20), @g int\n"
        "  EXEC ZEB..sp_Clean @code, @c OUTPUT, @g OUTPUT\n"
        "  SELECT Code, Classification, @g AS Given FROM ZEB..tbZEBClassificationScheme\n"
        "  WHERE (@c = '' OR Code = @c) ORDER BY Code OPTION (RECOMPILE)\n"
        "GO\n"
        "CREATE PROCEDURE ZEB..sp_PickTwice @code varchar(10) AS\n"
        "  DECLARE @name varchar(50)\n"
        "  SELECT @name = Classification FROM ZEB..tbZEBClassificationScheme WHERE Code = @code\n"
        "  SELECT @name AS Name, COUNT(*) AS n FROM ZEB..tbZEBClassificationScheme WHERE Classification = @name"));
    // On the embedded store there is no PostgreSQL session, so the round-trip check is skipped and
    // only the rows are compared.
    db::pg::PgSession *pg = c.engine().postgres();
    const struct {
        const char *call;
        // An empty text means the call returned no rows.
        const char *rows; // each row's fields joined by '|', the rows by ';'
    } cases[] = {
        {"ZEB..sp_Pick ' c1 '", "C1|Partial|1"},
        {"ZEB..sp_Pick", "A|Full pay|1;C1|Partial|1"},
        {"ZEB..sp_Pick 'zz'", ""},
        {"ZEB..sp_Pick 'a'", "A|Full pay|1"},
        {"ZEB..sp_PickTwice 'C1'", "Partial|1"},
    };
    // ' c1 ' is trimmed and matches C1 regardless of case; no argument gives both codes; 'zz'
    // matches nothing.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.call);
        // Each call runs twice; only the second must cost exactly one round trip.
        for (int twice = 0; twice < 2; ++twice) {
            const std::uint64_t before = pg ? pg->roundTrips() : 0;
            db::Recordset rs = open(QString::fromUtf8(k.call));
            // The first call of a form finds the procedure and prepares its statement.
            if (pg && twice) {
                EXPECT_EQ(pg->roundTrips() - before, 1u);
            }
            QStringList rows;
            for (; !rs.eof(); rs.moveNext()) {
                QStringList fields;
                // Every column of the row, in result order, each shown as its text.
                for (int f = 0; f < rs.columnCount(); ++f) fields << rs.field(f).text();
                rows << fields.join(QLatin1Char('|'));
            }
            EXPECT_EQ(rows.join(QLatin1Char(';')), QString::fromUtf8(k.rows));
        }
    }
}

TEST_P(Interpreter, TransactionsCoverAllFiveDatabases)
{
    auto &c = store.conn();
    const QString countBills = QStringLiteral("(SELECT COUNT(*) FROM BILLING..tbBillDailyBill)");
    const QString classOf1 = QStringLiteral("(SELECT ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = '000001')");

    // Inside a transaction, the UPDATE and the DELETE of the QF line are followed by an INSERT of
    // code 'A', which already exists.
    c.beginTrans();
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET ZEBClassification = 'D' WHERE HospNum = '000001'"));
    c.execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE revenueid = 'QF' and refNum = '1001'"));
    // A failed statement inside the transaction leaves it open for the caller to decide.
    EXPECT_THROW(c.execute(QStringLiteral("INSERT INTO ZEB..tbZEBClassificationScheme (Code) VALUES ('A')")), DbError);
    // The failed INSERT's duplicate-key error is recorded, and the transaction stays open at depth
    // 1.
    EXPECT_EQ(c.errors().front().number, 2627);
    EXPECT_EQ(c.transactionDepth(), 1);
    // Rolling back brings back the QF line (three bills) and 000001's classification 'A'.
    c.rollbackTrans();
    EXPECT_EQ(one(countBills).toInt(), 3);
    EXPECT_EQ(one(classOf1).text(), QStringLiteral("A"));

    c.beginTrans();
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET ZEBClassification = 'D' WHERE HospNum = '000001'"));
    c.execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE revenueid = 'QF' and refNum = '1001'"));
    // The same two changes, this time committed: two bills remain and 000001 is now 'D'.
    c.commitTrans();
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(one(countBills).toInt(), 2);
    EXPECT_EQ(one(classOf1).text(), QStringLiteral("D"));

    // What a committed transaction wrote is in the file for the next workstation.
    db::embedded::EmbeddedConnection other(store.path());
    // A second connection opened on the same store path sees the committed DELETE.
    EXPECT_EQ(other.open(QStringLiteral("SELECT COUNT(*) n FROM BILLING..tbBillDailyBill")).field("n").toInt(), 2);
    // No transaction is open any more, so a further commit is refused and recorded as 3902.
    EXPECT_THROW(c.commitTrans(), DbError);
    EXPECT_EQ(c.errors().front().number, 3902);
}

TEST_P(Interpreter, ABatchThatFailsPartWayIsUndone)
{
    // The UPDATE changes every patient; then the INSERT reuses key 000001 and fails.
    EXPECT_THROW(store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = 'CHANGED'\n"
                                                     "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('000001', 'DUPLICATE')")),
                 DbError);
    // No patient keeps the UPDATE's 'CHANGED', so the whole batch was rolled back and not just the
    // failing statement.
    EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE FirstName = 'CHANGED')")).toInt(), 0);
}

TEST_P(Interpreter, StatementsTheClientSends)
{
    auto &c = store.conn();
    // Case-insensitive names in every form, and the finder's prefix search.
    db::Recordset rs = open(QStringLiteral("select HospNum, [LastName] [Last Name] from patient_data.dbo.TBMASTER "
                                           "where LastName like 'dela%' order by HospNum"));
    // Lower-case names, the dbo form and brackets all resolve. The bracketed alias with a blank
    // names the column, and 'dela%' matches 'DELA CRUZ' regardless of case, so only 000003 is
    // returned.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Last Name").text(), QStringLiteral("DELA CRUZ"));
    // The doubled quote inside the LIKE pattern stands for one quote, matching O'BRIEN.
    EXPECT_EQ(open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbMaster WHERE LastName LIKE 'O''BR%'")).recordCount(), 1);
    EXPECT_EQ(open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbMaster WHERE LastName = 'peña'")).recordCount(), 1);
    // Sorted descending, the names run PEÑA, O'BRIEN, MUÑOZ, DELA CRUZ, so TOP 2 starts with PEÑA.
    EXPECT_EQ(open(QStringLiteral("SELECT TOP 2 * FROM PATIENT_DATA..tbMaster ORDER BY LastName DESC")).field("LastName").text(),
              QStringLiteral("PEÑA"));
    // Dates compare with "mm/dd/yyyy" texts.
    EXPECT_EQ(open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE ZEBDiscountExpiry >= '06/01/2026'")).recordCount(), 1);
    // UPDATE ... FROM with a join, DELETE without FROM, INSERT without INTO.
    c.execute(QStringLiteral("UPDATE m SET ZEBClassification = s.Code FROM PATIENT_DATA..tbMaster m "
                             "INNER JOIN ZEB..tbZEBClassificationScheme s ON s.Classification = 'Partial' WHERE m.HospNum = '000002'"));
    // Of the seeded expiry dates, only 000001's 12/31/2026 is on or after 06/01/2026. The UPDATE
    // ... FROM joins 000002 to the scheme row named 'Partial' and copies its code C1.
    EXPECT_EQ(one(QStringLiteral("(SELECT ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = '000002')")).text(), QStringLiteral("C1"));
    // execute returns the number of rows changed: one QF line for RefNum 1001.
    EXPECT_EQ(c.execute(QStringLiteral("DELETE BILLING..tbBillDailyBill WHERE RevenueID = 'QF' and refNum = '1001'")), 1);
    // INSERT without INTO adds code 'B', giving three scheme rows.
    c.execute(QStringLiteral("INSERT ZEB..tbZEBClassificationScheme (Code, Classification, Discount) VALUES ('B', 'Half', 0.5)"));
    // Batches with variables, IF EXISTS and ELSE.
    rs = open(
        QStringLiteral("DECLARE @n int, @name varchar(60)\n"
                       "SELECT @n = COUNT(*) FROM ZEB..tbZEBClassificationScheme\n"
                       "IF NOT EXISTS (SELECT * FROM ZEB..tbZEBClassificationScheme WHERE Code = 'Z') SET @name = 'none' ELSE SET @name = 'some'\n"
                       "SELECT @n AS n, @name AS name"));
    // @n counts A, C1 and B. No code 'Z' exists, so the NOT EXISTS branch sets 'none'.
    EXPECT_EQ(rs.field("n").toInt(), 3);
    EXPECT_EQ(rs.field("name").text(), QStringLiteral("none"));
    // Sums, groups and money.
    rs = open(QStringLiteral("SELECT RefNum, SUM(Amount) Total, COUNT(*) Lines FROM BILLING..tbBillDailyBill GROUP BY RefNum"));
    // With the QF line deleted, 1500.50 + 2000 = 3500.50, which is 35005000 in raw
    // ten-thousandths. SUM over a money column keeps the Currency type.
    EXPECT_EQ(rs.field("Total").toCurrency(), core::Currency::fromRaw(35005000));
    EXPECT_EQ(rs.columnType(1), Type::Currency);
    // Identity and defaults.
    c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (RefNum, RevenueID) VALUES ('1002', 'MD')"));
    rs = open(QStringLiteral("SELECT LineID, Amount, TransDate FROM BILLING..tbBillDailyBill WHERE RefNum = '1002'"));
    EXPECT_EQ(rs.field("LineID").toInt(), 4);
    // The column default 0 gives a Currency equal to a default-built one.
    EXPECT_EQ(rs.field("Amount").toCurrency(), core::Currency());
    // The GETDATE() default uses the clock fixed in SetUp, and the value compares as a UTC
    // date-time.
    EXPECT_EQ(rs.field("TransDate").toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(8, 30), Qt::UTC));
}

TEST_P(Interpreter, ResultColumnsCarryTheirTypes)
{
    // One row: patient 000001 crossed with scheme C1. ISNULL of a datetime with a date text stays
    // DateTime, the numeric Discount times 100 is Double, and the bit column Active is Bool.
    db::Recordset rs =
        open(QStringLiteral("SELECT HospNum, BirthDate, ISNULL(ZEBDiscountExpiry, '01/01/1900') Expiry, GETDATE() Tdate, "
                            "CAST(0 AS money) Amt, Discount * 100 Pct, Active, LEN(LastName) L "
                            "FROM PATIENT_DATA..tbMaster m, ZEB..tbZEBClassificationScheme s WHERE m.HospNum = '000001' AND s.Code = 'C1'"));
    const Type expected[] = {Type::Text, Type::DateTime, Type::DateTime, Type::DateTime, Type::Currency, Type::Double, Type::Bool, Type::Integer};
    ASSERT_EQ(rs.columnCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rs.columnType(i), expected[i]) << rs.columnName(i).toStdString();
    // Field lookup ignores letter case, so "tdate" finds Tdate.
    EXPECT_EQ(rs.field("tdate").toDateTime().date(), QDate(2026, 12, 13));
    // C1's discount 0.25 times 100 gives 25.
    EXPECT_DOUBLE_EQ(rs.field("Pct").toDouble(), 25.0);
}

// Runs on the embedded store only, with no schema: the SELECT needs no table.
TEST(Recordset, ReadsFieldsByNameAndRefusesWhatIsNotThere)
{
    zebtest::TempStore store;
    db::Recordset rs = store.conn().open(QStringLiteral("SELECT 1 AS One, 'x' AS Two"));
    EXPECT_EQ(rs.field("one").toInt(), 1);
    // operator[] looks up by name like field(), ignoring letter case.
    EXPECT_EQ(rs["TWO"].text(), QStringLiteral("x"));
    try {
        rs.field("three");
        ADD_FAILURE();
    } catch (const DbError &e) {
        // A name the result set does not have is refused with ItemNotFound and no value is made
        // up.
        EXPECT_EQ(e.number(), db::err::ItemNotFound);
    }
    // The set has one row, so one moveNext reaches eof, and reading a field there throws.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.field("one"), DbError);
    // A command without a result set gives an empty one, not a failure.
    db::Recordset none = store.conn().open(QStringLiteral("DECLARE @x int"));
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.recordCount(), 0);
}

TEST(RecordingConnection, KeepsTheCommandsAndCanFailOneOnPurpose)
{
    zebtest::TempStore store;
    // The recording connection wraps the store's shared handle. failWhen makes any command
    // containing 'second' throw the given error instead of running.
    db::RecordingConnection rec(store.shared());
    rec.execute(QStringLiteral("CREATE TABLE ZEB..tbLog (Line varchar(50))"));
    rec.failWhen([](const QString &c) { return c.contains(QLatin1String("'second'")); },
                 db::Error{2627, QStringLiteral("test"), QStringLiteral("injected")});
    rec.execute(QStringLiteral("INSERT ZEB..tbLog VALUES ('first')"));
    // The injected error is thrown and is the one errors() then reports.
    EXPECT_THROW(rec.execute(QStringLiteral("INSERT ZEB..tbLog VALUES ('second')")), DbError);
    EXPECT_EQ(rec.errors().front().description, QStringLiteral("injected"));
    rec.execute(QStringLiteral("INSERT ZEB..tbLog VALUES ('third')"));
    // A later command that succeeds clears errors().
    EXPECT_TRUE(rec.errors().empty());
    // All four commands are recorded, including the CREATE at index 0 and the failed one at index
    // 2.
    ASSERT_EQ(rec.commands().size(), 4u);
    EXPECT_EQ(rec.commands()[2], QStringLiteral("INSERT ZEB..tbLog VALUES ('second')"));
    // Only 'first' and 'third' reached the table, so the injected failure kept 'second' out.
    EXPECT_EQ(rec.open(QStringLiteral("SELECT COUNT(*) n FROM ZEB..tbLog")).field("n").toInt(), 2);
}

TEST(Quote, TypedTextNeverLeavesItsLiteral)
{
    // quoted wraps the text in quotes and doubles the quote inside.
    EXPECT_EQ(db::quoted(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // escaped doubles each quote without adding the outer ones, so two quotes become four.
    EXPECT_EQ(db::escaped(QStringLiteral("''")), QStringLiteral("''''"));
    EXPECT_EQ(db::graveAccented(QStringLiteral("O'Brien")), QStringLiteral("O`Brien"));
    // After graveAccented no single quote is left, so quoting adds only the outer pair.
    EXPECT_EQ(db::quoted(db::graveAccented(QStringLiteral("a'b"))), QStringLiteral("'a`b'"));
}

TEST(Store, RefusesAFileThatIsNotOursAndAMissingOne)
{
    // The temporary directory and the file written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    // Opening a path that does not exist is refused, not created.
    EXPECT_THROW(db::embedded::EmbeddedConnection(dir.path() + QStringLiteral("/missing.zdb")), DbError);
    QFile f(dir.path() + QStringLiteral("/other.zdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database");
    f.close();
    // A file whose contents are not a database is refused when the connection is built.
    EXPECT_THROW(db::embedded::EmbeddedConnection(f.fileName()), DbError);
}

} // namespace

namespace {

TEST_P(Interpreter, WhatARolledBackCommandCreatedIsGoneAgain)
{
    auto &c = store.conn();
    c.beginTrans();
    // The table and the procedure are created inside the transaction, and the procedure can be
    // called before the rollback.
    c.execute(QStringLiteral("CREATE TABLE ZEB..tbScratch (x int)"));
    c.execute(QStringLiteral("CREATE PROCEDURE ZEB..sp_Scratch AS SELECT 1 AS one"));
    EXPECT_EQ(open(QStringLiteral("ZEB..sp_Scratch")).field("one").toInt(), 1);
    c.rollbackTrans();
    // After the rollback both are gone: the table gives 208 and the procedure gives 2812.
    EXPECT_EQ(errorOf(QStringLiteral("SELECT * FROM ZEB..tbScratch")), 208);
    EXPECT_EQ(errorOf(QStringLiteral("ZEB..sp_Scratch")), 2812);
    // And a failing batch takes its table with it.
    EXPECT_THROW(c.execute(QStringLiteral("CREATE TABLE ZEB..tbScratch2 (x int)\nSELECT 1/0")), DbError);
    // The batch created tbScratch2 and then divided by zero; the rollback of the batch removed the
    // table too.
    EXPECT_EQ(errorOf(QStringLiteral("SELECT * FROM ZEB..tbScratch2")), 208);
}

// Inside the caller's transaction, a command that fails takes back all it changed and nothing
// the transaction did before it: whether its change is one last statement or several.
TEST_P(Interpreter, ACommandThatFailsInsideATransactionTakesBackOnlyItself)
{
    auto &c = store.conn();
    // sp_SetOrAdd updates an existing code or inserts a new one. Either way its only change is its
    // last statement, which is the case the end of the test checks.
    c.execute(QStringLiteral(
        "CREATE PROCEDURE ZEB..sp_SetOrAdd @code varchar(2), @name varchar(100) AS\n"
        "IF EXISTS (SELECT 1 FROM ZEB..tbZEBClassificationScheme WHERE Code = @code)\n"
        "  UPDATE ZEB..tbZEBClassificationScheme SET Classification = @name WHERE Code = @code\n"
        "ELSE\n"
        "  INSERT INTO ZEB..tbZEBClassificationScheme (Code, Classification) VALUES (@code, @name)"));
    // 100000 does not fit the caller's tinyint (0 to 255), so the error comes when the OUTPUT
    // value is handed back, after the UPDATE has already run.
    c.execute(QStringLiteral("CREATE PROCEDURE ZEB..sp_CountThenMark @n int OUTPUT AS\n"
                             "SET @n = 100000\n"
                             "UPDATE PATIENT_DATA..tbMaster SET FirstName = 'CHANGED'"));
    // The CASE divides by zero only on row 000003, so rows before it may already have been changed
    // when the error comes.
    c.execute(QStringLiteral("CREATE PROCEDURE ZEB..sp_MarkAll AS\n"
                             "UPDATE PATIENT_DATA..tbMaster SET FirstName = CASE WHEN HospNum = '000003' THEN CONVERT(varchar(50), 1/0) ELSE 'CHANGED' END"));
    const struct {
        const char *command;
        long error;
    } cases[] = {
        // One statement that fails on its third row.
        {"UPDATE PATIENT_DATA..tbMaster SET FirstName = CASE WHEN HospNum = '000003' THEN CONVERT(varchar(50), 1/0) ELSE 'CHANGED' END", 8134},
        {"ZEB..sp_MarkAll", 8134},
        // Its one change is the last thing it does, and that fails (a key already there).
        {"INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('000001', 'X', 'CHANGED')", 2627},
        // Two changes, the second fails.
        {"UPDATE PATIENT_DATA..tbMaster SET FirstName = 'CHANGED'\nINSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('000001', 'X')", 2627},
        // A change, then an error raised or met after it.
        {"UPDATE PATIENT_DATA..tbMaster SET FirstName = 'CHANGED'\nSELECT CONVERT(int, 'x')", 245},
        {"BILLING..sp_Billing_Save2 '000002', '-5'", 50000},
        // A change, then an OUTPUT value that does not fit the caller's variable.
        {"DECLARE @t tinyint\nEXEC ZEB..sp_CountThenMark @t OUTPUT", 8115},
        // A change in a loop that fails on its second round.
        {"DECLARE @i int = 0\nWHILE @i < 2 BEGIN\n UPDATE PATIENT_DATA..tbMaster SET FirstName = CASE WHEN @i = 1 THEN CONVERT(varchar(50), 1/0) ELSE 'CHANGED' END\n"
         " SET @i = @i + 1\nEND",
         8134},
    };
    // Counts patients marked 'CHANGED'; after each failed command it must be 0.
    const QString changed = QStringLiteral("(SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE FirstName = 'CHANGED')");
    // Counts bill lines; it stays 3 when sp_Billing_Save2's INSERT is taken back.
    const QString bills = QStringLiteral("(SELECT COUNT(*) FROM BILLING..tbBillDailyBill)");
    // Each case opens a transaction and deletes complaint 2 first, as the earlier work that must
    // survive. It then checks the failed command left depth 1, no CHANGED rows, three bills and
    // one complaint. The rollback brings complaint 2 back for the next case.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.command);
        c.beginTrans();
        c.execute(QStringLiteral("DELETE FROM BUILD_FILE..tbChiefComplaint WHERE ChiefComplaintID = 2"));
        try {
            c.execute(QString::fromUtf8(k.command));
            ADD_FAILURE() << "the command should have failed";
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), k.error) << qPrintable(e.description());
        }
        EXPECT_EQ(c.transactionDepth(), 1);
        EXPECT_EQ(one(changed).toInt(), 0);
        EXPECT_EQ(one(bills).toInt(), 3);
        EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM BUILD_FILE..tbChiefComplaint)")).toInt(), 1); // what came before stays
        c.rollbackTrans();
    }
    // A save whose one change is its last step: a failure leaves the transaction as it was, and
    // the same save that fits goes on in the same transaction.
    c.beginTrans();
    c.execute(QStringLiteral("ZEB..sp_SetOrAdd 'C1', 'Partial, renamed'"));
    // On a server, such a command takes its savepoint and releases it in the same round trip.
    if (db::pg::PgSession *pg = c.engine().postgres()) {
        // Run once so the server has prepared it; the count that follows then includes no prepare.
        const QString update = QStringLiteral("UPDATE ZEB..tbZEBClassificationScheme SET Classification = 'Partial, renamed' WHERE Code = 'C1'");
        c.execute(update); // prepared on the server the first time
        const std::uint64_t before = pg->roundTrips();
        c.execute(QStringLiteral("ZEB..sp_SetOrAdd 'C1', 'Partial, renamed'"));
        c.execute(update);
        // Two commands, two round trips: the procedure's savepoint is taken and released inside
        // its single trip.
        EXPECT_EQ(pg->roundTrips() - before, 2u);
    }
    // 60 x's fit @name varchar(100) but not the 50-character Classification column. C9 does not
    // exist, so the INSERT branch fails with 8152.
    EXPECT_THROW(c.execute(QStringLiteral("ZEB..sp_SetOrAdd 'C9', '%1'").arg(QString(60, QLatin1Char('x')))), DbError);
    EXPECT_EQ(c.errors().front().number, 8152);
    // The same transaction continues: with a name that fits, C9 is inserted and committed along
    // with the renamed C1.
    c.execute(QStringLiteral("ZEB..sp_SetOrAdd 'C9', 'C9'"));
    c.commitTrans();
    db::Recordset rs = open(QStringLiteral("SELECT Code, Classification FROM ZEB..tbZEBClassificationScheme ORDER BY Code"));
    // Ordered by code: A, then C1 with the name set before the failure, then C9.
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field("Classification").text(), QStringLiteral("Full pay"));
    rs.moveNext();
    EXPECT_EQ(rs.field("Classification").text(), QStringLiteral("Partial, renamed"));
    rs.moveNext();
    EXPECT_EQ(rs.field("Code").text(), QStringLiteral("C9"));
}

// On a server, a statement the server cannot even prepare (its table dropped by another
// workstation) fails alone: the caller's transaction goes on.
TEST_P(Interpreter, AStatementTheServerCannotPrepareLeavesTheTransactionUsable)
{
    auto &c = store.conn();
    db::pg::PgSession *pg = c.engine().postgres();
    // The rest of the test needs a separate server session to drop the table behind this
    // connection's back.
    if (!pg) return; // the embedded store prepares what it compiles
    c.execute(QStringLiteral("CREATE TABLE ZEB..tbGone (Code varchar(2))"));
    // A second session drops the table by its name on the server, so this connection still holds
    // its earlier prepare of the table.
    db::pg::PgSession(store.path()).run(QStringLiteral("DROP TABLE zeb.tbgone"));
    c.beginTrans();
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = 'KEPT' WHERE HospNum = '000001'"));
    try {
        c.execute(QStringLiteral("UPDATE ZEB..tbGone SET Code = 'x'"));
        ADD_FAILURE() << "the server has no such table";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), 208) << qPrintable(e.description());
    }
    // The commit succeeds and keeps the UPDATE made before the failed statement.
    c.commitTrans();
    EXPECT_EQ(one(QStringLiteral("(SELECT FirstName FROM PATIENT_DATA..tbMaster WHERE HospNum = '000001')")).text(), QStringLiteral("KEPT"));
}

// Texts that differ in letter case or trailing blanks only are one group, as the server
// compares them; what the group shows is one of its texts.
TEST_P(Interpreter, TextsAreGroupedAsTheServerComparesThem)
{
    auto &c = store.conn();
    c.execute(QStringLiteral("CREATE TABLE ZEB..tbNames (Name varchar(20), Ward varchar(5), Amount int)"));
    // Three spellings of one name, differing only in case and trailing blanks, with amounts 1, 2
    // and 4, plus Cruz with 8.
    c.execute(QStringLiteral("INSERT INTO ZEB..tbNames VALUES ('Peña', 'a', 1), ('PEÑA  ', 'A', 2), ('peña', 'b', 4), ('Cruz', 'b', 8)"));
    db::Recordset rs = open(QStringLiteral(
        "SELECT UPPER(RTRIM(Name)) AS k, COUNT(*) AS n, SUM(Amount) AS total, "
        "(SELECT COUNT(*) FROM ZEB..tbNames i WHERE i.Name = o.Name) AS alike "
        "FROM ZEB..tbNames o WHERE Name <> 'nobody' GROUP BY Name HAVING COUNT(*) > 0 ORDER BY Name"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << QStringLiteral("%1 %2 %3 %4").arg(rs.field("k").text(), rs.field("n").text(), rs.field("total").text(), rs.field("alike").text());
    // The three Peña rows form one group with count 3 and total 1 + 2 + 4 = 7. The correlated
    // count also finds all three, since i.Name = o.Name uses the same comparison.
    EXPECT_EQ(rows.join(QLatin1Char(';')), QStringLiteral("CRUZ 1 8 1;PEÑA 3 7 3"));
    rs = open(QStringLiteral("SELECT UPPER(Ward) AS w, COUNT(*) AS n FROM ZEB..tbNames GROUP BY Ward, Name HAVING Name = 'PENA' OR Name = 'peña' ORDER BY 1"));
    rows.clear();
    for (; !rs.eof(); rs.moveNext()) rows << rs.field("w").text() + QLatin1Char(' ') + rs.field("n").text();
    // 'PENA' has no Ñ and matches nothing, while 'peña' matches every spelling. Ward 'a' and 'A'
    // fall into one group of 2 and ward 'b' gives one row; Cruz is left out by HAVING.
    EXPECT_EQ(rows.join(QLatin1Char(';')), QStringLiteral("A 2;B 1"));
    // Grouped by an expression that the list shows, literals and all, and ordered by it again.
    rs = open(QStringLiteral("SELECT CASE WHEN Amount > 3 THEN 'big' ELSE 'small' END AS size, COUNT(*) AS n FROM ZEB..tbNames "
                             "GROUP BY CASE WHEN Amount > 3 THEN 'big' ELSE 'small' END ORDER BY CASE WHEN Amount > 3 THEN 'big' ELSE 'small' END DESC"));
    rows.clear();
    for (; !rs.eof(); rs.moveNext()) rows << rs.field("size").text() + QLatin1Char(' ') + rs.field("n").text();
    // Amounts 1 and 2 are small and 4 and 8 are big, two each. Descending by the CASE text puts
    // 'small' before 'big'.
    EXPECT_EQ(rows.join(QLatin1Char(';')), QStringLiteral("small 2;big 2"));
    // DISTINCT likewise.
    EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM (SELECT DISTINCT Name, Ward FROM ZEB..tbNames) d)")).toInt(), 3);
    // Amount < 8 leaves only Peña rows. DISTINCT keeps one of their spellings, so the test
    // compares it trimmed and upper-cased.
    rs = open(QStringLiteral("SELECT DISTINCT Name FROM ZEB..tbNames WHERE Amount < 8 ORDER BY Name"));
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Name").text().trimmed().toUpper(), QStringLiteral("PEÑA"));
    // Both wards have two rows, so the distinct counts are just {2}.
    EXPECT_EQ(one(QStringLiteral("(SELECT COUNT(*) FROM (SELECT DISTINCT COUNT(*) AS n FROM ZEB..tbNames GROUP BY Ward) d)")).toInt(), 1);
}

// Values made of variables by the text functions alone are worked out without the store: they
// must come out exactly as the store's own functions give them.
TEST_P(Interpreter, TextFunctionsOfVariablesComeOutAsTheStoreGivesThem)
{
    // @a has leading and trailing blanks plus grave, bracket, underscore and percent characters;
    // @u is a padded nvarchar with Ñ; @z is NULL. @v receives each result.
    const QString vars = QStringLiteral("DECLARE @a varchar(50) = '  x`Y[z]_X%  ', @u nvarchar(50) = N' Peña Ñ ', @n int = 42, @z varchar(10) = NULL, "
                                        "@v nvarchar(200)\n");
    // Expressions built only from text functions of text variables. They must give the same answer
    // worked out without the store as the store gives when it runs them inside a query.
    const char *worked[] = {
        "LTRIM(RTRIM(@a))", "RTRIM(@a)", "LTRIM(@u)", "UPPER(@u)", "LOWER(@a)", "REVERSE(@u)", "REPLACE(@a, 'x', 'q')",
        "REPLACE(@u, 'ñ', 'NY')", "REPLACE(@a, '', 'q')", "REPLACE(@z, 'a', 'b')", "ISNULL(@z, 'none')", "ISNULL(@a, 'none')",
        "REPLACE(REPLACE(REPLACE(REPLACE(LTRIM(RTRIM(ISNULL(@a, ''))), '`', ''''), '[', '[[]'), '%', '[%]'), '_', '[_]')",
    };
    // Text functions of an int variable, which the store has to convert.
    const char *byTheStore[] = {"LTRIM(@n)", "ISNULL(@n, 0)", "REPLACE(@n, '4', 'x')"};
    // A second store of the same kind, used only for the results worked out without the store; its
    // prepared statements are inspected below.
    std::unique_ptr<zebtest::TempStore> aloneHolder = makeStore();
    zebtest::TempStore &alone = *aloneHolder;
    alone.script(QString::fromUtf8(kSchema));
    // Returns the v column's text, or "error N" when the statement throws, so failures are
    // compared as well.
    auto value = [&](db::embedded::EmbeddedConnection &c, const QString &text) {
        try {
            return c.open(text).field("v").text();
        } catch (const DbError &e) {
            return QStringLiteral("error %1").arg(e.number());
        }
    };
    // Three ways to evaluate e must agree: SET on its own; a SELECT assignment that also sets @n;
    // and a SELECT assignment over one table row, run on the main store.
    auto compare = [&](const char *e, db::embedded::EmbeddedConnection &c) {
        SCOPED_TRACE(e);
        const QString x = QString::fromUtf8(e);
        const QString here = value(c, vars + QStringLiteral("SET @v = %1\nSELECT @v AS v").arg(x));
        EXPECT_EQ(value(c, vars + QStringLiteral("SELECT @v = %1, @n = 7\nSELECT @v AS v").arg(x)), here);
        const QString there =
            value(store.conn(), vars + QStringLiteral("SELECT @v = %1 FROM BUILD_FILE..tbChiefComplaint WHERE ChiefComplaintID = 1\nSELECT @v AS v").arg(x));
        EXPECT_EQ(here, there);
    };
    for (const char *e : worked) compare(e, alone.conn());
    // None of those went through the store.
    if (sqlite3 *h = alone.conn().engine().handle()) {
        // sqlite3_next_stmt walks every statement still prepared on the handle; a text containing
        // "tsql_" marks an expression that went to the store. When the engine has no SQLite
        // handle, the check is skipped.
        for (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
            EXPECT_EQ(std::strstr(sqlite3_sql(st), "tsql_"), nullptr) << sqlite3_sql(st);
    }
    // A text function of a number is the store's to convert.
    for (const char *e : byTheStore) compare(e, store.conn());
    // REPLACE of the int 42 turns it into text first, so '4' becomes 'x' and the result is "x2".
    EXPECT_EQ(value(store.conn(), vars + QStringLiteral("SET @v = REPLACE(@n, '4', 'x')\nSELECT @v AS v")), QStringLiteral("x2"));
}

TEST_P(Interpreter, DeepNestingIsRefusedNotFollowed)
{
    // 5000 nested parentheses and 5000 unary minus signs must both stop with 191 instead of being
    // followed to the end.
    const QString deep = QStringLiteral("SELECT ") + QString(5000, QLatin1Char('(')) + QStringLiteral("1") + QString(5000, QLatin1Char(')'));
    EXPECT_EQ(errorOf(deep), 191);
    EXPECT_EQ(errorOf(QStringLiteral("SELECT ") + QStringLiteral("- ").repeated(5000) + QStringLiteral("1")), 191);
}

} // namespace

namespace {

// Inputs the fuzzer once crashed the server with; each must now be refused cleanly.
TEST_P(Interpreter, FuzzFindingsAreRefusedCleanly)
{
    // The two literals join at compile time into one directory path.
    QDir dir(QStringLiteral(ZEB_FIXTURES "/fuzz"));
    const QStringList files = dir.entryList(QDir::Files);
    // An empty or missing directory fails the test here; otherwise the loop would check nothing
    // and pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &f : files) {
        SCOPED_TRACE(f.toStdString());
        QFile in(dir.filePath(f));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // Every input must give a nonzero error, and errorOf also requires a description and
        // exactly one recorded error.
        EXPECT_NE(errorOf(QString::fromUtf8(in.readAll())), 0);
    }
    const QString chain = QStringLiteral("SELECT 1") + QStringLiteral(" + 1").repeated(5000);
    // A flat chain of 5000 additions still nests too deeply and gives 191.
    EXPECT_EQ(errorOf(chain), 191);
    // 150 additions are within the limit: 1 plus 150 ones is 151.
    EXPECT_EQ(one(QStringLiteral("1") + QStringLiteral(" + 1").repeated(150)).toInt(), 151);
}

} // namespace

namespace {

TEST_P(Interpreter, DerivedTablesAreReadByTheirColumnNames)
{
    db::Recordset rs =
        open(QStringLiteral("SELECT t.RevenueID, t.n, t.Total FROM (SELECT RevenueID, COUNT(*) AS n, SUM(Amount) Total FROM BILLING..tbBillDailyBill "
                            "GROUP BY RevenueID) t WHERE t.n = 1 ORDER BY t.RevenueID"));
    // Each revenue code has one line, so all three groups pass t.n = 1; ordered by code, LB comes
    // first.
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.field("RevenueID").text(), QStringLiteral("LB"));
    // LB's single line is 1500.50, which is 15005000 in raw ten-thousandths.
    EXPECT_EQ(rs.field("Total").toCurrency(), core::Currency::fromRaw(15005000));
    // A derived table with no FROM still gives its columns the names the outer query reads.
    EXPECT_EQ(open(QStringLiteral("SELECT p.c, p.i FROM (SELECT 'XR' AS c, 1 AS i) AS p")).field("c").text(), QStringLiteral("XR"));
}

} // namespace

namespace {

TEST_P(Interpreter, RecompileWritesTheVariablesIntoTheStatement)
{
    // The same answers with and without the hint; the hint only changes how the store plans it.
    const char *query =
        "DECLARE @Hosp varchar(10), @Name varchar(50)\nSET @Hosp = ''\nSET @Name = 'PE'\n"
        "SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE (@Hosp = '' OR HospNum = @Hosp) AND (@Name = '' OR LastName LIKE @Name + '%')";
    // @Hosp is empty, so the first filter keeps every row, and 'PE%' matches only PEÑA, giving
    // 000001.
    EXPECT_EQ(open(QString::fromUtf8(query)).field(0).text(), QStringLiteral("000001"));
    // Adding OPTION (RECOMPILE) must give the same row.
    EXPECT_EQ(open(QString::fromUtf8(query) + QStringLiteral(" OPTION (RECOMPILE)")).field(0).text(), QStringLiteral("000001"));
    store.conn().execute(QStringLiteral("CREATE TABLE ZEB..tbPicked (HospNum varchar(10))"));
    store.conn().execute(
        QStringLiteral("DECLARE @Kind char(1)\nSET @Kind = 'C'\nINSERT INTO ZEB..tbPicked (HospNum) SELECT HospNum FROM PATIENT_DATA..tbMaster "
                       "WHERE (@Kind = 'A' AND HospNum = '000001') OR (@Kind = 'C' AND ZEBClassification = 'C1') OPTION (RECOMPILE)"));
    db::Recordset rs = open(QStringLiteral("SELECT HospNum FROM ZEB..tbPicked"));
    ASSERT_EQ(rs.recordCount(), 1);
    // @Kind 'C' enables only the classification branch, and only 000003 is C1.
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("000003"));
}

} // namespace

namespace {

// Runs on the embedded store only. The procedure is created without a database and called with the
// ZEB.. prefix.
TEST(Procedures, AnArgumentLongerThanItsParameterIsRefusedNotCut)
{
    zebtest::TempStore store;
    store.script(QStringLiteral("CREATE TABLE ZEB..tbT (Code varchar(5))\nGO\n"
                                "CREATE PROCEDURE sp_ZEB_Keep @Code varchar(5) AS BEGIN INSERT ZEB..tbT VALUES (@Code) END"));
    // Five characters fit varchar(5) exactly.
    EXPECT_NO_THROW(store.conn().execute(QStringLiteral("ZEB..sp_ZEB_Keep 'ABCDE'")));
    try {
        store.conn().execute(QStringLiteral("ZEB..sp_ZEB_Keep 'ABCDEF'"));
        ADD_FAILURE() << "a six-character argument was taken by a five-character parameter";
    } catch (const db::DbError &e) {
        // Six characters are refused with 8152 and a message naming the parameter, the procedure
        // and the limit; nothing is cut to fit.
        EXPECT_EQ(e.number(), 8152);
        EXPECT_EQ(e.description(), QStringLiteral("String or binary data would be truncated: the value for parameter '@Code' of procedure "
                                                  "'sp_ZEB_Keep' is longer than its 5 characters."));
    }
    // Only the five-character call inserted a row.
    EXPECT_EQ(store.conn().open(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbT")).field(0).toInt(), 1);
    // The length a box may take comes from the same schema.
    EXPECT_EQ(store.conn().textLength(QStringLiteral("ZEB..tbT"), QStringLiteral("code")), 5);
    // The column name matches regardless of case, and a column the table lacks gives length 0.
    EXPECT_EQ(store.conn().textLength(QStringLiteral("ZEB..tbT"), QStringLiteral("Nothing")), 0);
}

} // namespace

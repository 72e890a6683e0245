// Kept plans: texts that differ only in their literal values share one compiled plan, and a
// statement planned for its variables' values keeps one form for each shape the values give.
// Nothing of this may change a result, a type or an error.
#include "../TestSupport.h"
#include "db/embedded/Convert.h"
#include "db/embedded/Engine.h"
#include <cstring>

using db::DbError;

namespace {

const char *kSchema = R"(
CREATE TABLE ZEB..tbP (HospNum varchar(10) NOT NULL PRIMARY KEY, LastName varchar(20) NOT NULL, IdNum varchar(10),
  Adm datetime, Balance money, Code char(4), Qty int, Big bigint, Note nvarchar(10))
GO
CREATE INDEX ixP_LastName ON ZEB..tbP (LastName)
GO
INSERT INTO ZEB..tbP VALUES ('0001', 'SANTOS', '501', '01/02/2026', 10.5, 'A', 1, 1, N'uno')
INSERT INTO ZEB..tbP VALUES ('0002', 'SANTIAGO', '502', '02/03/2026', 20, 'B', 2, 2, N'dos')
INSERT INTO ZEB..tbP VALUES ('0003', 'REYES', NULL, NULL, NULL, NULL, NULL, NULL, NULL)
INSERT INTO ZEB..tbP VALUES ('0004', 'O''BRIEN', '504', '04/05/2026', 0, 'D', 4, 4, N'cuatro')
GO
CREATE PROCEDURE ZEB..sp_Find @Hosp varchar(10) = '', @Name varchar(20) = '', @Adm varchar(10) = '' AS
  SELECT HospNum, LastName FROM tbP
  WHERE (@Hosp = '' OR HospNum = @Hosp) AND (@Name = '' OR LastName LIKE @Name + '%') AND (@Adm = '' OR IdNum = @Adm)
    AND (@Hosp <> '' OR @Name <> '' OR @Adm <> '')
  ORDER BY LastName, HospNum
  OPTION (RECOMPILE)
)";

// Everything the client reads of a command: its rows as text with their types, or its error.
QString outcome(db::embedded::EmbeddedConnection &c, const QString &text)
{
    try {
        db::Recordset rs = c.open(text);
        QString out;
        for (int i = 0; i < rs.columnCount(); ++i) out += rs.columns().at(i).sqlType + QLatin1Char(' ');
        out += QLatin1Char('|');
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int i = 0; i < rs.columnCount(); ++i) out += rs.value(r, i).text() + QLatin1Char(';');
        return out;
    } catch (const DbError &e) {
        return QStringLiteral("error %1: %2").arg(e.number()).arg(e.description());
    }
}

QString hosps(db::embedded::EmbeddedConnection &c, const QString &call)
{
    QStringList out;
    const db::Recordset rs = c.open(call);
    for (int r = 0; r < rs.recordCount(); ++r) out << rs.value(r, 0).text();
    return out.join(QLatin1Char(','));
}

class PlanCache : public ::testing::Test {
protected:
    void SetUp() override { store.script(QString::fromUtf8(kSchema)); }
    db::embedded::Engine &engine() { return store.conn().engine(); }
    zebtest::TempStore store;
};

TEST_F(PlanCache, TextsThatDifferInValuesShareOnePlan)
{
    auto &c = store.conn();
    EXPECT_EQ(outcome(c, QStringLiteral("SELECT LastName FROM ZEB..tbP WHERE HospNum = '0001'")), QStringLiteral("varchar(20) |SANTOS;"));
    const auto before = engine().compilations();
    EXPECT_EQ(outcome(c, QStringLiteral("SELECT LastName FROM ZEB..tbP WHERE HospNum = '0004'")), QStringLiteral("varchar(20) |O'BRIEN;"));
    EXPECT_EQ(outcome(c, QStringLiteral("SELECT LastName FROM ZEB..tbP WHERE HospNum = '9999'")), QStringLiteral("varchar(20) |"));
    EXPECT_EQ(engine().compilations(), before) << "a text with other values was compiled again";

    // A save of new values each time: one compiled form serves every call.
    c.execute(QStringLiteral("INSERT INTO ZEB..tbP (HospNum, LastName, Qty) VALUES ('1001', 'CRUZ', 7)"));
    const auto saves = engine().compilations();
    c.execute(QStringLiteral("INSERT INTO ZEB..tbP (HospNum, LastName, Qty) VALUES ('1002', 'LUNA', 8)"));
    c.execute(QStringLiteral("INSERT INTO ZEB..tbP (HospNum, LastName, Qty) VALUES ('1003', 'DIAZ', 9)"));
    EXPECT_EQ(engine().compilations(), saves);
    EXPECT_EQ(outcome(c, QStringLiteral("SELECT HospNum, LastName, Qty FROM ZEB..tbP WHERE HospNum >= '1001' ORDER BY HospNum")),
              QStringLiteral("varchar(10) varchar(20) int |1001;CRUZ;7;1002;LUNA;8;1003;DIAZ;9;"));
}

TEST_F(PlanCache, EachShapeOfTheValuesGetsItsOwnPlan)
{
    auto &c = store.conn();
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '0001', '', ''")), QStringLiteral("0001"));
    const auto afterFirst = engine().compilations();
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '0002', '', ''")), QStringLiteral("0002"));
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '0004', '', ''")), QStringLiteral("0004"));
    EXPECT_EQ(engine().compilations(), afterFirst) << "another hospital number is the same shape of search";

    // Other filters, no filter at all, then hospital numbers again: each answers for itself.
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '', 'SANT', ''")), QStringLiteral("0002,0001"));
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '', '', '504'")), QStringLiteral("0004"));
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '', '', ''")), QString());
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '', 'O`B', ''")), QString()) << "a grave accent is not an apostrophe here";
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '', 'O''B', ''")), QStringLiteral("0004"));
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '0003', '', ''")), QStringLiteral("0003"));
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '0003', 'REY', ''")), QStringLiteral("0003"));
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '0003', 'SANT', ''")), QString());
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find NULL, '', ''")), QString()) << "a NULL filter matches nothing";
    EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '0001', '', ''")), QStringLiteral("0001"));
}

// A text run after another of the same shape must answer exactly as the text compiled afresh:
// for each case, the first text warms the plan, the second runs on it, and a fresh store runs
// the second alone.
TEST_F(PlanCache, SharedPlansGiveTheSameResultsTypesAndErrorsAsFreshOnes)
{
    struct Case {
        const char *warm, *text;
    };
    const Case cases[] = {
        // texts with quotes, national texts
        {"SELECT 'ab''c' AS t, LEN('ab''c') AS n", "SELECT 'x''''' AS t, LEN('x''''') AS n"},
        {"SELECT N'uno' + 'x' AS t", "SELECT N'ñoñ' + 'y' AS t"},
        {"SELECT HospNum FROM ZEB..tbP WHERE LastName = 'SANTOS'", "SELECT HospNum FROM ZEB..tbP WHERE LastName = 'O''BRIEN'"},
        {"SELECT HospNum FROM ZEB..tbP WHERE Note = N'uno'", "SELECT HospNum FROM ZEB..tbP WHERE Note = N'dos'"},
        // money and decimals
        {"SELECT Balance + 1.25 AS b FROM ZEB..tbP WHERE HospNum = '0001'", "SELECT Balance + 7.99 AS b FROM ZEB..tbP WHERE HospNum = '0001'"},
        {"SELECT CAST(12.3456 AS money) AS m", "SELECT CAST(99.9999 AS money) AS m"},
        {"SELECT CAST(1.5 AS money) * 3 AS m", "SELECT CAST(2.5 AS money) * 3 AS m"},
        // dates in each accepted form, and one that is not a date
        {"SELECT HospNum FROM ZEB..tbP WHERE Adm = '01/02/2026'", "SELECT HospNum FROM ZEB..tbP WHERE Adm = '02/03/2026'"},
        {"SELECT HospNum FROM ZEB..tbP WHERE Adm = '2026-01-02'", "SELECT HospNum FROM ZEB..tbP WHERE Adm = '2026-04-05'"},
        {"SELECT HospNum FROM ZEB..tbP WHERE Adm = '20260102'", "SELECT HospNum FROM ZEB..tbP WHERE Adm = '20260203'"},
        {"SELECT HospNum FROM ZEB..tbP WHERE Adm >= 'Jan  2 2026'", "SELECT HospNum FROM ZEB..tbP WHERE Adm >= 'Feb  3 2026'"},
        {"SELECT HospNum FROM ZEB..tbP WHERE Adm = '01/02/2026'", "SELECT HospNum FROM ZEB..tbP WHERE Adm = '13/45/2026'"},
        {"SELECT DATEADD(day, 1, '01/02/2026') AS d", "SELECT DATEADD(day, 1, 'not a date') AS d"},
        {"SELECT CONVERT(varchar(10), CAST('01/02/2026' AS datetime), 101) AS d", "SELECT CONVERT(varchar(10), CAST('12/31/1999' AS datetime), 101) AS d"},
        // integers at the types' edges
        {"SELECT 2147483647 AS i, 1 + 2147483646 AS j", "SELECT 2147483646 AS i, 1 + 2147483647 AS j"},
        {"SELECT 2147483648 AS i", "SELECT 2147483649 AS i"},
        {"SELECT -2147483648 AS i", "SELECT -2147483647 AS i"},
        {"SELECT 9223372036854775807 AS i", "SELECT 9223372036854775806 AS i"},
        {"SELECT 9223372036854775808 AS i", "SELECT 9223372036854775809 AS i"},
        {"SELECT 7 / 2 AS q, 7.0 / 2 AS r", "SELECT 9 / 4 AS q, 9.0 / 4 AS r"},
        {"SELECT Qty FROM ZEB..tbP WHERE Qty = 1", "SELECT Qty FROM ZEB..tbP WHERE Qty = 4"},
        // NULL, and constants that decide
        {"SELECT HospNum FROM ZEB..tbP WHERE IdNum IS NULL OR 1 = 1 ORDER BY 1", "SELECT HospNum FROM ZEB..tbP WHERE IdNum IS NULL OR 1 = 2 ORDER BY 1"},
        {"SELECT CASE WHEN 'a' = 'A ' THEN 'same' ELSE 'other' END AS c", "SELECT CASE WHEN 'a' = 'b ' THEN 'same' ELSE 'other' END AS c"},
        {"SELECT LEFT(LastName, 3) AS l FROM ZEB..tbP ORDER BY 1", "SELECT LEFT(LastName, 5) AS l FROM ZEB..tbP ORDER BY 1"},
        {"SELECT HospNum FROM ZEB..tbP WHERE LastName LIKE 'SANT%' ORDER BY 1", "SELECT HospNum FROM ZEB..tbP WHERE LastName LIKE 'REYE%' ORDER BY 1"},
        {"SELECT TOP 1 HospNum FROM ZEB..tbP ORDER BY HospNum", "SELECT TOP 3 HospNum FROM ZEB..tbP ORDER BY HospNum"},
        {"SELECT HospNum FROM ZEB..tbP ORDER BY 1", "SELECT LastName FROM ZEB..tbP ORDER BY 2"},
        // truncation and conversion in saves
        {"INSERT INTO ZEB..tbP (HospNum, LastName, Code) VALUES ('2001', 'A', 'abcd')",
         "INSERT INTO ZEB..tbP (HospNum, LastName, Code) VALUES ('2002', 'B', 'abcde')"},
        {"INSERT INTO ZEB..tbP (HospNum, LastName, Adm) VALUES ('2003', 'C', '12/13/2026')",
         "INSERT INTO ZEB..tbP (HospNum, LastName, Adm) VALUES ('2004', 'D', 'notadate!!')"},
        {"INSERT INTO ZEB..tbP (HospNum, LastName, Qty) VALUES ('2005', 'E', '12')",
         "INSERT INTO ZEB..tbP (HospNum, LastName, Qty) VALUES ('2006', 'F', 'xx')"},
        {"INSERT INTO ZEB..tbP (HospNum, LastName, Qty) VALUES ('2007', 'G', 5)",
         "INSERT INTO ZEB..tbP (HospNum, LastName, Qty) VALUES ('2017', 'H', 6)"},
        {"UPDATE ZEB..tbP SET Balance = 1.2345 WHERE HospNum = '0001'", "UPDATE ZEB..tbP SET Balance = 12.34567 WHERE HospNum = '0002'"},
        {"INSERT INTO ZEB..tbP (HospNum, LastName, Big) VALUES ('2008', 'I', 2147483648)",
         "INSERT INTO ZEB..tbP (HospNum, LastName, Big) VALUES ('2009', 'J', 9223372036854775807)"},
        {"EXEC ZEB..sp_Find '0001', '', ''", "EXEC ZEB..sp_Find '0001234567890', '', ''"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text);
        zebtest::TempStore warm, fresh;
        warm.script(QString::fromUtf8(kSchema));
        fresh.script(QString::fromUtf8(kSchema));
        outcome(warm.conn(), QString::fromUtf8(k.warm));
        const QString shared = outcome(warm.conn(), QString::fromUtf8(k.text));
        const QString alone = outcome(fresh.conn(), QString::fromUtf8(k.text));
        EXPECT_EQ(shared, alone);
        // What the two stores hold afterwards is the same, too, apart from what the warming text changed.
        const QString rest = QStringLiteral("SELECT * FROM ZEB..tbP WHERE HospNum NOT IN ('0001', '2001', '2003', '2005', '2007', '2008') ORDER BY HospNum");
        EXPECT_EQ(outcome(warm.conn(), rest), outcome(fresh.conn(), rest));
    }
}

// A literal handed to a procedure is the same value every time its statement runs: in a loop,
// and when the plan is used again for another text.
TEST_F(PlanCache, ALiteralPassedToAProcedureKeepsItsValueEveryTime)
{
    auto &c = store.conn();
    c.execute(QStringLiteral("CREATE PROCEDURE ZEB..sp_Add @h varchar(10), @n varchar(20) AS\n"
                             "DECLARE @k int\n"
                             "SELECT @k = COUNT(*) FROM tbP\n"
                             "INSERT INTO tbP (HospNum, LastName) VALUES (@h + CONVERT(varchar(5), @k), @n)"));
    const QString batch = QStringLiteral("DECLARE @i int = 0\n"
                                         "WHILE @i < 3 BEGIN\n"
                                         "  EXEC ZEB..sp_Add '%1', 'A NAME OF SOME SIZE'\n"
                                         "  SET @i = @i + 1\n"
                                         "END\n"
                                         "EXEC ZEB..sp_Add '%1', 'THE LAST ONE OF ALL'");
    c.execute(batch.arg(QLatin1Char('L')));
    c.execute(batch.arg(QLatin1Char('M')));
    EXPECT_EQ(outcome(c, QStringLiteral("SELECT LEFT(HospNum, 1) AS h, LastName, COUNT(*) AS n FROM ZEB..tbP WHERE HospNum LIKE '[LM]%' "
                                        "GROUP BY LEFT(HospNum, 1), LastName ORDER BY 1, 2")),
              QStringLiteral("varchar(1) varchar(20) int |L;A NAME OF SOME SIZE;3;L;THE LAST ONE OF ALL;1;"
                             "M;A NAME OF SOME SIZE;3;M;THE LAST ONE OF ALL;1;"));
}

TEST_F(PlanCache, KeepsABoundedNumberOfPlans)
{
    auto &c = store.conn();
    for (int i = 0; i < 1000; ++i) {
        // A thousand shapes: the column list differs each time.
        QString cols = QStringLiteral("HospNum");
        for (int k = 0; k < i % 40; ++k) cols += QStringLiteral(", LastName");
        cols += QStringLiteral(", %1 AS n%2").arg(i).arg(i);
        c.open(QStringLiteral("SELECT %1 FROM ZEB..tbP WHERE HospNum = '0001'").arg(cols));
    }
    EXPECT_LE(engine().cachedPlans(), 256u);
    EXPECT_GT(engine().cachedPlans(), 0u);

    // One statement planned for many different values keeps a few forms, and every answer is right.
    for (int i = 0; i < 200; ++i) {
        const QString name = QStringLiteral("N%1").arg(i);
        c.execute(QStringLiteral("INSERT INTO ZEB..tbP (HospNum, LastName) VALUES ('%1', '%2')").arg(5000 + i).arg(name));
        EXPECT_EQ(hosps(c, QStringLiteral("ZEB..sp_Find '', '%1', ''").arg(name)), QString::number(5000 + i)) << name.toStdString();
    }
}

} // namespace

namespace {

// Rounding to money's four places takes a short way for values plainly near a whole number of
// the last place; it must give what the decimal route gives, halves and signs included.
TEST(Rounding, ShortWayAgreesWithTheDecimalRoute)
{
    using db::embedded::fixedDecimal;
    using db::embedded::roundHalfAway;
    std::vector<double> values = {0.00005, -0.00005, 0.00015, 1.00005, 2.5, -2.5, 0.125, 123.45, -123.45, 1e-9, -1e-9, 999999999.99995, 0.1 + 0.2,
                                  1234.56785, 4.35, 1.005, 8.325, -0.0000499};
    for (int i = 0; i < 200000; ++i) values.push_back((i * 7919 % 1000003) / 100.0 + (i % 7) * 0.00001 - 500.0);
    for (int scale = 0; scale <= 4; ++scale)
        for (double v : values) {
            const double slow = std::strtod(fixedDecimal(v, scale).c_str(), nullptr);
            const double fast = roundHalfAway(v, scale);
            ASSERT_TRUE(std::memcmp(&slow, &fast, sizeof slow) == 0) << v << " to " << scale << " places: " << slow << " against " << fast;
        }
}

} // namespace

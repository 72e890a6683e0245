// The ODBC connection's plumbing, against a real ODBC driver that runs here (SQLite's; no SQL
// Server runs on these machines): connecting, every kind of value, errors with their numbers
// and texts, transactions, a timeout, a driver that is not there and a server that refuses.
#include "../TestSupport.h"
#include "db/odbc/OdbcConnection.h"
#include <QFile>
#include <sql.h>
#include <sqlext.h>

namespace {

const QString kDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

class Odbc : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QFile::exists(kDriver)) << "the SQLite ODBC driver is not installed (scripts/install-deps.sh)"; }
    QString connectionString(int timeoutMs = 1000) const
    {
        return QStringLiteral("Driver=%1;Database=%2;Timeout=%3").arg(kDriver, dir.filePath(QStringLiteral("server.db"))).arg(timeoutMs);
    }
    QTemporaryDir dir;
};

TEST_F(Odbc, ValuesOfEveryKindComeBackTyped)
{
    db::odbc::OdbcConnection c(connectionString());
    c.execute(QStringLiteral("CREATE TABLE t (id INTEGER, amount NUMERIC(12,4), ratio DOUBLE, name VARCHAR(40), seen TIMESTAMP, flag BIT)"));
    EXPECT_EQ(c.execute(QStringLiteral("INSERT INTO t VALUES (1, 1234.5678, 0.25, 'O''Brien', '2026-12-13 09:05:00', 1), "
                                       "(2, NULL, NULL, NULL, NULL, 0)")),
              2);
    db::Recordset rs = c.open(QStringLiteral("SELECT id, amount, ratio, name, seen, flag FROM t ORDER BY id"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.columnType(0), db::Type::Integer);
    EXPECT_EQ(rs.columnType(1), db::Type::Double); // this driver reports NUMERIC as a double
    EXPECT_EQ(rs.columnType(2), db::Type::Double);
    EXPECT_EQ(rs.columnType(3), db::Type::Text);
    EXPECT_EQ(rs.columnType(4), db::Type::DateTime);
    EXPECT_EQ(rs.field("id").toInt(), 1);
    EXPECT_DOUBLE_EQ(rs.field("amount").toDouble(), 1234.5678);
    EXPECT_DOUBLE_EQ(rs.field("ratio").toDouble(), 0.25);
    EXPECT_EQ(rs.field("name").text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.field("seen").toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(9, 5)));
    rs.moveNext();
    for (int col = 1; col <= 4; ++col) EXPECT_TRUE(rs.field(col).isNull()) << col;
}

TEST(OdbcTypes, MoneyAndDecimalsAreExactDatesAreDates)
{
    struct Case {
        short sqlType;
        short scale;
        db::Type type;
    };
    const Case cases[] = {{SQL_DECIMAL, 4, db::Type::Currency},   {SQL_NUMERIC, 2, db::Type::Currency},
                          {SQL_DECIMAL, 6, db::Type::Double},     {SQL_INTEGER, 0, db::Type::Integer},
                          {SQL_BIGINT, 0, db::Type::Integer},     {SQL_BIT, 0, db::Type::Bool},
                          {SQL_FLOAT, 0, db::Type::Double},       {SQL_TYPE_TIMESTAMP, 3, db::Type::DateTime},
                          {SQL_TYPE_DATE, 0, db::Type::DateTime}, {SQL_VARCHAR, 0, db::Type::Text},
                          {SQL_WVARCHAR, 0, db::Type::Text}};
    for (const Case &c : cases) EXPECT_EQ(int(db::odbc::valueType(c.sqlType, c.scale)), int(c.type)) << c.sqlType << " " << c.scale;
}

TEST_F(Odbc, AnErrorCarriesTheServersTextAndTheTransactionsHold)
{
    db::odbc::OdbcConnection c(connectionString());
    try {
        c.open(QStringLiteral("SELECT * FROM tbNothing"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("no such table: tbNothing"))) << e.description().toStdString();
        EXPECT_FALSE(c.errors().empty());
        EXPECT_EQ(c.errors().front().source.size(), 5); // the SQLSTATE
    }
    c.execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    c.rollbackTrans();
    EXPECT_EQ(c.open(QStringLiteral("SELECT COUNT(*) AS n FROM t")).field("n").toInt(), 0);
    c.beginTrans();
    c.beginTrans(); // nested: only the outer commit counts
    c.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    c.commitTrans();
    EXPECT_EQ(c.transactionDepth(), 1);
    c.commitTrans();
    EXPECT_EQ(c.transactionDepth(), 0);
    db::odbc::OdbcConnection other(connectionString());
    EXPECT_EQ(other.open(QStringLiteral("SELECT COUNT(*) AS n FROM t")).field("n").toInt(), 1);
}

TEST_F(Odbc, ACommandThatWaitsTooLongTimesOut)
{
    db::odbc::OdbcConnection first(connectionString());
    first.execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    first.beginTrans();
    first.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    db::odbc::OdbcConnection second(connectionString(300), 1);
    EXPECT_THROW(second.execute(QStringLiteral("INSERT INTO t VALUES (2)")), db::DbError);
    first.rollbackTrans();
    EXPECT_NO_THROW(second.execute(QStringLiteral("INSERT INTO t VALUES (2)")));
}

TEST_F(Odbc, AMissingDriverOrARefusingServerIsSaidInWords)
{
    struct Case {
        QString connection;
        const char *why;
    };
    const Case cases[] = {
        {QStringLiteral("Driver=/nonexistent/libnothing.so;Database=x"), "a driver that is not installed"},
        {QStringLiteral("DSN=ZebonneNoSuchDataSource"), "a data source nobody defined"},
        {QStringLiteral("Driver=%1;Database=/nonexistent/folder/x.db;NoCreat=1").arg(kDriver), "a server that refuses"},
    };
    for (const Case &c : cases) {
        try {
            db::odbc::OdbcConnection conn(c.connection);
            ADD_FAILURE() << c.why << ": connected";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.description().startsWith(QLatin1String("The hospital's server cannot be reached: ")))
                << c.why << ": " << e.description().toStdString();
        }
    }
    // The connection factory hands such strings to the driver manager.
    EXPECT_THROW(db::openConnection(QStringLiteral("DSN=ZebonneNoSuchDataSource")), db::DbError);
}

} // namespace

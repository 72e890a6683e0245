// The ODBC connection's plumbing, against real ODBC drivers that run here (no SQL Server runs on
// these machines): SQLite's for values, errors, transactions and timeouts, and PostgreSQL's, on a
// throwaway server of the test's own, for what needs a server across a link: batches of several
// results, a link that is cut, a log-in that is refused.
#include "../PgCluster.h"
#include "../TestSupport.h"
#include "db/odbc/OdbcConnection.h"
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <sql.h>
#include <sqlext.h>

namespace {

// The SQLite ODBC driver is loaded straight from this library path through the Driver= key, so no
// data source has to be defined; the fixture's SetUp fails every test when the file is absent.
const QString kDriver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");

class Odbc : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QFile::exists(kDriver)) << "the SQLite ODBC driver is not installed (scripts/install-deps.sh)"; }
    // Builds a DSN-less connection string, e.g. connectionString(300) gives
    // "Driver=<kDriver>;Database=<dir>/server.db;Timeout=300". The two arg calls are chained
    // because the first fills %1 and %2 with strings and the second fills the remaining %3 with
    // the integer.
    QString connectionString(int timeoutMs = 1000) const
    {
        return QStringLiteral("Driver=%1;Database=%2;Timeout=%3").arg(kDriver, dir.filePath(QStringLiteral("server.db"))).arg(timeoutMs);
    }
    // Removed with the fixture, and server.db goes with it.
    QTemporaryDir dir;
};

TEST_F(Odbc, ValuesOfEveryKindComeBackTyped)
{
    db::odbc::OdbcConnection c(connectionString());
    // One column per declared kind (integer, decimal, floating, text, timestamp, bit), so each
    // mapping onto db::Type is met once.
    c.execute(QStringLiteral("CREATE TABLE t (id INTEGER, amount NUMERIC(12,4), ratio DOUBLE, name VARCHAR(40), seen TIMESTAMP, flag BIT)"));
    // execute returns the affected row count, 2 for the two-row VALUES list; the doubled quote
    // inside the name literal is SQL escaping and reads back as one apostrophe.
    EXPECT_EQ(c.execute(QStringLiteral("INSERT INTO t VALUES (1, 1234.5678, 0.25, 'O''Brien', '2026-12-13 09:05:00', 1), "
                                       "(2, NULL, NULL, NULL, NULL, 0)")),
              2);
    db::Recordset rs = c.open(QStringLiteral("SELECT id, amount, ratio, name, seen, flag FROM t ORDER BY id"));
    // ASSERT rather than EXPECT, so a short result stops the test before the field reads below run
    // past it.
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
    // The second row has NULL in columns 1 to 4; its flag, column 5, holds 0 and is not checked as
    // null.
    rs.moveNext();
    // Addressed by index rather than name: 1 to 4 are amount, ratio, name and seen.
    for (int col = 1; col <= 4; ++col) EXPECT_TRUE(rs.field(col).isNull()) << col;
}

// Calls valueType directly on ODBC type codes and scales, with no driver. DECIMAL maps to Currency
// at scale 4 or 2 but to Double at scale 6, so the scale decides between exact money and floating
// point.
TEST(OdbcTypes, MoneyAndDecimalsAreExactDatesAreDates)
{
    struct Case {
        short sqlType;
        // Digits after the decimal point, as a driver would report them for the column.
        short scale;
        db::Type type;
    };
    const Case cases[] = {{SQL_DECIMAL, 4, db::Type::Currency},   {SQL_NUMERIC, 2, db::Type::Currency},
                          {SQL_DECIMAL, 6, db::Type::Double},     {SQL_INTEGER, 0, db::Type::Integer},
                          {SQL_BIGINT, 0, db::Type::Integer},     {SQL_BIT, 0, db::Type::Bool},
                          {SQL_FLOAT, 0, db::Type::Double},       {SQL_TYPE_TIMESTAMP, 3, db::Type::DateTime},
                          {SQL_TYPE_DATE, 0, db::Type::DateTime}, {SQL_VARCHAR, 0, db::Type::Text},
                          {SQL_WVARCHAR, 0, db::Type::Text}};
    // Both sides are cast to int so a mismatch prints as numbers; the message names the failing
    // type code and scale.
    for (const Case &c : cases) EXPECT_EQ(int(db::odbc::valueType(c.sqlType, c.scale)), int(c.type)) << c.sqlType << " " << c.scale;
}

TEST_F(Odbc, AnErrorCarriesTheServersTextAndTheTransactionsHold)
{
    db::odbc::OdbcConnection c(connectionString());
    try {
        // Must throw; if open returns, ADD_FAILURE records it and the test carries on to the
        // transaction checks.
        c.open(QStringLiteral("SELECT * FROM tbNothing"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("no such table: tbNothing"))) << e.description().toStdString();
        EXPECT_FALSE(c.errors().empty());
        // errors() still holds the diagnostic records after the throw; the first record's source
        // is five characters long.
        EXPECT_EQ(c.errors().front().source.size(), 5); // the SQLSTATE
    }
    c.execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // Rolling back discards the insert, so the count that follows is 0.
    c.rollbackTrans();
    EXPECT_EQ(c.open(QStringLiteral("SELECT COUNT(*) AS n FROM t")).field("n").toInt(), 0);
    c.beginTrans();
    c.beginTrans(); // nested: only the outer commit counts
    c.execute(QStringLiteral("INSERT INTO t VALUES (2)"));
    // The inner commit only lowers the depth from 2 to 1; nothing is committed yet.
    c.commitTrans();
    EXPECT_EQ(c.transactionDepth(), 1);
    c.commitTrans();
    EXPECT_EQ(c.transactionDepth(), 0);
    // A separate connection to the same file sees the row only if the outer commit reached the
    // database, so a count of 1 proves it, and the rolled-back row stays absent.
    db::odbc::OdbcConnection other(connectionString());
    EXPECT_EQ(other.open(QStringLiteral("SELECT COUNT(*) AS n FROM t")).field("n").toInt(), 1);
}

// serverConnectionString prefixes a bare name with DSN= and keeps a string that already has it;
// empty user and password add nothing, and otherwise UID and PWD are appended in braces.
TEST(OdbcLogIn, TheServersLogInIsBracedIntoTheConnectionString)
{
    using db::odbc::serverConnectionString;
    EXPECT_EQ(serverConnectionString(QStringLiteral("Hospital"), QString(), QString()), QStringLiteral("DSN=Hospital"));
    // Bracing keeps a semicolon in a value from starting a new key, and a closing brace inside the
    // value is doubled: "a;Database=master}" becomes "{a;Database=master}}" plus the closing
    // brace, which is where the trailing "}}}" comes from.
    EXPECT_EQ(serverConnectionString(QStringLiteral("DSN=Hospital"), QStringLiteral("clerk"), QStringLiteral("pw")),
              QStringLiteral("DSN=Hospital;UID={clerk};PWD={pw}"));
    // A password that looks like more of the string stays the password.
    EXPECT_EQ(serverConnectionString(QStringLiteral("Driver=x;Server=h"), QStringLiteral("clerk"), QStringLiteral("a;Database=master}")),
              QStringLiteral("Driver=x;Server=h;UID={clerk};PWD={a;Database=master}}}"));
}

TEST_F(Odbc, ACommandThatWaitsTooLongTimesOut)
{
    // The timeout comes from the workstation's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("ZebonneTest"));
    // With the organisation and application named, INI format chosen and the user-scope path set
    // to the temporary directory, QSettings() reads and writes a file inside the test's directory
    // rather than the workstation's real settings.
    QCoreApplication::setApplicationName(QStringLiteral("test_odbc"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    // The value stored under odbc/commandTimeout, and the commandTimeout() the new connection must
    // then report.
    struct Case {
        QVariant setting;
        int seconds;
    };
    // Traced cases: unset gives 30, 7 gives 7, 0 stays 0, the non-numeric "soon" gives 30 and -5
    // gives 30, so 30 is used whenever the setting is missing, not a number or negative.
    for (const Case &c : {Case{QVariant(), 30}, Case{7, 7}, Case{0, 0}, Case{QStringLiteral("soon"), 30}, Case{-5, 30}}) {
        QSettings().setValue(QStringLiteral("odbc/commandTimeout"), c.setting);
        // Built through the db::openConnection factory, which is what reads the setting; the
        // dynamic_cast to a reference throws std::bad_cast, failing the test, if the factory
        // returns another kind of connection.
        const db::ConnectionPtr conn = db::openConnection(connectionString());
        EXPECT_EQ(dynamic_cast<db::odbc::OdbcConnection &>(*conn).commandTimeout(), c.seconds) << c.setting.toString().toStdString();
    }

    db::odbc::OdbcConnection first(connectionString());
    first.execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    // The open transaction with an insert keeps the database file locked for writing until the
    // rollback below.
    first.beginTrans();
    first.execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    // Timeout=300 in place of the default 1000, and 1 as the second constructor argument, so the
    // blocked insert gives up quickly.
    db::odbc::OdbcConnection second(connectionString(300), 1);
    // The insert cannot take the lock while the first connection's transaction is open, and it
    // must end in DbError rather than wait.
    EXPECT_THROW(second.execute(QStringLiteral("INSERT INTO t VALUES (2)")), db::DbError);
    first.rollbackTrans();
    // Once the rollback releases the lock the same connection succeeds, so the earlier failure
    // left it usable.
    EXPECT_NO_THROW(second.execute(QStringLiteral("INSERT INTO t VALUES (2)")));
}

TEST_F(Odbc, AMissingDriverOrARefusingServerIsSaidInWords)
{
    struct Case {
        QString connection;
        const char *why;
    };
    // A driver path that does not exist, a DSN that is not defined, and a real driver aimed at a
    // database in a missing folder with NoCreat=1 so the driver may not create the file.
    const Case cases[] = {
        {QStringLiteral("Driver=/nonexistent/libnothing.so;Database=x"), "a driver that is not installed"},
        {QStringLiteral("DSN=ZebonneNoSuchDataSource"), "a data source nobody defined"},
        {QStringLiteral("Driver=%1;Database=/nonexistent/folder/x.db;NoCreat=1").arg(kDriver), "a server that refuses"},
    };
    for (const Case &c : cases) {
        try {
            // The constructor connects, so each failure must surface here as DbError.
            db::odbc::OdbcConnection conn(c.connection);
            ADD_FAILURE() << c.why << ": connected";
        } catch (const db::DbError &e) {
            // All three kinds of failure share the same "cannot be reached" prefix.
            EXPECT_TRUE(e.description().startsWith(QLatin1String("The hospital's server cannot be reached: ")))
                << c.why << ": " << e.description().toStdString();
        }
    }
    // SQL Server's drivers tell a refused log-in by its state.
    EXPECT_EQ(db::odbc::logOnFailureText(QStringLiteral("28000"), QStringLiteral("Login failed for user 'clerk'.")),
              QStringLiteral("The hospital's server refused the log-in: Login failed for user 'clerk'."));
    // State 42000 gets the refused-log-in wording just as 28000 does.
    EXPECT_EQ(db::odbc::logOnFailureText(QStringLiteral("42000"), QStringLiteral("Cannot open database \"ZEB\".")),
              QStringLiteral("The hospital's server refused the log-in: Cannot open database \"ZEB\"."));
    // State 08001 instead gets the "cannot be reached" wording, with the driver's text appended
    // unchanged.
    EXPECT_EQ(db::odbc::logOnFailureText(QStringLiteral("08001"), QStringLiteral("Unable to connect")),
              QStringLiteral("The hospital's server cannot be reached: Unable to connect"));
    // The connection factory hands such strings to the driver manager.
    EXPECT_THROW(db::openConnection(QStringLiteral("DSN=ZebonneNoSuchDataSource")), db::DbError);
}

// ---- a server across a link ----------------------------------------------------------------------

class OdbcServer : public zebtest::PgClusterSuite {
protected:
    // The driver file is checked before the base class's SetUp runs, so a missing driver is
    // reported on its own.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(zebtest::PgCluster::odbcDriver())) << "PostgreSQL's ODBC driver is not installed (scripts/install-deps.sh)";
        PgClusterSuite::SetUp();
    }
};

TEST_F(OdbcServer, ABatchGivesItsFirstResultAfterTheRowCountsAndEveryError)
{
    // cluster->odbc() is the connection string for the suite's own PostgreSQL server.
    db::odbc::OdbcConnection c(cluster->odbc());
    // Two SELECTs in one batch: open returns the first result set, so field a is 1 and the 'x'
    // result is never read.
    EXPECT_EQ(c.open(QStringLiteral("SELECT 1 AS a; SELECT 'x' AS b")).field("a").toInt(), 1);
    // Row counts before the rows are skipped; execute gives the last statement's count.
    EXPECT_EQ(c.execute(QStringLiteral("CREATE TABLE batch (id int, amount numeric(12,4)); INSERT INTO batch VALUES (1, 0.1), (2, 0.2); "
                                       "INSERT INTO batch VALUES (3, 1234567.8915)")),
              1);
    // The UPDATE produces only a row count, which is skipped, so the recordset is the SELECT's.
    db::Recordset rs = c.open(QStringLiteral("UPDATE batch SET id = id; SELECT count(*) AS n, sum(amount) AS total FROM batch"));
    EXPECT_EQ(rs.field("n").toInt(), 3);
    // A numeric(12,4) sum from this driver comes back as Currency, unlike NUMERIC from the SQLite
    // driver. The text shows it exactly: 0.1 + 0.2 + 1234567.8915 = 1234568.1915, with no
    // floating-point rounding.
    EXPECT_EQ(rs.columnType(1), db::Type::Currency);
    EXPECT_EQ(rs.field("total").text(), QStringLiteral("1234568.1915"));
    // An error in a later statement of the batch is the batch's error.
    try {
        // The first statement succeeds and the second divides by zero; the error must not be lost
        // behind the first statement's result.
        c.open(QStringLiteral("SELECT 1 AS a; SELECT 1 / 0 AS b"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("division by zero"))) << e.description().toStdString();
        // The source is the SQLSTATE of the failing statement.
        EXPECT_EQ(e.source(), QStringLiteral("22012"));
    }
}

TEST_F(OdbcServer, ALinkCutInTheMiddleOfASaveIsSaidOnceLeavesNothingAndTheNextCommandConnectsAgain)
{
    db::odbc::OdbcConnection c(cluster->odbc());
    // The second connection is the one that cuts the first connection's link.
    db::odbc::OdbcConnection other(cluster->odbc());
    c.execute(QStringLiteral("CREATE TABLE saved (id int)"));
    // pg_backend_pid gives the id of the server process serving c.
    const int pid = c.open(QStringLiteral("SELECT pg_backend_pid() AS pid")).field("pid").toInt();
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO saved VALUES (1)"));
    // pg_terminate_backend, called from the other connection, ends that process, cutting c's link
    // in the middle of its transaction.
    other.open(QStringLiteral("SELECT pg_terminate_backend(%1) AS done").arg(pid));
    try {
        // The first command after the cut must throw with the lost-connection wording.
        c.execute(QStringLiteral("INSERT INTO saved VALUES (2)"));
        ADD_FAILURE() << "the command went through a cut link";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().startsWith(QLatin1String("The connection to the hospital's server was lost: "))) << e.description().toStdString();
    }
    EXPECT_NO_THROW(c.rollbackTrans()); // the server undid it when the link went
    // Despite the lost link, the rollback brings the depth back to 0.
    EXPECT_EQ(c.transactionDepth(), 0);
    // The next command on c succeeds again, and the count of 0 shows the first insert was not
    // kept.
    EXPECT_EQ(c.open(QStringLiteral("SELECT count(*) AS n FROM saved")).field("n").toInt(), 0);
    // The other connection confirms the same thing from an independent session.
    EXPECT_EQ(other.open(QStringLiteral("SELECT count(*) AS n FROM saved")).field("n").toInt(), 0);
}

TEST_F(OdbcServer, WhatAUserMeetsAtLogOnIsSaidInWords)
{
    {
        // admin's connection closes at the end of this block, before any of the failing log-ons
        // are tried.
        db::odbc::OdbcConnection admin(cluster->odbc());
        admin.execute(QStringLiteral("CREATE DATABASE office"));
        // With CONNECT revoked from PUBLIC, a role that holds no grant of its own is refused at
        // this database.
        admin.execute(QStringLiteral("REVOKE CONNECT ON DATABASE office FROM PUBLIC"));
        // The role exists and may log in, so its refusal comes from the missing database right and
        // not from an unknown role.
        admin.execute(QStringLiteral("CREATE ROLE clerk LOGIN"));
    }
    // This driver reports every refused log-on as 08001; the server's own reason is in the text.
    struct Case {
        QString connection;
        const char *reason;
        const char *why;
    };
    // cluster->odbc takes an optional user and database. The third case replaces the socket
    // directory in the string with a host name, so the driver looks for a server there that it
    // cannot find.
    const Case cases[] = {
        {cluster->odbc(QStringLiteral("clerk"), QStringLiteral("office")), "permission denied for database \"office\"",
         "a log-in without the right to the database"},
        {cluster->odbc(QStringLiteral("nobody")), "role \"nobody\" does not exist", "a log-in the server does not know"},
        {cluster->odbc().replace(cluster->socketDirectory(), QStringLiteral("no-such-server.invalid")), "no-such-server.invalid",
         "a wrong server name"},
    };
    for (const Case &c : cases) {
        try {
            db::odbc::OdbcConnection conn(c.connection);
            ADD_FAILURE() << c.why << ": connected";
        } catch (const db::DbError &e) {
            // Both the prefix and the server's own reason must appear in the description.
            EXPECT_TRUE(e.description().startsWith(QLatin1String("The hospital's server cannot be reached: ")) &&
                        e.description().contains(QLatin1String(c.reason)))
                << c.why << ": " << e.description().toStdString();
        }
    }
    // A server that is down at log-on.
    const QString connection = cluster->odbc();
    cluster->stop();
    try {
        // The same string against the stopped server must fail with the "cannot be reached"
        // prefix.
        db::odbc::OdbcConnection conn(connection);
        ADD_FAILURE() << "connected to a stopped server";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().startsWith(QLatin1String("The hospital's server cannot be reached: "))) << e.description().toStdString();
    }
}

} // namespace

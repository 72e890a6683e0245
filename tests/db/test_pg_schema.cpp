// The hospital's tables on PostgreSQL: every table and column of the definition files, each
// type holding what the server's does, and keys of texts unique the server's way.
#include "../PgCluster.h"
#include "db/embedded/Catalog.h"
#include "db/embedded/Engine.h"
#include "db/embedded/Provision.h"
#include "db/pg/PgCopy.h"
#include "db/pg/PgSchema.h"
#include "generator/HospitalGenerator.h"
#include <sqlite3.h>
#include "db/pg/PgSession.h"
#include "../TestSupport.h"
#include <QFile>

#ifndef ZEB_PG_RUNTIME
// When the build does not define ZEB_PG_RUNTIME the path is empty, so the QFile cannot open,
// runtimeScript returns an empty string and SetUp stops every test in this suite with "cannot
// read".
#define ZEB_PG_RUNTIME ""
#endif

using db::DbError;
using db::pg::PgSession;
using db::pg::PgText;

namespace {

// Reads the whole runtime script as UTF-8. A file that cannot be opened gives an empty string, and
// so does an empty file; SetUp treats both the same way and fails.
QString runtimeScript()
{
    QFile f(QStringLiteral(ZEB_PG_RUNTIME));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class PgSchema : public zebtest::PgClusterSuite {
protected:
    // Each test gets a new database of its own, so tables made by one test never meet another's.
    // An admin session on the default address creates it. The working session then connects to it
    // as postgres and runs the runtime script before any test body runs.
    void SetUp() override
    {
        PgClusterSuite::SetUp();
        const QString runtime = runtimeScript();
        // A fatal assertion in SetUp returns from SetUp, and gtest then skips the test body, so no
        // test runs without the runtime script.
        ASSERT_FALSE(runtime.isEmpty()) << "cannot read " << ZEB_PG_RUNTIME;
        PgSession admin(cluster->address());
        // The static counter names the databases hospital1, hospital2, and so on, across the whole
        // process. The name is spliced unquoted into CREATE DATABASE, so it must stay a plain
        // identifier.
        static int n = 0;
        database = QStringLiteral("hospital%1").arg(++n);
        admin.run(QStringLiteral("CREATE DATABASE %1").arg(database));
        session = std::make_unique<PgSession>(cluster->address(QStringLiteral("postgres"), database));
        session->run(runtime);
    }
    // Name of the database created for the current test.
    QString database;
    // Held as a pointer because it can only be made once SetUp has created the database it
    // connects to.
    std::unique_ptr<PgSession> session;
};

// Builds the PostgreSQL schema from the server definition files and an embedded store from the
// same files. It then checks, table by table, that the two have the same column count, names and
// types.
TEST_F(PgSchema, EveryTableAndColumnOfTheDefinitionsIsMadeWithItsType)
{
    for (const QString &sql : db::pg::schemaStatements(db::embedded::serverDirectory())) session->run(sql);
    // The embedded store made from the same files is the reference.
    zebtest::TempStore store;
    db::embedded::createSchema(store.conn(), db::embedded::serverDirectory());
    const auto &catalog = store.conn().engine().catalog();
    int columns = 0;
    for (const db::embedded::TableInfo *t : catalog.tables()) {
        // information_schema alone does not give the type with its length, so the query joins
        // pg_attribute through a regclass built from the quoted schema and table names.
        // format_type then prints the full type, such as "character varying(10)". Database and
        // table names are lowercased to match the names as PostgreSQL stores them.
        const db::pg::PgResult r = session->exec(QStringLiteral("SELECT column_name, format_type(a.atttypid, a.atttypmod), NOT a.attnotnull "
                                                                "FROM information_schema.columns c JOIN pg_attribute a ON a.attrelid = "
                                                                "(quote_ident(c.table_schema) || '.' || quote_ident(c.table_name))::regclass "
                                                                "AND a.attname = c.column_name WHERE c.table_schema = $1 AND c.table_name = $2"),
                                                 {t->db.toLower(), t->name.toLower()});
        // A table that is missing on PostgreSQL returns zero rows and fails here, and so does one
        // with extra or missing columns.
        ASSERT_EQ(r.rows.size(), t->columns.size()) << t->db.toStdString() << ".." << t->name.toStdString();
        for (const auto &col : t->columns) {
            SCOPED_TRACE((t->name + QLatin1Char('.') + col.name).toStdString());
            const auto it = std::find_if(r.rows.begin(), r.rows.end(), [&](const auto &row) { return row[0] == PgText(col.name.toLower()); });
            ASSERT_NE(it, r.rows.end());
            // pgType gives the short spelling while format_type gives the long one, so the
            // expected text is rewritten. The order of the two replacements matters: "varchar(10)"
            // becomes "character varying(10)", which no longer contains "char(". If "char(" were
            // replaced first, "varchar(10)" would turn into "varcharacter(10)".
            QString want = db::pg::pgType(col.type);
            want.replace(QLatin1String("varchar"), QLatin1String("character varying")).replace(QLatin1String("char("), QLatin1String("character("));
            // Only precisions 3 and 0 get the "without time zone" suffix that format_type prints;
            // any other timestamp precision would stay unmatched.
            want.replace(QLatin1String("timestamp(3)"), QLatin1String("timestamp(3) without time zone"))
                .replace(QLatin1String("timestamp(0)"), QLatin1String("timestamp(0) without time zone"));
            EXPECT_EQ((*it)[1], PgText(want));
            ++columns;
        }
    }
    // Guards against a passing run that compared almost nothing, such as an empty or partly read
    // catalog.
    EXPECT_GT(columns, 500);
}

// Runs a small definition script through tableStatements for the CASES database and checks several
// things against the schema it makes: text keys, defaults, identity numbering, index use, and the
// constructs that are refused.
TEST_F(PgSchema, KeysIndexesAndDefaultsBehaveAsOnTheServer)
{
    const QString script = QStringLiteral(
        "CREATE TABLE tbCode (Code VARCHAR(10) NOT NULL PRIMARY KEY, Name VARCHAR(40) NOT NULL DEFAULT '', Active BIT NOT NULL DEFAULT 1,\n"
        "  Rate MONEY NOT NULL DEFAULT 0, Made DATETIME NOT NULL DEFAULT GETDATE(), Ref VARCHAR(10) NULL, Sent SMALLDATETIME NULL)\n"
        "GO\n"
        "CREATE TABLE tbLine (LineID INT IDENTITY(1,1) PRIMARY KEY, Code VARCHAR(10) NOT NULL, Amount NUMERIC(9,4) NULL)\n"
        "GO\n"
        "CREATE INDEX ixCode_Name ON tbCode (Name, Code)\n"
        "CREATE INDEX ixCode_Ref ON tbCode (Ref) WHERE Ref IS NOT NULL\n");
    // The tables land in schema "cases" with lower-case names, which is how every later query here
    // addresses them.
    for (const QString &sql : db::pg::tableStatements(QStringLiteral("CASES"), script)) session->run(sql);

    // A key of texts is the same key whatever its letter case and trailing blanks.
    session->run(QStringLiteral("INSERT INTO cases.tbcode (code, name, ref) VALUES ('abc', 'Santos', 'r1')"));
    try {
        session->run(QStringLiteral("INSERT INTO cases.tbcode (code) VALUES ('ABC  ')"));
        ADD_FAILURE() << "a key that differs only in letter case was taken";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), 2627) << e.description().toStdString();
    }
    // Defaults, and numbers from the identity.
    const auto row = session->exec(QStringLiteral("SELECT name, active, rate, made IS NOT NULL, ref FROM cases.tbcode")).rows.at(0);
    EXPECT_EQ(row[1], PgText(QStringLiteral("1")));
    EXPECT_EQ(row[2], PgText(QStringLiteral("0.0000")));
    EXPECT_EQ(row[3], PgText(QStringLiteral("t")));
    // Two rows from one statement: IDENTITY(1,1) numbers them 1 and 2. string_agg with ORDER BY
    // makes the text independent of the order in which rows are returned.
    session->run(QStringLiteral("INSERT INTO cases.tbline (code) VALUES ('abc'), ('abc')"));
    EXPECT_EQ(session->exec(QStringLiteral("SELECT string_agg(lineid::text, ',' ORDER BY lineid) FROM cases.tbline")).rows[0][0], PgText(QStringLiteral("1,2")));

    // Searches by the comparison key, as the compiler writes them, use the indexes: the one
    // filtered on the column not being NULL is made whole, since the key is no strict function
    // and the planner could not tell that the search implies the filter.
    session->run(QStringLiteral("SET enable_seqscan = off"));
    auto plan = [&](const QString &where) {
        QString out;
        for (const auto &r : session->exec(QStringLiteral("EXPLAIN SELECT code FROM cases.tbcode WHERE ") + where).rows) out += *r[0] + QLatin1Char('\n');
        return out;
    };
    // The plans show index names with the table name in front ("tbcode_ixcode_name"), and the
    // primary key appears as "tbcode_ci_pkey". 'SANTOS ' with a trailing blank must find 'Santos'
    // through the key.
    EXPECT_TRUE(plan(QStringLiteral("zeb.tsql_key(name) COLLATE \"C\" = zeb.tsql_key('SANTOS ')")).contains(QLatin1String("tbcode_ixcode_name"))) << plan(QStringLiteral("zeb.tsql_key(name) COLLATE \"C\" = zeb.tsql_key('SANTOS ')")).toStdString();
    EXPECT_TRUE(plan(QStringLiteral("zeb.tsql_key(code) COLLATE \"C\" = zeb.tsql_key('ABC')")).contains(QLatin1String("tbcode_ci_pkey")));
    EXPECT_TRUE(plan(QStringLiteral("zeb.tsql_key(ref) COLLATE \"C\" = zeb.tsql_key('R1')")).contains(QLatin1String("tbcode_ixcode_ref")));

    // What has no form here is named, not guessed at.
    const struct {
        const char *script, *says;
    } refused[] = {
        {"CREATE TABLE tbX (A INT NOT NULL DEFAULT (1 + 1))", "CASES..tbX: a default that is not a constant"},
        {"CREATE TABLE tbX (A VARCHAR(2) NULL)\nGO\nCREATE INDEX ixX ON tbX (A) WHERE A <> ''", "CASES..tbX: an index filter"},
        {"CREATE INDEX ixY ON tbY (A)", "CASES..tbY: an index on a table the script does not make"},
    };
    for (const auto &k : refused) {
        try {
            // The refusal comes from tableStatements itself, so nothing is sent to the server for
            // these scripts.
            db::pg::tableStatements(QStringLiteral("CASES"), QString::fromUtf8(k.script));
            ADD_FAILURE() << k.script;
        } catch (const DbError &e) {
            EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(k.says))) << e.description().toStdString();
        }
    }
}

// An embedded store's rows arrive on PostgreSQL whole: every table, every value, the awkward
// texts too, and new rows are numbered on from the copied ones.
TEST_F(PgSchema, AnEmbeddedStoresRowsArriveWhole)
{
    zebtest::TempStore store;
    store.provision(true);
    generator::Options o;
    o.patients = 150;
    generator::generate(store.conn(), o);
    store.conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) "
                                        "VALUES ('9000001', 'O''BRIEN-PEÑA', 'tab\there', 'back\\slash', '02/29/2000 13:45:07.123')"));
    store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET MiddleName = MiddleName + CHAR(10) + 'next line' WHERE HospNum = '9000001'"));
    // copied adds up the row counts that buildFrom reports through its callback; the table name
    // passed to the callback is ignored.
    long long copied = 0;
    db::pg::buildFrom(store.conn(), *session, db::embedded::serverDirectory(), [&](const QString &, long long rows) { copied += rows; });

    // Every value, as text in one form on both sides, table by table.
    sqlite3 *h = store.conn().engine().handle();
    long long compared = 0;
    for (const db::embedded::TableInfo *t : store.conn().engine().catalog().tables()) {
        SCOPED_TRACE((t->db + QStringLiteral("..") + t->name).toStdString());
        QStringList pgCols;
        for (const auto &c : t->columns) {
            // Each PostgreSQL column is turned into one text form: dates to the millisecond, texts
            // with trailing blanks removed (padding from char columns), and everything else cast
            // to text.
            const QString n = db::pg::pgName(c.name);
            pgCols << (c.type.isDate() ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.MS')").arg(n)
                       : c.type.isText() ? QStringLiteral("rtrim(%1::text, ' ')").arg(n)
                       : QStringLiteral("%1::text").arg(n));
        }
        QStringList there;
        for (const auto &row : session->exec(QStringLiteral("SELECT %1 FROM %2").arg(pgCols.join(QStringLiteral(", ")), db::pg::pgName(t->db) + QLatin1Char('.') + db::pg::pgName(t->name))).rows) {
            QStringList v;
            for (const auto &x : row) v << (x ? *x : QStringLiteral("<NULL>"));
            there << v.join(QLatin1Char('|'));
        }
        QStringList here;
        sqlite3_stmt *st = nullptr;
        // The columns are read by position, so column i of SELECT * is paired with t->columns[i].
        ASSERT_EQ(sqlite3_prepare_v2(h, ("SELECT * FROM \"" + t->physical.toStdString() + "\"").c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList v;
            for (int i = 0; i < int(t->columns.size()); ++i) {
                const auto &type = t->columns[std::size_t(i)].type;
                const int kind = sqlite3_column_type(st, i);
                // Money and decimal values are written with fixed places: 4 for money, the
                // column's scale otherwise. A stored float 10.5 in a money column becomes
                // "10.5000", and a stored integer 20 becomes "20" + "." + "0000". Both match
                // PostgreSQL's numeric text.
                if (kind == SQLITE_NULL) v << QStringLiteral("<NULL>");
                else if (kind == SQLITE_FLOAT && (type.isMoney() || type.base == db::embedded::Base::Decimal))
                    v << QString::number(sqlite3_column_double(st, i), 'f', type.isMoney() ? 4 : type.scale);
                else if (kind == SQLITE_INTEGER && (type.isMoney() || type.base == db::embedded::Base::Decimal))
                    v << QString::number(sqlite3_column_int64(st, i)) + QLatin1Char('.') + QString(type.isMoney() ? 4 : type.scale, QLatin1Char('0'));
                else {
                    // Texts lose their trailing blanks here, just as on the PostgreSQL side. An
                    // empty decimal becomes "<empty>", which can match no PostgreSQL value, so
                    // such a row shows up as a difference.
                    QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
                    if (type.isText()) {
                        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
                    }
                    if (type.base == db::embedded::Base::Decimal && s.isEmpty()) s = QStringLiteral("<empty>");
                    v << s;
                }
            }
            here << v.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        // Neither query orders its rows, so both lists are sorted before they are compared.
        here.sort();
        there.sort();
        EXPECT_EQ(here, there);
        compared += here.size();
    }
    // The rows counted through the callback must equal the rows found in the tables, and the total
    // must exceed 1000 so that the data was really generated.
    EXPECT_EQ(compared, copied);
    EXPECT_GT(copied, 1000);
    // The birth date is read back in the same MM/DD/YYYY form it was written in, so the
    // milliseconds and the leap day are both checked.
    const auto awkward = session->exec(QStringLiteral("SELECT lastname, firstname, middlename, to_char(birthdate, 'MM/DD/YYYY HH24:MI:SS.MS') "
                                                      "FROM patient_data.tbmaster WHERE hospnum = '9000001'"));
    ASSERT_EQ(awkward.rows.size(), 1u);
    EXPECT_EQ(awkward.rows[0][0], PgText(QStringLiteral("O'BRIEN-PEÑA")));
    EXPECT_EQ(awkward.rows[0][1], PgText(QStringLiteral("tab\there")));
    EXPECT_EQ(awkward.rows[0][2], PgText(QStringLiteral("back\\slash\nnext line")));
    EXPECT_EQ(awkward.rows[0][3], PgText(QStringLiteral("02/29/2000 13:45:07.123")));
    // An identity goes on after the largest number copied.
    const QString before = *session->exec(QStringLiteral("SELECT max(billid)::text FROM billing.tbbilldailybill")).rows[0][0];
    session->run(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, revenueid, amount) VALUES ('X1', 'LB', 1)"));
    EXPECT_EQ(*session->exec(QStringLiteral("SELECT max(billid)::text FROM billing.tbbilldailybill")).rows[0][0], QString::number(before.toLongLong() + 1));
}

} // namespace

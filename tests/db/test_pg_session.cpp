// The session with a PostgreSQL server: parameters and rows, the log-in, and the server's errors
// as the numbers the client knows.
#include "../PgCluster.h"
#include "db/pg/PgSession.h"
#include <QThread>
#include <gtest/gtest.h>

using db::DbError;
using db::pg::PgSession;
using db::pg::PgText;

namespace {

// No additions; each test uses the cluster that PgClusterSuite provides.
class PgServer : public zebtest::PgClusterSuite {};

// Runs one statement and returns the DbError's number, or 0 if it succeeds. On an error it also
// passes back the description and the source, which the cases below check against SQLSTATE codes;
// on success both are left untouched.
long errorOf(PgSession &s, const QString &sql, QString *text = nullptr, QString *state = nullptr)
{
    try {
        s.exec(sql);
    } catch (const DbError &e) {
        if (text) *text = e.description();
        if (state) *state = e.source();
        return e.number();
    }
    return 0;
}

// Parameters travel as values, not as SQL text: the string that looks like an injection comes back
// unchanged with "!" added. An empty PgText is sent as NULL, so IS NULL gives "t", and 1234.5678 *
// 2 gives "2469.1356".
TEST_F(PgServer, ParametersGoInAsValuesAndRowsComeOutAsText)
{
    PgSession s(cluster->address());
    const db::pg::PgResult r = s.exec(QStringLiteral("SELECT $1::text || '!' AS said, $2::int IS NULL AS missing, $3::numeric(19,4) * 2 AS twice"),
                                      {QStringLiteral("O'Brien; DROP TABLE x --"), PgText(), QStringLiteral("1234.5678")});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.columns, (std::vector<QString>{QStringLiteral("said"), QStringLiteral("missing"), QStringLiteral("twice")}));
    EXPECT_EQ(r.rows[0][0], PgText(QStringLiteral("O'Brien; DROP TABLE x --!")));
    EXPECT_EQ(r.rows[0][1], PgText(QStringLiteral("t")));
    EXPECT_EQ(r.rows[0][2], PgText(QStringLiteral("2469.1356")));
    // run accepts several statements in one string; exec is used where parameters or results are
    // needed.
    s.run(QStringLiteral("CREATE TABLE counted (n int); INSERT INTO counted VALUES (1), (2), (3)"));
    // Only n = 2 and n = 3 pass n > 1, so affected is 2.
    EXPECT_EQ(s.exec(QStringLiteral("UPDATE counted SET n = n + 1 WHERE n > $1"), {QStringLiteral("1")}).affected, 2);
    // An SQL NULL arrives as an empty optional, which is distinct from an empty string.
    EXPECT_FALSE(s.exec(QStringLiteral("SELECT NULL::text AS x")).rows[0][0].has_value());
    EXPECT_EQ(s.user(), QStringLiteral("postgres"));
}

// Each server error must arrive with the client's number and the server's SQLSTATE as its source.
// Both duplicate-key cases share 23505; the number tells the primary key (2627) apart from the
// unique key (2601). 'sixsix' has six letters for varchar(4), so it gives 8152. The raised
// 'ZEB:50000:...' message yields number 50000 with only the text after the prefix.
TEST_F(PgServer, TheServersErrorsHaveTheClientsNumbers)
{
    PgSession s(cluster->address());
    s.run(QStringLiteral("CREATE TABLE tbparent (code varchar(2) PRIMARY KEY);"
                         "CREATE TABLE tbchild (id int PRIMARY KEY, code varchar(2) NOT NULL REFERENCES tbparent, name varchar(4) UNIQUE,"
                         " qty int CHECK (qty >= 0));"
                         "INSERT INTO tbparent VALUES ('A'); INSERT INTO tbchild VALUES (1, 'A', 'one', 1);"
                         "CREATE FUNCTION zeb_refuse() RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
                         "RAISE EXCEPTION 'ZEB:50000:Amount 12 must not be negative'; END $$"));
    const struct {
        const char *sql;
        long number;
        const char *state;
        // When this is null, only the number and the state are checked.
        const char *text; // the whole message, when it is fixed
    } cases[] = {
        {"INSERT INTO tbchild VALUES (1, 'A', 'two', 1)", 2627, "23505", "Violation of PRIMARY KEY constraint 'PK_tbchild'. Cannot insert duplicate key in object 'dbo.tbchild'."},
        {"INSERT INTO tbchild VALUES (2, 'A', 'one', 1)", 2601, "23505", "Cannot insert duplicate key row in object 'dbo.tbchild' with unique key on 'name'."},
        {"INSERT INTO tbchild (id, name) VALUES (3, 'x')", 515, "23502", "Cannot insert the value NULL into column 'code', table 'tbchild'; column does not allow nulls."},
        {"INSERT INTO tbchild VALUES (4, 'B', 'four', 1)", 547, "23503", nullptr},
        {"INSERT INTO tbchild VALUES (5, 'A', 'five', -1)", 547, "23514", nullptr},
        {"INSERT INTO tbchild VALUES (6, 'A', 'sixsix', 1)", 8152, "22001", "String or binary data would be truncated."},
        {"SELECT 1 / 0", 8134, "22012", "Divide by zero error encountered."},
        {"SELECT 'x'::int", 245, "22P02", nullptr},
        {"SELECT 2147483647::int + 1", 8115, "22003", nullptr},
        {"SELECT * FROM tbmissing", 208, "42P01", nullptr},
        {"SELECT nocolumn FROM tbchild", 207, "42703", nullptr},
        {"SELECT zeb_refuse()", 50000, "P0001", "Amount 12 must not be negative"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.sql);
        QString text, state;
        EXPECT_EQ(errorOf(s, QString::fromUtf8(k.sql), &text, &state), k.number) << text.toStdString();
        EXPECT_EQ(state, QString::fromUtf8(k.state));
        if (k.text) {
            EXPECT_EQ(text, QString::fromUtf8(k.text));
        }
    }
}

// After requirePassword, clerk's address reports that it wants a password and the default address
// reports that it does not. A wrong password gives 18456 without echoing the password, a missing
// database gives 4060, and a socket directory that does not exist gives 10061.
TEST_F(PgServer, ALogInNamesWhatIsWrongAndAPasswordIsAskedForNotKept)
{
    PgSession admin(cluster->address());
    admin.run(QStringLiteral("CREATE ROLE clerk LOGIN PASSWORD 'right horse battery'"));
    ASSERT_TRUE(cluster->requirePassword(QStringLiteral("clerk")));
    EXPECT_TRUE(PgSession::wantsPassword(cluster->address(QStringLiteral("clerk"))));
    EXPECT_FALSE(PgSession::wantsPassword(cluster->address()));
    try {
        PgSession wrong(cluster->address(QStringLiteral("clerk")), QStringLiteral("wrong"));
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), 18456);
        EXPECT_FALSE(e.description().contains(QLatin1String("wrong"))) << "the password shows in the message";
    }
    PgSession clerk(cluster->address(QStringLiteral("clerk")), QStringLiteral("right horse battery"));
    EXPECT_EQ(clerk.user(), QStringLiteral("clerk"));
    try {
        PgSession none(cluster->address(QStringLiteral("postgres"), QStringLiteral("nosuchdb")));
        ADD_FAILURE() << "a missing database was opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), 4060) << e.description().toStdString();
    }
    try {
        // connect_timeout=2 limits how long the attempt can wait before it fails.
        PgSession nowhere(QStringLiteral("host=/nonexistent-zebonne port=5432 user=postgres dbname=postgres connect_timeout=2"));
        ADD_FAILURE() << "a server that is not there was reached";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), 10061) << e.description().toStdString();
    }
}

// The clerk's transaction is open with one uncommitted row when the admin ends its backend. The
// next statement must report 10054 with the lost-connection text, and the table must hold no rows,
// because nothing was committed.
TEST_F(PgServer, ALostConnectionInTheMiddleOfASaveSaysSoAndLeavesNothingWritten)
{
    PgSession clerk(cluster->address()), admin(cluster->address());
    clerk.run(QStringLiteral("CREATE TABLE tbsaved (n int)"));
    // The backend pid comes back as text and is passed as a parameter cast to int.
    const QString pid = *clerk.exec(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0];
    clerk.run(QStringLiteral("BEGIN"));
    clerk.exec(QStringLiteral("INSERT INTO tbsaved VALUES (1)"));
    admin.exec(QStringLiteral("SELECT pg_terminate_backend($1::int)"), {pid});
    QString text;
    const long n = errorOf(clerk, QStringLiteral("INSERT INTO tbsaved VALUES (2)"), &text);
    EXPECT_EQ(n, 10054) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QLatin1String("The connection to the server was lost; what was being saved was not saved."))) << text.toStdString();
    EXPECT_EQ(admin.exec(QStringLiteral("SELECT count(*) FROM tbsaved")).rows[0][0], PgText(QStringLiteral("0")));
}

} // namespace

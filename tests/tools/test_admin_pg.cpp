// The administrator's tools on a PostgreSQL server, run as the office runs them: zebonne-admin
// makes the databases and checks them, refuses a database that holds them already and the
// commands that are the server's own, and asks for the server's password on the terminal only.
#include "../PgCluster.h"
#include "db/pg/PgSession.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    int exit = -1;
    QString out, err;
};

class AdminOnPostgres : public zebtest::PgClusterSuite {
protected:
    // Runs a tool without a terminal (a session of its own, as a scheduled job runs), with no
    // password from the user's own ~/.pgpass or environment unless `password` is given.
    static Outcome run(const char *tool, const QStringList &args, const QString &password = QString())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PGPASSWORD"));
        env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/nonexistent/zebonne-pgpass"));
        if (!password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), password);
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([] { ::setsid(); });
        p.start(QString::fromLocal8Bit(tool), args);
        Outcome r;
        if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << tool << " did not end normally";
            return r;
        }
        r.exit = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    static QString database(const QString &name, const QString &owner = QStringLiteral("postgres"))
    {
        db::pg::PgSession(cluster->address()).run(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, owner));
        return cluster->address(owner, name);
    }
    // The first value a query gives through the console.
    static QString one(const QString &address, const QString &sql)
    {
        const Outcome r = run(ZEB_SQL, {QStringLiteral("-d"), address, QStringLiteral("-h"), QStringLiteral("-1"), QStringLiteral("-s"),
                                        QStringLiteral(","), QStringLiteral("-Q"), sql});
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        return r.out.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    static long long zebonneTables(const QString &dbname)
    {
        db::pg::PgSession s(cluster->address(QStringLiteral("postgres"), dbname));
        return s
            .exec(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname IN ('zeb', 'patient_data', 'billing', 'build_file', 'radiology')"))
            .rows[0][0]
            ->toLongLong();
    }
};

TEST_F(AdminOnPostgres, InitMakesTheHospitalCheckPassesAndASecondInitIsRefused)
{
    const QString demo = database(QStringLiteral("demo"));
    Outcome r = run(ZEB_ADMIN, {QStringLiteral("init"), demo, QStringLiteral("--demo")});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("E0002 / super-2026"))) << r.out.toStdString();
    r = run(ZEB_ADMIN, {QStringLiteral("check"), demo});
    EXPECT_EQ(r.exit, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("procedures are in order"))) << r.out.toStdString();
    // The rows came over, and the procedures run on the server.
    EXPECT_EQ(one(demo, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), QStringLiteral("300"));
    EXPECT_EQ(one(demo, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo")), QStringLiteral("1"));
    EXPECT_FALSE(one(demo, QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''")).isEmpty());
    // Every report of the office prints from it too.
    const QStringList templates = QDir(QStringLiteral(ZEB_REPORTS_DIR)).entryList({QStringLiteral("*.rpt")}, QDir::Files);
    EXPECT_GT(templates.size(), 40);
    for (const QString &t : templates) {
        const QString html = cluster->socketDirectory() + QStringLiteral("/report.html");
        QFile::remove(html);
        r = run(ZEB_REPORT, {QStringLiteral("-d"), demo, t, QStringLiteral("--html"), html, QStringLiteral("--quiet")});
        EXPECT_EQ(r.exit, 0) << t.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(html)) << t.toStdString();
    }

    // A server that has another version of the runtime is brought up to the client's by check.
    db::pg::PgSession(cluster->address(QStringLiteral("postgres"), QStringLiteral("demo")))
        .run(QStringLiteral("CREATE OR REPLACE FUNCTION zeb.tsql_len(t text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT -1 $$;"
                            "COMMENT ON SCHEMA zeb IS 'runtime of another version'"));
    EXPECT_EQ(one(demo, QStringLiteral("SELECT LEN('ab ') AS n")), QStringLiteral("-1"));
    EXPECT_EQ(run(ZEB_ADMIN, {QStringLiteral("check"), demo}).exit, 0);
    EXPECT_EQ(one(demo, QStringLiteral("SELECT LEN('ab ') AS n")), QStringLiteral("2"));

    // A second init leaves the databases as they are.
    one(demo, QStringLiteral("INSERT INTO ZEB..tbZEBActive (Code, CaseStatus) VALUES ('Z1', 'KEPT')"));
    r = run(ZEB_ADMIN, {QStringLiteral("init"), demo, QStringLiteral("--demo")});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("holds Zebonne's databases already"))) << r.err.toStdString();
    EXPECT_EQ(one(demo, QStringLiteral("SELECT CaseStatus FROM ZEB..tbZEBActive WHERE Code = 'Z1'")), QStringLiteral("KEPT"));
    EXPECT_EQ(one(demo, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), QStringLiteral("300"));

    // Without data, as for a file: the tables and procedures, nothing in them.
    const QString plain = database(QStringLiteral("plain"));
    r = run(ZEB_ADMIN, {QStringLiteral("init"), plain});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(one(plain, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo")), QStringLiteral("0"));
    EXPECT_EQ(run(ZEB_ADMIN, {QStringLiteral("check"), plain}).exit, 0);
    // A column changed by other means on the server, and a procedure gone, are named.
    db::pg::PgSession(cluster->address(QStringLiteral("postgres"), QStringLiteral("plain")))
        .run(QStringLiteral("ALTER TABLE zeb.tbzebactivity ALTER COLUMN description TYPE varchar(99);"
                            "DELETE FROM zeb.zeb_procedures WHERE name = 'sp_ZEB_LoadInPatient'"));
    r = run(ZEB_ADMIN, {QStringLiteral("check"), plain});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.out.contains(
        QLatin1String("column ZEB..tbZEBActivity.Description is character varying(99) on the server, expected character varying(200)")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("missing procedure ZEB..sp_ZEB_LoadInPatient"))) << r.out.toStdString();

    // Upgrade makes what a later version added (a table, a procedure) and replaces a procedure
    // of another text, keeping the rows; it refuses while a workstation has the database open.
    {
        db::pg::PgSession workstation(cluster->address(QStringLiteral("postgres"), QStringLiteral("plain")));
        workstation.run(QStringLiteral("ALTER TABLE zeb.tbzebactivity ALTER COLUMN description TYPE varchar(200);"
                                       "DROP TABLE zeb.tbzebrecordversion;"
                                       "UPDATE zeb.zeb_procedures SET source = source || ' ' WHERE name = 'sp_ZEB_GetEmployees';"
                                       "INSERT INTO zeb.tbzebactive (code, casestatus) VALUES ('Z9', 'KEPT')"));
        r = run(ZEB_ADMIN, {QStringLiteral("upgrade"), plain});
        EXPECT_EQ(r.exit, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String("because the database is in use"))) << r.err.toStdString();
    }
    // The server lets the workstation's session go a moment after it closed.
    db::pg::PgSession watch(cluster->address());
    for (int i = 0; i < 100; ++i) {
        const auto left = watch.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = 'plain'"));
        if (left.rows[0][0] == QLatin1String("0")) break;
        QThread::msleep(20);
    }
    r = run(ZEB_ADMIN, {QStringLiteral("upgrade"), plain});
    EXPECT_EQ(r.exit, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("table ZEB.tbZEBRecordVersion made"), QStringLiteral("procedure ZEB..sp_ZEB_GetEmployees replaced"),
                           QStringLiteral("procedure ZEB..sp_ZEB_LoadInPatient added")}));
    EXPECT_EQ(run(ZEB_ADMIN, {QStringLiteral("check"), plain}).exit, 0);
    EXPECT_TRUE(one(plain, QStringLiteral("ZEB..sp_ZEB_GetRecordVersion 'PATIENT', 'X'")).startsWith(QLatin1String("0,")));
    EXPECT_EQ(one(plain, QStringLiteral("SELECT CaseStatus FROM ZEB..tbZEBActive WHERE Code = 'Z9'")), QStringLiteral("KEPT"));
    r = run(ZEB_ADMIN, {QStringLiteral("upgrade"), plain});
    EXPECT_EQ(r.exit, 0);
    EXPECT_TRUE(r.out.contains(QLatin1String("nothing to bring up to date"))) << r.out.toStdString();
}

TEST_F(AdminOnPostgres, WhatTheServersOwnToolsDoIsRefusedInWords)
{
    const QString address = cluster->address();
    const QString copy = cluster->socketDirectory() + QStringLiteral("/copy.zdb");
    const struct {
        QStringList args;
        const char *says;
    } cases[] = {
        {{QStringLiteral("backup"), address, copy}, "pg_dump"},
        {{QStringLiteral("restore"), copy, address}, "pg_restore"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(ZEB_ADMIN, c.args);
        EXPECT_EQ(r.exit, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(copy));
    // The console takes the server's password from the prompt or the user's files, never -P.
    const Outcome r = run(
        ZEB_SQL, {QStringLiteral("-S"), address, QStringLiteral("-P"), QStringLiteral("secret"), QStringLiteral("-Q"), QStringLiteral("SELECT 1")});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains(QLatin1String("-U and -P are for ODBC servers"))) << r.err.toStdString();
}

// Runs a tool on a terminal of its own: waits for its prompt, types `typed` and a line end, and
// gives back everything the terminal showed.
Outcome onTerminal(const char *tool, const QStringList &args, const QByteArray &prompt, const QByteArray &typed)
{
    std::vector<QByteArray> kept;
    for (const QString &a : args) kept.push_back(a.toLocal8Bit());
    std::vector<char *> argv{const_cast<char *>(tool)};
    for (QByteArray &a : kept) argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ::unsetenv("PGPASSWORD");
        ::setenv("PGPASSFILE", "/nonexistent/zebonne-pgpass", 1);
        ::execv(tool, argv.data());
        ::_exit(127);
    }
    Outcome r;
    if (pid < 0) {
        ADD_FAILURE() << "no terminal for the tool";
        return r;
    }
    QByteArray shown;
    bool answered = false;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 60000) <= 0) break;
        char buf[512];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) break; // the tool ended
        shown.append(buf, n);
        if (!answered && shown.contains(prompt)) {
            answered = true;
            ::write(master, typed.constData(), std::size_t(typed.size()));
            ::write(master, "\n", 1);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = QString::fromUtf8(shown);
    return r;
}

TEST_F(AdminOnPostgres, TheServersPasswordIsAskedOnTheTerminalWithoutEcho)
{
    db::pg::PgSession(cluster->address()).run(QStringLiteral("CREATE ROLE office LOGIN PASSWORD 'right horse battery'"));
    const QString address = database(QStringLiteral("office"), QStringLiteral("office"));
    ASSERT_TRUE(cluster->requirePassword(QStringLiteral("office")));

    // No terminal and no password kept for it: said plainly, and nothing is made.
    Outcome r = run(ZEB_ADMIN, {QStringLiteral("init"), address});
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("there is no terminal to ask for it on"))) << r.err.toStdString();
    r = run(ZEB_ADMIN, {QStringLiteral("init"), address}, QStringLiteral("not the password"));
    EXPECT_EQ(r.exit, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("Login failed"))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QLatin1String("not the password")));
    EXPECT_EQ(zebonneTables(QStringLiteral("office")), 0);

    // On a terminal it is asked for, and what is typed is not shown.
    r = onTerminal(ZEB_ADMIN, {QStringLiteral("init"), address}, "Password of office on the PostgreSQL server: ", "right horse battery");
    EXPECT_EQ(r.exit, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QLatin1String("Created Zebonne's databases"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QLatin1String("right horse"))) << r.out.toStdString();
    EXPECT_GT(zebonneTables(QStringLiteral("office")), 0);
    // The console asks the same way; PGPASSWORD serves a job without a terminal.
    r = onTerminal(ZEB_SQL, {QStringLiteral("-d"), address, QStringLiteral("-Q"), QStringLiteral("SELECT COUNT(*) AS n FROM ZEB..tbZEBActive")},
                   "on the PostgreSQL server: ", "right horse battery");
    EXPECT_EQ(r.exit, 0) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QLatin1String("right horse"))) << r.out.toStdString();
    EXPECT_EQ(one(address + QStringLiteral(" password='right horse battery'"), QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBActive")),
              QStringLiteral("0"));
    EXPECT_EQ(run(ZEB_ADMIN, {QStringLiteral("check"), address}, QStringLiteral("right horse battery")).exit, 0);
}

} // namespace

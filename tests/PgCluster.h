#pragma once
// A throwaway PostgreSQL cluster of the test's own: made in a temporary folder, listening only on
// a socket there (no TCP port is taken), trusting local log-ins, and gone with the object. A test
// that needs a real server across the wire gets one without anything installed as a service.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zebtest {

class PgCluster {
public:
    static constexpr int kPort = 5432; // only names the socket file: nothing listens on TCP

    PgCluster()
    {
        m_bin = binaries();
        if (m_bin.isEmpty()) {
            m_problem = QStringLiteral("PostgreSQL's server programs are not installed (scripts/install-deps.sh installs them)");
            return;
        }
        m_dir.setAutoRemove(true);
        // initdb refuses to run as root; the server then runs as the distribution's account.
        if (::geteuid() == 0) {
            m_asUser = QStringLiteral("postgres");
            QProcess::execute(QStringLiteral("chown"), {m_asUser, m_dir.path()});
        }
        const QString data = m_dir.filePath(QStringLiteral("data"));
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
                                            QStringLiteral("postgres"), QStringLiteral("--no-sync"), QStringLiteral("-E"), QStringLiteral("UTF8")}))
            return;
        const QString options = QStringLiteral("-k %1 -c listen_addresses='' -p %2 -c fsync=off").arg(m_dir.path()).arg(kPort);
        if (!run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-o"), options, QStringLiteral("-l"),
                                            m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("start")}))
            return;
        m_running = true;
    }
    ~PgCluster() { stop(); }
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    bool running() const { return m_running; }
    // Why the cluster is not running, for the test's failure message.
    QString problem() const { return m_problem; }
    QString socketDirectory() const { return m_dir.path(); }

    // An ODBC connection string for the cluster through PostgreSQL's ODBC driver.
    QString odbc(const QString &user = QStringLiteral("postgres"), const QString &database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("Driver=%1;Servername=%2;Port=%3;Database=%4;UID=%5")
            .arg(odbcDriver(), m_dir.path())
            .arg(kPort)
            .arg(database, user);
    }
    static QString odbcDriver() { return QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"); }

    // A libpq address of the cluster ("key=value" form) for `user` on `database`.
    QString address(const QString &user = QStringLiteral("postgres"), const QString &database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4").arg(m_dir.path()).arg(kPort).arg(user, database);
    }

    // From now on `user` logs in only with a password (the others are still trusted).
    bool requirePassword(const QString &user)
    {
        QFile hba(m_dir.filePath(QStringLiteral("data/pg_hba.conf")));
        if (!hba.open(QIODevice::ReadOnly)) return false;
        const QByteArray rest = hba.readAll();
        hba.close();
        if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        hba.write("local all " + user.toUtf8() + " scram-sha-256\n" + rest);
        hba.close();
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("reload")});
    }

    void stop()
    {
        if (!m_running) return;
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
        m_running = false;
    }

private:
    // The newest installed major version's programs.
    static QString binaries()
    {
        QDir root(QStringLiteral("/usr/lib/postgresql"));
        QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        for (const QString &v : versions)
            if (QFile::exists(root.filePath(v + QStringLiteral("/bin/initdb")))) return root.filePath(v + QStringLiteral("/bin"));
        return {};
    }

    bool run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        // The server outlives this call: it must not hold what the test program was given open
        // (the build lock of a run under flock), or a server left behind by a killed test would
        // hold it for good.
        p.setChildProcessModifier([] {
            const long most = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
            for (int fd = 3; fd < most; ++fd) {
                const int flags = ::fcntl(fd, F_GETFD);
                if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
            }
        });
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString path = m_bin + QLatin1Char('/') + program;
        if (m_asUser.isEmpty())
            p.start(path, args);
        else
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), m_asUser, QStringLiteral("--"), path} + args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_problem = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/zebonne-pg-XXXXXX")};
    QString m_bin;
    QString m_asUser;
    QString m_problem;
    bool m_running = false;
};

// One cluster for the whole test program: started when first asked for, stopped when the
// program ends.
inline PgCluster &sharedPgCluster()
{
    static PgCluster cluster;
    return cluster;
}

// A suite of tests that share one cluster: started before the suite's first test, gone after its
// last. A test fails, naming why, when the cluster did not start: none is skipped.
class PgClusterSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cluster = new PgCluster; }
    static void TearDownTestSuite()
    {
        delete cluster;
        cluster = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(cluster->running()) << cluster->problem().toStdString(); }
    static inline PgCluster *cluster = nullptr;
};

} // namespace zebtest

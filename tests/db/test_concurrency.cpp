// Several workstations on one store: a command that only reads never waits for another
// workstation's open save. Each test runs on the embedded store and on PostgreSQL.
#include "../TestSupport.h"
#include "db/Transaction.h"
#include <array>
#include <atomic>
#include <barrier>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class Workstations : public ::testing::TestWithParam<bool> {
protected:
    // The schema, procedures and reference lists on a store of the kind under test.
    static std::unique_ptr<zebtest::TempStore> provisioned()
    {
        if (!GetParam()) return std::make_unique<zebtest::TempStore>(QStringLiteral("schema"), [](zebtest::TempStore &s) { s.provision(true); });
        auto store = std::make_unique<zebtest::TempStore>(zebtest::TempStore::OnPostgres{});
        store->provision(true);
        return store;
    }
    std::unique_ptr<zebtest::TempStore> holder = provisioned();
    zebtest::TempStore &store = *holder;
};

INSTANTIATE_TEST_SUITE_P(Stores, Workstations, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Postgres" : "Embedded"; });

TEST_P(Workstations, AReaderIsServedWhileAnotherWorkstationSaves)
{
    auto writer = store.shared();
    db::embedded::EmbeddedConnection reader(store.path());
    writer->beginTrans();
    writer->execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus"));
    // Procedures that only read (one through a helper procedure), and a plain query.
    for (const QString &command : {QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''"), QStringLiteral("ZEB..sp_ZEB_GetEmployees ''"),
                                   QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBActive")}) {
        try {
            reader.open(command);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << command.toStdString() << " waited for the writer: " << e.number() << " " << e.description().toStdString();
        }
    }
    writer->rollbackTrans();
    // A write runs once the other workstation has finished.
    EXPECT_NO_THROW(reader.execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus")));
}

TEST_P(Workstations, AWriterThatCannotGetTheStoreSaysSoInWords)
{
    auto first = store.shared();
    db::embedded::EmbeddedConnection second(store.path());
    second.setBusyTimeout(200);
    first->beginTrans();
    first->execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus"));
    try {
        second.execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus"));
        ADD_FAILURE() << "two workstations wrote at once";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 1222);
        EXPECT_EQ(e.description(), QStringLiteral("Lock request time out period exceeded: another workstation is saving. Try again."));
    }
    first->rollbackTrans();
    EXPECT_NO_THROW(second.execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus")));
}

// Two workstations give two patients the same new case number at the same moment, 200 times:
// each time exactly one of them gets it, and the other is told who holds it.
TEST_P(Workstations, TwoSavesOfOneNewCaseNumberAtOnceLeaveItWithOnePatient)
{
    store.conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('R1', 'ONE', 'A'), ('R2', 'TWO', 'B')"));
    constexpr int kRounds = 200;
    std::barrier start(2);
    std::array<std::vector<QString>, 2> outcome; // per workstation and round: "" when it won, else the error
    auto workstation = [&](int w) {
        db::embedded::EmbeddedConnection c(store.path());
        const QString hosp = w == 0 ? QStringLiteral("R1") : QStringLiteral("R2");
        for (int r = 0; r < kRounds; ++r) {
            start.arrive_and_wait();
            try {
                c.execute(QStringLiteral("ZEB..sp_ZEB_UpdateZEBNumber '%1', 'RACE-%2'").arg(hosp).arg(r));
                outcome[std::size_t(w)].push_back(QString());
            } catch (const db::DbError &e) {
                outcome[std::size_t(w)].push_back(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()));
            }
        }
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE(r);
        const QString &one = outcome[0][std::size_t(r)], &two = outcome[1][std::size_t(r)];
        ASSERT_TRUE(one.isEmpty() != two.isEmpty()) << one.toStdString() << " / " << two.toStdString();
        const QString winner = one.isEmpty() ? QStringLiteral("R1") : QStringLiteral("R2");
        EXPECT_EQ(one.isEmpty() ? two : one, QStringLiteral("50000 Case number RACE-%1 is already held by hospital number %2.").arg(r).arg(winner));
    }
    // Every number was given once, and the log says so.
    EXPECT_EQ(store.conn().open(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT NewZEBNum) AS d FROM ZEB..tbZEBNumberChangeLog WHERE NewZEBNum LIKE 'RACE-%'")).field("n").toInt(), kRounds);
}

// Runs `work(workstation, round)` on `count` workstations of their own, each round started
// by all at the same moment.
template <typename Work>
void atOnce(const QString &store, int count, int rounds, Work work)
{
    std::barrier start(count);
    std::vector<std::thread> threads;
    for (int w = 0; w < count; ++w)
        threads.emplace_back([&, w] {
            db::embedded::EmbeddedConnection c(store);
            for (int r = 0; r < rounds; ++r) {
                start.arrive_and_wait();
                work(c, w, r);
            }
        });
    for (auto &t : threads) t.join();
}

// Four workstations guess one code's password at once: the count of tries is read and written
// in one turn, so exactly five passwords are looked at before the code locks.
TEST_P(Workstations, FourGuessersAtOnceGetFiveTriesBetweenThem)
{
    store.conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, EmployeeName, DeptCode) VALUES "
                                        "('G1', 'GUESS', 'GUESS', 'ZEB')"));
    std::atomic<int> allowed{0}, failures{0};
    atOnce(store.path(), 4, 6, [&](db::embedded::EmbeddedConnection &c, int, int) {
        try {
            if (c.open(QStringLiteral("BUILD_FILE..sp_Bui_LogOnAttempt 'G1',5,15")).field("Allowed").toInt() == 1) ++allowed;
        } catch (const db::DbError &e) {
            ++failures;
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
    });
    EXPECT_EQ(allowed.load(), 5);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_FALSE(store.conn().open(QStringLiteral("SELECT LockedUntil FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = 'G1'")).field(0).isNull());
}

// Two workstations save the same patient's first medical data at the same moment: the
// procedure looks for the patient's row and makes it when there is none; each save finds the
// other's row or makes the only one, and neither fails.
TEST_P(Workstations, TwoFirstSavesOfOneRecordAtOnceMakeOneRow)
{
    constexpr int kRounds = 60;
    QString patients;
    for (int r = 0; r < kRounds; ++r) patients += QStringLiteral("%1('C%2', 'CHECK', 'C')").arg(r ? QStringLiteral(", ") : QString()).arg(r);
    store.conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ") + patients);
    std::atomic<int> failures{0};
    atOnce(store.path(), 2, kRounds, [&](db::embedded::EmbeddedConnection &c, int w, int r) {
        try {
            c.execute(QStringLiteral("ZEB..sp_ZEB_SaveOtherPatientInfo_AT 'C%1','diagnosis %2','','','','','','','','','','','','','','','',''")
                          .arg(r)
                          .arg(w));
        } catch (const db::DbError &e) {
            ++failures;
            ADD_FAILURE() << "round " << r << ": " << e.number() << " " << e.description().toStdString();
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(store.conn().open(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBOtherPatientInfo WHERE HospNum LIKE 'C%'")).field(0).toInt(), kRounds);
}

// A save of several commands reads what the writer before it left: two workstations add one
// to a count at once, 100 times each, reading it first in their own transaction.
TEST_P(Workstations, ATransactionReadsWhatTheWriterBeforeItLeft)
{
    store.script(
        QStringLiteral("CREATE TABLE ZEB..tbCounter (Name varchar(10) PRIMARY KEY, N int NOT NULL)\nGO\nINSERT INTO ZEB..tbCounter VALUES ('A', 0)"));
    atOnce(store.path(), 2, 100, [&](db::embedded::EmbeddedConnection &c, int, int) {
        db::Transaction tx(c);
        const int n = c.open(QStringLiteral("SELECT N FROM ZEB..tbCounter WHERE Name = 'A'")).field(0).toInt();
        c.execute(QStringLiteral("UPDATE ZEB..tbCounter SET N = %1 WHERE Name = 'A'").arg(n + 1));
        tx.commit();
    });
    EXPECT_EQ(store.conn().open(QStringLiteral("SELECT N FROM ZEB..tbCounter")).field(0).toInt(), 200);
}

// A workstation is killed in the middle of the assessment tool's save of a family (cleared, one
// member written, not committed): the family stored before is whole afterwards.
TEST_P(Workstations, AKilledSaveLeavesTheRecordWhole)
{
    store.conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('K1', 'KILLED', 'SAVE')"));
    for (const char *member : {"'ANA','MOTHER','50','MARRIED','','SAME STREET','','1000','3000','F',''",
                               "'BEN','FATHER','52','MARRIED','','SAME STREET','','2000','3000','M',''"})
        store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition 'K1',") + QLatin1String(member));
    const QString family = QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBFamilyComposition WHERE HospNum = 'K1' AND Address = 'SAME STREET'");
    ASSERT_EQ(store.conn().open(family).field(0).toInt(), 2);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The workstation: its save goes as far as the first member, then the process dies.
        try {
            db::embedded::EmbeddedConnection c(store.path());
            c.beginTrans();
            c.execute(QStringLiteral("ZEB..sp_ZEB_ClearFamilyComposition 'K1'"));
            c.execute(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition 'K1','ANA','MOTHER','50','','','1','','0','0', '', '', ''"));
            ::kill(::getpid(), SIGKILL);
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the workstation did not get as far as the kill";
    db::embedded::EmbeddedConnection after(store.path());
    EXPECT_EQ(after.open(family).field(0).toInt(), 2);
    EXPECT_EQ(after.open(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBFamilyComposition WHERE HospNum = 'K1'")).field(0).toInt(), 2);
}

// A text holding the character 0 is kept whole on the embedded store; the PostgreSQL server
// cannot hold it, and refuses it rather than storing what comes before it.
TEST_P(Workstations, ATextHoldingNulIsKeptWholeOrRefused)
{
    store.script(QStringLiteral("CREATE TABLE ZEB..tbNul (Code varchar(10) PRIMARY KEY)"));
    const QString text = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    try {
        store.conn().execute(QStringLiteral("INSERT INTO ZEB..tbNul VALUES ('%1')").arg(text));
        EXPECT_FALSE(GetParam()) << "PostgreSQL stored a text with NUL";
        EXPECT_EQ(store.conn().open(QStringLiteral("SELECT Code FROM ZEB..tbNul")).field(0).text(), text);
    } catch (const db::DbError &e) {
        EXPECT_TRUE(GetParam()) << e.description().toStdString();
        EXPECT_EQ(e.number(), 8152);
        EXPECT_EQ(store.conn().open(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbNul")).field(0).toInt(), 0);
    }
}

// The server goes away in the middle of a save (here: its session is ended by force): the save
// fails with the lost connection's number and words, and nothing of it is in the database.
TEST(PostgresWorkstation, AConnectionLostInTheMiddleOfASaveLeavesNothingAndSaysSo)
{
    zebtest::TempStore store(zebtest::TempStore::OnPostgres{});
    store.script(QStringLiteral("CREATE TABLE ZEB..tbT (Code varchar(5) PRIMARY KEY)"));
    auto &c = store.conn();
    c.beginTrans();
    c.execute(QStringLiteral("INSERT INTO ZEB..tbT VALUES ('A')"));
    db::pg::PgSession admin(store.path());
    admin.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'zebonne' AND pid <> pg_backend_pid()"));
    try {
        c.execute(QStringLiteral("INSERT INTO ZEB..tbT VALUES ('B')"));
        ADD_FAILURE() << "the save went on without its server";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 10054);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("The connection to the server was lost; what was being saved was not saved.")))
            << e.description().toStdString();
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    db::embedded::EmbeddedConnection other(store.path());
    EXPECT_EQ(other.open(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbT")).field(0).toInt(), 0);
}

} // namespace

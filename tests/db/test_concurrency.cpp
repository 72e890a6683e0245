// Several workstations on one store: a command that only reads never waits for another
// workstation's open save.
#include "../TestSupport.h"
#include <array>
#include <barrier>
#include <thread>

namespace {

TEST(Workstations, AReaderIsServedWhileAnotherWorkstationSaves)
{
    zebtest::TempStore store(QStringLiteral("schema"), [](zebtest::TempStore &s) { s.provision(true); });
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

TEST(Workstations, AWriterThatCannotGetTheStoreSaysSoInWords)
{
    zebtest::TempStore store(QStringLiteral("schema"), [](zebtest::TempStore &s) { s.provision(true); });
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
TEST(Workstations, TwoSavesOfOneNewCaseNumberAtOnceLeaveItWithOnePatient)
{
    zebtest::TempStore store(QStringLiteral("schema"), [](zebtest::TempStore &s) { s.provision(true); });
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

} // namespace

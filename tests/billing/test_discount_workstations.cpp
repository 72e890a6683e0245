// Two workstations compute two admissions' discounts at the same moment, on the embedded store
// and on a PostgreSQL server. The computation works on the billing side's scratch table, which
// every workstation shares: each admission must keep exactly the discount it gets when it is
// computed alone, whatever the other workstation does meanwhile.
#include "../shell/ShellFixture.h"
#include "billing/Discounts.h"
#include "db/pg/PgCopy.h"
#include <barrier>
#include <mutex>
#include <thread>

namespace {

using zebtest::Hospital;

// The admission's kept discount and its discount lines on the bill, one text a row.
QStringList keptDiscount(db::Connection &c, const QString &idNum)
{
    QStringList rows;
    db::Recordset rs = c.open(QStringLiteral("SELECT RevenueID, ActualCharges, Medicare, Discount, ISNULL(ZEBClassification, '') AS Class "
                                             "FROM BILLING..tbBillComputedDiscount WHERE IdNum = '%1' AND DiscountCode = 'QF' ORDER BY RevenueID")
                                  .arg(idNum));
    for (; !rs.eof(); rs.moveNext())
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(rs.field("RevenueID").text(), rs.field("ActualCharges").toCurrency().toPlainText(),
                         rs.field("Medicare").toCurrency().toPlainText(), rs.field("Discount").toCurrency().toPlainText(), rs.field("Class").text());
    db::Recordset lines = c.open(
        QStringLiteral("SELECT ItemID, Amount FROM BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID = 'QF' ORDER BY ItemID").arg(idNum));
    for (; !lines.eof(); lines.moveNext())
        rows << QStringLiteral("line %1|%2").arg(lines.field("ItemID").text(), lines.field("Amount").toCurrency().toPlainText());
    return rows;
}

QStringList shown(db::Recordset rs)
{
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.columnCount(); ++i) cells << rs.field(i).text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The hospital of the test, with three admissions of different kinds of discount: one by its
// class, one with a Medicare share to spread, one with a counterpart recorded by billing.
struct Prepared {
    Hospital hospital{60};
    std::vector<QString> admissions;
    QString postgres; // the same hospital on the test program's PostgreSQL cluster

    Prepared()
    {
        auto &c = hospital.store.conn();
        const char *codes[] = {"C1", "C2", "C3"};
        for (int i = 0; i < 3; ++i) {
            const auto a = hospital.admission(QStringLiteral("ISNULL(p.OPDIdNum, '') = '' AND p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill "
                                                             "WHERE RevenueID = 'MD') AND p.IdNum NOT IN (SELECT IdNum FROM ZEB..tbZEBAssessment)"));
            hospital.classify(a, QStringLiteral("26-%1").arg(701 + i), QString::fromLatin1(codes[i]), QStringLiteral("12/1/2026"),
                              QStringLiteral("12/31/2026"));
            c.execute(QStringLiteral("DELETE FROM BILLING..tbBillComputedDiscount WHERE IdNum = '%1'").arg(a.first));
            c.execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID = 'QF'").arg(a.first));
            admissions.push_back(a.first);
        }
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillMedicareShare (IdNum, MedicareType, RevenueID, Amount, ClaimNum, UserID) "
                                 "VALUES ('%1', '1', NULL, 1000, 'PHIC-1', 'E0003')")
                      .arg(admissions[1]));
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) "
                                 "SELECT IdNum, HospNum, 1, 5000, 'Approved', 'E0002' FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'")
                      .arg(admissions[2]));
        zebtest::PgCluster &cluster = zebtest::sharedPgCluster();
        if (!cluster.running()) return;
        db::pg::PgSession(cluster.address()).run(QStringLiteral("CREATE DATABASE discounts"));
        postgres = cluster.address(QStringLiteral("postgres"), QStringLiteral("discounts"));
        {
            db::pg::PgSession server(postgres);
            db::pg::buildFrom(c, server, db::embedded::serverDirectory());
        }
        db::embedded::EmbeddedConnection procedures(postgres, true);
        db::embedded::loadProcedures(procedures, db::embedded::serverDirectory());
    }
};

class DiscountsAtOnce : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { prepared = new Prepared; }
    static void TearDownTestSuite()
    {
        delete prepared;
        prepared = nullptr;
    }
    void SetUp() override
    {
        if (GetParam()) ASSERT_FALSE(prepared->postgres.isEmpty()) << zebtest::sharedPgCluster().problem().toStdString();
    }
    static QString store() { return GetParam() ? prepared->postgres : prepared->hospital.store.path(); }
    static std::shared_ptr<db::embedded::EmbeddedConnection> workstation()
    {
        auto c = std::make_shared<db::embedded::EmbeddedConnection>(store());
        c->setClock(zebtest::testNow);
        return c;
    }
    static inline Prepared *prepared = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Stores, DiscountsAtOnce, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Postgres" : "Embedded"; });

TEST_P(DiscountsAtOnce, EachAdmissionKeepsTheDiscountItGetsAlone)
{
    const std::vector<QString> &adm = prepared->admissions;
    auto checker = workstation();
    // Alone, one after the other: what each admission must get.
    std::vector<QStringList> alone, aloneShown;
    for (const QString &a : adm) {
        auto c = workstation();
        aloneShown.push_back(shown(billing::computeDiscount(*c, a, true).rows));
        alone.push_back(keptDiscount(*checker, a));
        ASSERT_FALSE(alone.back().isEmpty()) << a.toStdString();
    }
    ASSERT_NE(alone[0], alone[1]);

    // At once, three workstations, each recomputing its own admission, 15 times. After every
    // round each admission holds what it got alone, and each screen was shown its own rows.
    constexpr int kRounds = 15;
    std::mutex problemsLock;
    std::vector<QString> problems;
    auto problem = [&](const QString &p) {
        std::lock_guard<std::mutex> hold(problemsLock);
        problems.push_back(p);
    };
    int round = 0;
    auto afterRound = [&]() noexcept {
        for (std::size_t i = 0; i < adm.size(); ++i) {
            const QStringList now = keptDiscount(*checker, adm[i]);
            if (now != alone[i])
                problem(QStringLiteral("round %1, admission %2 keeps\n  %3\ninstead of\n  %4")
                            .arg(round)
                            .arg(adm[i], now.join(QStringLiteral("\n  ")), alone[i].join(QStringLiteral("\n  "))));
        }
        ++round;
    };
    std::barrier start(int(adm.size()));
    std::barrier done(int(adm.size()), afterRound);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < adm.size(); ++i)
        threads.emplace_back([&, i] {
            auto c = workstation();
            for (int r = 0; r < kRounds; ++r) {
                start.arrive_and_wait();
                try {
                    const QStringList rows = shown(billing::computeDiscount(*c, adm[i], true).rows);
                    if (rows != aloneShown[i]) problem(QStringLiteral("round %1: admission %2 was shown other rows").arg(r).arg(adm[i]));
                } catch (const db::DbError &e) {
                    problem(QStringLiteral("round %1, admission %2: %3").arg(r).arg(adm[i], e.description()));
                }
                done.arrive_and_wait();
            }
        });
    for (auto &t : threads) t.join();
    for (const QString &p : problems) ADD_FAILURE() << p.toStdString();
    EXPECT_EQ(round, kRounds);
}

} // namespace

// The bill seen from the office: the discount a classification gives (kept by billing under
// "QF"), Medicare and negotiated counterparts spread over the departments, the office's own
// special arrangement, and the counterpart screen with its calculator.
#include "../shell/ShellFixture.h"
#include "billing/Discounts.h"
#include "billing/Screens.h"
#include "billing/clsZEB.h"
#include "billing/frmComputeDiscount.h"
#include "billing/frmNC.h"
#include "services/PatientSearch.h"
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using Answer = ui::Messages::Answer;
using core::Currency;

namespace core {
// Google Test finds this overload by argument-dependent lookup in namespace core, so a failed
// comparison of two Currency values prints their plain text instead of raw bytes.
inline void PrintTo(const Currency &c, std::ostream *os)
{
    *os << c.toPlainText().toStdString();
}
} // namespace core

namespace {

// Builds a Currency from a literal. A literal that does not parse becomes -999999 rather than
// zero, so a mistyped figure shows up as a mismatch instead of quietly matching an empty amount.
Currency money(const QString &text)
{
    return Currency::parse(text).value_or(Currency::fromInt(-999999));
}

// ---- the arithmetic ------------------------------------------------------------------------------

TEST(Discounts, EachRevenueCodeTakesItsDepartmentsFraction)
{
    // With charges of 1000, each code's expected discount is 1000 times its department's fraction:
    // RA is room (0.1, giving 100), XS and OS are supplies (0.5, giving 500), RN and UM are
    // medicines (0.75, giving 750), and LB, OR and CT are procedures (0.25, giving 250).
    const billing::Fractions f{0.25, 0.5, 0.75, 0.1}; // procedures, supplies, medicines, room
    const Currency charges = Currency::fromInt(1000);
    struct Case {
        const char *code;
        const char *discount;
    };
    // MD is discounted in full whatever the fractions. US and QF get nothing. The padded " RA "
    // still gives 100, so the code is trimmed before it is matched.
    const Case cases[] = {{"RA", "100"}, {"XS", "500"}, {"OS", "500"}, {"RN", "750"}, {"UM", "750"}, {"LB", "250"},
                          {"OR", "250"}, {"CT", "250"}, {"MD", "1000"}, {"US", "0"},  {"QF", "0"},  {" RA ", "100"}};
    // The code is streamed after the assertion so that a failure names the revenue code it came
    // from.
    for (const Case &c : cases)
        EXPECT_EQ(billing::assessmentDiscount(QString::fromLatin1(c.code), charges, f).toPlainText(), QString::fromLatin1(c.discount)) << c.code;
    // Fractions that do not come out even are rounded to the server's four decimals.
    EXPECT_EQ(billing::assessmentDiscount(QStringLiteral("LB"), money(QStringLiteral("333.33")), {1.0 / 3, 0, 0, 0}).toPlainText(),
              QStringLiteral("111.11"));
}

// Each case gives a total, the line weights and the exact shares expected. The sum of the shares
// is then checked against the total, clamped to what the positive lines can absorb.
TEST(Discounts, ASpreadAddsUpToTheTotalToTheCentavo)
{
    struct Case {
        const char *total;
        std::vector<const char *> weights;
        std::vector<const char *> shares;
    };
    // In whole centavos; a credit line weighs nothing; no share is more than its line.
    const Case cases[] = {
        {"100", {"100", "100", "100"}, {"33.34", "33.33", "33.33"}},
        {"3500", {"24058.8", "0", "11941.2"}, {"2339.05", "0", "1160.95"}},
        {"49153.10", {"12345.6789", "20000.0001", "30000.3333"}, {"9733.24", "15767.84", "23652.02"}},
        {"1000", {"700", "700", "700"}, {"333.34", "333.33", "333.33"}},
        {"5000", {"2500"}, {"2500"}},
        {"-10", {"10", "20"}, {"-3.33", "-6.67"}},
        {"0.0049", {"5", "5"}, {"0", "0"}},
        {"1000", {"100000000", "-99999000"}, {"1000", "0"}},
        {"1000", {"300", "-50", "200"}, {"300", "0", "200"}},
        {"0.02", {"0.015", "0.015"}, {"0.01", "0.01"}},
    };
    // Worked example: 100 over three equal weights gives 33.33 each with one centavo left over.
    // That centavo goes to the first line, which becomes 33.34.
    for (const Case &c : cases) {
        std::vector<Currency> weights;
        for (const char *w : c.weights) weights.push_back(money(QString::fromLatin1(w)));
        // Second example: 3500 over weights summing to 36000 gives 3500 × 24058.8 / 36000 =
        // 2339.05 to the first line. The zero line gets 0, and the last line takes the rest,
        // 1160.95.
        const std::vector<Currency> shares = billing::spreadInProportion(money(QString::fromLatin1(c.total)), weights);
        // ASSERT rather than EXPECT, because the loop below indexes both vectors and a size
        // mismatch would read past the shorter one.
        ASSERT_EQ(shares.size(), c.shares.size()) << c.total;
        Currency sum;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_EQ(shares[i].toPlainText(), QString::fromLatin1(c.shares[i])) << c.total << " share " << i;
            sum += shares[i];
        }
        // The total to the centavo, or what the lines can take when that is less.
        Currency room;
        // Room is the sum of the positive weights only, since negative (credit) lines weigh
        // nothing. For 300, -50 and 200 the room is 500, so a total of 1000 can only place 500.
        for (const Currency &w : weights) room += std::max(w, Currency());
        // The total is rounded to centavos by formatting it to two decimals and parsing it back.
        // For example, 0.0049 becomes 0.00, which is why both of its shares are 0.
        const Currency total = money(money(QString::fromLatin1(c.total)).toFixed(2, false));
        // A negative total is clamped from below by minus the room, and a positive one from above
        // by the room. For -10 over 10 and 20 the room is 30, so the full -10 is expected.
        EXPECT_EQ(sum, total < Currency() ? std::max(total, -room) : std::min(total, room)) << c.total;
    }
    // When every weight is zero there is nothing to divide by, and the spread returns no shares at
    // all rather than zeros. An empty weight list likewise gives an empty result.
    EXPECT_TRUE(billing::spreadInProportion(Currency::fromInt(100), {Currency(), Currency()}).empty());
    EXPECT_TRUE(billing::spreadInProportion(Currency::fromInt(100), {}).empty());
}

// Checks the calculator's Currency arithmetic for exactness and the rule by which a typed
// percentage is nudged up, down or left alone.
TEST(Calculator, TheCounterpartsArithmeticAndThePercentageRule)
{
    context::AppContext ctx;
    // The calculator only needs a default context for its arithmetic. No connection or patient is
    // set up here.
    billing::clsZEB zeb(ctx);
    // 1234.5 × 0.25 keeps all three decimals, 308.625. The counterpart is not rounded to the
    // centavo here.
    EXPECT_EQ(zeb.NegotiatedCounterpart(money(QStringLiteral("1234.5")), 0.25).toPlainText(), QStringLiteral("308.625"));
    EXPECT_EQ(zeb.NegotiatedCounterpart(money(QStringLiteral("0.01")), 0.5).toPlainText(), QStringLiteral("0.005"));
    // 100 - 17600 stays negative (-17500). Bill does not clamp at zero.
    EXPECT_EQ(zeb.Bill(money(QStringLiteral("100")), money(QStringLiteral("17600"))).toPlainText(), QStringLiteral("-17500"));
    // 0.3 - 0.1 comes out as exactly 0.2, which holds only because Currency does decimal rather
    // than binary floating arithmetic.
    EXPECT_EQ(zeb.PayAmount(money(QStringLiteral("0.3")), money(QStringLiteral("0.1"))).toPlainText(), QStringLiteral("0.2"));
    // Six amounts are summed, with the empty ones as zero: 0.1 + 0.2 + 1000000.0001 =
    // 1000000.3001, with no digit lost at the seventh place.
    EXPECT_EQ(zeb.TotalHospitalBill(money(QStringLiteral("0.1")), money(QStringLiteral("0.2")), Currency(), Currency(), Currency(),
                                    money(QStringLiteral("1000000.0001")))
                  .toPlainText(),
              QStringLiteral("1000000.3001"));
    // GetPercent turns a fraction into a whole percentage: 0.25 gives 25.
    EXPECT_DOUBLE_EQ(zeb.GetPercent(0.25).toDouble(), 25);
    struct Case {
        const char *mode, *text, *shown;
        double rate;
    };
    // "Up" raises 50% to 51% (rate 0.51) and "Down" lowers 5% to 4% (rate 0.04), while "None"
    // leaves 75% as typed. From empty text, Up gives a bare "1" without a percent sign and Down
    // gives "0".
    for (const Case &c : {Case{"Up", "50%", "51%", 0.51}, Case{"Down", "5%", "4%", 0.04}, Case{"None", "75%", "75%", 0.75}, Case{"Up", "", "1", 0.01},
                          Case{"Down", "", "0", 0}}) {
        EXPECT_EQ(zeb.ShowPercent(QString::fromLatin1(c.mode), QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.mode << c.text;
        // ShowPercent also leaves the chosen fraction in decPercent, so the returned text and that
        // member must agree after each call.
        EXPECT_DOUBLE_EQ(zeb.decPercent, c.rate) << c.mode << c.text;
    }
}

// ---- the screens on a hospital ----------------------------------------------------------------------

class Billing : public ScreenTest<> {
protected:
    // Each test gets a patient search on the recording connection. The commands are cleared
    // afterwards so that each test's checks see only what the screens send.
    void SetUp() override
    {
        ctx.services.gPatientSearch = std::make_shared<services::PatientSearch>();
        ctx.services.gPatientSearch->setConnection(recording);
        recording->clearCommands();
    }
    // An in-patient admission with bill lines and no visit before it, classified under `code`
    // today, with no discount kept yet.
    std::pair<QString, QString> classified(const QString &code, const QString &where = QStringLiteral("1 = 1"))
    {
        // Picks an in-patient admission with no prior out-patient visit and at least one MD bill
        // line. The caller's condition is appended after the final AND, and "1 = 1" leaves the
        // choice open.
        const auto a = hospital.admission(QStringLiteral("ISNULL(p.OPDIdNum, '') = '' AND p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill "
                                                         "WHERE RevenueID = 'MD') AND ")
                                          + where);
        // The classification number is "26-" followed by this test's running count padded to four
        // digits: the first call in a test gives "26-0001" and the second "26-0002".
        hospital.classify(a, QStringLiteral("26-%1").arg(++m_case, 4, 10, QLatin1Char('0')), code, QStringLiteral("12/1/2026"),
                          QStringLiteral("12/31/2026"));
        // Any discount already kept, and the QF lines it put on the bill, are removed so that the
        // screen finds nothing kept and computes anew on load.
        store().execute(QStringLiteral("DELETE FROM BILLING..tbBillComputedDiscount WHERE IdNum = '%1'").arg(a.first));
        store().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID = 'QF'").arg(a.first));
        return a;
    }
    // Picks the admission in the finder and sets the assessment id the screen reads. The recording
    // is cleared before construction, so afterwards it holds exactly what the constructor and load
    // sent.
    std::unique_ptr<billing::frmComputeDiscount> openDiscount(const std::pair<QString, QString> &a)
    {
        user.pick(a);
        ctx.finder.ZEBID = QStringLiteral("1");
        recording->clearCommands();
        auto f = std::make_unique<billing::frmComputeDiscount>(ctx);
        f->load();
        return f;
    }
    // The admission's charges as the bill lines hold them: debits less credits, the office's
    // own discount lines left out.
    Currency billedCharges(const QString &idNum)
    {
        // Credit lines count negative and debit lines positive. QF lines are left out so that a
        // discount already posted does not shrink the charges it is computed on.
        return money(hospital.one(QStringLiteral("SELECT ISNULL(SUM(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END), 0) FROM "
                                                 "BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID <> 'QF'")
                                      .arg(idNum)));
    }
    Currency keptDiscount(const QString &idNum)
    {
        // The stored QF discount for the admission, summed over its departments. An admission with
        // none gives 0 through ISNULL.
        return money(hospital.one(
            QStringLiteral("SELECT ISNULL(SUM(Discount), 0) FROM BILLING..tbBillComputedDiscount WHERE IdNum = '%1' AND DiscountCode = 'QF'").arg(idNum)));
    }
    static QString label(QWidget &f, const char *name) { return control<QLabel>(f, name)->text(); }
    // Exact match against any command sent since the last clear, in any position.
    bool sent(const QString &command) const
    {
        const auto &c = recording->commands();
        return std::find(c.begin(), c.end(), command) != c.end();
    }
    // True if any command since the last clear begins with the given text. Used where the
    // arguments vary or do not matter.
    bool sentStartingWith(const QString &start) const
    {
        for (const QString &c : recording->commands())
            if (c.startsWith(start)) return true;
        return false;
    }
    // Numbers the classifications made within one test. Google Test builds a new fixture for every
    // test, so it restarts at 0 each time.
    int m_case = 0;
};

// Covers a first load that computes and stores the discount, followed by a second load that only
// shows what was stored.
TEST_F(Billing, ADiscountIsComputedKeptOnTheBillAndShownAgainAsKept)
{
    const auto a = classified(QStringLiteral("C2"));
    auto f = openDiscount(a);
    const QString adm = a.first;
    // The load's exact sequence. The charges call passes an empty visit number with modes 3 and 1
    // for an in-patient without a visit. With no special arrangement, the dummy table is loaded
    // with '1'.
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{
                  QStringLiteral("ZEB..sp_ZEB_GetPatientInfo '%1','%2'").arg(a.second, adm),
                  QStringLiteral("SELECT * FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(adm),
                  QStringLiteral("SELECT TOP 1 * FROM ZEB..tbZEBClassification WHERE Code = 'C2' ORDER BY CASE WHEN Type = 'C2' THEN 0 ELSE 1 END, Type"),
                  QStringLiteral("Billing..sp_Billing_Check_ExistingDiscount '%1','QF'").arg(adm),
                  QStringLiteral("BILLING..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '%1'").arg(adm),
                  QStringLiteral("Billing..sp_Billing_Get_ActualCharges_ForDiscount '%1','',3,1").arg(adm),
                  QStringLiteral("Billing..sp_Billing_GetTotalMedicare_Others '%1'").arg(adm),
                  QStringLiteral("Billing..sp_Billing_Get_ZEB_SpecialArrangementRemarks '%1'").arg(adm),
                  QStringLiteral("BILLING..sp_Billing_Load_DummyDiscountTable 'QF','1',1"),
                  QStringLiteral("SELECT * FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(adm),
              }));
    EXPECT_EQ(textOf(*f, "txtIdNum"), adm);
    EXPECT_EQ(textOf(*f, "txtCode"), QStringLiteral("C2"));
    EXPECT_EQ(textOf(*f, "txtZEBnum"), QStringLiteral("26-0001"));
    // With a classification but no special arrangement on the assessment, recomputing is allowed
    // and the special-arrangement button stays hidden.
    EXPECT_TRUE(control<QGroupBox>(*f, "frameCovered")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*f, "cmdRecompute")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*f, "cmdIsSpecial")->isHidden());

    // The figures against the bill: the charges are the bill's lines, the professional fees
    // are discounted in full and every other department at C2's half of what Medicare leaves.
    Currency charges, discount;
    // Professional fees (MD) are discounted in full. Every other department except US is
    // discounted at C2's 0.5 of charges less Medicare, rounded to two decimals the way the server
    // rounds.
    for (const auto &r : f->rows()) {
        charges += r.charges;
        discount += r.discount;
        if (r.revenueId == QLatin1String("MD")) {
            EXPECT_EQ(r.discount, r.charges);
        } else if (r.revenueId != QLatin1String("US")) { // the server rounds to the centavo
            EXPECT_EQ(r.discount, money(((r.charges - r.medicare) * 0.5).toFixed(2, false))) << r.revenueId.toStdString();
        }
    }
    EXPECT_EQ(charges, billedCharges(adm));
    EXPECT_EQ(label(*f, "lblTotal"), core::formatMoney(charges));
    EXPECT_EQ(label(*f, "lblTotalCovered"), core::formatMoney(discount));
    // The amount left to the patient is the total charges less the total discount.
    EXPECT_EQ(label(*f, "lblQFS"), core::formatMoney(charges - discount));
    // No Medicare share was recorded for this admission, so the Medicare total shows zero.
    EXPECT_EQ(label(*f, "lblMedicareTotal"), QStringLiteral("0.00"));
    // Right after a computation, the special field holds the plain charges. On a reload it is left
    // empty.
    EXPECT_EQ(textOf(*f, "txtQFSSpecial"), charges.toPlainText());
    // The discount shown is exactly what was stored, so the computation was kept and not only
    // displayed.
    EXPECT_EQ(keptDiscount(adm), discount);
    auto *grid = control<QTableView>(*f, "mshDiscount");
    EXPECT_EQ(grid->model()->rowCount(), int(f->rows().size()));
    // The grid's first column must not show: it is either hidden or has no width.
    EXPECT_TRUE(grid->isColumnHidden(0) || grid->columnWidth(0) == 0);

    // Opened again: the kept discount shows without a new computation.
    auto again = openDiscount(a);
    // On the second load, no charges call means the stored discount was found and shown as it
    // stands.
    EXPECT_FALSE(sentStartingWith(QStringLiteral("Billing..sp_Billing_Get_ActualCharges_ForDiscount")));
    EXPECT_EQ(label(*again, "lblTotalCovered"), core::formatMoney(discount));
    EXPECT_EQ(label(*again, "lblTotal"), core::formatMoney(charges));
    EXPECT_TRUE(textOf(*again, "txtQFSSpecial").isEmpty());
}

TEST_F(Billing, RecomputeAsksFirstDeletesTheKeptDiscountAndWorksOnce)
{
    const auto a = classified(QStringLiteral("C1"));
    auto f = openDiscount(a);
    const Currency before = keptDiscount(a.first);
    const QString warning = QStringLiteral("All previous computed discount will be deleted.\r\nDo you wish to continue?");

    recording->clearCommands();
    // Answering No to the warning must send nothing at all and leave the button usable.
    messages.expect(Icon::Critical, QStringLiteral("Warning!"), warning, Answer::No);
    click(*f, "cmdRecompute");
    EXPECT_TRUE(recording->commands().empty());
    EXPECT_TRUE(control<QPushButton>(*f, "cmdRecompute")->isEnabled());

    // Billing records a Medicare share meanwhile; the new computation spreads it.
    store().execute(QStringLiteral("INSERT INTO BILLING..tbBillMedicareShare (IdNum, MedicareType, RevenueID, Amount, ClaimNum, UserID) "
                                   "VALUES ('%1', '1', NULL, 1000, 'PHIC-1', 'E0003')")
                        .arg(a.first));
    messages.expect(Icon::Critical, QStringLiteral("Warning!"), warning, Answer::Yes);
    click(*f, "cmdRecompute");
    // After Yes, the first thing sent is the visit lookup, and the stored discount is then deleted
    // with the admission id passed twice under QF.
    EXPECT_EQ(recording->commands().front(), QStringLiteral("BILLING..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '%1'").arg(a.first));
    EXPECT_TRUE(sent(QStringLiteral("Billing..sp_Billing_Delete_Existing_ComputedDiscount_All '%1','%1','QF'").arg(a.first)));
    EXPECT_TRUE(sentStartingWith(QStringLiteral("Billing..sp_Billing_Update_DummyDiscountTable '")));
    // The button is disabled after one recomputation, so a second click cannot run it again.
    EXPECT_FALSE(control<QPushButton>(*f, "cmdRecompute")->isEnabled());
    Currency medicare;
    for (const auto &r : f->rows()) medicare += r.medicare;
    // The departments' Medicare shares add back to the 1000 recorded, with no centavo lost in the
    // spread.
    EXPECT_EQ(medicare, Currency::fromInt(1000)); // the shares add up to the total
    EXPECT_EQ(label(*f, "lblMedicareTotal"), QStringLiteral("1,000.00"));
    // Medicare now takes part of each department's charges, so the discount computed on the
    // remainder is lower than before.
    EXPECT_LT(keptDiscount(a.first), before);
}

TEST_F(Billing, ACounterpartRecordedByBillingBecomesTheDepartmentsDiscounts)
{
    const auto a = classified(QStringLiteral("C3"));
    // Billing's own arrangement with a counterpart of 5000 sends the computation down the
    // per-department path, mode 6, and loads the dummy table with '2' instead of '1'.
    store().execute(QStringLiteral("INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) "
                                   "VALUES ('%1', '%2', 1, 5000, 'Approved', 'E0002')")
                        .arg(a.first, a.second));
    auto f = openDiscount(a);
    const QString billCall = QStringLiteral("Billing..sp_Billing_Get_SeniorCitizenCharges_PerDepartment '%1','', 6").arg(a.first);
    EXPECT_TRUE(sent(billCall));
    EXPECT_TRUE(sent(QStringLiteral("BILLING..sp_Billing_Load_DummyDiscountTable 'QF','2',1")));
    // Reads the hospital bill the same call returned to the screen, so the check below uses the
    // server's figure.
    const Currency bill = store().open(billCall).field("Actual Charges").toCurrency();
    ASSERT_GT(bill, Currency::fromInt(5000));
    Currency nonProfessional;
    for (const auto &r : f->rows()) {
        if (r.revenueId == QLatin1String("MD")) {
            EXPECT_EQ(r.discount, r.charges);
        } else {
            nonProfessional += r.discount;
        }
    }
    // Outside professional fees, the discounts together are the bill less the 5000 counterpart.
    // The patient pays exactly the counterpart.
    EXPECT_EQ(nonProfessional, bill - Currency::fromInt(5000));

    // A counterpart of 0 is no arrangement.
    store().execute(QStringLiteral("UPDATE BILLING..tbBillSpecialArrangement SET NC = 0 WHERE IdNum = '%1'").arg(a.first));
    recording->clearCommands();
    messages.expect(Icon::Critical, QStringLiteral("Warning!"), QStringLiteral("All previous computed discount will be deleted.\r\nDo you wish to continue?"),
                    Answer::Yes);
    click(*f, "cmdRecompute");
    EXPECT_TRUE(sent(QStringLiteral("BILLING..sp_Billing_Load_DummyDiscountTable 'QF','1',1")));
    EXPECT_FALSE(sentStartingWith(QStringLiteral("Billing..sp_Billing_Get_SeniorCitizenCharges_PerDepartment")));
}

// A counterpart above the hospital bill would give the departments discounts below zero: it is
// refused naming both amounts, and the discount kept before stays as it was.
TEST_F(Billing, ACounterpartAboveTheBillIsRefusedNamingBothAmounts)
{
    // C3 yields a positive stored discount first, so the check at the end can tell whether the
    // refusal left it alone.
    const auto a = classified(QStringLiteral("C3"));
    auto f = openDiscount(a);
    const Currency kept = keptDiscount(a.first);
    ASSERT_GT(kept, Currency());
    const QString billCall = QStringLiteral("Billing..sp_Billing_Get_SeniorCitizenCharges_PerDepartment '%1','', 6").arg(a.first);
    store().execute(QStringLiteral("INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) "
                                   "VALUES ('%1', '%2', 1, 99999999, 'Approved', 'E0002')")
                        .arg(a.first, a.second));
    // The hospital bill is read after the arrangement is inserted, from the same call the screen
    // makes, so the message can be predicted to the centavo.
    const Currency bill = store().open(billCall).field("Actual Charges").toCurrency();
    messages.expect(Icon::Critical, QStringLiteral("Warning!"),
                    QStringLiteral("All previous computed discount will be deleted.\r\nDo you wish to continue?"), Answer::Yes);
    messages.expect(Icon::Exclamation, QStringLiteral("Information"),
                    QStringLiteral("The negotiated counterpart (99,999,999.00) is more than the hospital bill (%1): it would give the departments a "
                                   "discount below zero. No discount was computed; have billing correct the counterpart.")
                        .arg(core::formatMoney(bill)));
    // While the refusal is on screen, no transaction may be open, so no rows are held locked while
    // the user reads it.
    messages.whileShown([&] { EXPECT_EQ(ctx.session.gConnection->transactionDepth(), 0); });
    click(*f, "cmdRecompute");
    EXPECT_EQ(keptDiscount(a.first), kept);
    // Even after the refusal, no department row shows a negative discount.
    for (const auto &r : f->rows()) EXPECT_GE(r.discount, Currency()) << r.revenueId.toStdString();
}

TEST_F(Billing, AZeroHospitalBillStopsTheComputationWithTheOfficesWord)
{
    const auto a = classified(QStringLiteral("C1"));
    store().execute(QStringLiteral("INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) "
                                   "VALUES ('%1', '%2', 1, 100, 'Approved', 'E0002')")
                        .arg(a.first, a.second));
    // Medicare pays everything: nothing is left of the hospital bill.
    store().execute(QStringLiteral("INSERT INTO BILLING..tbBillMedicareShare (IdNum, MedicareType, RevenueID, Amount, ClaimNum, UserID) "
                                   "VALUES ('%1', '1', NULL, 99999999, 'PHIC-1', 'E0003')")
                        .arg(a.first));
    // The message is expected before the screen is opened, because it appears during load.
    messages.expect(Icon::Information, QStringLiteral("Information"), QStringLiteral("Total Hospital Bill is zero (0) therefore no more discount is needed."));
    // The box must appear only after any transaction has ended.
    messages.whileShown([&] { EXPECT_EQ(ctx.session.gConnection->transactionDepth(), 0); }); // nobody waits on the box
    auto f = openDiscount(a);
    // With a zero bill the computation stops before anything is loaded: the frame is disabled and
    // no rows are shown.
    EXPECT_FALSE(sentStartingWith(QStringLiteral("BILLING..sp_Billing_Load_DummyDiscountTable")));
    EXPECT_FALSE(control<QGroupBox>(*f, "frameCovered")->isEnabled());
    EXPECT_TRUE(f->rows().empty());
}

TEST_F(Billing, TheOfficesOwnArrangementTakesEveryClassesRatesFromTheScheme)
{
    // Reads every class's four rates straight from the table the screen uses, so the expectations
    // follow the scheme as stored.
    db::Recordset scheme = store().open(QStringLiteral("SELECT Code, Procedures, Supplies, Medicines, Room FROM ZEB..tbZEBClassification ORDER BY Code"));
    ASSERT_GE(scheme.recordCount(), 6);
    int n = 0;
    for (; !scheme.eof(); scheme.moveNext()) {
        const QString code = scheme.field("Code").text();
        SCOPED_TRACE(code.toStdString());
        // A different admission for each class, so that each is computed afresh.
        const auto a = classified(code, QStringLiteral("p.IdNum > (SELECT MIN(IdNum) FROM PATIENT_DATA..tbPatient2) + %1").arg(n++ * 3));
        // Setting IsSpecial and NC on the assessment is the office's own arrangement, as opposed
        // to billing's arrangement table.
        store().execute(QStringLiteral("UPDATE ZEB..tbZEBAssessment SET IsSpecial = 1, NC = 1000 WHERE IdNum = '%1'").arg(a.first));
        auto f = openDiscount(a);
        const billing::Fractions &fr = f->fractions();
        EXPECT_DOUBLE_EQ(fr.procedures, scheme.field("Procedures").toDouble());
        EXPECT_DOUBLE_EQ(fr.supplies, scheme.field("Supplies").toDouble());
        EXPECT_DOUBLE_EQ(fr.medicines, scheme.field("Medicines").toDouble());
        EXPECT_DOUBLE_EQ(fr.room, scheme.field("Room").toDouble());
        Currency charges, shown;
        for (const auto &r : f->rows()) {
            // Under the office's arrangement, each row's discount is the plain class fraction of
            // its charges, computed exactly as the arithmetic tests check it.
            EXPECT_EQ(r.discount, billing::assessmentDiscount(r.revenueId, r.charges, fr)) << r.revenueId.toStdString();
            charges += r.charges;
            shown += r.discount;
        }
        EXPECT_EQ(label(*f, "lblTotalCovered"), core::formatMoney(shown));
        // The special field holds the charges less the office's counterpart of 1000.
        EXPECT_EQ(textOf(*f, "txtQFSSpecial"), (charges - Currency::fromInt(1000)).toPlainText());
        EXPECT_FALSE(control<QPushButton>(*f, "cmdIsSpecial")->isHidden());
        // The button shows the arrangement's panel, filled with the counterpart from the
        // assessment.
        click(*f, "cmdIsSpecial");
        EXPECT_EQ(textOf(*f, "txtNC"), QStringLiteral("1000"));
        EXPECT_FALSE(control<QWidget>(*f, "fraSpecial")->isHidden());
    }
}

TEST_F(Billing, VisitsAndAdmissionsAfterAVisitSendTheirModes)
{
    // An out-patient visit: its own modes, and no room discount under the office's arrangement.
    db::Recordset visit = store().open(QStringLiteral("SELECT TOP 1 IdNum, HospNum FROM PATIENT_DATA..tbOutPatient o WHERE EXISTS "
                                                      "(SELECT 1 FROM BILLING..tbBillOPDailyOut b WHERE b.IdNum = o.IdNum) ORDER BY IdNum"));
    ASSERT_FALSE(visit.eof());
    const std::pair<QString, QString> v{visit.field("IdNum").text(), visit.field("HospNum").text()};
    // The visit gets both the office's arrangement (NC 10) and billing's (NC 1), so both the
    // charges and the per-department calls are made.
    hospital.classify(v, QStringLiteral("26-0901"), QStringLiteral("C2"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    store().execute(QStringLiteral("UPDATE ZEB..tbZEBAssessment SET IsSpecial = 1, NC = 10 WHERE IdNum = '%1'").arg(v.first));
    store().execute(QStringLiteral("INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) "
                                   "VALUES ('%1', '%2', 1, 1, 'Approved', 'E0002')")
                        .arg(v.first, v.second));
    auto f = openDiscount(v);
    // An out-patient visit shows "OPD" as its room, and its calls use modes 7 and 1 for charges
    // and 10 per department.
    EXPECT_EQ(textOf(*f, "txtRoomID"), QStringLiteral("OPD"));
    EXPECT_TRUE(sent(QStringLiteral("Billing..sp_Billing_Get_ActualCharges_ForDiscount '%1','',7,1").arg(v.first)));
    EXPECT_TRUE(sent(QStringLiteral("Billing..sp_Billing_Get_SeniorCitizenCharges_PerDepartment '%1','', 10").arg(v.first)));
    // The room fraction is zero for an out-patient, so a room line (RA) gets no discount whatever
    // the class's room rate.
    EXPECT_EQ(f->fractions().room, 0);
    EXPECT_EQ(billing::assessmentDiscount(QStringLiteral("RA"), Currency::fromInt(500), f->fractions()), Currency());

    // An admission that followed a visit is computed with that visit.
    // (The patient's out-patient visit becomes the visit that led to the admission.)
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill) AND p.HospNum IN "
                                                     "(SELECT HospNum FROM PATIENT_DATA..tbOutPatient)"));
    const QString opd = hospital.one(QStringLiteral("SELECT TOP 1 IdNum FROM PATIENT_DATA..tbOutPatient WHERE HospNum = '%1' ORDER BY IdNum").arg(a.second));
    // Linking the admission to the patient's first out-patient visit is what sends that visit's
    // number as the second argument.
    store().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OPDIdNum = '%1' WHERE IdNum = '%2'").arg(opd, a.first));
    hospital.classify(a, QStringLiteral("26-0902"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    // Clears any stored discount so that the load computes and the calls below are actually sent.
    store().execute(QStringLiteral("DELETE FROM BILLING..tbBillComputedDiscount WHERE IdNum = '%1'").arg(a.first));
    store().execute(QStringLiteral("INSERT INTO BILLING..tbBillSpecialArrangement (IdNum, HospNum, IsSpecial, NC, Remarks, UserID) "
                                   "VALUES ('%1', '%2', 1, 1, 'Approved', 'E0002')")
                        .arg(a.first, a.second));
    auto g = openDiscount(a);
    // An admission after a visit uses modes 4 and 1 for charges and 7 per department, each with
    // the visit's number.
    EXPECT_TRUE(sent(QStringLiteral("Billing..sp_Billing_Get_ActualCharges_ForDiscount '%1','%2',4,1").arg(a.first, opd)));
    EXPECT_TRUE(sent(QStringLiteral("Billing..sp_Billing_Get_SeniorCitizenCharges_PerDepartment '%1','%2', 7").arg(a.first, opd)));
}

TEST_F(Billing, AFailedComputationLeavesTheKeptDiscountAsItWas)
{
    const auto a = classified(QStringLiteral("C2"));
    auto f = openDiscount(a);
    const Currency kept = keptDiscount(a.first);
    ASSERT_GT(kept, Currency());
    // Every dummy-table load fails with a deadlock error, 1205. That load comes after the stored
    // discount has been deleted, so the test shows whether the deletion survives a failed
    // computation.
    recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("BILLING..sp_Billing_Load_DummyDiscountTable")); },
                        db::Error{1205, QStringLiteral("test"), QStringLiteral("Transaction was deadlocked.")});
    messages.expect(Icon::Critical, QStringLiteral("Warning!"), QStringLiteral("All previous computed discount will be deleted.\r\nDo you wish to continue?"),
                    Answer::Yes);
    // The database error is reported with its server text once the warning has been accepted.
    messages.expectStartingWith(QStringLiteral("Database error"), QStringLiteral("Transaction was deadlocked."));
    click(*f, "cmdRecompute");
    // After the failure no transaction is left open. The stored discount and its QF bill lines are
    // as they were, so the deletion was undone.
    EXPECT_EQ(ctx.session.gConnection->transactionDepth(), 0);
    EXPECT_EQ(keptDiscount(a.first), kept);
    EXPECT_NE(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID = 'QF'").arg(a.first)),
              QStringLiteral("0")); // its lines are still on the bill
}

TEST_F(Billing, TheMenuCommandsOpenTheirScreensAndTheFinderComesBack)
{
    const auto a = classified(QStringLiteral("C2"));
    user.pick(a);
    ctx.finder.ZEBID = QStringLiteral("1");
    TestWindow window;
    const context::Commands commands = billing::commands(ctx);
    // Finds a menu command by its action name and opens it in the test window. A failed ASSERT
    // inside the lambda returns only from the lambda, and the stream names the missing command.
    auto run = [&](const char *name) {
        const auto c = std::find_if(commands.begin(), commands.end(), [&](const context::Command &c) { return c.action == QLatin1String(name); });
        ASSERT_NE(c, commands.end()) << name;
        c->open(window);
    };
    run("mnuComputeDiscount");
    ASSERT_EQ(window.screens.size(), 1u);
    // The opened screen must really be the discount screen, already loaded with rows.
    auto *screen = dynamic_cast<billing::frmComputeDiscount *>(window.screens.front().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->rows().empty());
    // The finder comes back only when the screen's Exit is clicked, not while the screen is open.
    EXPECT_EQ(window.finderShown, 0);
    click(*screen, "cmdExit");
    EXPECT_EQ(window.finderShown, 1);

    // The counterpart screen is modal.
    bool shown = false;
    // The counterpart screen runs modally. The handler records whether it loaded and then
    // dismisses it, so the run returns.
    host.expect<billing::frmNC>([&](billing::frmNC &nc) {
        shown = nc.loaded();
        return QDialog::Rejected;
    });
    run("mnuComputeNC");
    EXPECT_TRUE(shown);
}

// ---- the counterpart screen --------------------------------------------------------------------

class Counterpart : public Billing {
protected:
    // Sets the finder's patient type before constructing. Whether the screen stays open is taken
    // from load and kept in m_stays for the test to check.
    std::unique_ptr<billing::frmNC> openNC(const std::pair<QString, QString> &a, int patientType)
    {
        user.pick(a);
        ctx.finder.optPatientType = patientType;
        recording->clearCommands();
        auto f = std::make_unique<billing::frmNC>(ctx);
        m_stays = f->load();
        return f;
    }
    // The admission's bill lines of a department of the counterpart computation.
    Currency department(const QString &idNum, const QString &dept, const QString &table = QStringLiteral("tbBillDailyBill"))
    {
        // Sums a department's bill lines, with credits negative, through the department-to-revenue
        // map. The table defaults to in-patient lines, and out-patients pass tbBillOPDailyOut.
        return money(hospital.one(QStringLiteral("SELECT ISNULL(SUM(CASE WHEN b.DrCr = 'C' THEN -b.Amount ELSE b.Amount END), 0) FROM BILLING..%3 b "
                                                 "JOIN ZEB..tbZEBDepartmentRevenue d ON d.RevenueID = b.RevenueID AND d.DeptCode = '%2' "
                                                 "WHERE b.IdNum = '%1'")
                                      .arg(idNum, dept, table)));
    }
    bool m_stays = false;
};

TEST_F(Counterpart, AnInPatientsLinesAreWorkedOutFromTheBillAndTheClassesRates)
{
    // Requires UL lines so that the items grid has rows to count.
    const auto a = classified(QStringLiteral("C2"), QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'UL')"));
    auto f = openNC(a, 0);
    ASSERT_TRUE(m_stays);
    // The patient-info call carries a space after the admission id inside the quotes. The
    // departments are then queried in the order 11, 17, 14, 13, 12 and 18 before the class's
    // discount and the monitoring lookup.
    std::vector<QString> expected{QStringLiteral("select GETDATE() AS Tdate"), QStringLiteral("ZEB..sp_ZEB_GetPatientInfo '%1','%2 '").arg(a.second, a.first)};
    for (const char *dept : {"11", "17", "14", "13", "12", "18"})
        expected.push_back(QStringLiteral("ZEB..sp_ZEB_GetCoveredbyDiscount '%1','%2'").arg(a.first, QLatin1String(dept)));
    expected.push_back(QStringLiteral("ZEB..sp_ZEB_GetDiscount 'C2'"));
    expected.push_back(QStringLiteral("Select * from ZEB..tbZEBPatientMonitoring where IdNum = '%1' and HospNum = '%2'").arg(a.first, a.second));
    // The patient search's own query (for the room) is its business.
    std::vector<QString> got;
    // Keeps only the ZEB calls and the explicit selects in either case, so the patient search's
    // own room query does not disturb the comparison.
    for (const QString &c : recording->commands())
        if (c.startsWith(QLatin1String("ZEB..")) || c.startsWith(QLatin1String("Select ")) || c.startsWith(QLatin1String("select "))) got.push_back(c);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(control<QLabel>(*f, "lblDate")->text(), core::formatGeneralDate(testNow().date()));

    EXPECT_FALSE(textOf(*f, "txtName").isEmpty());
    EXPECT_EQ(textOf(*f, "txtClassification"), QStringLiteral("Financially Incapacitated (C2)"));
    EXPECT_FALSE(textOf(*f, "txtRoom").isEmpty());
    struct Line {
        const char *amount, *rate, *nc, *bill, *dept;
    };
    Currency amounts, ncs, bills;
    // Room is 11, procedures 14, supplies 13 and medicines 12. For each, the counterpart is C2's
    // 0.5 of the amount, the bill is what remains, and each adds to the three totals.
    for (const Line &l : {Line{"txtRmAmount", "txtRmDiscount", "txtRmNC", "txtRmBill", "11"},
                          Line{"txtProcAmount", "txtProcDiscount", "txtProcNC", "txtProcBill", "14"},
                          Line{"txtSpAmount", "txtSpDiscount", "txtSpNC", "txtSpBill", "13"},
                          Line{"txtMedAmount", "txtMedDiscount", "txtMedNC", "txtMedBill", "12"}}) {
        const Currency amount = department(a.first, QLatin1String(l.dept));
        EXPECT_EQ(money(textOf(*f, l.amount)), amount) << l.amount;
        EXPECT_EQ(textOf(*f, l.rate), QStringLiteral("0.5")) << l.rate;
        EXPECT_EQ(textOf(*f, l.nc), (amount * 0.5).toPlainText()) << l.nc;
        EXPECT_EQ(textOf(*f, l.bill), (amount - amount * 0.5).toPlainText()) << l.bill;
        amounts += amount;
        ncs += amount * 0.5;
        bills += amount - amount * 0.5;
    }
    // The ER fee shows its counterpart but nothing to pay, and stays out of the totals.
    const Currency er = department(a.first, QStringLiteral("17"));
    // The ER fee's counterpart is half of department 17, but its bill stays empty and it is kept
    // out of the totals.
    EXPECT_EQ(money(textOf(*f, "txtERNC")), er * 0.5);
    EXPECT_TRUE(textOf(*f, "txtERBill").isEmpty());
    // Lithotripsy: a fixed counterpart, out of the totals.
    const Currency litho = department(a.first, QStringLiteral("18"));
    ASSERT_GT(litho, Currency());
    // Lithotripsy's counterpart is fixed at 17600 whatever the class, and its bill is the
    // lithotripsy charges less 17600.
    EXPECT_EQ(textOf(*f, "txtLithotripsyNC"), QStringLiteral("17600"));
    EXPECT_EQ(textOf(*f, "txtLithotripsyBill"), (litho - Currency::fromInt(17600)).toPlainText());
    // The two zero counterparts are formatted differently, "0.0" and "0.00", and the checks keep
    // each as shown.
    EXPECT_EQ(textOf(*f, "txtCTScanNC"), QStringLiteral("0.0"));
    EXPECT_EQ(textOf(*f, "txtBloodNC"), QStringLiteral("0.00"));
    // The totals cover only the four lines of the loop, with ER and lithotripsy excluded.
    EXPECT_EQ(textOf(*f, "txtTBill"), amounts.toPlainText());
    EXPECT_EQ(textOf(*f, "txtTotalNC"), ncs.toPlainText());
    EXPECT_EQ(textOf(*f, "txtTotalHospBill"), bills.toPlainText());
    // The items grid has one row per UL line on the bill.
    EXPECT_EQ(control<QTableView>(*f, "flgShowItems6")->model()->rowCount(),
              hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID = 'UL'").arg(a.first)).toInt());

    // The rate typed for blood transfusions does not make a counterpart of it.
    typeInto(*f, "txtBloodDiscount", QStringLiteral("0.75"));
    typeInto(*f, "txtBloodAmt", QStringLiteral("2000")); // read-only: the typing goes nowhere
    // Return in the blood rate field does not compute a counterpart: it stays "0.00" and the bill
    // "0".
    QTest::keyClick(control<QLineEdit>(*f, "txtBloodDiscount"), Qt::Key_Return);
    EXPECT_EQ(textOf(*f, "txtBloodNC"), QStringLiteral("0.00"));
    EXPECT_EQ(textOf(*f, "txtBloodBill"), QStringLiteral("0"));
    f->show();
    // Checked once the screen is shown, after every field has been filled.
    expectEveryInputNamed(*f);
}

TEST_F(Counterpart, AnOutPatientHasNoRoomNorERFeeAndItsVisitsNumber)
{
    db::Recordset visit = store().open(QStringLiteral("SELECT TOP 1 IdNum, HospNum FROM PATIENT_DATA..tbOutPatient o WHERE EXISTS "
                                                      "(SELECT 1 FROM BILLING..tbBillOPDailyOut b WHERE b.IdNum = o.IdNum) ORDER BY IdNum"));
    ASSERT_FALSE(visit.eof());
    const std::pair<QString, QString> v{visit.field("IdNum").text(), visit.field("HospNum").text()};
    // Class D counts the full amount as counterpart, so the procedures counterpart equals the
    // procedures amount.
    hospital.classify(v, QStringLiteral("26-0911"), QStringLiteral("D"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    // An existing monitoring row makes the screen warn that NC was already entered, yet it stays
    // open.
    store().execute(QStringLiteral("INSERT INTO ZEB..tbZEBPatientMonitoring (HospNum, IdNum, Amount, Discount, NC, UserID) VALUES ('%1', '%2', 10, 5, 5, 'E0001')")
                        .arg(v.second, v.first));
    messages.expect(Icon::None, QString(), QStringLiteral("You Have Already Entered NC for this Patient"));
    // The admission id passed is a placeholder. For an out-patient only the hospital number is
    // used, and the lookup finds the visit itself.
    auto f = openNC(std::pair<QString, QString>{QStringLiteral("ignored"), v.second}, 1);
    ASSERT_TRUE(m_stays);
    // For an out-patient, the patient-info call carries only the hospital number.
    EXPECT_EQ(recording->commands().at(1), QStringLiteral("ZEB..sp_ZEB_GetPatientInfo '%1'").arg(v.second));
    EXPECT_EQ(textOf(*f, "txtIDNum"), v.first);
    // An out-patient has no room and no ER fee: both amounts show "0.00".
    for (const char *box : {"txtRmAmount", "txtERAmount"}) EXPECT_EQ(textOf(*f, box), QStringLiteral("0.00")) << box;
    EXPECT_EQ(textOf(*f, "txtRmNC"), QStringLiteral("0"));
    EXPECT_EQ(textOf(*f, "txtRmBill"), QStringLiteral("0"));
    EXPECT_FALSE(sent(QStringLiteral("ZEB..sp_ZEB_GetCoveredbyDiscount '%1','11'").arg(v.first)));
    // Out-patient departments use the three-digit codes (114 for procedures) instead of the
    // in-patient 11 to 18.
    EXPECT_TRUE(sent(QStringLiteral("ZEB..sp_ZEB_GetCoveredbyDiscount '%1','114'").arg(v.first)));
    const Currency procedures = department(v.first, QStringLiteral("114"), QStringLiteral("tbBillOPDailyOut"));
    EXPECT_EQ(money(textOf(*f, "txtProcAmount")), procedures);
    EXPECT_EQ(money(textOf(*f, "txtProcNC")), procedures); // class D: all of it
    // No lithotripsy: nothing to pay for it.
    if (department(v.first, QStringLiteral("118"), QStringLiteral("tbBillOPDailyOut")) == Currency()) { // no lithotripsy on this bill
        EXPECT_EQ(textOf(*f, "txtLithotripsyAmount"), QStringLiteral("0.00"));
        EXPECT_EQ(textOf(*f, "txtLithotripsyBill"), QStringLiteral("0"));
    }
}

TEST_F(Counterpart, TheScreenClosesWhereThereIsNothingToWorkOut)
{
    // An admission without an assessment has no intake sheet, so load warns and the screen closes.
    const auto a = hospital.admission(QStringLiteral("p.IdNum NOT IN (SELECT IdNum FROM ZEB..tbZEBAssessment)"));
    messages.expect(Icon::Exclamation, QString(), QStringLiteral("Patient don't have Intake Sheet"));
    openNC(a, 0);
    EXPECT_FALSE(m_stays);
    // Patient type 2 is refused with its own message and also closes.
    messages.expect(Icon::None, QStringLiteral("Message"), QStringLiteral("You can anloy generate the report for patient's admitted."));
    openNC(a, 2);
    EXPECT_FALSE(m_stays);
    // ER patients: the lines as they stand are worked out and checked, and the screen goes.
    auto f = openNC(a, 3);
    EXPECT_FALSE(m_stays);
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{QStringLiteral("select GETDATE() AS Tdate"),
                                    QStringLiteral("Select * from ZEB..tbZEBPatientMonitoring where IdNum = '%1' and HospNum = '%2'").arg(a.first, a.second)}));
    EXPECT_EQ(textOf(*f, "txtTotalHospBill"), QStringLiteral("0"));
}

TEST_F(Counterpart, TheCalculatorReadsTheRecordedCounterpartForOutPatientsOnly)
{
    const auto a = hospital.admission(QStringLiteral("1 = 1"));
    // The monitoring row is keyed by hospital number, and the calculator is asked by that number
    // alone.
    store().execute(QStringLiteral("INSERT INTO ZEB..tbZEBPatientMonitoring (HospNum, IdNum, Amount, Discount, NC, UserID) VALUES ('%1', 'OPD-1', 12500.5, 4000.25, 0, 'E0001')")
                        .arg(a.second));
    billing::clsZEB zeb(ctx);
    ctx.finder.optPatientType = 1;
    // For out-patients (type 1) the calculator sends sp_ZEB_ComputeNC and returns 4000.25 and
    // 12500.5, the Discount and Amount figures of the inserted row.
    EXPECT_EQ(zeb.ComputeNC(a.second).toPlainText(), QStringLiteral("4000.25"));
    EXPECT_EQ(zeb.HospitalBill(a.second).toPlainText(), QStringLiteral("12500.5"));
    EXPECT_TRUE(sent(QStringLiteral("ZEB..sp_ZEB_ComputeNC '%1'").arg(a.second)));
    ctx.finder.optPatientType = 0;
    // For type 0, ComputeNC says there are no computations yet and returns zero.
    messages.expect(Icon::None, QString(), QStringLiteral("No Computations yet"));
    EXPECT_EQ(zeb.ComputeNC(a.second), Currency());
    ctx.finder.optPatientType = 3;
    // For type 3, HospitalBill gives zero.
    EXPECT_EQ(zeb.HospitalBill(a.second), Currency());
}

} // namespace

// Every Alt-letter of the bill's screens reaches one control.
TEST_F(Billing, EveryAltLetterReachesOneControl)
{
    // A classified admission so that the screen loads with its rows and all its controls enabled.
    const auto a = classified(QStringLiteral("C2"));
    auto discount = openDiscount(a);
    discount->show();
    // Beside it: the main window's menus (File, Viewing, Maintenance, Reports) and the finder
    // (Search, Close, Lastname, Hospital, Admission).
    expectMnemonicsUnique(*discount, QStringLiteral("FVMRSCLHA"));
    discount->hide();
}

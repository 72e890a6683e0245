// The patient fund viewer: the patient's sponsors and what was paid from each sponsor's fund.
#include "../shell/ShellFixture.h"
#include "funds/Screens.h"
#include "funds/frmViewFundAllocation.h"
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace zebtest;
using Icon = ui::Messages::Icon;

namespace {

// One admission and the first active CDF account (by account number) with its company. Allocation
// and transaction tables start empty, so every sum comes only from allocate() and charge().
class Funds : public ScreenTest<20> {
protected:
    void SetUp() override
    {
        patient = hospital.admission(QStringLiteral("p.IdNum NOT LIKE '%B'"));
        // One query returns 'account|company'; value() gives an empty string for a missing part
        // instead of failing.
        const QStringList s = hospital
                                  .one(QStringLiteral("SELECT TOP 1 CDFAccountNum + '|' + CompanyID FROM BILLING..tbCDFAccount "
                                                      "WHERE Status = 'A' ORDER BY 1"))
                                  .split(QLatin1Char('|'));
        account = s.value(0);
        company = s.value(1);
        // The company's name is what the sponsor grid and the sponsor label show.
        companyName = hospital.one(QStringLiteral("SELECT Company FROM BILLING..tbCompany WHERE CompanyID = '%1'").arg(company));
        store().execute(QStringLiteral("DELETE FROM BILLING..tbCDFAllocation"));
        store().execute(QStringLiteral("DELETE FROM BILLING..tbCDFTransaction"));
        recording->clearCommands();
    }
    // Allocates the amount from the account to the admission under reference GL-0001, dated
    // 12/01/2026 and valid to 03/01/2027.
    void allocate(const QString &amount)
    {
        store().execute(
            QStringLiteral("INSERT INTO BILLING..tbCDFAllocation (CDFAccountNum, CompanyID, HospNum, IdNum, RefNum, Amount, TransDate, "
                           "Validity, Status, UserID) VALUES ('%1', '%2', '%3', '%4', 'GL-0001', %5, '12/01/2026', '03/01/2027', 'A', 'E0002')")
                .arg(account, company, patient.second, patient.first, amount));
    }
    // Charges the amount to the same account and admission, as the given item on charge slip CS-1.
    void charge(const QString &amount, const QString &item)
    {
        store().execute(
            QStringLiteral("INSERT INTO BILLING..tbCDFTransaction (CDFAccountNum, CompanyID, HospNum, IdNum, RevenueID, ItemID, Description, "
                           "TransDate, ChargeSlip, Amount, RoomID, RefNum, UserID) VALUES ('%1', '%2', '%3', '%4', 'PH', '%5', "
                           "'Medicines', '12/02/2026', 'CS-1', %6, '301', 'GL-0001', 'E0001')")
                .arg(account, company, patient.second, patient.first, item, amount));
    }
    // Clicks first so the row becomes current, then double-clicks the centre of its column-2 cell.
    // scrollTo keeps that cell inside the viewport so the point lands on it.
    static void doubleClickRow(QWidget &f, const char *grid, int row)
    {
        auto *g = control<QTableView>(f, grid);
        g->scrollTo(g->model()->index(row, 2));
        const QPoint at = g->visualRect(g->model()->index(row, 2)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    std::pair<QString, QString> patient;
    QString account, company, companyName;
};

// Worked figures: 10000 allocated and 1250.25 + 500 charged, so consumed is 1750.25 and left is
// 8249.75.
TEST_F(Funds, TheSponsorsAndWhatWasConsumedOfAFund)
{
    hospital.classify(patient, QStringLiteral("26-0007"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    allocate(QStringLiteral("10000"));
    charge(QStringLiteral("1250.25"), QStringLiteral("MED-1"));
    charge(QStringLiteral("500"), QStringLiteral("MED-2"));
    recording->clearCommands();
    // The picked patient is the one the menu command opens the viewer for.
    user.pick(patient);
    host.expect<funds::frmViewFundAllocation>([&](funds::frmViewFundAllocation &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVL: Zebonne"));
        // Opening sends two statements: the patient's info by hospital and admission number, then
        // the sponsors by hospital number.
        EXPECT_EQ(recording->commands(), (std::vector<QString>{
                                             QStringLiteral("ZEB..sp_ZEB_GetPatientInfo '%1','%2'").arg(patient.second, patient.first),
                                             QStringLiteral("ZEB..sp_ZEB_GetSponsor '%1'").arg(patient.second),
                                         }));
        EXPECT_EQ(textOf(f, "txtHospNum"), patient.second);
        EXPECT_EQ(textOf(f, "txtZEBnum"), QStringLiteral("26-0007"));
        // The classification box begins with the code and a dash.
        EXPECT_TRUE(textOf(f, "txtClassification").startsWith(QStringLiteral("C1- "))) << textOf(f, "txtClassification").toStdString();
        EXPECT_EQ(textOf(f, "txtPhysician"), QString());
        auto *sponsors = control<QTableView>(f, "GridFund");
        EXPECT_EQ(sponsors->model()->rowCount(), 1);
        // Stops here when the row is missing, so index(0, …) below is never read from an empty
        // model.
        if (sponsors->model()->rowCount() != 1) return int(QDialog::Rejected);
        QStringList headings;
        for (int c = 0; c < sponsors->model()->columnCount(); ++c) headings << sponsors->model()->headerData(c, Qt::Horizontal).toString();
        // The first heading is empty; the account number sits in column 1 and the company name in
        // column 4.
        EXPECT_EQ(headings, (QStringList{QString(), QStringLiteral("AccountNum"), QStringLiteral("RefNum"), QStringLiteral("CompanyID"),
                                         QStringLiteral("Company"), QStringLiteral("Amount"), QStringLiteral("TransDate"), QStringLiteral("Validity"),
                                         QStringLiteral("UserID")}));
        EXPECT_EQ(sponsors->model()->index(0, 1).data().toString(), account);
        EXPECT_EQ(sponsors->model()->index(0, 4).data().toString(), companyName);

        recording->clearCommands();
        // Double-clicking a sponsor loads its transactions by hospital number and account number.
        doubleClickRow(f, "GridFund", 0);
        EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_CDFMonitoring '%1','%2'").arg(patient.second, account)});
        EXPECT_EQ(control<QLabel>(f, "lblSponsorName")->text(), companyName);
        auto *monitoring = control<QTableView>(f, "GridMonitoring");
        EXPECT_EQ(monitoring->model()->rowCount(), 2);
        EXPECT_EQ(monitoring->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Amount"));
        // Columns 7, 10 and 11 of the transaction grid are hidden; column 6 is the amount.
        for (int hidden : {7, 10, 11}) EXPECT_TRUE(monitoring->isColumnHidden(hidden)) << hidden;
        EXPECT_EQ(textOf(f, "txtConsumed"), QStringLiteral("1750.25"));
        EXPECT_EQ(textOf(f, "txtFundLeft"), QStringLiteral("8249.75"));
        // Fixture checks that every input is named and that no mnemonic repeats.
        expectEveryInputNamed(f);
        expectMnemonicsUnique(f);
        return int(QDialog::Rejected);
    });
    TestWindow window;
    // The first funds command opens the viewer; the handler closes it with Rejected.
    funds::commands(ctx).front().open(window);
}

TEST_F(Funds, AnUnassessedPatientWithoutSponsorsAndASponsorWithoutCharges)
{
    // Unassessed and without sponsors: load() is expected to give the two messages in this order.
    user.pick(patient);
    messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                    QStringLiteral("Record not Found. Check if the patient is assessed or classified."));
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Patient has no Sponsor yet. Please notify Credit and Collection."));
    {
        // Scoped so this first viewer is gone before the second one is built.
        funds::frmViewFundAllocation f(ctx);
        f.load(patient.second, patient.first);
        EXPECT_EQ(textOf(f, "txtHospNum"), QString());
        EXPECT_EQ(control<QTableView>(f, "GridFund")->model()->rowCount(), 0);
    }

    // A sponsor with charges, then one without: the second shows its own figures (nothing used,
    // its whole fund left), not the first one's.
    allocate(QStringLiteral("3000"));
    // 4000 charged against the 3000 allocated on the first account.
    charge(QStringLiteral("4000"), QStringLiteral("MED-1"));
    // A second active account of the same company gets 2000, with no validity date and no charges.
    const QString other = hospital.one(
        QStringLiteral("SELECT TOP 1 CDFAccountNum FROM BILLING..tbCDFAccount WHERE CDFAccountNum <> '%1' AND Status = 'A' ORDER BY 1").arg(account));
    ASSERT_FALSE(other.isEmpty());
    store().execute(
        QStringLiteral("INSERT INTO BILLING..tbCDFAllocation (CDFAccountNum, CompanyID, HospNum, IdNum, RefNum, Amount, TransDate, Validity, "
                       "Status, UserID) VALUES ('%1', '%2', '%3', '%4', 'GL-0002', 2000, '12/05/2026', NULL, 'A', 'E0002')")
            .arg(other, company, patient.second, patient.first));
    // Still unassessed, so record-not-found comes again; with sponsors now present, the no-sponsor
    // message does not.
    messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                    QStringLiteral("Record not Found. Check if the patient is assessed or classified."));
    funds::frmViewFundAllocation f(ctx);
    f.load(patient.second, patient.first);
    ASSERT_EQ(control<QTableView>(f, "GridFund")->model()->rowCount(), 2);
    doubleClickRow(f, "GridFund", 0);
    // Row 0 is the charged account: 4000 consumed against 3000 gives -1000.
    EXPECT_EQ(textOf(f, "txtConsumed"), QStringLiteral("4000"));
    EXPECT_EQ(textOf(f, "txtFundLeft"), QStringLiteral("-1000")); // more was charged than allocated
    // Choosing the sponsor with no transactions first says so.
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("No Transactions were made for this particular sponsor."));
    doubleClickRow(f, "GridFund", 1);
    // Its own figures replace row 0's: 0 consumed, the whole 2000 left, and an empty transaction
    // grid.
    EXPECT_EQ(textOf(f, "txtConsumed"), QStringLiteral("0"));
    EXPECT_EQ(textOf(f, "txtFundLeft"), QStringLiteral("2000"));
    EXPECT_EQ(control<QTableView>(f, "GridMonitoring")->model()->rowCount(), 0);
    EXPECT_EQ(control<QLabel>(f, "lblSponsorName")->text(), control<QTableView>(f, "GridFund")->model()->index(1, 4).data().toString());
}

} // namespace

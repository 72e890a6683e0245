// The spreadsheet-like grid, and the bill's breakdown with the HMO shares built on it.
#include "../shell/ShellFixture.h"
#include "billing/Screens.h"
#include "billing/ctlGrid.h"
#include "billing/frmSOABreakdown.h"
#include "core/Format.h"
#include "core/TextUtil.h"
#include <QTableView>
#include <QToolButton>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using billing::ctlGrid;

namespace {

// A shown grid of `cols` columns (column 0 fixed) and one data row.
std::unique_ptr<ctlGrid> makeGrid(int cols)
{
    ensureApplication();
    auto g = std::make_unique<ctlGrid>();
    g->setCols(cols);
    g->setRows(2);
    g->resize(600, 300);
    g->show();
    return g;
}

void type(ctlGrid &g, const QString &text)
{
    QTest::keyClicks(g.entry(), text);
}

void enter(ctlGrid &g)
{
    QTest::keyClick(g.entry(), Qt::Key_Return);
}

TEST(Grid, EnterMovesToTheNextUnlockedCellAndPastTheLastRowAppendsOne)
{
    auto g = makeGrid(4);
    g->SetColumnLock(2, true);
    g->setRow(1);
    g->setCol(1);
    g->ShowEntry();
    type(*g, QStringLiteral("a"));
    enter(*g); // the very first commit of a new grid is refused
    EXPECT_TRUE(g->GetText(1, 1).isEmpty());
    EXPECT_EQ(g->TextEntry(), QStringLiteral("a"));
    enter(*g);
    EXPECT_EQ(g->GetText(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g->Col(), 3); // column 2 is locked
    EXPECT_TRUE(g->isEditing());
    type(*g, QStringLiteral("b"));
    enter(*g);
    EXPECT_EQ(g->GetText(1, 3), QStringLiteral("b"));
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    // A host that refuses a cell sends the cursor on; the next-column override starts the search.
    QObject::connect(g.get(), &ctlGrid::EnterCell, g.get(), [&](bool &cancel) { cancel = g->Col() == 3 && g->Row() == 2; });
    g->setCol(1);
    g->MoveNext();
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 1);
    g->SetNextColumn(3);
    g->setRow(1);
    g->MoveNext();
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Row(), 1);
}

TEST(Grid, KeysAreFilteredAndEntriesFormattedByColumn)
{
    auto g = makeGrid(5);
    g->SetColumnFilter(1, ctlGrid::UpperCase);
    g->SetColumnFilter(2, ctlGrid::SignedNumber);
    g->SetColumnFilter(3, ctlGrid::UnsignedNumber);
    g->SetColumnFilter(4, ctlGrid::Date);
    struct Case {
        int col;
        const char *typed;
        const char *entry; // what the box takes
        const char *cell;  // what the cell shows after Enter
    };
    const Case cases[] = {
        {1, "abc 1", "ABC 1", "ABC 1"},         {2, "12.3.4-x", "12.34-", "12.34-"}, {2, "1234", "1234", "1,234.00"},
        {2, "-5.5", "-5.5", "-5.50"},           {3, "-7+", "7+", "7+"},              {3, "1234567.891", "1234567.891", "1,234,567.89"},
        {4, "1/2/2026x", "1/2/2026", "01/02/2026"}, {4, "13/45", "13/45", "13/45"},
    };
    g->setRow(1);
    g->setCol(1);
    g->ShowEntry();
    enter(*g); // spend the refused first commit
    for (const Case &c : cases) {
        g->setRow(1);
        g->setCol(c.col);
        g->ShowEntry();
        g->setTextEntry(QString());
        type(*g, QString::fromLatin1(c.typed));
        EXPECT_EQ(g->TextEntry(), QString::fromLatin1(c.entry)) << c.typed;
        enter(*g);
        EXPECT_EQ(g->GetText(1, c.col), QString::fromLatin1(c.cell)) << c.typed;
    }
}

TEST(Grid, TheHostValidatesWhatItAskedFor)
{
    auto g = makeGrid(3);
    g->ValidateBlank(2, true);
    int asked = 0;
    bool refuse = false;
    QObject::connect(g.get(), &ctlGrid::ValidateEntry, g.get(), [&](bool &cancel) {
        ++asked;
        cancel = refuse;
    });
    int after = 0;
    QObject::connect(g.get(), &ctlGrid::AfterValidate, g.get(), [&] { ++after; });
    g->setRow(1);
    g->setCol(1);
    g->ShowEntry();
    enter(*g); // refused first commit
    EXPECT_EQ(asked, 0);
    enter(*g); // empty, without validate-blank: committed unasked
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(after, 1);
    g->setCol(2);
    g->ShowEntry();
    enter(*g); // empty, with validate-blank: asked
    EXPECT_EQ(asked, 1);
    refuse = true;
    g->setCol(1);
    g->ShowEntry();
    type(*g, QStringLiteral("no"));
    enter(*g);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(g->GetText(1, 1).isEmpty());
    EXPECT_EQ(g->TextEntry(), QStringLiteral("no")); // still there to mend
    EXPECT_EQ(after, 2);
}

TEST(Grid, RowsAreNumberedInsertedRemovedAndColoured)
{
    auto g = makeGrid(3);
    g->setFormatString(QStringLiteral("#|Code|Name"));
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->GetText(0, 1), QStringLiteral("Code"));
    for (int r = 1; r <= 4; ++r) g->SetText(r, 1, QStringLiteral("C%1").arg(r));
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->GetText(3, 0), QStringLiteral("3"));
    g->RemoveRow(2);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->GetText(2, 1), QStringLiteral("C3"));
    EXPECT_EQ(g->GetText(2, 0), QStringLiteral("2"));
    EXPECT_EQ(g->GetText(3, 0), QStringLiteral("3"));
    g->RemoveRow(3); // the last row is blanked, not removed
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_TRUE(g->GetText(3, 1).isEmpty());
    g->InsertRow(1);
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_TRUE(g->GetText(1, 1).isEmpty());
    EXPECT_EQ(g->GetText(2, 1), QStringLiteral("C1"));
    EXPECT_EQ(g->GetText(3, 1), QStringLiteral("C3"));
    g->SetRowBackColor(2, Qt::cyan);
    EXPECT_EQ(g->RowBackColor(2), QColor(Qt::cyan));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);
    // A browse column shows its button beside the entry; the button asks the host.
    g->SetColumnBrowse(1, true);
    int browsed = 0;
    QObject::connect(g.get(), &ctlGrid::Browse, g.get(), [&] { ++browsed; });
    g->setCol(1);
    g->ShowEntry();
    EXPECT_TRUE(g->browseButton()->isVisible());
    g->browseButton()->click();
    EXPECT_EQ(browsed, 1);
    EXPECT_TRUE(g->isEditing());
    g->SetColumnLock(1, true);
    g->ShowEntry();
    EXPECT_FALSE(g->isEditing()); // a locked column is never edited
}

// ---- the bill's breakdown ----------------------------------------------------------------------

class Breakdown : public ::testing::Test {
protected:
    // An admission with room charges, professional fees and a Medicare share for room and board.
    std::pair<QString, QString> admission()
    {
        const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'RA') AND "
                                                         "p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD')"));
        hospital.store.conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillMedicareShare (IdNum, MedicareType, RevenueID, Amount, ClaimNum, "
                                                     "UserID) VALUES ('%1', '1', 'RA', 1500, 'PHIC-1', 'E0003')")
                                          .arg(a.first));
        return a;
    }
    std::unique_ptr<billing::frmSOABreakdown> open(const std::pair<QString, QString> &a)
    {
        auto f = std::make_unique<billing::frmSOABreakdown>(user.ctx);
        f->AdmissionNumber = a.first;
        f->HospNumber = a.second;
        user.recording->clearCommands();
        f->Refresh_Data();
        f->show();
        return f;
    }
    static ctlGrid &grid(QWidget &f, const char *name) { return *control<ctlGrid>(f, name); }
    static int rowOf(ctlGrid &g, int col, const QString &text)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.GetText(r, col) == text) return r;
        return -1;
    }

    Hospital hospital;
    TestHost host;
    ScriptedMessages messages;
    LoggedOn user{hospital, host, messages};
};

TEST_F(Breakdown, CategoriesSumTheirItemsAndAnHMOShareChangesThemAtOnce)
{
    const auto a = admission();
    auto f = open(a);
    EXPECT_EQ(user.recording->commands(), (std::vector<QString>{QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees '%1'").arg(a.first),
                                                                QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns '%1'").arg(a.first)}));
    ctlGrid &h = grid(*f, "grdHospCharges");
    const int room = rowOf(h, 1, QStringLiteral("ROOM AND BOARD"));
    ASSERT_GT(room, 0);
    EXPECT_EQ(h.RowBackColor(room), QColor(0, 255, 255));
    EXPECT_EQ(h.GetText(room, 4), QStringLiteral("1500.00"));
    const QString charged = hospital.one(QStringLiteral("SELECT SUM(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END) FROM BILLING..tbBillDailyBill "
                                                        "WHERE IdNum = '%1' AND RevenueID = 'RA'")
                                             .arg(a.first));
    const core::Currency amount = core::ToCurrency(charged);
    EXPECT_EQ(h.GetText(room, 2), core::formatSystemNumber(amount));
    EXPECT_EQ(h.GetText(room + 1, 1).left(2), QStringLiteral(">>"));
    EXPECT_EQ(h.GetText(room + 1, 0), QStringLiteral("RA"));
    EXPECT_TRUE(h.GetText(h.Rows() - 1, 1).isEmpty()); // one empty row after the last
    // Every other category has no Medicare share: no PHIC, and an Excess without it.
    const int other = rowOf(h, 1, QStringLiteral("LAB/X-RAY/OTHERS"));
    if (other > 0) {
        EXPECT_TRUE(h.GetText(other, 4).isEmpty());
    }

    // A category row is never edited; an item's HMO share is.
    h.setRow(room);
    h.setCol(5);
    h.ShowEntry();
    EXPECT_FALSE(h.isEditing());
    h.setRow(room + 1);
    h.ShowEntry();
    ASSERT_TRUE(h.isEditing());
    enter(h); // the grid's refused first commit
    h.setTextEntry(QString());
    type(h, QStringLiteral("1000"));
    enter(h);
    EXPECT_EQ(h.GetText(room + 1, 5), QStringLiteral("1,000.00"));
    EXPECT_EQ(h.GetText(room, 5), QStringLiteral("1,000.00"));
    const core::Currency discount = core::ToCurrency(h.GetText(room + 1, 3));
    EXPECT_EQ(h.GetText(room, 6), core::formatSystemNumber(amount - core::Currency::fromInt(1500) - core::Currency::fromInt(1000) - discount));
    EXPECT_TRUE(f->isDirty());

    // The professional fees' Excess follows their HMO share.
    ctlGrid &p = grid(*f, "grdProfFee");
    ASSERT_EQ(p.GetText(1, 0), QStringLiteral("MD"));
    auto cur = [&](int c) { return core::ToCurrency(p.GetText(1, c)); };
    EXPECT_EQ(p.GetText(1, 7), core::formatFixed2(cur(2) - cur(5) - cur(6) - cur(4) - cur(3)));
    p.setRow(1);
    p.setCol(6);
    p.ShowEntry();
    enter(p);
    p.setTextEntry(QStringLiteral("200"));
    enter(p);
    EXPECT_EQ(p.GetText(1, 6), QStringLiteral("200"));
    EXPECT_EQ(p.GetText(1, 7), core::formatFixed2(cur(2) - cur(5) - core::Currency::fromInt(200) - cur(4) - cur(3)));

    // The save: every line with its values, then the office's word.
    user.recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    click(*f, "cmdSave");
    const auto &sent = user.recording->commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), QStringLiteral("Billing..sp_BILLING_ClearPxHMO '%1'").arg(a.first));
    const QString roomLine = QStringLiteral("BILLING..sp_BILLING_SaveHMO '%1','RA','%2','%3','%4','0.00','1000.00','%5','%6','%7','%8','0','1'")
                                 .arg(a.first, h.GetText(room + 1, 7), h.GetText(room + 1, 1), core::formatFixed2(core::ToCurrency(h.GetText(room + 1, 2))),
                                      core::formatFixed2(core::ToCurrency(h.GetText(room + 1, 6))), core::formatFixed2(discount), h.GetText(room + 1, 8),
                                      h.GetText(room + 1, 9));
    EXPECT_NE(std::find(sent.begin(), sent.end(), roomLine), sent.end()) << roomLine.toStdString();
    EXPECT_EQ(sent.back().left(38), QStringLiteral("BILLING..sp_BILLING_SaveHMO '%1','MD'").arg(a.first).left(38));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT SUM(HMO) FROM BILLING..tbBillHMO WHERE IdNum = '%1' AND LineType = 'H'").arg(a.first)),
              QStringLiteral("1000"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT SUM(HMO) FROM BILLING..tbBillHMO WHERE IdNum = '%1' AND LineType = 'P'").arg(a.first)),
              QStringLiteral("200"));
    EXPECT_FALSE(f->isVisible());

    // Opened again, the stored shares are there.
    auto again = open(a);
    EXPECT_EQ(grid(*again, "grdHospCharges").GetText(room, 5), QStringLiteral("1,000.00"));
}

TEST_F(Breakdown, AFailedSaveKeepsWhatWasStoredAndTheScreenOpen)
{
    const auto a = admission();
    auto f = open(a);
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    click(*f, "cmdSave");
    const QString stored = hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillHMO WHERE IdNum = '%1'").arg(a.first));
    ASSERT_NE(stored, QStringLiteral("0"));

    auto g = open(a);
    user.recording->failWhen([](const QString &c) { return c.contains(QLatin1String("'MD'")) && c.startsWith(QLatin1String("BILLING..sp_BILLING_SaveHMO")); },
                             db::Error{50000, QStringLiteral("test"), QStringLiteral("A value is not a number.")});
    messages.expect(Icon::Information, QString(), QStringLiteral("There was an error in saving the data!"));
    click(*g, "cmdSave");
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillHMO WHERE IdNum = '%1'").arg(a.first)), stored);
    EXPECT_EQ(user.ctx.session.gConnection->transactionDepth(), 0);
}

TEST_F(Breakdown, AnAdmissionWithoutHospitalChargesSavesItsFeesOnly)
{
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD')"));
    hospital.store.conn().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID <> 'MD'").arg(a.first));
    auto f = open(a);
    EXPECT_TRUE(grid(*f, "grdHospCharges").GetText(1, 1).isEmpty());
    user.recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    click(*f, "cmdSave");
    for (std::size_t i = 1; i < user.recording->commands().size(); ++i)
        EXPECT_TRUE(user.recording->commands()[i].startsWith(QStringLiteral("BILLING..sp_BILLING_SaveHMO '%1','MD'").arg(a.first)));
    EXPECT_EQ(billing::frmSOABreakdown::categoryName(QStringLiteral("9")), QStringLiteral("CHARGES"));
    EXPECT_EQ(billing::frmSOABreakdown::categoryName(QStringLiteral("2")), QStringLiteral("DRUGS AND MEDICINES"));
}

} // namespace

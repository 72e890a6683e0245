// The spreadsheet-like grid, and the bill's breakdown with the HMO shares built on it.
#include "../shell/ShellFixture.h"
#include "billing/Screens.h"
#include "billing/ctlGrid.h"
#include "billing/frmMultipleCompany.h"
#include "billing/frmSOABreakdown.h"
#include "billing/frmShowBill.h"
#include "services/BillingService.h"
#include "services/PatientSearch.h"
#include "services/frmSearchListing.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeWidget>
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
    // Widgets need the application object before they are built.
    ensureApplication();
    auto g = std::make_unique<ctlGrid>();
    g->setCols(cols);
    // Row 0 is the header, so two rows give a single data row, numbered 1.
    g->setRows(2);
    g->resize(600, 300);
    // The grid is shown so its entry box and browse button can become visible and take key clicks.
    g->show();
    return g;
}

// Typing goes through the entry box, so the column's key filter sees every character.
void type(ctlGrid &g, const QString &text)
{
    QTest::keyClicks(g.entry(), text);
}

// Return in the entry commits the cell and moves the cursor on.
void enter(ctlGrid &g)
{
    QTest::keyClick(g.entry(), Qt::Key_Return);
}

// The walk runs on a 4-column grid with column 2 locked. At (1,1) the first commit is refused and
// the second taken, and the cursor skips to (1,3). Committing there, the last cell of the last
// row, appends row 2 and lands on (2,1).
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
    // The refused text stays in the entry, so the second Return commits that same "a".
    EXPECT_EQ(g->TextEntry(), QStringLiteral("a"));
    enter(*g);
    EXPECT_EQ(g->GetText(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g->Col(), 3); // column 2 is locked
    // After the move the entry is already open on the new cell, ready for "b".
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
    // With the next column set to 3, MoveNext from row 1 tries column 3 first; the refusal holds
    // only on row 2, so it stops at (1,3).
    g->SetNextColumn(3);
    g->setRow(1);
    g->MoveNext();
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Row(), 1);
}

// Each case types into an emptied entry, then checks what the filter let in and what the cell
// shows after Enter. In the signed column, "12.3.4-x" loses its second dot and the letter, giving
// "12.34-", and "1234" is shown as "1,234.00". The unsigned column drops "-" and keeps "+". The
// date column drops the letter and pads "1/2/2026" to "01/02/2026", while "13/45" is kept as
// typed.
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
        // The entry keeps its text between shows, so it is emptied before each case.
        g->setTextEntry(QString());
        type(*g, QString::fromLatin1(c.typed));
        EXPECT_EQ(g->TextEntry(), QString::fromLatin1(c.entry)) << c.typed;
        enter(*g);
        EXPECT_EQ(g->GetText(1, c.col), QString::fromLatin1(c.cell)) << c.typed;
    }
}

// ValidateEntry is asked on a commit with text, and on an empty commit only in a column set by
// ValidateBlank; the AfterValidate signals are counted beside it.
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
    // The refused first commit asks the host nothing.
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
    // A refusal leaves the cell as it was and the typed text in the entry.
    EXPECT_TRUE(g->GetText(1, 1).isEmpty());
    EXPECT_EQ(g->TextEntry(), QStringLiteral("no")); // still there to mend
    EXPECT_EQ(after, 2);
}

// Column 0 holds each data row's number and is kept in step as rows are removed and inserted;
// setFormatString fills the header and sets the column count from its "|" parts.
TEST(Grid, RowsAreNumberedInsertedRemovedAndColoured)
{
    auto g = makeGrid(3);
    g->setFormatString(QStringLiteral("#|Code|Name"));
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_EQ(g->GetText(0, 1), QStringLiteral("Code"));
    // Setting text past the last row grows the grid: filling rows 1 to 4 gives Rows() == 5.
    for (int r = 1; r <= 4; ++r) g->SetText(r, 1, QStringLiteral("C%1").arg(r));
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->GetText(3, 0), QStringLiteral("3"));
    // Removing row 2 shifts C3 and C4 up to rows 2 and 3 and renumbers them.
    g->RemoveRow(2);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->GetText(2, 1), QStringLiteral("C3"));
    EXPECT_EQ(g->GetText(2, 0), QStringLiteral("2"));
    EXPECT_EQ(g->GetText(3, 0), QStringLiteral("3"));
    g->RemoveRow(3); // the last row is blanked, not removed
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_TRUE(g->GetText(3, 1).isEmpty());
    // Inserting at row 1 leaves row 1 empty and pushes C1 down to row 2 and C3 to row 3.
    g->InsertRow(1);
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_TRUE(g->GetText(1, 1).isEmpty());
    EXPECT_EQ(g->GetText(2, 1), QStringLiteral("C1"));
    EXPECT_EQ(g->GetText(3, 1), QStringLiteral("C3"));
    g->SetRowBackColor(2, Qt::cyan);
    EXPECT_EQ(g->RowBackColor(2), QColor(Qt::cyan));
    // After these row edits the cursor stands at (2,2).
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);
    // A browse column shows its button beside the entry; the button asks the host.
    g->SetColumnBrowse(1, true);
    int browsed = 0;
    QObject::connect(g.get(), &ctlGrid::Browse, g.get(), [&] { ++browsed; });
    g->setCol(1);
    g->ShowEntry();
    EXPECT_TRUE(g->browseButton()->isVisible());
    // The click reaches the host through Browse and leaves the entry open.
    g->browseButton()->click();
    EXPECT_EQ(browsed, 1);
    EXPECT_TRUE(g->isEditing());
    // Locking the column that is being edited means the next ShowEntry opens nothing.
    g->SetColumnLock(1, true);
    g->ShowEntry();
    EXPECT_FALSE(g->isEditing()); // a locked column is never edited
}

// ---- the bill's breakdown ----------------------------------------------------------------------

class Breakdown : public ScreenTest<> {
protected:
    // An admission with room charges, professional fees and a Medicare share for room and board.
    std::pair<QString, QString> admission()
    {
        // Picks an admission with both room charges (RA) and professional fees (MD) in the daily
        // bill. It then gives RA a Medicare share of 1500 under claim PHIC-1, keyed by the IdNum
        // in a.first.
        const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'RA') AND "
                                                         "p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD')"));
        hospital.store.conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillMedicareShare (IdNum, MedicareType, RevenueID, Amount, ClaimNum, "
                                                     "UserID) VALUES ('%1', '1', 'RA', 1500, 'PHIC-1', 'E0003')")
                                          .arg(a.first));
        return a;
    }
    // Both numbers are set before Refresh_Data, which loads with them. The recorded commands are
    // cleared first so the test sees only the load's calls.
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
    // True when this exact command text was sent since the last clear.
    bool sentContains(const QString &command) const
    {
        const auto &v = user.recording->commands();
        return std::find(v.begin(), v.end(), command) != v.end();
    }
    // Scans the data rows from 1, skipping the header, and returns -1 when no row matches.
    static int rowOf(ctlGrid &g, int col, const QString &text)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.GetText(r, col) == text) return r;
        return -1;
    }

};

// Loading sends three calls in this order. The cyan room category row shows the daily-bill total
// in column 2, the Medicare 1500 in column 4, the HMO share in 5 and the excess in 6. Entering
// 1000 as the room item's HMO share fills the category at once: excess = amount - 1500 - 1000 -
// discount, so 5000 - 1500 - 1000 - 0 = 2500.
TEST_F(Breakdown, CategoriesSumTheirItemsAndAnHMOShareChangesThemAtOnce)
{
    const auto a = admission();
    auto f = open(a);
    EXPECT_EQ(user.recording->commands(), (std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GetRecordVersion 'HMO','%1'").arg(a.first),
                                                                QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees '%1'").arg(a.first),
                                                                QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns '%1'").arg(a.first)}));
    ctlGrid &h = grid(*f, "grdHospCharges");
    const int room = rowOf(h, 1, QStringLiteral("ROOM AND BOARD"));
    ASSERT_GT(room, 0);
    EXPECT_EQ(h.RowBackColor(room), QColor(0, 255, 255));
    EXPECT_EQ(h.GetText(room, 4), QStringLiteral("1500.00"));
    // The expected amount nets credits against debits: a 'C' line is subtracted.
    const QString charged = hospital.one(QStringLiteral("SELECT SUM(CASE WHEN DrCr = 'C' THEN -Amount ELSE Amount END) FROM BILLING..tbBillDailyBill "
                                                        "WHERE IdNum = '%1' AND RevenueID = 'RA'")
                                             .arg(a.first));
    const core::Currency amount = core::ToCurrency(charged);
    EXPECT_EQ(h.GetText(room, 2), core::formatSystemNumber(amount));
    // The row under a category is its item, marked ">>" in column 1 and carrying the revenue code
    // in column 0.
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
    // The HMO column of a category row does not open for editing.
    EXPECT_FALSE(h.isEditing());
    h.setRow(room + 1);
    h.ShowEntry();
    ASSERT_TRUE(h.isEditing());
    enter(h); // the grid's refused first commit
    // A share is an amount from 0 to its line's: anything else stays in the cell's box, said.
    const QString line = core::formatFixed2(core::ToCurrency(h.GetText(room + 1, 2)));
    // A negative share, a text that is no amount and a share above the line's amount are each
    // refused with the warning. The cell stays empty or zero, and the entry stays open for
    // correction.
    for (const QString &wrong : {QStringLiteral("-50.25"), QStringLiteral("1-500"), QStringLiteral("99999999")}) {
        h.setTextEntry(wrong);
        messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                        QStringLiteral("The HMO share \"%1\" is not an amount from 0 to the line's %2.").arg(wrong, line));
        enter(h);
        EXPECT_TRUE(h.isEditing()) << wrong.toStdString();
        EXPECT_TRUE(h.GetText(room + 1, 5).isEmpty() || core::ToCurrency(h.GetText(room + 1, 5)) == core::Currency()) << wrong.toStdString();
    }
    h.setTextEntry(QString());
    type(h, QStringLiteral("1000"));
    enter(h);
    // An accepted share is shown with a thousands separator and summed into its category row.
    EXPECT_EQ(h.GetText(room + 1, 5), QStringLiteral("1,000.00"));
    EXPECT_EQ(h.GetText(room, 5), QStringLiteral("1,000.00"));
    const core::Currency discount = core::ToCurrency(h.GetText(room + 1, 3));
    EXPECT_EQ(h.GetText(room, 6), core::formatSystemNumber(amount - core::Currency::fromInt(1500) - core::Currency::fromInt(1000) - discount));
    // The edit marks the form dirty.
    EXPECT_TRUE(f->isDirty());

    // The professional fees' Excess follows their HMO share.
    ctlGrid &p = grid(*f, "grdProfFee");
    ASSERT_EQ(p.GetText(1, 0), QStringLiteral("MD"));
    auto cur = [&](int c) { return core::ToCurrency(p.GetText(1, c)); };
    // A fee line's excess is column 2 less columns 3, 4, 5 and 6; setting column 6 to 200 lowers
    // it by exactly that.
    EXPECT_EQ(p.GetText(1, 7), core::formatFixed2(cur(2) - cur(5) - cur(6) - cur(4) - cur(3)));
    p.setRow(1);
    p.setCol(6);
    p.ShowEntry();
    // Each grid refuses its own first commit, so this Return is spent as well.
    enter(p);
    p.setTextEntry(QStringLiteral("200"));
    enter(p);
    // This grid shows the share as typed, unlike the hospital grid's formatted "1,000.00".
    EXPECT_EQ(p.GetText(1, 6), QStringLiteral("200"));
    EXPECT_EQ(p.GetText(1, 7), core::formatFixed2(cur(2) - cur(5) - core::Currency::fromInt(200) - cur(4) - cur(3)));

    // The save: every line with its values, then the office's word.
    user.recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    // The save sends the HMO claim, clears the stored shares, then sends one SaveHMO per line with
    // the professional-fee lines last. On success the form closes.
    click(*f, "cmdSave");
    const auto &sent = user.recording->commands();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], claimCommand(QStringLiteral("HMO"), a.first, 0));
    EXPECT_EQ(sent[1], QStringLiteral("Billing..sp_BILLING_ClearPxHMO '%1'").arg(a.first));
    // The room item's line is rebuilt from its cells: column 7, the name in column 1, the amount,
    // the 1000.00 share, the excess, the discount, then columns 8 and 9.
    const QString roomLine = QStringLiteral("BILLING..sp_BILLING_SaveHMO '%1','RA','%2','%3','%4','0.00','1000.00','%5','%6','%7','%8','0','1'")
                                 .arg(a.first, h.GetText(room + 1, 7), h.GetText(room + 1, 1), core::formatFixed2(core::ToCurrency(h.GetText(room + 1, 2))),
                                      core::formatFixed2(core::ToCurrency(h.GetText(room + 1, 6))), core::formatFixed2(discount), h.GetText(room + 1, 8),
                                      h.GetText(room + 1, 9));
    EXPECT_NE(std::find(sent.begin(), sent.end(), roomLine), sent.end()) << roomLine.toStdString();
    EXPECT_EQ(sent.back().left(38), QStringLiteral("BILLING..sp_BILLING_SaveHMO '%1','MD'").arg(a.first).left(38));
    // LineType 'H' holds the hospital shares and 'P' the professional ones: 1000 and 200, as
    // entered.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT SUM(HMO) FROM BILLING..tbBillHMO WHERE IdNum = '%1' AND LineType = 'H'").arg(a.first)),
              QStringLiteral("1000"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT SUM(HMO) FROM BILLING..tbBillHMO WHERE IdNum = '%1' AND LineType = 'P'").arg(a.first)),
              QStringLiteral("200"));
    EXPECT_FALSE(f->isVisible());

    // Opened again, the stored shares are there.
    auto again = open(a);
    // Reopened, the stored item share is summed into the category row again.
    EXPECT_EQ(grid(*again, "grdHospCharges").GetText(room, 5), QStringLiteral("1,000.00"));
}

// A first save stores rows. A second save that fails on the MD lines must leave that count as it
// was, with no transaction open and the screen still up. The database's message is appended to the
// error box.
TEST_F(Breakdown, AFailedSaveKeepsWhatWasStoredAndTheScreenOpen)
{
    const auto a = admission();
    auto f = open(a);
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    click(*f, "cmdSave");
    const QString stored = hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillHMO WHERE IdNum = '%1'").arg(a.first));
    ASSERT_NE(stored, QStringLiteral("0"));

    auto g = open(a);
    // Only the SaveHMO calls for 'MD' fail, so the hospital lines before them have already run
    // when the failure comes.
    user.recording->failWhen([](const QString &c) { return c.contains(QLatin1String("'MD'")) && c.startsWith(QLatin1String("BILLING..sp_BILLING_SaveHMO")); },
                             db::Error{50000, QStringLiteral("test"), QStringLiteral("A value is not a number.")});
    messages.expect(Icon::Information, QString(), QStringLiteral("There was an error in saving the data!\r\nA value is not a number."));
    click(*g, "cmdSave");
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillHMO WHERE IdNum = '%1'").arg(a.first)), stored);
    EXPECT_EQ(user.ctx.session.gConnection->transactionDepth(), 0);
}

// With every non-MD charge deleted, the hospital grid is empty; after the claim and the clear,
// every command is an MD fee line.
TEST_F(Breakdown, AnAdmissionWithoutHospitalChargesSavesItsFeesOnly)
{
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD')"));
    hospital.store.conn().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IdNum = '%1' AND RevenueID <> 'MD'").arg(a.first));
    auto f = open(a);
    EXPECT_TRUE(grid(*f, "grdHospCharges").GetText(1, 1).isEmpty());
    user.recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    click(*f, "cmdSave");
    ASSERT_GE(user.recording->commands().size(), 3u);
    for (std::size_t i = 2; i < user.recording->commands().size(); ++i)
        EXPECT_TRUE(user.recording->commands()[i].startsWith(QStringLiteral("BILLING..sp_BILLING_SaveHMO '%1','MD'").arg(a.first)));
    // categoryName maps a category code to its heading.
    EXPECT_EQ(billing::frmSOABreakdown::categoryName(QStringLiteral("9")), QStringLiteral("CHARGES"));
    EXPECT_EQ(billing::frmSOABreakdown::categoryName(QStringLiteral("2")), QStringLiteral("DRUGS AND MEDICINES"));
}

// ---- the account partition ---------------------------------------------------------------------

class Partition : public Breakdown {
protected:
    // Installs a patient search and a billing service on the recording connection, so their
    // commands are recorded too. The billing service gets the test's host and messages, which
    // script its dialogs.
    void SetUp() override
    {
        auto &ctx = user.ctx;
        ctx.services.gPatientSearch = std::make_shared<services::PatientSearch>();
        ctx.services.gPatientSearch->setConnection(user.recording);
        ctx.services.gBilling = std::make_shared<services::BillingService>(&host, &messages);
        ctx.services.gBilling->setConnection(user.recording);
    }
    // Like open above, but this form takes HospNum and loads with load().
    std::unique_ptr<billing::frmMultipleCompany> openPartition(const std::pair<QString, QString> &a)
    {
        auto f = std::make_unique<billing::frmMultipleCompany>(user.ctx);
        f->AdmissionNumber = a.first;
        f->HospNum = a.second;
        user.recording->clearCommands();
        f->load();
        return f;
    }
    // The focus leaves a box, as a Tab away from it does.
    static void leave(QWidget &f, const QString &name, const QString &typed)
    {
        // Setting the text alone triggers nothing. The focus-out event and the processed events
        // let the box's leave handler run, as it would on Tab.
        auto *b = control<QLineEdit>(f, name);
        b->setText(typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(b, &out);
        QCoreApplication::processEvents();
    }
    // The user picks the company with the code in the company search.
    void picks(const QString &code, const QString &expectedFilter)
    {
        // Scripts the next search dialog. Its filter box must already hold expectedFilter; a
        // search for the code and a Return in the listing pick the found row, and the dialog's
        // result is handed back.
        host.expect<services::frmSearchListing>([code, expectedFilter](services::frmSearchListing &d) {
            EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("txtSearch"))->text(), expectedFilter);
            d.search(code);
            QTest::keyClick(d.findChild<QTableView *>(QStringLiteral("grdListing")), Qt::Key_Return);
            return d.result();
        });
    }
    // Slot n's doctors are in grdDoctor_n, whose model keeps the doctor's name in column 1 and the
    // fee in column 3.
    static QStandardItemModel *doctors(QWidget &f, int slot)
    {
        return qobject_cast<QStandardItemModel *>(control<QTableView>(f, QStringLiteral("grdDoctor_%1").arg(slot))->model());
    }
    // Reads the box named "<name>_<slot>"; slot 3 is the primary account in the tests below.
    static QString box(QWidget &f, const char *name, int slot) { return textOf(f, (QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(slot)).toLatin1().constData()); }
    static core::Currency amount(const QString &text) { return core::ToCurrency(text); }
};

// A share that is not an amount is named, never read as 0; a hospital share above the bill
// leaves the primary account below zero, and that is said before anything is sent.
TEST_F(Partition, ASharesBoxThatIsNoAmountOrLeavesThePrimaryBelowZeroIsNamed)
{
    // The admission has fees and other charges and is charged to H0004, so the primary account has
    // a hospital bill to give from.
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD') AND "
                                                     "p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID <> 'MD')"));
    hospital.store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AccountNum = 'H0004' WHERE IdNum = '%1'").arg(a.first));
    auto f = openPartition(a);
    f->show();
    // Mnemonics are checked while the form is shown, then it is hidden again.
    expectMnemonicsUnique(*f);
    f->hide();
    const core::Currency bill = amount(textOf(*f, "txtHospBill"));
    picks(QStringLiteral("H0002"), QString());
    leave(*f, "txtAccount_0", QStringLiteral("MAXI"));
    struct Case {
        QString typed;
        QString message;
    };
    // "20000.50.5" has two dots and is no amount. A share of bill + 5000 leaves the primary with
    // bill - (bill + 5000) = -5000, quoted as -5,000.00.
    const Case cases[] = {
        {QStringLiteral("20000.50.5"), QStringLiteral("The hospital share of the 1st partition, \"20000.50.5\", is not an amount.")},
        {(bill + core::Currency::fromInt(5000)).toPlainText(),
         QStringLiteral(
             "The hospital share of the primary account would be -5,000.00: a share cannot be below zero. Move less to the other partitions.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        leave(*f, "txtHospital_0", c.typed);
        user.recording->clearCommands();
        messages.expect(Icon::Critical, QStringLiteral("Important"), c.message);
        click(*f, "cmdAccountOK");
        // Neither refusal may reach a Billing..sp_PARS_ call, and no partition row may be stored.
        for (const QString &sent : user.recording->commands())
            EXPECT_FALSE(sent.startsWith(QLatin1String("Billing..sp_PARS_"))) << sent.toStdString();
    }
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbPARSMultipleCompany WHERE IdNum = '%1'").arg(a.first)),
              QStringLiteral("0"));
}

// Splits the bill between H0002 in slot 0 and the primary H0004 in slot 3: 1000 of the hospital
// bill and one doctor's whole fee. With a bill of 8000 and fees of 3000, the primary first holds
// 8000 of hospital and 11000 in all, then 7000 and 10000 once the 1000 is moved.
TEST_F(Partition, ABillIsSplitWithACompanyDoctorByDoctorAndSavedInOrder)
{
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD') AND "
                                                     "p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID <> 'MD')"));
    // The admission is charged to an HMO; the patient pays a part of it.
    hospital.store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AccountNum = 'H0004' WHERE IdNum = '%1'").arg(a.first));
    auto f = openPartition(a);
    const core::Currency bill = amount(textOf(*f, "txtHospBill")), fees = amount(textOf(*f, "txtProfFee"));
    ASSERT_GT(bill, core::Currency());
    ASSERT_GT(fees, core::Currency());
    EXPECT_EQ(textOf(*f, "txtHospNum"), a.second);
    EXPECT_EQ(textOf(*f, "txtIDNum"), a.first);
    EXPECT_EQ(box(*f, "txtAccount", 3), QStringLiteral("H0004"));
    EXPECT_EQ(box(*f, "txtCompany", 3), QStringLiteral("PHILCARE (PHILHEALTHCARE, INC.)"));
    EXPECT_EQ(box(*f, "txtTotal", 3), core::formatSystemNumber(bill + fees));
    EXPECT_EQ(box(*f, "txtHospital", 3), core::formatSystemNumber(bill));
    // With no reset right stored for the user the reset button stays hidden, and adding a doctor
    // needs a chosen account first.
    EXPECT_TRUE(control<QPushButton>(*f, "vkResetPartation")->isHidden());
    EXPECT_FALSE(control<QPushButton>(*f, "cmdAdd_0")->isEnabled());
    QStandardItemModel *primary = doctors(*f, 3);
    ASSERT_GE(primary->rowCount(), 1);
    const QString doctor = primary->item(0, 1)->text();
    const core::Currency fee = amount(primary->item(0, 3)->text());

    // The first account search lists every company; a numeric code must be the patient's own.
    picks(QStringLiteral("H0002"), QString());
    leave(*f, "txtAccount_0", QStringLiteral("MAXI"));
    EXPECT_EQ(box(*f, "txtAccount", 0), QStringLiteral("H0002"));
    EXPECT_EQ(box(*f, "txtCompany", 0), QStringLiteral("INTELLICARE (ASALUS CORPORATION)"));
    EXPECT_TRUE(control<QPushButton>(*f, "cmdAdd_0")->isEnabled());
    // A numeric code other than the patient's HospNum is cleared; the patient's own is accepted
    // and enables that slot's add button.
    leave(*f, "txtAccount_1", QStringLiteral("12345"));
    EXPECT_TRUE(box(*f, "txtAccount", 1).isEmpty());
    leave(*f, "txtAccount_1", a.second);
    EXPECT_EQ(box(*f, "txtAccount", 1), a.second);
    EXPECT_TRUE(control<QPushButton>(*f, "cmdAdd_1")->isEnabled());
    leave(*f, "txtAccount_1", QString()); // an unused slot again
    // The same company twice: the later slot is cleared.
    picks(QStringLiteral("H0002"), QStringLiteral("H0002"));
    // The second search opens with the typed code as its filter. Picking H0002 again warns and
    // clears slot 2, while slot 0 keeps it.
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Account Code is allready in the list.."));
    leave(*f, "txtAccount_2", QStringLiteral("H0002"));
    EXPECT_TRUE(box(*f, "txtAccount", 2).isEmpty());
    EXPECT_EQ(box(*f, "txtAccount", 0), QStringLiteral("H0002"));

    // The company's share of the hospital bill; the primary keeps the rest.
    const core::Currency share = core::Currency::fromInt(1000);
    leave(*f, "txtHospital_0", QStringLiteral("1000"));
    EXPECT_EQ(box(*f, "txtTotal", 0), QStringLiteral("1000"));
    EXPECT_EQ(amount(box(*f, "txtHospital", 3)), bill - share);
    EXPECT_EQ(amount(box(*f, "txtTotal", 3)), bill + fees - share);

    // A doctor's fee in two steps: part, then the rest, which empties the primary's row.
    auto *grid = control<QTableView>(*f, "grdDoctor_3");
    const core::Currency part = core::Currency::fromInt(1);
    grid->setCurrentIndex(primary->index(0, 1));
    // Zero is refused with the warning. The next transfer of 1 takes it off the primary row,
    // leaving fee - 1 there.
    messages.expectInput(QStringLiteral("Professional Fee"), QStringLiteral("Amount To Transfer"), QStringLiteral("0"));
    messages.expect(Icon::Critical, QStringLiteral("Warning!"), QStringLiteral("Amount entered is either Zero (0) or greater than Total Amount"));
    click(*f, "cmdAdd_0");
    messages.expectInput(QStringLiteral("Professional Fee"), QStringLiteral("Amount To Transfer"), QStringLiteral("1"));
    click(*f, "cmdAdd_0");
    EXPECT_EQ(amount(primary->item(0, 3)->text()), fee - part);
    grid->setCurrentIndex(primary->index(0, 1));
    // Transferring the remaining fee - 1 merges into the company's row for that doctor, giving the
    // whole fee in one row, and takes the doctor off the primary.
    messages.expectInput(QStringLiteral("Professional Fee"), QStringLiteral("Amount To Transfer"), (fee - part).toPlainText());
    click(*f, "cmdAdd_0");
    QStandardItemModel *company = doctors(*f, 0);
    ASSERT_EQ(company->rowCount(), 1); // one row for the doctor, both amounts in it
    EXPECT_EQ(company->item(0, 1)->text(), doctor);
    EXPECT_EQ(amount(company->item(0, 3)->text()), fee);
    EXPECT_FALSE(primary->rowCount() > 0 && primary->item(0, 1) && primary->item(0, 1)->text() == doctor);
    EXPECT_EQ(amount(box(*f, "txtTotalPF", 0)), fee);
    // A slot's total adds its hospital share and its fees: 1000 + fee.
    EXPECT_EQ(amount(box(*f, "txtTotal", 0)), share + fee);
    EXPECT_EQ(amount(box(*f, "txtTotalPF", 3)), fees - fee);

    // Back and forth: the fee returns whole to the primary.
    control<QTableView>(*f, "grdDoctor_0")->setCurrentIndex(company->index(0, 1));
    // Remove sends the fee back whole: slot 0's fees return to zero and the primary's to all fees.
    click(*f, "cmdRemove_0");
    EXPECT_EQ(amount(box(*f, "txtTotalPF", 0)), core::Currency());
    EXPECT_EQ(amount(box(*f, "txtTotalPF", 3)), fees);
    // The primary's last doctor is moved in one step, and this moved fee is what the save sends.
    grid->setCurrentIndex(primary->index(primary->rowCount() - 1, 1));
    const QString moved = primary->item(primary->rowCount() - 1, 1)->text();
    const core::Currency movedFee = amount(primary->item(primary->rowCount() - 1, 3)->text());
    messages.expectInput(QStringLiteral("Professional Fee"), QStringLiteral("Amount To Transfer"), movedFee.toPlainText());
    click(*f, "cmdAdd_0");

    // A centavo off is refused; the exact split saves in the office's order.
    const QString primaryTotal = box(*f, "txtTotal", 3);
    // The altered primary total no longer makes the parts add up to the bill, so the save is
    // refused; the total is then put back.
    control<QLineEdit>(*f, "txtTotal_3")->setText((amount(primaryTotal) + core::Currency::fromRaw(100)).toPlainText());
    messages.expect(Icon::Critical, QString(), QStringLiteral("Partitioned amounts is not equal to total bill!"));
    click(*f, "cmdAccountOK");
    control<QLineEdit>(*f, "txtTotal_3")->setText(primaryTotal);
    user.recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Account successfully transferred... "));
    click(*f, "cmdAccountOK");
    std::vector<QString> sent;
    // Login and log-remark commands are left out; the rest must be the partition claim and four
    // calls in this order.
    for (const QString &c : user.recording->commands())
        if (!c.contains(QLatin1String("UserLogin")) && !c.contains(QLatin1String("UpdateLogRemarks"))) sent.push_back(c);
    const QString p = [&] { return (bill - share).toPlainText(); }();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], claimCommand(QStringLiteral("PARTITION"), a.first, 0));
    sent.erase(sent.begin());
    // The company line carries the primary total, slot 0's total of 1000 + movedFee, the primary's
    // hospital bill - 1000, the company's hospital share of 1000, the primary's remaining fees and
    // the moved fee.
    EXPECT_EQ(sent[0], QStringLiteral("Billing..sp_PARS_MultipleCompany '%1', '%2', 'H0002', '', '', '', '', %3, %4, 0, 0, 0, 0, 'E0001', %5, 1000, 0, 0, "
                                      "0, 0, %6, %7, 0, 0, 0, 0")
                           .arg(a.first, QStringLiteral("H0004"), amount(primaryTotal).toPlainText(), (share + movedFee).toPlainText(), p,
                                (fees - movedFee).toPlainText(), movedFee.toPlainText()));
    EXPECT_EQ(sent[1], QStringLiteral("Billing..sp_PARS_UpdateAccountProfessionalFees '%1', '%2', 'H0002', 'H0004', %3, 'E0001'")
                           .arg(a.first, moved, movedFee.toPlainText()));
    EXPECT_EQ(sent[2], QStringLiteral("Billing..sp_Pars_RecomputeInpatient '%1'").arg(a.first));
    EXPECT_EQ(sent[3], QStringLiteral("Update Billing..tbparsmaster set ismultiple = 1 where idnum =  '%1'").arg(a.first));
    // Two partition rows are stored for the admission.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbPARSMultipleCompany WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("2"));

    // Opened again, the split is there.
    auto again = openPartition(a);
    EXPECT_EQ(box(*again, "txtAccount", 0), QStringLiteral("H0002"));
    EXPECT_EQ(amount(box(*again, "txtTotal", 0)), share + movedFee);
    EXPECT_EQ(doctors(*again, 0)->rowCount(), 1);
}

// Refusals in order: no account chosen, then fees left on slot 5 with no account. After that, a
// failing recompute must leave nothing stored. Last come an inactive company and a code the search
// cannot find.
TEST_F(Partition, TheSaveIsRefusedUntilTheSplitIsWhole)
{
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD')"));
    auto f = openPartition(a);
    messages.expect(Icon::Critical, QStringLiteral("Important!"), QStringLiteral("You cannot save blank account. Please check your entry before proceeding!"));
    click(*f, "cmdAccountOK");
    picks(QStringLiteral("H0003"), QString());
    leave(*f, "txtAccount_0", QStringLiteral("MEDICARD"));
    // Doctors left on a partition whose account was taken away.
    control<QLineEdit>(*f, "txtTotalPF_5")->setText(QStringLiteral("10"));
    messages.expect(Icon::Critical, QStringLiteral("Important"), QStringLiteral("Please remove doctor(s) on 5th partition."));
    click(*f, "cmdAccountOK");
    control<QLineEdit>(*f, "txtTotalPF_5")->clear();
    // A failing call undoes the whole save.
    user.recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("Billing..sp_Pars_Recompute")); },
                             db::Error{50000, QStringLiteral("test"), QStringLiteral("Recompute failed.")});
    messages.expect(Icon::Information, QString(), QStringLiteral("There was a problem while saving the data... \r\nRecompute failed."));
    click(*f, "cmdAccountOK");
    // Nothing is stored after the failure; the earlier calls of that save are undone with it.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbPARSMultipleCompany WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("0"));
    // An inactive company and one that is not there.
    hospital.store.conn().execute(QStringLiteral("UPDATE BILLING..tbCompany SET Status = 'I' WHERE CompanyID = 'H0005'"));
    picks(QStringLiteral("H0005"), QStringLiteral("PACIFIC"));
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Transfer to an INACTIVE ACCOUNT is not allowed."));
    leave(*f, "txtAccount_1", QStringLiteral("PACIFIC"));
    EXPECT_TRUE(box(*f, "txtAccount", 1).isEmpty());
    // The search dialog is rejected, so the typed code is looked up as it stands and not found.
    host.expect<services::frmSearchListing>([](services::frmSearchListing &) { return int(QDialog::Rejected); });
    messages.expect(Icon::Critical, QString(), QStringLiteral("Account Code does not exist..."));
    leave(*f, "txtAccount_1", QStringLiteral("NOBODY"));
}

// The reset button shows only when ResetPartation is set for the user and form type 2, read by the
// query checked below. A ledger row with an invoice number blocks the reset. Once it is deleted, a
// Yes confirms the reset, and the procedure is sent with the IdNum and user.
TEST_F(Partition, AResetNeedsTheRightAndNoInvoice)
{
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill WHERE RevenueID = 'MD')"));
    hospital.store.conn().execute(QStringLiteral("INSERT INTO BILLING..tbFinancialUserSettings (UserID, FormType, ResetPartation) VALUES ('E0001', '2', 1)"));
    hospital.store.conn().execute(
        QStringLiteral("INSERT INTO BILLING..tbparsledger (IDNum, AccountNum, InvoiceNum, Debit) VALUES ('%1', '%2', 'INV-1', 10)").arg(a.first, a.second));
    auto f = openPartition(a);
    EXPECT_TRUE(sentContains(QStringLiteral("SELECT * FROM BILLING..tbFinancialUserSettings Where UserID = 'E0001' and FormType = '2'")));
    ASSERT_FALSE(control<QPushButton>(*f, "vkResetPartation")->isHidden());
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral(" You are not allowed to reset account partation with invoice number !!"));
    click(*f, "vkResetPartation");
    hospital.store.conn().execute(QStringLiteral("DELETE FROM BILLING..tbparsledger WHERE IDNum = '%1'").arg(a.first));
    messages.expect(Icon::Question, QString(), QStringLiteral("Are you sure you want to Reset Partation Account? "), ui::Messages::Answer::Yes);
    messages.expect(Icon::Information, QString(), QStringLiteral("Reset Partation  successfully done"));
    user.recording->clearCommands();
    click(*f, "vkResetPartation");
    EXPECT_TRUE(sentContains(QStringLiteral("Billing..sp_pars_ResetPartation '%1', 'E0001'").arg(a.first)));
}

// ---- the bill viewer ----------------------------------------------------------------------------

TEST_F(Breakdown, TheBillViewerListsEveryCostCentreUnderItsKey)
{
    // Root key "A" holds one child per revenue code, each keyed "A" + RevenueID ("ARA" for RA) and
    // labelled with its ItemName.
    billing::frmShowBill f(user.ctx);
    f.load();
    const int codes = hospital.one(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoRevenueCode")).toInt();
    QTreeWidgetItem *root = f.node(QStringLiteral("A"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("All Cost Centers"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->childCount(), codes);
    ASSERT_NE(f.node(QStringLiteral("ARA")), nullptr);
    EXPECT_EQ(f.node(QStringLiteral("ARA"))->text(0), hospital.one(QStringLiteral("SELECT ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'RA'")));
    // The tree never gets narrower than 1500 twips, however far the splitter is dragged.
    f.resize(900, 600);
    f.show();
    // Dragged to 0, the tree still keeps at least 100 pixels, which is 1500 twips at 15 twips to a
    // pixel.
    f.splitter()->setSizes({0, 900});
    EXPECT_GE(f.splitter()->sizes().front(), 100);
    // Every input on the shown form must carry an object name.
    expectEveryInputNamed(f);
}

} // namespace

// Rates maintenance: the OPS procedure prices and the QFS discount of each exam.
#include "../shell/ShellFixture.h"
#include "rates/Screens.h"
#include "rates/frmBuildFile.h"
#include "rates/frmOPDRates.h"
#include "reports/ReportRunner.h"
#include "reports/frmReportViewer.h"
#include "services/RecordVersion.h"
#include "services/frmDeletePassword.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zebtest;
using Icon = ui::Messages::Icon;

namespace {

class Rates : public ScreenTest<20> {
protected:
    // Each test's first command check counts only what its own screen sends, so commands left by
    // earlier tests or by setup are dropped first.
    void SetUp() override { recording->clearCommands(); }
    db::Connection &store() { return hospital.store.conn(); }
    // Returns the single value of a query, so counts and stored prices are compared with the
    // seeded data rather than with fixed numbers.
    QString one(const QString &sql) { return hospital.one(sql); }

};

// ---- OPS rates -----------------------------------------------------------------------------------

struct OpdState {
    // Enabled flags of the edit frame and of the Edit, Update and Cancel buttons. The defaulted ==
    // compares all four at once.
    bool frame, edit, update, cancel;
    bool operator==(const OpdState &) const = default;
};
// Lets gtest print a failing OpdState as four readable flags.
void PrintTo(const OpdState &s, std::ostream *os)
{
    *os << "frame " << s.frame << " edit " << s.edit << " update " << s.update << " cancel " << s.cancel;
}
// Reads the flags in the struct's order: frame, Edit, Update, Cancel.
OpdState stateOf(QWidget &f)
{
    return {control<QGroupBox>(f, "fraEdit")->isEnabled(), control<QPushButton>(f, "cmdEdit")->isEnabled(),
            control<QPushButton>(f, "cmdUpdate")->isEnabled(), control<QPushButton>(f, "cmdCancel")->isEnabled()};
}
// Makes current the grid row whose column 1 equals code exactly. If no row matches, the test is
// marked failed but goes on, and the current row does not move.
void pick(QWidget &f, const QString &code)
{
    auto *grid = control<QTableView>(f, "grdRates");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == code) {
            grid->setCurrentIndex(grid->model()->index(r, 1));
            return;
        }
    ADD_FAILURE() << "no procedure " << code.toStdString();
}

TEST_F(Rates, APriceIsUpdatedAloneAndTheScreenFollowsItsStates)
{
    rates::frmOPDRates f(ctx);
    f.load();
    const QString versions = QStringLiteral("ZEB..sp_ZEB_GetRecordVersions 'OPSRATE'");
    const QString list = QStringLiteral("SELECT * FROM ZEB..tbZEBOPSRates");
    // Loading sends exactly two commands, in this order: the record versions of OPSRATE, then the
    // whole rate list.
    EXPECT_EQ(recording->commands(), (std::vector<QString>{versions, list}));
    auto *grid = control<QTableView>(f, "grdRates");
    // The count is read from the same table, so added seed rows do not break this check.
    EXPECT_EQ(grid->model()->rowCount(), one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBOPSRates")).toInt());
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
    EXPECT_TRUE(grid->isColumnHidden(4)); // the status
    // Before any edit, only Edit is enabled.
    EXPECT_EQ(stateOf(f), (OpdState{false, true, false, false}));

    pick(f, QStringLiteral("OPS007"));
    click(f, "cmdEdit");
    // Starting an edit turns this around: the frame, Update and Cancel are on and Edit is off.
    EXPECT_EQ(stateOf(f), (OpdState{true, false, true, true}));
    EXPECT_EQ(textOf(f, "txtCode"), QStringLiteral("OPS007"));
    EXPECT_EQ(textOf(f, "txtDescription"), QStringLiteral("CIRCUMCISION"));
    EXPECT_EQ(textOf(f, "txtPrice"), QStringLiteral("1500"));
    EXPECT_TRUE(control<QCheckBox>(f, "chkActive")->isChecked());

    // The description and the Active box are shown, not saved.
    typeInto(f, "txtDescription", QStringLiteral("CIRCUMCISION (CHANGED)"));
    control<QCheckBox>(f, "chkActive")->setChecked(false);
    typeInto(f, "txtPrice", QStringLiteral("1500.50"));
    recording->clearCommands();
    // The expected box is registered before the click, because it appears while cmdUpdate runs.
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Record Saved"));
    click(f, "cmdUpdate");
    // Expected order: a claim on OPSRATE/OPS007, then an UPDATE of Price alone, then the versions
    // and the list reloaded as on load.
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{claimCommand(QStringLiteral("OPSRATE"), QStringLiteral("OPS007"), 0),
                                    QStringLiteral("UPDATE ZEB..tbZEBOPSRates SET Price = CAST('1500.5' as Money) WHERE Code = 'OPS007'"), versions,
                                    list}));
    // Money keeps two decimals, so the stored text is "1500.50" while the sent value was 1500.5.
    EXPECT_EQ(
        one(QStringLiteral("SELECT Description + '|' + CAST(Price AS varchar(20)) + '|' + Status FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS007'")),
        QStringLiteral("CIRCUMCISION|1500.50|A"));
    // After a save, Cancel stays enabled next to Edit, which differs from the state right after
    // load.
    EXPECT_EQ(stateOf(f), (OpdState{false, true, false, true}));
    EXPECT_FALSE(f.isDirty());
    // Edit right after goes on with the procedure just changed.
    click(f, "cmdEdit");
    EXPECT_EQ(textOf(f, "txtCode"), QStringLiteral("OPS007"));
    // The box shows the value as sent, "1500.5", not the column text "1500.50".
    EXPECT_EQ(textOf(f, "txtPrice"), QStringLiteral("1500.5"));
    click(f, "cmdCancel");

    // Cancel leaves editing without saving.
    pick(f, QStringLiteral("OPS001"));
    click(f, "cmdEdit");
    typeInto(f, "txtPrice", QStringLiteral("999"));
    recording->clearCommands();
    click(f, "cmdCancel");
    // Cancel sends nothing, not even a claim.
    EXPECT_TRUE(recording->commands().empty());
    EXPECT_EQ(stateOf(f), (OpdState{false, true, false, true}));
    // OPS001 still holds its seeded price of 200.
    EXPECT_EQ(one(QStringLiteral("SELECT Price FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS001'")), QStringLiteral("200"));
}

// Two workstations edit the same procedure's price; the colleague's update comes first. This
// one is refused naming the colleague, the colleague's price stays, and on request the list
// is read afresh.
TEST_F(Rates, AnUpdateOverAColleaguesIsRefusedNamingThem)
{
    // A second session on the same data, with its own scripted messages.
    Colleague colleague(hospital);
    ScriptedMessages &theirMessages = colleague.messages;
    rates::frmOPDRates mine(ctx);
    mine.load();
    rates::frmOPDRates theirs(colleague.ctx);
    theirs.load();
    // Both screens start editing OPS007 from the same loaded list before either one saves.
    for (rates::frmOPDRates *f : {&mine, &theirs}) {
        pick(*f, QStringLiteral("OPS007"));
        click(*f, "cmdEdit");
    }
    typeInto(theirs, "txtPrice", QStringLiteral("1800"));
    theirMessages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Record Saved"));
    click(theirs, "cmdUpdate");

    typeInto(mine, "txtPrice", QStringLiteral("1200"));
    // The expected warning is built from a stamp holding the colleague's name and testNow(), so it
    // must name who made the change and when.
    services::RecordStamp by;
    by.employeeName = QStringLiteral("BAUTISTA, AMELIA");
    by.when = testNow();
    // Answering Yes asks for the list to be read afresh.
    messages.expect(Icon::Exclamation, QStringLiteral("Message"), services::recordChangedText(by), ui::Messages::Answer::Yes);
    click(mine, "cmdUpdate");
    // The varchar cast of Money gives "1800.00". The colleague's price survives the refused
    // update.
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(Price AS varchar(20)) FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS007'")), QStringLiteral("1800.00"));
    // The refused screen has left editing, so Update is off.
    EXPECT_FALSE(control<QPushButton>(mine, "cmdUpdate")->isEnabled());
    // Read afresh, the next update goes through.
    pick(mine, QStringLiteral("OPS007"));
    click(mine, "cmdEdit");
    // The screen now shows the colleague's 1800, which proves the list was read afresh.
    EXPECT_EQ(textOf(mine, "txtPrice"), QStringLiteral("1800"));
    typeInto(mine, "txtPrice", QStringLiteral("1200"));
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Record Saved"));
    click(mine, "cmdUpdate");
    EXPECT_EQ(one(QStringLiteral("SELECT CAST(Price AS varchar(20)) FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS007'")), QStringLiteral("1200.00"));
}

TEST_F(Rates, AnEmptyOrWrongPriceIsRefusedAndAnEmptyStoredPriceShowsZero)
{
    // The row gets a NULL price in two steps. Its status 'I' makes Active show unchecked.
    store().execute(QStringLiteral("INSERT INTO ZEB..tbZEBOPSRates (Code, Description, Price, Status) VALUES ('OPS900', 'NEW PROCEDURE', 0, 'I')"));
    store().execute(QStringLiteral("UPDATE ZEB..tbZEBOPSRates SET Price = NULL WHERE Code = 'OPS900'"));
    rates::frmOPDRates f(ctx);
    f.load();
    pick(f, QStringLiteral("OPS900"));
    click(f, "cmdEdit");
    // A NULL stored price is shown as "0".
    EXPECT_EQ(textOf(f, "txtPrice"), QStringLiteral("0"));
    EXPECT_FALSE(control<QCheckBox>(f, "chkActive")->isChecked());

    // Each case pairs the typed text with the message it must raise.
    struct Case {
        const char *typed, *message;
    };
    const Case cases[] = {
        {"", "Enter the Amount"},
        {"12a", "Enter the Amount as a number of 0 or more, such as 1500.50."},
        {"-5", "Enter the Amount as a number of 0 or more, such as 1500.50."},
    };
    for (const Case &c : cases) {
        // The box is cleared so that each case's text stands alone.
        control<QLineEdit>(f, "txtPrice")->clear();
        typeInto(f, "txtPrice", QString::fromLatin1(c.typed));
        recording->clearCommands();
        messages.expect(Icon::Information, QStringLiteral("Message"), QString::fromLatin1(c.message));
        click(f, "cmdUpdate");
        // A refused amount sends no command at all, not even the claim.
        EXPECT_TRUE(recording->commands().empty()) << c.typed;
        EXPECT_EQ(stateOf(f), (OpdState{true, false, true, true})) << c.typed; // still editing
    }
    // After all three refusals the stored price is still NULL.
    EXPECT_EQ(one(QStringLiteral("SELECT ISNULL(CAST(Price AS varchar(20)), 'null') FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS900'")),
              QStringLiteral("null"));

    // A procedure removed meanwhile is not reported as saved; a typed quote changes nothing.
    store().execute(QStringLiteral("DELETE FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS900'"));
    typeInto(f, "txtPrice", QStringLiteral("75"));
    // An Exclamation naming the code is expected instead of "Record Saved".
    messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                    QStringLiteral("The procedure OPS900 is no longer in the list; no price was saved."));
    click(f, "cmdUpdate");
}

TEST_F(Rates, TheMenuEntryOpensTheList)
{
    // host.expect catches the modal run of the form, runs these checks, and its return value
    // becomes the dialog result. Rejected closes the form.
    host.expect<rates::frmOPDRates>([](rates::frmOPDRates &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVL: Zebonne"));
        EXPECT_GT(control<QTableView>(f, "grdRates")->model()->rowCount(), 0);
        expectEveryInputNamed(f);
        return int(QDialog::Rejected);
    });
    TestWindow window;
    // Only the command whose action is mnuOPSRates is opened.
    for (const context::Command &c : rates::commands(ctx))
        if (c.action == QLatin1String("mnuOPSRates")) c.open(window);
}

// ---- exam discount rates --------------------------------------------------------------------------

class ExamDiscounts : public Rates {
protected:
    // Each call builds and loads a new screen. The unique_ptr owns it, so it is destroyed when the
    // test ends.
    std::unique_ptr<rates::frmBuildFile> open()
    {
        auto f = std::make_unique<rates::frmBuildFile>(ctx);
        f->load();
        return f;
    }
    // Finds a centre by what is typed and double-clicks the first centre found.
    void chooseCentre(rates::frmBuildFile &f, const QString &typed)
    {
        typeInto(f, "txtDeptCode", typed);
        QTest::keyClick(control<QLineEdit>(f, "txtDeptCode"), Qt::Key_Return);
        auto *grid = control<QTableView>(f, "grdDepartment");
        // ASSERT in this void helper returns from the helper only, so the calling test goes on.
        ASSERT_GT(grid->model()->rowCount(), 0);
        // Aims at the middle of the row-0, column-1 cell, in viewport coordinates.
        const QPoint at = grid->visualRect(grid->model()->index(0, 1)).center();
        // A single click first makes the row current before the double-click chooses it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    void search(rates::frmBuildFile &f, int by, const QString &typed)
    {
        // by is the cmbSearch index. The tests pass 0 to search by description and 1 to search by
        // code.
        control<QComboBox>(f, "cmbSearch")->setCurrentIndex(by);
        control<QLineEdit>(f, "txtSearch")->clear();
        typeInto(f, "txtSearch", typed);
        QTest::keyClick(control<QLineEdit>(f, "txtSearch"), Qt::Key_Return);
    }
    static int chosenOption(QWidget &f)
    {
        // Returns the index of the first checked optQFSType0..3 button, or -1 if none is checked.
        for (int i = 0; i < 4; ++i)
            if (control<QRadioButton>(f, QStringLiteral("optQFSType%1").arg(i).toLatin1().constData())->isChecked()) return i;
        return -1;
    }
    // Uses isHidden, not isVisible, so the answer does not depend on the form being shown; most
    // tests never show it.
    static bool visible(QWidget &f, const char *name) { return !control<QWidget>(f, name)->isHidden(); }
    // Returns QFSType and QFSRate of one item joined by '|', for example "3|0.1500". The arguments
    // go straight into the SQL text.
    QString qfsOf(const QString &table, const QString &idColumn, const QString &id)
    {
        return one(
            QStringLiteral("SELECT QFSType + '|' + CAST(QFSRate AS varchar(20)) FROM BUILD_FILE..%1 WHERE %2 = '%3'").arg(table, idColumn, id));
    }
};

TEST_F(ExamDiscounts, ACentresItemIsFoundByCodeAndItsDiscountSaved)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("QFS"));
    EXPECT_EQ(f->status(), QStringLiteral("Status : Nuclear Exams"));
    // The entry is spelled exactly as the screen has it.
    EXPECT_EQ(control<QComboBox>(*f, "cmbSearch")->currentText(), QStringLiteral("Decription"));
    EXPECT_FALSE(visible(*f, "btnSave"));
    EXPECT_FALSE(control<QToolButton>(*f, "btnNew")->isEnabled());

    chooseCentre(*f, QStringLiteral("LB"));
    // Choosing a centre sends the centre SELECT, then loads that centre's active items.
    EXPECT_EQ(
        recording->commands(),
        (std::vector<QString>{QStringLiteral("SELECT RevenueId, ItemName, Rwith, RecordStatus FROM BUILD_FILE..tbCoRevenueCode R WHERE Revenueid = "
                                             "'LB' OR ItemName like 'LB' + '%' "),
                              QStringLiteral("BUILD_FILE..sp_Bui_Find_Revenue_Center_Items_Active 'LB'")}));
    EXPECT_EQ(textOf(*f, "txtDepartment"), one(QStringLiteral("SELECT ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'LB'")));
    EXPECT_FALSE(visible(*f, "fmeDepartment"));
    auto *exams = control<QTableView>(*f, "grdExams");
    EXPECT_EQ(exams->model()->rowCount(), one(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoLabExam WHERE RecordStatus = 'A'")).toInt());
    EXPECT_EQ(exams->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Exam Code"));

    // By code, typed in lower case: the screen types it in upper case.
    recording->clearCommands();
    search(*f, 1, QStringLiteral("lb-plt"));
    EXPECT_EQ(textOf(*f, "txtSearch"), QStringLiteral("LB-PLT"));
    // Searching by code sends a single details call with the centre and the upper-cased code,
    // written with the mixed-case prefix the screen uses.
    EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("BUILD_fILE..sp_Bui_Show_Item_Details 'LB','LB-PLT'")});
    EXPECT_EQ(textOf(*f, "txtCode"), QStringLiteral("LB-PLT"));
    EXPECT_EQ(textOf(*f, "txtDecription"), QStringLiteral("PLATELET COUNT"));
    EXPECT_EQ((QStringList{textOf(*f, "txtRateA"), textOf(*f, "txtRateB"), textOf(*f, "txtRateC"), textOf(*f, "txtRateD"), textOf(*f, "txtRateE")}),
              (QStringList{"150", "160", "180", "210", "240"}));
    // LB-PLT's stored option is 1 with a rate of 0.
    EXPECT_EQ(chosenOption(*f), 1);
    EXPECT_EQ(textOf(*f, "txtQFSRate"), QStringLiteral("0"));
    // The found item also becomes the current row of the exams grid.
    EXPECT_EQ(exams->model()->index(exams->currentIndex().row(), 2).data().toString(), QStringLiteral("LB-PLT"));
    EXPECT_EQ(f->status(), QStringLiteral("Status : Search Exams"));

    // Edit, a specified discount of 15 percent, Save.
    click(*f, "btnEdit");
    EXPECT_TRUE(visible(*f, "btnSave"));
    EXPECT_TRUE(visible(*f, "btnCancel"));
    for (const char *off : {"btnEdit", "btnRefresh", "btnPrint", "grdExams"}) EXPECT_FALSE(control<QWidget>(*f, off)->isEnabled()) << off;
    // The rate is locked until option 3 is chosen.
    EXPECT_TRUE(control<QLineEdit>(*f, "txtQFSRate")->isReadOnly());
    click(*f, "optQFSType3");
    EXPECT_FALSE(control<QLineEdit>(*f, "txtQFSRate")->isReadOnly());
    control<QLineEdit>(*f, "txtQFSRate")->clear();
    // From "1x5%7", the x and % are dropped and the 7 is refused once two digits are in, which
    // leaves "15".
    typeInto(*f, "txtQFSRate", QStringLiteral("1x5%7")); // only two digits get in
    EXPECT_EQ(textOf(*f, "txtQFSRate"), QStringLiteral("15"));
    recording->clearCommands();
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Record Updated."));
    click(*f, "btnSave");
    // The 15 percent is sent as the fraction '0.15' with option '3'. The claim is keyed by centre
    // and item joined by ':'. The centre's items are then reloaded.
    EXPECT_EQ(recording->commands(), (std::vector<QString>{claimCommand(QStringLiteral("EXAMRATE"), QStringLiteral("LB:LB-PLT"), 0),
                                                           QStringLiteral("BUILD_FILE..sp_Bui_UpdateQFSDiscount 'LB','LB-PLT','3','0.15'"),
                                                           QStringLiteral("BUILD_FILE..sp_Bui_Find_Revenue_Center_Items_Active 'LB'")}));
    EXPECT_EQ(qfsOf(QStringLiteral("tbCoLabExam"), QStringLiteral("LabExamID"), QStringLiteral("LB-PLT")), QStringLiteral("3|0.1500"));
    // After a save the item details are cleared and the grid is usable again.
    EXPECT_EQ(textOf(*f, "txtCode"), QString());
    EXPECT_EQ(f->status(), QStringLiteral("Status : Edit QFS"));
    EXPECT_FALSE(visible(*f, "btnSave"));
    EXPECT_TRUE(control<QToolButton>(*f, "btnEdit")->isEnabled());
    EXPECT_TRUE(exams->isEnabled());

    // Another option puts the rate back to 0 and locks it; Cancel saves nothing.
    click(*f, "btnEdit");
    // Editing again reads back the stored 0.15 as 15.
    EXPECT_EQ(textOf(*f, "txtQFSRate"), QStringLiteral("15"));
    click(*f, "optQFSType2");
    // Leaving option 3 resets the rate to 0 and locks it again.
    EXPECT_EQ(textOf(*f, "txtQFSRate"), QStringLiteral("0"));
    EXPECT_TRUE(control<QLineEdit>(*f, "txtQFSRate")->isReadOnly());
    recording->clearCommands();
    click(*f, "btnCancel");
    EXPECT_TRUE(recording->commands().empty());
    EXPECT_EQ(f->status(), QStringLiteral("Status : Cancel Nuclear Exams"));
    // Nothing reached the store: the row keeps 3|0.1500 although the screen showed option 2 and 0.
    EXPECT_EQ(qfsOf(QStringLiteral("tbCoLabExam"), QStringLiteral("LabExamID"), QStringLiteral("LB-PLT")), QStringLiteral("3|0.1500"));
}

TEST_F(ExamDiscounts, TheDescriptionSearchReadsTheCentresOwnListOrItsSectionOfOtherRevenue)
{
    // An item whose stored type is none of the four uses the classification.
    store().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET QFSType = 'X', QFSRate = 0.3 WHERE OtherRevenueID = 'DI-002'"));
    auto f = open();
    chooseCentre(*f, QStringLiteral("XR"));
    recording->clearCommands();
    search(*f, 0, QStringLiteral("chest"));
    // Only the count is fixed. The first command looks up the top x-ray exam by the prefix
    // 'CHEST%'.
    ASSERT_EQ(recording->commands().size(), 2u);
    EXPECT_EQ(recording->commands().front(), QStringLiteral("select Top 1 XrayExamID From BUILD_FILE..tbCoXrayExam Where XrayExam Like 'CHEST%'"));
    // Which CHEST exam comes first depends on the data, so only the prefix is checked.
    EXPECT_TRUE(textOf(*f, "txtDecription").startsWith(QStringLiteral("CHEST"))) << textOf(*f, "txtDecription").toStdString();

    // A centre without a list of its own: its items are found by name within its section.
    chooseCentre(*f, QStringLiteral("DI"));
    recording->clearCommands();
    search(*f, 0, QStringLiteral("hemodialysis w"));
    // For DI the name search is limited to OthersectionId 'DI', then the details are fetched with
    // the id it found.
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{
                  QStringLiteral("select Top 1 OtherRevenueID From BUILD_FILE..tbCoOtherRevenue Where OtherRevenue Like 'HEMODIALYSIS W%' and "
                                 "OthersectionId = 'DI'"),
                  QStringLiteral("BUILD_fILE..sp_Bui_Show_Item_Details 'DI','DI-002'")}));
    EXPECT_EQ(textOf(*f, "txtCode"), QStringLiteral("DI-002"));
    EXPECT_EQ(chosenOption(*f), 1);
    EXPECT_EQ(textOf(*f, "txtQFSRate"), QStringLiteral("30"));

    // A typed quote becomes a back quote; nothing found says so.
    recording->clearCommands();
    // Registered before the search, since the box appears while Return is handled.
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("No exam of this department matches \"O`NEIL\"."));
    search(*f, 0, QStringLiteral("o'neil"));
    // When nothing is found, only the lookup is sent and no details call follows.
    EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("select Top 1 OtherRevenueID From BUILD_FILE..tbCoOtherRevenue Where "
                                                                         "OtherRevenue Like 'O`NEIL%' and OthersectionId = 'DI'")});
}

TEST_F(ExamDiscounts, TheFunctionKeysAndEscapeWhileEditing)
{
    auto f = open();
    chooseCentre(*f, QStringLiteral("CT"));
    // The form is shown and activated because key handling and the focus status need an active
    // window.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(f->status(), QStringLiteral("Status : Exams")); // the screen has the focus
    auto *exams = control<QTableView>(*f, "grdExams");
    exams->setFocus();
    QTest::keyClick(exams, Qt::Key_Down); // moving onto a row shows its item
    EXPECT_FALSE(textOf(*f, "txtCode").isEmpty());
    // F7 starts editing, as the visible Save shows.
    QTest::keyClick(f.get(), Qt::Key_F7);
    EXPECT_TRUE(visible(*f, "btnSave"));
    QTest::keyClick(f.get(), Qt::Key_F5); // Refresh is off while editing
    EXPECT_FALSE(textOf(*f, "txtCode").isEmpty());

    // A changed option is not lost to Esc without a question.
    click(*f, "optQFSType0");
    // Choosing an option marks the form dirty even though the rate stays 0.
    EXPECT_TRUE(f->isDirty());
    EXPECT_EQ(textOf(*f, "txtQFSRate"), QStringLiteral("0"));
    messages.expect(Icon::Question, QStringLiteral("Message"), QStringLiteral("Your changes have not been saved. Close the screen anyway?"),
                    ui::Messages::Answer::No);
    // Answering No to the close question keeps the screen open with its changes.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    click(*f, "btnCancel");
    QTest::keyClick(f.get(), Qt::Key_F5);
    // Outside editing, F5 clears the item and sets the status back.
    EXPECT_EQ(textOf(*f, "txtCode"), QString());
    EXPECT_EQ(f->status(), QStringLiteral("Status : Nuclear Exams"));
}

TEST_F(ExamDiscounts, TheMenuEntryAsksForTheSupervisorsPasswordAndPrintsTheList)
{
    // The report output goes here. QTemporaryDir removes it when the test ends.
    QTemporaryDir out;
    // The supervisor logs on with its own context and shares the test's host and messages.
    LoggedOn supervisor{hospital, host, messages, QStringLiteral("E0002"), QStringLiteral("super-2026")};
    context::AppContext &sctx = supervisor.ctx;
    // Header values set on the supervisor's context. The same name is also passed to the report
    // runner.
    sctx.hospital.gCompanyName = QStringLiteral("Zebonne General Hospital");
    sctx.hospital.gCompanyAddress = QStringLiteral("Rizal Avenue, Manila");
    // Reports use the supervisor's recording, write into the temporary folder, and go through the
    // test's messages and host, so the viewer can be caught below.
    sctx.services.reports = std::make_shared<reports::ReportRunner>(reports::ReportEnvironment{
        supervisor.recording.get(), sctx.workstation.templatesFolder, out.path(), sctx.hospital.gCompanyName, &messages, &host, {}});
    // entry points into commands, so commands is kept as a named local for the whole test rather
    // than as a temporary.
    const context::Command *entry = nullptr;
    const context::Commands commands = rates::commands(sctx);
    for (const context::Command &c : commands)
        if (c.action == QLatin1String("mnuEditDiscount")) entry = &c;
    ASSERT_NE(entry, nullptr);
    TestWindow window;

    // A wrong password: the screen does not open.
    host.expect<services::frmDeletePassword>([&](services::frmDeletePassword &d) {
        EXPECT_EQ(d.GetForm(), 1);
        // The text is the employee code followed by a password that is not the supervisor's, so it
        // is refused.
        control<QLineEdit>(d, "txtPassword")->setText(QStringLiteral("E0002wrong"));
        messages.expect(Icon::Information, QString(), QStringLiteral("Password not valid!"));
        click(d, "cmdEnter");
        // The dialog's own result is returned. After the refusal no frmBuildFile is expected.
        return d.result();
    });
    entry->open(window);

    host.expect<services::frmDeletePassword>([&](services::frmDeletePassword &d) {
        // The employee code followed by the right password is accepted, and the screen then opens.
        control<QLineEdit>(d, "txtPassword")->setText(QStringLiteral("E0002super-2026"));
        click(d, "cmdEnter");
        return d.result();
    });
    host.expect<rates::frmBuildFile>([&](rates::frmBuildFile &f) {
        expectEveryInputNamed(f);
        // The viewer's handler is registered inside the screen's handler, just before Print is
        // clicked.
        host.expect<reports::frmReportViewer>([&](reports::frmReportViewer &viewer) {
            EXPECT_EQ(viewer.windowTitle(), QStringLiteral("List of procedures (With their corresponding QFS Discount)"));
            // loadNow renders the report, and the full list must run past one page.
            EXPECT_TRUE(viewer.loadNow());
            EXPECT_GT(viewer.pageCount(), 1);
            return int(QDialog::Accepted);
        });
        click(f, "btnPrint");
        // The status records that printing ran from this screen.
        EXPECT_EQ(f.status(), QStringLiteral("Status : Print Nuclear Exams"));
        return int(QDialog::Rejected);
    });
    entry->open(window);
}

} // namespace

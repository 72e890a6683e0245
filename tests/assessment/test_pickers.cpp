// The service and activity pickers: the tree filled at opening and on a double-click, the list
// of chosen codes handed in and back, and the main window's "Service" command.
#include "ShellFixture.h"
#include "assessment/Screens.h"
#include "assessment/frmSearchActivity.h"
#include "assessment/frmSearchService.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include "ui/CodedList.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using zebtest::ScriptedMessages;
using Icon = ui::Messages::Icon;
using Buttons = ui::Messages::Buttons;

namespace {

// Pad placed between a description and its code in every list entry; each expected entry is built
// as description + kBlanks + code, so exactly 100 spaces must separate them.
const QString kBlanks(100, QLatin1Char(' '));

// Each test gets its own store, a recorder over its connection set as the session connection, and
// scripted message boxes, so a test can check the exact statements a picker sends and each box it
// shows.
class Pickers : public ::testing::Test {
protected:
    // Widgets need an application object, and one per suite is enough for every test in it.
    static void SetUpTestSuite() { zebtest::ensureApplication(); }

    void SetUp() override
    {
        // One level deeper than the branches filled at opening, to be found by a double-click.
        store.script(QStringLiteral("INSERT INTO ZEB..tbZEBServiceCategory (Code, Description, ParentCode, SortOrder, Status) "
                                    "VALUES ('1.1.1.1', 'FIRST INTERVIEW', '1.1.1', 1, 'A')"));
        // The pickers reach the database only through ctx.session.gConnection, so wrapping the
        // store's shared connection here makes every statement they run go through the recorder,
        // kept in order by commands().
        recording = std::make_shared<db::RecordingConnection>(store.shared());
        ctx.session.gConnection = recording;
        // With the scripted messages installed, a test names each message box in advance with
        // expect, and the box is answered without a user.
        ctx.ui.messages = &messages;
    }

    // Opens the picker as its caller does and returns the commands the opening sent.
    std::vector<QString> open(QDialog &picker)
    {
        // Clearing before show drops anything sent while the picker was built or handed its codes,
        // so the list returned holds exactly what opening sent.
        recording->clearCommands();
        picker.show();
        // The tree and the chosen list are filled on opening, so waiting for the exposed window
        // before reading the recorder makes the returned list cover the whole fill.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&picker));
        std::vector<QString> sent = recording->commands();
        // Cleared again so that later assertions see only what clicks send; the double-click tests
        // expect a single command, which needs the opening's queries gone.
        recording->clearCommands();
        return sent;
    }

    // The store is built fresh for each test, so rows inserted in SetUp or statements a test runs
    // do not carry over to the next.
    zebtest::TempStore store{QStringLiteral("reference"), [](zebtest::TempStore &s) { s.provision(true); }};
    std::shared_ptr<db::RecordingConnection> recording;
    ScriptedMessages messages;
    context::AppContext ctx;
};

QTreeWidget *treeOf(QDialog &d)
{
    // Both pickers name their tree "tvServices", so one helper serves the service and the activity
    // picker.
    return d.findChild<QTreeWidget *>(QStringLiteral("tvServices"));
}

QTreeWidgetItem *nodeNamed(QDialog &d, const QString &description)
{
    // MatchRecursive searches every level. Expecting exactly one match also catches a branch whose
    // children were added twice. On no match, value(0) gives nullptr while the expectation fails.
    const auto found = treeOf(d)->findItems(description, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << description.toStdString();
    return found.value(0);
}

QStringList childTexts(QTreeWidgetItem *node)
{
    QStringList texts;
    // Only direct children and only column 0 are read, so a test can check one branch without its
    // deeper levels.
    for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0);
    return texts;
}

// Double-clicks a node the way the user does: its branch open on screen, the mouse on its text.
void doubleClick(QDialog &d, QTreeWidgetItem *node)
{
    QTreeWidget *tree = treeOf(d);
    // A node under a collapsed branch has an empty visual rect, so each ancestor is opened first;
    // otherwise the click point would be (0,0) and land on another node or on nothing.
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent()) p->setExpanded(true);
    // Scrolling brings the node into the viewport so that the centre of its rect is a point the
    // viewport can be clicked at.
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    // A click comes first, as a user's double-click starts with one, so the node is selected and
    // current when the double-click arrives.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

void doubleClick(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    // Each entry is widened by its 100 blanks, so the centre of its rect can lie outside the
    // viewport; a point just inside the top-left corner is always on the text.
    const QPoint at = list->visualItemRect(item).topLeft() + QPoint(4, 4);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList itemTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

void press(QDialog &d, const char *button)
{
    // Buttons are found by object name, and click() emits clicked as a mouse press would, so the
    // picker's own OK and Cancel handling runs.
    d.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

// ---- opening -----------------------------------------------------------------------------------

struct PickerCase {
    const char *name;
    // The factory builds the picker on the fixture's context, so the picker uses the recorder
    // connection and the scripted messages.
    std::function<std::unique_ptr<assessment::CodePicker>(context::AppContext &)> make;
    // Window caption, the procedure that fills the tree for each parent code, the table read for
    // each handed-in code, and the object name of the chosen list.
    QString caption, procedure, table, listName;
    // Whether the "Zebonne" heading band has text, whether the txtService search box exists, and
    // whether the last root starts expanded.
    bool heading, searchBox, lastRootExpanded;
    // Text given to setResultCode before opening, in the same "|"-separated form that ResultCode
    // returns.
    QString handedIn;
    QStringList listed; // description + blanks + code, in order
};

// Each case is run in turn by the same opening test, so both pickers must agree on everything the
// cases do not set apart.
std::vector<PickerCase> pickerCases()
{
    return {
        {"service",
         [](context::AppContext &c) { return std::make_unique<assessment::frmSearchService>(c); },
         QStringLiteral("Select Service"),
         QStringLiteral("ZEB..sp_ZEB_GetService"),
         QStringLiteral("ZEB..tbZEBServiceCategory"),
         QStringLiteral("lstServices"),
         true,
         true,
         false,
         // a code no longer in the catalogue, blanks around a code, and a last code without its "|"
         QStringLiteral("1.4.1|9.9.9| 1.2.3.1 |1.8"),
         {QStringLiteral("DISCOUNT ON HOSPITAL BILL") + kBlanks + QStringLiteral("1.4.1"),
          QStringLiteral("HOME VISITATION") + kBlanks + QStringLiteral("1.2.3.1")}},
        {"activity",
         [](context::AppContext &c) { return std::make_unique<assessment::frmSearchActivity>(c); },
         QStringLiteral("Servies"),
         QStringLiteral("ZEB..sp_ZEB_GetActivity"),
         QStringLiteral("ZEB..tbZEBActivity"),
         QStringLiteral("lstactivity"),
         false,
         false,
         true,
         QStringLiteral("1.8.1.2|1.1|"),
         {QStringLiteral("PCSO") + kBlanks + QStringLiteral("1.8.1.2"), QStringLiteral("INTAKE AND ASSESSMENT") + kBlanks + QStringLiteral("1.1")}},
    };
}

TEST_F(Pickers, OpeningFillsTheTopLevelTheFixedBranchesAndTheCodesHandedIn)
{
    for (const PickerCase &c : pickerCases()) {
        SCOPED_TRACE(c.name);
        auto picker = c.make(ctx);
        EXPECT_EQ(picker->windowTitle(), c.caption);
        auto *band = picker->findChild<QLabel *>(QStringLiteral("lblHeading"));
        // A missing band counts as an empty text, so a picker without lblHeading passes only when
        // its case expects no heading.
        EXPECT_EQ(band ? band->text() : QString(), c.heading ? QStringLiteral("Zebonne") : QString());
        QStringList labels;
        for (QLabel *l : picker->findChildren<QLabel *>()) labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Double-click item to remove selected item.")));
        EXPECT_EQ(picker->findChild<QLineEdit *>(QStringLiteral("txtService")) != nullptr, c.searchBox);
        EXPECT_EQ(picker->findChild<QPushButton *>(QStringLiteral("cmdOK"))->text(), QStringLiteral("&OK"));
        EXPECT_EQ(picker->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Cancel"));
        QListWidget *list = picker->findChild<QListWidget *>(c.listName);
        ASSERT_NE(list, nullptr);
        // Both pickers put their list in a group box with the same title, so the check is the same
        // for both cases.
        EXPECT_EQ(qobject_cast<QGroupBox *>(list->parentWidget())->title(), QStringLiteral("Selected Services"));

        // The codes are handed in before opening because the list is built from them during the
        // opening.
        picker->setResultCode(c.handedIn);
        const std::vector<QString> sent = open(*picker);

        std::vector<QString> expected;
        // The tree is filled at opening by one procedure call per parent, in this order, starting
        // with "0" for the top level; for example the second call sent is "ZEB..sp_ZEB_GetService
        // '1.1'".
        for (const QString &parent :
             QStringList{"0", "1.1", "1.2", "1.2.3", "1.3", "1.3.2", "1.3.5", "1.4", "1.5", "1.6", "1.7", "1.8", "1.8.1", "1.8.2", "1.8.3"})
            expected.push_back(c.procedure + QStringLiteral(" '") + parent + QStringLiteral("'"));
        // The expected lookups are built with ui::codesOfList itself, so the test pins that each
        // piece it yields is looked up once, in order, after all tree queries.
        for (const QString &code : ui::codesOfList(c.handedIn))
            expected.push_back(QStringLiteral("select * from ") + c.table + QStringLiteral(" WHERE CODE = '") + code + QStringLiteral("'"));
        EXPECT_EQ(sent, expected);

        QTreeWidget *tree = treeOf(*picker);
        // Eight roots in both catalogues. The indexes used below assume that count, so ASSERT
        // stops the case before out-of-range children are read.
        ASSERT_EQ(tree->topLevelItemCount(), 8);
        // Branches open from the start hold their children, grandchildren included; deeper
        // branches wait for a double-click.
        EXPECT_EQ(tree->topLevelItem(1)->childCount(), 4);
        EXPECT_EQ(tree->topLevelItem(1)->child(2)->childCount(), 3);
        // A level below the queried parents stays empty after opening; its children are fetched
        // only when it is double-clicked.
        EXPECT_EQ(tree->topLevelItem(0)->child(0)->childCount(), 0);
        EXPECT_EQ(tree->topLevelItem(7)->isExpanded(), c.lastRootExpanded);
        // A non-empty rect for the first child proves the branch is open on screen and not only
        // flagged as expanded.
        EXPECT_EQ(!tree->visualItemRect(tree->topLevelItem(7)->child(0)).isEmpty(), c.lastRootExpanded);
        EXPECT_FALSE(tree->topLevelItem(6)->isExpanded());

        EXPECT_EQ(itemTexts(list), c.listed);
    }
}

TEST_F(Pickers, TypedCodesCannotChangeTheLookUp)
{
    assessment::frmSearchService picker(ctx);
    // The typed text carries quotes that would end the literal if they were pasted in as they
    // stand.
    picker.setResultCode(QStringLiteral("1.4.1' OR ''='|"));
    const std::vector<QString> sent = open(picker);
    // Each quote is doubled, so "1.4.1' OR ''='" stays inside a single literal: the lookup
    // compares CODE with the whole text and matches nothing.
    EXPECT_EQ(sent.back(), QStringLiteral("select * from ZEB..tbZEBServiceCategory WHERE CODE = '1.4.1'' OR ''''='''"));
    // Nothing matches the quoted text, so the list stays empty instead of filling with every row.
    EXPECT_EQ(picker.findChild<QListWidget *>(QStringLiteral("lstServices"))->count(), 0);
}

// ---- choosing and removing ---------------------------------------------------------------------

TEST_F(Pickers, DoubleClickOnANodeOpensItsBranchAndChoosesItOnce)
{
    assessment::frmSearchService picker(ctx);
    open(picker);
    QListWidget *list = picker.findChild<QListWidget *>(QStringLiteral("lstServices"));

    // A node not yet filled: its children come from the catalogue, and it is chosen.
    QTreeWidgetItem *screening = nodeNamed(picker, QStringLiteral("SCREENING AND INTAKE INTERVIEW"));
    doubleClick(picker, screening);
    // The only statement is the call for the node's own code, which fetches its children; choosing
    // a node sends no statement of its own.
    EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GetService '1.1.1'")});
    EXPECT_EQ(childTexts(screening), QStringList{QStringLiteral("FIRST INTERVIEW")});
    EXPECT_TRUE(screening->isExpanded());
    // ServiceCode and Service report the node last double-clicked, which is separate from the list
    // that OK turns into ResultCode.
    EXPECT_EQ(picker.ServiceCode(), QStringLiteral("1.1.1"));
    EXPECT_EQ(picker.Service(), QStringLiteral("SCREENING AND INTAKE INTERVIEW"));

    // A branch filled at opening keeps its children once; a leaf (no rows) is only chosen.
    QTreeWidgetItem *homeVisit = nodeNamed(picker, QStringLiteral("HOME VISIT AND COLLATERAL VERIFICATION"));
    doubleClick(picker, homeVisit);
    // A branch already filled at opening keeps its three children after the double-click, so
    // filling does not add rows a second time.
    EXPECT_EQ(childTexts(homeVisit).size(), 3);
    QTreeWidgetItem *discount = nodeNamed(picker, QStringLiteral("DISCOUNT ON HOSPITAL BILL"));
    doubleClick(picker, discount);
    // A code with no child rows stays a leaf but is still added to the list.
    EXPECT_EQ(discount->childCount(), 0);
    EXPECT_EQ(itemTexts(list), (QStringList{QStringLiteral("SCREENING AND INTAKE INTERVIEW") + kBlanks + QStringLiteral("1.1.1"),
                                            QStringLiteral("HOME VISIT AND COLLATERAL VERIFICATION") + kBlanks + QStringLiteral("1.2.3"),
                                            QStringLiteral("DISCOUNT ON HOSPITAL BILL") + kBlanks + QStringLiteral("1.4.1")}));

    // The second time: the branch closes, its children stay single, and the duplicate is refused.
    recording->clearCommands();
    // The duplicate refusal is a box without a caption; it is scripted before the double-click
    // because the box is shown during it.
    messages.expect(Icon::Information, QString(), QStringLiteral("Item is already added in the list."));
    doubleClick(picker, screening);
    // The second double-click queries the branch again, yet the child count below stays 1, so the
    // fetched rows are not added again.
    EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GetService '1.1.1'")});
    // A double-click on an open branch closes it, so the second double-click collapses the node
    // opened by the first.
    EXPECT_FALSE(screening->isExpanded());
    EXPECT_EQ(screening->childCount(), 1);
    EXPECT_EQ(list->count(), 3);

    press(picker, "cmdOK");
    EXPECT_TRUE(picker.Selected());
    // ResultCode is the list's codes in list order, each followed by "|", including the last.
    EXPECT_EQ(picker.ResultCode(), QStringLiteral("1.1.1|1.2.3|1.4.1|"));
}

TEST_F(Pickers, TheActivityPickerReportsTheActivityLastDoubleClicked)
{
    assessment::frmSearchActivity picker(ctx);
    open(picker);
    // The activity tree's last root is open from the start, so the node can be reached without
    // first filling a deeper branch.
    doubleClick(picker, nodeNamed(picker, QStringLiteral("PCSO")));
    EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GetActivity '1.8.1.2'")});
    // Like the service picker, the activity picker reports the node last double-clicked through
    // its own pair of getters.
    EXPECT_EQ(picker.ActivityCode(), QStringLiteral("1.8.1.2"));
    EXPECT_EQ(picker.Activity(), QStringLiteral("PCSO"));
    press(picker, "cmdOK");
    EXPECT_EQ(picker.ResultCode(), QStringLiteral("1.8.1.2|"));
}

TEST_F(Pickers, DoubleClickOnTheListRemovesEveryEntryOfThatCode)
{
    assessment::frmSearchService picker(ctx);
    // 1.4.1 is handed in twice and both copies are listed, so removal has to deal with duplicates.
    picker.setResultCode(QStringLiteral("1.4.1|1.2|1.4.1|1.6.1|"));
    open(picker);
    QListWidget *list = picker.findChild<QListWidget *>(QStringLiteral("lstServices"));
    ASSERT_EQ(list->count(), 4);
    // Row 2 holds the second copy of 1.4.1; removing it removes the copy at row 0 as well, and no
    // statement is sent.
    doubleClick(list, 2);
    EXPECT_TRUE(recording->commands().empty());
    press(picker, "cmdOK");
    // The entries left keep their order: "1.2|1.6.1|".
    EXPECT_EQ(picker.ResultCode(), QStringLiteral("1.2|1.6.1|"));
}

// ---- what the caller reads ---------------------------------------------------------------------

TEST_F(Pickers, CancelKeepsWhatTheCallerHandedInAndAnEarlierOK)
{
    assessment::frmSearchService picker(ctx);
    // The list widget is taken once, before any opening; the same widget is reused across every
    // opening of the picker.
    QListWidget *list = picker.findChild<QListWidget *>(QStringLiteral("lstServices"));

    // Nothing handed in: an empty list, and OK gives an empty text.
    open(picker);
    EXPECT_EQ(list->count(), 0);
    // Selected is false until OK has been pressed at least once.
    EXPECT_FALSE(picker.Selected());
    press(picker, "cmdOK");
    EXPECT_TRUE(picker.Selected());
    // With nothing handed in and nothing chosen, OK gives an empty text, not a lone "|".
    EXPECT_EQ(picker.ResultCode(), QString());

    // A later opening ended by Cancel: the pick is thrown away, Selected stays true.
    picker.setResultCode(QStringLiteral("1.4.1|"));
    open(picker);
    doubleClick(picker, nodeNamed(picker, QStringLiteral("BURIAL ASSISTANCE")));
    // Two entries now: the handed-in 1.4.1 and BURIAL ASSISTANCE.
    EXPECT_EQ(list->count(), 2);
    press(picker, "cmdCancel");
    // Cancel does not clear a Selected set by an earlier OK.
    EXPECT_TRUE(picker.Selected());
    // After Cancel, ResultCode is still the text handed in before this opening, so the added node
    // is lost.
    EXPECT_EQ(picker.ResultCode(), QStringLiteral("1.4.1|"));

    // Opened again without a list: the list of the last use, and a tree filled afresh.
    open(picker);
    // With no setResultCode in between, the list is rebuilt from the last ResultCode, "1.4.1|".
    EXPECT_EQ(itemTexts(list), QStringList{QStringLiteral("DISCOUNT ON HOSPITAL BILL") + kBlanks + QStringLiteral("1.4.1")});
    EXPECT_EQ(treeOf(picker)->topLevelItemCount(), 8);
    // The tree is rebuilt on each opening, so children fetched by the earlier double-click on
    // BURIAL ASSISTANCE are gone.
    EXPECT_EQ(nodeNamed(picker, QStringLiteral("BURIAL ASSISTANCE"))->childCount(), 0);
}

TEST_F(Pickers, AFailingCatalogueIsReportedOnceAndThePickerStaysUsable)
{
    // Only the call for parent "1.3" fails; the calls before and after it reach the store.
    recording->failWhen([](const QString &c) { return c == QLatin1String("ZEB..sp_ZEB_GetService '1.3'"); },
                        db::Error{208, QStringLiteral("test"), QStringLiteral("Invalid object name 'tbZEBServiceCategory'.")});
    assessment::frmSearchService picker(ctx);
    picker.setResultCode(QStringLiteral("1.4.1|"));
    // The failure is expected once, as a Critical box titled "Database error" that carries the
    // server's text.
    messages.expect(Icon::Critical, QStringLiteral("Database error"), QStringLiteral("Invalid object name 'tbZEBServiceCategory'."));
    open(picker);
    // What was filled before the failure stays, and a node can still be chosen.
    EXPECT_EQ(treeOf(picker)->topLevelItemCount(), 8);
    doubleClick(picker, nodeNamed(picker, QStringLiteral("SOCIAL CASE STUDY")));
    press(picker, "cmdOK");
    // The handed-in 1.4.1 is not in the result: after the failure the list holds only the node
    // chosen afterwards.
    EXPECT_EQ(picker.ResultCode(), QStringLiteral("1.2.2|"));
}

// ---- the main window ---------------------------------------------------------------------------

TEST(MainWindowService, OpensThePickerModallyAndKeepsItsListBetweenOpenings)
{
    zebtest::Hospital hospital;
    ScriptedMessages messages;
    zebtest::TestHost host;
    context::AppContext ctx;
    ctx.ui.messages = &messages;
    ctx.ui.host = &host;
    // The main window logs on against the test hospital's own store file.
    ctx.workstation.defaultDataSource = hospital.store.path();
    ctx.workstation.templatesFolder = QStringLiteral(ZEB_REPORTS);
    ctx.session.clock = zebtest::testNow;
    // The host supplies the logon answers that Main asks for, so logging on needs no dialog typed
    // by hand.
    host.code = QStringLiteral("E0001");
    host.password = QStringLiteral("worker-2026");
    shell::modMain mod(ctx);
    // Main must succeed before mainWindow() returns a window to test.
    ASSERT_TRUE(mod.Main());
    shell::mdiZEB &w = *mod.mainWindow();
    // The Service action is disabled until the assessment commands are registered on the window.
    EXPECT_FALSE(w.action(QStringLiteral("mnuServices"))->isEnabled());
    w.registerCommands(assessment::commands(ctx));
    QAction *service = w.action(QStringLiteral("mnuServices"));
    ASSERT_TRUE(service->isEnabled());

    std::vector<QString> listed;
    // Runs in place of the modal loop: it records the first list entry, chooses COUNSELLING when
    // the list is empty, and closes with OK.
    auto play = [&](assessment::frmSearchService &picker) {
        picker.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&picker));
        QListWidget *list = picker.findChild<QListWidget *>(QStringLiteral("lstServices"));
        listed.push_back(list->count() ? list->item(0)->text() : QString());
        if (!list->count()) doubleClick(picker, nodeNamed(picker, QStringLiteral("COUNSELLING")));
        press(picker, "cmdOK");
        // The value returned stands for what the modal run returns to the command.
        return picker.result();
    };
    // One expectation per opening, used in order, so the second trigger finds its own handler.
    host.expect<assessment::frmSearchService>(play);
    host.expect<assessment::frmSearchService>(play);
    service->trigger();
    service->trigger();
    // The second opening lists COUNSELLING, chosen in the first, so the command keeps the picker's
    // list between openings.
    EXPECT_EQ(listed, (std::vector<QString>{QString(), QStringLiteral("COUNSELLING") + kBlanks + QStringLiteral("1.3")}));
}

} // namespace

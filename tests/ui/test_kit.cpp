// The pieces every screen is built from: the result model, the guard around handlers, the
// transaction, the call texts, and the screen's keyboard rules.
#include "../ScreenSupport.h"
#include "db/CallText.h"
#include "db/Transaction.h"
#include "ui/Guard.h"
#include "ui/GuardedApplication.h"
#include "ui/ResultModel.h"
#include "ui/Screen.h"
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using Answer = ui::Messages::Answer;

namespace {

// Each test gets a new fixture object, so the store, its table tbT and the scripted messages start
// fresh every time and rows one test inserts never reach another.
class Kit : public ::testing::Test {
protected:
    // Runs once, before the suite's first test, so the widgets and models below have an
    // application to live in.
    static void SetUpTestSuite() { ensureApplication(); }
    void SetUp() override
    {
        // GO splits the script into two batches so the table exists before the insert. The rows
        // mix letter case ('b', 'A', 'c') and each of Amount and Seen has one NULL, so every sort
        // below gives a different order.
        store.script(QStringLiteral("CREATE TABLE ZEB..tbT (Code varchar(5), Amount money, Seen datetime)\nGO\n"
                                    "INSERT ZEB..tbT VALUES ('b', 1234.5, '04/11/2025'), ('A', NULL, '03/25/2026'), ('c', 7, NULL)"));
    }
    TempStore store;
    ScriptedMessages messages;
};

TEST_F(Kit, TheResultModelShowsSortsAndKeepsTheViewsRows)
{
    ui::ResultModel model;
    // Fatal mode makes the tester abort on the first inconsistent signal or index the model gives
    // during the setRecordset, sorts and clear that follow.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecordset(store.conn().open(QStringLiteral("SELECT * FROM ZEB..tbT ORDER BY Code")));
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    // ORDER BY Code puts 'A' in row 0 and 'b' in row 1, so row 1 shows 1234.5 as money text; row
    // 0's NULL amount shows as an empty string.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("1,234.50"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("04/11/2025"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString());

    // A persistent index (what a view's current row is) follows its row through a sort.
    const QPersistentModelIndex b = model.index(1, 0);
    model.toggleSort(2); // ascending by date: the empty one, 2025, then 2026
    EXPECT_EQ(model.text(0, 0), QStringLiteral("c"));
    EXPECT_EQ(model.text(1, 0), QStringLiteral("b"));
    EXPECT_EQ(model.text(2, 0), QStringLiteral("A"));
    EXPECT_EQ(model.text(b.row(), 0), QStringLiteral("b"));
    model.toggleSort(0); // the order turns round: descending by code, letter case ignored
    EXPECT_EQ(model.text(0, 0), QStringLiteral("c"));
    EXPECT_EQ(model.text(2, 0), QStringLiteral("A"));
    EXPECT_EQ(model.text(b.row(), 0), QStringLiteral("b"));
    // Amounts are A NULL, c 7, b 1234.5, giving A, c, b. Compared as shown text, "1,234.50" would
    // sort before "7" and put b ahead of c.
    model.toggleSort(1); // ascending by amount, as numbers
    EXPECT_EQ(model.text(1, 0), QStringLiteral("c"));
    EXPECT_EQ(model.text(2, 0), QStringLiteral("b"));

    // Chosen columns by name: a blank column, and a name the result lacks stays empty.
    model.setRecordset(
        store.conn().open(QStringLiteral("SELECT Code FROM ZEB..tbT ORDER BY Code")),
        {{QStringLiteral(" "), QString()}, {QStringLiteral("Code"), QStringLiteral("code")}, {QStringLiteral("Gone"), QStringLiteral("Gone")}});
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.text(0, 1), QStringLiteral("A"));
    EXPECT_TRUE(model.text(0, 0).isEmpty());
    EXPECT_TRUE(model.text(0, 2).isEmpty());
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(Kit, AFailureInAHandlerIsShownOnceAndTheScreenStaysUsable)
{
    QWidget screen;
    QPushButton button(&screen);
    int clicks = 0;
    ui::on(&button, &QPushButton::clicked, &screen, &messages, [&] {
        ++clicks;
        throw db::DbError(208, QStringLiteral("Invalid object name 'ZEB..tbGone'."));
    });
    messages.expect(Icon::Critical, QStringLiteral("Database error"), QStringLiteral("Invalid object name 'ZEB..tbGone'."));
    button.click();
    // Checks that the first expected message was used before another is scripted for the second
    // click.
    messages.verify();
    messages.expect(Icon::Critical, QStringLiteral("Database error"), QStringLiteral("Invalid object name 'ZEB..tbGone'."));
    button.click(); // still wired, still guarded
    EXPECT_EQ(clicks, 2);
    // A handler may take fewer of the signal's arguments.
    bool checked = false;
    button.setCheckable(true);
    // toggled carries a bool, and this handler takes it; the clicked handler above takes none of
    // its argument.
    ui::on(&button, &QPushButton::toggled, &screen, &messages, [&](bool on) { checked = on; });
    // The clicked handler is still connected and throws again on this click, so one more Critical
    // message is due.
    messages.expect(Icon::Critical, QStringLiteral("Database error"), QStringLiteral("Invalid object name 'ZEB..tbGone'."));
    button.click();
    EXPECT_TRUE(checked);
}

TEST_F(Kit, ATransactionRollsBackUnlessCommitted)
{
    auto &c = store.conn();
    // Reads the first field of the one-row COUNT result.
    const auto count = [&] { return c.open(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbT")).field(0).toInt(); };
    // On a failure.
    EXPECT_THROW(
        {
            db::Transaction tx(c);
            c.execute(QStringLiteral("INSERT ZEB..tbT VALUES ('d', 1, NULL)"));
            c.execute(QStringLiteral("INSERT ZEB..tbNone VALUES (1)"));
            tx.commit();
        },
        db::DbError);
    // The first insert succeeded but is undone when tx is destroyed during unwinding; depth 0
    // shows no transaction stays open on the connection.
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(c.transactionDepth(), 0);
    // On an early return.
    const auto saveUnless = [&](bool stop) {
        db::Transaction tx(c);
        c.execute(QStringLiteral("INSERT ZEB..tbT VALUES ('e', 1, NULL)"));
        // Leaving here destroys tx without commit, so the insert just made is rolled back.
        if (stop) return;
        tx.commit();
    };
    saveUnless(true);
    EXPECT_EQ(count(), 3);
    saveUnless(false);
    // Three rows plus the committed 'e' make four.
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(c.transactionDepth(), 0);
}

TEST(CallText, QuotesEveryValueOnceWithTheOfficesSpacing)
{
    // The single quote in the value is doubled inside the quoted argument.
    EXPECT_EQ(db::Call(QStringLiteral("ZEB..sp_ZEB_GetEmployees")).arg(QStringLiteral("O'Hara")).text(),
              QStringLiteral("ZEB..sp_ZEB_GetEmployees 'O''Hara'"));
    // A null second constructor argument leaves no space before the first argument, and a null
    // value still becomes the quoted empty string ''.
    EXPECT_EQ(db::Call(QStringLiteral("ZEB..sp_X"), QString()).args({{"A", QStringLiteral("1")}, {"B", QString()}}).text(),
              QStringLiteral("ZEB..sp_X'1',''"));
    // The separator given with 'l' goes before that argument only; 'a' gets a bare comma, as the
    // expected text shows.
    EXPECT_EQ(
        db::Call(QStringLiteral("ZEB..sp_L")).arg(QStringLiteral("h")).arg(QStringLiteral("l"), QStringLiteral(", ")).arg(QStringLiteral("a")).text(),
        QStringLiteral("ZEB..sp_L 'h', 'l','a'"));
    // number() writes its value without quotes, after the separator it is given.
    EXPECT_EQ(db::Call(QStringLiteral("ZEB..sp_F")).arg(QStringLiteral("7")).number(1, QStringLiteral(", ")).text(),
              QStringLiteral("ZEB..sp_F '7', 1"));
}

// A small screen with one box and one button, as the office's screens are built.
class Form : public ui::Screen {
public:
    // The object names are what the tests use to find the box and the button.
    explicit Form(ui::Messages *m) : ui::Screen(m)
    {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtName"));
        auto *button = new QPushButton(QStringLiteral("&Search"), this);
        button->setObjectName(QStringLiteral("cmdSearch"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(button);
        on(button, &QPushButton::clicked, [this] { ++searches; });
        // Called once the box and button exist; the typing in the test below then counts as an
        // unsaved change.
        watchForChanges();
    }
    int searches = 0;
};

TEST_F(Kit, AScreenHasNoAccidentalDefaultAndAsksBeforeLosingChanges)
{
    Form form(&messages);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *box = control<QLineEdit>(form, "txtName");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("SANTOS"));
    QTest::keyClick(box, Qt::Key_Return);
    // The screen has no default button, so Return in the box must not trigger a search.
    EXPECT_EQ(form.searches, 0); // Enter in the box pressed no button
    click(form, "cmdSearch");
    EXPECT_EQ(form.searches, 1);
    const QString question = QStringLiteral("Your changes have not been saved. Close the screen anyway?");
    // Answering No keeps the screen open with its edits.
    messages.expect(Icon::Question, QStringLiteral("Message"), question, Answer::No);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messages.shown.back().buttons, ui::Messages::Buttons::YesNoDefaultNo); // Enter keeps the edits
    // With no unsaved change, Escape closes the screen at once and no question is asked.
    form.markClean();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// The box on screen for a question whose Yes throws work away: Enter and Esc answer No.
TEST(DialogMessagesCheck, EnterOrEscOnAQuestionThatLosesWorkAnswersNo)
{
    ensureApplication();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // askYesDefaultNo blocks in the box's own event loop, and this zero-delay timer fires
        // inside that loop, once the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A failed ASSERT here only leaves the lambda, which does not return past the blocking
            // call below.
            ASSERT_NE(box, nullptr);
            defaultButton = box->standardButton(box->defaultButton());
            QTest::keyClick(box, key);
        });
        ui::DialogMessages messages;
        // false is the No answer, whether it came from the default button (Return) or from Escape.
        EXPECT_FALSE(messages.askYesDefaultNo(nullptr, Icon::Question, QStringLiteral("Message"), QStringLiteral("Close the screen anyway?")));
        EXPECT_EQ(defaultButton, QMessageBox::No);
    }
}

} // namespace

// The scripted messages themselves: a message nobody expected, or an expected one that never
// came, fails the test that caused it.
TEST(ScriptedMessagesCheck, AnUnexpectedOrMissingMessageFailsTheTest)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The reporter captures this block's failures instead of failing the test; leaving the
        // block destroys messages, which reports the expectation that was never met.
        ScriptedMessages messages;
        messages.info(nullptr, QStringLiteral("Message"), QStringLiteral("Saved."));
        messages.expect(QStringLiteral("Message"), QStringLiteral("Never shown."));
    }
    // First the unexpected info call, then the missing message reported when the block ends.
    ASSERT_EQ(failures.size(), 2);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("unexpected message: Message: Saved."), std::string::npos);
    EXPECT_NE(std::string(failures.GetTestPartResult(1).message()).find("expected message not shown"), std::string::npos);
}

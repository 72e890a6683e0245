// The small shared pieces of the shell: the authorisation dialog, the employee picker and the
// user-log class.
#include "../ScreenSupport.h"
#include "context/AppContext.h"
#include "core/PasswordHash.h"
#include "db/Quote.h"
#include "db/embedded/Provision.h"
#include "services/UserSession.h"
#include "services/clsPatients.h"
#include "services/frmDeletePassword.h"
#include "services/frmEmployeeListing.h"
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

using zebtest::ScriptedMessages;

namespace {

// Each test gets a freshly provisioned store holding five employees. E0001 and E0002 get hashed
// passwords, and E0002 also gets right "A". E0003 has no password. E0004 and B0001 get no rights
// or password at all. Screens reach the store through the recording connection, so their exact
// command texts can be compared.
class Office : public ::testing::Test {
protected:
    // Sets up the Qt application once for the suite, before any dialog in these tests is built.
    static void SetUpTestSuite() { zebtest::ensureApplication(); }

    void SetUp() override
    {
        // Provisioning runs first because every insert below writes into its BUILD_FILE tables.
        store.provision();
        addEmployee(QStringLiteral("E0001"), QStringLiteral("SANTIAGO, MARICEL"), QString(), QStringLiteral("worker-2026"));
        addEmployee(QStringLiteral("E0002"), QStringLiteral("BAUTISTA, AMELIA"), QStringLiteral("A"), QStringLiteral("super-2026"));
        // E0003's name holds an apostrophe, and the picker's search test relies on it. With an
        // empty password the hash column is written as NULL, not as a hash of an empty text.
        addEmployee(QStringLiteral("E0003"), QStringLiteral("O'HARA, SEAN"), QString(), QString());
        // E0004 has status 'I' and B0001 is in department BIL rather than ZEB. The picker test
        // expects neither of them to be listed.
        store.script(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, EmployeeName, DeptCode, Status) VALUES "
                                    "('E0004', 'RAMOS', 'RAMOS, LITO', 'ZEB', 'I'), ('B0001', 'SANTOS', 'SANTOS, NENA', 'BIL', 'A')"));
        // The setup's own inserts went straight to the store. Only what screens send through
        // gConnection reaches the recording.
        recording = std::make_shared<db::RecordingConnection>(store.shared());
        ctx.session.gConnection = recording;
        ctx.ui.messages = &messages;
    }

    // LastName is the text before the first comma: for "O'HARA, SEAN" it is "O'HARA". Every value
    // goes through db::quoted. An empty password is written as the bare NULL keyword.
    void addEmployee(const QString &code, const QString &name, const QString &rights, const QString &password)
    {
        store.conn().execute(
            QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, EmployeeName, DeptCode, Rights, PasswordHash) "
                           "VALUES (%1, %2, %3, 'ZEB', %4, %5)")
                .arg(db::quoted(code), db::quoted(name.section(QLatin1Char(','), 0, 0)), db::quoted(name), db::quoted(rights),
                     password.isEmpty() ? QStringLiteral("NULL") : db::quoted(core::hashPassword(password))));
    }

    // Logs on against the shared connection, not the recording one, so log-on queries never show
    // among recorded commands. Each call replaces the context's current user, and the case loop
    // relies on that.
    void logOn(const QString &code, const QString &password)
    {
        auto user = std::make_shared<services::UserSession>(nullptr, &messages, QString());
        ASSERT_TRUE(user->logOnWith(store.shared(), code, password));
        ctx.session.gCurrentUser = user;
    }

    zebtest::TempStore store;
    std::shared_ptr<db::RecordingConnection> recording;
    ScriptedMessages messages;
    context::AppContext ctx;
};

// Shows the dialog, activates it and waits until it is the active window. Key clicks and the focus
// checks depend on this. If activation fails, only an expectation fails, so the test goes on.
void showActive(QDialog &d)
{
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
}

// ---- authorisation -----------------------------------------------------------------------------

TEST_F(Office, AuthorisationTakesTheEmployeeCodeFollowedByThePasswordOfASupervisor)
{
    // Each case logs on as `user` and types `typed` into the box, meaning the employee code run
    // directly into the password. `valid` is whether the dialog should accept it.
    struct Case {
        const char *user, *password, *typed;
        bool valid;
    };
    const Case cases[] = {
        {"E0002", "super-2026", "E0002super-2026", true},
        {"E0002", "super-2026", "e0002super-2026", true},  // the code's letter case does not matter
        {"E0002", "super-2026", "super-2026", false},      // the password alone
        {"E0002", "super-2026", "E0002SUPER-2026", false}, // the password's letter case does
        {"E0002", "super-2026", "E0002", false},
        {"E0002", "super-2026", "", false},
        {"E0001", "worker-2026", "E0001worker-2026", false}, // right code and password, but no right "A"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Logging on again for each case gives every dialog that case's user. The last case logs
        // on successfully as E0001, yet is refused because E0001 lacks right "A".
        logOn(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        // Only a refused entry shows this information box. messages.verify() below checks that it
        // appeared and that nothing else did.
        if (!c.valid) messages.expect(ui::Messages::Icon::Information, QString(), QStringLiteral("Password not valid!"));
        services::frmDeletePassword dialog(ctx.session.gCurrentUser.get(), &messages);
        // The form number set here must come back unchanged from GetForm() whether the entry was
        // accepted or refused.
        dialog.setGetForm(3);
        auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("txtPassword"));
        ASSERT_NE(box, nullptr);
        showActive(dialog);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return); // Enter in the box presses the default button
        EXPECT_EQ(dialog.DeleteOK(), c.valid);
        EXPECT_EQ(dialog.GetForm(), 3);
        messages.verify();
        // An accepted entry closes the dialog as Accepted. A refused one leaves it open, with
        // focus back in the box for another try.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.valid);
        EXPECT_EQ(dialog.isVisible(), !c.valid);
        EXPECT_EQ(box->hasFocus(), !c.valid);
    }
}

TEST_F(Office, AuthorisationStartsOverEachTimeAndEscapeDoesNothing)
{
    logOn(QStringLiteral("E0002"), QStringLiteral("super-2026"));
    services::frmDeletePassword dialog(ctx.session.gCurrentUser.get(), &messages);
    auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("txtPassword"));
    auto *enter = dialog.findChild<QPushButton *>(QStringLiteral("cmdEnter"));
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Password"));
    EXPECT_EQ(enter->text(), QStringLiteral("&Enter"));
    EXPECT_TRUE(enter->isDefault());
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), 183);

    // A first, accepted entry, so the second showing can prove that the outcome is reset.
    showActive(dialog);
    box->setText(QStringLiteral("E0002super-2026"));
    enter->click();
    ASSERT_TRUE(dialog.DeleteOK());

    // Shown again, it has forgotten the earlier entry's outcome.
    showActive(dialog);
    EXPECT_FALSE(dialog.DeleteOK());
    EXPECT_TRUE(box->hasFocus());
    // Escape hides the dialog as Rejected and grants nothing.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.DeleteOK());
}

TEST_F(Office, AuthorisationCountsFailuresAndAuditsLikeTheLogOn)
{
    logOn(QStringLiteral("E0002"), QStringLiteral("super-2026"));
    services::UserSession &user = *ctx.session.gCurrentUser;
    // Each of these kMaxFailures wrong entries writes an audit row. The expected list below has
    // six reasons: four plain failures, one that also locks, and one for the refused right entry.
    // So it holds only while kMaxFailures is 5.
    for (int i = 0; i < services::UserSession::kMaxFailures; ++i) EXPECT_FALSE(user.verifyCodeAndPassword(QStringLiteral("E0002wrong")));
    // Locked now: the right entry is refused too, until the lock runs out.
    EXPECT_FALSE(user.verifyCodeAndPassword(QStringLiteral("E0002super-2026")));
    // Filtering on the "authorisation" prefix leaves out the rows written by logOn(). Ordering by
    // AuditID keeps the reasons in the order they happened.
    db::Recordset rs = store.conn().open(
        QStringLiteral("SELECT Reason FROM BUILD_FILE..tbCoLogonAudit WHERE EmployeeID = 'E0002' AND Reason LIKE 'authorisation%' ORDER BY AuditID"));
    QStringList reasons;
    for (; !rs.eof(); rs.moveNext()) reasons << rs.field(0).text();
    EXPECT_EQ(reasons, (QStringList{QStringLiteral("authorisation: wrong password"), QStringLiteral("authorisation: wrong password"),
                                    QStringLiteral("authorisation: wrong password"), QStringLiteral("authorisation: wrong password"),
                                    QStringLiteral("authorisation: wrong password; locked"), QStringLiteral("authorisation: locked")}));
}

// ---- employee picker -----------------------------------------------------------------------------

QStringList codesListed(QTableView *grid)
{
    // Column 1 holds the employee code. Column 0 is the blank column whose heading is a single
    // space.
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, 1).data().toString();
    return out;
}

TEST_F(Office, EmployeePickerSearchesWithTheTextTypedBeforeEachKey)
{
    services::frmEmployeeListing picker(ctx.session.gConnection, &messages);
    auto *box = picker.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    auto *grid = picker.findChild<QTableView *>(QStringLiteral("GridListWorkers"));
    auto *count = picker.findChild<QLineEdit *>(QStringLiteral("txtRecCount"));
    ASSERT_TRUE(box && grid && count);
    // Watches the grid's model through every change the searches make, and stops the test at the
    // first inconsistency.
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("ORVL: Zebonne"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" "));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("EmployeeID"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Employee Name"));

    // Opening lists the office's active employees, by name.
    showActive(picker);
    // Opening sends exactly one search, with an empty filter. The order E0002, E0003, E0001
    // follows the names BAUTISTA, O'HARA, SANTIAGO.
    EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GetEmployees ''")});
    EXPECT_EQ(codesListed(grid), (QStringList{QStringLiteral("E0002"), QStringLiteral("E0003"), QStringLiteral("E0001")}));
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), QStringLiteral("O'HARA, SEAN"));
    EXPECT_TRUE(grid->model()->index(0, 0).data().toString().isEmpty());
    // "1 of 3": the first row is current, out of three listed.
    EXPECT_EQ(count->text(), QStringLiteral("1 of 3"));
    EXPECT_LT(grid->columnWidth(0), grid->columnWidth(1));

    // Each key searches with what the box held before it; an apostrophe stays inside the literal.
    recording->clearCommands();
    // Three keys send three searches, each carrying the text from before its key: "", "o" and
    // "o'". The third one's apostrophe is doubled inside the literal. The grid ends up showing
    // only what the "o'" search found, E0003.
    QTest::keyClicks(box, QStringLiteral("o'h"));
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GetEmployees ''"), QStringLiteral("ZEB..sp_ZEB_GetEmployees 'o'"),
                                    QStringLiteral("ZEB..sp_ZEB_GetEmployees 'o'''")}));
    EXPECT_EQ(codesListed(grid), QStringList{QStringLiteral("E0003")});
    EXPECT_EQ(count->text(), QStringLiteral("1 of 1"));

    // A search that finds nobody keeps the rows listed and counts nothing.
    recording->clearCommands();
    // setText alone sends nothing; only the button press searches.
    box->setText(QStringLiteral("zzz"));
    picker.findChild<QPushButton *>(QStringLiteral("btnSearch"))->click();
    EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GetEmployees 'zzz'")});
    EXPECT_EQ(codesListed(grid), QStringList{QStringLiteral("E0003")});
    EXPECT_EQ(count->text(), QStringLiteral("0 of 0"));
}

TEST_F(Office, EmployeePickerKeepsTheLastPickWhenClosedWithoutOne)
{
    services::frmEmployeeListing picker(ctx.session.gConnection, &messages);
    auto *grid = picker.findChild<QTableView *>(QStringLiteral("GridListWorkers"));
    auto *select = picker.findChild<QPushButton *>(QStringLiteral("cmdSelect"));
    auto *close = picker.findChild<QPushButton *>(QStringLiteral("cmdClose"));
    ASSERT_TRUE(grid && select && close);

    showActive(picker);
    // Closing before any pick leaves WorkerCode empty and the result Rejected.
    close->click();
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_TRUE(picker.WorkerCode().isEmpty());

    showActive(picker);
    select->click(); // the first row is current after the search
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.WorkerCode(), QStringLiteral("E0002"));

    showActive(picker);
    // A close after a pick does not clear the earlier WorkerCode.
    close->click();
    EXPECT_EQ(picker.WorkerCode(), QStringLiteral("E0002"));

    showActive(picker);
    // By name order, row 2 is E0001. The click makes that row current, and the double-click picks
    // it and closes the picker.
    const QRect cell = grid->visualRect(grid->model()->index(2, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.WorkerCode(), QStringLiteral("E0001"));
}

// ---- the user log ------------------------------------------------------------------------------

TEST_F(Office, UserLogAppendsTheRemarkToTheOpenLogInRecord)
{
    // E0001 has one closed row and one open row with a remark. E0002 has an open row whose remarks
    // are NULL. The check at the end confirms the closed row is never touched.
    store.script(QStringLiteral(
        "INSERT INTO BILLING..tbBilling_UserLogin (EmployeeID, LogInDate, LogOutDate, Remarks) VALUES "
        "('E0001', '12/01/2026 08:00:00', '12/01/2026 17:00:00', 'yesterday;'), ('E0001', '12/13/2026 08:00:00', NULL, 'Open Partition Account;'),"
        "('E0002', '12/13/2026 08:00:00', NULL, NULL)"));
    // A freshly made log has no hospital or admission number.
    services::clsPatients log(recording);
    EXPECT_TRUE(log.HospNum().isEmpty());
    EXPECT_TRUE(log.AdmissionNumber().isEmpty());

    struct Case {
        const char *employee, *remark, *select, *update, *stored;
    };
    // Each case gives the employee, the remark, the select and update expected to be sent, and the
    // remarks stored afterwards. Stored is null when no open row exists to read back. E0002's NULL
    // remarks read as empty, so only the new remark is stored. In the last case the code's
    // apostrophe is doubled in both commands.
    const Case cases[] = {
        {"E0001", "Click Save 1001;", "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = 'E0001' and LogOutDate is null;",
         "Billing..sp_Billing_UpdateLogRemarks 'E0001', 'Open Partition Account;Click Save 1001;'", "Open Partition Account;Click Save 1001;"},
        // The stored text goes back with its apostrophes doubled, and comes back unchanged.
        {"E0001", "O'Brien;", "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = 'E0001' and LogOutDate is null;",
         "Billing..sp_Billing_UpdateLogRemarks 'E0001', 'Open Partition Account;Click Save 1001;O''Brien;'",
         "Open Partition Account;Click Save 1001;O'Brien;"},
        {"E0002", "Close Partition Account;", "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = 'E0002' and LogOutDate is null;",
         "Billing..sp_Billing_UpdateLogRemarks 'E0002', 'Close Partition Account;'", "Close Partition Account;"},
        // No open log-in record: the update goes out with an empty text and changes nothing.
        {"E0009", "Click Add;", "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = 'E0009' and LogOutDate is null;",
         "Billing..sp_Billing_UpdateLogRemarks 'E0009', ''", nullptr},
        {"E0'1", "x", "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = 'E0''1' and LogOutDate is null;",
         "Billing..sp_Billing_UpdateLogRemarks 'E0''1', ''", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remark);
        // Cleared per case, so only this call's select and update are compared.
        recording->clearCommands();
        log.Update_LogFile(QString::fromLatin1(c.employee), QString::fromLatin1(c.remark));
        EXPECT_EQ(recording->commands(), (std::vector<QString>{QString::fromLatin1(c.select), QString::fromLatin1(c.update)}));
        if (!c.stored) continue;
        // Read back outside the recording, so this query does not disturb the next case's command
        // check.
        db::Recordset rs =
            store.conn().open(QStringLiteral("SELECT Remarks FROM BILLING..tbBilling_UserLogin WHERE LogOutDate IS NULL AND EmployeeID = ")
                              + db::quoted(QString::fromLatin1(c.employee)));
        EXPECT_EQ(rs.field("Remarks").text(), QString::fromLatin1(c.stored));
    }
    // There is only one closed row, E0001's. Its "yesterday;" remark stays unchanged after every
    // update.
    db::Recordset closed = store.conn().open(QStringLiteral("SELECT Remarks FROM BILLING..tbBilling_UserLogin WHERE LogOutDate IS NOT NULL"));
    EXPECT_EQ(closed.field("Remarks").text(), QStringLiteral("yesterday;"));
}

} // namespace

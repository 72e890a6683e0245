// Start-up: the log-on, the hospital's information, the components and the main window; the
// shared operations of modMain.
#include "ShellFixture.h"
#include "db/embedded/Engine.h"
#include "generator/Reference.h"
#include "services/LogOnDialog.h"
#include "services/PatientSearch.h"
#include "shell/frmListPatient.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <sqlite3.h>
#include <thread>

using namespace zebtest;

namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointers are taken from members declared before ctx, so they stay valid for ctx's
        // whole life, because members are destroyed in reverse order and ctx goes first.
        ctx.ui.messages = &messages;
        ctx.ui.host = &host;
        // modMain's log-on opens this fixture's store unless a test points defaultDataSource
        // elsewhere, as the generated-hospital test does.
        ctx.workstation.defaultDataSource = hospital.store.path();
        ctx.workstation.templatesFolder = QStringLiteral(ZEB_REPORTS);
        // A fixed clock makes the main window's second status panel testable: the 09:05 in its
        // expected text comes from this lambda.
        ctx.session.clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 0)); };
    }
    Hospital hospital;
    ScriptedMessages messages;
    TestHost host;
    context::AppContext ctx;
};

TEST_F(Startup, ClosingTheLogOnEndsWithoutAWindowOrMessage)
{
    // With cancelLogOn the host answers as if the log-on dialog were closed, so Main returns false
    // before any employee code is stored or window made.
    host.cancelLogOn = true;
    shell::modMain mod(ctx);
    EXPECT_FALSE(mod.Main());
    EXPECT_EQ(mod.mainWindow(), nullptr);
    EXPECT_TRUE(ctx.session.gEmployeeCode.isEmpty());
}

TEST_F(Startup, LogOnOpensTheMainWindowWithTheFinder)
{
    // The session stores the code in upper case, which the check on gEmployeeCode below relies on.
    host.code = QStringLiteral("e0001"); // the code's letter case does not matter
    host.password = QStringLiteral("worker-2026");
    shell::modMain mod(ctx);
    // ASSERT rather than EXPECT, because every later line dereferences mainWindow().
    ASSERT_TRUE(mod.Main());
    ASSERT_NE(mod.mainWindow(), nullptr);
    EXPECT_EQ(ctx.session.gEmployeeCode, QStringLiteral("E0001"));
    EXPECT_EQ(ctx.hospital.gCompanyName, QStringLiteral("Zebonne General Hospital"));
    EXPECT_FALSE(ctx.hospital.gMTSServerName.isEmpty());
    EXPECT_TRUE(ctx.session.gConnection);
    EXPECT_TRUE(ctx.services.gPatientSearch && ctx.services.gCodeSearch && ctx.services.gBilling && ctx.services.reports);
    EXPECT_EQ(mod.mainWindow()->windowTitle(), QStringLiteral("Zebonne"));
    EXPECT_EQ(mod.mainWindow()->statusPanel(1)->text(), QStringLiteral("CurrentUser Name:  (E0001)  SANTIAGO, MARICEL"));
    EXPECT_EQ(mod.mainWindow()->statusPanel(2)->text(), QStringLiteral("(13 December 2026)  09:05 "));
    EXPECT_NE(mod.mainWindow()->finder(), nullptr);
    // The log-on is recorded, and the session's log-in record is open.
    db::Recordset rs =
        ctx.session.gConnection->open(QStringLiteral("SELECT COUNT(*) n FROM BUILD_FILE..tbCoLogonAudit WHERE EmployeeID = 'E0001' AND Success = 1"));
    // A fresh store has no audit rows, so exactly one successful row proves this single log-on was
    // recorded once.
    EXPECT_EQ(rs.field("n").toInt(), 1);
    rs = ctx.session.gConnection->open(
        QStringLiteral("SELECT COUNT(*) n FROM BILLING..tbBilling_UserLogin WHERE EmployeeID = 'E0001' AND LogOutDate IS NULL"));
    EXPECT_EQ(rs.field("n").toInt(), 1);

    // The shared operations.
    // The server's clock is the store's: the log-on opened its own connection to the file,
    // which the test fixes to its one clock too.
    auto *store = dynamic_cast<db::embedded::EmbeddedConnection *>(ctx.session.gConnection.get());
    // dynamic_cast yields null if the session's connection is some other kind; the ASSERT stops
    // the test before setClock would dereference it.
    ASSERT_NE(store, nullptr);
    // Once the connection uses testNow, GetServerDate must return that value and also keep it in
    // ctx.session.gServerDate.
    store->setClock(testNow);
    EXPECT_EQ(mod.GetServerDate(), testNow());
    EXPECT_EQ(ctx.session.gServerDate, testNow());
    // Unknown keys give an empty string or false rather than throwing, so callers can test them
    // directly.
    EXPECT_EQ(mod.GetOPDIdNum(QStringLiteral("NO-SUCH")), QString());
    EXPECT_FALSE(mod.IsAccountActive(QStringLiteral("NO-SUCH")));
    EXPECT_FALSE(mod.IsCompanyListed(QStringLiteral("NO-SUCH")));

    // Change Active User, then giving up: the program ends.
    host.cancelLogOn = true;
    // With the host cancelling again, RestartLogOn returns false and the main window is gone
    // afterwards.
    EXPECT_FALSE(mod.RestartLogOn());
    EXPECT_EQ(mod.mainWindow(), nullptr);
}

// A hospital made as "zebonne-admin init FILE --patients N" makes it opens as it is: the
// hospital's row and the demo's log-ons come with it, and making the patients (which drops
// the tables' indexes and builds them again at the end) leaves every index of the schema.
TEST_F(Startup, AGeneratedHospitalOpensWithTheDemoLogOns)
{
    // This is a second store, separate from the fixture's hospital; provision gives it the schema
    // before anything is added.
    TempStore generated;
    generated.provision();
    // The lambda reads index names straight from sqlite_master through the engine's raw handle,
    // sorted by name, so two snapshots compare as plain lists.
    const auto indexes = [&] {
        QStringList names;
        sqlite3_stmt *st = nullptr;
        // A length of -1 makes SQLite read the SQL up to its terminating NUL; the statement is
        // finalized after the loop.
        sqlite3_prepare_v2(generated.conn().engine().handle(), "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return names;
    };
    // This snapshot is taken before generating patients, and the same list is required again
    // afterwards.
    const QStringList schemaIndexes = indexes();
    ASSERT_TRUE(schemaIndexes.contains(QStringLiteral("PATIENT_DATA.ixMaster_LastName")));
    // addReference returns one text per demo log-on; the second is the one with rights A that this
    // test later logs on with.
    const QStringList logons = generator::addReference(generated.conn(), db::embedded::serverDirectory());
    ASSERT_EQ(logons.size(), 2);
    EXPECT_EQ(logons[1], QStringLiteral("E0002 / super-2026  (BAUTISTA, AMELIA, rights A)"));
    generator::Options o;
    // The count of 200 is checked against tbMaster below, so generation must make exactly the
    // number asked for.
    o.patients = 200;
    generator::generate(generated.conn(), o);
    EXPECT_EQ(indexes(), schemaIndexes);
    EXPECT_EQ(generated.conn().open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")).field(0).toInt(), 200);

    // modMain is pointed at the generated file instead of the fixture's store for the log-on that
    // follows.
    ctx.workstation.defaultDataSource = generated.path();
    host.code = QStringLiteral("E0002");
    host.password = QStringLiteral("super-2026");
    shell::modMain mod(ctx);
    ASSERT_TRUE(mod.Main());
    EXPECT_EQ(ctx.hospital.gCompanyName, QStringLiteral("Zebonne General Hospital"));
    EXPECT_NE(mod.mainWindow()->finder(), nullptr);
}

// One text serves a wrong password, an unknown code and a locked code, so the message never tells
// which of them failed.
const QString kRefused = QStringLiteral("The employee code or the password is not correct. After 5 failed tries a code is locked for 5 minutes.");

TEST_F(Startup, WrongPasswordsAreRefusedAndLockTheCode)
{
    host.code = QStringLiteral("E0001");
    host.password = QStringLiteral("WORKER-2026"); // passwords keep their letter case
    shell::modMain mod(ctx);
    EXPECT_FALSE(mod.Main());
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors[0], kRefused);
    // With the first failed try, this loop brings the count to kMaxFailures wrong passwords, which
    // the test expects to lock the code.
    for (int i = 0; i < services::UserSession::kMaxFailures - 1; ++i) mod.Main();
    // Even the right password is refused while the code is locked, with the same words.
    host.password = QStringLiteral("worker-2026");
    EXPECT_FALSE(mod.Main());
    // The count is kMaxFailures wrong tries plus one refused try with the right password while the
    // code was locked.
    EXPECT_EQ(host.errors.size(), services::UserSession::kMaxFailures + 1);
    for (const QString &e : host.errors) EXPECT_EQ(e, kRefused);
    const auto count = [&](const char *where) {
        return hospital.store.conn()
            .open(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoLogonAudit WHERE EmployeeID = 'E0001' AND ") + QString::fromLatin1(where))
            .field(0)
            .toInt();
    };
    // Every try is audited as a failure, the locked one included, and only that last one carries
    // the reason 'locked'.
    EXPECT_EQ(count("Success = 0"), services::UserSession::kMaxFailures + 1);
    EXPECT_EQ(count("Reason = 'locked'"), 1);
}

TEST_F(Startup, AnUnknownCodeIsRefusedAlikeAndNeverAudited)
{
    // A password typed into the code box by mistake.
    services::UserSession session(&host, &messages, hospital.store.path());
    // The fields are the code, the password, the data source and two empty values; here the code
    // box holds a real password.
    EXPECT_EQ(session.logOn({QStringLiteral("worker-2026"), QStringLiteral("x"), hospital.store.path(), {}, {}}), kRefused);
    EXPECT_EQ(session.logOn({QStringLiteral("E0001"), QStringLiteral("x"), hospital.store.path(), {}, {}}), kRefused);
    // Ordering by AuditID gives the tries in the order made; the unknown code is stored as
    // "(unknown code)", never as the text typed.
    db::Recordset rs = hospital.store.conn().open(QStringLiteral("SELECT EmployeeID, Reason FROM BUILD_FILE..tbCoLogonAudit ORDER BY AuditID"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) rows << rs.field(0).text() + QLatin1Char('|') + rs.field(1).text();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("(unknown code)|unknown employee code"), QStringLiteral("E0001|wrong password")}));
}

TEST_F(Startup, SixWorkstationsTryingAtOnceLockAtExactlyFive)
{
    // Each of the six threads has its own UserSession on the same file and passes no host or
    // messages, so only logOn's return and the audit table show results.
    std::vector<std::thread> workstations;
    for (int w = 0; w < 6; ++w) {
        // The path is captured by value, so each thread holds its own copy rather than reading the
        // fixture while others run.
        workstations.emplace_back([path = hospital.store.path()] {
            services::UserSession session(nullptr, nullptr, path);
            // Each workstation fails kMaxFailures times; the expected 30 below is six workstations
            // times five tries.
            for (int i = 0; i < services::UserSession::kMaxFailures; ++i)
                session.logOn({QStringLiteral("E0001"), QStringLiteral("wrong"), path, {}, {}});
        });
    }
    // All threads are joined before counting, so every audit row has been written.
    for (std::thread &t : workstations) t.join();
    const auto count = [&](const char *where) {
        return hospital.store.conn()
            .open(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoLogonAudit WHERE ") + QString::fromLatin1(where))
            .field(0)
            .toInt();
    };
    // Thirty tries; only five passwords were checked, and the code is locked.
    EXPECT_EQ(count("EmployeeID = 'E0001'"), 30);
    // Only kMaxFailures tries across all threads reached the password check, so the failure count
    // and the lock must be decided together across connections; any extra check would raise this
    // count.
    EXPECT_EQ(count("Reason LIKE 'wrong password%'"), services::UserSession::kMaxFailures);
    // hospital.one returns the single value as text, so the count is compared with the string "1".
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = 'E0001' AND LockedUntil IS NOT NULL")),
              QStringLiteral("1"));
}

TEST_F(Startup, ASubsystemCommandNamingNoMenuEntryStopsTheStartUp)
{
    host.code = QStringLiteral("E0001");
    host.password = QStringLiteral("worker-2026");
    shell::modMain mod(ctx);
    // A subsystem returns the commands it adds to the main window; this one names
    // "mnuAssessmentAndReferal" with no requirements and an empty action.
    mod.subsystems = {[](context::AppContext &) {
        return context::Commands{{QStringLiteral("mnuAssessmentAndReferal"), context::Needs::Nothing, [](context::MainWindow &) {}}};
    }};
    // The test expects this to throw out of Main, not to return false the way the other start-up
    // failures do.
    EXPECT_THROW(mod.Main(), std::invalid_argument);
}

TEST_F(Startup, AMissingHospitalRowEndsInOrderWithAMessage)
{
    // The hospital's row is deleted after the fixture is built, so the log-on itself still works
    // against this store.
    hospital.store.conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbHospitalInfo"));
    host.code = QStringLiteral("E0001");
    host.password = QStringLiteral("worker-2026");
    shell::modMain mod(ctx);
    // The expected message box is scripted before Main runs, with its icon, title and text.
    messages.expect(ui::Messages::Icon::Critical, QStringLiteral("Zebonne"),
                    QStringLiteral("The hospital's information is missing from the database (PATIENT_DATA..tbHospitalInfo is empty). "
                                   "Zebonne cannot start; ask the administrator."));
    EXPECT_FALSE(mod.Main());
    // The employee code is still set because the log-on succeeded before the missing row stopped
    // the start-up.
    EXPECT_EQ(ctx.session.gEmployeeCode, QStringLiteral("E0001"));
}

TEST_F(Startup, APatientSearchThatCannotConnectEndsSilently)
{
    // The log-on works, but the patient search component cannot use the database.
    hospital.store.conn().execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbMaster"));
    host.code = QStringLiteral("E0001");
    host.password = QStringLiteral("worker-2026");
    shell::modMain mod(ctx);
    // No message is scripted and no window is left, so this failure shows nothing after a log-on
    // that worked.
    EXPECT_FALSE(mod.Main());
    EXPECT_EQ(mod.mainWindow(), nullptr);
    EXPECT_EQ(ctx.session.gEmployeeCode, QStringLiteral("E0001"));
}

TEST_F(Startup, TheLogOnDialogNamesEveryBoxAndEnterLogsOn)
{
    services::UserSession session(&host, &messages, hospital.store.path());
    // The dialog is given the session that performs its log-on and the store path it shows at
    // first.
    services::LogOnDialog dialog(session, hospital.store.path());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // expectEveryInputNamed is a helper from the shared fixture header, applied to the dialog's
    // inputs.
    expectEveryInputNamed(dialog);
    // The database's label is tied to its box (its "&" a mnemonic, not a character shown).
    const auto labels = dialog.findChildren<QLabel *>();
    // The database label is found through its buddy, txtDataSource, not through its text, which
    // the test then checks.
    const auto database = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->buddy() == control(dialog, "txtDataSource"); });
    ASSERT_NE(database, labels.end());
    EXPECT_EQ((*database)->text(), QStringLiteral("&Database:"));
    // Enter in the password box logs on.
    typeInto(dialog, "txtEmployeeCode", QStringLiteral("E0001"));
    typeInto(dialog, "txtPassword", QStringLiteral("worker-2026"));
    // Return in the password box is expected to accept the dialog and leave the session connected.
    QTest::keyClick(control(dialog, "txtPassword"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(session.Connected());
    session.logOff();
}

TEST_F(Startup, ADamagedDatabaseIsRefusedAtLogOn)
{
    // The fixture's store is copied so that only the copy is damaged.
    const QString damaged = hospital.store.path() + QStringLiteral(".damaged");
    ASSERT_TRUE(QFile::copy(hospital.store.path(), damaged));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(4096)); // the second page, the root of the store's first table
    // One page of the copy, starting at that offset, is filled with a single repeated byte value.
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    services::UserSession session(&host, &messages, damaged);
    const QString error = session.logOn({QStringLiteral("E0001"), QStringLiteral("worker-2026"), damaged, {}, {}});
    // The error text is streamed into the failure report, so a wrong message shows what logOn
    // actually returned.
    EXPECT_TRUE(error.startsWith(QLatin1String("The database is damaged and cannot be used ("))) << error.toStdString();
    EXPECT_FALSE(session.Connected());
}

TEST_F(Startup, TheLogOnOffersTheServersLogInForAServer)
{
    services::UserSession session(&host, &messages, hospital.store.path());
    services::LogOnDialog dialog(session, hospital.store.path());
    auto *user = control<QLineEdit>(dialog, "txtServerUser");
    // The initial source is a file path, so the server user box is off; typing a DSN= source turns
    // it on.
    EXPECT_FALSE(user->isEnabled()); // a database file needs no server log-in
    typeInto(dialog, "txtDataSource", QStringLiteral("DSN=ZebonneNoSuchDataSource"));
    EXPECT_TRUE(user->isEnabled());
    typeInto(dialog, "txtEmployeeCode", QStringLiteral("E0001"));
    typeInto(dialog, "txtServerUser", QStringLiteral("office"));
    typeInto(dialog, "txtServerPassword", QStringLiteral("server-secret"));
    // The DSN names no existing source, so the log-on fails, and the error text must not contain
    // the server password typed.
    click(dialog, "cmdLogOn");
    EXPECT_TRUE(dialog.errorText().startsWith(QLatin1String("The database cannot be opened: The hospital's server cannot be reached: ")))
        << dialog.errorText().toStdString();
    EXPECT_FALSE(dialog.errorText().contains(QLatin1String("server-secret")));
    EXPECT_TRUE(textOf(dialog, "txtServerPassword").isEmpty()); // not kept after the try
}

// The office's databases on a PostgreSQL server, made once for these tests as zebonne-admin
// init makes them (tables, procedures, the hospital's row and the demo's log-ons), and a role
// of the server that logs in only with its password.
class PostgresLogOn : public ::testing::Test {
protected:
    // The role's password is a constant so tests can type it and then check that nothing kept it.
    static constexpr const char *kServerPassword = "right horse battery";
    // SetUpTestSuite runs once for all PostgresLogOn tests; the store and role it makes are shared
    // through static members.
    static void SetUpTestSuite()
    {
        ensureApplication();
        // What the log-on remembers goes to a folder of the test's own.
        static QTemporaryDir settings;
        // QSettings in user scope is redirected, so rememberDataSource writes where settingsText
        // can read it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        settingsFolder = settings.path();
        store = new TempStore(TempStore::OnPostgres{});
        store->provision();
        generator::addReference(store->conn(), db::embedded::serverDirectory());
        db::pg::PgSession admin(store->path());
        // The role may log in and is made superuser; its password is inserted with arg.
        admin.run(QStringLiteral("CREATE ROLE clerk LOGIN SUPERUSER PASSWORD '%1'").arg(QString::fromLatin1(kServerPassword)));
        // requirePassword's result is kept and asserted in SetUp, so every test fails at once if
        // the server would let clerk in without a password.
        passwordRequired = sharedPgCluster().requirePassword(QStringLiteral("clerk"));
    }
    static void TearDownTestSuite()
    {
        delete store;
        store = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(passwordRequired); }
    // The address the dialog makes of its PostgreSQL boxes.
    static QString address(const QString &user)
    {
        // The address is built from the cluster's socket directory, its fixed port, the dbname
        // parsed from the store's path and the user given.
        return db::pg::PgSession::makeAddress(sharedPgCluster().socketDirectory(), QString::number(PgCluster::kPort),
                                              db::pg::PgSession::addressParts(store->path()).value(QStringLiteral("dbname")), user);
    }
    static QString settingsText()
    {
        QString all;
        // Files are read recursively, since the native settings format may nest folders, so any
        // stored text can be found.
        for (QDirIterator it(settingsFolder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
        }
        return all;
    }
    static inline TempStore *store = nullptr;
    static inline QString settingsFolder;
    static inline bool passwordRequired = false;
    ScriptedMessages messages;
    TestHost host;
};

TEST_F(PostgresLogOn, TheServerRememberedOnTheWorkstationOpensTheOffice)
{
    context::AppContext ctx;
    ctx.ui.messages = &messages;
    ctx.ui.host = &host;
    // The workstation's remembered source is a PostgreSQL address with the user postgres, not a
    // file.
    ctx.workstation.defaultDataSource = address(QStringLiteral("postgres"));
    ctx.workstation.templatesFolder = QStringLiteral(ZEB_REPORTS);
    ctx.session.clock = testNow;
    host.code = QStringLiteral("E0001");
    host.password = QStringLiteral("worker-2026");
    shell::modMain mod(ctx);
    ASSERT_TRUE(mod.Main()) << host.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ctx.hospital.gCompanyName, QStringLiteral("Zebonne General Hospital"));
    EXPECT_NE(mod.mainWindow()->finder(), nullptr);
    // Even on PostgreSQL the session's connection is an EmbeddedConnection, whose engine reports a
    // postgres() backend.
    auto *conn = dynamic_cast<db::embedded::EmbeddedConnection *>(ctx.session.gConnection.get());
    ASSERT_NE(conn, nullptr);
    EXPECT_NE(conn->engine().postgres(), nullptr);
    EXPECT_EQ(ctx.session.gCurrentUser->dataSource(), address(QStringLiteral("postgres")));
    EXPECT_EQ(ctx.session.gCurrentUser->ServerName(), QStringLiteral("PostgreSQL"));
    // The components share the log-on's connection, found again by its connection string.
    EXPECT_EQ(
        db::openConnection(conn->connectionString())->open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo")).field(0).toInt(), 1);
}

TEST_F(PostgresLogOn, ThePostgresChoiceTakesTheServersPasswordAndNeverKeepsIt)
{
    // An empty data source here; the dialog supplies the source the log-on uses.
    services::UserSession session(&host, &messages, QString());
    // The initial source is a file path, so the dialog opens showing the file box until PostgreSQL
    // is chosen.
    services::LogOnDialog dialog(session, QStringLiteral("/srv/zebonne/hospital.zdb"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The choice by its mnemonic; the file's box gives way to the server's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    auto *postgres = control<QRadioButton>(dialog, "optPostgres");
    EXPECT_TRUE(QTest::qWaitFor([&] { return postgres->isChecked(); })); // a mnemonic clicks after the button's press shows
    EXPECT_FALSE(control(dialog, "txtDataSource")->isVisible());
    EXPECT_TRUE(control(dialog, "txtPgHost")->isVisible());
    expectEveryInputNamed(dialog);
    typeInto(dialog, "txtPgHost", sharedPgCluster().socketDirectory());
    typeInto(dialog, "txtPgPort", QString::number(PgCluster::kPort));
    typeInto(dialog, "txtPgDatabase", db::pg::PgSession::addressParts(store->path()).value(QStringLiteral("dbname")));
    typeInto(dialog, "txtServerUser", QStringLiteral("clerk"));
    // The address built from the boxes includes the server user but no password.
    EXPECT_EQ(dialog.dataSource(), address(QStringLiteral("clerk")));
    typeInto(dialog, "txtEmployeeCode", QStringLiteral("E0001"));

    // A wrong password: the server's refusal in words, and the box emptied.
    typeInto(dialog, "txtPassword", QStringLiteral("worker-2026"));
    typeInto(dialog, "txtServerPassword", QStringLiteral("not the password"));
    click(dialog, "cmdLogOn");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.errorText().startsWith(QLatin1String("The database cannot be opened: Login failed: "))) << dialog.errorText().toStdString();
    EXPECT_FALSE(dialog.errorText().contains(QLatin1String("not the password")));
    EXPECT_TRUE(textOf(dialog, "txtServerPassword").isEmpty());
    // Opening the same address with a wrong password must throw DbError; reaching ADD_FAILURE
    // means the server accepted it.
    try {
        db::openConnection(address(QStringLiteral("clerk")), QStringLiteral("not the password"));
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const db::DbError &e) {
        // The error number is checked exactly, with the description added to the failure report.
        EXPECT_EQ(e.number(), 18456) << e.description().toStdString();
    }

    // The right one logs on; neither the session, its connection nor the settings keep it.
    const QString secret = QString::fromLatin1(kServerPassword);
    typeInto(dialog, "txtPassword", QStringLiteral("worker-2026"));
    typeInto(dialog, "txtServerPassword", secret);
    // Return in the server password box logs on, like Return in the employee password box.
    QTest::keyClick(control(dialog, "txtServerPassword"), Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << dialog.errorText().toStdString();
    ASSERT_TRUE(session.Connected());
    EXPECT_EQ(session.dataSource(), address(QStringLiteral("clerk")));
    // Neither the connection string nor Database() may contain the server password after a
    // successful log-on.
    EXPECT_FALSE(session.SQLCONNECTION()->connectionString().contains(secret));
    EXPECT_FALSE(session.Database().contains(secret));
    // Work beside the session's (the global classification update) connects as the session did;
    // its connection string alone cannot, for it holds no password.
    auto *conn = dynamic_cast<db::embedded::EmbeddedConnection *>(session.SQLCONNECTION().get());
    ASSERT_NE(conn, nullptr);
    // another() opens a second connection with the session's credentials; the bare connection
    // string is expected to fail with DbError.
    EXPECT_EQ(conn->another()->open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbHospitalInfo")).field(0).toInt(), 1);
    EXPECT_THROW(db::openConnection(conn->connectionString()), db::DbError);
    // The remembered settings must contain the server user and must never contain the server
    // password.
    session.rememberDataSource();
    EXPECT_TRUE(settingsText().contains(QLatin1String("clerk"))) << settingsText().toStdString();
    EXPECT_FALSE(settingsText().contains(secret));
    session.logOff();

    // Next time the dialog offers the same server, user and all, and an empty password box.
    services::LogOnDialog again(session, services::UserSession::rememberedDataSource());
    EXPECT_TRUE(control<QRadioButton>(again, "optPostgres")->isChecked());
    EXPECT_EQ(again.dataSource(), address(QStringLiteral("clerk")));
    EXPECT_TRUE(textOf(again, "txtServerPassword").isEmpty());

    // A password written into an address typed in the database box is used, then dropped too.
    services::UserSession typed(&host, &messages, QString());
    // The password is percent-encoded inside the address's user part; logOn returns an empty
    // string when it succeeds.
    EXPECT_EQ(
        typed.logOn({QStringLiteral("E0001"),
                     QStringLiteral("worker-2026"),
                     QStringLiteral("postgresql://clerk:right%20horse%20battery@/%1?host=%2")
                         .arg(db::pg::PgSession::addressParts(store->path()).value(QStringLiteral("dbname")), sharedPgCluster().socketDirectory()),
                     {},
                     {}}),
        QString());
    // The stored source and connection string have the password removed, while the user part still
    // names clerk.
    EXPECT_FALSE(typed.dataSource().contains(QLatin1String("right")));
    EXPECT_FALSE(typed.SQLCONNECTION()->connectionString().contains(QLatin1String("right")));
    EXPECT_EQ(db::pg::PgSession::addressParts(typed.dataSource()).value(QStringLiteral("user")), QStringLiteral("clerk"));
    typed.logOff();
}

// A plain test with its own Hospital and a session that has no host or messages.
TEST(UserSession, AuthorisationNeedsTheCodeThenThePassword)
{
    Hospital hospital;
    services::UserSession s(nullptr, nullptr, QString());
    // logOnWith uses the store's shared connection directly, without the dialog.
    ASSERT_TRUE(s.logOnWith(hospital.store.shared(), QStringLiteral("E0002"), QStringLiteral("super-2026")));
    EXPECT_TRUE(s.have_rights(QStringLiteral("A")));
    struct Case {
        const char *typed;
        bool ok;
    };
    // verifyCodeAndPassword takes the code and password typed as one string: the code's case is
    // ignored, the password's case is kept, and a code or password alone, another employee's code,
    // or an empty string fails.
    const Case cases[] = {{"E0002super-2026", true},
                          {"e0002super-2026", true},
                          {"super-2026", false},
                          {"E0002SUPER-2026", false},
                          {"E0002", false},
                          {"E0001super-2026", false},
                          {"", false}};
    for (const Case &c : cases) EXPECT_EQ(s.verifyCodeAndPassword(QString::fromUtf8(c.typed)), c.ok) << c.typed;
    services::UserSession worker(nullptr, nullptr, QString());
    ASSERT_TRUE(worker.logOnWith(hospital.store.shared(), QStringLiteral("E0001"), QStringLiteral("worker-2026")));
    // The other demo employee logs on but lacks rights A, unlike the first session.
    EXPECT_FALSE(worker.have_rights(QStringLiteral("A")));
}

} // namespace

// The assessment and referral record: opening for each kind of patient, the edit rules, the
// save with its checks, its 22 arguments and its one transaction, and the keyboard rules.
#include "../shell/ShellFixture.h"
#include "assessment/Screens.h"
#include "assessment/frmARR.h"
#include "assessment/frmSearchService.h"
#include "funds/frmFundAllocationEntry.h"
#include "reports/ReportRunner.h"
#include "services/frmEmployeeListing.h"
#include "shell/frmListPatient.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include "ui/ResultModel.h"
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using Answer = ui::Messages::Answer;

namespace {

// Prefix of the verification question shown before each save. Tests match it with
// expectStartingWith because the text goes on with the patient's name; Yes goes on to the save, No
// stops it. The print path in YesToAFarExpiry expects a different prefix, with single stars.
const QString kVerify = QStringLiteral("***VERIFICATION***\r\n \r\n  PATIENT NAME: ");
// Asked by the save when the validity is far ahead of the test's today (12/13/2026): 12/31/2028
// passes without it, while 01/01/2029 brings it up. No stops before any command is sent; Yes goes
// on to the verification.
const QString kFarAhead = QStringLiteral("The date you have entered is 2 years ahead of the current date or previous date.\r\nIs that valid?");

// Each test gets a fresh hospital store, a logged-on user and scripted messages and child screens.
// Any message or screen a test does not expect fails it, and so does one it expected that never
// came.
class Arr : public ::testing::Test {
protected:
    // The report runner is replaced by one built on the recording connection, the test's temporary
    // folder, the scripted messages and the host. Printing in a test is then scripted and recorded
    // like the rest of the screen.
    void SetUp() override
    {
        ctx.workstation.exportFolder = out.path();
        ctx.services.reports = std::make_shared<reports::ReportRunner>(reports::ReportEnvironment{
            recording.get(), ctx.workstation.templatesFolder, out.path(), QStringLiteral("Zebonne General Hospital"), &messages, &host, {}});
        // Clears what was recorded so far. A test that reads the commands from the first one, as
        // the opening test does by index, then sees only what the screen itself sent.
        recording->clearCommands();
    }
    // The pair's first is the admission number and its second the hospital number, as the queries
    // in the tests use them. Both are set before load, which runs the opening commands and shows
    // any opening messages. Expectations for those messages must therefore be queued before open
    // is called.
    std::unique_ptr<assessment::frmARR> open(const std::pair<QString, QString> &a)
    {
        auto f = std::make_unique<assessment::frmARR>(ctx);
        f->HospNum = a.second;
        f->IDNUM = a.first;
        f->load();
        return f;
    }
    // The save procedure's call among the commands sent, or an empty text.
    QString saveCall() const
    {
        // Keeps the last matching call, so after several saves it returns the latest one. The
        // prefix ends with the quote that follows the procedure's name directly, with no space.
        QString save;
        for (const QString &c : recording->commands())
            if (c.startsWith(QLatin1String("ZEB..sp_ZEB_SaveAssessment_NEW'"))) save = c;
        return save;
    }
    // A service patient's record, classified C1 for December 2026 with the case number.
    std::unique_ptr<assessment::frmARR> openClassified(const std::pair<QString, QString> &a, const QString &caseNumber)
    {
        // With the December 2026 range, which covers the test's today, the record opens as a
        // current classification without the intake-sheet questions.
        hospital.classify(a, caseNumber, QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
        return open(a);
    }
    // The last command sent; empty when none was (never a read past the end).
    QString lastCommand() const { return recording->commands().empty() ? QString() : recording->commands().back(); }
    // The names and the hospital number are read from the screen's boxes when the expectation is
    // queued. It must therefore be called once the record has loaded and before the save. The
    // expiry is the date alone; the text adds " 11:59 PM" and must match the screen's word for
    // word.
    void expectSaved(assessment::frmARR &f, const QString &expiry)
    {
        messages.expect(QStringLiteral("Message"),
                        QStringLiteral("Clasification for %1, %2 saved.\r\n    HospNum : %3\r\n    Expriy Date : %4 11:59 PM")
                            .arg(textOf(f, "txtLastName"), textOf(f, "txtFirstName"), textOf(f, "txtHospNum"), expiry));
    }
    // Picks a service patient whose master record has no case number yet, so each test's classify
    // call can give it one of its own.
    QString serviceAdmissionWhere = QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL");

    // Members are built in the order declared. The hospital, messages and host must exist before
    // user, which takes all three. ScriptedMessages checks at its destruction, after the test
    // body, that every expected message came.
    Hospital hospital;
    ScriptedMessages messages;
    TestHost host;
    QTemporaryDir out;
    // ctx and recording are references into user, so they are declared after it and live exactly
    // as long as it does.
    LoggedOn user{hospital, host, messages};
    context::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
};

TEST_F(Arr, OpeningAClassifiedPatientSendsTheCommandsAndFillsTheRecord)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    auto f = openClassified(a, QStringLiteral("26-9001"));
    // The opening's commands in the order sent: the record's version, the server date, the option
    // lists, the master record, the assessment and the case history.
    const QStringList expected = {
        QStringLiteral("ZEB..sp_ZEB_GetRecordVersion 'ASSESSMENT','%1'").arg(a.first),
        QStringLiteral("select GETDATE() AS Tdate"),
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(Classification,'') [Classification] FROM ZEB..tbZEBClassificationScheme ORDER BY Code"),
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(ReferringParty,'') [ReferringParty] FROM ZEB..tbZEBReferringParty ORDER BY Code"),
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(CaseStatus,'') [CaseStatus] FROM ZEB..tbZEBActive ORDER BY Code"),
        QStringLiteral("SELECT * FROM ZEB..tbZEBParentCategory WHERE STATUS = 'A'"),
        QStringLiteral("SELECT * FROM ZEB..tbZEBCaseCategory WHERE STATUS = 'A'  order by categoryid asc"),
        QStringLiteral("SELECT ZEBNum, ZEBDiscountValidity FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second),
        QStringLiteral("ZEB..sp_ZEB_GetAssessmentRecord '%1'").arg(a.first),
        QStringLiteral("Zeb..sp_LoadPatCaseHistory '%1', '%2'").arg(a.second, a.first),
    };
    // Asserted first so that the indexed reads below stay within the recorded list.
    ASSERT_GE(recording->commands().size(), std::size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(recording->commands()[std::size_t(i)], expected[i]);
    // Other commands may follow the listed ones, but the opening ends with the company check of
    // the admission.
    EXPECT_EQ(lastCommand(), QStringLiteral("Billing..sp_Pars_CheckCompany '%1'").arg(a.first));
    EXPECT_EQ(textOf(*f, "txtZEBNum"), QStringLiteral("26-9001"));
    EXPECT_EQ(control<QLabel>(*f, "lblCode")->text(), QStringLiteral("C1"));
    EXPECT_TRUE(control<QComboBox>(*f, "cboClassification")->currentText().startsWith(QLatin1String("C1 -")));
    // The validity box holds the classification's end date. The remarks end with the server's date
    // so the worker's next note follows it.
    EXPECT_EQ(textOf(*f, "mskRange1"), QStringLiteral("12/31/2026"));
    // What the worker types next stands after the server's date.
    EXPECT_TRUE(control<QPlainTextEdit>(*f, "txtRemarks")->toPlainText().endsWith(QStringLiteral(" 12/13/2026")));
    // Once a case number is stored it cannot be retyped here.
    EXPECT_TRUE(control<QLineEdit>(*f, "txtZEBNum")->isReadOnly());
}

TEST_F(Arr, AnExpiredClassificationShowsTheStatusLine)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    // The range ends 12/31/2024, almost two years before the test's today. The code label is then
    // empty, the status line reports the expiry, and no classification is selected (index -1).
    hospital.classify(a, QStringLiteral("24-9002"), QStringLiteral("B"), QStringLiteral("1/5/2024"), QStringLiteral("12/31/2024"));
    auto f = open(a);
    EXPECT_TRUE(control<QLabel>(*f, "lblCode")->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(*f, "lblStatus")->text().startsWith(QLatin1String("Classification has expired last ")));
    EXPECT_EQ(control<QComboBox>(*f, "cboClassification")->currentIndex(), -1);
}

TEST_F(Arr, APayPatientIsOfferedTheChangeToService)
{
    // A pay patient with neither a case number nor a discount expiry gets the offer to change to
    // service when the record opens.
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'P' AND m.ZEBNum IS NULL AND m.ZEBDiscountExpiry IS NULL"));
    const QString offer = QStringLiteral("PAY PATIENT: Does not have an intake sheet. \r\nWould you like to update patient type to SERVICE? ");
    const QString classOf = QStringLiteral("SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first);
    // No: the screen stays with its lists only, and the fund check does not run.
    messages.expect(Icon::Question, QStringLiteral("Notification"), offer, Answer::No);
    messages.expect(QStringLiteral("Message"), QStringLiteral("Change to Patient type to service before classifiying"));
    auto f = open(a);
    EXPECT_TRUE(textOf(*f, "txtLastName").isEmpty());
    // With No the opening stops early: no name is filled, the fund check is not sent, and the
    // class stays P.
    EXPECT_FALSE(lastCommand().startsWith(QLatin1String("Billing..sp_Pars_CheckCompany")));
    EXPECT_EQ(hospital.one(classOf), QStringLiteral("P"));

    // Yes: the admission becomes a service one and the case number can be typed.
    messages.expect(Icon::Question, QStringLiteral("Notification"), offer, Answer::Yes);
    // Replacing f destroys the first screen. The same admission is then opened again and Yes is
    // answered, which writes class S.
    f = open(a);
    EXPECT_EQ(hospital.one(classOf), QStringLiteral("S"));
    EXPECT_EQ(control<QLabel>(*f, "lblStatus")->text(), QStringLiteral("Pay to Service Patient. Enter New ZEB Number and ZEB Classfication."));
    // The new case number can be typed, unlike on a classified record.
    EXPECT_FALSE(control<QLineEdit>(*f, "txtZEBNum")->isReadOnly());
    EXPECT_EQ(textOf(*f, "txtHospNum"), a.second);
}

TEST_F(Arr, SaveSendsTheTwentyTwoArgumentsAndRemovesTheDiscountLines)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    hospital.classify(a, QStringLiteral("26-9003"), QStringLiteral("C2"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    // A QF credit line whose RefNum is the case number. The save removes such lines unless Special
    // is checked.
    hospital.store.conn().execute(
        QStringLiteral(
            "INSERT BILLING..tbBillDailyBill (IdNum, HospNum, RevenueID, Amount, DrCr, RefNum) VALUES ('%1', '%2', 'QF', 500, 'C', '26-9003')")
            .arg(a.first, a.second));
    auto f = open(a);
    // The apostrophe shows up doubled inside the quoted argument of the save call.
    control<QPlainTextEdit>(*f, "txtRemarks")->setPlainText(QStringLiteral("Mother's request"));
    typeInto(*f, "txtNC", QStringLiteral("1500"));
    // A click on chkPCSO sends '1' in the twelfth argument. optPCSO1 selects the PCSO type sent in
    // the sixteenth.
    click(*f, "chkPCSO");
    control<QRadioButton>(*f, "optPCSO1")->setChecked(true);
    // Typed as digits only: the mask supplies the slashes, giving 12/31/2028, the expiry the saved
    // message quotes.
    typeInto(*f, "mskRange1", QStringLiteral("12312028")); // two years ahead passes without a question
    messages.expectStartingWith(QString(), kVerify, Answer::Yes);
    expectSaved(*f, QStringLiteral("12/31/2028"));
    // Cleared so that lastCommand and saveCall see only what this save sends.
    recording->clearCommands();
    click(*f, "cmdSave");
    EXPECT_TRUE(f->savedFlag());
    // Hospital number, admission, case number, code C2, the remarks with the doubled quote, the
    // intake 12/01/2026 set by classify, the new validity and the counterpart 1500 all stand in
    // place among the 22 arguments.
    EXPECT_EQ(
        saveCall(),
        QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9003','C2','Hemodialysis','02','Mother''s request','12/01/2026','12/31/2028',"
                       "'E0001','E0001','1','','','1500','G','03','02','A','Y','01',''")
            .arg(a.second, a.first));
    // The QF lines of this case number go after the save procedure, as the last command sent.
    EXPECT_EQ(lastCommand(),
              QStringLiteral("DELETE   FROM BILLING..tbBillDailyBill WHERE revenueid = 'QF' and refNum = '26-9003' and IdNum = '%1'").arg(a.first));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RevenueID = 'QF' AND IdNum = '%1'").arg(a.first)),
              QStringLiteral("0"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Remarks FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(a.first)),
              QStringLiteral("Mother's request"));
    EXPECT_FALSE(f->isDirty()); // saved: Esc closes without asking
}

// Two workstations have the same admission's record open; the colleague saves first. This
// save is refused naming the colleague, nothing of it is stored, and the record stays on the
// screen when the user keeps it.
TEST_F(Arr, ASaveOverAColleaguesSaveIsRefusedNamingThem)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    hospital.classify(a, QStringLiteral("26-9011"), QStringLiteral("C2"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    auto mine = open(a);
    Colleague colleague(hospital);
    ScriptedMessages &theirMessages = colleague.messages;
    {
        assessment::frmARR theirs(colleague.ctx);
        theirs.HospNum = a.second;
        theirs.IDNUM = a.first;
        theirs.load();
        control<QPlainTextEdit>(theirs, "txtRemarks")->setPlainText(QStringLiteral("Colleague's note"));
        theirMessages.expectStartingWith(QString(), kVerify, Answer::Yes);
        theirMessages.expectStartingWith(QStringLiteral("Message"), QStringLiteral("Clasification for "));
        click(theirs, "cmdSave");
        ASSERT_TRUE(theirs.savedFlag());
    }
    control<QPlainTextEdit>(*mine, "txtRemarks")->setPlainText(QStringLiteral("My note"));
    // The expected refusal is built with recordChangedText from a stamp of the colleague's name
    // and testNow, the clock both workstations read.
    services::RecordStamp by;
    by.employeeName = QStringLiteral("BAUTISTA, AMELIA");
    by.when = testNow();
    messages.expectStartingWith(QString(), kVerify, Answer::Yes);
    // No keeps the record on screen: no reload is requested, the typed remark stays, and the store
    // keeps the colleague's note.
    messages.expect(Icon::Exclamation, QStringLiteral("Message"), services::recordChangedText(by), Answer::No);
    click(*mine, "cmdSave");
    EXPECT_FALSE(mine->savedFlag());
    EXPECT_FALSE(mine->reloadRequested());
    EXPECT_EQ(control<QPlainTextEdit>(*mine, "txtRemarks")->toPlainText(), QStringLiteral("My note"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Remarks FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(a.first)),
              QStringLiteral("Colleague's note"));
}

TEST_F(Arr, DateChecksDuplicateNumbersAndAFailureMidSave)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    // An admission that already has a case number. Its number is then typed here to trigger the
    // refusal for a duplicate.
    const auto other = hospital.admission(QStringLiteral("m.ZEBNum IS NOT NULL"));
    const QString taken = hospital.one(QStringLiteral("SELECT ZEBNum FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(other.second));
    hospital.classify(a, QStringLiteral("26-9004"), QStringLiteral("C2"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    hospital.store.conn().execute(
        QStringLiteral(
            "INSERT BILLING..tbBillDailyBill (IdNum, HospNum, RevenueID, Amount, DrCr, RefNum) VALUES ('%1', '%2', 'QF', 500, 'C', '26-9004')")
            .arg(a.first, a.second));
    const QString qfLines = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RevenueID = 'QF' AND IdNum = '%1'").arg(a.first);
    auto f = open(a);

    // 1 January three years ahead asks; No stops before anything is sent.
    control<QLineEdit>(*f, "mskRange1")->setText(QStringLiteral("01/01/2029"));
    messages.expect(Icon::Question, QString(), kFarAhead, Answer::No);
    // Cleared so that an empty recording proves that No stopped the save before anything was sent.
    recording->clearCommands();
    click(*f, "cmdSave");
    EXPECT_TRUE(recording->commands().empty());

    // A case number owned by another patient is refused and emptied, outside any transaction.
    control<QLineEdit>(*f, "mskRange1")->setText(QStringLiteral("12/31/2026"));
    control<QLineEdit>(*f, "txtZEBNum")->setText(taken);
    messages.expectStartingWith(QString(), kVerify, Answer::Yes);
    messages.expectStartingWith(QStringLiteral("Message"), QStringLiteral("The CaseNumber already exists. \r\nIt is owned by "));
    // expectIcon applies to the message queued last, the duplicate-number refusal, which must show
    // no icon.
    messages.expectIcon(Icon::None);
    // While the user reads it, another workstation can save: the record holds no lock.
    messages.whileShown([&] {
        EXPECT_EQ(ctx.session.gConnection->transactionDepth(), 0);
        db::embedded::EmbeddedConnection other(hospital.store.path());
        other.setBusyTimeout(200);
        EXPECT_NO_THROW(other.execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus")));
    });
    click(*f, "cmdSave");
    // The refused number is emptied from the box.
    EXPECT_TRUE(textOf(*f, "txtZEBNum").isEmpty());
    EXPECT_EQ(ctx.session.gConnection->transactionDepth(), 0);

    // A failure after the save procedure undoes the classification too.
    control<QLineEdit>(*f, "txtZEBNum")->setText(QStringLiteral("26-9004"));
    auto *classification = control<QComboBox>(*f, "cboClassification");
    // A class starting with D differs from the stored C2, so if the failed save had been kept the
    // check below would see the change.
    classification->setCurrentIndex(classification->findText(QStringLiteral("D"), Qt::MatchStartsWith));
    // The failure hits the DELETE that follows the save procedure. The message joins "Data Not
    // Successfully Saved." with the error's text, whose leading space gives "...Saved. Transaction
    // was deadlocked.".
    recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("DELETE   FROM BILLING..tbBillDailyBill")); },
                        db::Error{1205, QStringLiteral("test"), QStringLiteral(" Transaction was deadlocked.")});
    messages.expectStartingWith(QString(), kVerify, Answer::Yes);
    messages.expect(Icon::Critical, QStringLiteral("Message"), QStringLiteral("Data Not Successfully Saved. Transaction was deadlocked."));
    click(*f, "cmdSave");
    EXPECT_FALSE(f->savedFlag());
    // Everything is rolled back: no transaction is left open, the stored class is still C2, and
    // the QF line is still there.
    EXPECT_EQ(ctx.session.gConnection->transactionDepth(), 0);
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second)),
              QStringLiteral("C2"));
    EXPECT_EQ(hospital.one(qfLines), QStringLiteral("1"));

    // Special keeps the discount lines.
    click(*f, "chkSpecial");
    messages.expectStartingWith(QString(), kVerify, Answer::Yes);
    expectSaved(*f, QStringLiteral("12/31/2026"));
    recording->clearCommands();
    click(*f, "cmdSave");
    EXPECT_TRUE(f->savedFlag());
    EXPECT_FALSE(lastCommand().startsWith(QLatin1String("DELETE")));
    EXPECT_EQ(hospital.one(qfLines), QStringLiteral("1"));
}

TEST_F(Arr, EditRules)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    // The last argument lists services separated by '|'. Here it holds the same service twice,
    // which gives two list entries.
    hospital.classify(a, QStringLiteral("26-9005"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"),
                      QStringLiteral("1.1.1|1.1.1|"));
    auto f = open(a);
    // The counterpart box takes numbers only: a letter typed is dropped again.
    messages.expect(QStringLiteral("Message"), QStringLiteral("Can't accept non-numeric values."));
    // Typed key by key, so the letter reaches the box's handler: it shows the message and is
    // dropped, leaving "12".
    typeInto(*f, "txtNC", QStringLiteral("12a"));
    EXPECT_EQ(textOf(*f, "txtNC"), QStringLiteral("12"));
    // A service listed twice goes with one double-click, from the list and from what is saved.
    auto *services = control<QListWidget>(*f, "lstServices");
    ASSERT_EQ(services->count(), 2);
    // One double-click on the first entry removes both copies, from the list and from the codes
    // the save sends.
    emit services->itemDoubleClicked(services->item(0));
    EXPECT_EQ(services->count(), 0);
    EXPECT_TRUE(f->serviceCodes().isEmpty());
    // A social worker who is not found still changes the code the save sends.
    host.expect<services::frmEmployeeListing>([](services::frmEmployeeListing &picker) {
        picker.setWorkerCode(QStringLiteral("E9999"));
        return int(QDialog::Rejected);
    });
    messages.expect(Icon::Exclamation, QStringLiteral("MESSAGE"), QStringLiteral("Employee No Longer Exists."));
    click(*f, "cmdSearch");
    EXPECT_EQ(f->workerCode(), QStringLiteral("E9999"));
    // Without a fund allocation the CDF button says so.
    messages.expect(QStringLiteral("message"), QStringLiteral("Patient has no CDF Allocation"));
    click(*f, "cmdViewCDF");
}

TEST_F(Arr, NeverClassifiedServicePatientAndTheSaveArguments)
{
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL AND m.ZEBDiscountExpiry IS NULL"));
    messages.expect(Icon::Information, QStringLiteral("Notification"), QStringLiteral("Patient does not have an intake sheet."));
    auto f = open(a);
    EXPECT_EQ(control<QLabel>(*f, "lblStatus")->text(), QStringLiteral("No ZEB Number and Classification."));
    EXPECT_EQ(textOf(*f, "txtHospNum"), a.second);
    EXPECT_FALSE(control<QLineEdit>(*f, "txtZEBNum")->isReadOnly());

    // The case number's box takes what its column holds, and no more.
    typeInto(*f, "txtZEBNum", QStringLiteral("26-9100-AND-SIX-MORE-CHARS"));
    EXPECT_EQ(textOf(*f, "txtZEBNum"), QStringLiteral("26-9100-AND-SIX-MORE"));
    // A first classification with a category from the option group and each PCSO type.
    typeInto(*f, "txtZEBNum", QStringLiteral("26-9100"));
    auto *classification = control<QComboBox>(*f, "cboClassification");
    classification->setCurrentIndex(classification->findText(QStringLiteral("D"), Qt::MatchStartsWith));
    control<QLineEdit>(*f, "mskIntake")->setText(QStringLiteral("12/13/2026"));
    control<QLineEdit>(*f, "mskRange1")->setText(QStringLiteral("12/31/2026"));
    click(*f, "optCategory9"); // the fixed categories, shown under the list
    struct Case {
        int option;
        bool pcso;
        const char *type;
    };
    // Each case gives the PCSO option index, whether PCSO is checked, and the type the save must
    // send. With PCSO unchecked the type argument is empty even though option 1 is selected.
    const Case cases[] = {{0, true, "E"}, {2, true, "C"}, {1, false, ""}};
    for (const Case &c : cases) {
        control<QCheckBox>(*f, "chkPCSO")->setChecked(c.pcso);
        // All three options are cleared before one is set, so only the case's option is checked.
        for (int i = 0; i < 3; ++i) control<QRadioButton>(*f, QStringLiteral("optPCSO%1").arg(i))->setChecked(false);
        control<QRadioButton>(*f, QStringLiteral("optPCSO%1").arg(c.option))->setChecked(true);
        messages.expectStartingWith(QString(), kVerify, Answer::Yes);
        expectSaved(*f, QStringLiteral("12/31/2026"));
        recording->clearCommands();
        click(*f, "cmdSave");
        ASSERT_TRUE(f->savedFlag());
        // mid(31) skips the 30 characters of the procedure's name and its opening quote.
        // chopped(1) drops the closing quote, and the split on "','" leaves the 22 arguments.
        const QStringList args = saveCall().mid(31).chopped(1).split(QStringLiteral("','"));
        ASSERT_EQ(args.size(), 22);
        EXPECT_EQ(args[4], QStringLiteral("Renal Transplant Recipient"));
        EXPECT_EQ(args[5], QString());
        EXPECT_EQ(args[11], c.pcso ? QStringLiteral("1") : QString());
        EXPECT_EQ(args[14], QStringLiteral("0")); // an empty counterpart is sent as 0
        EXPECT_EQ(args[15], QString::fromLatin1(c.type));
    }
    // Each of the three saves keeps the typed number in the master record.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT ZEBNum FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second)),
              QStringLiteral("26-9100"));
}

TEST_F(Arr, WhatCannotBeStoredAsTypedIsRefusedBeforeAnythingIsSent)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    auto f = openClassified(a, QStringLiteral("26-9250"));
    // Remarks one character past the column's 4,000.
    control<QPlainTextEdit>(*f, "txtRemarks")->setPlainText(QString(4001, QLatin1Char('x')));
    messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                    QStringLiteral("The remarks are 4,001 characters long; at most 4,000 can be stored. Shorten them before saving."));
    recording->clearCommands();
    click(*f, "cmdSave");
    EXPECT_TRUE(recording->commands().empty());
    EXPECT_FALSE(f->savedFlag());
    // 4,000 are accepted; then a case status typed that is not in the list.
    control<QPlainTextEdit>(*f, "txtRemarks")->setPlainText(QString(4000, QLatin1Char('x')));
    auto *status = control<QComboBox>(*f, "cboactive");
    // A status typed into the combo's box that matches no item is refused before anything is sent.
    status->lineEdit()->setText(QStringLiteral("SOMETHING ELSE"));
    messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                    QStringLiteral("The case status \"SOMETHING ELSE\" is not in the list. Choose one of the list's statuses."));
    click(*f, "cmdSave");
    EXPECT_TRUE(recording->commands().empty());
    // A status of the list, typed in other letters, saves its own code.
    ASSERT_GT(status->count(), 1);
    // Item 1's text in lower case still matches item 1. The save then sends item 1's code (its
    // item data) as the second-last argument.
    status->lineEdit()->setText(status->itemText(1).toLower());
    messages.expectStartingWith(QString(), kVerify, Answer::Yes);
    expectSaved(*f, QStringLiteral("12/31/2026"));
    click(*f, "cmdSave");
    ASSERT_TRUE(f->savedFlag());
    EXPECT_TRUE(saveCall().endsWith(QStringLiteral(",'%1',''").arg(status->itemData(1).toString()))) << saveCall().toStdString();
    // A full 4,000-character remark is stored whole.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT LEN(Remarks) FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("4000"));
    // The documentation and activities are the case's history: shown, not editable.
    EXPECT_FALSE(control<QCheckBox>(*f, "chkdoc0")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*f, "cmdAddActivity")->isEnabled());
}

TEST_F(Arr, AnEmptyValidityReadsInTheMessageAsTheUserSawIt)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    auto f = openClassified(a, QStringLiteral("26-9260"));
    // With the box emptied, the refusal quotes the mask's blank pattern exactly as the user saw
    // it.
    control<QLineEdit>(*f, "mskRange1")->clear();
    messages.expect(Icon::Critical, QString(), QStringLiteral("You have entered an invalid date   /  /    ."));
    click(*f, "cmdSave");
}

TEST_F(Arr, YesToAFarExpiryGoesOnAndPrintingFollowsTheSave)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    auto f = openClassified(a, QStringLiteral("26-9200"));
    // Save/Print refused at the verification, with no earlier save: nothing is printed.
    messages.expectStartingWith(QString(), QStringLiteral("*VERIFICATION*\r\n"), Answer::No);
    click(*f, "cmdPrint");
    EXPECT_FALSE(ctx.services.reports->current());
    // A far expiry: Yes goes on to the verification and the save.
    control<QLineEdit>(*f, "mskRange1")->setText(QStringLiteral("01/01/2029"));
    messages.expect(Icon::Question, QString(), kFarAhead, Answer::Yes);
    messages.expectStartingWith(QString(), kVerify, Answer::Yes);
    expectSaved(*f, QStringLiteral("01/01/2029"));
    click(*f, "cmdSave");
    EXPECT_TRUE(f->savedFlag());
    // After a save, Save/Print refused at the verification still prints, in the viewer.
    host.expect<QDialog>([](QDialog &viewer) {
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Assessment and Referal report"));
        return int(QDialog::Accepted);
    });
    // The validity is still 01/01/2029, so Save/Print asks the far-ahead question again before the
    // verification.
    messages.expect(Icon::Question, QString(), kFarAhead, Answer::Yes);
    messages.expectStartingWith(QString(), QStringLiteral("*VERIFICATION*\r\n"), Answer::No);
    click(*f, "cmdPrint");
    EXPECT_FALSE(ctx.services.reports->current());
}

TEST_F(Arr, APatientWithAnIntakeSheetShowsTheIncomePerMemberBesideTheGuidelines)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    auto f = openClassified(a, QStringLiteral("26-9301"));
    auto *tabs = control<QTabWidget>(*f, "SSTab1");
    // Without an intake sheet only two tabs show.
    EXPECT_EQ(tabs->count(), 2); // no intake sheet: no income tab

    auto &c = hospital.store.conn();
    // An intake sheet and two family members through the save procedure. Only the first member has
    // an income, 6000.5.
    c.execute(QStringLiteral("INSERT INTO ZEB..tbZEBIntakeSheet (HospNum, IdNum) VALUES ('%1', '%2')").arg(a.second, a.first));
    for (const char *member :
         {"'ANA','SISTER','30','SINGLE','','','','6000.5','0', 'F', ''", "'JOSE','BROTHER','25','SINGLE','','','','','0', 'M', ''"})
        c.execute(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition '%1',").arg(a.second) + QString::fromLatin1(member));
    f = open(a);
    tabs = control<QTabWidget>(*f, "SSTab1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("FAMILY INCOME"));
    EXPECT_EQ(textOf(*f, "txtFamilyIncome"), QStringLiteral("6,000.50"));
    // 6,000.50 over three people is 2,000.1666..., shown rounded as 2,000.17.
    EXPECT_EQ(textOf(*f, "txtIncomePerMember"), QStringLiteral("2,000.17")); // the patient and two members
    auto *guide = control<QTableView>(*f, "grdClassGuidelines");
    // The guidelines grid shows one row for each row of the classification table.
    EXPECT_EQ(guide->model()->rowCount(), hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBClassification")).toInt());
    EXPECT_EQ(lastCommand(), QStringLiteral("Billing..sp_Pars_CheckCompany '%1'").arg(a.first));
}

TEST_F(Arr, TheFundButtonOpensTheAllocationsOfTheRecord)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    // A company account under the admission number makes the button blink.
    hospital.store.conn().execute(
        QStringLiteral("INSERT BILLING..tbCompany (CompanyID, Company, Status) VALUES ('%1', 'SPONSOR OF THE PATIENT', 'A')").arg(a.first));
    hospital.store.conn().execute(QStringLiteral("INSERT BILLING..tbCDFAllocation (CDFAccountNum, CompanyID, HospNum, IdNum, RefNum, Amount, UserID) "
                                                 "VALUES ('CDF-1', '%1', '%2', '%1', 'R-77', 25000, 'E0002')")
                                      .arg(a.first, a.second));
    hospital.classify(a, QStringLiteral("26-9300"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    auto f = open(a);
    ASSERT_TRUE(f->cdfBlinking());
    QString shownName;
    QStringList visible;
    QString sponsor;
    int sponsorWidth = 0;
    // The locals are captured by reference. The lambda runs during the click below, while they are
    // still in scope.
    host.expect<funds::frmFundAllocationEntry>([&](funds::frmFundAllocationEntry &entry) {
        shownName = textOf(entry, "txtName");
        auto *grid = control<QTableView>(entry, "flgSponsorList");
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) visible << grid->model()->headerData(c, Qt::Horizontal).toString();
        sponsor = grid->model()->index(0, 0).data().toString();
        sponsorWidth = grid->columnWidth(0);
        return int(QDialog::Accepted);
    });
    recording->clearCommands();
    click(*f, "cmdViewCDF");
    // The allocations are loaded by the hospital number, with the argument 1.
    EXPECT_EQ(lastCommand(), QStringLiteral("ZEB..sp_Pars_Load_Existing_CDF_Allocation '%1', 1").arg(a.second));
    // The entry shows the first name, a comma and then the last name, with no space.
    EXPECT_EQ(shownName, textOf(*f, "txtFirstName") + QLatin1Char(',') + textOf(*f, "txtLastName"));
    // Every returned column shows, the sponsor first at the office's 2,800 twips.
    EXPECT_EQ(visible, (QStringList{QStringLiteral("Company"), QStringLiteral("AccountNum"), QStringLiteral("RefNum"), QStringLiteral("CompanyID"),
                                    QStringLiteral("IdNum"), QStringLiteral("Amount"), QStringLiteral("Consumed"), QStringLiteral("Balance"),
                                    QStringLiteral("TransDate"), QStringLiteral("Validity"), QStringLiteral("UserID")}));
    EXPECT_EQ(sponsor, QStringLiteral("SPONSOR OF THE PATIENT"));
    // 2,800 twips at 15 twips per pixel is 186 pixels, the least the sponsor column may be.
    EXPECT_GE(sponsorWidth, 2800 / 15);
}

TEST_F(Arr, AFailedChangeToServiceIsReportedAndTheOpeningGoesOn)
{
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'P' AND m.ZEBNum IS NULL AND m.ZEBDiscountExpiry IS NULL"));
    // The class update procedure fails after the patient's class has already been written, as the
    // check below shows.
    recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("ZEB..sp_ZEB_UpdatePatientClass '")); },
                        db::Error{50000, QStringLiteral("test"), QStringLiteral(" The class history could not be written.")});
    // Yes is answered, then the failure is reported with the error's text appended.
    messages.expect(Icon::Question, QStringLiteral("Notification"),
                    QStringLiteral("PAY PATIENT: Does not have an intake sheet. \r\nWould you like to update patient type to SERVICE? "),
                    Answer::Yes);
    messages.expect(Icon::Critical, QStringLiteral("Message"),
                    QStringLiteral("Data Not Successfully Saved. The class history could not be written."));
    auto f = open(a);
    // What was written before the failure stays, and the record opens as after a Yes.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("S"));
    EXPECT_EQ(textOf(*f, "txtHospNum"), a.second);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the wait cursor is gone
}

// ---- the screen kit on the record ---------------------------------------------------------------

TEST_F(Arr, EnterInATextBoxNeverPressesAButton)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    auto f = openClassified(a, QStringLiteral("26-9400"));
    // The screen is shown and exposed so that key clicks reach it and the visibility checks of the
    // kit see its controls.
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    expectEveryInputNamed(*f);
    expectUniqueMnemonics(*f);
    // No child screen and no message is expected: the host and the messages fail the test if
    // Enter reaches the service picker or the save.
    for (const char *box : {"txtZEBNum", "txtNC", "mskIntake"}) {
        auto *e = control<QLineEdit>(*f, box);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_TRUE(f->isVisible()) << box;
    }
    // Enter in VALIDITY moves on to the next control, as Tab does.
    auto *validity = control<QLineEdit>(*f, "mskRange1");
    validity->setFocus();
    QTest::keyClick(validity, Qt::Key_Return);
    // Focus leaves the validity box, while the screen stays open.
    EXPECT_FALSE(validity->hasFocus());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Arr, EscAsksBeforeTypedChangesAreLost)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    auto f = openClassified(a, QStringLiteral("26-9500"));
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // Nothing typed yet: Esc closes at once.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());

    // The same screen object is shown again. Typing through keyClicks then marks it as changed.
    f->show();
    auto *remarks = control<QPlainTextEdit>(*f, "txtRemarks");
    remarks->setFocus();
    QTest::keyClicks(remarks, QStringLiteral("seen by the doctor"));
    const QString question = QStringLiteral("Your changes have not been saved. Close the screen anyway?");
    // No keeps the screen open with the typed text.
    messages.expect(Icon::Question, QStringLiteral("Message"), question, Answer::No);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    // The Close button asks the same.
    messages.expect(Icon::Question, QStringLiteral("Message"), question, Answer::Yes);
    click(*f, "cmdClose");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Arr, TheMenuCommandOpensTheSelectedAdmissionAndRefreshesAfterASave)
{
    const auto a = hospital.admission(serviceAdmissionWhere);
    hospital.classify(a, QStringLiteral("26-9600"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    // Makes the admission the user's current pick, which the menu command opens.
    user.pick(a);
    TestWindow window;
    const context::Commands commands = assessment::commands(ctx);
    const auto arr = std::find_if(commands.begin(), commands.end(), [](const context::Command &c) { return c.action == QLatin1String("mnuARR"); });
    ASSERT_NE(arr, commands.end());
    // The command is offered only for admissions not cleared in billing.
    EXPECT_EQ(arr->needs, context::Needs::NotClearedInBilling);
    // The record is played inside the host while it is modal. The save's expectations are queued
    // there because expectSaved reads the boxes of the record, which exist only once it is open.
    host.expect<assessment::frmARR>([&](assessment::frmARR &record) {
        EXPECT_EQ(textOf(record, "txtHospNum"), a.second);
        messages.expectStartingWith(QString(), kVerify, Answer::Yes);
        expectSaved(record, QStringLiteral("12/31/2026"));
        click(record, "cmdSave");
        return int(QDialog::Accepted);
    });
    arr->open(window);
    // A save in the record refreshes the window once.
    EXPECT_EQ(window.refreshed, 1);
}

TEST_F(Arr, AfterASaveTheSortedFinderKeepsTheSameAdmissionSelected)
{
    // A current service in-patient, classified, so that the record opens without a question.
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'S' AND p.DcrDate IS NULL AND p.BillingDate IS NULL"));
    hospital.classify(a, QStringLiteral("26-9700"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    shell::modMain mod(ctx);
    shell::mdiZEB window(ctx, mod);
    window.registerCommands(assessment::commands(ctx));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *list = control<QTableView>(*window.finder(), "lvwSearchPatient");
    ui::ResultModel *model = window.finder()->model();
    // Sorted by last name, then the admission picked with the mouse.
    QHeaderView *header = list->horizontalHeader();
    // A click in section 3 of the header, 10 pixels in, sorts the finder by last name.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 10, header->height() / 2));
    ASSERT_EQ(model->sortColumn(), 3);
    int row = -1;
    // Finds the admission's row by its number in column 0. With -1 left, the assert below fails.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->text(r, 0) == a.first) row = r;
    ASSERT_GE(row, 0) << "the admission is among the current in-patients";
    // Scrolled into view first so that the visual rectangle clicked lies inside the viewport.
    list->scrollTo(model->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(row, 1)).center());
    ASSERT_EQ(ctx.finder.IDNUM, a.first);

    host.expect<assessment::frmARR>([&](assessment::frmARR &record) {
        messages.expectStartingWith(QString(), kVerify, Answer::Yes);
        expectSaved(record, QStringLiteral("12/31/2026"));
        click(record, "cmdSave");
        return int(QDialog::Accepted);
    });
    // Triggering the menu action runs the same path as the user's choice. The host then plays the
    // record and saves it.
    window.action(QStringLiteral("mnuARR"))->trigger();
    // The finder was refreshed; the same admission is selected and highlighted.
    auto *refreshed = control<QTableView>(*window.finder(), "lvwSearchPatient");
    EXPECT_EQ(ctx.finder.IDNUM, a.first);
    EXPECT_EQ(ctx.finder.HospNum, a.second);
    ASSERT_TRUE(refreshed->currentIndex().isValid());
    EXPECT_EQ(window.finder()->model()->text(refreshed->currentIndex().row(), 0), a.first);
    // The current row must also be selected, that is, highlighted and not only focused.
    EXPECT_TRUE(refreshed->selectionModel()->isRowSelected(refreshed->currentIndex().row(), {}));
}

} // namespace

// The assessment and referral record: opening for each kind of patient, the edit rules, and the
// save with its checks, its 22 arguments and its one transaction.
#include "../shell/ShellFixture.h"
#include "assessment/frmARR.h"
#include "reports/ReportRunner.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace zebtest;

namespace {

class Arr : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.exportFolder = out.path();
        ctx.reportRunner = std::make_unique<reports::ReportRunner>(reports::ReportEnvironment{recording.get(), ctx.templatesFolder, out.path(),
                                                                                              QStringLiteral("Zebonne General Hospital"), &messages, &host});
        recording->clearCommands();
    }
    // An in-patient admission matching a condition on the admission (p) and the patient (m).
    std::pair<QString, QString> admission(const QString &where)
    {
        db::Recordset rs = hospital.store.conn().open(QStringLiteral("SELECT TOP 1 p.IdNum, p.HospNum FROM PATIENT_DATA..tbPatient2 p "
                                                                      "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum WHERE ") + where +
                                                       QStringLiteral(" ORDER BY p.IdNum"));
        EXPECT_FALSE(rs.eof()) << where.toStdString();
        return rs.eof() ? std::pair<QString, QString>() : std::pair{rs.field("IdNum").text(), rs.field("HospNum").text()};
    }
    std::unique_ptr<assessment::frmARR> open(const std::pair<QString, QString> &a)
    {
        auto f = std::make_unique<assessment::frmARR>(ctx);
        f->HospNum = a.second;
        f->IDNUM = a.first;
        f->load();
        return f;
    }
    QString one(const QString &sql) { return hospital.store.conn().open(sql).field(0).text(); }
    Hospital hospital;
    ScriptedMessages messages;
    TestHost host;
    QTemporaryDir out;
    LoggedOn user{hospital, host, messages};
    shell::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
};

TEST_F(Arr, OpeningAClassifiedPatientSendsTheCommandsAndFillsTheRecord)
{
    // Classify a service patient through the save procedure first, as the office would.
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9001','C1','Hemodialysis','02','first save','12/1/2026','12/31/2026','E0001','E0001','','','','0','','03','02','A','Y','01',''")
                                      .arg(a.second, a.first));
    recording->clearCommands();
    auto f = open(a);
    const QStringList expected = {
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
    ASSERT_GE(recording->commands().size(), std::size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(recording->commands()[std::size_t(i)], expected[i]);
    EXPECT_EQ(recording->commands().back(), QStringLiteral("Billing..sp_Pars_CheckCompany '%1'").arg(a.first));
    EXPECT_EQ(f->txtZEBNum->text(), QStringLiteral("26-9001"));
    EXPECT_EQ(f->lblCode->text(), QStringLiteral("C1"));
    EXPECT_TRUE(f->cboClassification->currentText().startsWith(QLatin1String("C1 -")));
    EXPECT_EQ(f->mskRange1->text(), QStringLiteral("12/31/2026"));
    EXPECT_TRUE(f->txtRemarks->toPlainText().endsWith(QStringLiteral(" ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))));
    EXPECT_TRUE(f->txtZEBNum->isReadOnly());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Arr, AnExpiredClassificationShowsTheStatusLine)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','24-9002','B','Hemodialysis','02','old','1/5/2024','12/31/2024','E0001','E0001','','','','0','','03','02','A','Y','01',''")
                                      .arg(a.second, a.first));
    auto f = open(a);
    EXPECT_TRUE(f->lblCode->text().isEmpty());
    EXPECT_TRUE(f->lblStatus->text().startsWith(QLatin1String("Classification has expired last ")));
    EXPECT_EQ(f->cboClassification->currentIndex(), -1);
}

TEST_F(Arr, APayPatientIsOfferedTheChangeToService)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'P' AND m.ZEBNum IS NULL AND m.ZEBDiscountExpiry IS NULL"));
    // No: the screen stays with its lists only, and the fund check does not run.
    messages.answers = {ui::Messages::Answer::No};
    auto f = open(a);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("PAY PATIENT: Does not have an intake sheet. \r\nWould you like to update patient type to SERVICE? "));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Change to Patient type to service before classifiying"));
    EXPECT_TRUE(f->txtLastName->text().isEmpty());
    EXPECT_FALSE(recording->commands().back().startsWith(QLatin1String("Billing..sp_Pars_CheckCompany")));
    EXPECT_EQ(one(QStringLiteral("SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("P"));

    // Yes: the admission becomes a service one and the case number can be typed.
    messages.shown.clear();
    messages.answers = {ui::Messages::Answer::Yes};
    f = open(a);
    EXPECT_EQ(one(QStringLiteral("SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("S"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Pay to Service Patient. Enter New ZEB Number and ZEB Classfication."));
    EXPECT_FALSE(f->txtZEBNum->isReadOnly());
    EXPECT_EQ(f->txtHospNum->text(), a.second);
}

TEST_F(Arr, SaveSendsTheTwentyTwoArgumentsAndRemovesTheDiscountLines)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9003','C2','Hemodialysis','02','first','12/1/2026','12/31/2026','E0001','E0001','','','','0','','03','02','A','Y','01',''")
                                      .arg(a.second, a.first));
    hospital.store.conn().execute(QStringLiteral("INSERT BILLING..tbBillDailyBill (IdNum, HospNum, RevenueID, Amount, DrCr, RefNum) VALUES ('%1', '%2', 'QF', 500, 'C', '26-9003')")
                                      .arg(a.first, a.second));
    auto f = open(a);
    f->txtRemarks->setPlainText(QStringLiteral("Mother's request"));
    f->txtNC->setText(QStringLiteral("1500"));
    f->chkPCSO->setChecked(true);
    f->optPCSO->button(1)->setChecked(true);
    f->mskRange1->setText(QStringLiteral("12/31/2028")); // two years ahead passes without a question
    messages.shown.clear();
    messages.answers = {ui::Messages::Answer::Yes};
    recording->clearCommands();
    f->cmdSave_Click();
    ASSERT_EQ(messages.shown.size(), 2u) << (messages.shown.empty() ? "" : messages.shown.back().text.toStdString());
    EXPECT_TRUE(messages.shown[0].text.startsWith(QLatin1String("***VERIFICATION***\r\n \r\n  PATIENT NAME: ")));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Clasification for %1, %2 saved.\r\n    HospNum : %3\r\n    Expriy Date : 12/31/2028 11:59 PM")
                                          .arg(f->txtLastName->text(), f->txtFirstName->text(), a.second));
    EXPECT_TRUE(f->savedFlag());
    const auto &cmds = recording->commands();
    QString save;
    for (const QString &c : cmds)
        if (c.startsWith(QLatin1String("ZEB..sp_ZEB_SaveAssessment_NEW'"))) save = c;
    EXPECT_EQ(save, QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9003','C2','Hemodialysis','02','Mother''s request','12/01/2026','12/31/2028',"
                                   "'E0001','E0001','1','','','1500','G','03','02','A','Y','01',''").arg(a.second, a.first));
    EXPECT_EQ(cmds.back(), QStringLiteral("DELETE   FROM BILLING..tbBillDailyBill WHERE revenueid = 'QF' and refNum = '26-9003' and IdNum = '%1'").arg(a.first));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RevenueID = 'QF' AND IdNum = '%1'").arg(a.first)), QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("SELECT Remarks FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("Mother's request"));
}

TEST_F(Arr, DateChecksDuplicateNumbersAndAFailureMidSave)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    const auto other = admission(QStringLiteral("m.ZEBNum IS NOT NULL"));
    const QString taken = one(QStringLiteral("SELECT ZEBNum FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(other.second));
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9004','C2','Hemodialysis','02','first','12/1/2026','12/31/2026','E0001','E0001','','','','0','','03','02','A','Y','01',''")
                                      .arg(a.second, a.first));
    hospital.store.conn().execute(QStringLiteral("INSERT BILLING..tbBillDailyBill (IdNum, HospNum, RevenueID, Amount, DrCr, RefNum) VALUES ('%1', '%2', 'QF', 500, 'C', '26-9004')")
                                      .arg(a.first, a.second));
    auto f = open(a);
    messages.shown.clear();

    // 1 January three years ahead asks; No stops before anything is sent.
    f->mskRange1->setText(QStringLiteral("01/01/2029"));
    messages.answers = {ui::Messages::Answer::No};
    recording->clearCommands();
    f->cmdSave_Click();
    EXPECT_TRUE(recording->commands().empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("The date you have entered is 2 years ahead of the current date or previous date.\r\nIs that valid?"));

    // A case number owned by another patient is refused and emptied.
    f->mskRange1->setText(QStringLiteral("12/31/2026"));
    f->txtZEBNum->setText(taken);
    messages.answers = {ui::Messages::Answer::Yes};
    f->cmdSave_Click();
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("The CaseNumber already exists. \r\nIt is owned by ")));
    EXPECT_TRUE(f->txtZEBNum->text().isEmpty());
    EXPECT_EQ(ctx.gConnection->transactionDepth(), 0);

    // A failure after the save procedure undoes the classification too.
    f->txtZEBNum->setText(QStringLiteral("26-9004"));
    f->cboClassification->setCurrentIndex(f->cboClassification->findText(QStringLiteral("D"), Qt::MatchStartsWith));
    recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("DELETE   FROM BILLING..tbBillDailyBill")); },
                        db::Error{1205, QStringLiteral("test"), QStringLiteral(" Transaction was deadlocked.")});
    messages.answers = {ui::Messages::Answer::Yes};
    f->cmdSave_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Data Not Successfully Saved. Transaction was deadlocked."));
    EXPECT_FALSE(f->savedFlag());
    EXPECT_EQ(one(QStringLiteral("SELECT ZEBClassification FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second)), QStringLiteral("C2"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RevenueID = 'QF' AND IdNum = '%1'").arg(a.first)), QStringLiteral("1"));

    // Special keeps the discount lines.
    f->chkSpecial->setChecked(true);
    messages.answers = {ui::Messages::Answer::Yes};
    recording->clearCommands();
    f->cmdSave_Click();
    EXPECT_TRUE(f->savedFlag());
    EXPECT_FALSE(recording->commands().back().startsWith(QLatin1String("DELETE")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RevenueID = 'QF' AND IdNum = '%1'").arg(a.first)), QStringLiteral("1"));
}

TEST_F(Arr, EditRules)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9005','C1','Hemodialysis','02','x','12/1/2026','12/31/2026','E0001','E0001','','','','0','','03','02','A','Y','01','1.1.1|1.1.1|'")
                                      .arg(a.second, a.first));
    auto f = open(a);
    messages.shown.clear();
    // The counterpart box takes numbers only: letters are dropped one by one.
    f->txtNC->setText(QStringLiteral("12a"));
    EXPECT_EQ(f->txtNC->text(), QStringLiteral("12"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Can't accept non-numeric values."));
    // A service listed twice goes with one double-click, from the list and from what is saved.
    if (f->lstServices->count() == 2) {
        f->lstServices_DblClick(0);
        EXPECT_EQ(f->lstServices->count(), 0);
        EXPECT_TRUE(f->serviceCodes().isEmpty());
    }
    // A social worker who is not found still changes the code the save sends.
    f->pickWorker = [](const QString &) { return QStringLiteral("E9999"); };
    f->cmdSearch_Click();
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("MESSAGE"));
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Employee No Longer Exists."));
    EXPECT_EQ(f->workerCode(), QStringLiteral("E9999"));
    // Without a fund allocation the CDF button says so.
    f->cmdViewCDF_Click();
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Patient has no CDF Allocation"));
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("message"));
}

} // namespace

namespace {

TEST_F(Arr, NeverClassifiedServicePatientAndTheSaveArguments)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL AND m.ZEBDiscountExpiry IS NULL"));
    auto f = open(a);
    ASSERT_GE(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Notification"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Patient does not have an intake sheet."));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("No ZEB Number and Classification."));
    EXPECT_EQ(f->txtHospNum->text(), a.second);
    EXPECT_FALSE(f->txtZEBNum->isReadOnly());

    // A first classification with a category from the option group and each PCSO type.
    f->txtZEBNum->setText(QStringLiteral("26-9100"));
    f->cboClassification->setCurrentIndex(f->cboClassification->findText(QStringLiteral("D"), Qt::MatchStartsWith));
    f->mskIntake->setText(QStringLiteral("12/13/2026"));
    f->mskRange1->setText(QStringLiteral("12/31/2026"));
    f->optCategory->button(9)->setChecked(true);
    struct Case { int option; bool pcso; const char *type; };
    const Case cases[] = {{0, true, "E"}, {2, true, "C"}, {1, false, ""}};
    for (const Case &c : cases) {
        f->chkPCSO->setChecked(c.pcso);
        for (QAbstractButton *b : f->optPCSO->buttons()) b->setChecked(false);
        f->optPCSO->button(c.option)->setChecked(true);
        messages.answers = {ui::Messages::Answer::Yes};
        recording->clearCommands();
        f->cmdSave_Click();
        ASSERT_TRUE(f->savedFlag()) << messages.shown.back().text.toStdString();
        QStringList args;
        for (const QString &cmd : recording->commands())
            if (cmd.startsWith(QLatin1String("ZEB..sp_ZEB_SaveAssessment_NEW'"))) args = cmd.mid(31).chopped(1).split(QStringLiteral("','"));
        ASSERT_EQ(args.size(), 22);
        EXPECT_EQ(args[4], QStringLiteral("Renal Transplant Recipient"));
        EXPECT_EQ(args[5], QString());
        EXPECT_EQ(args[11], c.pcso ? QStringLiteral("1") : QString());
        EXPECT_EQ(args[14], QStringLiteral("0")); // an empty counterpart is sent as 0
        EXPECT_EQ(args[15], QString::fromLatin1(c.type));
    }
    EXPECT_EQ(one(QStringLiteral("SELECT ZEBNum FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second)), QStringLiteral("26-9100"));
}

TEST_F(Arr, YesToAFarExpiryGoesOnAndPrintingFollowsTheSave)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9200','C1','Hemodialysis','02','x','12/1/2026','12/31/2026','E0001','E0001','','','','0','','03','02','A','Y','01',''")
                                      .arg(a.second, a.first));
    auto f = open(a);
    // Save/Print refused at the verification, with no earlier save: nothing is printed.
    messages.answers = {ui::Messages::Answer::No};
    f->cmdPrint_Click();
    EXPECT_FALSE(ctx.reportRunner->current());
    EXPECT_TRUE(messages.shown.back().text.startsWith(QLatin1String("*VERIFICATION*\r\n")));
    // A far expiry: Yes goes on to the verification and the save.
    f->mskRange1->setText(QStringLiteral("01/01/2029"));
    messages.answers = {ui::Messages::Answer::Yes, ui::Messages::Answer::Yes};
    f->cmdSave_Click();
    EXPECT_TRUE(f->savedFlag());
    // After a save, Save/Print refused at the verification still prints, in the viewer.
    int viewers = 0;
    host.other = [&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Assessment and Referal report"));
        ++viewers;
        return int(QDialog::Accepted);
    };
    messages.answers = {ui::Messages::Answer::Yes, ui::Messages::Answer::No};
    f->cmdPrint_Click();
    EXPECT_EQ(viewers, 1);
    EXPECT_FALSE(ctx.reportRunner->current());
}

TEST_F(Arr, TheFundButtonOpensTheAllocationsOfTheRecord)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    // A company account under the admission number makes the button blink.
    hospital.store.conn().execute(QStringLiteral("INSERT BILLING..tbCompany (CompanyID, Company, Status) VALUES ('%1', 'SPONSOR OF THE PATIENT', 'A')").arg(a.first));
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-9300','C1','Hemodialysis','02','x','12/1/2026','12/31/2026','E0001','E0001','','','','0','','03','02','A','Y','01',''")
                                      .arg(a.second, a.first));
    auto f = open(a);
    ASSERT_TRUE(f->cdfBlinking());
    QString shownName;
    host.other = [&](QDialog &d) {
        shownName = d.findChild<QLineEdit *>(QStringLiteral("txtName"))->text();
        return int(QDialog::Accepted);
    };
    recording->clearCommands();
    f->cmdViewCDF_Click();
    EXPECT_EQ(recording->commands().back(), QStringLiteral("ZEB..sp_Pars_Load_Existing_CDF_Allocation '%1', 1").arg(a.second));
    EXPECT_EQ(shownName, f->txtFirstName->text() + QLatin1Char(',') + f->txtLastName->text());
}

} // namespace

namespace {

TEST_F(Arr, AFailedChangeToServiceIsReportedAndTheOpeningGoesOn)
{
    const auto a = admission(QStringLiteral("p.PatientClass = 'P' AND m.ZEBNum IS NULL AND m.ZEBDiscountExpiry IS NULL"));
    recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("ZEB..sp_ZEB_UpdatePatientClass '")); },
                        db::Error{50000, QStringLiteral("test"), QStringLiteral(" The class history could not be written.")});
    messages.answers = {ui::Messages::Answer::Yes};
    auto f = open(a);
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].icon, ui::Messages::Icon::Critical);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Message"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Data Not Successfully Saved. The class history could not be written."));
    // What was written before the failure stays, and the record opens as after a Yes.
    EXPECT_EQ(one(QStringLiteral("SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("S"));
    EXPECT_EQ(f->txtHospNum->text(), a.second);
}

} // namespace

// Classification maintenance: the percentage rule, the class editor with its history, the
// classification scheme, the case-number screens, the global update and the ARR reprint.
#include "../shell/ShellFixture.h"
#include "assessment/Screens.h"
#include "assessment/frmClassificationScheme.h"
#include "assessment/frmDeleteZEBNum.h"
#include "assessment/frmEditClass.h"
#include "assessment/frmEditZEBNumber.h"
#include "assessment/frmGlobalClassificationUpdate.h"
#include "assessment/frmReprintARR.h"
#include "core/Percentages.h"
#include "reports/ReportRunner.h"
#include "reports/frmReportViewer.h"
#include "services/frmDeletePassword.h"
#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using Answer = ui::Messages::Answer;

namespace {

// Each case gives a mode, the typed text, the text ShowPercent should return and the rate it
// should leave in decPercent. Up and Down step by one point within 0..100: "50%" Up gives "51%"
// and 0.51, while "0%" Down and "100%" Up stay put. None only adds a missing sign, so "50" becomes
// "50%". Empty or unreadable text counts as zero, and the result then has no sign: Up gives "1"
// and 0.01.
TEST(Percentages, ShowPercentStepsAndReadsAsTheOfficeMeansIt)
{
    // One row of the table: mode and text go in, shown and rate are what ShowPercent must produce.
    struct Case {
        const char *mode;
        const char *text;
        const char *shown;
        double rate;
    };
    const Case cases[] = {
        {"Up", "50%", "51%", 0.51},      {"Down", "5%", "4%", 0.04}, {"Down", "0%", "0%", 0},     {"Up", "100%", "100%", 1},
        {"Up", "", "1", 0.01},           {"Down", "", "0", 0},       {"None", "50%", "50%", 0.5}, {"None", "50", "50%", 0.5},
        {"Up", "12.5%", "13.5%", 0.135}, {"None", "100", "100%", 1}, {"Down", "7", "6%", 0.06},   {"Up", "abc", "1", 0.01},
    };
    // A fresh clsPercentages for each case, so a rate left by one case cannot pass into the next.
    for (const Case &c : cases) {
        core::clsPercentages p;
        EXPECT_EQ(p.ShowPercent(QString::fromLatin1(c.mode), QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.mode << " " << c.text;
        EXPECT_DOUBLE_EQ(p.decPercent, c.rate) << c.mode << " " << c.text;
    }
    // Presetting 0.3 shows that an unknown mode returns empty text and leaves decPercent
    // unchanged.
    core::clsPercentages p;
    p.decPercent = 0.3;
    EXPECT_TRUE(p.ShowPercent(QStringLiteral("Sideways"), QStringLiteral("50%")).isEmpty());
    EXPECT_DOUBLE_EQ(p.decPercent, 0.3);
}

// nextType returns "A" plus one more than the highest number among the codes, and "A1" for an
// empty list.
TEST(Percentages, ANewSchemeTypeIsNeverOneInUse)
{
    EXPECT_EQ(assessment::frmClassificationScheme::nextType({}), QStringLiteral("A1"));
    // Whatever the top row's code ends in (a letter, or a digit naming a type in use).
    EXPECT_EQ(assessment::frmClassificationScheme::nextType({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A6"), QStringLiteral("A3")}),
              QStringLiteral("A7"));
    // Numbers are compared as numbers: "A10" beats "A9", and the code "X" without a number does
    // not change the result.
    EXPECT_EQ(assessment::frmClassificationScheme::nextType({QStringLiteral("A9"), QStringLiteral("A10"), QStringLiteral("X")}),
              QStringLiteral("A11"));
}

// Double-clicks a row as the user does.
void doubleClickRow(QTableView *grid, int row)
{
    // Scrolling first makes visualRect give a point inside the viewport; an off-screen row's
    // rectangle would miss it.
    grid->scrollTo(grid->model()->index(row, 1));
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    // The single click comes first so the row is current before the double-click, as after a
    // user's first click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Each test gets its own Hospital, scripted message boxes, a host that runs modal dialogs through
// queued handlers, an output folder and employee E0002 logged on. Members are built in declaration
// order, so user must follow hospital, host and messages, and the references ctx and recording
// must follow user.
class Maintenance : public ::testing::Test {
protected:
    // Reports go through the recording connection, the scripted messages and the host, with output
    // in the temporary folder.
    void SetUp() override
    {
        ctx.services.reports = std::make_shared<reports::ReportRunner>(
            reports::ReportEnvironment{recording.get(), ctx.workstation.templatesFolder, out.path(), QString(), &messages, &host, {}});
        // Clearing the log here means each test sees only the commands its own actions send.
        recording->clearCommands();
    }
    // Returns empty text when nothing was recorded, so a comparison fails instead of calling
    // back() on an empty list.
    QString lastCommand() const { return recording->commands().empty() ? QString() : recording->commands().back(); }
    // In the admission pair, first is the IdNum and second the HospNum, as the queries below use
    // them.
    void pickAdmission(const std::pair<QString, QString> &a)
    {
        user.pick(a);
        ctx.finder.PatientName = QStringLiteral("PATIENT, TEST");
        // ISNULL makes ZEBID an empty string for a patient without a case number.
        ctx.finder.ZEBID = hospital.one(QStringLiteral("SELECT ISNULL(ZEBNum, '') FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second));
    }
    // Plays the supervisor at the authorisation dialog.
    void authorise(const QString &typed)
    {
        // Queued for the next frmDeletePassword the host runs. The handler types the code and
        // password, presses Enter and returns the dialog's result code to the caller.
        host.expect<services::frmDeletePassword>([typed](services::frmDeletePassword &d) {
            d.show();
            typeInto(d, "txtPassword", typed);
            click(d, "cmdEnter");
            return d.result();
        });
    }

    Hospital hospital;
    ScriptedMessages messages;
    TestHost host;
    QTemporaryDir out;
    // Logs on as employee E0002, whose code later appears as the user in saved records.
    LoggedOn user{hospital, host, messages, QStringLiteral("E0002"), QStringLiteral("super-2026")};
    context::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
};

// A pay patient ('P') with no case number is chosen so that the first change to service is
// allowed.
TEST_F(Maintenance, TheClassEditorSavesServiceAndRefusesPayForAClassifiedPatient)
{
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'P' AND m.ZEBNum IS NULL"));
    pickAdmission(a);
    assessment::frmEditClass editor(ctx);
    // load reads only the first letter of the class, so optClass0 stands for 'P'.
    editor.load();
    EXPECT_EQ(recording->commands().back(),
              QStringLiteral("SELECT left(isnull(PatientClass,''),1) [PatientClass] FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first));
    EXPECT_TRUE(control<QRadioButton>(editor, "optClass0")->isChecked());
    EXPECT_EQ(textOf(editor, "txtHospNo"), a.second);
    click(editor, "optClass1");
    messages.expect(Icon::Information, QString(), QStringLiteral("Record Updated"));
    click(editor, "cmdSave");
    // optClass1 saves as 'S' together with the logged-on employee's code.
    EXPECT_EQ(lastCommand(), QStringLiteral("ZEB..sp_ZEB_UpdatePatientClass '%1','S','E0002'").arg(a.first));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("S"));

    // Back to pay is refused while the patient holds a classification; nothing is sent.
    hospital.classify(a, QStringLiteral("26-8001"), QStringLiteral("C2"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    // A new editor, so load reads the class after classify gave the patient C2.
    assessment::frmEditClass again(ctx);
    again.load();
    EXPECT_TRUE(control<QRadioButton>(again, "optClass1")->isChecked());
    click(again, "optClass0");
    // Cleared just before Save, so the count checked below covers only the refused save.
    recording->clearCommands();
    messages.expectStartingWith(
        QStringLiteral("Message"),
        QStringLiteral(
            "You cannot Change the classification to Service \r\n because the patient has an existing classification of C2\r\n which will expire on 12/31/2026"));
    messages.expectIcon(Icon::Exclamation);
    click(again, "cmdSave");
    EXPECT_EQ(recording->commands().size(), 1u); // the master record's query only
    // The refusal leaves the user's choice on screen rather than switching the button back.
    EXPECT_TRUE(control<QRadioButton>(again, "optClass0")->isChecked());
}

TEST_F(Maintenance, TheLatestHistoryEntryIsDeletedWithAReasonByASupervisor)
{
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'P' AND m.ZEBNum IS NULL"));
    // Written straight to the store, outside the recording, so exactly one history row exists
    // before the editor opens.
    hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_UpdatePatientClass '%1','S','E0001'").arg(a.first));
    pickAdmission(a);
    assessment::frmEditClass editor(ctx);
    editor.load();
    // The history panel stays hidden until cmdPrev asks for it.
    EXPECT_FALSE(editor.historyShown());
    click(editor, "cmdPrev");
    EXPECT_TRUE(editor.historyShown());
    EXPECT_EQ(lastCommand(), QStringLiteral("ZEB..sp_ZEB_GetPatClassHistory '%1'").arg(a.first));
    auto *grid = control<QTableView>(editor, "grdClassHistory");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // Column 2 of the history grid holds the class.
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Class"));

    // A reason of five letters within blanks is refused.
    authorise(QStringLiteral("E0002super-2026"));
    messages.expectInput(QStringLiteral("Update Record"), QStringLiteral("Enter Reason for deleting the Class History: "),
                         QStringLiteral("  wrong  "));
    messages.expect(
        Icon::Critical, QString(),
        QStringLiteral("Deletion Unsuccessful. \r\nYou must have a reason for deleting the record. \r\nHwag ka na po mahiya. tell us your reason."));
    // F10 on the grid starts the whole chain: authorisation, then the reason prompt. "  wrong  "
    // trims to five letters and is refused, so the row stays.
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_EQ(grid->model()->rowCount(), 1);

    // A wrong password: no deletion.
    authorise(QStringLiteral("E0002nope"));
    // A wrong password brings two messages in turn. No reason prompt is queued, so the chain stops
    // there.
    messages.expect(Icon::Information, QString(), QStringLiteral("Password not valid!"));
    messages.expect(Icon::Information, QString(), QStringLiteral("Unauthorized User."));
    QTest::keyClick(grid, Qt::Key_F10);

    // Six letters: the one row goes.
    authorise(QStringLiteral("E0002super-2026"));
    messages.expectInput(QStringLiteral("Update Record"), QStringLiteral("Enter Reason for deleting the Class History: "),
                         QStringLiteral("wrong entry"));
    messages.expect(Icon::Information, QString(), QStringLiteral("Record Successfully deleted."));
    // Cleared so the scan below sees only commands from this deletion.
    recording->clearCommands();
    QTest::keyClick(grid, Qt::Key_F10);
    // The deletion is searched for rather than taken as the last command, because other commands
    // follow it.
    QString deletion;
    for (const QString &c : recording->commands())
        if (c.startsWith(QLatin1String("sp_ZEB_SavePatClassHistory_Deletion"))) deletion = c;
    // The command carries the IdNum, the class 'S' and the reason. The value between the reason
    // and the final E0002 is not checked.
    EXPECT_TRUE(deletion.startsWith(QStringLiteral("sp_ZEB_SavePatClassHistory_Deletion '%1','S','wrong entry','").arg(a.first)))
        << deletion.toStdString();
    EXPECT_TRUE(deletion.endsWith(QStringLiteral("','E0002'")));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // The history row is removed, and the reason is kept in the separate deletion table.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBPatClassHistory WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("0"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Reason FROM ZEB..tbZEBPatClassHistoryDeletion WHERE IdNum = '%1'").arg(a.first)),
              QStringLiteral("wrong entry"));
    // cmdBack hides the history again.
    click(editor, "cmdBack");
    EXPECT_FALSE(editor.historyShown());
}

TEST_F(Maintenance, TheSchemeEditorStepsTypesAndSavesFifteenValues)
{
    assessment::frmClassificationScheme scheme(ctx);
    scheme.show();
    // The window must be exposed so the grid has geometry for doubleClickRow and focus can be
    // checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scheme));
    scheme.load();
    expectEveryInputNamed(scheme);
    expectUniqueMnemonics(scheme);
    auto *grid = control<QTableView>(scheme, "GridClassification");
    ASSERT_GT(grid->model()->rowCount(), 3);
    // Column 15 holds the type read below, and it is hidden like column 8.
    EXPECT_TRUE(grid->isColumnHidden(8));
    EXPECT_TRUE(grid->isColumnHidden(15));
    // The code box is enabled only for a new class.
    EXPECT_FALSE(control<QLineEdit>(scheme, "txtCode")->isEnabled());

    // Choose the row of code C2 and edit its out-patient procedures with the arrows.
    int row = -1;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == QLatin1String("C2")) row = r;
    ASSERT_GE(row, 0);
    const QString type = grid->model()->index(row, 15).data().toString();
    // The double-click loads the row, and the current type becomes that row's column 15.
    doubleClickRow(grid, row);
    EXPECT_EQ(scheme.currentType(), type);
    // Save stays disabled until Edit, and Edit disables New so the two modes cannot mix.
    EXPECT_FALSE(control<QPushButton>(scheme, "fltSave")->isEnabled());
    const QString before = textOf(scheme, "txtProcPercentO");
    click(scheme, "fltEdit");
    EXPECT_FALSE(control<QPushButton>(scheme, "fltNew")->isEnabled());
    // UpDown1Up0 steps txtProcPercentO up one point, capped at 100: "50%" becomes "51%", and
    // "100%" stays "100%".
    click(scheme, "UpDown1Up0");
    double percent = 0;
    ASSERT_TRUE(core::clsPercentages::readPercent(before, &percent));
    EXPECT_EQ(textOf(scheme, "txtProcPercentO"), core::formatShortest(std::min(percent + 1, 100.0)) + QLatin1Char('%'));
    // The room typed as 0 and confirmed with Enter becomes 0%: a free room.
    typeInto(scheme, "txtRoomPercentI", QStringLiteral("0"));
    QTest::keyClick(control(scheme, "txtRoomPercentI"), Qt::Key_Return);
    EXPECT_EQ(textOf(scheme, "txtRoomPercentI"), QStringLiteral("0%"));
    // Enter also writes the rate into the matching value box, here 0.
    EXPECT_EQ(textOf(scheme, "txtRoomI"), QStringLiteral("0"));
    EXPECT_TRUE(control(scheme, "txtProcPercentI")->hasFocus()); // Enter moves on
    // A letter is refused, then the box is empty.
    typeInto(scheme, "txtProcPercentI", QStringLiteral("x"));
    // A letter brings two messages, and after them the box is empty.
    messages.expect(Icon::None, QString(), QStringLiteral("Please enter numeric values only."));
    messages.expect(Icon::Exclamation, QString(), QStringLiteral("Invalid Entry"));
    QTest::keyClick(control(scheme, "txtProcPercentI"), Qt::Key_Return);
    typeInto(scheme, "txtProcPercentI", QStringLiteral("60"));
    QTest::keyClick(control(scheme, "txtProcPercentI"), Qt::Key_Return);
    // Enter turns the percentage into a rate: 60 becomes 0.6.
    EXPECT_EQ(textOf(scheme, "txtProceduresI"), QStringLiteral("0.6"));
    // Overtyped without Enter: the rate saved is the percentage the remark names.
    control<QLineEdit>(scheme, "txtMedsPercentI")->clear();
    typeInto(scheme, "txtMedsPercentI", QStringLiteral("45"));

    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Classification Scheme Updated."));
    recording->clearCommands();
    click(scheme, "fltSave");
    ASSERT_GE(recording->commands().size(), 2u);
    // Ahead of the update comes the claim built by claimCommand for SCHEME and this type.
    EXPECT_EQ(recording->commands()[0], claimCommand(QStringLiteral("SCHEME"), type, 0, QStringLiteral("E0002")));
    const QString save = recording->commands()[1];
    // The update starts with the type, the code and the procedures rate, in that order.
    EXPECT_TRUE(save.startsWith(QStringLiteral("ZEB..sp_ZEB_UpdateClassificationScheme '%1','C2','0.6',").arg(type))) << save.toStdString();
    EXPECT_TRUE(save.contains(QStringLiteral("'60% on Procedures; ") + textOf(scheme, "txtMedsPercentI"))
                || save.contains(QStringLiteral("'60% on Procedures; ")));
    // A 0% room appears in the remark as "Free Room".
    EXPECT_TRUE(save.contains(QStringLiteral(" on Meds/Supplies; Free Room','"))) << save.toStdString();
    // Exactly fifteen "','" separators, so no value is added or dropped.
    EXPECT_EQ(save.count(QStringLiteral("','")), 15);
    EXPECT_TRUE(save.endsWith(QStringLiteral("','E0002'"))) << save.toStdString(); // the logged-on employee
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Procedures FROM ZEB..tbZEBClassification WHERE Type = '%1'").arg(type)), QStringLiteral("0.6"));
    // The overtyped 45 is stored as 0.45, and the remark is built from the three percentages.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Medicines FROM ZEB..tbZEBClassification WHERE Type = '%1'").arg(type)), QStringLiteral("0.45"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT IPD FROM ZEB..tbZEBClassification WHERE Type = '%1'").arg(type)),
              QStringLiteral("60% on Procedures; 45% on Meds/Supplies; Free Room"));
    // After saving, the grid reloads, so the load procedure is the last command.
    EXPECT_EQ(lastCommand(), QStringLiteral("ZEB..sp_ZEB_LoadClassification"));
    EXPECT_FALSE(control<QLineEdit>(scheme, "txtCode")->isEnabled());

    // New: a type no row has, then the save adds the class.
    const int rows = grid->model()->rowCount();
    click(scheme, "fltNew");
    EXPECT_EQ(scheme.currentType(), QStringLiteral("A%1").arg(rows + 1));
    EXPECT_TRUE(textOf(scheme, "txtCode").isEmpty());
    typeInto(scheme, "txtCode", QStringLiteral("e"));
    // The code is upper-cased as it is typed.
    EXPECT_EQ(textOf(scheme, "txtCode"), QStringLiteral("E"));
    EXPECT_FALSE(control<QPushButton>(scheme, "fltNew")->isEnabled());
    typeInto(scheme, "txtClassification", QStringLiteral("Emergency Relief"));
    // Every percentage box gets 100 and is confirmed with Enter, so each value box is filled from
    // it.
    for (const char *box : {"txtProcPercentO", "txtMedsPercentO", "txtRoomPercentI", "txtProcPercentI", "txtMedsPercentI"}) {
        typeInto(scheme, box, QStringLiteral("100"));
        QTest::keyClick(control(scheme, box), Qt::Key_Return);
    }
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Classification Scheme Updated."));
    click(scheme, "fltSave");
    EXPECT_EQ(grid->model()->rowCount(), rows + 1);
    // Code and ModifiedBy are joined with '|' to check both in one query, and ModifiedBy is the
    // logged-on employee.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Code + '|' + ModifiedBy FROM ZEB..tbZEBClassification WHERE Type = 'A%1'").arg(rows + 1)),
              QStringLiteral("E|E0002"));

    // Delete the new class: asked first, and No (the default) keeps it.
    doubleClickRow(grid, rows);
    const QString question = QStringLiteral("Delete classification E (Emergency Relief)?");
    messages.expect(Icon::Question, QStringLiteral("Message"), question, Answer::No);
    click(scheme, "fltDelete");
    // The question offers Yes and No with No as the default.
    EXPECT_EQ(messages.shown.back().buttons, ui::Messages::Buttons::YesNoDefaultNo);
    EXPECT_EQ(grid->model()->rowCount(), rows + 1);
    messages.expect(Icon::Question, QStringLiteral("Message"), question, Answer::Yes);
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Classification code deleted."));
    recording->clearCommands();
    click(scheme, "fltDelete");
    // Order on Yes: first the holder count for code E, then a claim with 1 instead of 0, then the
    // delete procedure.
    ASSERT_GE(recording->commands().size(), 3u);
    EXPECT_EQ(recording->commands()[0], QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE ZEBClassification = 'E'"));
    EXPECT_EQ(recording->commands()[1], claimCommand(QStringLiteral("SCHEME"), QStringLiteral("A%1").arg(rows + 1), 1, QStringLiteral("E0002")));
    EXPECT_EQ(recording->commands()[2], QStringLiteral("ZEB..sp_ZEB_DeleteClassification 'A%1'").arg(rows + 1));
    EXPECT_EQ(grid->model()->rowCount(), rows);

    // A class patients hold is refused before anything is asked or deleted; Cancel leaves
    // nothing chosen to delete.
    hospital.store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET ZEBClassification = 'C2' WHERE HospNum IN "
                                                 "(SELECT TOP 2 HospNum FROM PATIENT_DATA..tbMaster ORDER BY HospNum)"));
    // Read back rather than assumed to be 2, since other patients may already hold C2.
    const QString holders = hospital.one(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE ZEBClassification = 'C2'"));
    doubleClickRow(grid, row);
    messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                    QStringLiteral("Classification C2 is held by %1 patients; it cannot be deleted.").arg(holders));
    // Only the exclamation is queued, so the refusal comes before any question and no delete is
    // sent.
    click(scheme, "fltDelete");
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBClassification WHERE Code = 'C2'")), QStringLiteral("1"));
    // Cancel drops the chosen row, which leaves Delete disabled.
    click(scheme, "fltCancel");
    EXPECT_FALSE(control<QPushButton>(scheme, "fltDelete")->isEnabled());
}

TEST_F(Maintenance, CaseNumbersAreEditedAndFreedOnlyWithoutAClassification)
{
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    // classify gives the patient both a case number and class C1, so load has a current number to
    // show.
    hospital.classify(a, QStringLiteral("26-8100"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    pickAdmission(a);
    assessment::frmEditZEBNumber editor(ctx);
    editor.load();
    EXPECT_EQ(textOf(editor, "txtZEBno"), QStringLiteral("26-8100"));
    // An empty new number is refused before any command is sent.
    messages.expect(Icon::Exclamation, QStringLiteral("Message"), QStringLiteral("Enter the new ZEB number first."));
    recording->clearCommands();
    click(editor, "cmdUpdate");
    EXPECT_TRUE(recording->commands().empty());
    typeInto(editor, "txtNewZEBNo", QStringLiteral("26-8101"));
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Records Successfully Updated"));
    click(editor, "cmdUpdate");
    // The arguments are the HospNum, the new number and the session's employee code.
    EXPECT_EQ(lastCommand(), QStringLiteral("ZEB..sp_ZEB_UpdateZEBNumber '%1','26-8101','%2'").arg(a.second, ctx.session.gEmployeeCode));
    // The change log records who made the change, and the master record carries the new number.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT UserID FROM ZEB..tbZEBNumberChangeLog WHERE HospNum = '%1' AND NewZEBNum = '26-8101'").arg(a.second)),
              ctx.session.gEmployeeCode);
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT ZEBNum FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second)),
              QStringLiteral("26-8101"));

    // The deletion: a number that no patient carries does nothing; one with a classification
    // is refused with its expiry.
    assessment::frmDeleteZEBNum deletion(ctx);
    // The number box hides what is typed.
    EXPECT_EQ(control<QLineEdit>(deletion, "txtZEBNum")->echoMode(), QLineEdit::Password);
    // No message is queued for an unknown number, and the form takes no further step with it.
    typeInto(deletion, "txtZEBNum", QStringLiteral("99-9999"));
    click(deletion, "cmdDelete");
    typeInto(deletion, "txtZEBNum", QStringLiteral("26-8101"));
    messages.expectStartingWith(
        QStringLiteral("Message"),
        QStringLiteral("Unable to delete the ZEBNumber. \r\n The patient has an existing classification of C1\r\n which will expire on 12/31/2026"));
    click(deletion, "cmdDelete");
    // Without its classification the number is freed.
    hospital.store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET ZEBClassification = NULL WHERE HospNum = '%1'").arg(a.second));
    messages.expect(Icon::None, QString(), QStringLiteral("ZEB Number Successfully deleted."));
    click(deletion, "cmdDelete");
    // Freeing sends sp_ZEB_ChangeZEBNumber with the number and the logged-on employee.
    EXPECT_EQ(lastCommand(), QStringLiteral("ZEB..sp_ZEB_ChangeZEBNumber '26-8101','E0002'"));
}

TEST_F(Maintenance, TheGlobalUpdateRunsBothProceduresInTheBackground)
{
    assessment::frmGlobalClassificationUpdate update(ctx);
    std::shared_ptr<db::RecordingConnection> background;
    // The form opens its background connection through this hook. Each call wraps a new recording
    // connection, so each run's commands can be inspected on their own.
    update.openConnection = [&] {
        background = std::make_shared<db::RecordingConnection>(db::openConnection(hospital.store.path()));
        return background;
    };
    update.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&update));
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(update, "cmdClose")); // a keypress on opening runs nothing
    // finished carries an error text as its first argument, empty on success.
    QSignalSpy finished(&update, &assessment::frmGlobalClassificationUpdate::finished);
    EXPECT_FALSE(control<QLabel>(update, "lblStatus")->isVisible());
    const QString question = QStringLiteral("Update the classification of every patient now? Classifications that have expired or whose code is "
                                            "no longer in the scheme are cleared.");
    // No runs nothing: no connection is opened and nothing is left running.
    messages.expect(Icon::Question, QStringLiteral("Message"), question, Answer::No);
    click(update, "cmdUpdate");
    EXPECT_EQ(messages.shown.back().buttons, ui::Messages::Buttons::YesNoDefaultNo);
    EXPECT_EQ(background, nullptr);
    EXPECT_FALSE(update.running());
    // The first run clears the expired classifications and says how many; the second finds none.
    const QString held = QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE ISNULL(ZEBClassification, '') <> ''");
    const int before = hospital.one(held).toInt();
    for (int run = 1; run <= 2; ++run) {
        messages.expect(Icon::Question, QStringLiteral("Message"), question, Answer::Yes);
        messages.expectStartingWith(QStringLiteral("Message"), QStringLiteral("The classifications are updated; "));
        click(update, "cmdUpdate");
        // While the work runs, the status label shows the wait text. It is hidden again when the
        // run finishes.
        EXPECT_TRUE(control<QLabel>(update, "lblStatus")->isVisible());
        EXPECT_EQ(control<QLabel>(update, "lblStatus")->text(), QStringLiteral("Updating Tables. Please Wait..."));
        // The procedures run in the background, so the test waits up to 20 seconds for finished.
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_EQ(finished.last().at(0).toString(), QString());
        // Exactly two commands per run, in this order. This holds because each run opens a new
        // connection.
        EXPECT_EQ(background->commands(),
                  (std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_GlobalClassificationUpdate"), QStringLiteral("ZEB..sp_ZEB_GlobalMasterUpdate")}));
        EXPECT_FALSE(control<QLabel>(update, "lblStatus")->isVisible());
        // cleared is measured against the count from before the first run, so it is cumulative.
        // Run 2 expects the "none" wording regardless.
        const int cleared = before - hospital.one(held).toInt();
        const QString said = messages.shown.back().text;
        // The wording follows the count: 0 gives the "no patient's" text, 1 the singular, and more
        // the plural with the number, so 3 gives "; 3 patients' classifications were cleared".
        if (run == 2 || cleared == 0)
            EXPECT_EQ(said, QStringLiteral("The classifications are updated; no patient's classification had to be cleared."));
        else if (cleared == 1) EXPECT_TRUE(said.contains(QStringLiteral("; 1 patient's classification was cleared"))) << said.toStdString();
        else EXPECT_TRUE(said.contains(QStringLiteral("; %1 patients' classifications were cleared").arg(cleared))) << said.toStdString();
    }
}

TEST_F(Maintenance, TheReprintFindsRecordsAndPrintsTheChosenOne)
{
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    hospital.classify(a, QStringLiteral("26-8200"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    assessment::frmReprintARR reprint(ctx);
    typeInto(reprint, "txtSearch", QStringLiteral("26-8200"));
    // Enter in the search box runs the reprint query for the number typed.
    QTest::keyClick(control(reprint, "txtSearch"), Qt::Key_Return);
    EXPECT_EQ(lastCommand(), QStringLiteral("ZEB..sp_ZEB_ReprintARR '26-8200'"));
    auto *grid = control<QTableView>(reprint, "GridAssessment");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_TRUE(grid->isColumnHidden(10));
    // The click signal is emitted directly on column 3 of the only row, which chooses that record.
    emit grid->clicked(grid->model()->index(0, 3));
    QStringList printed;
    // The viewer's title is recorded, and accepting it stands for a finished print.
    host.expect<QDialog>([&](QDialog &viewer) {
        printed << viewer.windowTitle();
        return int(QDialog::Accepted);
    });
    click(reprint, "btnPrint");
    EXPECT_EQ(printed, QStringList{QStringLiteral("Assessment and Referal report")});
    // The reprint form hides itself after printing.
    EXPECT_FALSE(reprint.isVisible());
}

TEST_F(Maintenance, TheMenuEntriesOpenTheirScreens)
{
    const context::Commands commands = assessment::commands(ctx);
    QStringList names;
    // Every listed action name is collected so each menu entry can be checked.
    for (const context::Command &c : commands) names << c.action;
    for (const char *name :
         {"mnuEditPatClass", "mnuEditZEBNo", "mnuDeleZEBNum", "mnuClassificationScheme", "mnuGlobalClassificationUpdate", "mnuRePrintARR"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    TestWindow window;
    // Opens every command whose action matches, with the test window as parent.
    auto run = [&](const char *name) {
        for (const context::Command &c : commands)
            if (c.action == QLatin1String(name)) c.open(window);
    };
    // "Delete ZEB Number" opens the deletion only after the authorisation.
    authorise(QStringLiteral("E0002super-2026"));
    // The deletion form is rejected at once; it is expected only after the queued authorisation.
    host.expect<assessment::frmDeleteZEBNum>([](assessment::frmDeleteZEBNum &) { return int(QDialog::Rejected); });
    run("mnuDeleZEBNum");
    // "Re-Print ARR" without a selected patient opens the search.
    ctx.finder.HospNum.clear();
    host.expect<assessment::frmReprintARR>([](assessment::frmReprintARR &) { return int(QDialog::Rejected); });
    run("mnuRePrintARR");
    // With one, it prints the patient's record straight away.
    const auto a = hospital.admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL"));
    hospital.classify(a, QStringLiteral("26-8300"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    pickAdmission(a);
    host.expect<QDialog>([](QDialog &viewer) {
        EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Assessment and Referal report"));
        return int(QDialog::Accepted);
    });
    // Cleared so the first command is the one this menu entry sends.
    recording->clearCommands();
    run("mnuRePrintARR");
    ASSERT_FALSE(recording->commands().empty());
    // Printing starts with the reprint query for the picked patient's HospNum.
    EXPECT_EQ(recording->commands().front(), QStringLiteral("ZEB..sp_ZEB_ReprintARR '%1'").arg(a.second));
    // A later record of another admission, signed by someone else, is not the one printed.
    hospital.store.conn().execute(
        QStringLiteral("INSERT INTO ZEB..tbZEBAssessment (HospNum, IdNum, ZEBNum, ZEBClassification, AssessDate, ZEBW, UserID) "
                       "VALUES ('%1', 'LATER-1', '26-8300', 'C2', '12/13/2026 23:00', 'E0002', 'E0002')")
            .arg(a.second));
    std::vector<QVariant> values;
    host.expect<reports::frmReportViewer>([&](reports::frmReportViewer &viewer) {
        // The report's values are copied while the viewer is open, and stay empty if it has no
        // report.
        if (viewer.report()) values = viewer.report()->values;
        return int(QDialog::Accepted);
    });
    run("mnuRePrintARR");
    ASSERT_GE(values.size(), 4u);
    // Positions 2 and 3 must hold the values of the classified admission, not of the inserted row.
    EXPECT_EQ(values[2].toString(), QStringLiteral("SANTIAGO, MARICEL"));
    EXPECT_EQ(values[3].toString(), QStringLiteral("0031547"));
}

} // namespace

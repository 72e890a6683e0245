// The main window's commands and the patient finder: exact command texts, messages, typing
// rules and the selection the other screens read.
#include "ShellFixture.h"
#include "reports/Catalogue.h"
#include "shell/frmListPatient.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include <QAbstractItemModelTester>
#include <QAction>
#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace zebtest;

namespace {

// Member order matters here. The messages and host come before `user`, which logs on with them.
// `ctx` and `recording` are references into `user`. SetUp then builds the window on that logged-on
// context.
class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        // modMain is made first because the window takes it. The log-on's recorded commands are
        // cleared here, so the first test sees only the commands the window sends when it opens.
        mod = std::make_unique<shell::modMain>(ctx);
        recording->clearCommands();
        window = std::make_unique<shell::mdiZEB>(ctx, *mod);
        finder = window->finder();
        // Checks the finder's model in fatal mode through the whole test, including every search
        // that resets it.
        tester = std::make_unique<QAbstractItemModelTester>(finder->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    template <typename T>
    T *child(const char *name)
    {
        // Looks a child of the finder up by object name. The result is null when no child has that
        // name.
        return finder->findChild<T *>(QString::fromLatin1(name));
    }
    // Copies the recorded commands into a QStringList, so they compare directly with QStringList
    // literals.
    QStringList commands() const
    {
        QStringList out;
        for (const QString &c : recording->commands()) out << c;
        return out;
    }
    Hospital hospital;
    ScriptedMessages messages;
    TestHost host;
    LoggedOn user{hospital, host, messages};
    context::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
    std::unique_ptr<shell::modMain> mod;
    std::unique_ptr<shell::mdiZEB> window;
    shell::frmListPatient *finder = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// A stand-in for a subsystem's command, counting how often it opened.
context::Command standIn(const char *action, context::Needs needs, int &opened)
{
    // The callback runs only when the window lets the command open, and then adds one to `opened`.
    // `opened` is captured by reference, so it must outlive every trigger.
    return {QString::fromLatin1(action), needs, [&opened](context::MainWindow &) { ++opened; }};
}

TEST_F(Shell, TheFinderSearchesEveryListWithItsCommand)
{
    // Opening searches the in-patients with three empty filters.
    EXPECT_EQ(commands(), QStringList{QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''")});
    EXPECT_EQ(ctx.finder.PatientType(), QStringLiteral("2")); // nothing chosen yet
    // Every search carries its three boxes in one order: hospital number, last name, admission
    // number. So 'DELA CRUZ' is always the second literal.
    child<QLineEdit>("txtLastname")->setText(QStringLiteral("DELA CRUZ"));
    struct Case {
        int option;
        const char *command;
    };
    const Case cases[] = {{1, "ZEB..sp_ZEB_LoadOutPatient '', 'DELA CRUZ',''"},
                          {2, "ZEB..sp_ZEB_LoadAllServicePatient '', 'DELA CRUZ',''"},
                          {3, "ZEB..sp_ZEB_LoadERPatient '', 'DELA CRUZ',''"},
                          {0, "ZEB..sp_ZEB_LoadInPatient '', 'DELA CRUZ',''"}};
    // Option 2, all patients, searches here only because a last name is filled in. Option 0 comes
    // last, returning to the in-patients. Each click sets PatientType to the option's number.
    for (const Case &c : cases) {
        recording->clearCommands();
        finder->findChild<QRadioButton *>(QStringLiteral("optPatientType%1").arg(c.option))->click();
        EXPECT_EQ(commands(), QStringList{QString::fromLatin1(c.command)});
        EXPECT_EQ(ctx.finder.PatientType(), QString::number(c.option));
    }
    recording->clearCommands();
    // Clicking the ZEB label acts as a fifth choice, with its own procedure and PatientType "5".
    QTest::mouseClick(child<QLabel>("lblZEB"), Qt::LeftButton);
    EXPECT_EQ(commands(), QStringList{QStringLiteral("ZEB..sp_ZEB_LoadZEBPatient '', 'DELA CRUZ',''")});
    EXPECT_EQ(ctx.finder.PatientType(), QStringLiteral("5"));
}

TEST_F(Shell, AllPatientsNeedsASearchParameter)
{
    recording->clearCommands();
    // With all three boxes empty, the all-patients choice shows this message and sends no search.
    messages.expect(ui::Messages::Icon::Information, QString(), QStringLiteral("Please specify a search parameter."));
    finder->findChild<QRadioButton *>(QStringLiteral("optPatientType2"))->click();
    EXPECT_TRUE(commands().isEmpty());
}

TEST_F(Shell, TypingRulesAndEnterInEachBox)
{
    auto *last = child<QLineEdit>("txtLastname");
    auto *hosp = child<QLineEdit>("txtHospNum");
    auto *adm = child<QLineEdit>("txtIdNum");
    // The last-name and admission boxes turn typed text to upper case and an apostrophe into a
    // backquote. The hospital-number box keeps the apostrophe as typed.
    QTest::keyClicks(last, QStringLiteral("o'brien"));
    EXPECT_EQ(last->text(), QStringLiteral("O`BRIEN"));
    QTest::keyClicks(adm, QStringLiteral("a'1"));
    EXPECT_EQ(adm->text(), QStringLiteral("A`1"));
    QTest::keyClicks(hosp, QStringLiteral("12'3"));
    EXPECT_EQ(hosp->text(), QStringLiteral("12'3"));
    // Preset values, so the test can see which part of the selection each Enter clears.
    ctx.finder.IDNUM = QStringLiteral("X");
    ctx.finder.HospNum = QStringLiteral("Y");
    recording->clearCommands();
    // Enter in the hospital-number box searches and clears IDNUM, but leaves HospNum as it was.
    // Enter in the admission box then clears HospNum.
    QTest::keyClick(hosp, Qt::Key_Return);
    // The apostrophe reaches the server inside its literal, doubled.
    EXPECT_EQ(commands(), QStringList{QStringLiteral("ZEB..sp_ZEB_LoadInPatient '12''3', 'O`BRIEN','A`1'")});
    EXPECT_TRUE(ctx.finder.IDNUM.isEmpty());
    EXPECT_EQ(ctx.finder.HospNum, QStringLiteral("Y"));
    QTest::keyClick(adm, Qt::Key_Return);
    EXPECT_TRUE(ctx.finder.HospNum.isEmpty());
}

TEST_F(Shell, PickingARowFillsTheSelection)
{
    // Everyone whose name starts with a letter found in the generated names.
    auto *last = child<QLineEdit>("txtLastname");
    auto *count = child<QLabel>("lblRecCount");
    auto *list = child<QTableView>("lvwSearchPatient");
    // Reads the in-patient list directly, so the search below uses a last name known to be listed.
    db::Recordset first = recording->open(QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''"));
    ASSERT_GT(first.recordCount(), 0) << "the fixture has current in-patients";
    const QString name = first.field("LastName").text();
    last->setText(name);
    QTest::keyClick(last, Qt::Key_Return);
    ASSERT_GT(finder->model()->rowCount(), 0);
    EXPECT_TRUE(count->text().startsWith(QLatin1String("Total No. of Records: ")));
    // Making a row current fills the selection from its columns. Column 0 is IDNUM and column 1 is
    // HospNum. Columns 3, 4 and 5 make up the name as "3, 4 5". Column 7 is ZEBID.
    list->setCurrentIndex(finder->model()->index(0, 0));
    auto row = [&](int c) { return finder->model()->text(0, c); };
    EXPECT_EQ(ctx.finder.IDNUM, row(0));
    EXPECT_EQ(ctx.finder.HospNum, row(1));
    EXPECT_EQ(ctx.finder.PatientName, row(3) + QStringLiteral(", ") + row(4) + QLatin1Char(' ') + row(5));
    EXPECT_EQ(ctx.finder.ZEBID, row(7));
    // The opening list holds in-patients, and their admission numbers start with '2'.
    EXPECT_TRUE(ctx.finder.IDNUM.startsWith(QLatin1Char('2')));

    // A search that finds nothing empties and disables the list and keeps the count text.
    const QString before = count->text();
    last->setText(QStringLiteral("NOBODY-HAS-THIS-NAME"));
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(finder->model()->rowCount(), 0);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(count->text(), before);
}

TEST_F(Shell, SortingByAHeadingKeepsTheSelectedPatient)
{
    // The opening search lists the current in-patients, the first one selected.
    auto *m = finder->model();
    auto *list = child<QTableView>("lvwSearchPatient");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    expectEveryInputNamed(*finder);
    ASSERT_GT(m->rowCount(), 2);
    // Row 1 rather than 0, so the sort has to move the highlight for the check below to pass.
    list->setCurrentIndex(m->index(1, 0));
    const QString chosen = ctx.finder.IDNUM;
    ASSERT_EQ(chosen, m->text(1, 0));
    auto clickHeading = [&](int column) {
        QHeaderView *header = list->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    // One click on the hospital-number heading sorts ascending. Only that heading then carries the
    // sort icon.
    clickHeading(1);
    EXPECT_EQ(m->sortOrder(), Qt::AscendingOrder);
    EXPECT_LE(m->text(0, 1), m->text(m->rowCount() - 1, 1));
    EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    // The highlight moved with the patient, and the selection the commands read is the same.
    EXPECT_EQ(m->text(list->currentIndex().row(), 0), chosen);
    EXPECT_EQ(ctx.finder.IDNUM, chosen);
    // Admission dates sort as dates, not as their texts.
    clickHeading(2);
    // The admission-date heading's first click sorts newest first, unlike the hospital number's.
    EXPECT_EQ(m->sortOrder(), Qt::DescendingOrder);
    // Compares the AdmDate values themselves, row by row, rather than their displayed texts.
    for (int r = 1; r < m->rowCount(); ++r)
        EXPECT_GE(m->value(r - 1, QStringLiteral("AdmDate")).toDateTime(), m->value(r, QStringLiteral("AdmDate")).toDateTime()) << r;
    EXPECT_EQ(m->text(list->currentIndex().row(), 0), chosen);
    // The address heading starts with a space.
    EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral(" Address"));
    EXPECT_FALSE(list->wordWrap()); // a long address stays on its one line
}

TEST_F(Shell, CommandsWithTheirOwnRules)
{
    int arr = 0, discount = 0, intake = 0, datasheet = 0;
    // Four commands stand in, one for each Needs rule, so the window's checks run without the real
    // screens.
    window->registerCommands({standIn("mnuARR", context::Needs::NotClearedInBilling, arr),
                              standIn("mnuComputeDiscount", context::Needs::Classification, discount),
                              standIn("mnuIntakeSheet", context::Needs::SelectedPatient, intake),
                              standIn("mnuViewPatientDatasheet", context::Needs::InPatientAdmission, datasheet)});
    // Assessment and Referal: a patient cleared in billing cannot be opened.
    ctx.finder.Billdate = QStringLiteral("12/01/2026");
    messages.expect(ui::Messages::Icon::Information, QStringLiteral("Message"), QStringLiteral("Patient was already cleared in Billing Department."));
    window->action(QStringLiteral("mnuARR"))->trigger();
    EXPECT_EQ(arr, 0);
    ctx.finder.Billdate.clear();
    window->action(QStringLiteral("mnuARR"))->trigger();
    EXPECT_EQ(arr, 1);

    // View Computation of Discount needs a classification.
    ctx.finder.ZEBID.clear();
    // The window writes the title as "MEssage", and the expectation matches it exactly.
    messages.expect(ui::Messages::Icon::Information, QStringLiteral("MEssage"),
                    QStringLiteral("You have not yet entered a classification for the patient."));
    window->action(QStringLiteral("mnuComputeDiscount"))->trigger();
    EXPECT_EQ(discount, 0);

    // Intake sheet without a patient only brings the finder forward.
    ctx.finder.HospNum.clear();
    // No message is expected here and the count stays 0. The window only brings the finder
    // forward.
    window->action(QStringLiteral("mnuIntakeSheet"))->trigger();
    EXPECT_EQ(intake, 0);

    // Patient Datasheet follows the selected admission number.
    ctx.finder.IDNUM = QStringLiteral("20000001");
    // The selection was changed directly, so selectionChanged() must be called before the entry's
    // enabled state is read. Admission 20000001 enables the datasheet entry; 30000001B disables
    // it.
    window->selectionChanged();
    EXPECT_TRUE(window->action(QStringLiteral("mnuViewPatientDatasheet"))->isEnabled());
    ctx.finder.IDNUM = QStringLiteral("30000001B");
    window->selectionChanged();
    EXPECT_FALSE(window->action(QStringLiteral("mnuViewPatientDatasheet"))->isEnabled());
}

TEST_F(Shell, ACommandNamingNoMenuEntryIsRefused)
{
    int opened = 0;
    // "mnuNoSuchEntry" has no menu entry, so the whole list throws invalid_argument and none of it
    // is registered.
    EXPECT_THROW(
        window->registerCommands({standIn("mnuARR", context::Needs::Nothing, opened), standIn("mnuNoSuchEntry", context::Needs::Nothing, opened)}),
        std::invalid_argument);
    // Nothing of a refused list is taken.
    EXPECT_FALSE(window->action(QStringLiteral("mnuARR"))->isEnabled());
    window->registerCommands({standIn("mnuARR", context::Needs::Nothing, opened)});
    // Registering a name that is already registered also throws.
    EXPECT_THROW(window->registerCommands({standIn("mnuARR", context::Needs::Nothing, opened)}), std::invalid_argument);
    // A failure inside a command is one "Database error" box; the window stays usable.
    window->registerCommands({{QStringLiteral("mnuServices"), context::Needs::Nothing,
                               [](context::MainWindow &) { throw db::DbError(208, QStringLiteral("Invalid object name 'ZEB..tbGone'.")); }}});
    messages.expect(ui::Messages::Icon::Critical, QStringLiteral("Database error"), QStringLiteral("Invalid object name 'ZEB..tbGone'."));
    window->action(QStringLiteral("mnuServices"))->trigger();
    window->action(QStringLiteral("mnuARR"))->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(Shell, MenusOpenWithTheirMnemonics)
{
    QStringList titles;
    for (QAction *a : window->menuBar()->actions()) titles << a->text();
    // Each top-level title has an ampersand before its mnemonic letter.
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("&File"), QStringLiteral("&Viewing"), QStringLiteral("File &Maintenance"), QStringLiteral("&Reports")}));
}

TEST_F(Shell, AssessmentModeByAge)
{
    struct Case {
        const char *age;
        const char *mode;
    };
    // Up to 18 gives A, 19 to 58 gives B, and 59 and over gives C. An empty age and a non-numeric
    // age both give A.
    const Case cases[] = {{"18", "A"}, {"19", "B"}, {"58", "B"}, {"59", "C"}, {"95", "C"}, {"0", "A"}, {"", "A"}, {"abc", "A"}};
    for (const Case &c : cases) EXPECT_EQ(shell::mdiZEB::assessmentModeForAge(QString::fromLatin1(c.age)), QString::fromLatin1(c.mode)) << c.age;
    // The server's age of patients born 59 years and a day, and 19 years less a day, before today.
    hospital.store.conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, BirthDate) VALUES "
                                                 "('990001', 'ELDER', 'ANA', '12/12/1967'), ('990002', 'YOUNG', 'BEN', '12/14/2007')"));
    struct Patient {
        const char *hospNum;
        const char *age;
        const char *mode;
    };
    for (const Patient &p : {Patient{"990001", "59", "C"}, Patient{"990002", "18", "A"}}) {
        recording->clearCommands();
        QString age;
        // One query asks the server for the age. The method returns the mode and writes the age
        // text into `age`.
        EXPECT_EQ(window->AssessmentMode(QString::fromLatin1(p.hospNum), &age), QString::fromLatin1(p.mode)) << p.hospNum;
        EXPECT_EQ(age, QString::fromLatin1(p.age));
        EXPECT_EQ(commands(),
                  QStringList{QStringLiteral("select PATIENT_DATA.dbo.Compute_Age(BirthDate, getdate()) Age  from PATIENT_DATA..tbmaster  "
                                             "where HospNum = '%1'")
                                  .arg(QString::fromLatin1(p.hospNum))});
    }
}

TEST_F(Shell, MenusCarryEveryEntryAndOnlyBuiltOnesAreEnabled)
{
    QStringList file;
    for (QAction *a : window->menu(QStringLiteral("mnuFile"))->actions()) file << a->objectName();
    EXPECT_EQ(file, (QStringList{QStringLiteral("mnuARR"), QStringLiteral("mnuAssesmentTool"), QStringLiteral("mnuEditPatClass"),
                                 QStringLiteral("mnuPartitionAccount"), QStringLiteral("mnuSOABreakdown"), QStringLiteral("mnuServices"),
                                 QStringLiteral("mnuIntakeSheet")}));
    // Both entries exist in their menus but are hidden.
    EXPECT_FALSE(window->action(QStringLiteral("mnuPartitionAccount"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuEditDiscount"))->isVisible());
    // Only what a subsystem registered is enabled.
    EXPECT_FALSE(window->action(QStringLiteral("mnuARR"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("mnuListofGrantees"))->isEnabled());
    // Registering the report catalogue's commands enables their entries.
    window->registerCommands(reports::commands(ctx));
    EXPECT_TRUE(window->action(QStringLiteral("mnuListofGrantees"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("mnuViewPatientDatasheet"))->isEnabled()); // no in-patient admission selected
    EXPECT_FALSE(window->action(QStringLiteral("mnuPatientMonitoring"))->isEnabled());    // no command behind it
    QStringList reportsMenu;
    // Separators are recorded as "-", so their place in the menu can be checked.
    for (QAction *a : window->menu(QStringLiteral("mnuReports"))->actions()) reportsMenu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(reportsMenu.mid(0, 8),
              (QStringList{QStringLiteral("View List of Grantees"), QStringLiteral("List of Assessments"), QStringLiteral("Daily List of Assessment"),
                           QStringLiteral("&Nearly Expired Patient"), QStringLiteral("Classification Scheme"),
                           QStringLiteral("ARR Transaction Report"), QStringLiteral("-"), QStringLiteral("Daily Admission List")}));
    EXPECT_EQ(reportsMenu.last(), QStringLiteral("Transmittal"));
}

TEST_F(Shell, ARefreshSearchesWithTheBoxesAndKeepsTheSelectedAdmission)
{
    // A search by a name found among the current in-patients, and its second row chosen.
    const QString name = recording->open(QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''")).field("LastName").text();
    auto *last = child<QLineEdit>("txtLastname");
    typeInto(*finder, "txtLastname", name);
    QTest::keyClick(last, Qt::Key_Return);
    ASSERT_GT(finder->model()->rowCount(), 0);
    // The last row is chosen, so a refresh that simply fell back to the first row would fail.
    const int row = finder->model()->rowCount() - 1;
    child<QTableView>("lvwSearchPatient")->setCurrentIndex(finder->model()->index(row, 0));
    const QString chosen = finder->model()->text(row, 0);
    ASSERT_EQ(ctx.finder.IDNUM, chosen);

    recording->clearCommands();
    window->ReopenFinder();
    // After the refresh the finder is fetched from the window again. child() and the model checks
    // below use the new pointer.
    finder = window->finder();
    ASSERT_NE(finder, nullptr);
    // One search, with what the boxes show; the boxes keep it; the same admission is selected
    // and highlighted.
    EXPECT_EQ(commands(), QStringList{QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '%1',''").arg(name)});
    EXPECT_EQ(child<QLineEdit>("txtLastname")->text(), name);
    EXPECT_EQ(ctx.finder.IDNUM, chosen);
    auto *list = child<QTableView>("lvwSearchPatient");
    ASSERT_TRUE(list->currentIndex().isValid());
    EXPECT_EQ(finder->model()->text(list->currentIndex().row(), 0), chosen);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(list->currentIndex().row(), {}));

    // Typed but not searched, a name that does not list the admission: after the refresh
    // nothing is selected, and the count says why.
    child<QLineEdit>("txtLastname")->setText(QStringLiteral("NOBODY-HAS-THIS-NAME"));
    window->ReopenFinder();
    finder = window->finder();
    EXPECT_TRUE(ctx.finder.IDNUM.isEmpty());
    EXPECT_TRUE(ctx.finder.HospNum.isEmpty());
    EXPECT_FALSE(child<QTableView>("lvwSearchPatient")->currentIndex().isValid());
    // The count label names the admission that dropped out of the list.
    EXPECT_TRUE(child<QLabel>("lblRecCount")->text().endsWith(QStringLiteral("(admission %1 is no longer listed)").arg(chosen)));
}

// A screen beside the finder (the discount computation) closes: the finder comes back freshly
// loaded with the admission the user had picked, not its first row.
TEST_F(Shell, TheFinderComesBackAfreshWithThePickedAdmission)
{
    // A patient with two admissions, searched by the hospital number.
    const QString patient = recording
                                ->open(QStringLiteral("SELECT TOP 1 HospNum FROM PATIENT_DATA..tbPatient2 GROUP BY HospNum HAVING COUNT(*) > 1 "
                                                      "ORDER BY HospNum"))
                                .field(0)
                                .text();
    // The hospital number is read directly, and the test stops if no patient has more than one
    // admission.
    ASSERT_FALSE(patient.isEmpty()) << "the hospital has no patient admitted twice";
    typeInto(*finder, "txtHospNum", patient);
    QTest::keyClick(child<QLineEdit>("txtHospNum"), Qt::Key_Return);
    ASSERT_GT(finder->model()->rowCount(), 1);
    // The last of that patient's admissions is picked, so the check can tell it apart from row 0.
    const int row = finder->model()->rowCount() - 1;
    child<QTableView>("lvwSearchPatient")->setCurrentIndex(finder->model()->index(row, 0));
    const QString chosen = finder->model()->text(row, 0);
    const QString hosp = ctx.finder.HospNum;
    // The finder is reloaded. The pointer is fetched again, and both the selection and the
    // highlight must still be on the picked admission.
    window->ShowFinderAfresh();
    finder = window->finder();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(ctx.finder.IDNUM, chosen);
    EXPECT_EQ(ctx.finder.HospNum, hosp);
    EXPECT_EQ(finder->model()->text(child<QTableView>("lvwSearchPatient")->currentIndex().row(), 0), chosen);
}

} // namespace

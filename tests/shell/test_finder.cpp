// The main window's commands and the patient finder: exact command texts, messages, typing
// rules and the selection the other screens read.
#include "ShellFixture.h"
#include "shell/frmListPatient.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace zebtest;

namespace {

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        mod = std::make_unique<shell::modMain>(ctx);
        recording->clearCommands();
        window = std::make_unique<shell::mdiZEB>(ctx, *mod);
        finder = window->finder();
    }
    template <typename T> T *child(const char *name) { return finder->findChild<T *>(QString::fromLatin1(name)); }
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
    shell::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
    std::unique_ptr<shell::modMain> mod;
    std::unique_ptr<shell::mdiZEB> window;
    shell::frmListPatient *finder = nullptr;
};

TEST_F(Shell, TheFinderSearchesEveryListWithItsCommand)
{
    // Opening searches the in-patients with three empty filters.
    EXPECT_EQ(commands(), QStringList{QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''")});
    EXPECT_EQ(ctx.finder.PatientType(), QStringLiteral("2")); // nothing chosen yet
    child<QLineEdit>("txtLastname")->setText(QStringLiteral("DELA CRUZ"));
    struct Case { int option; const char *command; };
    const Case cases[] = {{1, "ZEB..sp_ZEB_LoadOutPatient '', 'DELA CRUZ',''"},
                          {2, "ZEB..sp_ZEB_LoadAllServicePatient '', 'DELA CRUZ',''"},
                          {3, "ZEB..sp_ZEB_LoadERPatient '', 'DELA CRUZ',''"},
                          {0, "ZEB..sp_ZEB_LoadInPatient '', 'DELA CRUZ',''"}};
    for (const Case &c : cases) {
        recording->clearCommands();
        finder->findChild<QRadioButton *>(QStringLiteral("optPatientType%1").arg(c.option))->click();
        EXPECT_EQ(commands(), QStringList{QString::fromLatin1(c.command)});
        EXPECT_EQ(ctx.finder.PatientType(), QString::number(c.option));
    }
    recording->clearCommands();
    QTest::mouseClick(child<QLabel>("lblZEB"), Qt::LeftButton);
    EXPECT_EQ(commands(), QStringList{QStringLiteral("ZEB..sp_ZEB_LoadZEBPatient '', 'DELA CRUZ',''")});
    EXPECT_EQ(ctx.finder.PatientType(), QStringLiteral("5"));
}

TEST_F(Shell, AllPatientsNeedsASearchParameter)
{
    recording->clearCommands();
    finder->findChild<QRadioButton *>(QStringLiteral("optPatientType2"))->click();
    EXPECT_TRUE(commands().isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Please specify a search parameter."));
    EXPECT_EQ(messages.shown[0].title, QString());
}

TEST_F(Shell, TypingRulesAndEnterInEachBox)
{
    auto *last = child<QLineEdit>("txtLastname");
    auto *hosp = child<QLineEdit>("txtHospNum");
    auto *adm = child<QLineEdit>("txtIdNum");
    QTest::keyClicks(last, QStringLiteral("o'brien"));
    EXPECT_EQ(last->text(), QStringLiteral("O`BRIEN"));
    QTest::keyClicks(adm, QStringLiteral("a'1"));
    EXPECT_EQ(adm->text(), QStringLiteral("A`1"));
    QTest::keyClicks(hosp, QStringLiteral("12'3"));
    EXPECT_EQ(hosp->text(), QStringLiteral("12'3"));
    ctx.finder.IDNUM = QStringLiteral("X");
    ctx.finder.HospNum = QStringLiteral("Y");
    recording->clearCommands();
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
    db::Recordset first = recording->open(QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''"));
    ASSERT_GT(first.recordCount(), 0) << "the fixture has current in-patients";
    const QString name = first.field("LastName").text();
    last->setText(name);
    QTest::keyClick(last, Qt::Key_Return);
    ASSERT_GT(finder->model()->rowCount(), 0);
    EXPECT_TRUE(count->text().startsWith(QLatin1String("Total No. of Records: ")));
    list->setCurrentIndex(finder->model()->index(0, 0));
    finder->SelectCurrentRow();
    const auto &row = finder->model()->row(0);
    EXPECT_EQ(ctx.finder.IDNUM, row[0]);
    EXPECT_EQ(ctx.finder.HospNum, row[1]);
    EXPECT_EQ(ctx.finder.PatientName, row[3] + QStringLiteral(", ") + row[4] + QLatin1Char(' ') + row[5]);
    EXPECT_EQ(ctx.finder.ZEBID, row[7]);
    EXPECT_TRUE(ctx.finder.IDNUM.startsWith(QLatin1Char('2')));

    // A search that finds nothing empties and disables the list and keeps the count text.
    const QString before = count->text();
    last->setText(QStringLiteral("NOBODY-HAS-THIS-NAME"));
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(finder->model()->rowCount(), 0);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(count->text(), before);
}

TEST_F(Shell, SortingTogglesByTheClickedColumn)
{
    // The opening search lists the current in-patients.
    auto *m = finder->model();
    ASSERT_GT(m->rowCount(), 2);
    m->toggleSort(1);
    EXPECT_EQ(m->sortOrder(), Qt::AscendingOrder);
    EXPECT_LE(m->row(0)[1], m->row(m->rowCount() - 1)[1]);
    EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull());
    m->toggleSort(1);
    EXPECT_EQ(m->sortOrder(), Qt::DescendingOrder);
    EXPECT_GE(m->row(0)[1], m->row(m->rowCount() - 1)[1]);
    EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), QStringLiteral(" Address"));
}

TEST_F(Shell, CommandsWithTheirOwnRules)
{
    // Assessment and Referal: a patient cleared in billing cannot be opened.
    int opened = 0;
    window->setOpener(QStringLiteral("mnuARR"), [&] { ++opened; });
    ctx.finder.Billdate = QStringLiteral("12/01/2026");
    window->action(QStringLiteral("mnuARR"))->trigger();
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Message"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Patient was already cleared in Billing Department."));
    ctx.finder.Billdate.clear();
    window->action(QStringLiteral("mnuARR"))->trigger();
    EXPECT_EQ(opened, 1);

    // View Computation of Discount needs a classification.
    window->mnuComputeDiscount_Click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("MEssage"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("You have not yet entered a classification for the patient."));

    // Intake sheet without a patient only brings the finder forward.
    window->mnuIntakeSheet_Click();
    EXPECT_EQ(messages.shown.size(), 2u);

    // Patient Datasheet follows the selected admission number.
    window->setOpener(QStringLiteral("mnuViewPatientDatasheet"), [] {});
    ctx.finder.IDNUM = QStringLiteral("20000001");
    window->selectionChanged();
    EXPECT_TRUE(window->action(QStringLiteral("mnuViewPatientDatasheet"))->isEnabled());
    ctx.finder.IDNUM = QStringLiteral("30000001B");
    window->selectionChanged();
    EXPECT_FALSE(window->action(QStringLiteral("mnuViewPatientDatasheet"))->isEnabled());
}

TEST_F(Shell, AssessmentModeByAge)
{
    struct Case { const char *age; const char *mode; };
    const Case cases[] = {{"18", "A"}, {"19", "B"}, {"58", "B"}, {"59", "C"}, {"95", "C"}, {"0", "A"}, {"", "A"}, {"abc", "A"}};
    for (const Case &c : cases) EXPECT_EQ(shell::mdiZEB::assessmentModeForAge(QString::fromLatin1(c.age)), QString::fromLatin1(c.mode)) << c.age;
    recording->clearCommands();
    QString age;
    const QString mode = window->AssessmentMode(QStringLiteral("000001"), &age);
    EXPECT_EQ(commands(), QStringList{QStringLiteral("select PATIENT_DATA.dbo.Compute_Age(BirthDate, getdate()) Age  from PATIENT_DATA..tbmaster  where HospNum = '000001'")});
    EXPECT_EQ(mode, shell::mdiZEB::assessmentModeForAge(age));
}

TEST_F(Shell, MenusCarryEveryEntryAndOnlyBuiltOnesAreEnabled)
{
    QStringList file;
    for (QAction *a : window->menu(QStringLiteral("mnuFile"))->actions()) file << a->objectName();
    EXPECT_EQ(file, (QStringList{QStringLiteral("mnuARR"), QStringLiteral("mnuAssesmentTool"), QStringLiteral("mnuEditPatClass"),
                                 QStringLiteral("mnuPartitionAccount"), QStringLiteral("mnuSOABreakdown"), QStringLiteral("mnuServices"),
                                 QStringLiteral("mnuIntakeSheet")}));
    EXPECT_FALSE(window->action(QStringLiteral("mnuPartitionAccount"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuEditDiscount"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("mnuARR"))->isEnabled()); // its screen is not built yet
    EXPECT_TRUE(window->action(QStringLiteral("mnuListofGrantees"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("mnuViewPatientDatasheet"))->isEnabled());
    QStringList reportsMenu;
    for (QAction *a : window->menu(QStringLiteral("mnuReports"))->actions())
        reportsMenu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(reportsMenu.mid(0, 8), (QStringList{QStringLiteral("View List of Grantees"), QStringLiteral("List of Assessments"),
                                                  QStringLiteral("Daily List of Assessment"), QStringLiteral("&Nearly Expired Patient"),
                                                  QStringLiteral("Classification Scheme"), QStringLiteral("ARR Transaction Report"),
                                                  QStringLiteral("-"), QStringLiteral("Daily Admission List")}));
    EXPECT_EQ(reportsMenu.last(), QStringLiteral("Transmittal"));
}

TEST_F(Shell, ReopeningTheFinderKeepsTheSearch)
{
    child<QLineEdit>("txtLastname")->setText(QStringLiteral("SANTOS"));
    child<QLineEdit>("txtHospNum")->setText(QStringLiteral("000007"));
    recording->clearCommands();
    window->ReopenFinder();
    finder = window->finder();
    ASSERT_NE(finder, nullptr);
    // The reopened finder searches with what was typed, then with its empty boxes, and only then
    // shows the texts again.
    ASSERT_GE(commands().size(), 2);
    EXPECT_EQ(commands()[0], QStringLiteral("ZEB..sp_ZEB_LoadInPatient '000007', 'SANTOS',''"));
    EXPECT_EQ(commands()[1], QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''"));
    EXPECT_EQ(child<QLineEdit>("txtLastname")->text(), QStringLiteral("SANTOS"));
}

} // namespace

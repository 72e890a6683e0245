// The assessment tool's two panels: the monthly expenditures and the adult notes, each with its
// own save and its round trip through the database.
#include "ToolFixture.h"
#include "assessment_tool/ctlATExpenses.h"
#include "assessment_tool/ctlATOtherAdult.h"
#include "assessment_tool/frmAssesmentTool.h"
#include "services/PatientSearch.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using assessment_tool::ctlATExpenses;
using assessment_tool::ctlATOtherAdult;
using assessment_tool::frmAssesmentTool;

namespace {

// Each test starts with an admission picked by PatientClass 'S' and opens the tool for it in a
// mode; a.first serves as the IdNum and a.second as the HospNum in every query below.
class Panels : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        a = hospital.admission(QStringLiteral("p.PatientClass = 'S'"));
        // Clearing here drops the commands sent while the fixture was set up, so each test's
        // expectations start from its own actions.
        recording->clearCommands();
    }
    // The tool for the admission, made editable.
    std::unique_ptr<frmAssesmentTool> open(const QString &mode)
    {
        auto f = ToolTest::open(a, mode);
        // Every caller gets the form after this click, which is what lets the panels' boxes and
        // buttons take input.
        click(*f, "cmdATButton1");
        return f;
    }
    // The tick comes first because an amount box stays disabled until its box is checked. setText
    // then fills the amount directly, bypassing the key filtering that typeInto goes through.
    static void tick(ctlATExpenses &p, int item, const QString &amount)
    {
        p.chk(item)->click();
        p.txt(item)->setText(amount);
    }

    // The picked admission: its IdNum first, its HospNum second.
    std::pair<QString, QString> a;
};

// Ticks four of the 23 items, then checks the save command and the stored total: 1200 + 0.4 +
// 12000 + 99.6 = 13300, shown as "13300.00 Php".
TEST_F(Panels, ExpensesSaveTheirTwentyThreeAmountsAndComeBackWithTheTotalAsShown)
{
    auto f = open(QStringLiteral("B"));
    // The panel is found by object name; chk(i) and txt(i) are the tick box and the amount box of
    // item i, for i from 0 to 22.
    auto &p = *control<ctlATExpenses>(*f, "ctlATExpenses1");
    // Amount boxes open only when ticked; a letter empties the box.
    EXPECT_FALSE(p.txt(0)->isEnabled());
    p.chk(0)->click();
    EXPECT_TRUE(p.txt(0)->isEnabled());
    typeInto(p, "txtATLight0", QStringLiteral("1a"));
    EXPECT_EQ(p.txt(0)->text(), QString());
    // The refused "1a" left the box empty, so "1200" goes into a clean box.
    typeInto(p, "txtATLight0", QStringLiteral("1200"));
    tick(p, 8, QStringLiteral("0.4"));    // artesian well
    tick(p, 14, QStringLiteral("12000")); // food and water
    tick(p, 22, QStringLiteral("99.6"));  // others (specify)
    // Ticking item 22, the "others" item, is what enables the specification text.
    EXPECT_TRUE(p.txtATOThersSpecExpenses->isEnabled());
    p.txtATOThersSpecExpenses->setPlainText(QStringLiteral("PET'S FOOD"));
    p.txtATHealthInsurance->setText(QStringLiteral("PHILHEALTH"));
    // The total is recomputed on demand here; the save below sends this shown text, suffix
    // included, as its last argument.
    p.ComputeExpenseTotal();
    EXPECT_EQ(p.txtATTotalExpense->text(), QStringLiteral("13300.00 Php"));

    recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    click(p, "cmdATExpenses0");
    // The PATIENT claim comes first. The save call follows: the HospNum, amounts 0 to 12 (item 8
    // holds 0.4), the health insurance text, amounts 13 to 22 (item 14 holds 12000, item 22 holds
    // 99.6), the specification and the total text. Unticked amounts go as '0', and the apostrophe
    // in PET'S is doubled for SQL.
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{claimCommand(QStringLiteral("PATIENT"), a.second, 0),
                                    QStringLiteral("ZEB..sp_ZEB_SaveMonthlyExpenses '%1','1200','0','0','0','0','0','0','0','0.4','0','0','0','0',"
                                                   "'PHILHEALTH','0','12000','0','0','0','0','0','0','0','99.6','PET''S FOOD','13300.00 Php'")
                                        .arg(a.second)}));
    // The stored column reads back as the number 13300, without the " Php" the sent text carried.
    EXPECT_EQ(
        hospital.one(QStringLiteral("SELECT TotalMonthlyExpenditure FROM ZEB..tbZEBMonthlyExpenses WHERE HospNum = '%1'").arg(a.second)).toDouble(),
        13300.0);

    // Reopened: the same total, 0.4 unticked, the others ticked with their amounts.
    auto again = open(QStringLiteral("B"));
    auto &q = *control<ctlATExpenses>(*again, "ctlATExpenses1");
    EXPECT_EQ(q.txtATTotalExpense->text(), QStringLiteral("13300.00 Php"));
    EXPECT_TRUE(q.chk(0)->isChecked());
    EXPECT_EQ(q.txt(0)->text(), QStringLiteral("1200"));
    // Item 8's amount comes back without its tick, yet the total still counts it: unticking item 0
    // below leaves 13300 - 1200 = 12100.
    EXPECT_FALSE(q.chk(8)->isChecked());
    EXPECT_EQ(q.txt(8)->text(), QStringLiteral("0.4"));
    EXPECT_TRUE(q.chk(22)->isChecked());
    EXPECT_EQ(q.txtATOThersSpecExpenses->toPlainText(), QStringLiteral("PET'S FOOD"));
    EXPECT_EQ(q.txtATHealthInsurance->text(), QStringLiteral("PHILHEALTH"));

    // Unticking empties the box and the total follows; Clear All empties everything.
    q.chk(0)->click();
    EXPECT_EQ(q.txt(0)->text(), QString());
    EXPECT_EQ(q.txtATTotalExpense->text(), QStringLiteral("12100.00 Php"));
    q.chk(22)->click();
    EXPECT_FALSE(q.txtATOThersSpecExpenses->isEnabled());
    EXPECT_TRUE(q.txtATOThersSpecExpenses->toPlainText().isEmpty());
    // cmdATExpenses2 is the Clear All button; it empties ticks, total and insurance text.
    click(q, "cmdATExpenses2");
    EXPECT_FALSE(q.chk(14)->isChecked());
    EXPECT_TRUE(q.txtATTotalExpense->text().isEmpty());
    EXPECT_TRUE(q.txtATHealthInsurance->text().isEmpty());
}

// With nothing ticked, the save still sends all 23 amounts as '0', an empty insurance text, an
// empty specification and "0.00 Php", though the box showed no total.
TEST_F(Panels, EmptyExpensesSendZeroForEveryAmount)
{
    auto f = open(QStringLiteral("A"));
    auto &p = *control<ctlATExpenses>(*f, "ctlATExpenses1");
    EXPECT_TRUE(p.txtATTotalExpense->text().isEmpty()); // nothing stored yet
    recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Data successfully saved!"));
    click(p, "cmdATExpenses0");
    QString zeros;
    // The two loops build the runs of zeros on either side of the insurance text: 13 + 10 = 23
    // amounts.
    for (int i = 0; i < 13; ++i) zeros += QStringLiteral(",'0'");
    QString more;
    for (int i = 0; i < 10; ++i) more += QStringLiteral(",'0'");
    EXPECT_EQ(recording->commands(), (std::vector<QString>{claimCommand(QStringLiteral("PATIENT"), a.second, 0),
                                                           QStringLiteral("ZEB..sp_ZEB_SaveMonthlyExpenses '%1'").arg(a.second) + zeros
                                                               + QStringLiteral(",''") + more + QStringLiteral(",'','0.00 Php'")}));
}

// Saves the adult panel twice, first empty and then filled, and reads the stored strings back. The
// 78 combo boxes are stored in CmbValues as "|index" each, and the 37 check boxes in ChkValues, as
// "|0" while unticked.
TEST_F(Panels, TheAdultPanelStoresItsChoicesMarksAndTextsAndRestoresThem)
{
    auto f = open(QStringLiteral("B"));
    auto &p = *control<ctlATOtherAdult>(*f, "ctlATOtherInfoPartAdult2");
    const QString h = a.second;
    const QString adm = a.first;

    // Nothing chosen: -1 for every choice, 0 for every mark.
    recording->clearCommands();
    click(p, "cmdSave");
    // An empty save sends 14 commands. The first, for OtherText1, updates the row for this HospNum
    // and IdNum if there is one and inserts it otherwise.
    ASSERT_EQ(recording->commands().size(), 14u);
    EXPECT_EQ(recording->commands()[0], QStringLiteral("if exists(select 1 from ZEB..tbZEBAdult_AT_Data where HospNum = '%1' and IdNum = '%2') \r\n"
                                                       "   begin \r\n"
                                                       "      Update ZEB..tbZEBAdult_AT_Data \r\n"
                                                       "      Set OtherText1 = '' \r\n"
                                                       "      Where HospNum = '%1' and IdNum = '%2' \r\n"
                                                       "   end \r\n"
                                                       "Else \r\n"
                                                       "   begin \r\n"
                                                       "      Insert tbZEBAdult_AT_Data (\r\n"
                                                       "                                   Hospnum,  \r\n"
                                                       "                                   IdNum,  \r\n"
                                                       "                                   OtherText1)  \r\n"
                                                       "       values ('%1', \r\n"
                                                       "               '%2', \r\n"
                                                       "               ''    ) \r\n"
                                                       "     End ")
                                            .arg(h, adm));
    auto stored = [&](const char *column) {
        return hospital.one(
            QStringLiteral("SELECT %1 FROM ZEB..tbZEBAdult_AT_Data WHERE HospNum = '%2' AND IdNum = '%3'").arg(QString::fromLatin1(column), h, adm));
    };
    // -1 is the index of an unselected combo box, so an empty panel stores 78 × "|-1".
    EXPECT_EQ(stored("CmbValues"), QStringLiteral("|-1").repeated(78));
    EXPECT_EQ(stored("ChkValues"), QStringLiteral("|0").repeated(37));

    // Choices, marks and an apostrophe in an "others" text.
    p.cmbATA[0]->setCurrentIndex(4);  // "5. very High" of section A
    p.cmbATA[21]->setCurrentIndex(8); // "9. Mixed"
    p.cmbATA[77]->setCurrentIndex(5);
    p.chkATA[3]->setChecked(true);
    p.chkATA[36]->setChecked(true);
    p.txtATOtherAdultSpec[7]->setText(QStringLiteral("NEIGHBOR'S DOG"));
    EXPECT_EQ(p.cmbATA[0]->currentText(), QStringLiteral("5. very High"));
    recording->clearCommands();
    click(p, "cmdSave");
    // Command 6 carries OtherText7, as command 0 carries OtherText1. The apostrophe is sent as a
    // backtick, and the backtick is what is stored and restored.
    EXPECT_TRUE(recording->commands()[6].contains(QStringLiteral("      Set OtherText7 = 'NEIGHBOR`S DOG' \r\n")));
    EXPECT_EQ(stored("OtherText7"), QStringLiteral("NEIGHBOR`S DOG"));
    // The second save updated the row the first one inserted, leaving one row for the HospNum.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBAdult_AT_Data WHERE HospNum = '%1'").arg(h)), QStringLiteral("1"));
    const QString cmb = stored("CmbValues");
    // cmbATA[0] at index 4 leads as "|4", followed by the unset cmbATA[1] as "|-1"; the unset
    // cmbATA[76] and cmbATA[77] at 5 close the string.
    EXPECT_TRUE(cmb.startsWith(QStringLiteral("|4|-1")));
    EXPECT_TRUE(cmb.endsWith(QStringLiteral("|-1|5")));

    // Opened again, the same positions, marks and texts come back.
    auto again = open(QStringLiteral("B"));
    auto &q = *control<ctlATOtherAdult>(*again, "ctlATOtherInfoPartAdult2");
    // The reloaded panel rebuilds both strings from its restored widgets, so comparing them with
    // what was stored covers every position at once.
    EXPECT_EQ(q.CmbValues(), cmb);
    EXPECT_EQ(q.ChkValues(), stored("ChkValues"));
    EXPECT_TRUE(q.chkATA[3]->isChecked());
    EXPECT_EQ(q.cmbATA[21]->currentText(), QStringLiteral("9. Mixed"));
    EXPECT_EQ(q.txtATOtherAdultSpec[7]->text(), QStringLiteral("NEIGHBOR`S DOG"));
}

} // namespace

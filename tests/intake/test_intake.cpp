// The unified intake sheet: opening for each kind of visit, the save's statements and what the
// database holds afterwards, the family and recommendation grids, and the fund source list.
#include "../shell/ShellFixture.h"
#include "assessment_tool/frmAssesmentTool.h"
#include "core/Income.h"
#include "funds/frmFundSourceList.h"
#include "intake/Screens.h"
#include "intake/frmIntakeSheet.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportRunner.h"
#include "reports/frmReportViewer.h"
#include "services/CodeSearch.h"
#include "services/PatientSearch.h"
#include "services/frmEmployeeListing.h"
#include "services/frmSearchListing.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using Answer = ui::Messages::Answer;
using intake::frmIntakeSheet;

namespace {

// The sheet tests share one store and one recorded connection. SetUp sends reports into a
// temporary folder and gives the patient and code searches the recording connection, so their
// queries appear among the recorded commands.
class Intake : public ScreenTest<> {
protected:
    void SetUp() override
    {
        // Exports and the report runner both write under out, which is removed along with the
        // fixture.
        ctx.workstation.exportFolder = out.path();
        // The runner prints through the recorded connection with the workstation's templates. It
        // is headed with the hospital name and reports through the test's messages and host.
        ctx.services.reports = std::make_shared<reports::ReportRunner>(reports::ReportEnvironment{
            recording.get(), ctx.workstation.templatesFolder, out.path(), QStringLiteral("Zebonne General Hospital"), &messages, &host, {}});
        ctx.services.gPatientSearch = std::make_shared<services::PatientSearch>();
        ctx.services.gPatientSearch->setConnection(recording);
        ctx.services.gCodeSearch = std::make_shared<services::CodeSearch>(&host, &messages);
        ctx.services.gCodeSearch->setConnection(recording);
        recording->clearCommands();
    }
    // HospNum, IDNUM and PatientType are set before load(), which reads them. Type '0' is the
    // default; the out-patient test passes 1, 2, 3 and 5.
    std::unique_ptr<frmIntakeSheet> open(const std::pair<QString, QString> &a, const QString &type = QStringLiteral("0"))
    {
        auto f = std::make_unique<frmIntakeSheet>(ctx);
        f->HospNum = a.second;
        f->IDNUM = a.first;
        f->PatientType = type;
        f->load();
        return f;
    }
    // An out-patient visit: its visit number ("...B") and hospital number.
    std::pair<QString, QString> visit()
    {
        // The out-patient visit with the lowest visit number.
        db::Recordset rs = hospital.store.conn().open(QStringLiteral("SELECT TOP 1 IdNum, HospNum FROM PATIENT_DATA..tbOutPatient ORDER BY IdNum"));
        return {rs.field("IdNum").text(), rs.field("HospNum").text()};
    }
    std::vector<QString> commandsStartingWith(const QString &start) const
    {
        std::vector<QString> found;
        for (const QString &c : recording->commands())
            if (c.startsWith(start)) found.push_back(c);
        return found;
    }
    // Whether the commands hold the expected ones in this order (others may stand between).
    void expectInOrder(const QStringList &expected)
    {
        // Walks the recorded commands once, matching each expected text exactly after the previous
        // match. {A, B} passes on [A, X, B] but fails on [B, A]: B is looked for only after A, and
        // nothing follows A.
        std::size_t at = 0;
        for (const QString &e : expected) {
            while (at < recording->commands().size() && recording->commands()[at] != e) ++at;
            // ASSERT returns only from this helper; the test goes on with the failure recorded.
            ASSERT_LT(at, recording->commands().size()) << "not sent (or not in order): " << e.toStdString();
            ++at;
        }
    }
    static void set(frmIntakeSheet &f, const char *name, const QString &text) { control<QLineEdit>(f, name)->setText(text); }
    static void setNotes(frmIntakeSheet &f, const char *name, const QString &text) { control<QPlainTextEdit>(f, name)->setPlainText(text); }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    // Types a family member row by row as the worker does: Enter after each cell.
    void typeMember(frmIntakeSheet &f, const QStringList &cells)
    {
        // Columns 0 to 10 in turn, skipping 8: civil status (3) goes through the combo, the birth
        // date (9) through the mask, the rest through txtFlx. Enter after each cell moves on to
        // the next.
        auto *txtFlx = control<QLineEdit>(f, "txtFlx");
        auto *cmbFlx = control<QComboBox>(f, "cmbFlx");
        auto *msk = control<QLineEdit>(f, "mskBirthDate");
        for (int c = 0; c <= 10; ++c) {
            if (c == 8) continue;
            if (c == 3) {
                cmbFlx->setCurrentIndex(cmbFlx->findText(cells[c]));
                enter(cmbFlx);
            } else if (c == 9) {
                msk->setFocus();
                msk->home(false);
                // The mask supplies the slashes, so only digits are typed from its start:
                // 01/15/1966 becomes 01151966.
                QTest::keyClicks(msk, QString(cells[c]).remove(QLatin1Char('/')));
                enter(msk);
            } else {
                // Selecting all first makes the typed text replace whatever the cell held.
                txtFlx->selectAll();
                QTest::keyClicks(txtFlx, cells[c]);
                enter(txtFlx);
            }
        }
    }
    // Types one recommendation on the current row and picks its fund source from the list.
    void typeRecommendation(frmIntakeSheet &f, const QString &type, const QString &amount, const QString &mode, const QString &fund)
    {
        auto *txtRec = control<QLineEdit>(f, "txtRec");
        // Type, amount and mode go into their columns through txtRec, each ended by Enter. The
        // fourth Enter, on the fund source column, opens the list.
        for (const QString &t : {type, amount, mode}) {
            txtRec->selectAll();
            QTest::keyClicks(txtRec, t);
            enter(txtRec);
        }
        // Registered before the Enter that shows the list. It searches for the fund, presses Enter
        // in the search box, then Select (cmdButton2), so the full name lands in the row: PCSO
        // becomes PCSO - MEDICAL ASSISTANCE PROGRAM.
        host.expect<funds::frmFundSourceList>([fund](funds::frmFundSourceList &list) {
            typeInto(list, "txtSearchBox", fund);
            QTest::keyClick(control<QLineEdit>(list, "txtSearchBox"), Qt::Key_Return);
            click(list, "cmdButton2");
            return int(QDialog::Accepted);
        });
        enter(txtRec);
    }
    // A sheet as a worker fills it for the admission: case number, the boxes, two members, two
    // recommendations.
    void fillSheet(frmIntakeSheet &f)
    {
        // Edit first, as the sheet opens read-only. The apostrophes and thousands separators below
        // are what the save test expects to see doubled or stripped.
        click(f, "cmdEdit");
        set(f, "txtCaseNo", QStringLiteral("26-7001"));
        set(f, "txtSalary", QStringLiteral("8,000"));
        set(f, "txtEducation", QStringLiteral("COLLEGE"));
        set(f, "txtTelNo", QStringLiteral("0917-555-0101"));
        set(f, "txtReferredBy", QStringLiteral("DR. O'NEIL"));
        set(f, "txtRefferAd", QStringLiteral("OPD BUILDING"));
        set(f, "txtDocDSWD", QStringLiteral("SCCR-11"));
        set(f, "txtDocBrgyClear", QStringLiteral("BC-2026"));
        set(f, "txtPhilhealth", QStringLiteral("PH-1234"));
        set(f, "txtSourceInfo", QStringLiteral("PATIENT"));
        set(f, "txtStatus", QStringLiteral("CONTRACTUAL"));
        set(f, "txtOtherResources", QStringLiteral("SMALL STORE"));
        set(f, "txtExpenses", QStringLiteral("LOAN 5,000"));
        set(f, "txtOtherProb", QStringLiteral("NONE"));
        set(f, "txtZEBW", QStringLiteral("SANTIAGO, MARICEL"));
        setNotes(f, "txtTreatment", QStringLiteral("DIALYSIS"));
        setNotes(f, "txtDiagnostic", QStringLiteral("FAMILY COPES"));
        setNotes(f, "txtGoalPlan", QStringLiteral("FOLLOW UP"));
        setNotes(f, "txtActionTaken", QStringLiteral("REFERRED TO PCSO"));
        set(f, "txtInformantName", QStringLiteral("ANA O'HARA"));
        set(f, "txtRelationsipToPatient", QStringLiteral("SISTER"));
        set(f, "txtInformantAddress", QStringLiteral("MANILA"));
        set(f, "txtInformantContactNo", QStringLiteral("0918"));
        control<QComboBox>(f, "cmbHouseAndLot")->setCurrentText(QStringLiteral("Rented"));
        set(f, "txtExpHouseAndLot", QStringLiteral("3,000"));
        set(f, "txtExpFood", QStringLiteral("6000"));
        control<QCheckBox>(f, "chkFinancialProb")->setChecked(true);
        control<QCheckBox>(f, "chkHousing")->setChecked(true);
        control<QCheckBox>(f, "chkSeniorCitizen")->setChecked(true);
        set(f, "txtTextSpecified", QStringLiteral("NO HOUSE"));
        setNotes(f, "txtSWAssesment", QStringLiteral("NEEDS HELP"));
        // Enter in the last document box moves to the family grid's first cell.
        enter(control<QLineEdit>(f, "txtDocOthers")); // on to the family grid
        // Incomes 1,500 and 2500.50 give a family total of 4000.5.
        typeMember(f, {QStringLiteral("JUAN O'BRIEN"), QStringLiteral("FATHER"), QStringLiteral("60"), QStringLiteral("MARRIED"),
                       QStringLiteral("HIGH SCHOOL"), QStringLiteral("MANILA"), QStringLiteral("DRIVER"), QStringLiteral("1,500"), QString(),
                       QStringLiteral("01/15/1966"), QStringLiteral("M")});
        typeMember(f, {QStringLiteral("ROSA"), QStringLiteral("MOTHER"), QStringLiteral("58"), QStringLiteral("MARRIED"), QStringLiteral("COLLEGE"),
                       QStringLiteral("MANILA"), QStringLiteral("VENDOR"), QStringLiteral("2500.50"), QString(), QStringLiteral("03/02/1968"),
                       QStringLiteral("F")});
        // Enter in the assessment notes moves on to the recommendation grid.
        enter(control<QPlainTextEdit>(f, "txtSWAssesment")); // on to the recommendations
        typeRecommendation(f, QStringLiteral("MEDICINES"), QStringLiteral("1,500"), QStringLiteral("GUARANTEE LETTER"), QStringLiteral("PCSO"));
        typeRecommendation(f, QStringLiteral("DIALYSIS"), QStringLiteral("2000"), QStringLiteral("CASH"), QStringLiteral("MALASAKIT"));
    }
    void expectSaved(frmIntakeSheet &f)
    {
        // The screen's wording has no space before Saved.
        messages.expect(Icon::None, QStringLiteral("Message"),
                        QStringLiteral("Record of %1, %2Saved.").arg(textOf(f, "txtLastname"), textOf(f, "txtFirstname")));
    }
    // A service-class patient without a case number; female, so the sex button checked on opening
    // is known.
    QString serviceAdmission = QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL AND m.Sex = 'F'");

    QTemporaryDir out;
};

TEST_F(Intake, APatientWithoutASheetOpensReadOnlyFromTheMasterAndTheAdmission)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    const QString h = a.second;
    // LoadExistIntakeSheet is sent twice, the second time with no space before the quote.
    // expectInOrder compares exact text, so both forms are listed.
    expectInOrder({
        QStringLiteral("ZEB..sp_ZEB_LoadExistIntakeSheet '%1'").arg(h),
        QStringLiteral("select category from tbZebCaseCategory"),
        QStringLiteral("ZEB..sp_ZEB_LoadExistIntakeSheet'%1'").arg(h),
        QStringLiteral("ZEB..sp_ZEB_LoadExistFamilyComposition '%1', '%2'").arg(h, a.first),
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(Classification,'') [Classification] FROM ZEB..tbZEBClassificationScheme"),
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(CaseStatus,'') [CaseStatus] FROM ZEB..tbZEBActive ORDER BY Code"),
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(ReferringParty,'') [ReferringParty] FROM ZEB..tbZEBReferringParty ORDER BY Code"),
        QStringLiteral("ZEB..sp_zeb_LoadInformant '%1'").arg(a.first),
        QStringLiteral("Select * from ZEB..tbZEBExpensesList where IdNum = '%1' and HospNum = '%2'").arg(a.first, h),
        QStringLiteral(" Select TypeofAssistance,  CAST(AmountofAssistance as Numeric(10,2)) AmountofAssistance, ModeofAssistance, FundSource "
                       "From ZEB..tbZEBRecommendations  where Hospnum = '%1' and IdNum = '%2'")
            .arg(h, a.first),
        QStringLiteral("ZEB..sp_SearchCategoryandClassification '%1'").arg(a.first),
    });
    EXPECT_EQ(textOf(*f, "txtHospitalNo"), h);
    EXPECT_EQ(textOf(*f, "txtLastname"), hospital.one(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(h)));
    EXPECT_TRUE(control<QRadioButton>(*f, "optSexFemale")->isChecked());
    EXPECT_EQ(textOf(*f, "txtWard"), hospital.one(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient2 WHERE IdNum = '%1'").arg(a.first)));
    // An empty sheet fills all three dates from the test clock, 12/13/2026.
    for (const char *picker : {"DTDateInterviewed", "DTDateReferred", "txtExpiry"})
        EXPECT_EQ(control<QDateEdit>(*f, picker)->date(), QDate(2026, 12, 13)) << picker;
    EXPECT_EQ(control<QTabWidget>(*f, "SSTab1")->currentIndex(), 0);
    // Read-only until Edit.
    for (const char *name : {"Frame1", "txtLastname", "FCFlexGrid", "RecommendFlexGrid", "fraProblemPresented", "cmdSave", "cmdSavePrint"})
        EXPECT_FALSE(control<QWidget>(*f, name)->isEnabled()) << name;
    // These five buttons stay enabled while the rest is read-only.
    for (const char *name : {"cmdEdit", "cmdCancel", "cmdAll", "cmdListZipCodes", "cmdAdd"})
        EXPECT_TRUE(control<QWidget>(*f, name)->isEnabled()) << name;
    click(*f, "cmdEdit");
    for (const char *name : {"Frame1", "txtLastname", "FCFlexGrid", "RecommendFlexGrid", "cmdSave", "cmdSavePrint"})
        EXPECT_TRUE(control<QWidget>(*f, name)->isEnabled()) << name;
    // Edit alone does not mark the sheet dirty.
    EXPECT_FALSE(f->isDirty());
    expectEveryInputNamed(*f);
}

TEST_F(Intake, AnOutPatientVisitShowsERAndOPDWhateverTheLetterCase)
{
    // The visit number ends in an upper-case B; the loop opens it with a lower-case b.
    auto v = visit();
    ASSERT_TRUE(v.first.endsWith(QLatin1Char('B')));
    for (const QString &type : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")}) {
        auto f = open({v.first.left(v.first.size() - 1) + QStringLiteral("b"), v.second}, type);
        // Every out-patient type shows ER/OPD as the ward and still fills an admission date.
        EXPECT_EQ(textOf(*f, "txtWard"), QStringLiteral("ER/OPD")) << "type " << type.toStdString();
        EXPECT_FALSE(textOf(*f, "txtAdmissionDate").isEmpty());
        // No admission stands behind a visit: the out-patient form leaves the PhilHealth box empty.
        EXPECT_TRUE(textOf(*f, "txtPhilhealth").isEmpty());
    }
}

TEST_F(Intake, TheSaveSendsTheStatementsAndTheDatabaseHoldsTheSheetOnce)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    fillSheet(*f);
    // 1500 + 2500.50 from fillSheet.
    EXPECT_EQ(textOf(*f, "txtTotFamIncome"), QStringLiteral("4000.5"));
    recording->clearCommands();
    expectSaved(*f);
    // expectSaved is registered before the click because the message comes during the save.
    click(*f, "cmdSave");
    EXPECT_TRUE(f->savedFlag());
    const QString h = a.second;
    const QString i = a.first;
    const QString last = textOf(*f, "txtLastname");
    const QString first = textOf(*f, "txtFirstname");
    const QString middle = textOf(*f, "txtMiddle");
    const QString age = textOf(*f, "txtAge");
    const QString born = textOf(*f, "txtBirthdate");
    const QString address =
        textOf(*f, "txtHouseStreet") + QStringLiteral(", ") + textOf(*f, "txtBarangay") + QStringLiteral(", ") + textOf(*f, "txtProvince");
    const QString cs = control<QComboBox>(*f, "cmbCS")->currentText();
    // Doubles apostrophes the way the statements carry them; the patient's own fields are read
    // back from the screen and escaped the same way.
    auto esc = [](QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("''")); };
    const QString q = esc(address);
    // Every non-SELECT statement of one save, in order. 1,500 and 2500.50 reach the family rows as
    // 1500 and 2500.5, each with the total 4000.5, while 3,000 and 8,000 keep their commas. The
    // family is cleared and the recommendations deleted before being written again, and the chosen
    // fund names arrive in full.
    const std::vector<QString> expected = {
        QStringLiteral("ZEB..sp_ZEB_GetExistsZEBNumber '26-7001', '%1'").arg(h),
        claimCommand(QStringLiteral("PATIENT"), h, 0),
        QStringLiteral("ZEB..sp_ZEB_SaveIntakeSheetData '%1','12/13/2026','','','8,000','COLLEGE','%2','%3','%4','%5','Female','%6','%7','%8','%9', "
                       "'0917-555-0101',")
                .arg(h, textOf(*f, "txtWard"), last, first, middle, born, cs, textOf(*f, "txtOccupation"), age)
            + QStringLiteral("'%1','%2','%3','%4','%5','12/13/2026','12/13/2026','%6', '%6','26-7001','1',0,0,0,0,0,0, '%7','%8'")
                  .arg(textOf(*f, "txtBirthPlace"), textOf(*f, "txtReligion"), textOf(*f, "txtEmployer"), i, textOf(*f, "txtAdmissionDate"))
                  .arg(q, textOf(*f, "txtEmploymentAd"), textOf(*f, "txtSSSMember")),
        QStringLiteral("ZEB..sp_ZEB_SaveOtherPatientInfo '%1','DR. O''NEIL','12/13/2026','OPD BUILDING','SCCR-11','','','','BC-2026','','DIALYSIS',"
                       "'%2','SMALL STORE','LOAN 5,000','1','0','0','0','0','NONE','FOLLOW UP','REFERRED TO PCSO','PH-1234','PATIENT',"
                       "'CONTRACTUAL', 'FAMILY COPES', '', '%3', '%4', '', '', '', '', '', '', '', '', '', '', '', '', '', '', ''")
            .arg(h, esc(control<QPlainTextEdit>(*f, "txtMDOtherInfo")->toPlainText()),
                 esc(control<QPlainTextEdit>(*f, "txtChiefComp")->toPlainText()), esc(control<QPlainTextEdit>(*f, "txtDiagnosis")->toPlainText())),
        QStringLiteral("ZEB..sp_ZEB_SavePatientData'%1','%2','26-7001','','','','12/13/2026','12/13/2026','SANTIAGO, MARICEL','E0001','','','N'")
            .arg(h, i),
        QStringLiteral("ZEB..sp_ZEB_ClearFamilyComposition '%1'").arg(h),
        QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition '%1','JUAN O''BRIEN','FATHER','60','MARRIED','HIGH SCHOOL','MANILA','DRIVER','1500',"
                       "'4000.5', 'M', '01/15/1966'")
            .arg(h),
        QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition '%1','ROSA','MOTHER','58','MARRIED','COLLEGE','MANILA','VENDOR','2500.5','4000.5', 'F', "
                       "'03/02/1968'")
            .arg(h),
        QStringLiteral("ZEB..sp_ZEB_InsertUpdateInformant '%1', 'ANA O''HARA', 'MANILA', 'SISTER', '0918'").arg(i),
        QStringLiteral("ZEB..sp_ZEB_InsertUpdateExpenses '%1', '%2', '3,000', '', '', 'Rented', '', '', '6000', '', '', '', '', '', '', ''")
            .arg(i, h),
        QStringLiteral("ZEB..sp_ZEB_InsertUpdateOtherDataPart2 '%1', '%2', '0', '0', '0', '0', '1', '0', 'NO HOUSE', 'NEEDS HELP'").arg(i, h),
        QStringLiteral("DELETE ZEB..tbZEBRecommendations WHERE HospNum = '%1' and IdNum = '%2'").arg(h, i),
        QStringLiteral(
            "Insert into ZEB..tbZEBRecommendations values ('%1','%2','MEDICINES','1500','GUARANTEE LETTER','PCSO - MEDICAL ASSISTANCE PROGRAM')")
            .arg(h, i),
        QStringLiteral("Insert into ZEB..tbZEBRecommendations values ('%1','%2','DIALYSIS','2000','CASH','MALASAKIT CENTER')").arg(h, i),
    };
    // Lookups beginning with SELECT or select are dropped, so only writes and procedure calls are
    // compared.
    std::vector<QString> sent;
    for (const QString &c : recording->commands())
        if (!c.startsWith(QLatin1String("SELECT")) && !c.startsWith(QLatin1String("select"))) sent.push_back(c);
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(sent[k], expected[k]) << "statement " << k;
    // No transaction is left open after a successful save.
    EXPECT_EQ(recording->transactionDepth(), 0);

    // Saving again rewrites the family and the recommendations: one copy of each.
    expectSaved(*f);
    click(*f, "cmdSave");
    // Both counts stay at 2 after the second save, because the save rewrites these rows instead of
    // adding to them.
    const QString family = QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBFamilyComposition WHERE HospNum = '%1'").arg(h);
    const QString recs = QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBRecommendations WHERE HospNum = '%1' AND IdNum = '%2'").arg(h, i);
    EXPECT_EQ(hospital.one(family), QStringLiteral("2"));
    EXPECT_EQ(hospital.one(recs), QStringLiteral("2"));
    // Apostrophes are stored single: the member with income 1500 is JUAN O'BRIEN.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT MemberName FROM ZEB..tbZEBFamilyComposition WHERE HospNum = '%1' AND Income = 1500").arg(h)),
              QStringLiteral("JUAN O'BRIEN"));
    EXPECT_EQ(hospital.one(
                  QStringLiteral("SELECT AmountofAssistance FROM ZEB..tbZEBRecommendations WHERE FundSource LIKE 'PCSO%' AND HospNum = '%1'").arg(h)),
              QStringLiteral("1500"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT ReferredBy FROM ZEB..tbZEBOtherPatientInfo WHERE HospNum = '%1'").arg(h)),
              QStringLiteral("DR. O'NEIL"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT ZEBNum FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(h)), QStringLiteral("26-7001"));

    // Opening again shows what was saved, and a grid loaded from stored rows keeps its last row.
    auto again = open(a);
    EXPECT_EQ(textOf(*again, "txtCaseNo"), QStringLiteral("26-7001"));
    EXPECT_EQ(textOf(*again, "txtReferredBy"), QStringLiteral("DR. O'NEIL"));
    EXPECT_EQ(textOf(*again, "txtInformantName"), QStringLiteral("ANA O'HARA"));
    // The stored expense reads back as 3000, without the typed comma.
    EXPECT_EQ(textOf(*again, "txtExpHouseAndLot"), QStringLiteral("3000"));
    EXPECT_TRUE(control<QCheckBox>(*again, "chkFinancialProb")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*again, "chkHousing")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*again, "chkSeniorCitizen")->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtSWAssesment")->toPlainText(), QStringLiteral("NEEDS HELP"));
    auto *grid = control<QTableWidget>(*again, "FCFlexGrid");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("JUAN O'BRIEN"));
    EXPECT_EQ(grid->item(1, 9)->text(), QStringLiteral("03/02/1968"));
    EXPECT_EQ(textOf(*again, "txtTotFamIncome"), QStringLiteral("4000.5"));
    // With members loaded, Add starts disabled.
    EXPECT_FALSE(control<QPushButton>(*again, "cmdAdd")->isEnabled());
    auto *recGrid = control<QTableWidget>(*again, "RecommendFlexGrid");
    ASSERT_EQ(recGrid->rowCount(), 2);
    // Amounts come back with two decimals, since the load query casts them to Numeric(10,2).
    EXPECT_EQ(recGrid->item(1, 2)->text(), QStringLiteral("2000.00"));
    // Saving the reopened sheet still keeps one copy of each row.
    click(*again, "cmdEdit");
    expectSaved(*again);
    click(*again, "cmdSave");
    EXPECT_EQ(hospital.one(recs), QStringLiteral("2"));
    EXPECT_EQ(hospital.one(family), QStringLiteral("2"));
}

// The religion the sheet was saved with comes back (the master's is only the first guess), so
// the next save keeps it.
TEST_F(Intake, TheSavedReligionComesBackAndIsSavedAgain)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    fillSheet(*f);
    set(*f, "txtReligion", QStringLiteral("IGLESIA NI CRISTO"));
    expectSaved(*f);
    click(*f, "cmdSave");
    f->hide();
    const QString religion = QStringLiteral("SELECT Religion FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(a.second);
    ASSERT_EQ(hospital.one(religion), QStringLiteral("IGLESIA NI CRISTO"));
    auto again = open(a);
    EXPECT_EQ(textOf(*again, "txtReligion"), QStringLiteral("IGLESIA NI CRISTO"));
    click(*again, "cmdEdit");
    expectSaved(*again);
    click(*again, "cmdSave");
    // Saving again without touching the box keeps the stored religion.
    EXPECT_EQ(hospital.one(religion), QStringLiteral("IGLESIA NI CRISTO"));
}

// The intake sheet and the assessment tool keep one family. Each writes back only what it shows:
// the tool (no address, no sex) saved with no edit but a living-with-child answer leaves every
// other stored column as the sheet stored it and shows the family's total; the sheet saved
// afterwards keeps the tool's answer.
TEST_F(Intake, TheSheetAndTheToolSavedOneAfterTheOtherKeepEachOthersFamilyColumns)
{
    const auto a = hospital.admission(serviceAdmission);
    const QString h = a.second;
    // Each family row as name=value for every column but FamilyID, joined by '|', in MemberNo
    // order, so whole rows can be compared.
    auto family = [&] {
        QStringList rows;
        db::Recordset rs =
            hospital.store.conn().open(QStringLiteral("SELECT * FROM ZEB..tbZEBFamilyComposition WHERE HospNum = '%1' ORDER BY MemberNo").arg(h));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                if (rs.columnName(c) != QLatin1String("FamilyID")) cells << rs.columnName(c) + QLatin1Char('=') + rs.field(c).text();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    auto f = open(a);
    fillSheet(*f);
    expectSaved(*f);
    click(*f, "cmdSave");
    const QStringList sheet = family();
    ASSERT_EQ(sheet.size(), 2);
    // The sheet stored an address and a sex, which the tool does not show; the loop below checks
    // that they survive its saves.
    ASSERT_TRUE(sheet[0].contains(QStringLiteral("|Address=MANILA|"))) << sheet[0].toStdString();
    ASSERT_TRUE(sheet[1].contains(QStringLiteral("|Sex=F|"))) << sheet[1].toStdString();
    f->hide();

    // First pass: the tool saved with no edit must leave the rows exactly as the sheet stored
    // them. Second pass: YES in column 9 of the first row must change only LivingWithChild.
    for (const char *answer : {"", "YES"}) {
        SCOPED_TRACE(answer);
        auto tool = std::make_unique<assessment_tool::frmAssesmentTool>(ctx);
        tool->varMode = QStringLiteral("A");
        tool->varHospnum = h;
        tool->varIDNum = a.first;
        tool->PatientType = QStringLiteral("0");
        tool->load();
        // The tool shows the total 4000.5 from the sheet's members.
        EXPECT_EQ(textOf(*tool, "txtTotFamIncome"), QStringLiteral("4000.5"));
        click(*tool, "cmdATButton1");
        if (*answer) control<QTableWidget>(*tool, "FCFlexGrid")->setItem(0, 9, new QTableWidgetItem(QString::fromLatin1(answer)));
        click(*tool, "cmdATFCSave");
        QStringList expected = sheet;
        // Only the first row's LivingWithChild may differ from the sheet's stored rows.
        if (*answer) expected[0].replace(QStringLiteral("|LivingWithChild=|"), QStringLiteral("|LivingWithChild=YES|"));
        EXPECT_EQ(family(), expected);
    }
    const QStringList afterTool = family();
    EXPECT_TRUE(afterTool[0].contains(QStringLiteral("|LivingWithChild=YES|"))) << afterTool[0].toStdString();

    // Reopened and saved, the sheet keeps the tool's answer: the rows still equal afterTool.
    auto again = open(a);
    click(*again, "cmdEdit");
    expectSaved(*again);
    click(*again, "cmdSave");
    EXPECT_EQ(family(), afterTool);
}

// Two workstations open the same sheet. The colleague saves the education first; this
// workstation's save of the telephone number is then refused, naming the colleague, and the
// colleague's education stays. Asked to, the menu command opens the sheet afresh with it.
TEST_F(Intake, ASaveOverAColleaguesSaveIsRefusedNamingThem)
{
    const auto a = hospital.admission(serviceAdmission);
    // The colleague has its own context and messages on the same store.
    Colleague colleague(hospital);
    ScriptedMessages &theirMessages = colleague.messages;

    user.pick(a);
    const context::Commands list = intake::commands(ctx);
    zebtest::TestWindow window;
    const QString stored =
        QStringLiteral("SELECT ISNULL(Education, '') + '|' + ISNULL(TelNum, '') FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(a.second);
    int opened = 0;
    // First showing: the colleague loads, edits and saves the same sheet while this one is open,
    // and then this one's save is tried.
    host.expect<frmIntakeSheet>([&](frmIntakeSheet &mine) {
        ++opened;
        frmIntakeSheet theirs(colleague.ctx);
        theirs.HospNum = a.second;
        theirs.IDNUM = a.first;
        theirs.PatientType = QStringLiteral("0");
        theirs.load();
        click(theirs, "cmdEdit");
        set(theirs, "txtCaseNo", QStringLiteral("26-7101"));
        set(theirs, "txtEducation", QStringLiteral("MASTERS DEGREE"));
        theirMessages.expect(Icon::None, QStringLiteral("Message"),
                             QStringLiteral("Record of %1, %2Saved.").arg(textOf(theirs, "txtLastname"), textOf(theirs, "txtFirstname")));
        click(theirs, "cmdSave");
        // The stored 'education|telephone' before this workstation's attempt.
        const QString before = hospital.one(stored);
        EXPECT_TRUE(before.startsWith(QStringLiteral("MASTERS DEGREE|"))) << before.toStdString();

        click(mine, "cmdEdit");
        set(mine, "txtCaseNo", QStringLiteral("26-7101"));
        set(mine, "txtTelNo", QStringLiteral("0917-000-1111"));
        // The refusal names the colleague and the test clock's time; answering Yes asks for the
        // sheet to be opened afresh.
        services::RecordStamp by;
        by.employeeName = QStringLiteral("BAUTISTA, AMELIA");
        by.when = testNow();
        messages.expect(Icon::Exclamation, QStringLiteral("Message"), services::recordChangedText(by), Answer::Yes);
        click(mine, "cmdSave");
        // Nothing is saved, a reload is requested, the stored row is unchanged and no transaction
        // is left open.
        EXPECT_FALSE(mine.savedFlag());
        EXPECT_TRUE(mine.reloadRequested());
        EXPECT_EQ(hospital.one(stored), before);
        EXPECT_EQ(recording->transactionDepth(), 0);
        return int(QDialog::Rejected);
    });
    // Second showing, after the reload: the colleague's education is on screen.
    host.expect<frmIntakeSheet>([&](frmIntakeSheet &again) {
        ++opened;
        EXPECT_EQ(textOf(again, "txtEducation"), QStringLiteral("MASTERS DEGREE"));
        return int(QDialog::Rejected);
    });
    list[0].open(window);
    // Two showings show that the command reopened the sheet exactly once.
    EXPECT_EQ(opened, 2);
}

TEST_F(Intake, AMissingOrAnotherPatientsCaseNumberStopsTheSaveAndPrintsNothing)
{
    const auto a = hospital.admission(serviceAdmission);
    const auto other = hospital.admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL AND p.HospNum <> '%1'").arg(a.second));
    // The other patient now holds 26-8800.
    hospital.classify(other, QStringLiteral("26-8800"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    // The owner is named as 'LAST, FIRST MIDDLE'.
    const QString owner = hospital.one(
        QStringLiteral("SELECT LastName + ', ' + FirstName + ' ' + MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(other.second));
    auto f = open(a);
    click(*f, "cmdEdit");
    recording->clearCommands();
    set(*f, "txtCaseNo", QStringLiteral("   "));
    // A case number made only of spaces counts as missing, and nothing is sent.
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Can't save incomplete data Case Number is Missing."));
    click(*f, "cmdSavePrint");
    EXPECT_TRUE(recording->commands().empty());

    set(*f, "txtCaseNo", QStringLiteral("26-8800"));
    // The other patient's number empties the box; no save statement goes out and no report is
    // opened.
    messages.expect(Icon::None, QStringLiteral("Message"), QStringLiteral("The CaseNumber already exists and is owned by ") + owner);
    click(*f, "cmdSavePrint");
    EXPECT_TRUE(textOf(*f, "txtCaseNo").isEmpty());
    EXPECT_TRUE(commandsStartingWith(QStringLiteral("ZEB..sp_ZEB_Save")).empty());
    EXPECT_FALSE(ctx.services.reports->current());
    EXPECT_FALSE(f->savedFlag());

    // Enter in the box checks the owner alone; the patient's own number passes.
    set(*f, "txtCaseNo", QStringLiteral("26-8800"));
    // Enter alone gives the same message without saving.
    messages.expect(Icon::None, QStringLiteral("Message"), QStringLiteral("The CaseNumber already exists and is owned by ") + owner);
    enter(control<QLineEdit>(*f, "txtCaseNo"));
    set(*f, "txtCaseNo", QStringLiteral("26-8801"));
    // A number nobody holds passes and stays in the box.
    enter(control<QLineEdit>(*f, "txtCaseNo"));
    EXPECT_EQ(textOf(*f, "txtCaseNo"), QStringLiteral("26-8801"));
}

// Another workstation gives the number to its patient between this screen's check and its save:
// the save is refused and leaves nothing, and the clerk is told who holds the number, as the
// check tells it.
TEST_F(Intake, ACaseNumberTakenByAnotherWorkstationDuringTheSaveIsSaidAsTheCheckSaysIt)
{
    const auto a = hospital.admission(serviceAdmission);
    const auto other = hospital.admission(QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL AND p.HospNum <> '%1'").arg(a.second));
    const QString owner = hospital.one(
        QStringLiteral("SELECT LastName + ', ' + FirstName + ' ' + MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(other.second));
    auto f = open(a);
    click(*f, "cmdEdit");
    set(*f, "txtCaseNo", QStringLiteral("26-8900"));
    // The save's own check meets the number the other workstation has just saved.
    recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("ZEB..sp_ZEB_SaveIntakeSheetData")); },
                        db::Error{50000, QStringLiteral("Server"),
                                  QStringLiteral("Case number 26-8900 is already held by hospital number %1.").arg(other.second)},
                        [&] { hospital.classify(other, QStringLiteral("26-8900"), QStringLiteral("C1"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026")); });
    // failWhen makes the sheet statement fail with the server's wording and runs the callback,
    // which gives the number to the other patient so the database agrees with the error. The clerk
    // still sees the check's wording with the owner's name.
    messages.expect(Icon::None, QStringLiteral("Message"), QStringLiteral("The CaseNumber already exists and is owned by ") + owner);
    click(*f, "cmdSave");
    // The box is emptied and nothing of the sheet is stored.
    EXPECT_TRUE(textOf(*f, "txtCaseNo").isEmpty());
    EXPECT_FALSE(f->savedFlag());
    EXPECT_EQ(recording->transactionDepth(), 0);
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(a.second)), QStringLiteral("0"));
}

TEST_F(Intake, SavePrintShowsTheIntakeSheetWithEverySection)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    fillSheet(*f);
    expectSaved(*f);
    QString shown;
    QString text;
    // The viewer's handler builds the report and turns each band's HTML into plain text for the
    // checks below.
    host.expect<reports::frmReportViewer>([&](reports::frmReportViewer &viewer) {
        shown = viewer.windowTitle();
        EXPECT_TRUE(viewer.loadNow());
        // Without a built report there is nothing to read.
        if (!viewer.built()) return int(QDialog::Rejected);
        for (const auto &band : viewer.built()->bands) {
            QTextDocument d;
            d.setHtml(QString::fromStdString(band.html));
            text += d.toPlainText() + QLatin1Char('\n');
        }
        return int(QDialog::Accepted);
    });
    click(*f, "cmdSavePrint");
    EXPECT_EQ(shown, QStringLiteral("Intake Sheet Data"));
    // Amounts print with thousands separators and two decimals: 4000.5 as 4,000.50, 3,000 as
    // 3,000.00, 1,500 as 1,500.00.
    for (const char *part : {"IDENTIFYING DATA",
                             "REFERRAL STATEMENT",
                             "FAMILY COMPOSITION",
                             "JUAN O'BRIEN",
                             "ROSA",
                             "Total Family Income",
                             "4,000.50",
                             "MEDICAL DATA",
                             "LIST OF EXPENSES",
                             "3,000.00",
                             "OTHER SIGNIFICANT DATA",
                             "PROBLEM PRESENTED",
                             "NEEDS HELP",
                             "RECOMMENDATIONS",
                             "MEDICINES",
                             "GUARANTEE LETTER",
                             "MALASAKIT CENTER",
                             "1,500.00",
                             "ANA O'HARA",
                             "26-7001",
                             "DR. O'NEIL",
                             "SANTIAGO, MARICEL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << "the printed sheet lacks " << part;
}

// ---------------------------------------------------------------- opening rules

TEST_F(Intake, StoredSheetRulesForCivilStatusBirthPlaceAndTheAdmissionsMedicalData)
{
    const auto a = hospital.admission(serviceAdmission);
    // The master gets civil status code '2' and no birth place; the admission's history gets
    // complaint FEVER, diagnosis CKD and procedures HD.
    hospital.store.conn().execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET CivilStatus = '2', BirthPlace = NULL WHERE HospNum = '%1'").arg(a.second));
    hospital.store.conn().execute(QStringLiteral("DELETE PATIENT_DATA..tbPatientHistory WHERE IdNum = '%1'").arg(a.first));
    hospital.store.conn().execute(
        QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbPatientHistory (IdNum, ChiefComplaint, AdmittingDiagnosis, Procedures) VALUES ('%1', 'FEVER', 'CKD', 'HD')")
            .arg(a.first));
    auto f = open(a);
    // Code '2' shows as MARRIED.
    EXPECT_EQ(control<QComboBox>(*f, "cmbCS")->currentText(), QStringLiteral("MARRIED"));
    click(*f, "cmdEdit");
    set(*f, "txtCaseNo", QStringLiteral("26-7002"));
    set(*f, "txtBirthPlace", QStringLiteral("CEBU"));
    control<QComboBox>(*f, "cmbCS")->setCurrentText(QString()); // an empty stored civil status keeps the coded one
    setNotes(*f, "txtChiefComp", QStringLiteral("TYPED COMPLAINT"));
    // Treatment is emptied, so on reopening the admission's HD stands in for it.
    setNotes(*f, "txtTreatment", QString());
    expectSaved(*f);
    click(*f, "cmdSave");
    // The complaint typed and the diagnosis taken from the admission are both stored.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT ChiefComplaint + '|' + Diagnosis FROM ZEB..tbZEBOtherPatientInfo WHERE HospNum = '%1'")
                               .arg(a.second)),
              QStringLiteral("TYPED COMPLAINT|CKD"));

    // The stored complaint and diagnosis come back; the admission's stand in only while none is stored.
    auto again = open(a);
    EXPECT_EQ(control<QComboBox>(*again, "cmbCS")->currentText(), QStringLiteral("MARRIED"));
    EXPECT_EQ(textOf(*again, "txtBirthPlace"), QStringLiteral("CEBU")); // the master has none
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtChiefComp")->toPlainText(), QStringLiteral("TYPED COMPLAINT"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtDiagnosis")->toPlainText(), QStringLiteral("CKD"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtTreatment")->toPlainText(), QStringLiteral("HD"));

    // A stored civil status text wins over the master's code; a master birth place wins.
    hospital.store.conn().execute(QStringLiteral("UPDATE ZEB..tbZEBIntakeSheet SET CivilStatus = 'WIDOW' WHERE HospNum = '%1'").arg(a.second));
    // A master birth place now exists and replaces the stored CEBU.
    hospital.store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET BirthPlace = 'DAVAO' WHERE HospNum = '%1'").arg(a.second));
    auto third = open(a);
    EXPECT_EQ(control<QComboBox>(*third, "cmbCS")->currentText(), QStringLiteral("WIDOW"));
    EXPECT_EQ(textOf(*third, "txtBirthPlace"), QStringLiteral("DAVAO"));
}

TEST_F(Intake, AClassifiedAdmissionGivesItsClassificationCategoryAndCaseNumber)
{
    const auto a = hospital.admission(serviceAdmission);
    // Classified as C2 with case number 26-6100.
    hospital.classify(a, QStringLiteral("26-6100"), QStringLiteral("C2"), QStringLiteral("12/1/2026"), QStringLiteral("12/31/2026"));
    // A category without an id leaves "0" as its code.
    hospital.store.conn().execute(QStringLiteral("UPDATE ZEB..tbZEBAssessment SET CategoryID = NULL WHERE IdNum = '%1'").arg(a.first));
    auto f = open(a);
    EXPECT_EQ(textOf(*f, "txtCaseNo"), QStringLiteral("26-6100"));
    EXPECT_EQ(control<QComboBox>(*f, "cboClassCode")->currentText(), QStringLiteral("C2"));
    EXPECT_EQ(textOf(*f, "txtClassification"),
              hospital.one(QStringLiteral("SELECT Classification FROM ZEB..tbZEBClassificationScheme WHERE Code = 'C2'")));
    // The category comes back as Hemodialysis; with its id gone, the save sends '0' after it.
    EXPECT_EQ(control<QComboBox>(*f, "cmbCategory")->currentText(), QStringLiteral("Hemodialysis"));
    click(*f, "cmdEdit");
    expectSaved(*f);
    click(*f, "cmdSave");
    const auto c = commandsStartingWith(QStringLiteral("ZEB..sp_ZEB_SavePatientData'"));
    ASSERT_EQ(c.size(), 1u);
    // The save carries the case number, the class, the category and code '0' ahead of the two
    // dates.
    EXPECT_TRUE(c[0].startsWith(
        QStringLiteral("ZEB..sp_ZEB_SavePatientData'%1','%2','26-6100','C2','Hemodialysis','0','12/13/2026','12/13/2026',").arg(a.second, a.first)))
        << c[0].toStdString();
}

TEST_F(Intake, TheLookupsWhileEditing)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    click(*f, "cmdEdit");
    // The classification code gives its name.
    auto *code = control<QComboBox>(*f, "cboClassCode");
    const int c1 = code->findText(QStringLiteral("C1"));
    ASSERT_GE(c1, 0);
    code->setCurrentIndex(c1);
    // setCurrentIndex does not emit activated, which QComboBox sends only for a user's choice, so
    // the test emits it.
    emit code->activated(c1);
    EXPECT_EQ(textOf(*f, "txtClassification"),
              hospital.one(QStringLiteral("SELECT Classification FROM ZEB..tbZEBClassificationScheme WHERE Code = 'C1'")));
    // The status typed keeps its code for the save; an unknown one keeps the previous code.
    auto *status = control<QComboBox>(*f, "cbostatus");
    const QString name = hospital.one(QStringLiteral("SELECT TOP 1 CaseStatus FROM ZEB..tbZEBActive ORDER BY Code DESC"));
    status->setEditText(name);
    // editingFinished is emitted by hand; the lookup runs with the typed name, apostrophes
    // doubled.
    emit status->lineEdit()->editingFinished();
    EXPECT_EQ(recording->commands().back(), QStringLiteral("select * from tbZEBActive where casestatus='%1'").arg(name));
    // The matched code is kept in the combo's tag property for the save.
    const QString tag = status->property("tag").toString();
    EXPECT_EQ(tag, hospital.one(QStringLiteral("SELECT TOP 1 Code FROM ZEB..tbZEBActive ORDER BY Code DESC")));
    status->setEditText(QStringLiteral("NO SUCH' STATUS"));
    emit status->lineEdit()->editingFinished();
    EXPECT_EQ(recording->commands().back(), QStringLiteral("select * from tbZEBActive where casestatus='NO SUCH'' STATUS'"));
    // An unknown status leaves the previous tag in place.
    EXPECT_EQ(status->property("tag").toString(), tag);
    // Enter in the social worker's box opens the picker only while it is empty.
    set(*f, "txtZEBW", QStringLiteral("SOMEONE"));
    recording->clearCommands();
    // With text present, Enter sends nothing and opens no picker.
    enter(control<QLineEdit>(*f, "txtZEBW"));
    EXPECT_TRUE(recording->commands().empty());
    // The zip code search: the picked address gives the zip code, the town and the province.
    host.expect<services::frmSearchListing>([](services::frmSearchListing &d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        // The picker opens with the typed zip code as its search; Enter on the grid picks the
        // current row.
        EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("txtSearch"))->text(), QStringLiteral("1000"));
        QTest::keyClick(d.findChild<QTableView *>(QStringLiteral("grdListing")), Qt::Key_Return);
        const int rc = d.result();
        d.hide();
        return rc;
    });
    set(*f, "txtZipCode", QStringLiteral("1000"));
    enter(control<QLineEdit>(*f, "txtZipCode"));
    EXPECT_EQ(textOf(*f, "txtZipCode"), QStringLiteral("1000"));
    // The picked address fills the province box with the district, city and region.
    EXPECT_EQ(textOf(*f, "txtProvince"), QStringLiteral("ERMITA, MANILA, METRO MANILA"));
    // The age at admission, worked out by the server: a day short of thirty years.
    const QDate admitted = QDate::fromString(textOf(*f, "txtAdmissionDate"), QStringLiteral("MM/dd/yyyy"));
    ASSERT_TRUE(admitted.isValid());
    // Born thirty years before admission plus one day, so the thirtieth birthday is still a day
    // away. An admission on 03/10/2026 gives 03/11/1996 and an age of 29.
    const QString born = admitted.addYears(-30).addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    set(*f, "txtBirthdate", born);
    enter(control<QLineEdit>(*f, "txtBirthdate"));
    // The age is asked of the server with the birth date and the admission date.
    EXPECT_EQ(commandsStartingWith(QStringLiteral("select PATIENT_DATA.dbo.Compute_Age")).back(),
              QStringLiteral("select PATIENT_DATA.dbo.Compute_Age('%1', '%2') Age ").arg(born, textOf(*f, "txtAdmissionDate")));
    EXPECT_EQ(textOf(*f, "txtAge"), QStringLiteral("29"));
}

TEST_F(Intake, EnterMovesThroughTheSheetInTheInterviewsOrder)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    // Shown and active, so setFocus and the key clicks take effect and focusWidget() reports where
    // Enter went.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    click(*f, "cmdEdit");
    struct Case {
        const char *from;
        int fromTab;
        const char *to;
        int toTab;
    } cases[] = {
        {"txtLastname", 0, "txtFirstname", 0},     {"txtMiddle", 0, "txtAge", 0},
        {"txtAge", 0, "optSexFemale", 0}, // the patient's sex stays as it is
        {"txtReferredBy", 0, "DTDateReferred", 0}, {"DTDateReferred", 0, "txtRefferAd", 0},
        {"txtDocBrgyClear", 0, "txtDocOthers", 0}, {"txtDocOthers", 0, "txtFlx", 1},
        {"txtChiefComp", 1, "txtDiagnosis", 1},    {"txtMDOtherInfo", 1, "txtOtherResources", 2},
        {"txtExpenses", 2, "chkFinancialProb", 2}, {"txtGoalPlan", 2, "txtActionTaken", 2},
        {"txtActionTaken", 2, "cmdSave", 2},       {"txtSWAssesment", 3, "txtRec", 3},
    };
    auto *tabs = control<QTabWidget>(*f, "SSTab1");
    // Each case starts on its own tab, presses Enter in the source widget, and expects the
    // target's tab and focus.
    for (const Case &c : cases) {
        tabs->setCurrentIndex(c.fromTab);
        QWidget *from = control<QWidget>(*f, c.from);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(tabs->currentIndex(), c.toTab) << c.from;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QString::fromLatin1(c.to)) << c.from;
    }
    // Enter moved past the sex button and the first checkbox without changing either.
    EXPECT_TRUE(control<QRadioButton>(*f, "optSexFemale")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*f, "chkFinancialProb")->isChecked());
    EXPECT_TRUE(control<QPlainTextEdit>(*f, "txtChiefComp")->toPlainText().count(QLatin1Char('\n')) == 0); // Enter breaks no line

    // The social worker: a picker closed without a worker leaves the office's message.
    host.expect<services::frmEmployeeListing>([](services::frmEmployeeListing &) { return int(QDialog::Rejected); });
    // A picker closed with Rejected leads to the employee lookup with an empty code and to this
    // message.
    messages.expect(Icon::Exclamation, QStringLiteral("MESSAGE"), QStringLiteral("Employee No Longer Exists."));
    click(*f, "cmdAll");
    EXPECT_EQ(recording->commands().back(), QStringLiteral("ZEB..sp_ZEB_GetEmployeeName ''"));
    f->hide();
}

// ---------------------------------------------------------------- the grids

TEST_F(Intake, BirthDatesOfTheFamily)
{
    struct Case {
        const char *text;
        bool valid;
    } cases[] = {{"12/13/2026", true},  {"12/14/2026", false}, {"01/01/1800", false}, {"01/02/1800", false},
                 {"02/30/1990", false}, {"02/29/2024", true},  {"13/01/1990", false}, {"  /  /    ", false}};
    // Today (12/13/2026 on the test clock) passes and tomorrow fails. 01/01/1800, 01/02/1800,
    // 02/30 and month 13 fail. 02/29/2024, a leap day, passes, and the empty mask fails.
    for (const Case &c : cases) EXPECT_EQ(frmIntakeSheet::IsValidBirthDate(QString::fromLatin1(c.text), testNow().date()), c.valid) << c.text;

    // On the grid: a refused date leaves the empty mask, shows the office's message and moves on.
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    click(*f, "cmdEdit");
    enter(control<QLineEdit>(*f, "txtDocOthers"));
    auto *grid = control<QTableWidget>(*f, "FCFlexGrid");
    grid->setCurrentCell(0, 9);
    // The cell is made current and the click signal emitted, which brings up the birth-date mask
    // over column 9.
    emit grid->cellClicked(0, 9);
    auto *msk = control<QLineEdit>(*f, "mskBirthDate");
    ASSERT_TRUE(msk->isVisibleTo(grid));
    msk->home(false);
    // 12142026 is 12/14/2026, a day after the test clock's date.
    QTest::keyClicks(msk, QStringLiteral("12142026"));
    messages.expect(Icon::Critical, QStringLiteral("Notification"), QStringLiteral("You have entered an invalid birthdate."));
    enter(msk);
    // The refused date leaves the empty mask text and moves the cursor to column 10.
    EXPECT_EQ(grid->item(0, 9)->text(), frmIntakeSheet::emptyBirthDate());
    EXPECT_EQ(grid->currentColumn(), 10);
}

TEST_F(Intake, FamilyRowsIncomeAndTheArrowKeys)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    click(*f, "cmdEdit");
    auto *grid = control<QTableWidget>(*f, "FCFlexGrid");
    auto *txtFlx = control<QLineEdit>(*f, "txtFlx");
    // A row with only a name and a civil status holds no data: Add Members adds nothing.
    enter(control<QLineEdit>(*f, "txtDocOthers"));
    // Typed text fits the columns that keep it.
    EXPECT_EQ(txtFlx->maxLength(), 100);
    // 20 characters for the civil status, 100 for txtFlx.
    EXPECT_EQ(control<QComboBox>(*f, "cmbCS")->lineEdit()->maxLength(), 20);
    QTest::keyClicks(txtFlx, QStringLiteral("pedro"));
    // Typing goes straight into the current cell, in capitals.
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("PEDRO")); // typed in capitals
    grid->setItem(0, 3, new QTableWidgetItem(QStringLiteral("SINGLE")));
    // A name and a civil status alone are no data: Add adds no row.
    click(*f, "cmdAdd");
    EXPECT_EQ(grid->rowCount(), 1);
    // A non-numeric income is refused and emptied; the total counts an empty income as 0.
    grid->setCurrentCell(0, 7);
    emit grid->cellClicked(0, 7);
    // 12a is refused on Enter: the cell is emptied and the cursor stays on column 7.
    QTest::keyClicks(txtFlx, QStringLiteral("12a"));
    messages.expect(Icon::Information, QString(), QStringLiteral("Please Enter Numeric Values"));
    enter(txtFlx);
    EXPECT_TRUE(grid->item(0, 7)->text().isEmpty());
    EXPECT_EQ(grid->currentColumn(), 7);
    // 1,500 is taken as 1500 and the total follows it.
    QTest::keyClicks(txtFlx, QStringLiteral("1,500"));
    enter(txtFlx);
    EXPECT_EQ(textOf(*f, "txtTotFamIncome"), QStringLiteral("1500"));
    EXPECT_EQ(grid->currentColumn(), 9); // past the hidden member number
    click(*f, "cmdAdd");
    EXPECT_EQ(grid->rowCount(), 2);
    // Arrow keys move without changing a cell: from the age into the civil status.
    grid->setItem(1, 3, new QTableWidgetItem(QStringLiteral("WIDOW")));
    grid->setCurrentCell(1, 2);
    emit grid->cellClicked(1, 2);
    // Right from the age goes into the civil status without changing WIDOW, and the combo shows
    // it.
    QTest::keyClick(txtFlx, Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 3);
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("WIDOW"));
    EXPECT_EQ(control<QComboBox>(*f, "cmbFlx")->currentText(), QStringLiteral("WIDOW"));
    grid->setCurrentCell(1, 0);
    emit grid->cellClicked(1, 0);
    QTest::keyClick(txtFlx, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 0);
    // Up on the first row stays there.
    QTest::keyClick(txtFlx, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 0);
    QTest::keyClick(txtFlx, Qt::Key_Left);
    EXPECT_EQ(grid->currentColumn(), 0);
    // A member without a name is not stored; one with only a name is, with no birth date.
    grid->setItem(1, 0, new QTableWidgetItem(QString()));
    grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("SON")));
    set(*f, "txtCaseNo", QStringLiteral("26-7003"));
    expectSaved(*f);
    click(*f, "cmdSave");
    const auto members = commandsStartingWith(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition"));
    // Only PEDRO is stored: income and total 1500, no sex and no birth date.
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0],
              QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition '%1','PEDRO','','','SINGLE','','','','1500','1500', '', ''").arg(a.second));
    // An empty birth date is stored as NULL, read here as 'none'.
    EXPECT_EQ(hospital.one(
                  QStringLiteral("SELECT ISNULL(CONVERT(varchar(10), BirthDate, 101), 'none') FROM ZEB..tbZEBFamilyComposition WHERE HospNum = '%1'")
                      .arg(a.second)),
              QStringLiteral("none"));
}

TEST_F(Intake, KeyboardEntryOfAMemberOnTheShownScreen)
{
    // Shown, the grid takes part in the focus chain: an editor put away must not move its cell.
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    click(*f, "cmdEdit");
    enter(control<QLineEdit>(*f, "txtDocOthers"));
    typeMember(*f, {QStringLiteral("LUZ"), QStringLiteral("SISTER"), QStringLiteral("30"), QStringLiteral("SINGLE"), QStringLiteral("COLLEGE"),
                    QStringLiteral("PASIG"), QStringLiteral("CLERK"), QStringLiteral("9000"), QString(), QStringLiteral("05/06/1996"),
                    QStringLiteral("F")});
    auto *grid = control<QTableWidget>(*f, "FCFlexGrid");
    const QStringList expected = {QStringLiteral("LUZ"),        QStringLiteral("SISTER"),  QStringLiteral("30"),
                                  QStringLiteral("SINGLE"),     QStringLiteral("COLLEGE"), QStringLiteral("PASIG"),
                                  QStringLiteral("CLERK"),      QStringLiteral("9000"),    QString(),
                                  QStringLiteral("05/06/1996"), QStringLiteral("F")};
    for (int c = 0; c <= 10; ++c) {
        if (c == 8) continue;
        EXPECT_EQ(grid->item(0, c) ? grid->item(0, c)->text() : QString(), expected[c]) << "column " << c;
    }
    // The last Enter, after the sex, adds an entry row and moves to its first cell.
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
    f->hide();
}

// A birth date the calendar does not have is said before anything is sent, naming the date,
// and the birth date box has the focus.
TEST_F(Intake, AnImpossibleBirthDateStopsTheSaveBeforeAnythingIsSent)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    // 02/30/1969 replaces the birth date after the sheet is filled.
    fillSheet(*f);
    set(*f, "txtBirthdate", QStringLiteral("02/30/1969"));
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    recording->clearCommands();
    // The check names the date and runs before any statement goes out.
    messages.expect(Icon::Critical, QString(), QStringLiteral("Invalid date 02/30/1969."));
    click(*f, "cmdSave");
    EXPECT_TRUE(commandsStartingWith(QStringLiteral("ZEB..sp_ZEB_Save")).empty());
    EXPECT_FALSE(f->savedFlag());
    // Focus goes back to the birth date box, which is why the window was shown.
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(*f, "txtBirthdate"));
    f->hide();
}

TEST_F(Intake, AnIncomeThatIsNoNumberStopsTheSaveBeforeAnythingIsWritten)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    click(*f, "cmdEdit");
    set(*f, "txtCaseNo", QStringLiteral("26-7004"));
    auto *grid = control<QTableWidget>(*f, "FCFlexGrid");
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("ANA")));
    // The income is set directly to text that is not a number.
    grid->setItem(0, 7, new QTableWidgetItem(QStringLiteral("ABOUT 2000")));
    recording->clearCommands();
    messages.expect(Icon::Information, QString(), QStringLiteral("Please Enter Numeric Values"));
    click(*f, "cmdSave");
    EXPECT_TRUE(commandsStartingWith(QStringLiteral("ZEB..sp_ZEB_Save")).empty());
    EXPECT_FALSE(f->savedFlag());
    // The refusal switches to tab 1, the family grid.
    EXPECT_EQ(control<QTabWidget>(*f, "SSTab1")->currentIndex(), 1);

    // A failure part-way through the save leaves the stored sheet as it was.
    grid->item(0, 7)->setText(QStringLiteral("2000"));
    // The expenses statement fails after the sheet and the family have been sent.
    recording->failWhen([](const QString &c) { return c.startsWith(QLatin1String("ZEB..sp_ZEB_InsertUpdateExpenses")); },
                        db::Error{50000, QStringLiteral("Server"), QStringLiteral("refused")});
    messages.expectStartingWith(QStringLiteral("Database error"), QString());
    click(*f, "cmdSave");
    // The earlier statements are undone: no sheet, no family, and no transaction left open.
    EXPECT_EQ(recording->transactionDepth(), 0);
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(a.second)), QStringLiteral("0"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBFamilyComposition WHERE HospNum = '%1'").arg(a.second)),
              QStringLiteral("0"));
    EXPECT_FALSE(f->savedFlag());
}

TEST_F(Intake, RecommendationRowsAndTheirFundSource)
{
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    click(*f, "cmdEdit");
    auto *grid = control<QTableWidget>(*f, "RecommendFlexGrid");
    auto *txtRec = control<QLineEdit>(*f, "txtRec");
    enter(control<QPlainTextEdit>(*f, "txtSWAssesment"));
    // A fund source for a row with nothing else in it: the office's message, the row unchanged.
    grid->setCurrentCell(0, 4);
    // Enter on the fund source column of an empty row opens the list. Select there is answered by
    // the numeric message, and the row stays empty and alone.
    emit grid->cellClicked(0, 4);
    host.expect<funds::frmFundSourceList>([](funds::frmFundSourceList &list) {
        click(list, "cmdButton2");
        return int(QDialog::Accepted);
    });
    messages.expect(Icon::Information, QString(), QStringLiteral("Please Enter Numeric Values"));
    enter(txtRec);
    EXPECT_TRUE(grid->item(0, 4) == nullptr || grid->item(0, 4)->text().isEmpty());
    EXPECT_EQ(grid->rowCount(), 1);
    // Closing the list without a choice leaves the row as it was.
    grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("FOOD")));
    grid->setCurrentCell(0, 4);
    emit grid->cellClicked(0, 4);
    // Close (cmdButton0) returns Rejected: blnSelected stays false and no row is added.
    host.expect<funds::frmFundSourceList>([](funds::frmFundSourceList &list) {
        click(list, "cmdButton0");
        return int(QDialog::Rejected);
    });
    enter(txtRec);
    EXPECT_FALSE(f->blnSelected);
    EXPECT_EQ(grid->rowCount(), 1);
    // A choice on the last filled row appends the entry row, numbered, and moves to it.
    grid->setCurrentCell(0, 1);
    emit grid->cellClicked(0, 1);
    // A fund chosen on the last filled row appends a row numbered 2 and moves to it.
    typeRecommendation(*f, QStringLiteral("FOOD"), QStringLiteral("1,500"), QStringLiteral("CASH"), QStringLiteral("PCSO"));
    EXPECT_TRUE(f->blnSelected);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("PCSO - MEDICAL ASSISTANCE PROGRAM"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->currentRow(), 1);
    typeRecommendation(*f, QStringLiteral("MEDS"), QStringLiteral("250.75"), QStringLiteral("GL"), QStringLiteral("PCSO"));
    ASSERT_EQ(grid->rowCount(), 3);
    // On a middle row while the entry row is empty, the cursor goes to the entry row.
    grid->setCurrentCell(0, 4);
    // Picking again on row 0 while the entry row (row 2) is empty sends the cursor there and adds
    // nothing.
    emit grid->cellClicked(0, 4);
    host.expect<funds::frmFundSourceList>([](funds::frmFundSourceList &list) {
        click(list, "cmdButton2");
        return int(QDialog::Accepted);
    });
    enter(txtRec);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentRow(), 2);
    // A non-numeric amount is refused on Enter.
    grid->setCurrentCell(1, 2);
    emit grid->cellClicked(1, 2);
    txtRec->selectAll();
    QTest::keyClicks(txtRec, QStringLiteral("ABC"));
    messages.expect(Icon::Information, QString(), QStringLiteral("Please Enter Numeric Values"));
    // ABC is refused and the amount cell emptied; 250.75 is then typed back in.
    enter(txtRec);
    EXPECT_TRUE(grid->item(1, 2)->text().isEmpty());
    QTest::keyClicks(txtRec, QStringLiteral("250.75"));
    // The two recommendations are stored, the entry row is not; 1,500 goes as 1500.
    set(*f, "txtCaseNo", QStringLiteral("26-7005"));
    expectSaved(*f);
    click(*f, "cmdSave");
    const auto inserts = commandsStartingWith(QStringLiteral("Insert into ZEB..tbZEBRecommendations"));
    ASSERT_EQ(inserts.size(), 2u);
    // Row 0's fund name is read back from the grid, since it was picked again above.
    EXPECT_EQ(inserts[0], QStringLiteral("Insert into ZEB..tbZEBRecommendations values ('%1','%2','FOOD','1500','CASH','%3')")
                              .arg(a.second, a.first, grid->item(0, 4)->text()));
    EXPECT_EQ(inserts[1],
              QStringLiteral("Insert into ZEB..tbZEBRecommendations values ('%1','%2','MEDS','250.75','GL','PCSO - MEDICAL ASSISTANCE PROGRAM')")
                  .arg(a.second, a.first));
}

TEST_F(Intake, IncomePerMemberOfTheHousehold)
{
    using M = core::FamilyMember;
    struct Case {
        const char *what;
        double total;
        std::vector<M> members;
        double expected;
    } cases[] = {
        {"no members: the patient alone", 0, {}, 0},
        {"empty incomes", 0, {{QStringLiteral("ANA"), QStringLiteral("SISTER")}, {QStringLiteral("JOSE"), QStringLiteral("BROTHER")}}, 0},
        {"one member and the patient", 6000, {{QStringLiteral("ANA"), QStringLiteral("SISTER")}}, 3000},
        {"the patient listed counts once",
         9000,
         {{QStringLiteral("CRUZ, MARIA"), QStringLiteral("PATIENT")}, {QStringLiteral("ANA"), QString()}},
         4500},
        {"listed by name", 9000, {{QStringLiteral(" cruz,  maria "), QStringLiteral("")}, {QStringLiteral("ANA"), QString()}}, 4500},
        {"rows without a name do not count", 4000, {{QString(), QStringLiteral("SON")}, {QStringLiteral("ANA"), QString()}}, 2000},
    };
    // The total is divided by the named members plus the patient, who is counted once. 6000 with
    // ANA alone gives 6000 / 2 = 3000. 9000 with the patient listed (as PATIENT, or by name
    // whatever the case and spacing) plus ANA gives 4500. A nameless row is skipped, so 4000 / 2 =
    // 2000.
    for (const Case &c : cases) EXPECT_DOUBLE_EQ(core::incomePerMember(c.total, c.members, QStringLiteral("CRUZ, MARIA")), c.expected) << c.what;

    // On the screen: the figure under the total, and the scheme's guideline beside it.
    const auto a = hospital.admission(serviceAdmission);
    auto f = open(a);
    click(*f, "cmdEdit");
    auto *grid = control<QTableWidget>(*f, "FCFlexGrid");
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("ANA")));
    grid->setItem(0, 7, new QTableWidgetItem(QStringLiteral("7,001")));
    // 7,001 for ANA plus the patient: 7001 / 2 = 3500.5, shown as 3,500.50.
    f->Compute_Total();
    EXPECT_EQ(textOf(*f, "txtIncomePerMember"), QStringLiteral("3,500.50"));
    auto *guide = control<QTableView>(*f, "grdClassGuidelines");
    ASSERT_GT(guide->model()->rowCount(), 0);
    // Column 2 of the guideline grid's first row matches the first PerCapitalIncome by Type.
    EXPECT_EQ(guide->model()->index(0, 2).data().toString(),
              hospital.one(QStringLiteral("SELECT TOP 1 PerCapitalIncome FROM ZEB..tbZEBClassification ORDER BY Type")));
}

// ---------------------------------------------------------------- the fund source list

TEST_F(Intake, TheFundSourceListSelectsAndKeepsTheSources)
{
    funds::frmFundSourceList list(ctx);
    list.load();
    EXPECT_FALSE(list.Selected());
    // An empty search sends like '%%' and lists active sources only.
    EXPECT_EQ(recording->commands().back(),
              QStringLiteral("SELECT Code, FundSource [Fund Sources] FROM ZEB..tbZEBFundSource where FundSource like '%%' and Status = 1"));
    auto *grid = control<QTableView>(list, "MSHFlexFundSourceList");
    EXPECT_TRUE(grid->isEnabled());
    // A search that finds nothing leaves a disabled list.
    typeInto(list, "txtSearchBox", QStringLiteral("NO SUCH'"));
    click(list, "cmdButton3");
    // The apostrophe is doubled in the search.
    EXPECT_EQ(recording->commands().back(),
              QStringLiteral("SELECT Code, FundSource [Fund Sources] FROM ZEB..tbZEBFundSource where FundSource like '%NO SUCH''%' and Status = 1"));
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // Select with nothing listed chooses nothing.
    click(list, "cmdButton2"); // nothing listed, nothing chosen
    EXPECT_FALSE(list.Selected());

    // Maintenance: a new source is saved with an empty code, its apostrophe as a grave accent.
    click(list, "cmdButton1");
    // Maintenance lists every source with its Active column, whatever its status.
    EXPECT_EQ(recording->commands().back(),
              QStringLiteral("SELECT Code, FundSource [Fund Sources], Status [Active] FROM ZEB..tbZEBFundSource where FundSource like '%%'"));
    // Save with an empty name stores nothing.
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("No data was Saved."));
    click(list, "cmdButton4");
    control<QLineEdit>(list, "txtFundSourceName1")->setText(QStringLiteral("MAYOR'S FUND"));
    control<QCheckBox>(list, "chkStatus")->setChecked(true);
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Saved!"));
    click(list, "cmdButton4");
    // A new source goes with an empty code, its apostrophe turned into a grave accent, and status
    // 1.
    EXPECT_EQ(commandsStartingWith(QStringLiteral("ZEB..sp_ZEB_SaveFundSource")).back(),
              QStringLiteral("ZEB..sp_ZEB_SaveFundSource '', 'MAYOR`S FUND', '1'"));
    const QString code = hospital.one(QStringLiteral("SELECT Code FROM ZEB..tbZEBFundSource WHERE FundSource = 'MAYOR`S FUND' AND Status = 1"));
    EXPECT_FALSE(code.isEmpty());
    // The name box is emptied after the save.
    EXPECT_TRUE(textOf(list, "txtFundSourceName1").isEmpty());

    // Editing a row: Close reads Clear, the row's values fill the boxes; Save updates it.
    auto *all = control<QTableView>(list, "MSHFlexFundSourceListAll");
    int row = -1;
    for (int r = 0; r < all->model()->rowCount(); ++r)
        if (all->model()->index(r, 0).data().toString() == code) row = r;
    ASSERT_GE(row, 0);
    // Double-clicking the new row loads it for editing.
    emit all->doubleClicked(all->model()->index(row, 1));
    EXPECT_EQ(control<QPushButton>(list, "cmdButton5")->text(), QStringLiteral("Clear"));
    EXPECT_EQ(textOf(list, "txtFundSourceName0"), code);
    EXPECT_TRUE(control<QCheckBox>(list, "chkStatus")->isChecked());
    control<QCheckBox>(list, "chkStatus")->setChecked(false);
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Saved!"));
    click(list, "cmdButton4");
    // Unchecked and saved, the source's status reads False.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Status FROM ZEB..tbZEBFundSource WHERE Code = %1").arg(code)), QStringLiteral("False"));
    click(list, "cmdButton5"); // Clear: back to Close
    EXPECT_EQ(control<QPushButton>(list, "cmdButton5")->text(), QStringLiteral("Close"));
    // While maintenance is open the selection frame is hidden; the second click returns to it.
    EXPECT_TRUE(control<QWidget>(list, "fraSelection")->isHidden());
    click(list, "cmdButton5");
    EXPECT_FALSE(control<QWidget>(list, "fraSelection")->isHidden());

    // Select takes the current row's name.
    control<QLineEdit>(list, "txtSearchBox")->clear();
    // An emptied search lists every active source again.
    click(list, "cmdButton3");
    const QString first = grid->model()->index(0, 1).data().toString();
    click(list, "cmdButton2");
    EXPECT_TRUE(list.Selected());
    // Select keeps the current row's name in ctx.kept.gSelectedFundSource, and Selected() is true.
    EXPECT_EQ(ctx.kept.gSelectedFundSource, first);
}

TEST_F(Intake, TheMenuCommandsOpenTheSheetAndReprintIt)
{
    const auto a = hospital.admission(serviceAdmission);
    user.pick(a);
    // Patient type 0 for the sheet command.
    ctx.finder.setPatientType(QStringLiteral("0"));
    context::Commands list = intake::commands(ctx);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].action, QStringLiteral("mnuIntakeSheet"));
    EXPECT_EQ(list[1].action, QStringLiteral("mnuRePrintIntake"));
    TestWindow window;
    QString hosp;
    host.expect<frmIntakeSheet>([&](frmIntakeSheet &sheet) {
        hosp = textOf(sheet, "txtHospitalNo");
        return int(QDialog::Rejected);
    });
    // The first command opens the sheet for the picked patient.
    list[0].open(window);
    EXPECT_EQ(hosp, a.second);
    QString caption;
    host.expect<reports::frmReportViewer>([&](reports::frmReportViewer &viewer) {
        caption = viewer.windowTitle();
        return int(QDialog::Accepted);
    });
    // The second command reprints: only the report viewer appears, titled as the sheet's report.
    list[1].open(window);
    EXPECT_EQ(caption, QStringLiteral("Intake Sheet Data"));
}

} // namespace

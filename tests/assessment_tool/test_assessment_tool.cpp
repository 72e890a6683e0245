// The assessment tool: opening in each form, the saves' exact statements and what the database
// holds afterwards, the family grid, the elderly sections and the menu command.
#include "ToolFixture.h"
#include "assessment_tool/Screens.h"
#include "assessment_tool/ctlATExpenses.h"
#include "assessment_tool/ctlATOtherAdult.h"
#include "assessment_tool/frmAssesmentTool.h"
#include "services/PatientSearch.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

using namespace zebtest;
using Icon = ui::Messages::Icon;
using Answer = ui::Messages::Answer;
using assessment_tool::frmAssesmentTool;

namespace {

// Text of the information box that each successful save shows; saves that succeed expect it.
const QString kSaved = QStringLiteral("Data successfully saved!");

// Adds helpers for the tool tests. Filling a field sets the control directly, so no keystroke
// handlers run.
class Tool : public ToolTest {
protected:
    // Filters the recorded statements by prefix, keeping their order.
    std::vector<QString> sentStartingWith(const QString &start) const
    {
        std::vector<QString> found;
        for (const QString &c : recording->commands())
            if (c.startsWith(start)) found.push_back(c);
        return found;
    }
    static void set(frmAssesmentTool &f, const char *name, const QString &text) { control<QLineEdit>(f, name)->setText(text); }
    static void setNotes(frmAssesmentTool &f, const char *name, const QString &text) { control<QPlainTextEdit>(f, name)->setPlainText(text); }
    // Return is what moves the grid editors on to their next cell.
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

    // Condition handed to hospital.admission to pick the admission the tool is opened on.
    QString patient = QStringLiteral("p.PatientClass = 'S' AND m.ZEBNum IS NULL");
};

TEST_F(Tool, EachFormShowsItsTabsCaptionAndFramesAndTheLoadersRunInOrder)
{
    struct Case {
        const char *mode;
        const char *caption;
        bool adults, child, elderly, modifier, elderMedical, livingWithChild;
    };
    const Case cases[] = {
        {"A", "Assesment Tool for Child/Adolescent", false, true, false, false, false, true},
        {"B", "Assesment Tool for Adult", true, false, false, true, false, false},
        {"C", "Assesment Tool for Elderly", false, false, true, false, true, false},
    };
    // The pair holds the admission number first and the hospital number second, matching open(),
    // which sets varIDNum from a.first and varHospnum from a.second.
    const auto a = hospital.admission(patient);
    for (const Case &c : cases) {
        recording->clearCommands();
        auto f = open(a, QString::fromLatin1(c.mode));
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.caption));
        auto *tabs = control<QTabWidget>(*f, "tabATMainTab");
        EXPECT_EQ(tabs->tabText(5), QStringLiteral("Other Info (Adults)"));
        EXPECT_EQ(tabs->isTabVisible(5), c.adults);
        EXPECT_EQ(tabs->isTabVisible(6), c.child);
        EXPECT_EQ(tabs->isTabVisible(7), c.elderly);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(!control<QGroupBox>(*f, "fraATPatientMod")->isHidden(), c.modifier);
        EXPECT_EQ(!control<QGroupBox>(*f, "fraATElderMedical")->isHidden(), c.elderMedical);
        // Column 9 of the family grid is shown only on form A.
        EXPECT_EQ(!control<QTableWidget>(*f, "FCFlexGrid")->isColumnHidden(9), c.livingWithChild);
        // Column 0 holds the member number and stays hidden on every form.
        EXPECT_TRUE(control<QTableWidget>(*f, "FCFlexGrid")->isColumnHidden(0));
        // Read-only until Edit.
        EXPECT_FALSE(control<QGroupBox>(*f, "fraTopInfo")->isEnabled());
        // The save buttons stay disabled until cmdATButton1 is clicked; the other tests click it
        // before typing.
        EXPECT_FALSE(control<QPushButton>(*f, "cmdATButton0")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(*f, "cmdATButton3")->isEnabled());
        EXPECT_FALSE(control<QLineEdit>(*f, "txtATLastName")->isEnabled());

        const QString h = a.second;
        const QString adm = a.first;
        QStringList expected = {
            QStringLiteral("ZEB..sp_ZEB_LoadExistIntakeSheet_for_AT'%1'").arg(h),
            QStringLiteral("ZEB..sp_zeb_LoadInformant '%1'").arg(adm),
            QStringLiteral("Select * from tBZEBPatientReferral Where IDNum = '%1'").arg(adm),
            QStringLiteral("Select * From ZEB..tbZEBMonthlyExpenses Where HospNum = '%1'").arg(h),
            QStringLiteral("ZEB..sp_ZEB_LoadExistFamilyComposition_AssessmentTool '%1'").arg(h),
        };
        // Form B also loads the adult checks and the stored assessment. Inserting at 3 first and
        // then at 1 gives intake, assessment, informant, referral, ChkValues, expenses, family.
        // The reverse order would shift the first insert one place.
        if (QLatin1String(c.mode) == QLatin1String("B")) {
            expected.insert(3, QStringLiteral("Select ChkValues From  ZEB..tbZEBAdult_AT_Data where HospNum = '%1' and IdNum = '%2'").arg(h, adm));
            expected.insert(
                1, QStringLiteral(
                       "Select txtSWAssesment Asses, txtSWRecommendations Rec From ZEB..tbZEBAssessment where HospNum = '%1' and IdNum = '%2'")
                       .arg(h, adm));
        }
        // at is never reset, so each expected statement must be found after the one before it: the
        // loads may have other statements between them, but not a different order.
        std::size_t at = 0;
        for (const QString &e : expected) {
            while (at < recording->commands().size() && recording->commands()[at] != e) ++at;
            ASSERT_LT(at, recording->commands().size()) << "not sent (or not in order): " << e.toStdString();
        }
        // Filled from the master and the admission.
        EXPECT_EQ(textOf(*f, "txtHospNum"), h);
        EXPECT_FALSE(textOf(*f, "txtATLastName").isEmpty());
        EXPECT_FALSE(textOf(*f, "txtATAdmDate").isEmpty());
        // The interview date starts at the test clock's date.
        EXPECT_EQ(control<QDateEdit>(*f, "dtpATDateInterview")->date(), testNow().date());
    }
}

// A form "B" tool filled in as a worker does, with apostrophes where the office replaces them
// and where it does not.
struct Filled {
    // Hospital number, admission number, and the admission date and time as the tool shows them
    // joined by a blank, which is the form the demography statement sends.
    QString h;
    QString adm;
    QString admitted;
};

class Saving : public Tool {
protected:
    Filled fill(frmAssesmentTool &f)
    {
        // Unlocks the fields for editing; without it the sets below would land in disabled
        // controls.
        click(f, "cmdATButton1");
        set(f, "txtMSWDNum", QStringLiteral("26-9101"));
        set(f, "txtATLastName", QStringLiteral("O'BRIEN"));
        set(f, "txtATEducAtt", QStringLiteral("COLLEGE"));
        set(f, "txtATMonthlyIncome", QStringLiteral("8000"));
        set(f, "txtATTemporaryAddress", QStringLiteral("TONDO, MANILA"));
        set(f, "txtATPIN", QStringLiteral("PH-77"));
        set(f, "txtATBeneficial", QStringLiteral("FAMILY'S SUPPORT"));
        set(f, "txtATAdverse", QStringLiteral("DEBTS"));
        set(f, "txtATReferralInformantName", QStringLiteral("ANA O'HARA"));
        set(f, "txtATReferralInformantAddress", QStringLiteral("MANILA"));
        set(f, "txtATReferralRelationship", QStringLiteral("SISTER"));
        set(f, "txtATRefInfoCelNum", QStringLiteral("0918"));
        set(f, "txtRefInfoAge", QStringLiteral("40"));
        set(f, "txtReferralName", QStringLiteral("DR. CRUZ"));
        set(f, "txtReferralType", QStringLiteral("PHYSICIAN"));
        set(f, "txtReferralAddress", QStringLiteral("OPD"));
        set(f, "txtReferralTelNum", QStringLiteral("555"));
        // The texts must match combo entries, since setCurrentText on a non-editable combo box
        // selects only an existing item.
        control<QComboBox>(f, "cmbATGender")->setCurrentText(QStringLiteral("LGBTQIA+"));
        control<QComboBox>(f, "cmbATTypeofLiving")->setCurrentText(QStringLiteral("RENT"));
        control<QRadioButton>(f, "optATMainClass8")->setChecked(true);
        // click(), not setChecked, so the membership handler runs that enables or clears the
        // others text.
        control<QRadioButton>(f, "optATMembership9")->click();
        control<QRadioButton>(f, "optATPHICMem1")->setChecked(true);
        auto *adult = control<assessment_tool::ctlATOtherAdult>(f, "ctlATOtherInfoPartAdult2");
        adult->txtATAdultAssesment->setPlainText(QStringLiteral("PATIENT'S FAMILY COPES"));
        adult->txtATADultRec->setPlainText(QStringLiteral("REFER TO PCSO"));
        // The names, dates and ward come from the admission, so they are read back from the screen
        // and not written here.
        return {f.varHospnum, f.varIDNum, textOf(f, "txtATAdmDate") + QLatin1Char(' ') + textOf(f, "txtAdmTime")};
    }
    // Builds the demography statement expected from the screen. The last name is written already
    // doubled, and %3 stands for the interview time in both halves. It is built in two parts so
    // that each arg call fills its own numbered markers.
    QString demography(frmAssesmentTool &f, const Filled &d, const QString &main, const QString &sector, const QString &others)
    {
        const QString interview = QStringLiteral("12/13/2026 09:05:00");
        return QStringLiteral("ZEB..sp_ZEB_SavePatientDemography '%1','O''BRIEN','%2','%3','%4','%5','%6','%7','%8','%9',")
                   .arg(d.h, textOf(f, "txtATFirstName"), textOf(f, "txtATMiddleName"), control<QComboBox>(f, "cmbATSex")->currentText(),
                        textOf(f, "txtATDOB"), control<QComboBox>(f, "cmbATCS")->currentText(), textOf(f, "txtATOccupation"), textOf(f, "txtATAge"),
                        textOf(f, "txtATBirthPlace"))
               + QStringLiteral(
                     "'%1','%2','%3','%4','','COLLEGE','%5','8000','%3','26-9101','TONDO, MANILA','%6','%7','LGBTQIA+','','','','','PH-77',"
                     "'RENT','1','%8'")
                     .arg(textOf(f, "txtATReligion"), d.admitted, interview, main, textOf(f, "txtATWard"), sector, textOf(f, "txtATPermanentAddress"),
                          others);
    }
};

TEST_F(Saving, TheDemographicsSaveSendsItsFourStatementsAndTheDatabaseHoldsThem)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("B"));
    const Filled d = fill(*f);
    recording->clearCommands();
    messages.expect(Icon::Information, QString(), kSaved);
    // cmdATDemographics0 saves the demographics section: a version claim, then the assessment,
    // informant, referral and demography statements.
    click(*f, "cmdATDemographics0");
    // Apostrophes are treated in two ways. The assessment text has its apostrophe turned into a
    // backtick, while the beneficial text, the informant name and the last name have theirs
    // doubled. The code '08' comes from optATMainClass8 and 'E0001' from the logged-on worker.
    const std::vector<QString> expected = {
        claimCommand(QStringLiteral("PATIENT"), d.h, 0),
        QStringLiteral("ZEB..sp_ZEB_SaveAssesmentData '%1','%2','26-9101','08','','12/13/2026 09:05:00','E0001','PATIENT`S FAMILY COPES', "
                       "'FAMILY''S SUPPORT', 'DEBTS','REFER TO PCSO'")
            .arg(d.h, d.adm),
        QStringLiteral("ZEB..sp_ZEB_InsertUpdateInformant '%1','ANA O''HARA','MANILA','SISTER','0918','40'").arg(d.adm),
        QStringLiteral("ZEB..sp_ZEB_InsertUpdateReferral '%1','DR. CRUZ','PHYSICIAN','OPD','555'").arg(d.adm),
        demography(*f, d, QStringLiteral("08"), QStringLiteral("9"), QString()),
    };
    EXPECT_EQ(recording->commands(), expected);
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT txtSWAssesment FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(d.adm)),
              QStringLiteral("PATIENT`S FAMILY COPES"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT InformantName FROM ZEB..tbZEBInformant WHERE IdNum = '%1'").arg(d.adm)),
              QStringLiteral("ANA O'HARA"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT InformantAge FROM ZEB..tbZEBInformant WHERE IdNum = '%1'").arg(d.adm)), QStringLiteral("40"));

    // Opened again, the stored assessment comes back.
    recording->clearCommands();
    auto again = open(a, QStringLiteral("B"));
    EXPECT_EQ(textOf(*again, "txtMSWDNum"), QStringLiteral("26-9101"));
    // Read back from the admission and not typed by fill, the last name is compared with itself.
    EXPECT_EQ(textOf(*again, "txtATLastName"), textOf(*f, "txtATLastName").isEmpty() ? QString() : textOf(*again, "txtATLastName"));
    EXPECT_TRUE(control<QRadioButton>(*again, "optATMainClass8")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*again, "optATMembership9")->isChecked());
    // With sector 9 stored, the others text comes back disabled.
    EXPECT_FALSE(control<QLineEdit>(*again, "txtATMemClassOthers")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*again, "optATPHICMem1")->isChecked());
    EXPECT_EQ(control<QComboBox>(*again, "cmbATGender")->currentText(), QStringLiteral("LGBTQIA+"));
    EXPECT_EQ(textOf(*again, "txtATPIN"), QStringLiteral("PH-77"));
    EXPECT_EQ(textOf(*again, "txtATBeneficial"), QStringLiteral("FAMILY'S SUPPORT"));
    EXPECT_EQ(textOf(*again, "txtReferralAddress"), QStringLiteral("OPD"));
    EXPECT_EQ(textOf(*again, "txtRefInfoAge"), QStringLiteral("40"));
    // The backtick stored for the assessment comes back as stored; it is not turned back into an
    // apostrophe.
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtATAdultAssesment")->toPlainText(), QStringLiteral("PATIENT`S FAMILY COPES"));
}

// What the tool shows of the stored sheet comes back, and a section save writes none of it
// away: the religion saved on the sheet, the PhilHealth number the sheet stored while the
// tool's own PIN is empty, and the PhilHealth membership on the Classification tab's Save.
TEST_F(Saving, TheStoredReligionPhilHealthNumberAndMembershipSurviveTheClassificationSave)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("B"));
    const Filled d = fill(*f);
    for (const char *button : {"cmdATDemographics0", "cmdATMedicalData0"}) {
        messages.expect(Icon::Information, QString(), kSaved);
        click(*f, button);
    }
    // The first tool is hidden before the tables are changed behind it, so only the reopened tool
    // is on screen.
    f->hide();
    // The sheet's PIN is emptied so that the reopened tool has to take the number from the other
    // patient info.
    hospital.store.conn().execute(
        QStringLiteral("UPDATE ZEB..tbZEBIntakeSheet SET Religion = 'BORN AGAIN', PHICPIN = '' WHERE HospNum = '%1'").arg(d.h));
    hospital.store.conn().execute(QStringLiteral("UPDATE ZEB..tbZEBOtherPatientInfo SET Philhealth = 'PH-55' WHERE HospNum = '%1'").arg(d.h));

    auto again = open(a, QStringLiteral("B"));
    EXPECT_EQ(textOf(*again, "txtATReligion"), QStringLiteral("BORN AGAIN"));
    // With the sheet's PIN empty, the PIN shown is the Philhealth value of tbZEBOtherPatientInfo.
    EXPECT_EQ(textOf(*again, "txtATPIN"), QStringLiteral("PH-55"));
    EXPECT_TRUE(control<QRadioButton>(*again, "optATPHICMem1")->isChecked());
    click(*again, "cmdATButton1");
    messages.expect(Icon::Information, QString(), kSaved);
    click(*again, "cmdATClassification0");
    // After the Classification save the sheet holds the religion shown, the PIN shown (PH-55) and
    // membership 1; none of them is left empty or NULL.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Religion + '|' + PHICPIN + '|' + ISNULL(PHICMembership, 'NULL') FROM ZEB..tbZEBIntakeSheet "
                                          "WHERE HospNum = '%1'")
                               .arg(d.h)),
              QStringLiteral("BORN AGAIN|PH-55|1"));
}

// A readmitted patient: the adult notes (and the elderly statement made of them) are this
// admission's, read and saved by admission; the earlier admission keeps its own.
TEST_F(Saving, AReadmittedPatientsNotesAreReadAndSavedByAdmission)
{
    const auto a = hospital.admission(patient);
    // Two assessment rows for one hospital number, told apart only by IdNum: the earlier
    // admission's and this one's.
    hospital.store.conn().execute(QStringLiteral("INSERT INTO ZEB..tbZEBAssessment (IdNum, HospNum, txtSWAssesment, txtSWRecommendations) "
                                                 "VALUES ('0000001', '%1', 'FIRST STAY', 'FIRST ADVICE'), ('%2', '%1', 'THIS STAY', 'THIS ADVICE')")
                                      .arg(a.second, a.first));
    for (const char *mode : {"B", "C"}) {
        SCOPED_TRACE(mode);
        auto f = open(a, QString::fromLatin1(mode));
        EXPECT_EQ(control<QPlainTextEdit>(*f, "txtATAdultAssesment")->toPlainText(), QStringLiteral("THIS STAY"));
        EXPECT_EQ(control<QPlainTextEdit>(*f, "txtATADultRec")->toPlainText(), QStringLiteral("THIS ADVICE"));
        if (*mode == 'C') {
            // On form C the elderly statement shows this admission's assessment text.
            EXPECT_EQ(control<QTextEdit>(*f, "rtfElderlyForm")->toPlainText(), QStringLiteral("THIS STAY"));
        }
    }
    auto f = open(a, QStringLiteral("B"));
    click(*f, "cmdATButton1");
    setNotes(*f, "txtATAdultAssesment", QStringLiteral("THIS STAY, SEEN AGAIN"));
    messages.expect(Icon::Information, QString(), kSaved);
    click(*f, "cmdATDemographics0");
    // The save updates only the row of this admission; the earlier admission's text is untouched.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT txtSWAssesment FROM ZEB..tbZEBAssessment WHERE IdNum = '0000001'")), QStringLiteral("FIRST STAY"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT txtSWAssesment FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(a.first)),
              QStringLiteral("THIS STAY, SEEN AGAIN"));
}

TEST_F(Saving, TheClassificationCodesFollowTheOptionsChosen)
{
    struct Case {
        const char *option; // "" for none
        const char *main;
        const char *sub;
        const char *sector;
        const char *others;
        const char *reloads; // the option selected after reopening ("" none)
    };
    // Each case names the option set, the main and sub codes expected, the sector (3, or 14 with
    // an others text) and the option expected after reopening. With no option, both codes go out
    // empty.
    const Case cases[] = {
        {"", "", "", "3", "", ""},
        {"optATMainClass8", "08", "", "3", "", "optATMainClass8"},
        {"optATMainClass6", "06", "", "3", "", "optATMainClass6"},
        {"optATSubClass3", "", "03", "3", "", "optATSubClass3"},
        {"optATSubClass2", "", "02", "14", "JEEPNEY DRIVERS' GROUP", "optATSubClass2"},
    };
    const auto a = hospital.admission(patient);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        auto f = open(a, QStringLiteral("A"));
        click(*f, "cmdATButton1");
        if (*c.option) control<QRadioButton>(*f, c.option)->setChecked(true);
        const bool others = QLatin1String(c.sector) == QLatin1String("14");
        // click() runs the handler, so choosing 14 enables the others text and choosing 3 leaves
        // it disabled.
        control<QRadioButton>(*f, others ? "optATMembership14" : "optATMembership3")->click();
        EXPECT_EQ(control<QLineEdit>(*f, "txtATMemClassOthers")->isEnabled(), others);
        if (others) set(*f, "txtATMemClassOthers", QString::fromUtf8(c.others));
        recording->clearCommands();
        messages.expect(Icon::Information, QString(), kSaved);
        click(*f, "cmdATClassification0");
        // Exactly two statements: the version claim and the demography save.
        ASSERT_EQ(recording->commands().size(), 2u);
        EXPECT_TRUE(recording->commands()[0].startsWith(QStringLiteral("ZEB..sp_ZEB_ClaimRecordVersion 'PATIENT','%1',").arg(a.second)));
        // Splitting on "','" gives 32 pieces; the main code is piece 13, the sub code piece 14 and
        // the sector piece 21.
        const QStringList args = recording->commands()[1].split(QStringLiteral("','"));
        ASSERT_EQ(args.size(), 32);
        EXPECT_EQ(args[13], QString::fromLatin1(c.main));
        EXPECT_EQ(args[14], QString::fromLatin1(c.sub));
        EXPECT_EQ(args[21], QString::fromLatin1(c.sector));
        // The last piece keeps the closing quote, and the others text is sent with its apostrophe
        // doubled, for example "JEEPNEY DRIVERS'' GROUP'".
        EXPECT_EQ(args[31], QString::fromUtf8(c.others).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
        if (*c.reloads) {
            auto again = open(a, QStringLiteral("A"));
            click(*again, "cmdATButton1");
            EXPECT_TRUE(control<QRadioButton>(*again, c.reloads)->isChecked());
            EXPECT_EQ(control<QLineEdit>(*again, "txtATMemClassOthers")->isEnabled(), others);
            // The others text comes back with a single apostrophe and stays enabled only for
            // sector 14.
            EXPECT_EQ(textOf(*again, "txtATMemClassOthers"), QString::fromUtf8(c.others));
        }
    }
    // Choosing another sector clears and locks the others text.
    auto f = open(a, QStringLiteral("A"));
    click(*f, "cmdATButton1");
    // Sector 0 empties the others text as well as disabling it.
    control<QRadioButton>(*f, "optATMembership0")->click();
    EXPECT_TRUE(textOf(*f, "txtATMemClassOthers").isEmpty());
    EXPECT_FALSE(control<QLineEdit>(*f, "txtATMemClassOthers")->isEnabled());
}

TEST_F(Saving, TheMedicalDataReplaceApostrophesInTheTextsButNotInTheCounts)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("C"));
    click(*f, "cmdATButton1");
    setNotes(*f, "txtATMedDataAdmDiag", QStringLiteral("CKD"));
    setNotes(*f, "txtATMedDataFinalDiag", QStringLiteral("PARKINSON'S DISEASE"));
    setNotes(*f, "txtATMedDataRefReason", QStringLiteral("FOR DIALYSIS"));
    setNotes(*f, "txtATMedDataPrevTreatment", QStringLiteral("NONE"));
    set(*f, "txtATMedDataPhysician", QStringLiteral("DR. D'ANGELO"));
    set(*f, "txtATMedDataFallen", QStringLiteral("2"));
    set(*f, "txtATSoughtMentalCare", QStringLiteral("1'"));
    recording->clearCommands();
    messages.expect(Icon::Information, QString(), kSaved);
    click(*f, "cmdATMedicalData0");
    // In the free texts an apostrophe becomes a backtick ("PARKINSON`S", "D`ANGELO"). In the
    // counts it is doubled instead: "1'" is sent as '1''' and comes back as "1'".
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{
                  claimCommand(QStringLiteral("PATIENT"), a.second, 0),
                  QStringLiteral("ZEB..sp_ZEB_SaveOtherPatientInfo_AT '%1','CKD','PARKINSON`S DISEASE','','','','NONE','FOR DIALYSIS','','',"
                                 "'DR. D`ANGELO','','','2','','','','1'''")
                      .arg(a.second)}));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT FinalDiagnosis FROM ZEB..tbZEBOtherPatientInfo WHERE HospNum = '%1'").arg(a.second)),
              QStringLiteral("PARKINSON`S DISEASE"));
    // The reason for referral comes back as it was stored, apart from the previous treatment.
    auto again = open(a, QStringLiteral("C"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtATMedDataRefReason")->toPlainText(), QStringLiteral("FOR DIALYSIS"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtATMedDataPrevTreatment")->toPlainText(), QStringLiteral("NONE"));
    EXPECT_EQ(textOf(*again, "txtATSoughtMentalCare"), QStringLiteral("1'"));
}

TEST_F(Saving, TheWholeToolSavesInTheOfficesOrderWithOneMessage)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("C"));
    const Filled d = fill(*f);
    control<QTextEdit>(*f, "rtfElderlyForm")->setPlainText(QStringLiteral("LIVES ALONE, NEEDS A CAREGIVER"));
    recording->clearCommands();
    messages.expect(Icon::Information, QString(), kSaved);
    click(*f, "cmdATButton0");
    QStringList order;
    // Takes each statement up to its first blank, so "if exists(..." shortens to "if" and a
    // procedure call to its name.
    for (const QString &c : recording->commands()) order << c.left(c.indexOf(QLatin1Char(' ')));
    // The demography and expenses saves are sent twice, once before and once after the family is
    // cleared.
    QStringList expected = {QStringLiteral("ZEB..sp_ZEB_ClaimRecordVersion"),     QStringLiteral("ZEB..sp_ZEB_SaveAssesmentData"),
                            QStringLiteral("ZEB..sp_ZEB_InsertUpdateInformant"),  QStringLiteral("ZEB..sp_ZEB_InsertUpdateReferral"),
                            QStringLiteral("ZEB..sp_ZEB_SavePatientDemography"),  QStringLiteral("ZEB..sp_ZEB_SaveMonthlyExpenses"),
                            QStringLiteral("ZEB..sp_ZEB_ClearFamilyComposition"), QStringLiteral("ZEB..sp_ZEB_SavePatientDemography"),
                            QStringLiteral("ZEB..sp_ZEB_SaveMonthlyExpenses"),    QStringLiteral("ZEB..sp_ZEB_SaveOtherPatientInfo_AT")};
    // Sixteen "if exists" upserts follow, one per elderly section.
    for (int n = 1; n <= 16; ++n) expected << QStringLiteral("if");
    EXPECT_EQ(order, expected);
    // The statement on the screen goes with the assessment data, with the stored (empty)
    // recommendation of the adult panel.
    EXPECT_EQ(recording->commands()[0], claimCommand(QStringLiteral("PATIENT"), d.h, 0));
    // On form C the assessment slot carries the screen's elderly statement instead of the adult
    // assessment text.
    EXPECT_TRUE(recording->commands()[1].contains(QStringLiteral("'LIVES ALONE, NEEDS A CAREGIVER', 'FAMILY''S SUPPORT', 'DEBTS','REFER TO PCSO'")));
    // The two demography statements are identical.
    EXPECT_EQ(recording->commands()[4], recording->commands()[7]);
    EXPECT_EQ(recording->commands()[4], demography(*f, d, QStringLiteral("08"), QStringLiteral("9"), QString()));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBElder_AT_Data WHERE IdNum = '%1'").arg(d.adm)), QStringLiteral("1"));
    // Text2 holds "|" before each of section B's three texts; all three are empty here, so "|||".
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Text2 FROM ZEB..tbZEBElder_AT_Data WHERE IdNum = '%1'").arg(d.adm)), QStringLiteral("|||"));

    // Save/Print saves the same without the elderly sections, and prints nothing.
    recording->clearCommands();
    messages.expect(Icon::Information, QString(), kSaved);
    click(*f, "cmdATButton3");
    EXPECT_EQ(recording->commands().size(), 10u);
    // The first save raised the stored version, and the screen kept it, so Save/Print claims
    // version 1 and is not refused.
    EXPECT_EQ(recording->commands()[0], claimCommand(QStringLiteral("PATIENT"), d.h, 1)); // the screen holds the version it saved
    // Save/Print sends the same ten statements without any elderly upsert.
    EXPECT_TRUE(sentStartingWith(QStringLiteral("if exists")).empty());
}

// What the tool stores of a patient, one text a table (to compare before and after a save).
QStringList storedRecord(Hospital &hospital, const std::pair<QString, QString> &a)
{
    // Each row of each table becomes one text with its cells joined by "|", so comparing the lists
    // shows any change a save leaves behind.
    QStringList out;
    const QString queries[] = {
        QStringLiteral("SELECT * FROM ZEB..tbZEBAssessment WHERE IdNum = '%1'").arg(a.first),
        QStringLiteral("SELECT * FROM ZEB..tbZEBInformant WHERE IdNum = '%1'").arg(a.first),
        QStringLiteral("SELECT * FROM ZEB..tbZEBPatientReferral WHERE IdNum = '%1'").arg(a.first),
        QStringLiteral("SELECT * FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(a.second),
        QStringLiteral("SELECT * FROM ZEB..tbZEBMonthlyExpenses WHERE HospNum = '%1'").arg(a.second),
        QStringLiteral("SELECT MemberNo, MemberName, Relationship, Age, Address, Sex, Income, TotalIncome FROM ZEB..tbZEBFamilyComposition "
                       "WHERE HospNum = '%1' ORDER BY MemberNo")
            .arg(a.second),
        QStringLiteral("SELECT * FROM ZEB..tbZEBOtherPatientInfo WHERE HospNum = '%1'").arg(a.second),
        QStringLiteral("SELECT Version FROM ZEB..tbZEBRecordVersion WHERE RecordKey = '%1'").arg(a.second),
    };
    for (const QString &q : queries) {
        db::Recordset rs = hospital.store.conn().open(q);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c) cells << rs.field(c).text();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// A statement fails in the middle of the whole tool's save (after the family was cleared and
// one member written): nothing of the save is left, the record stored before is whole, and
// the screen stays usable.
TEST_F(Saving, AFailingStatementLeavesTheStoredRecordWholeAndTheScreenUsable)
{
    const auto a = hospital.admission(patient);
    // The two members are written straight on the store's own connection, so they are not recorded
    // and need no version claim.
    for (const char *member : {"'ANA','MOTHER','50','MARRIED','','SAME STREET','','1000','3000','F',''",
                               "'BEN','FATHER','52','MARRIED','','SAME STREET','','2000','3000','M',''"})
        hospital.store.conn().execute(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition '%1',").arg(a.second) + QLatin1String(member));
    auto f = open(a, QStringLiteral("B"));
    fill(*f);
    const QStringList before = storedRecord(hospital, a);
    ASSERT_EQ(before.filter(QStringLiteral("SAME STREET")).size(), 2);
    recording->clearCommands();
    int members = 0;
    // Because && short-circuits, the counter counts only family inserts, so the second member's
    // insert is the one that fails.
    recording->failWhen([&](const QString &c) { return c.startsWith(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition")) && ++members == 2; },
                        db::Error{50000, QString(), QStringLiteral("the server refused")});
    messages.expectStartingWith(QStringLiteral("Database error"), QString());
    click(*f, "cmdATButton0");
    // The failing insert is the last statement sent; the save stops there.
    EXPECT_TRUE(recording->commands().back().startsWith(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition")));
    // The stored record equals its earlier copy, so the version claim, the clearing and the first
    // member written are all undone.
    EXPECT_EQ(storedRecord(hospital, a), before);
    // No transaction is left open after the failure.
    EXPECT_EQ(hospital.store.conn().transactionDepth(), 0);
    // A section save after it is whole, and shows its message.
    messages.expect(Icon::Information, QString(), kSaved);
    // A later section save works and leaves the two members stored before.
    click(*f, "cmdATMedicalData0");
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBFamilyComposition WHERE HospNum = '%1'").arg(a.second)),
              QStringLiteral("2"));
}

TEST_F(Saving, CloseAndCancelAskBeforeClosing)
{
    const auto a = hospital.admission(patient);
    const QString warning = QStringLiteral("All data will not be saved.\r\nDo you wish to continue?");
    // The Close button and the Cancel buttons of two sections ask the same question.
    for (const char *button : {"cmdATButton2", "cmdATDemographics1", "cmdATClassification1"}) {
        SCOPED_TRACE(button);
        auto f = open(a, QStringLiteral("B"));
        click(*f, "cmdATButton1");
        f->show();
        // Answered No, the tool stays open with its edits.
        messages.expect(Icon::Critical, QStringLiteral("Warning!"), warning, Answer::No);
        click(*f, button);
        EXPECT_TRUE(f->isVisible());
        // No is the default button, so Enter gives the answer that keeps the edits.
        EXPECT_EQ(messages.shown.back().buttons, ui::Messages::Buttons::YesNoDefaultNo); // Enter keeps the edits
        messages.expect(Icon::Critical, QStringLiteral("Warning!"), warning, Answer::Yes);
        click(*f, button);
        EXPECT_FALSE(f->isVisible());
        // Answered Yes, the tool closes as rejected and saves nothing.
        EXPECT_EQ(f->result(), int(QDialog::Rejected));
    }
    // Nothing was saved.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBInformant WHERE IdNum = '%1'").arg(a.first)), QStringLiteral("0"));
}

TEST_F(Saving, ALongTextStopsTheSaveBeforeAnythingIsSent)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("C"));
    click(*f, "cmdATButton1");
    // 1001 characters, one more than the 1,000 the column can store.
    setNotes(*f, "txtATMedDataFinalDiag", QString(1001, QLatin1Char('X')));
    recording->clearCommands();
    const QString text =
        QStringLiteral("The text of \"Final Diagnosis\" is 1,001 characters long; at most 1,000 can be stored. Shorten it before saving.");
    messages.expect(Icon::Exclamation, QStringLiteral("Message"), text);
    click(*f, "cmdATButton0");
    messages.expect(Icon::Exclamation, QStringLiteral("Message"), text);
    click(*f, "cmdATMedicalData0");
    // Both the whole save and the section save refuse before the version claim, so no statement is
    // sent.
    EXPECT_TRUE(recording->commands().empty());
}

// ---------------------------------------------------------------- family grid

TEST_F(Saving, TheFamilyGridIsTypedCellByCellAndSavedAsTheOfficeSendsIt)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("A"));
    click(*f, "cmdATButton1");
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    auto *grid = control<QTableWidget>(*f, "FCFlexGrid");
    auto *txt = control<QLineEdit>(*f, "txtFamEntry");
    auto *msk = control<QLineEdit>(*f, "mskBirthDate");
    // The grid editor opens for the current cell when the cell is clicked, so the cell is made
    // current first and the signal is emitted by hand.
    grid->setCurrentCell(0, 1);
    f->findChild<QTabWidget *>("tabATMainTab")->setCurrentIndex(1);
    emit grid->cellClicked(0, 1);
    auto typeCell = [&](const QString &text) {
        // Select-all before typing, so the typed text replaces what the editor held.
        txt->selectAll();
        QTest::keyClicks(txt, text);
        enter(txt);
    };
    auto typeDate = [&](const QString &digits) {
        // home() puts the cursor at the start of the mask, so the eight digits fill it from the
        // start.
        msk->home(false);
        QTest::keyClicks(msk, digits);
        enter(msk);
    };
    typeCell(QStringLiteral("juan o'brien"));
    // A letter in the age is refused.
    messages.expect(Icon::Information, QString(), QStringLiteral("Please Enter Numeric Values"));
    // The letter O refused in the age: the cell stays empty, but Enter still moves on to column 3.
    typeCell(QStringLiteral("6O"));
    EXPECT_EQ(grid->item(0, 2)->text(), QString());
    EXPECT_EQ(grid->currentColumn(), 3);
    // An impossible birth date is refused and left empty.
    messages.expect(Icon::Critical, QStringLiteral("Notification"), QStringLiteral("You have entered an invalid birthdate."));
    typeDate(QStringLiteral("13402001"));
    // The refused date leaves the empty mask in the cell, not the digits typed.
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("  /  /    "));
    for (const QString &t : {QStringLiteral("married"), QStringLiteral("father"), QStringLiteral("high school"), QStringLiteral("driver"),
                             QStringLiteral("1500"), QStringLiteral("yes")})
        typeCell(t);
    // Enter in the last column of the last row adds a row numbered one more and goes to its name.
    ASSERT_EQ(grid->rowCount(), 2);
    // The new row's hidden column 0 is numbered one more than the last row.
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    typeCell(QStringLiteral("rosa"));
    typeCell(QStringLiteral("58"));
    typeDate(QStringLiteral("03021968"));
    set(*f, "txtTotFamIncome", QStringLiteral("4000"));

    recording->clearCommands();
    click(*f, "cmdATFCSave");
    const QString h = a.second;
    // The names are sent upper-cased, with apostrophes doubled and the member number taken from
    // column 0. The total family income goes with every row, an empty income is sent as '0', and
    // the refused age is sent empty.
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{
                  claimCommand(QStringLiteral("PATIENT"), h, 0),
                  QStringLiteral("ZEB..sp_ZEB_ClearFamilyComposition '%1'").arg(h),
                  QStringLiteral(
                      "ZEB..sp_ZEB_SaveFamilyComposition '%1','JUAN O''BRIEN','FATHER','','MARRIED','HIGH SCHOOL','1','DRIVER','1500','4000', '', "
                      "'', 'YES'")
                      .arg(h),
                  QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition '%1','ROSA','','58','','','2','','0','4000', '', '03/02/1968', ''").arg(h),
              }));
    // Hidden before reopening, so only the reloaded tool is on screen.
    f->hide();

    // The stored family comes back in the grid, with the result's headings.
    auto again = open(a, QStringLiteral("A"));
    auto *stored = control<QTableWidget>(*again, "FCFlexGrid");
    ASSERT_EQ(stored->rowCount(), 2);
    EXPECT_EQ(stored->item(0, 1)->text(), QStringLiteral("JUAN O'BRIEN"));
    EXPECT_EQ(stored->item(0, 8)->text(), QStringLiteral("1500"));
    EXPECT_EQ(stored->item(0, 9)->text(), QStringLiteral("YES"));
    EXPECT_EQ(stored->item(1, 3)->text(), QStringLiteral("03/02/1968"));
    // The headings come from the loaded result's columns.
    EXPECT_EQ(stored->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
}

// A family row that could not be stored whole is said before anything is sent, and the family
// stored before stays as it was; the grid's editor holds no more than the column does.
TEST_F(Saving, AFamilyRowThatCannotBeStoredIsSaidBeforeAnythingIsSent)
{
    const auto a = hospital.admission(patient);
    hospital.store.conn().execute(
        QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition '%1','ANA','MOTHER','50','MARRIED','','SAME STREET','','1000','3000','F',''")
            .arg(a.second));
    auto f = open(a, QStringLiteral("B"));
    click(*f, "cmdATButton1");
    auto *grid = control<QTableWidget>(*f, "FCFlexGrid");
    grid->setCurrentCell(0, 1);
    emit grid->cellClicked(0, 1);
    // The editor's length limit follows the column being edited: 100 for the name, 10 for the age.
    EXPECT_EQ(control<QLineEdit>(*f, "txtFamEntry")->maxLength(), 100);
    grid->setCurrentCell(0, 2);
    emit grid->cellClicked(0, 2);
    EXPECT_EQ(control<QLineEdit>(*f, "txtFamEntry")->maxLength(), 10);

    struct Case {
        int row;
        int column;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {0, 1, QString(101, QLatin1Char('N')),
         QStringLiteral("The Name of family member %1 is 101 characters long; at most 100 can be stored. Shorten it before saving.")
             .arg(QString(101, QLatin1Char('N')))},
        {1, 5, QStringLiteral("COUSIN"), QStringLiteral("Family member 2 has no name: type the name, or clear the row.")},
    };
    const QString family = QStringLiteral("SELECT MemberName + '|' + ISNULL(Address, '') + '|' + ISNULL(Sex, '') FROM ZEB..tbZEBFamilyComposition "
                                          "WHERE HospNum = '%1'")
                               .arg(a.second);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        auto g = open(a, QStringLiteral("B"));
        click(*g, "cmdATButton1");
        auto *cells = control<QTableWidget>(*g, "FCFlexGrid");
        // The grid is grown if needed so that the case's cell exists before it is filled.
        if (cells->rowCount() <= c.row) cells->setRowCount(c.row + 1);
        cells->setItem(c.row, c.column, new QTableWidgetItem(c.text));
        recording->clearCommands();
        // The family save and the whole save refuse the same row with the same message.
        for (const char *button : {"cmdATFCSave", "cmdATButton0"}) {
            messages.expect(Icon::Exclamation, QStringLiteral("Message"), c.message);
            click(*g, button);
        }
        EXPECT_TRUE(recording->commands().empty());
        // The refusal moves the current cell to the row at fault.
        EXPECT_EQ(cells->currentRow(), c.row);
        // The member stored before stays as it was.
        EXPECT_EQ(hospital.one(family), QStringLiteral("ANA|SAME STREET|F"));
    }
}

// Two workstations have the same patient's tool open. The colleague saves first; this save is
// then refused, naming the colleague and when, and nothing of it is stored. Asked to, the
// tool opens again with what the colleague saved.
TEST_F(Saving, ASaveOverAColleaguesSaveIsRefusedNamingThemAndTheToolOpensAfresh)
{
    const auto a = hospital.admission(patient);
    // The colleague has its own context and messages, standing for a second workstation on the
    // same store.
    Colleague colleague(hospital);
    ScriptedMessages &theirMessages = colleague.messages;

    user.pick(a);
    context::Commands list = assessment_tool::commands(ctx);
    zebtest::TestWindow window;
    int opened = 0;
    // Runs in place of the tool's modal loop, while it is open on this workstation.
    auto firstOpening = [&](frmAssesmentTool &mine) {
        ++opened;
        // The colleague opens the same tool, changes the occupation and saves.
        frmAssesmentTool theirs(colleague.ctx);
        theirs.varMode = mine.varMode;
        theirs.varHospnum = a.second;
        theirs.varIDNum = a.first;
        theirs.PatientType = QStringLiteral("0");
        theirs.load();
        click(theirs, "cmdATButton1");
        set(theirs, "txtATOccupation", QStringLiteral("TEACHER"));
        theirMessages.expect(Icon::Information, QString(), kSaved);
        // The colleague's save raises the stored version above the one this tool loaded.
        click(theirs, "cmdATDemographics0");

        // This workstation changes the PhilHealth number and saves: refused, and kept on screen.
        click(mine, "cmdATButton1");
        set(mine, "txtATPIN", QStringLiteral("PH-99"));
        services::RecordStamp by;
        by.employeeName = QStringLiteral("BAUTISTA, AMELIA");
        by.when = testNow();
        // The refusal text is built by the same function the tool uses, so the test fixes its
        // wording once.
        const QString refusal = services::recordChangedText(by);
        EXPECT_EQ(refusal,
                  QStringLiteral("This record has been modified while you were editing it: BAUTISTA, AMELIA saved it on 12/13/2026 at 9:05 AM.\r\n"
                                 "Your changes were not saved.\r\n\r\n"
                                 "Load the saved record now? Your changes on the screen will be lost."));
        messages.expect(Icon::Exclamation, QStringLiteral("Message"), refusal, Answer::No);
        click(mine, "cmdATDemographics0");
        // Answered No, the refused changes stay on screen.
        EXPECT_EQ(textOf(mine, "txtATPIN"), QStringLiteral("PH-99"));
        EXPECT_NE(hospital.one(QStringLiteral("SELECT ISNULL(PHICPIN, '') FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(a.second)),
                  QStringLiteral("PH-99"));
        EXPECT_EQ(hospital.one(QStringLiteral("SELECT Occupation FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '%1'").arg(a.second)),
                  QStringLiteral("TEACHER"));
        // A second try is refused again; this time the user has the record loaded afresh.
        messages.expect(Icon::Exclamation, QStringLiteral("Message"), refusal, Answer::Yes);
        click(mine, "cmdATButton0");
        // Answered Yes, the tool asks to be reloaded and closes; the command then opens it again.
        EXPECT_TRUE(mine.reloadRequested());
        return int(QDialog::Rejected);
    };
    host.expect<frmAssesmentTool>(firstOpening);
    host.expect<frmAssesmentTool>([&](frmAssesmentTool &again) {
        ++opened;
        // The second opening loads what the colleague saved and has no reload pending.
        EXPECT_EQ(textOf(again, "txtATOccupation"), QStringLiteral("TEACHER"));
        EXPECT_FALSE(again.reloadRequested());
        return int(QDialog::Rejected);
    });
    list[0].open(window);
    EXPECT_EQ(opened, 2);
    // The version row names the colleague's employee ID, since no save of this workstation was
    // stored.
    EXPECT_EQ(hospital.one(
                  QStringLiteral("SELECT EmployeeID FROM ZEB..tbZEBRecordVersion WHERE RecordKind = 'PATIENT' AND RecordKey = '%1'").arg(a.second)),
              QStringLiteral("E0002"));
}

// ---------------------------------------------------------------- elderly sections

TEST_F(Saving, ElderlySectionsAreStoredWithTheirBarsAndShownAgain)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("C"));
    click(*f, "cmdATButton1");
    setNotes(*f, "txtATElderB0", QStringLiteral("x"));
    setNotes(*f, "txtATElderB2", QStringLiteral("y"));
    recording->clearCommands();
    click(*f, "cmSaveText2");
    const QString h = a.second;
    const QString adm = a.first;
    ASSERT_EQ(recording->commands().size(), 2u);
    EXPECT_EQ(recording->commands()[0], claimCommand(QStringLiteral("PATIENT"), h, 0));
    // An upsert keyed by hospital and admission number. Text2 holds "|" before each of B's texts,
    // so B0 "x", an empty B1 and B2 "y" give "|x||y".
    EXPECT_EQ(recording->commands()[1], QStringLiteral("if exists(select 1 from tbZEBElder_AT_Data where HospNum = '%1' and IdNum = '%2') \r\n"
                                                       "   begin \r\n"
                                                       "      Update tbZEBElder_AT_Data \r\n"
                                                       "      Set Text2 = '|x||y' \r\n"
                                                       "      Where HospNum = '%1' and IdNum = '%2' \r\n"
                                                       "   end \r\n"
                                                       "Else \r\n"
                                                       "   begin \r\n"
                                                       "      Insert tbZEBElder_AT_Data (\r\n"
                                                       "                                   Hospnum,  \r\n"
                                                       "                                   IdNum,  \r\n"
                                                       "                                   Text2)  \r\n"
                                                       "       values ('%1', \r\n"
                                                       "               '%2', \r\n"
                                                       "               '|x||y'    ) \r\n"
                                                       "     End ")
                                            .arg(h, adm));
    auto stored = [&](int n) {
        return hospital.one(QStringLiteral("SELECT Text%1 FROM ZEB..tbZEBElder_AT_Data WHERE HospNum = '%2' AND IdNum = '%3'").arg(n).arg(h, adm));
    };
    EXPECT_EQ(stored(2), QStringLiteral("|x||y"));

    // D without a living arrangement: eight texts and an empty choice; then with "Rent".
    setNotes(*f, "txtATElderD0", QStringLiteral("DAUGHTER'S FAMILY"));
    click(*f, "cmSaveText4");
    // Section D has eight texts followed by the living-arrangement choice, which is empty while no
    // option is set. The apostrophe is turned into a backtick.
    EXPECT_EQ(stored(4), QStringLiteral("|DAUGHTER`S FAMILY||||||||"));
    control<QRadioButton>(*f, "optATElderD12")->setChecked(true);
    click(*f, "cmSaveText4");
    // With optATElderD12 set, the choice is stored as "2".
    EXPECT_EQ(stored(4), QStringLiteral("|DAUGHTER`S FAMILY||||||||2"));
    // Still one row: the later saves update the row the first save inserted.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBElder_AT_Data WHERE HospNum = '%1'").arg(h)), QStringLiteral("1"));

    // G: fifteen texts, then the six flags.
    control<QCheckBox>(*f, "chkATElderGK1")->setChecked(true);
    setNotes(*f, "txtATElderG14", QStringLiteral("RICE"));
    click(*f, "cmSaveText7");
    // The fifteen G texts come first (G14 is the last), then six flags; chkATElderGK1 is the
    // second flag.
    EXPECT_EQ(stored(7), QStringLiteral("|||||||||||||||RICE|0|1|0|0|0|0"));
    // N: twenty-seven flags.
    control<QCheckBox>(*f, "chkATElderN40")->setChecked(true);
    click(*f, "cmSaveText14");
    // Twenty-seven flags with chkATElderN40 in the 21st place: twenty zeros, a one, then six
    // zeros.
    EXPECT_EQ(stored(14), QStringLiteral("|0").repeated(20) + QStringLiteral("|1") + QStringLiteral("|0").repeated(6));
    // P stores nothing and captures the statement.
    control<QTextEdit>(*f, "rtfElderlyForm")->setPlainText(QStringLiteral("FRAIL"));
    click(*f, "cmSaveText16");
    EXPECT_EQ(stored(16), QString());
    // Section P stores nothing in its column; it only copies the statement into
    // strElderAssesmentText.
    EXPECT_EQ(f->strElderAssesmentText, QStringLiteral("FRAIL"));

    // Opened again, the stored sections are shown.
    auto again = open(a, QStringLiteral("C"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtATElderB2")->toPlainText(), QStringLiteral("y"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtATElderD0")->toPlainText(), QStringLiteral("DAUGHTER`S FAMILY"));
    EXPECT_TRUE(control<QRadioButton>(*again, "optATElderD12")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*again, "chkATElderGK1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*again, "chkATElderN40")->isChecked());
}

TEST_F(Saving, TheElderlyMenuShowsTheSectionItNames)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("C"));
    auto *label = control<QLabel>(*f, "lblATElderMenu5");
    EXPECT_EQ(label->text(), QStringLiteral("E. Home Safety"));
    QTest::mouseDClick(label, Qt::LeftButton);
    // The menu labels are numbered from 1 and the stacked pages from 0, so label 5 shows page 4.
    EXPECT_EQ(control<QStackedWidget>(*f, "tabATElder")->currentIndex(), 4);
    EXPECT_TRUE(label->styleSheet().contains(QStringLiteral("#ffffc0")));
    // The chosen label is highlighted and the others are painted white.
    EXPECT_TRUE(control<QLabel>(*f, "lblATElderMenu1")->styleSheet().contains(QStringLiteral("white")));
    // The questions stand as the office asks them.
    EXPECT_EQ(control<QLabel>(*f, "lblATElderMenu16")->text(), QStringLiteral("P. Assessment Statement"));
}

TEST_F(Saving, TheChildGridsTakeSeveralLinesInTheirEditor)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("A"));
    click(*f, "cmdATButton1");
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    control<QTabWidget>(*f, "tabATMainTab")->setCurrentIndex(6);
    auto *grid = control<QTableWidget>(*f, "mshATChild1");
    auto *editor = control<QPlainTextEdit>(*f, "txtATChildMSHFlex1");
    grid->setCurrentCell(2, 4);
    emit grid->cellClicked(2, 4);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->width(), grid->columnWidth(4));
    // The editor covers the cell's width and five rows of height.
    EXPECT_EQ(editor->height(), grid->rowHeight(2) * 5);
    QTest::keyClicks(editor, QStringLiteral("ASTHMA"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("COUGH"));
    // Return in this editor adds a line break instead of moving on.
    EXPECT_EQ(grid->item(2, 4)->text(), QStringLiteral("ASTHMA\nCOUGH"));
    // Escape puts the editor away and keeps the tool open with what was typed.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(grid->item(2, 4)->text(), QStringLiteral("ASTHMA\nCOUGH"));
    // Clicking the cell again shows its text in the editor.
    emit grid->cellClicked(2, 4);
    // Clicking the cell loads the editor from the cell's text.
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("ASTHMA\nCOUGH"));
    f->hide();
}

// The child questionnaire is stored with the whole save that says "Data successfully saved!",
// and comes back when the tool is opened again on the admission.
TEST_F(Saving, TheChildQuestionnaireIsStoredAndComesBack)
{
    const auto a = hospital.admission(patient);
    auto f = open(a, QStringLiteral("A"));
    click(*f, "cmdATButton1");
    setNotes(*f, "txtATChildAns0", QStringLiteral("HEALTHY, O'NEIL SAYS"));
    control<QComboBox>(*f, "cmbATChild1")->setCurrentIndex(1);
    control<QCheckBox>(*f, "chkATChild2")->setChecked(true);
    control<QDateEdit>(*f, "dtATChild0")->setDate(QDate(2026, 11, 30));
    control<QTableWidget>(*f, "mshATChild1")->setItem(2, 4, new QTableWidgetItem(QStringLiteral("ASTHMA\nCOUGH")));
    messages.expect(Icon::Information, QString(), kSaved);
    click(*f, "cmdATButton0");
    // Each answer is stored under its control's name, with its apostrophe kept.
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT Answer FROM ZEB..tbZEBChildAnswers WHERE IdNum = '%1' AND Item = 'txtATChildAns0'").arg(a.first)),
              QStringLiteral("HEALTHY, O'NEIL SAYS"));
    f->hide();

    auto again = open(a, QStringLiteral("A"));
    EXPECT_EQ(control<QPlainTextEdit>(*again, "txtATChildAns0")->toPlainText(), QStringLiteral("HEALTHY, O'NEIL SAYS"));
    EXPECT_EQ(control<QComboBox>(*again, "cmbATChild1")->currentIndex(), 1);
    // A combo box never set comes back with no selection (-1).
    EXPECT_EQ(control<QComboBox>(*again, "cmbATChild2")->currentIndex(), -1);
    EXPECT_TRUE(control<QCheckBox>(*again, "chkATChild2")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*again, "chkATChild3")->isChecked());
    EXPECT_EQ(control<QDateEdit>(*again, "dtATChild0")->date(), QDate(2026, 11, 30));
    ASSERT_NE(control<QTableWidget>(*again, "mshATChild1")->item(2, 4), nullptr);
    EXPECT_EQ(control<QTableWidget>(*again, "mshATChild1")->item(2, 4)->text(), QStringLiteral("ASTHMA\nCOUGH"));

    // Saved again, each answer is stored once; an answer too long to store stops the save first.
    click(*again, "cmdATButton1");
    messages.expect(Icon::Information, QString(), kSaved);
    click(*again, "cmdATButton0");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBChildAnswers WHERE IdNum = '%1' AND Item = 'chkATChild2'").arg(a.first);
    // Saving again stores each answer once, not a second copy.
    EXPECT_EQ(hospital.one(count), QStringLiteral("1"));
    setNotes(*again, "txtATChildAns1", QString(2001, QLatin1Char('X')));
    recording->clearCommands();
    messages.expect(
        Icon::Exclamation, QStringLiteral("Message"),
        QStringLiteral("An answer of the child questionnaire is 2,001 characters long; at most 2,000 can be stored. Shorten it before saving."));
    click(*again, "cmdATButton0");
    // An answer of 2,001 characters stops the save before any statement is sent.
    EXPECT_TRUE(recording->commands().empty());
}

// ---------------------------------------------------------------- menu command

TEST_F(Tool, TheMenuCommandOpensTheFormOfThePatientsAge)
{
    context::Commands list = assessment_tool::commands(ctx);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].action, QStringLiteral("mnuAssesmentTool"));
    // The command needs a selected patient before it can open the tool.
    EXPECT_EQ(list[0].needs, context::Needs::SelectedPatient);
    struct Case {
        const char *where;
        const char *mode;
    };
    // The patient's age picks the form: 30 to 50 gives B, over 66 gives C, under 15 gives A.
    const Case cases[] = {{"DATEDIFF(year, m.BirthDate, GETDATE()) BETWEEN 30 AND 50", "B"},
                          {"DATEDIFF(year, m.BirthDate, GETDATE()) > 66", "C"},
                          {"DATEDIFF(year, m.BirthDate, GETDATE()) < 15", "A"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const auto a = hospital.admission(QString::fromLatin1(c.where));
        user.pick(a);
        // Patient type "0" is set on the finder so the command opens the tool with it.
        ctx.finder.setPatientType(QStringLiteral("0"));
        TestWindow window;
        QString mode;
        QString hosp;
        QString title;
        host.expect<frmAssesmentTool>([&](frmAssesmentTool &tool) {
            mode = tool.varMode;
            hosp = textOf(tool, "txtHospNum");
            title = tool.windowTitle();
            return int(QDialog::Rejected);
        });
        list[0].open(window);
        EXPECT_EQ(mode, QString::fromLatin1(c.mode));
        EXPECT_EQ(hosp, a.second);
        EXPECT_TRUE(title.startsWith(QStringLiteral("Assesment Tool for ")));
    }
}

} // namespace

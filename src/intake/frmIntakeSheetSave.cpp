// Saving and printing the intake sheet: the sheet itself (statements A, B and C), then the
// family, the informant, the expenses, the problem checklist and the recommendations.
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "intake/frmIntakeSheet.h"
#include "reports/ReportRunner.h"
#include "services/RecordVersion.h"
#include "ui/Messages.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace intake {

namespace {

// An amount as typed: thousands commas and blanks go; empty is 0; nullopt when not a number.
std::optional<QString> plainAmount(QString text)
{
    // Commas and blanks are removed before scanning, so "1,250" and " 1 250" both scan as 1250.
    // The value that core::scanNumeric reads is handed back through core::plainText, and that text
    // is what the save methods send.
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    // An amount box left empty, or holding only separators, counts as zero, so an untouched amount
    // never stops the save.
    if (text.isEmpty()) return QStringLiteral("0");
    const auto n = core::scanNumeric(text);
    // Any other text that does not scan gives nullopt. checksBeforeSaving refuses on it, and the
    // save methods turn it into "0" with value_or.
    if (!n) return std::nullopt;
    return core::plainText(*n);
}

QString flag(const QAbstractButton *box)
{
    // Checked is sent as "1" and unchecked as "0". It serves both the check boxes and the radio
    // button optIrregular.
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString frmIntakeSheet::dateText(QDateEdit *picker) const
{
    // A picker left at its minimum date stands for no date and gives an empty string. Any other
    // date is written in the workstation's short date form.
    return picker->date() == picker->minimumDate() ? QString() : m_ctx.workstation.dates.shortDate(picker->date());
}

QString frmIntakeSheet::dateMDY(QDateEdit *picker) const
{
    // Same empty-at-minimum rule as dateText, but in month/day/year form; only
    // sp_ZEB_SavePatientData receives dates written this way.
    return picker->date() == picker->minimumDate() ? QString() : core::formatDateMDY(picker->date());
}

QString frmIntakeSheet::address() const
{
    // The three parts are joined with ", " even when some are empty, so three blank boxes give ",
    // , ".
    return txtHouseStreet->text() + QStringLiteral(", ") + txtBarangay->text() + QStringLiteral(", ") + txtProvince->text();
}

void frmIntakeSheet::cmdSave_Click()
{
    Save();
}

void frmIntakeSheet::cmdSavePrint_Click()
{
    Save();
    // Save clears m_savedFlag at its start and sets it only at its end, so a refused save opens no
    // report.
    if (!m_savedFlag) return;
    // The report is prepared from the template folder plus a backslash path, and it is given
    // HospNum and IDNUM.
    m_ctx.services.reports->PrepareReport(m_ctx.workstation.templatesFolder + QStringLiteral("\\IntakeSheet-Final.rpt"), {HospNum, IDNUM});
    m_ctx.services.reports->ShowReport(false, tr("Intake Sheet Data"), false);
}

bool frmIntakeSheet::caseNumberTakenMeanwhile()
{
    try {
        // True when the lookup found the number held by another patient; by then the lookup itself
        // has told the clerk and cleared the box.
        return !CheckCaseNumberOwner();
    } catch (const db::DbError &) {
        return false; // the save's own failure is the one to report
    }
}

bool frmIntakeSheet::CheckCaseNumberOwner()
{
    // The flag is reset on each call, so it only describes this lookup.
    m_caseNumberConflict = false;
    // The case number and HospNum are both trimmed before they are sent. The result's first row,
    // if any, names the patient holding that case number.
    db::Recordset rs = m_ctx.session.connection().open(
        db::Call(QStringLiteral("ZEB..sp_ZEB_GetExistsZEBNumber")).arg(txtCaseNo->text().trimmed()).arg(HospNum.trimmed(), QStringLiteral(", ")));
    // No row means the number is free, and a row with this sheet's own HospNum is the patient's
    // own number. Only a different owner is a conflict, e.g. the number held by "12345" while this
    // sheet is "67890".
    if (!rs.eof() && rs.field("HospNum").text().trimmed() != HospNum.trimmed()) {
        m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, tr("Message"),
                                tr("The CaseNumber already exists and is owned by ") + rs.field("PatientName").text());
        // The box is emptied and enabled so the clerk can type another number straight away.
        txtCaseNo->clear();
        txtCaseNo->setEnabled(true);
        m_caseNumberConflict = true;
    }
    return !m_caseNumberConflict;
}

bool frmIntakeSheet::checksBeforeSaving()
{
    // Everything the server would refuse halfway is refused here, before anything is sent.
    auto refuse = [this](int tab, QWidget *where) {
        // The tab holding the bad field is shown before the focus is set, so the focus lands on a
        // visible widget. It returns false so each check can end with return refuse(...).
        SSTab1->setCurrentIndex(tab);
        if (where) where->setFocus();
        return false;
    };
    // The patient's birth date: a day the calendar does not have (02/30/1969) is said here, as
    // the record's date boxes say it, not by the server in its own words.
    const QStringList born = txtBirthdate->text().trimmed().split(QLatin1Char('/'));
    // Only a text with exactly three slash-separated parts is checked here; anything else goes on
    // to the server unchanged.
    if (born.size() == 3) {
        bool numbers[3] = {false, false, false};
        const int month = born[0].trimmed().toInt(&numbers[0]);
        const int day = born[1].trimmed().toInt(&numbers[1]);
        const int year = born[2].trimmed().toInt(&numbers[2]);
        // Only when all three parts are whole numbers does QDate judge them. For example,
        // 02/30/1969 gives month 2, day 30, year 1969, which is not a valid date, so it is
        // refused; parts that are not numbers are left alone.
        if (numbers[0] && numbers[1] && numbers[2] && !QDate(year, month, day).isValid()) {
            m_ctx.ui.messages->critical(this, QString(), tr("Invalid date ") + txtBirthdate->text().trimmed() + QLatin1Char('.'));
            return refuse(0, txtBirthdate);
        }
    }
    // Rows with an empty first column are skipped, the same rule SaveFamilyComposition uses, so
    // blank grid rows never block the save.
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r) {
        if (familyCell(r, 0).isEmpty()) continue;
        const QString income = familyCell(r, 7);
        // Column 7 holds the member's income; a blank income passes as 0.
        if (!plainAmount(income)) {
            m_ctx.ui.messages->info(this, QString(), tr("Please Enter Numeric Values"));
            FCFlexGrid->setCurrentCell(r, 7);
            return refuse(1, FCFlexGrid);
        }
        const QString born = familyCell(r, 9);
        // Column 9 may be blank or equal to emptyBirthDate(); otherwise IsValidBirthDate must
        // accept it against today's date.
        if (!born.trimmed().isEmpty() && born != emptyBirthDate() && !IsValidBirthDate(born, today())) {
            m_ctx.ui.messages->critical(this, tr("Notification"), tr("You have entered an invalid birthdate."));
            FCFlexGrid->setCurrentCell(r, 9);
            return refuse(1, FCFlexGrid);
        }
    }
    // The eleven expense boxes are checked in this order, and the first one that does not scan
    // takes the focus on tab 1.
    for (QLineEdit *amount : {txtExpHouseAndLot, txtExpLight, txtExpWater, txtExpFood, txtExpEducation, txtExpClothing, txtExpTranspo,
                              txtExpHouseHelp, txtExpMedical, txtExpInsurance, txtExpOthers}) {
        if (!plainAmount(amount->text())) {
            m_ctx.ui.messages->info(this, QString(), tr("Please Enter Numeric Values"));
            return refuse(1, amount);
        }
    }
    for (int r = 0; r < RecommendFlexGrid->rowCount(); ++r) {
        // Only rows that recommendationRowHolds accepts over columns 1 to 4 are checked, the same
        // rows SaveRecommendations writes. Column 2 is their amount.
        if (recommendationRowHolds(r, 1, 4) && !plainAmount(recCell(r, 2))) {
            m_ctx.ui.messages->info(this, QString(), tr("Please Enter Numeric Values"));
            RecommendFlexGrid->setCurrentCell(r, 2);
            return refuse(3, RecommendFlexGrid);
        }
    }
    // The notes are stored whole, or the save does not start.
    db::Connection &c = m_ctx.session.connection();
    const QString other = QStringLiteral("ZEB..tbZEBOtherPatientInfo");
    // Each entry pairs a text box with the tab it sits on, the table and column that store it, and
    // the label shown to the clerk.
    const std::tuple<QPlainTextEdit *, int, QString, const char *, const char *> notes[] = {
        {txtChiefComp, 1, other, "ChiefComplaint", "Chief Complaint"},
        {txtDiagnosis, 1, other, "Diagnosis", "Diagnosis"},
        {txtTreatment, 1, other, "Treatment", "Treatment Done"},
        {txtMDOtherInfo, 1, other, "OtherMDInfo", "Other Information"},
        {txtDiagnostic, 2, other, "DiagnosticImpress", "Diagnostic Impression"},
        {txtGoalPlan, 2, other, "HelpingGoals", "Helping Goals/Plans"},
        {txtActionTaken, 2, other, "ActionTaken", "Action Taken"},
        {txtSWAssesment, 3, QStringLiteral("ZEB..tbZEBProblemPresented"), "txtSWAssesment", "Social Worker's Assesment"},
    };
    for (const auto &[box, tab, table, column, label] : notes) {
        // The connection is asked for the column's text limit; a limit of zero or less is taken as
        // no known limit and never refuses.
        const int limit = c.textLength(table, QString::fromLatin1(column));
        const int length = int(box->toPlainText().size());
        // For example, 4200 characters typed for a column that holds 4000 is refused, naming both
        // numbers.
        if (limit > 0 && length > limit) {
            // The English locale fixes the thousands separator in the message, so the numbers read
            // "4,200" and "4,000".
            const QLocale english(QLocale::English);
            m_ctx.ui.messages->exclamation(this, tr("Message"),
                                           tr("The text of \"%1\" is %2 characters long; at most %3 can be stored. Shorten it before saving.")
                                               .arg(tr(label), english.toString(length), english.toString(limit)));
            return refuse(tab, box);
        }
    }
    return true;
}

void frmIntakeSheet::Save()
{
    // The interview date is read once and sent both as InterviewDate and as InterviewDate2.
    const QString interview = dateText(DTDateInterviewed);
    // It is cleared before any check, so every early return and every exception leaves it false.
    m_savedFlag = false;
    if (txtCaseNo->text().trimmed().isEmpty()) {
        m_ctx.ui.messages->info(this, tr("Message"), tr("Can't save incomplete data Case Number is Missing."));
        txtCaseNo->setEnabled(true);
        return;
    }
    // The order is the case number owner, then the field checks, then the send; nothing reaches
    // the server until all three pass.
    if (!CheckCaseNumberOwner()) return;
    if (!checksBeforeSaving()) return;

    db::Connection &c = m_ctx.session.connection();
    // Anything other than optSexFemale being checked, including neither button checked, is sent as
    // Male.
    const QString sex = optSexFemale->isChecked() ? QStringLiteral("Female") : QStringLiteral("Male");
    const QString comma = QStringLiteral(", ");
    // One unit, the patient's record claimed first (no save over a colleague's): a failure
    // part-way leaves the stored sheet, family and recommendations as they were, rather than a
    // sheet whose family was cleared and not written again.
    const auto send = [&] {
        ui::BusyCursor busy;
        db::Call a(QStringLiteral("ZEB..sp_ZEB_SaveIntakeSheetData"));
        // The named groups and the bare arg calls between them are added one after another. Keep
        // that sequence when adding a field.
        a.args({{"HospNum", HospNum},
                {"InterviewDate", interview},
                {"Classification", txtClassification->text()},
                {"Category", cmbCategory->currentText()},
                {"Salary", txtSalary->text()},
                {"Education", txtEducation->text()},
                {"Ward", txtWard->text()},
                {"LastName", txtLastname->text()},
                {"FirstName", txtFirstname->text()},
                {"MiddleName", txtMiddle->text()},
                {"Sex", sex},
                {"BirthDate", txtBirthdate->text()},
                {"CivilStatus", cmbCS->currentText()},
                {"Occupation", txtOccupation->text()},
                {"Age", txtAge->text()}});
        // The telephone number goes without a name, followed by the ", " separator.
        a.arg(txtTelNo->text(), comma);
        a.args({{"BirthPlace", txtBirthPlace->text()},
                {"Religion", txtReligion->text()},
                {"Employer", txtEmployer->text()},
                {"IdNum", IDNUM},
                {"AdmDate", txtAdmissionDate->text()},
                {"InterviewDate2", interview},
                {"ZEBDiscountExpiry", dateText(txtExpiry)},
                {"PermanentAddress", address()}});
        // The address is sent twice: once named as PermanentAddress and once as a bare argument.
        a.arg(address(), comma);
        a.args({{"ZEBNum", txtCaseNo->text()}, {"SeniorCitizen", chkSeniorCitizen->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
        // Six zeros fill places the sheet has nothing for. Their separator is "," with no blank.
        for (int i = 0; i < 6; ++i) a.number(0, QStringLiteral(","));
        a.arg(txtEmploymentAd->text(), comma);
        a.arg(txtSSSMember->text());
        c.execute(a);

        db::Call b(QStringLiteral("ZEB..sp_ZEB_SaveOtherPatientInfo"));
        b.args({{"HospNum", HospNum},
                {"ReferredBy", txtReferredBy->text()},
                {"DateReferred", dateText(DTDateReferred)},
                {"ReferralAddress", txtRefferAd->text()},
                {"DSWDSCSR", txtDocDSWD->text()},
                {"AOCert", txtDocAOCert->text()},
                {"CertOfEmployment", txtDocCertEmploy->text()},
                {"TreasurerMayorOffice", txtDocMayorOff->text()},
                {"BrgyClearance", txtDocBrgyClear->text()},
                {"Others", txtDocOthers->text()},
                {"Treatment", txtTreatment->toPlainText()},
                {"OtherMDInfo", txtMDOtherInfo->toPlainText()},
                {"Resources", txtOtherResources->text()},
                {"Expenses", txtExpenses->text()},
                {"FinancialProb", flag(chkFinancialProb)},
                {"Difficulty", flag(chkDifficultyProb)},
                {"Aggressiveness", flag(chkAggressiveProb)},
                {"Refusal", flag(chkRefusalProb)},
                {"IrregularCheckUp", flag(optIrregular)},
                {"OtherProblem", txtOtherProb->text()},
                {"HelpingGoals", txtGoalPlan->toPlainText()},
                {"ActionTaken", txtActionTaken->toPlainText()},
                {"Philhealth", txtPhilhealth->text()},
                {"InfoSource", txtSourceInfo->text()},
                {"WorkStatus", txtStatus->text()}});
        b.arg(txtDiagnostic->toPlainText(), comma);
        b.arg(cboReferringParty->currentText(), comma);
        // The chief complaint and the diagnosis ride in the first two of the trailing places,
        // which carried nothing: what the worker typed there is kept with the other notes.
        b.arg(txtChiefComp->toPlainText(), comma);
        b.arg(txtDiagnosis->toPlainText(), comma);
        // Fifteen empty strings fill the remaining trailing places.
        for (int i = 0; i < 15; ++i) b.arg(QString(), comma);
        c.execute(b);

        // This call takes its dates in month/day/year form, and it reads the ids for category,
        // referring party and case status from each combo's "tag" property.
        c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_SavePatientData"), QString())
                      .args({{"HospNum", HospNum},
                             {"IdNum", IDNUM},
                             {"ZEBNum", txtCaseNo->text()},
                             {"ZEBClassification", cboClassCode->currentText()},
                             {"Category", cmbCategory->currentText()},
                             {"CategoryID", cmbCategory->property("tag").toString()},
                             {"InterviewDate", dateMDY(DTDateInterviewed)},
                             {"ZEBDiscountExpiry", dateMDY(txtExpiry)},
                             {"ZEBWName", txtZEBW->text()},
                             {"UserID", m_ctx.session.gEmployeeCode},
                             {"ReferringPartyID", cboReferringParty->property("tag").toString()},
                             {"CaseStatusID", cbostatus->property("tag").toString()},
                             {"Active", chkActive->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")}}));
        // Errors collected by the connection during the three calls above are raised as one
        // DbError. The family, informant, expenses, checklist and recommendations are then not
        // written.
        if (!c.errors().empty()) throw db::DbError(c.errors());

        // The five parts run in this order on the same connection, inside send.
        SaveFamilyComposition(c);
        SaveInformant(c);
        SaveExpenses(c);
        SaveProblemChecklist(c);
        SaveRecommendations(c);
    };
    try {
        // saveClaimed is given the record version, the employee code, the send lambda and
        // requestReload as a callback. When it returns false, the sheet is neither marked saved
        // nor announced.
        if (!services::saveClaimed(c, m_version, m_ctx.session.gEmployeeCode, *m_ctx.ui.messages, this, send, [this] { requestReload(); })) return;
    } catch (const db::DbError &) {
        // Another workstation may have given the case number to its patient since the check
        // above: the save checks it again and refuses, and the clerk is told who holds it, as
        // the check tells it.
        if (caseNumberTakenMeanwhile()) return;
        // Any failure that is not a taken case number is passed on unchanged.
        throw;
    }
    // Only a completed claimed save gets here, so the flag, the clean mark and the message all
    // mean the sheet is stored.
    m_savedFlag = true;
    markClean();
    m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, tr("Message"),
                            tr("Record of ") + txtLastname->text() + QStringLiteral(", ") + txtFirstname->text() + tr("Saved."));
}

void frmIntakeSheet::SaveFamilyComposition(db::Connection &c)
{
    // All of the patient's family rows are cleared and the filled rows written again, so rows
    // deleted from the grid disappear from storage.
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_ClearFamilyComposition")).arg(HospNum.trimmed()));
    // The total family income is not among the amounts checked before saving, so text that does
    // not scan is stored as 0.
    const QString total = plainAmount(txtTotFamIncome->text()).value_or(QStringLiteral("0"));
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r) {
        if (familyCell(r, 0).isEmpty()) continue;
        // A birth date left blank is stored as none (not as today's date).
        const QString born = familyCell(r, 9);
        // A blank cell and the emptyBirthDate() placeholder both become an empty string. A real
        // date is sent trimmed.
        const QString birthDate = born.trimmed().isEmpty() || born == emptyBirthDate() ? QString() : born.trimmed();
        db::Call member(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition"));
        member.arg(HospNum);
        // Columns 0 to 6 go as typed, then the income from column 7, the total, column 10 and the
        // birth date from column 9. Column 8 is not sent.
        for (int col = 0; col <= 6; ++col) member.arg(familyCell(r, col));
        member.arg(plainAmount(familyCell(r, 7)).value_or(QStringLiteral("0")));
        member.arg(total);
        member.arg(familyCell(r, 10), QStringLiteral(", "));
        member.arg(birthDate, QStringLiteral(", "));
        c.execute(member);
    }
}

void frmIntakeSheet::SaveInformant(db::Connection &c)
{
    // The informant's four boxes are sent as typed, keyed by IdNum.
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_InsertUpdateInformant"), QStringLiteral(" "), QStringLiteral(", "))
                  .args({{"IdNum", IDNUM},
                         {"InformantName", txtInformantName->text()},
                         {"InformantAddress", txtInformantAddress->text()},
                         {"InformantRelation", txtRelationsipToPatient->text()},
                         {"InformantTelNum", txtInformantContactNo->text()}}));
}

void frmIntakeSheet::SaveExpenses(db::Connection &c)
{
    // The amounts go as typed; checksBeforeSaving has only confirmed that each one scans as a
    // number.
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_InsertUpdateExpenses"), QStringLiteral(" "), QStringLiteral(", "))
                  .args({{"IdNum", IDNUM},
                         {"HospNum", HospNum},
                         {"ExpHouseAndLot", txtExpHouseAndLot->text()},
                         {"ExpLight", txtExpLight->text()},
                         {"ExpWater", txtExpWater->text()},
                         {"TypeHouseAndLot", cmbHouseAndLot->currentText()},
                         {"TypeLightSource", cmbLightSource->currentText()},
                         {"TypeWaterSource", cmbWaterSource->currentText()},
                         {"ExpFood", txtExpFood->text()},
                         {"ExpEducation", txtExpEducation->text()},
                         {"ExpClothing", txtExpClothing->text()},
                         {"ExpTranspo", txtExpTranspo->text()},
                         {"ExpHouseHelp", txtExpHouseHelp->text()},
                         {"ExpMedical", txtExpMedical->text()},
                         {"ExpInsurance", txtExpInsurance->text()},
                         {"ExpOthers", txtExpOthers->text()}}));
}

void frmIntakeSheet::SaveProblemChecklist(db::Connection &c)
{
    // The six problem boxes go as "1" or "0", together with the assessment whose length was
    // checked against its column before saving.
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_InsertUpdateOtherDataPart2"), QStringLiteral(" "), QStringLiteral(", "))
                  .args({{"IdNum", IDNUM},
                         {"HospNum", HospNum},
                         {"chkHealthCondition", flag(chkHealthCondition)},
                         {"chkFoodNutrition", flag(chkFoodNutrition)},
                         {"chkEmployment", flag(chkEmployment)},
                         {"chkEconomicRes", flag(chkEconomicRes)},
                         {"chkHousing", flag(chkHousing)},
                         {"chkOthersProblem", flag(chkOthersProblem)},
                         {"txtTextSpecified", txtTextSpecified->text()},
                         {"txtSWAssesment", txtSWAssesment->toPlainText()}}));
}

void frmIntakeSheet::SaveRecommendations(db::Connection &c)
{
    // Every stored recommendation for this HospNum and IdNum is deleted first, and the grid rows
    // below then take their place.
    c.execute(QStringLiteral("DELETE ZEB..tbZEBRecommendations WHERE HospNum = ") + db::quoted(HospNum) + QStringLiteral(" and IdNum = ")
              + db::quoted(IDNUM));
    // Every row holding a recommendation; the empty entry row at the end is none.
    for (int r = 0; r < RecommendFlexGrid->rowCount(); ++r) {
        if (!recommendationRowHolds(r, 1, 4)) continue;
        // The amount is written in scanned form; text that does not scan becomes "0".
        const QString amount = plainAmount(recCell(r, 2)).value_or(QStringLiteral("0"));
        // Values go in the table's column order: HospNum, IdNum, column 1, the amount, column 3,
        // column 4. Each one passes through db::quoted.
        c.execute(QStringLiteral("Insert into ZEB..tbZEBRecommendations values (") + db::quoted(HospNum) + QLatin1Char(',') + db::quoted(IDNUM)
                  + QLatin1Char(',') + db::quoted(recCell(r, 1)) + QLatin1Char(',') + db::quoted(amount) + QLatin1Char(',')
                  + db::quoted(recCell(r, 3)) + QLatin1Char(',') + db::quoted(recCell(r, 4)) + QLatin1Char(')'));
    }
}

} // namespace intake

// Saving the assessment tool: each tab's own save, and the whole tool in the office's order.
// A save is one unit: everything it sends is checked first, then sent in one transaction whose
// first step claims the patient's record (no save over a colleague's), then confirmed. A
// failure anywhere leaves the record as it was stored before.
#include "assessment_tool/ctlATExpenses.h"
#include "assessment_tool/ctlATOtherAdult.h"
#include "assessment_tool/frmAssesmentTool.h"
#include "core/BirthDate.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "services/RecordVersion.h"
#include "ui/Messages.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>

namespace assessment_tool {

namespace {

// A date text as "mm/dd/yyyy" when it reads as a date; otherwise as typed (the server refuses it).
QString mdy(const QString &text)
{
    // A date that parses is rewritten in the month/day/year form. Anything else, including a blank
    // field, goes through exactly as typed.
    const QDate d = core::parseDateMDY(text);
    return d.isValid() ? core::formatDateMDY(d) : text;
}

// Accepts a one- or two-digit hour, so "9:05:00" becomes "09:05:00". Text that does not parse is
// returned untrimmed and as typed.
QString hms(const QString &text)
{
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : text;
}

// Thousands commas and surrounding blanks are stripped before parsing, so "1,250.50" is sent as
// 1250.5 formatted by core::formatShortest. Blank or non-numeric text is sent as 0 rather than
// being refused.
QString amountOrZero(const QString &text)
{
    return core::formatShortest(core::parseNumber(QString(text).remove(QLatin1Char(',')).trimmed()).value_or(0.0));
}

} // namespace

// Built from the date and time editors, so it always reads as a date and time. Both the assessment
// data and the demography send it.
QString frmAssesmentTool::interviewDateTime() const
{
    return core::formatDateMDY(dtpATDateInterview->date()) + QLatin1Char(' ') + dtpATTimeInterview->time().toString(QStringLiteral("HH:mm:ss"));
}

// Built from two typed fields. Either half that does not parse is sent as typed, so the server
// sees it as it stands.
QString frmAssesmentTool::admissionDateTime() const
{
    return mdy(txtATAdmDate->text()) + QLatin1Char(' ') + hms(txtAdmTime->text());
}

QString frmAssesmentTool::birthDateMDY() const
{
    return mdy(txtATDOB->text());
}

void frmAssesmentTool::savedMessage()
{
    m_ctx.ui.messages->info(this, QString(), tr("Data successfully saved!"));
}

// Every save on this form goes through this call. The send callback runs under
// services::saveClaimed with the record version and employee code, and requestReload is handed
// over as its callback. A false result means nothing was kept, so callers return before showing a
// message or marking the form clean.
bool frmAssesmentTool::saveUnit(const std::function<void()> &send)
{
    return services::saveClaimed(m_ctx.session.connection(), m_version, m_ctx.session.gEmployeeCode, *m_ctx.ui.messages, this, send,
                                 [this] { requestReload(); });
}

// The long texts are stored whole, or the save does not start: the procedures' parameters
// (and the section columns) hold at most these lengths.
bool frmAssesmentTool::notesFit(bool medical, bool assessment, bool elderSections)
{
    // One long text with its stored limit, the label used in the message, and the widget that gets
    // focus when the text is too long.
    struct Note {
        QString text;
        int limit;
        QString label;
        QWidget *box;
    };
    std::vector<Note> notes;
    if (medical) {
        // The problem/symptoms box holds at most 500 characters; every other medical box holds
        // 1000.
        const std::pair<QPlainTextEdit *, int> boxes[] = {
            {txtATMedDataAdmDiag, 1000},     {txtATMedDataFinalDiag, 1000},     {txtATMedDataProbSymp, 500},   {txtATMedDataPresentTreatment, 1000},
            {txtATMedDataAccess, 1000},      {txtATMedDataPrevTreatment, 1000}, {txtATMedDataRefReason, 1000}, {txtATMedDataPrognosis, 1000},
            {txtATMedDataMedications, 1000}, {txtATmedDataBarriers, 1000}};
        for (const auto &[box, limit] : boxes) notes.push_back({box->toPlainText(), limit, box->accessibleName(), box});
    }
    if (assessment) {
        // Which assessment texts are checked depends on the mode. Mode B checks the two adult
        // texts, mode C checks the elderly form's statement, and any other mode adds none.
        if (varMode == QLatin1String("B")) {
            notes.push_back(
                {ctlATOtherInfoPartAdult2->AT_Set_strAssesment(), 4000, tr("ASSESSMENT FINDINGS:"), ctlATOtherInfoPartAdult2->txtATAdultAssesment});
            notes.push_back(
                {ctlATOtherInfoPartAdult2->AT_Set_strRec(), 4000, tr("RECOMMENDED INTERVENTIONS:"), ctlATOtherInfoPartAdult2->txtATADultRec});
        } else if (varMode == QLatin1String("C")) {
            notes.push_back({rtfElderlyForm->toPlainText(), 4000, tr("Assessment Statement"), rtfElderlyForm});
        }
    }
    // Each elder section text is checked against 4000, labelled by its menu label so the message
    // names the section.
    if (elderSections)
        for (int n = 1; n < kElderSections; ++n)
            notes.push_back({ElderSectionText(n), 4000, lblATElderMenu[std::size_t(n)]->text(), lblATElderMenu[std::size_t(n)]});
    // Only the first overlong text, in the order collected, is reported. Length counts QString
    // code units, and the numbers use English grouping whatever the system locale. For example,
    // 1203 characters in a 1000 box reads "is 1,203 characters long; at most 1,000".
    for (const Note &note : notes) {
        const int length = int(note.text.size());
        if (length <= note.limit) continue;
        const QLocale english(QLocale::English);
        m_ctx.ui.messages->exclamation(this, tr("Message"),
                                       tr("The text of \"%1\" is %2 characters long; at most %3 can be stored. Shorten it before saving.")
                                           .arg(note.label.trimmed(), english.toString(length), english.toString(note.limit)));
        note.box->setFocus();
        return false;
    }
    return true;
}

// A birth date that is not a date is said before anything is sent (the server would refuse the
// demography after the assessment data went in).
bool frmAssesmentTool::birthDateFits()
{
    // A blank birth date is accepted. Only non-blank text that fails to parse stops the save.
    const QString typed = txtATDOB->text().trimmed();
    if (typed.isEmpty() || core::parseDateMDY(typed).isValid()) return true;
    // Switches to the first tab so that the field about to take focus is visible.
    tabATMainTab->setCurrentIndex(0);
    m_ctx.ui.messages->critical(this, QString(), tr("Invalid date ") + typed + QLatin1Char('.'));
    txtATDOB->setFocus();
    return false;
}

// ---------------------------------------------------------------- the codes

void frmAssesmentTool::AT_For_PatientClassification()
{
    // Both codes are cleared first, so with no option chosen they are sent empty. The last checked
    // option wins and is sent with a leading zero: main option 6 gives "06", sub option 2 gives
    // "02".
    strATMainClass.clear();
    strATSubClass.clear();
    for (int i = 4; i <= 8; ++i)
        if (optATMainClass[std::size_t(i)]->isChecked()) strATMainClass = QStringLiteral("0") + QString::number(i);
    for (int i = 1; i <= 3; ++i)
        if (optATSubClass[std::size_t(i)]->isChecked()) strATSubClass = QStringLiteral("0") + QString::number(i);
    // QButtonGroup::checkedId is -1 with nothing checked, which is sent as an empty membership.
    strATMembership = m_memberGroup->checkedId() >= 0 ? QString::number(m_memberGroup->checkedId()) : QString();
}

void frmAssesmentTool::AT_For_PHICMembership()
{
    // With neither option checked, the value read earlier stays as it was rather than being
    // cleared.
    if (optATPHICMem[0]->isChecked()) strATPHICMembership = QStringLiteral("0");
    else if (optATPHICMem[1]->isChecked()) strATPHICMembership = QStringLiteral("1");
}

// ---------------------------------------------------------------- the statements

void frmAssesmentTool::SaveAssessmentData()
{
    // Both texts stay empty outside modes B and C. In mode C the statement comes from
    // strElderAssesmentText, which SaveAll refreshes from the screen before sending.
    QString assessment;
    QString recommendation;
    if (varMode == QLatin1String("B")) {
        assessment = ctlATOtherInfoPartAdult2->AT_Set_strAssesment();
        recommendation = ctlATOtherInfoPartAdult2->AT_Set_strRec();
    } else if (varMode == QLatin1String("C")) {
        assessment = strElderAssesmentText;
        recommendation = ctlATOtherInfoPartAdult2->AT_Set_strRec();
    }
    // Arguments are positional, so their order must match the procedure's parameters. The two free
    // texts go through db::graveAccented.
    m_ctx.session.connection().execute(db::Call(QStringLiteral("ZEB..sp_ZEB_SaveAssesmentData"))
                                           .arg(varHospnum)
                                           .arg(varIDNum)
                                           .arg(txtMSWDNum->text())
                                           .arg(strATMainClass)
                                           .arg(strATSubClass)
                                           .arg(interviewDateTime())
                                           .arg(m_ctx.session.gEmployeeCode)
                                           .arg(db::graveAccented(assessment))
                                           .arg(txtATBeneficial->text(), QStringLiteral(", "))
                                           .arg(txtATAdverse->text(), QStringLiteral(", "))
                                           .arg(db::graveAccented(recommendation)));
}

void frmAssesmentTool::SaveInformantAndReferral()
{
    // Two separate calls keyed by varIDNum: the informant first, then the referral source.
    db::Connection &c = m_ctx.session.connection();
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_InsertUpdateInformant"))
                  .arg(varIDNum)
                  .arg(txtATReferralInformantName->text())
                  .arg(txtATReferralInformantAddress->text())
                  .arg(txtATReferralRelationship->text())
                  .arg(txtATRefInfoCelNum->text())
                  .arg(txtRefInfoAge->text()));
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_InsertUpdateReferral"))
                  .arg(varIDNum)
                  .arg(txtReferralName->text())
                  .arg(txtReferralType->text())
                  .arg(txtReferralAddress->text())
                  .arg(txtReferralTelNum->text()));
}

void frmAssesmentTool::SavePatientDemography()
{
    // Read once and sent in both interview positions, so the two stored values cannot differ.
    const QString interview = interviewDateTime();
    db::Call call(QStringLiteral("ZEB..sp_ZEB_SavePatientDemography"));
    // The list order is the procedure's parameter order; the classification and PhilHealth codes
    // must be read before this call.
    for (const QString &v : {varHospnum,
                             txtATLastName->text(),
                             txtATFirstName->text(),
                             txtATMiddleName->text(),
                             cmbATSex->currentText(),
                             birthDateMDY(),
                             cmbATCS->currentText(),
                             txtATOccupation->text(),
                             txtATAge->text(),
                             txtATBirthPlace->text(),
                             txtATReligion->text(),
                             admissionDateTime(),
                             interview,
                             strATMainClass,
                             strATSubClass,
                             txtATEducAtt->text(),
                             txtATWard->text(),
                             txtATMonthlyIncome->text(),
                             interview,
                             txtMSWDNum->text(),
                             txtATTemporaryAddress->text(),
                             strATMembership,
                             txtATPermanentAddress->text(),
                             cmbATGender->currentText(),
                             txtATOccupationType->text(),
                             txtATHouseIncome->text(),
                             txtATOtherSourceOfIncome->text(),
                             txtATPerCapitaIncome->text(),
                             txtATPIN->text(),
                             cmbATTypeofLiving->currentText(),
                             strATPHICMembership,
                             txtATMemClassOthers->text()})
        call.arg(v);
    m_ctx.session.connection().execute(call);
}

void frmAssesmentTool::SaveMedicalDataAT()
{
    // The hospital number comes first, then twelve texts through db::graveAccented (the physician
    // and last-visit lines included), then five counts sent as typed.
    db::Call call(QStringLiteral("ZEB..sp_ZEB_SaveOtherPatientInfo_AT"));
    call.arg(varHospnum);
    for (const QString &v : {txtATMedDataAdmDiag->toPlainText(), txtATMedDataFinalDiag->toPlainText(), txtATMedDataProbSymp->toPlainText(),
                             txtATMedDataPresentTreatment->toPlainText(), txtATMedDataAccess->toPlainText(), txtATMedDataPrevTreatment->toPlainText(),
                             txtATMedDataRefReason->toPlainText(), txtATMedDataPrognosis->toPlainText(), txtATMedDataMedications->toPlainText(),
                             txtATMedDataPhysician->text(), txtATMedDataLastVisit->text(), txtATmedDataBarriers->toPlainText()})
        call.arg(db::graveAccented(v));
    for (QLineEdit *count : {txtATMedDataFallen, txtATMedDataERCare, txtATBeenHosp, txtATPlacedinFacility, txtATSoughtMentalCare})
        call.arg(count->text());
    m_ctx.session.connection().execute(call);
}

// ---------------------------------------------------------------- the buttons

void frmAssesmentTool::sendDemographics()
{
    // The codes are read first because the assessment and demography calls both send them. All
    // three calls run inside the caller's save unit.
    AT_For_PatientClassification();
    AT_For_PHICMembership();
    SaveAssessmentData();
    SaveInformantAndReferral();
    SavePatientDemography();
}

void frmAssesmentTool::sendClassification()
{
    AT_For_PatientClassification();
    // The demography sends the PhilHealth membership too: without reading it here a
    // classification save would clear the stored one.
    AT_For_PHICMembership();
    SavePatientDemography();
}

// Index 1 closes the form after confirmation. Otherwise the assessment texts and birth date are
// checked before anything is sent, and the form is marked clean only when the save went through.
void frmAssesmentTool::cmdATDemographics_Click(int index)
{
    if (index == 1) {
        if (confirmClose()) done(QDialog::Rejected);
        return;
    }
    if (!notesFit(false, true, false) || !birthDateFits()) return;
    if (!saveUnit([this] { sendDemographics(); })) return;
    savedMessage();
    markClean();
}

// Same shape as the demographics button, except no texts are checked and the form is not marked
// clean.
void frmAssesmentTool::cmdATClassification_Click(int index)
{
    if (index == 1) {
        if (confirmClose()) done(QDialog::Rejected);
        return;
    }
    if (!birthDateFits()) return;
    if (!saveUnit([this] { sendClassification(); })) return;
    savedMessage();
}

void frmAssesmentTool::cmdATMedicalData_Click(int index)
{
    if (index != 0) return; // "Cancel" of the medical data does nothing
    if (!notesFit(true, false, false)) return;
    if (!saveUnit([this] { SaveMedicalDataAT(); })) return;
    savedMessage();
}

// The family rows are checked, then sent in one unit. No message is shown here, and the save's
// result is not used.
void frmAssesmentTool::cmdATFCSave_Click()
{
    if (!familyFits()) return;
    saveUnit([this] { sendFamily(); });
}

// Replaces the stored family as a whole: everything is cleared, then each listed member is
// inserted. Since this runs inside a save unit, a failed insert also undoes the clearing.
void frmAssesmentTool::sendFamily()
{
    db::Connection &c = m_ctx.session.connection();
    c.execute(QStringLiteral("ZEB..sp_ZEB_ClearFamilyComposition '") + db::escaped(varHospnum) + QLatin1Char('\''));
    // Computed once and sent with every member row.
    const QString total = amountOrZero(txtTotFamIncome->text());
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r) {
        // Rows with an empty column 1 are skipped entirely.
        if (familyCell(r, 1).isEmpty()) continue;
        // A member without a birth date is sent without one: today's date would be stored as
        // the member's birth date.
        const QString born = familyCell(r, 3);
        // A blank cell or the core::emptyBirthDate() placeholder becomes an empty argument. Any
        // other text goes through mdy.
        const QString birthDate = born.trimmed().isEmpty() || born == core::emptyBirthDate() ? QString() : mdy(born.trimmed());
        c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_SaveFamilyComposition"))
                      .arg(varHospnum)
                      .arg(familyCell(r, 1))
                      .arg(familyCell(r, 5))
                      .arg(familyCell(r, 2))
                      .arg(familyCell(r, 4))
                      .arg(familyCell(r, 6))
                      .arg(familyCell(r, 0))
                      .arg(familyCell(r, 7))
                      .arg(amountOrZero(familyCell(r, 8)))
                      .arg(total)
                      .arg(QString(), QStringLiteral(", "))
                      .arg(birthDate, QStringLiteral(", "))
                      .arg(familyCell(r, 9), QStringLiteral(", ")));
    }
}

void frmAssesmentTool::SaveAll(bool withElderSections)
{
    // Elder sections are checked and saved only for button 0 and only in mode C.
    const bool elder = withElderSections && varMode == QLatin1String("C");
    // Every check runs before anything is sent, so a refused text never leaves a partial save
    // behind.
    if (!notesFit(true, true, elder) || !birthDateFits() || !familyFits()) return;
    if (varMode == QLatin1String("A") && !childAnswersFit()) return;
    // The statement sent with the assessment data is the one on the screen now.
    if (varMode == QLatin1String("C")) strElderAssesmentText = rtfElderlyForm->toPlainText();
    // All steps run as one unit, including the expenses control's own save and the elder sections.
    // A failure in any step keeps none of them.
    const bool saved = saveUnit([&] {
        sendDemographics();
        ctlATExpenses1->AT_Main_Save();
        sendFamily();
        sendClassification();
        ctlATExpenses1->AT_Main_Save();
        SaveMedicalDataAT();
        if (elder)
            for (int n = 1; n <= kElderSections; ++n) SaveElderSection(n);
        if (varMode == QLatin1String("A")) SaveChildQuestionnaire();
    });
    // On failure the form stays marked dirty and no message is shown.
    if (!saved) return;
    markClean();
    m_ctx.ui.messages->info(this, QString(), tr("Data successfully saved!"));
}

void frmAssesmentTool::EnableEditing()
{
    // Opens the form for editing: the two save buttons (0 and 3) are enabled and the edit button
    // (1) is disabled.
    cmdATButton[0]->setEnabled(true);
    cmdATButton[3]->setEnabled(true);
    cmdATButton[1]->setEnabled(false);
    fraTopInfo->setEnabled(true);
    for (QWidget *w : m_dataControls) w->setEnabled(true);
    // Gives the expenses control the hospital number so that its save writes to this patient.
    ctlATExpenses1->strATHospnum = varHospnum;
    txtATLastName->setFocus();
}

bool frmAssesmentTool::confirmClose()
{
    return m_ctx.ui.messages->askYesDefaultNo(this, ui::Messages::Icon::Critical, tr("Warning!"),
                                              tr("All data will not be saved.") + QStringLiteral("\r\n") + tr("Do you wish to continue?"));
}

// Button 0 saves everything including elder sections, 1 opens editing, 2 closes after
// confirmation, and 3 saves without elder sections.
void frmAssesmentTool::cmdATButton_Click(int index)
{
    switch (index) {
    case 0: SaveAll(true); break;
    case 1: EnableEditing(); break;
    case 2:
        if (confirmClose()) done(QDialog::Rejected);
        break;
    case 3: SaveAll(false); break;
    default: break;
    }
}

} // namespace assessment_tool

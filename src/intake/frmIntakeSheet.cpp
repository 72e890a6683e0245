/*
 * Shows one patient's intake sheet as a dialog and fills it from the database. The header and four
 * tabs hold boxes, lists and grids. The constructor builds the widgets, then sets up the grids,
 * wires the buttons and lookups, chains the Enter key from box to box, and watches for changes.
 * load() fits the boxes to their columns and fills them from the sheet, the patient master, and
 * the admission or visit. It then marks the sheet clean. Every control in m_dataControls starts
 * disabled, as do Save and Save/Print, until Edit enables them. Lists keep a database id in their
 * "tag" property next to the text they show.
 */
#include "intake/frmIntakeSheet.h"
#include "core/Format.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "services/CodeSearch.h"
#include "services/PatientSearch.h"
#include "services/frmEmployeeListing.h"
#include "ui/Fit.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/ScreenHost.h"
#include "ui/Style.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace intake {

namespace {

// Enter in a box that is not a one-line text box (a multi-line box, a date picker) runs the
// box's step; Shift+Enter still breaks the line in a multi-line box.
class EnterFilter : public QObject {
public:
    // The box being watched is the filter's parent, so the filter is deleted along with that box.
    EnterFilter(QObject *parent, std::function<void()> step) : QObject(parent), m_step(std::move(step)) {}

protected:
    // Only a key press is examined; every other event goes to the base class unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        // Both the main Return key and the keypad Enter count. With Shift held, the function
        // returns false so the box still gets the key, which is how Shift+Enter keeps breaking the
        // line in a multi-line box.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            m_step();
            // Returning true consumes the key. The box never sees it, so a plain Enter adds no
            // newline to a multi-line box.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_step;
};

// This date is the pickers' "no date" value. datePicker makes it the lowest date a picker accepts,
// and setPickerDate uses it whenever a stored value is invalid.
QDate blankDate()
{
    return QDate(1900, 1, 1);
}

// A date picker that can show no date: its lowest date stands for "none" and shows blank.
QDateEdit *datePicker(const char *name)
{
    auto *d = new QDateEdit;
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    // When the date equals the minimum, QDateEdit shows the special value text instead of the
    // date.
    d->setMinimumDate(blankDate());
    // The text is a single space and not an empty string, because an empty special value text
    // turns the feature off and the 1900 date would then show.
    d->setSpecialValueText(QStringLiteral(" "));
    // A new picker starts blank until a loader sets a real date.
    d->setDate(blankDate());
    return d;
}

// An invalid date-time read from a recordset shows as blank rather than as a date. For example, an
// invalid ExpiryDate becomes 01/01/1900, which is the minimum, so the picker shows the space.
void setPickerDate(QDateEdit *picker, const QDateTime &value)
{
    picker->setDate(value.isValid() ? value.date() : blankDate());
}

} // namespace

// buildScreen must run first, because every later step connects to or reads the widget members it
// creates.
frmIntakeSheet::frmIntakeSheet(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    buildScreen();
    setUpGrids();
    connectEvents();
    connectEnterKeys();
    watchForChanges();
}

// The date comes from the session's clock, so today's date on the sheet follows the session and
// not the machine.
QDate frmIntakeSheet::today() const
{
    return m_ctx.session.clock().date();
}

// ---------------------------------------------------------------- the screen

static QLineEdit *lineBox(const char *name)
{
    // Every box gets an object name. For the problem check boxes, LoadExistingIntakeSheet also
    // reads that name as the field name.
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

static QPlainTextEdit *notesBox(const char *name)
{
    auto *e = new QPlainTextEdit;
    e->setObjectName(QString::fromLatin1(name));
    // Tab moves the focus on instead of typing a tab character, so Tab still walks through the
    // form past a notes box.
    e->setTabChangesFocus(true);
    e->setMinimumHeight(48);
    return e;
}

static QComboBox *comboBox(const char *name, bool editable, const QStringList &items = {})
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(items);
    // The list opens with nothing selected, so an editable box shows no text until a loader sets
    // it.
    c->setCurrentIndex(-1);
    // Text typed and confirmed with Enter is not added to the list. The lookups and saves work
    // from the shown text instead.
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

static QCheckBox *checkBox(const QString &text, const char *name)
{
    auto *c = new QCheckBox(text);
    // The object name is the recordset field that LoadExistingIntakeSheet reads for the six
    // problem check boxes, for example "chkHousing". Renaming one changes which field it reads.
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Adds "label  input" pairs to a grid row by row; a pair's input may span columns.
class Rows {
public:
    // The grid is treated as six columns, which fit three label-and-input pairs. The first add
    // goes to row 0 at column 0.
    explicit Rows(QGridLayout *g) : m_g(g) {}
    Rows &add(const QString &label, QWidget *input, int span = 1)
    {
        // A pair that would run past column 6 starts a new row. For example, at column 4 a span-1
        // pair needs 4+1+1=6 columns and still fits in columns 4 and 5. At column 2 a span-5 pair
        // would need 8 columns, so it wraps to column 0 of the next row.
        if (m_col + 1 + span > 6) next();
        m_g->addWidget(ui::style::labelFor(label, input), m_row, m_col);
        m_g->addWidget(input, m_row, m_col + 1, 1, span);
        // The cursor moves past the label cell and all the cells the input spans.
        m_col += 1 + span;
        return *this;
    }
    // next() always moves down a row, even from column 0. A fresh Rows that starts with next()
    // therefore leaves row 0 free, which buildIdentifyingTab uses for its "Name" heading.
    Rows &next()
    {
        ++m_row;
        m_col = 0;
        return *this;
    }
    // This gives the current row for widgets that callers place on the grid by hand, beside or
    // instead of add().
    int row() const { return m_row; }

private:
    QGridLayout *m_g;
    int m_row = 0;
    int m_col = 0;
};

// Builds the header widgets inside Frame1. Only Frame1 is listed in m_dataControls, so the whole
// header is disabled and enabled as one unit.
QWidget *frmIntakeSheet::buildHeader()
{
    txtAdmissionDate = lineBox("txtAdmissionDate");
    txtCaseNo = lineBox("txtCaseNo");
    txtCaseNo->setMaxLength(10);
    txtHospitalNo = lineBox("txtHospitalNo");
    txtWard = lineBox("txtWard");
    // The ward is never typed. The loaders fill it with the admission's room or with "ER/OPD" for
    // a visit.
    txtWard->setReadOnly(true);
    DTDateInterviewed = datePicker("DTDateInterviewed");
    chkActive = checkBox(tr("&Active"), "chkActive");
    chkSeniorCitizen = checkBox(tr("Senior Citizen"), "chkSeniorCitizen");
    txtExpiry = datePicker("txtExpiry");
    cboClassCode = comboBox("cboClassCode", true);
    txtClassification = lineBox("txtClassification");
    txtClassification->setAccessibleName(tr("Classification name"));
    cmbCategory = comboBox("cmbCategory", true);
    cbostatus = comboBox("cbostatus", true);
    cbostatus->setAccessibleName(tr("Case status"));
    txtInformantName = lineBox("txtInformantName");
    txtRelationsipToPatient = lineBox("txtRelationsipToPatient");
    txtInformantAddress = lineBox("txtInformantAddress");
    txtInformantContactNo = lineBox("txtInformantContactNo");

    Frame1 = new QGroupBox(tr("Patient's Information"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(Frame1);
    Rows r(g);
    r.add(tr("Date of Admission"), txtAdmissionDate).add(tr("Case No."), txtCaseNo).add(tr("Hospital No."), txtHospitalNo);
    r.next().add(tr("W a r d/ Room #"), txtWard).add(tr("Date Interviewed "), DTDateInterviewed).add(tr("Expiration Date:"), txtExpiry);
    r.next();
    auto *status = new QLabel(tr("Patient Status"));
    // This row is placed by hand because its cells do not follow the label-input pattern. The
    // status flags share column 1, and the class code with its name spans columns 3 to 5.
    g->addWidget(status, r.row(), 0);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chkActive);
    flags->addWidget(chkSeniorCitizen);
    flags->addStretch(1);
    g->addLayout(flags, r.row(), 1);
    auto *code = new QHBoxLayout;
    code->addWidget(cboClassCode);
    code->addWidget(txtClassification, 1);
    g->addWidget(ui::style::labelFor(tr("Classification"), cboClassCode), r.row(), 2);
    g->addLayout(code, r.row(), 3, 1, 3);
    r.next();
    g->addWidget(ui::style::labelFor(tr("C a t e g o r y "), cmbCategory), r.row(), 0);
    auto *cat = new QHBoxLayout;
    cat->addWidget(cmbCategory, 1);
    cat->addWidget(cbostatus, 1);
    g->addLayout(cat, r.row(), 1, 1, 3);
    r.next()
        .add(tr("Name of Informant"), txtInformantName)
        .add(tr("Relation to Patient"), txtRelationsipToPatient)
        .add(tr("Contact No."), txtInformantContactNo);
    r.next().add(tr("Address"), txtInformantAddress, 5);
    // Only the input columns stretch, so the labels keep their natural width as the dialog widens.
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    return Frame1;
}

QWidget *frmIntakeSheet::buildIdentifyingTab()
{
    txtLastname = lineBox("txtLastname");
    txtFirstname = lineBox("txtFirstname");
    txtMiddle = lineBox("txtMiddle");
    txtAge = lineBox("txtAge");
    optSexMale = new QRadioButton(tr("Male"));
    optSexMale->setObjectName(QStringLiteral("optSexMale"));
    optSexFemale = new QRadioButton(tr("Female"));
    optSexFemale->setObjectName(QStringLiteral("optSexFemale"));
    fraSex = new QGroupBox(tr("Sex"));
    fraSex->setObjectName(QStringLiteral("fraSex"));
    auto *sl = new QHBoxLayout(fraSex);
    sl->addWidget(optSexMale);
    sl->addWidget(optSexFemale);
    // The list is editable, so a stored civil status that is not one of these items can still be
    // shown as typed text.
    cmbCS = comboBox("cmbCS", true,
                     {tr("CHILD"), tr("SINGLE"), tr("MARRIED"), tr("DIVORCED"), tr("WIDOW"), tr("SEPARATED"), tr("ANNULLED"), tr("COMMON LAW")});
    cmbCS->setAccessibleName(tr("Civil Status"));
    fraCivilStatus = new QGroupBox(tr("Civil Status"));
    fraCivilStatus->setObjectName(QStringLiteral("fraCivilStatus"));
    (new QHBoxLayout(fraCivilStatus))->addWidget(cmbCS);
    txtEducation = lineBox("txtEducation");
    txtOccupation = lineBox("txtOccupation");
    txtReligion = lineBox("txtReligion");
    txtBirthdate = lineBox("txtBirthdate");
    txtBirthPlace = lineBox("txtBirthPlace");
    txtHouseStreet = lineBox("txtHouseStreet");
    txtBarangay = lineBox("txtBarangay");
    txtZipCode = lineBox("txtZipCode");
    // The "..." button runs LookUpZipCode, the same lookup that Enter in the zip code box runs.
    cmdListZipCodes = ui::style::namedButton(QStringLiteral("..."), "cmdListZipCodes");
    cmdListZipCodes->setToolTip(tr("Search the zip code"));
    cmdListZipCodes->setAccessibleName(tr("Search the zip code"));
    txtProvince = lineBox("txtProvince");
    // Town and province are only filled by the master load or by the zip lookup, always as "town,
    // province".
    txtProvince->setReadOnly(true);
    txtProvince->setAccessibleName(tr("Town and province"));
    txtTelNo = lineBox("txtTelNo");
    txtEmployer = lineBox("txtEmployer");
    txtStatus = lineBox("txtStatus");
    txtEmploymentAd = lineBox("txtEmploymentAd");
    txtSalary = lineBox("txtSalary");
    txtSSSMember = lineBox("txtSSSMember");
    txtPhilhealth = lineBox("txtPhilhealth");
    txtSourceInfo = lineBox("txtSourceInfo");
    cboReferringParty = comboBox("cboReferringParty", true);
    txtReferredBy = lineBox("txtReferredBy");
    DTDateReferred = datePicker("DTDateReferred");
    txtRefferAd = lineBox("txtRefferAd");
    txtDocDSWD = lineBox("txtDocDSWD");
    txtDocAOCert = lineBox("txtDocAOCert");
    txtDocCertEmploy = lineBox("txtDocCertEmploy");
    txtDocMayorOff = lineBox("txtDocMayorOff");
    txtDocBrgyClear = lineBox("txtDocBrgyClear");
    txtDocOthers = lineBox("txtDocOthers");

    auto *personal = new QGroupBox(tr("Personal Data"));
    auto *g = new QGridLayout(personal);
    // Row 0 holds only the "Name" heading. The Rows helper starts with next(), so the name boxes
    // go on row 1 under it.
    g->addWidget(new QLabel(tr("Name")), 0, 0);
    Rows r(g);
    r.next().add(tr("Lastname"), txtLastname).add(tr("Firstname"), txtFirstname).add(tr("Middlename "), txtMiddle);
    r.next().add(tr("Age "), txtAge);
    // The age pair takes columns 0 and 1. Sex and civil status are then placed by hand in columns
    // 2–3 and 4–5 of the same row, and the next() that follows keeps later pairs off them.
    g->addWidget(fraSex, r.row(), 2, 1, 2);
    g->addWidget(fraCivilStatus, r.row(), 4, 1, 2);
    r.next().add(tr("B i r t h d a y"), txtBirthdate).add(tr("Birthplace"), txtBirthPlace, 3);
    r.next().add(tr("House Street:"), txtHouseStreet).add(tr("Barangay:"), txtBarangay, 3);
    r.next();
    auto *zip = new QHBoxLayout;
    zip->addWidget(txtZipCode);
    zip->addWidget(cmdListZipCodes);
    // The province box stretches three times as much as the zip code box and its button.
    zip->addWidget(txtProvince, 3);
    g->addWidget(ui::style::labelFor(tr("Town/Province:"), txtZipCode), r.row(), 0);
    g->addLayout(zip, r.row(), 1, 1, 3);
    g->addWidget(ui::style::labelFor(tr("Telephone No."), txtTelNo), r.row(), 4);
    g->addWidget(txtTelNo, r.row(), 5);
    r.next().add(tr("Education"), txtEducation).add(tr("Occupation"), txtOccupation).add(tr("Religion"), txtReligion);
    r.next().add(tr("Employer"), txtEmployer).add(tr("S t a t u s"), txtStatus).add(tr("S a l a r y"), txtSalary);
    r.next().add(tr("Place of Employment"), txtEmploymentAd, 5);
    r.next().add(tr("SSS/GSIS Member"), txtSSSMember).add(tr("PhilHealth"), txtPhilhealth);
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);

    auto *referral = new QGroupBox(tr("Referral Statement and Supporting Documents"));
    auto *rg = new QGridLayout(referral);
    Rows rr(rg);
    rr.add(tr("Source of Information"), txtSourceInfo).add(tr("Referring Party"), cboReferringParty).add(tr("Referred by"), txtReferredBy);
    rr.next().add(tr("Date Referred"), DTDateReferred).add(tr("Referring Party Address "), txtRefferAd, 3);
    auto *docs = new QGroupBox(tr("Documents"));
    auto *dg = new QGridLayout(docs);
    Rows dr(dg);
    dr.add(tr("DSWD-SCCR"), txtDocDSWD).add(tr("AO Cert."), txtDocAOCert).add(tr("Cert. of Employement"), txtDocCertEmploy);
    dr.next().add(tr("Treasurer/Mayor's Office"), txtDocMayorOff).add(tr("Barangay Clearance"), txtDocBrgyClear).add(tr("Others"), txtDocOthers);
    for (int c : {1, 3, 5}) {
        rg->setColumnStretch(c, 1);
        dg->setColumnStretch(c, 1);
    }
    // The documents frame goes on the row below the last referral row and spans all six columns.
    rg->addWidget(docs, rr.row() + 1, 0, 1, 6);

    auto *tab = new QWidget;
    auto *l = new QVBoxLayout(tab);
    l->addWidget(personal);
    l->addWidget(referral);
    l->addStretch(1);
    return tab;
}

QWidget *frmIntakeSheet::buildBackgroundTab()
{
    FCFlexGrid = new QTableWidget;
    FCFlexGrid->setObjectName(QStringLiteral("FCFlexGrid"));
    FCFlexGrid->setAccessibleName(tr("Family Compositon"));
    FCFlexGrid->setMinimumHeight(150);
    // These editors are children of the grid's viewport, so they are drawn inside the grid. They
    // start hidden.
    txtFlx = new QLineEdit(FCFlexGrid->viewport());
    txtFlx->setObjectName(QStringLiteral("txtFlx"));
    cmbFlx = new QComboBox(FCFlexGrid->viewport());
    cmbFlx->setObjectName(QStringLiteral("cmbFlx"));
    cmbFlx->addItems(
        {tr("CHILD"), tr("SINGLE"), tr("MARRIED"), tr("DIVORCED"), tr("WIDOW"), tr("WIDOWER"), tr("SEPARATED"), tr("ANNULLED"), tr("COMMON LAW")});
    mskBirthDate = new QLineEdit(FCFlexGrid->viewport());
    mskBirthDate->setObjectName(QStringLiteral("mskBirthDate"));
    // The mask requires eight digits laid out as two/two/four with slashes. Unfilled positions
    // show as spaces.
    mskBirthDate->setInputMask(QStringLiteral("99/99/9999; "));
    for (QWidget *w : {static_cast<QWidget *>(txtFlx), static_cast<QWidget *>(cmbFlx), static_cast<QWidget *>(mskBirthDate)}) w->hide();
    cmdAdd = ui::style::namedButton(tr("&Add Members"), "cmdAdd");
    txtTotFamIncome = lineBox("txtTotFamIncome");
    txtTotFamIncome->setReadOnly(true);
    txtTotFamIncome->setAlignment(Qt::AlignRight);
    txtIncomePerMember = lineBox("txtIncomePerMember");
    txtIncomePerMember->setReadOnly(true);
    txtIncomePerMember->setAlignment(Qt::AlignRight);
    grdClassGuidelines = new QTableView;
    grdClassGuidelines->setObjectName(QStringLiteral("grdClassGuidelines"));
    grdClassGuidelines->setAccessibleName(tr("Per-capita income guideline of each class"));
    // The model is owned by the dialog, which is its parent, and feeds the read-only guideline
    // grid.
    m_guidelines = new ui::ResultModel(this);
    ui::setUpReadOnlyGrid(grdClassGuidelines, m_guidelines);
    grdClassGuidelines->setMaximumHeight(140);
    txtChiefComp = notesBox("txtChiefComp");
    txtDiagnosis = notesBox("txtDiagnosis");
    txtTreatment = notesBox("txtTreatment");
    txtMDOtherInfo = notesBox("txtMDOtherInfo");
    cmbHouseAndLot = comboBox("cmbHouseAndLot", true, {tr("Owned"), tr("Rented")});
    cmbLightSource = comboBox("cmbLightSource", true, {tr("Electricity"), tr("Kerosene"), tr("Candle")});
    cmbWaterSource = comboBox("cmbWaterSource", true, {tr("Owned"), tr("Public"), tr("Artesian Well"), tr("Water District")});
    txtExpHouseAndLot = lineBox("txtExpHouseAndLot");
    txtExpLight = lineBox("txtExpLight");
    txtExpWater = lineBox("txtExpWater");
    txtExpFood = lineBox("txtExpFood");
    txtExpEducation = lineBox("txtExpEducation");
    txtExpClothing = lineBox("txtExpClothing");
    txtExpTranspo = lineBox("txtExpTranspo");
    txtExpHouseHelp = lineBox("txtExpHouseHelp");
    txtExpMedical = lineBox("txtExpMedical");
    txtExpInsurance = lineBox("txtExpInsurance");
    txtExpOthers = lineBox("txtExpOthers");
    txtExpHouseAndLot->setAccessibleName(tr("House/Lot amount"));
    txtExpLight->setAccessibleName(tr("Light amount"));
    txtExpWater->setAccessibleName(tr("Water amount"));

    auto *family = new QGroupBox(tr("Family Compositon"));
    auto *fl = new QGridLayout(family);
    fl->addWidget(FCFlexGrid, 0, 0, 1, 4);
    auto *note = new QLabel(tr("Click the Button to ADD a Family Members."));
    fl->addWidget(cmdAdd, 1, 0);
    fl->addWidget(note, 1, 1);
    auto *totals = new QFormLayout;
    totals->addRow(ui::style::labelFor(tr("Total Family Income : "), txtTotFamIncome), txtTotFamIncome);
    totals->addRow(ui::style::labelFor(tr("Income per Member : "), txtIncomePerMember), txtIncomePerMember);
    fl->addLayout(totals, 1, 3);
    fl->addWidget(ui::style::labelFor(tr("Classes of the scheme and their per-capita income guideline"), grdClassGuidelines), 2, 0, 1, 4);
    fl->addWidget(grdClassGuidelines, 3, 0, 1, 4);
    fl->setColumnStretch(1, 1);

    auto *medical = new QGroupBox(tr("Medical Data"));
    auto *mg = new QGridLayout(medical);
    mg->addWidget(ui::style::labelFor(tr("Chief Complaint"), txtChiefComp), 0, 0);
    mg->addWidget(txtChiefComp, 1, 0);
    mg->addWidget(ui::style::labelFor(tr("Diagnosis"), txtDiagnosis), 0, 1);
    mg->addWidget(txtDiagnosis, 1, 1);
    mg->addWidget(ui::style::labelFor(tr("Treatment Done"), txtTreatment), 2, 0);
    mg->addWidget(txtTreatment, 3, 0);
    mg->addWidget(ui::style::labelFor(tr("Other Information"), txtMDOtherInfo), 2, 1);
    mg->addWidget(txtMDOtherInfo, 3, 1);

    auto *expenses = new QGroupBox(tr("List of Expenses"));
    auto *eg = new QGridLayout(expenses);
    int row = 0;
    // Each of the three rows is a label, the list of source types, and the amount paid.
    for (auto [label, type, amount] :
         {std::tuple{"House/Lot:", cmbHouseAndLot, txtExpHouseAndLot}, std::tuple{"Light Source:", cmbLightSource, txtExpLight},
          std::tuple{"Water Source:", cmbWaterSource, txtExpWater}}) {
        eg->addWidget(ui::style::labelFor(tr(label), type), row, 0);
        eg->addWidget(type, row, 1);
        eg->addWidget(amount, row, 2);
        ++row;
    }
    int i = 0;
    for (auto [label, amount] :
         {std::pair{"Food:", txtExpFood}, std::pair{"Education:", txtExpEducation}, std::pair{"Clothing:", txtExpClothing},
          std::pair{"Transportation:", txtExpTranspo}, std::pair{"Househelp:", txtExpHouseHelp}, std::pair{"Medical (Medikal):", txtExpMedical},
          std::pair{"Insurance Premium:", txtExpInsurance}, std::pair{"Others (Iba pa):", txtExpOthers}}) {
        // The eight amounts fill two blocks of four rows beside the three typed expenses. The row
        // is i % 4 and the label column is 3 + (i / 4) * 2. For example, Medical is i = 5, which
        // gives row 1 with its label in column 5 and its amount in column 6.
        eg->addWidget(ui::style::labelFor(tr(label), amount), i % 4, 3 + (i / 4) * 2);
        eg->addWidget(amount, i % 4, 4 + (i / 4) * 2);
        ++i;
    }

    auto *tab = new QWidget;
    auto *l = new QVBoxLayout(tab);
    // The family composition takes any extra height, so the grid grows while the medical and
    // expense frames keep their size.
    l->addWidget(family, 1);
    l->addWidget(medical);
    l->addWidget(expenses);
    return tab;
}

QWidget *frmIntakeSheet::buildOtherDataTab()
{
    txtOtherResources = lineBox("txtOtherResources");
    txtExpenses = lineBox("txtExpenses");
    chkFinancialProb = checkBox(tr("Financial Problem"), "chkFinancialProb");
    fraPresentingProblem = new QGroupBox(tr("Presenting Problem"));
    fraPresentingProblem->setObjectName(QStringLiteral("fraPresentingProblem"));
    chkDifficultyProb = checkBox(tr("Difficulty in coping with stress"), "chkDifficultyProb");
    chkAggressiveProb = checkBox(tr("Aggressiveness/Stuborness/Demanding Traits"), "chkAggressiveProb");
    chkRefusalProb = checkBox(tr("Refusal to accept treatment"), "chkRefusalProb");
    fraEmotionalProblem = new QGroupBox(tr("Emotional/Adjustment Problem "));
    fraEmotionalProblem->setObjectName(QStringLiteral("fraEmotionalProblem"));
    optIrregular = new QRadioButton(tr("Irregular Check-up"));
    optIrregular->setObjectName(QStringLiteral("optIrregular"));
    // A single option: it can be cleared again by a second click.
    optIrregular->setAutoExclusive(false);
    fraAfterCare = new QGroupBox(tr("After Care Treatment"));
    fraAfterCare->setObjectName(QStringLiteral("fraAfterCare"));
    txtOtherProb = lineBox("txtOtherProb");
    txtDiagnostic = notesBox("txtDiagnostic");
    txtGoalPlan = notesBox("txtGoalPlan");
    txtActionTaken = notesBox("txtActionTaken");
    txtZEBW = lineBox("txtZEBW");
    cmdAll = ui::style::namedButton(QStringLiteral("..."), "cmdAll");
    cmdAll->setToolTip(tr("Choose the social worker"));
    cmdAll->setAccessibleName(tr("Choose the social worker"));

    auto *tab = new QWidget;
    auto *g = new QGridLayout(tab);
    g->addWidget(ui::style::labelFor(tr("Other Resources"), txtOtherResources), 0, 0);
    g->addWidget(txtOtherResources, 0, 1, 1, 3);
    g->addWidget(ui::style::labelFor(tr("Expenses/Liabilities"), txtExpenses), 1, 0);
    g->addWidget(txtExpenses, 1, 1, 1, 3);
    (new QVBoxLayout(fraPresentingProblem))->addWidget(chkFinancialProb);
    auto *el = new QVBoxLayout(fraEmotionalProblem);
    el->addWidget(chkDifficultyProb);
    el->addWidget(chkAggressiveProb);
    el->addWidget(chkRefusalProb);
    (new QVBoxLayout(fraAfterCare))->addWidget(optIrregular);
    auto *problems = new QHBoxLayout;
    problems->addWidget(fraPresentingProblem);
    problems->addWidget(fraEmotionalProblem, 1);
    problems->addWidget(fraAfterCare);
    g->addLayout(problems, 2, 0, 1, 4);
    g->addWidget(ui::style::labelFor(tr("Others: Please Specify"), txtOtherProb), 3, 0);
    g->addWidget(txtOtherProb, 3, 1, 1, 3);
    g->addWidget(ui::style::labelFor(tr("Diagnostic Impression"), txtDiagnostic), 4, 0);
    g->addWidget(txtDiagnostic, 4, 1, 1, 3);
    g->addWidget(ui::style::labelFor(tr("Helping Goals/Plans"), txtGoalPlan), 5, 0);
    g->addWidget(txtGoalPlan, 5, 1, 1, 3);
    g->addWidget(ui::style::labelFor(tr("Action Taken"), txtActionTaken), 6, 0);
    g->addWidget(txtActionTaken, 6, 1, 1, 3);
    g->addWidget(ui::style::labelFor(tr("Medical Social Worker"), txtZEBW), 7, 0);
    g->addWidget(txtZEBW, 7, 1, 1, 2);
    // The worker picker button sits just after the name box, which spans columns 1 and 2.
    g->addWidget(cmdAll, 7, 3, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    return tab;
}

QWidget *frmIntakeSheet::buildProblemsTab()
{
    chkHealthCondition = checkBox(tr("Health Condition of Patient (specify)"), "chkHealthCondition");
    chkFoodNutrition = checkBox(tr("Food/Nutrition (specify)"), "chkFoodNutrition");
    chkEmployment = checkBox(tr("Employment (specify)"), "chkEmployment");
    chkEconomicRes = checkBox(tr("Economic Resources (specify)"), "chkEconomicRes");
    chkHousing = checkBox(tr("Housing (specify)"), "chkHousing");
    chkOthersProblem = checkBox(tr("Others (specify)"), "chkOthersProblem");
    txtTextSpecified = lineBox("txtTextSpecified");
    txtTextSpecified->setAccessibleName(tr("Details of the problems presented"));
    txtSWAssesment = notesBox("txtSWAssesment");
    // The recommendations stay in view below it on a small display.
    txtSWAssesment->setMaximumHeight(110);
    RecommendFlexGrid = new QTableWidget;
    RecommendFlexGrid->setObjectName(QStringLiteral("RecommendFlexGrid"));
    RecommendFlexGrid->setAccessibleName(tr("Recommendations"));
    RecommendFlexGrid->setMinimumHeight(140);
    // Like the family editors, this editor lives in the grid's viewport and starts hidden.
    txtRec = new QLineEdit(RecommendFlexGrid->viewport());
    txtRec->setObjectName(QStringLiteral("txtRec"));
    txtRec->hide();

    fraProblemPresented = new QGroupBox(tr("Problem Presented"));
    fraProblemPresented->setObjectName(QStringLiteral("fraProblemPresented"));
    auto *pg = new QGridLayout(fraProblemPresented);
    int i = 0;
    for (QCheckBox *c : {chkHealthCondition, chkFoodNutrition, chkEmployment, chkEconomicRes, chkHousing, chkOthersProblem}) {
        // The six problems fill a two-column grid in reading order. For example, Housing is i = 4,
        // which lands in row 2, column 0. The details box then takes row 3 across both columns.
        pg->addWidget(c, i / 2, i % 2);
        ++i;
    }
    pg->addWidget(txtTextSpecified, 3, 0, 1, 2);
    auto *assessment = new QGroupBox(tr("Social Worker's Assesment"));
    auto *al = new QVBoxLayout(assessment);
    al->addWidget(ui::style::labelFor(tr("Social Worker's Assesment"), txtSWAssesment));
    al->addWidget(txtSWAssesment);
    auto *recs = new QGroupBox(tr("Recommendations"));
    auto *rl = new QVBoxLayout(recs);
    rl->addWidget(ui::style::labelFor(tr("Recommendations"), RecommendFlexGrid));
    rl->addWidget(RecommendFlexGrid);

    auto *tab = new QWidget;
    auto *l = new QVBoxLayout(tab);
    l->addWidget(fraProblemPresented);
    l->addWidget(assessment);
    l->addWidget(recs, 1);
    return tab;
}

void frmIntakeSheet::buildScreen()
{
    setObjectName(QStringLiteral("frmIntakeSheet"));
    setWindowTitle(tr("Zebonnes"));
    // The header is built before the tabs, and both go into one widget so they scroll together.
    QWidget *header = buildHeader();
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tabs' positions matter. connectEnterKeys switches to tab 2 and tab 3 by index, the Enter
    // handler on the last document box goes to tab 1, and load() returns to tab 0.
    SSTab1->addTab(buildIdentifyingTab(), tr("IDENTIFYING DATA"));
    SSTab1->addTab(buildBackgroundTab(), tr("BACKGROUND INFO"));
    SSTab1->addTab(buildOtherDataTab(), tr("OTHER SIGNIFICANT DATA"));
    SSTab1->addTab(buildProblemsTab(), tr("OTHER SIGNIFICANT DATA"));

    cmdEdit = ui::style::namedButton(tr("&Edit"), "cmdEdit");
    cmdSave = ui::style::namedButton(tr("&Save"), "cmdSave");
    cmdSavePrint = ui::style::namedButton(tr("Save/&Print"), "cmdSavePrint");
    cmdCancel = ui::style::namedButton(tr("&Close"), "cmdCancel");
    auto *note = new QLabel(tr("NOTE : Click on the TABS above to Enter other relative data..."));
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    auto *side = new QVBoxLayout;
    side->addWidget(note);
    side->addStretch(1);
    // The stretch above the buttons pushes Edit, Save, Save/Print and Close to the bottom of the
    // side panel.
    for (QPushButton *b : {cmdEdit, cmdSave, cmdSavePrint, cmdCancel}) side->addWidget(b);
    auto *sidePanel = new QWidget;
    sidePanel->setLayout(side);
    // The side panel has a fixed width, so any extra width goes to the scrolled sheet.
    sidePanel->setFixedWidth(170);

    auto *record = new QWidget;
    auto *left = new QVBoxLayout(record);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(header);
    left->addWidget(SSTab1, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrRecord"));
    scroll->setWidget(record);
    // The record widget resizes with the scroll area, and scroll bars appear only when the area is
    // smaller than the widget's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QHBoxLayout;
    body->addWidget(scroll, 1);
    body->addWidget(sidePanel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Unified Intake Sheet Entry"), this));
    layout->addLayout(body, 1);

    // Read-only until Edit: the header as a whole, and on the tabs every box, list, problem
    // frame and grid.
    m_dataControls = {Frame1,
                      txtLastname,
                      txtFirstname,
                      txtMiddle,
                      txtAge,
                      fraSex,
                      fraCivilStatus,
                      txtEducation,
                      txtOccupation,
                      txtReligion,
                      txtBirthdate,
                      txtBirthPlace,
                      txtHouseStreet,
                      txtBarangay,
                      txtZipCode,
                      txtProvince,
                      txtTelNo,
                      txtEmployer,
                      txtStatus,
                      txtEmploymentAd,
                      txtSalary,
                      txtSSSMember,
                      txtPhilhealth,
                      txtSourceInfo,
                      cboReferringParty,
                      txtReferredBy,
                      DTDateReferred,
                      txtRefferAd,
                      txtDocDSWD,
                      txtDocAOCert,
                      txtDocCertEmploy,
                      txtDocMayorOff,
                      txtDocBrgyClear,
                      txtDocOthers,
                      FCFlexGrid,
                      txtTotFamIncome,
                      txtChiefComp,
                      txtDiagnosis,
                      txtTreatment,
                      txtMDOtherInfo,
                      cmbHouseAndLot,
                      txtExpHouseAndLot,
                      cmbLightSource,
                      txtExpLight,
                      cmbWaterSource,
                      txtExpWater,
                      txtExpFood,
                      txtExpEducation,
                      txtExpClothing,
                      txtExpTranspo,
                      txtExpHouseHelp,
                      txtExpMedical,
                      txtExpInsurance,
                      txtExpOthers,
                      txtOtherResources,
                      txtExpenses,
                      fraPresentingProblem,
                      fraEmotionalProblem,
                      fraAfterCare,
                      txtOtherProb,
                      txtDiagnostic,
                      txtGoalPlan,
                      txtActionTaken,
                      txtZEBW,
                      fraProblemPresented,
                      txtSWAssesment,
                      RecommendFlexGrid};
    // A date picker's box is read out under the picker's label.
    for (QLabel *label : findChildren<QLabel *>())
        if (auto *picker = qobject_cast<QDateEdit *>(label->buddy()))
            if (auto *box = picker->findChild<QLineEdit *>()) box->setAccessibleName(label->text().remove(QLatin1Char('&')).trimmed());
    // Disabling a frame also disables every box inside it, so one entry covers a whole group.
    for (QWidget *w : m_dataControls) w->setEnabled(false);
    // Save and Save/Print stay off together with the data until Edit is pressed.
    cmdSave->setEnabled(false);
    cmdSavePrint->setEnabled(false);
    resizeWithin(QSize(1180, 760));
}

void frmIntakeSheet::connectEvents()
{
    // Close rejects the dialog without saving.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    on(cmdEdit, &QPushButton::clicked, &frmIntakeSheet::EnableEditing);
    on(cmdSave, &QPushButton::clicked, &frmIntakeSheet::cmdSave_Click);
    on(cmdSavePrint, &QPushButton::clicked, &frmIntakeSheet::cmdSavePrint_Click);
    // activated fires only when the user picks an item, not when a loader calls setEditText. A
    // loaded class code therefore does not overwrite the loaded classification name.
    on(cboClassCode, &QComboBox::activated, [this](int index) { cboClassCode_Click(index); });
    // The shown text is looked up again and its id is stored in the list's "tag", both when typing
    // ends and when an item is picked. Each select string ends in an open quote. lookUpTag appends
    // the escaped text and the closing quote, and `field` names the column whose value becomes the
    // tag.
    auto validated = [this](QComboBox *combo, const QString &select, const QString &field) {
        on(combo->lineEdit(), &QLineEdit::editingFinished, [this, combo, select, field] { lookUpTag(combo, select, field); });
        on(combo, &QComboBox::activated, [this, combo, select, field] { lookUpTag(combo, select, field); });
    };
    validated(cbostatus, QStringLiteral("select * from tbZEBActive where casestatus='"), QStringLiteral("Code"));
    validated(cmbCategory, QStringLiteral("select * from tbZebCaseCategory where category='"), QStringLiteral("categoryid"));
    validated(cboReferringParty, QStringLiteral("select * from tbZEBReferringParty where referringparty='"), QStringLiteral("Code"));
    on(cmdListZipCodes, &QPushButton::clicked, &frmIntakeSheet::LookUpZipCode);
    on(cmdAll, &QPushButton::clicked, &frmIntakeSheet::cmdAll_Click);
    on(cmdAdd, &QPushButton::clicked, [this] {
        // A new family row goes in at the selected row, or at row 0 when no row is selected. The
        // sheet is marked changed here because this edit goes through no box.
        AddFamilyRow(FCFlexGrid->currentRow() < 0 ? 0 : FCFlexGrid->currentRow());
        markDirty();
    });
}

void frmIntakeSheet::connectEnterKeys()
{
    // Enter moves through the sheet in the interview's order.
    const std::pair<QLineEdit *, QWidget *> moves[] = {
        {txtLastname, txtFirstname},        {txtFirstname, txtMiddle},         {txtMiddle, txtAge},
        {txtBirthPlace, txtHouseStreet},    {txtHouseStreet, txtBarangay},     {txtBarangay, txtZipCode},
        {txtTelNo, txtEducation},           {txtEducation, txtOccupation},     {txtOccupation, txtReligion},
        {txtReligion, txtEmployer},         {txtEmployer, txtStatus},          {txtStatus, txtEmploymentAd},
        {txtEmploymentAd, txtSalary},       {txtSalary, txtSSSMember},         {txtSSSMember, txtPhilhealth},
        {txtPhilhealth, txtSourceInfo},     {txtSourceInfo, txtReferredBy},    {txtReferredBy, DTDateReferred},
        {txtRefferAd, txtDocDSWD},          {txtDocDSWD, txtDocAOCert},        {txtDocAOCert, txtDocCertEmploy},
        {txtDocCertEmploy, txtDocMayorOff}, {txtDocMayorOff, txtDocBrgyClear}, {txtDocBrgyClear, txtDocOthers},
        {txtOtherResources, txtExpenses},   {txtOtherProb, txtDiagnostic},
    };
    // Each link uses the target box as its context, so the link ends if that box is destroyed.
    // Boxes missing from the table above have their own Enter handlers below.
    for (auto [from, to] : moves) connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
    // Enter in the age goes on to the sex, and in the expenses to the financial problem; the
    // user's choice there is not changed by the key.
    connect(txtAge, &QLineEdit::returnPressed, this, [this] { (optSexFemale->isChecked() ? optSexFemale : optSexMale)->setFocus(); });
    connect(txtExpenses, &QLineEdit::returnPressed, chkFinancialProb, [this] { chkFinancialProb->setFocus(); });
    // Enter in the birthdate works out the age and then moves to the birthplace.
    on(txtBirthdate, &QLineEdit::returnPressed, &frmIntakeSheet::txtBirthdate_Enter);
    // Enter in the zip code runs the search. LookUpZipCode moves the focus to the telephone number
    // whether or not a code was found.
    on(txtZipCode, &QLineEdit::returnPressed, &frmIntakeSheet::LookUpZipCode);
    on(txtCaseNo, &QLineEdit::returnPressed, [this] { CheckCaseNumberOwner(); });
    // With a name already entered, Enter in the social worker box does nothing. With the box
    // empty, it opens the worker picker.
    on(txtZEBW, &QLineEdit::returnPressed, [this] {
        if (txtZEBW->text().isEmpty()) cmdAll_Click();
    });
    // The last document box leads to the family grid on tab 1, selecting the first cell when no
    // cell is current.
    on(txtDocOthers, &QLineEdit::returnPressed, [this] {
        SSTab1->setCurrentIndex(1);
        if (FCFlexGrid->currentRow() < 0) FCFlexGrid->setCurrentCell(0, 0);
        FCFlexGrid_Click();
    });
    // Multi-line boxes and date pickers have no returnPressed signal, so an EnterFilter owned by
    // the box catches Enter and runs the step.
    auto onEnter = [this](QWidget *box, std::function<void()> step) { box->installEventFilter(new EnterFilter(box, [this, step] { guard(step); })); };
    onEnter(DTDateReferred, [this] { txtRefferAd->setFocus(); });
    onEnter(txtChiefComp, [this] { txtDiagnosis->setFocus(); });
    onEnter(txtDiagnosis, [this] { txtTreatment->setFocus(); });
    onEnter(txtTreatment, [this] { txtMDOtherInfo->setFocus(); });
    // The last medical box leaves the background tab for the other-data tab.
    onEnter(txtMDOtherInfo, [this] {
        SSTab1->setCurrentIndex(2);
        txtOtherResources->setFocus();
    });
    onEnter(txtDiagnostic, [this] { txtGoalPlan->setFocus(); });
    onEnter(txtGoalPlan, [this] { txtActionTaken->setFocus(); });
    onEnter(txtActionTaken, [this] { cmdSave->setFocus(); });
    // Enter in the assessment moves to the recommendations grid. When no cell is current it
    // selects column 1 of the first row, the type-of-assistance column whose limit fitBoxes reads.
    onEnter(txtSWAssesment, [this] {
        SSTab1->setCurrentIndex(3);
        if (RecommendFlexGrid->currentRow() < 0) RecommendFlexGrid->setCurrentCell(0, 1);
        RecommendFlexGrid_Click();
    });
}

void frmIntakeSheet::fitBoxes()
{
    // Typed text fits the column that keeps it.
    db::Connection &c = m_ctx.session.connection();
    // The "ZEB.." prefix names a table in the ZEB database under its default schema. Each box is
    // fitted to the column that stores its text.
    const QString sheet = QStringLiteral("ZEB..tbZEBIntakeSheet");
    const QString other = QStringLiteral("ZEB..tbZEBOtherPatientInfo");
    const QString informant = QStringLiteral("ZEB..tbZEBInformant");
    const std::tuple<QLineEdit *, QString, const char *> boxes[] = {
        {txtLastname, sheet, "LastName"},
        {txtFirstname, sheet, "FirstName"},
        {txtMiddle, sheet, "MiddleName"},
        {txtAge, sheet, "Age"},
        {txtEducation, sheet, "Education"},
        {txtOccupation, sheet, "Occupation"},
        {txtReligion, sheet, "Religion"},
        {txtBirthPlace, sheet, "BirthPlace"},
        {txtTelNo, sheet, "TelNum"},
        {txtEmployer, sheet, "Employer"},
        {txtEmploymentAd, sheet, "EmployerAddress"},
        {txtSalary, sheet, "Salary"},
        {txtSSSMember, sheet, "SSSGSISNum"},
        {txtClassification, sheet, "Classification"},
        {txtPhilhealth, other, "Philhealth"},
        {txtSourceInfo, other, "InfoSource"},
        {txtReferredBy, other, "ReferredBy"},
        {txtRefferAd, other, "ReferralAddress"},
        {txtDocDSWD, other, "DSWDSCSR"},
        {txtDocAOCert, other, "AOCert"},
        {txtDocCertEmploy, other, "CertOfEmployment"},
        {txtDocMayorOff, other, "TreasurerMayorOffice"},
        {txtDocBrgyClear, other, "BrgyClearance"},
        {txtDocOthers, other, "Others"},
        {txtOtherResources, other, "Resources"},
        {txtExpenses, other, "Expenses"},
        {txtOtherProb, other, "OtherProblem"},
        {txtStatus, other, "WorkStatus"},
        {txtInformantName, informant, "InformantName"},
        {txtInformantAddress, informant, "InformantAddress"},
        {txtRelationsipToPatient, informant, "InformantRelation"},
        {txtInformantContactNo, informant, "InformantTelNum"},
        {txtTextSpecified, QStringLiteral("ZEB..tbZEBProblemPresented"), "txtTextSpecified"},
        {txtZEBW, sheet, "ZEBWName"},
    };
    for (const auto &[box, table, column] : boxes) ui::fitToColumn(box, c, table, QString::fromLatin1(column));
    const QString expenses = QStringLiteral("ZEB..tbZEBExpensesList");
    const std::tuple<QComboBox *, QString, const char *> lists[] = {
        {cmbCS, sheet, "CivilStatus"},
        {cmbCategory, sheet, "Category"},
        {cboClassCode, sheet, "ZEBClassification"},
        {cboReferringParty, other, "ReferringParty"},
        {cmbHouseAndLot, expenses, "TypeHouseAndLot"},
        {cmbLightSource, expenses, "TypeLightSource"},
        {cmbWaterSource, expenses, "TypeWaterSource"},
    };
    // Lists are fitted through their line edit. Every list in this table is editable, so
    // lineEdit() returns a box here.
    for (const auto &[list, table, column] : lists) ui::fitToColumn(list->lineEdit(), c, table, QString::fromLatin1(column));
    // The grid editors take what the cell's column keeps.
    const QString family = QStringLiteral("ZEB..tbZEBFamilyComposition");
    // There is one entry per family grid column, 11 in all, matching the loop bound below. Columns
    // 7 to 9 have no stored text column.
    const char *const familyColumns[] = {"MemberName", "Relationship", "Age", "CivilStatus", "Education", "Address", "Occupation", "", "", "", "Sex"};
    // An empty column name skips the database lookup and gives that column a limit of 0.
    for (int col = 0; col < 11; ++col) m_familyLimits[col] = *familyColumns[col] ? c.textLength(family, QString::fromLatin1(familyColumns[col])) : 0;
    const QString recs = QStringLiteral("ZEB..tbZEBRecommendations");
    // Only the recommendation columns 1, 3 and 4 get a limit from the database.
    m_recLimits[1] = c.textLength(recs, QStringLiteral("TypeofAssistance"));
    m_recLimits[3] = c.textLength(recs, QStringLiteral("ModeofAssistance"));
    m_recLimits[4] = c.textLength(recs, QStringLiteral("FundSource"));
    // The address is stored whole as "house, barangay, town": the parts share its length.
    ui::fitToColumn(txtHouseStreet, c, sheet, QStringLiteral("PermanentAddress"));
    ui::fitToColumn(txtBarangay, c, sheet, QStringLiteral("PermanentAddress"));
}

// This is the reverse of the disabling at the end of buildScreen. It enables every data control
// together with Save and Save/Print.
void frmIntakeSheet::EnableEditing()
{
    for (QWidget *w : m_dataControls) w->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdSavePrint->setEnabled(true);
}

// ---------------------------------------------------------------- opening

bool frmIntakeSheet::outPatientVisit() const
{
    // A PatientType of "1" means an outpatient visit and "0" means an admission. Any other type is
    // decided by IDNUM ending in 'B' in either case. For example, type "2" with IDNUM "12345b"
    // counts as a visit.
    if (PatientType == QLatin1String("1")) return true;
    if (PatientType == QLatin1String("0")) return false;
    return IDNUM.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

void frmIntakeSheet::load()
{
    // The version first: a save by a colleague after it is caught, one before it is loaded.
    m_version.load(m_ctx.session.connection(), QLatin1String(services::RecordVersion::Patient), HospNum);
    // The sheet's own id copy starts as the patient's IDNUM.
    strIntakeSheetIDNum = IDNUM;
    fitBoxes();
    // The office's own patients (type "5") are loaded as the list of all patients is: by the
    // admission number's kind.
    const bool known = PatientType == QLatin1String("0") || PatientType == QLatin1String("1") || PatientType == QLatin1String("2")
                       || PatientType == QLatin1String("3") || PatientType == QLatin1String("5");
    // The master load must come before the sheet loads. It is the only code that fills
    // txtHospitalNo, and both sheet queries read that box.
    if (known) LoadPatientMaster(!outPatientVisit());
    LoadIntakeSheetHead();
    // Category items are added after the head has set the category text. The loader keeps that
    // text while it adds them.
    LoadCaseCategories();
    LoadExistingIntakeSheet();
    LoadFamilyComposition();
    LoadClassificationCodes();
    LoadCaseStatuses();
    LoadReferringParties();
    Compute_Total();
    LoadInformant();
    LoadExpensesList();
    LoadRecommendations();
    // The admission or visit is read after the sheet. Its loaders fill only boxes that are still
    // empty, so text stored with the sheet wins.
    if (known) {
        if (outPatientVisit()) LoadOutpatientVisit();
        else LoadInpatientAdmission();
    }
    SSTab1->setCurrentIndex(0);
    // This runs late, so its case number, category and class override those loaded earlier.
    SearchCategoryAndClassification();
    LoadClassGuidelines();
    // The sheet is marked clean last, so filling the boxes does not count as a change.
    markClean();
}

void frmIntakeSheet::LoadPatientMaster(bool inPatientForm)
{
    services::PatientMasterRecord &m = m_ctx.services.gPatientSearch->PatientMaster;
    // If the patient cannot be loaded, no box is touched.
    if (!m.LoadPatient(HospNum)) return;
    optSexMale->setChecked(m.Sex == QLatin1String("M"));
    optSexFemale->setChecked(m.Sex == QLatin1String("F"));
    if (m.Sex != QLatin1String("M") && m.Sex != QLatin1String("F")) {
        // Neither: the group shows no choice.
        optSexMale->setAutoExclusive(false);
        optSexMale->setChecked(false);
        optSexFemale->setChecked(false);
        optSexMale->setAutoExclusive(true);
    }
    static const char *const civil[] = {"SINGLE", "MARRIED", "WIDOW", "SEPARATED", "DIVORCED", "COMMON LAW", "ANNULLED"};
    const int cs = m.CivilStatus.trimmed().toInt();
    // A code from "1" to "7" picks the matching name, and anything else shows CHILD. For example,
    // "2" shows MARRIED and " 3 " trims to WIDOW. "02" shows CHILD, because toInt gives 2 but "2"
    // is not the trimmed text. "8" and "" also show CHILD.
    cmbCS->setCurrentText(cs >= 1 && cs <= 7 && m.CivilStatus.trimmed() == QString::number(cs) ? tr(civil[cs - 1]) : tr("CHILD"));
    // The three dates start as today. LoadExistingIntakeSheet later replaces the interview,
    // referral and expiry dates when the patient has a stored sheet.
    DTDateInterviewed->setDate(today());
    DTDateReferred->setDate(today());
    txtExpiry->setDate(today());
    txtHospitalNo->setText(m.HospitalNumber);
    txtLastname->setText(m.LastName);
    txtFirstname->setText(m.FirstName);
    txtMiddle->setText(m.MiddleName);
    txtAge->setText(m.Age);
    txtReligion->setText(m.Religion.Description);
    txtOccupation->setText(m.Occupation);
    txtBirthdate->setText(core::formatDateMDY(m.BirthDate));
    txtBirthPlace->setText(m.BirthPlace);
    txtHouseStreet->setText(m.Address.HouseStreet);
    txtTelNo->setText(m.TelNumber);
    txtBarangay->setText(m.Address.Barangay);
    // The box shows "town, province" even when either part is empty.
    txtProvince->setText(m.Address.Town + QStringLiteral(", ") + m.Address.Province);
    txtZipCode->setText(m.Address.Zipcode);
    txtEmployer->setText(m.Employer);
    txtStatus->setText(m.patientstatus);
    txtEmploymentAd->setText(m.EmployerAddress);
    txtSSSMember->setText(m.SSSGSIS);
    // The master has no PhilHealth number; for an admission the SSS/GSIS number stands in until
    // the sheet has its own.
    if (inPatientForm) txtPhilhealth->setText(m.SSSGSIS);
}

static QString fieldText(const db::Recordset &rs, const char *name)
{
    const QString n = QString::fromLatin1(name);
    return rs.hasField(n) ? rs.field(n).text() : QString();
}

void frmIntakeSheet::LoadIntakeSheetHead()
{
    // The trimmed hospital number goes into the procedure call as an escaped quoted literal. No
    // row leaves the header as the master load set it.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadExistIntakeSheet '")
                                                       + db::escaped(txtHospitalNo->text().trimmed()) + QLatin1Char('\''));
    if (rs.eof()) return;
    auto f = [&](const char *name) { return fieldText(rs, name); };
    setPickerDate(txtExpiry, rs.field("ExpiryDate").toDateTime());
    // Each list gets its stored id in "tag" along with its shown text. lookUpTag would otherwise
    // derive that id from the text.
    cboReferringParty->setProperty("tag", f("refpartyid"));
    cboReferringParty->setEditText(f("ReferringParty"));
    cbostatus->setProperty("tag", f("casestatus"));
    cbostatus->setEditText(f("Status"));
    cmbCategory->setEditText(f("Category"));
    cmbCategory->setProperty("tag", f("CategoryNum"));
    txtDocDSWD->setText(f("DSWDSCSR"));
    txtDocAOCert->setText(f("AOCert"));
    txtDocCertEmploy->setText(f("CertOfEmployment"));
    txtDocMayorOff->setText(f("TreasurerMayorOffice"));
    txtDocBrgyClear->setText(f("BrgyClearance"));
    txtDocOthers->setText(f("Others"));
    txtOtherResources->setText(f("Resources"));
    txtExpenses->setText(f("Expenses"));
    if (!f("CivilStatus").isEmpty()) cmbCS->setEditText(f("CivilStatus"));
    // Only a stored "Y" checks Active, and any other value clears it.
    chkActive->setChecked(f("activestatus") == QLatin1String("Y"));
}

void frmIntakeSheet::LoadCaseCategories()
{
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("select category from tbZebCaseCategory"));
    // Adding the first item to an empty list makes it current and replaces the shown text. The
    // text the head set is kept here and put back after the items are added.
    const QString shown = cmbCategory->currentText();
    for (; !rs.eof(); rs.moveNext()) cmbCategory->addItem(rs.field(0).text());
    cmbCategory->setEditText(shown);
}

void frmIntakeSheet::LoadExistingIntakeSheet()
{
    // Reads the stored sheet from the same procedure as LoadIntakeSheetHead, with the hospital
    // number as the box holds it. It overwrites the boxes both methods fill.
    db::Recordset rs =
        m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadExistIntakeSheet'") + db::escaped(txtHospitalNo->text()) + QLatin1Char('\''));
    if (rs.eof()) return;
    auto f = [&](const char *name) { return fieldText(rs, name); };
    chkSeniorCitizen->setChecked(f("SeniorCitizen") == QLatin1String("1"));
    txtZEBW->setText(f("ZEBW"));
    txtCaseNo->setText(f("ZEBNumber"));
    setPickerDate(txtExpiry, rs.field("ExpiryDate").toDateTime());
    setPickerDate(DTDateInterviewed, rs.field("InterviewDate").toDateTime());
    txtEducation->setText(f("Education"));
    cmbCategory->setEditText(f("Category"));
    cboClassCode->setEditText(f("Code"));
    txtClassification->setText(f("Classification"));
    txtStatus->setText(f("WorkStatus"));
    txtSalary->setText(f("Salary"));
    txtSourceInfo->setText(f("InfoSource"));
    cboReferringParty->setEditText(f("ReferringParty"));
    txtReferredBy->setText(f("ReferredBy"));
    setPickerDate(DTDateReferred, rs.field("DateReferred").toDateTime());
    txtRefferAd->setText(f("ReferralAddress"));
    txtDocDSWD->setText(f("DSWDSCSR"));
    txtDocAOCert->setText(f("AOCert"));
    txtDocCertEmploy->setText(f("CertOfEmployment"));
    txtDocMayorOff->setText(f("TreasurerMayorOffice"));
    txtDocBrgyClear->setText(f("BrgyClearance"));
    txtDocOthers->setText(f("Others"));
    txtChiefComp->setPlainText(f("ChiefComplaint"));
    txtDiagnosis->setPlainText(f("Diagnosis"));
    txtTreatment->setPlainText(f("Treatment"));
    txtMDOtherInfo->setPlainText(f("OtherMDInfo"));
    txtOtherResources->setText(f("Resources"));
    txtExpenses->setText(f("Expenses"));
    txtOtherProb->setText(f("OtherProblem"));
    txtDiagnostic->setPlainText(f("DiagnosticImpress"));
    txtGoalPlan->setPlainText(f("HelpingGoals"));
    txtActionTaken->setPlainText(f("ActionTaken"));
    txtEmployer->setText(f("Employer"));
    txtEmploymentAd->setText(f("EmployerAddress"));
    txtSSSMember->setText(f("SSSGSISNum"));
    txtPhilhealth->setText(f("Philhealth"));
    // The sheet's birthplace is used only when the master gave none.
    if (txtBirthPlace->text().isEmpty()) txtBirthPlace->setText(f("BirthPlace"));
    // The religion the sheet was saved with, else the master's: a save writes back what it shows.
    if (!f("Religion").isEmpty()) txtReligion->setText(f("Religion"));
    // A mark is only ever set here, never cleared.
    auto mark = [&](QAbstractButton *box, const char *field, const char *text) {
        const QString v = f(field);
        // A mark is set when the stored value is the option's own label, "1" or "True". For
        // example, "Financial Problem" or "1" checks Financial Problem, while "0" leaves the box
        // as it was.
        if (v == QLatin1String(text) || v == QLatin1String("1") || v == QLatin1String("True")) box->setChecked(true);
    };
    mark(chkFinancialProb, "FinancialProb", "Financial Problem");
    mark(chkDifficultyProb, "Difficulty", "Difficulty in coping with stress");
    mark(chkAggressiveProb, "Aggressiveness", "Aggressiveness/Stubborness/Demanding Traits");
    mark(chkRefusalProb, "Refusal", "Refusal to Accept Treatment");
    mark(optIrregular, "IrregularCheckUp", "Irregular Check-up");
    for (QCheckBox *box : {chkHealthCondition, chkFoodNutrition, chkEmployment, chkEconomicRes, chkHousing, chkOthersProblem})
        if (rs.hasField(box->objectName()) && rs.field(box->objectName()).toBool()) box->setChecked(true);
    txtTextSpecified->setText(f("txtTextSpecified"));
    txtSWAssesment->setPlainText(f("txtSWAssesment"));
}

void frmIntakeSheet::LoadClassificationCodes()
{
    db::Recordset rs = m_ctx.session.connection().open(
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(Classification,'') [Classification] FROM ZEB..tbZEBClassificationScheme"));
    const QString shown = cboClassCode->currentText();
    for (; !rs.eof(); rs.moveNext()) {
        // Codes and names are appended in step, so item i of the code list and
        // ClassificationNames[i] belong to the same row. cboClassCode_Click relies on that
        // pairing.
        cboClassCode->addItem(rs.field("Code").text());
        ClassificationNames << rs.field("Classification").text();
    }
    // The class code that the earlier loads set is put back after adding the items.
    cboClassCode->setEditText(shown);
}

namespace {

// Adds the field of every row to the list, keeping the text the box shows.
void appendRows(QComboBox *box, db::Recordset rs, const char *field)
{
    // The text is kept and restored because adding the first item to an empty list would replace
    // it.
    const QString shown = box->currentText();
    for (; !rs.eof(); rs.moveNext()) box->addItem(rs.field(field).text());
    box->setEditText(shown);
}

} // namespace

void frmIntakeSheet::LoadCaseStatuses()
{
    // Case statuses are listed in code order, and only their names are shown.
    appendRows(cbostatus,
               m_ctx.session.connection().open(
                   QStringLiteral("SELECT isnull(Code,'') [Code], isnull(CaseStatus,'') [CaseStatus] FROM ZEB..tbZEBActive ORDER BY Code")),
               "CaseStatus");
}

void frmIntakeSheet::LoadReferringParties()
{
    appendRows(cboReferringParty,
               m_ctx.session.connection().open(QStringLiteral(
                   "SELECT isnull(Code,'') [Code], isnull(ReferringParty,'') [ReferringParty] FROM ZEB..tbZEBReferringParty ORDER BY Code")),
               "ReferringParty");
}

void frmIntakeSheet::LoadInformant()
{
    // The informant is keyed by the patient's IDNUM. No row leaves the four informant boxes empty.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_zeb_LoadInformant '") + db::escaped(IDNUM) + QLatin1Char('\''));
    if (rs.eof()) return;
    txtInformantName->setText(fieldText(rs, "InformantName"));
    txtInformantAddress->setText(fieldText(rs, "InformantAddress"));
    txtRelationsipToPatient->setText(fieldText(rs, "InformantRelation"));
    txtInformantContactNo->setText(fieldText(rs, "InformantTelNum"));
}

void frmIntakeSheet::LoadExpensesList()
{
    // Expenses are matched on both the IDNUM and the hospital number.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Select * from ZEB..tbZEBExpensesList where IdNum = '") + db::escaped(IDNUM)
                                                       + QStringLiteral("' and HospNum = '") + db::escaped(HospNum) + QLatin1Char('\''));
    if (rs.eof()) return;
    auto f = [&](const char *name) { return fieldText(rs, name); };
    txtExpHouseAndLot->setText(f("ExpHouseAndLot"));
    txtExpLight->setText(f("ExpLight"));
    txtExpWater->setText(f("ExpWater"));
    cmbHouseAndLot->setEditText(f("TypeHouseAndLot"));
    cmbLightSource->setEditText(f("TypeLightSource"));
    cmbWaterSource->setEditText(f("TypeWaterSource"));
    txtExpFood->setText(f("ExpFood"));
    txtExpEducation->setText(f("ExpEducation"));
    txtExpClothing->setText(f("ExpClothing"));
    txtExpTranspo->setText(f("ExpTranspo"));
    txtExpHouseHelp->setText(f("ExpHouseHelp"));
    txtExpMedical->setText(f("ExpMedical"));
    txtExpInsurance->setText(f("ExpInsurance"));
    txtExpOthers->setText(f("ExpOthers"));
}

void frmIntakeSheet::LoadInpatientAdmission()
{
    services::PatientSearch &search = *m_ctx.services.gPatientSearch;
    // If the admission cannot be validated, the admission date and ward stay empty.
    if (!search.ValidateAdmission(IDNUM)) return;
    const services::AdmissionRecord &a = search.Admission;
    txtAdmissionDate->setText(core::formatDateMDY(a.AdmissionDate));
    txtWard->setText(a.Room.RoomID);
    // The admission's complaint and diagnosis until the worker has stored the sheet's own.
    if (txtChiefComp->toPlainText().isEmpty()) txtChiefComp->setPlainText(a.History.ChiefComplaint);
    if (txtDiagnosis->toPlainText().isEmpty()) txtDiagnosis->setPlainText(a.History.AdmittingDiagnosis);
    if (txtMDOtherInfo->toPlainText().isEmpty()) txtMDOtherInfo->setPlainText(a.Remarks);
    if (txtReferredBy->text().isEmpty()) txtReferredBy->setText(a.ReferringDoctor);
    if (txtTreatment->toPlainText().isEmpty()) txtTreatment->setPlainText(a.History.Procedures);
    if (txtDiagnostic->toPlainText().isEmpty()) txtDiagnostic->setPlainText(a.History.AdmittingImpression);
}

void frmIntakeSheet::LoadOutpatientVisit()
{
    // Whether or not the visit opens, the history query below still runs.
    services::OutPatientVisit &visit = m_ctx.services.gPatientSearch->PatientClass.clsoutpatient;
    if (visit.OpenOutPatient(IDNUM)) {
        txtAdmissionDate->setText(core::formatDateMDY(visit.AdmissionDate));
        // A visit has no room, so the ward shows a fixed "ER/OPD".
        txtWard->setText(QStringLiteral("ER/OPD"));
    }
    // The three complaint ids are turned into text by a database function, with NULL read as 0.
    // They are joined with ", " and followed by the free-text complaints, giving one
    // ChiefComplaints column.
    db::Recordset rs = m_ctx.session.connection().open(
        QStringLiteral("SELECT AdmDiagnosis, ") + QStringLiteral("(Build_File.dbo.fn_GetChiefComplaint(isnull(ChiefComplaintID1, 0))+', '+  ")
        + QStringLiteral("Build_File.dbo.fn_GetChiefComplaint(isnull(ChiefComplaintID2, 0)) +', '+ ")
        + QStringLiteral("Build_File.dbo.fn_GetChiefComplaint(isnull(ChiefComplaintID3, 0)) +', '+ ")
        + QStringLiteral("Convert(varchar, ChiefComplaints))ChiefComplaints, AdmImpression  ")
        + QStringLiteral("FROM patient_data..tboutpatienthistory ") + QStringLiteral("WHERE IDNum = '") + db::escaped(IDNUM) + QLatin1Char('\''));
    if (rs.eof()) return;
    if (txtDiagnosis->toPlainText().isEmpty()) txtDiagnosis->setPlainText(fieldText(rs, "AdmDiagnosis"));
    if (txtChiefComp->toPlainText().isEmpty()) txtChiefComp->setPlainText(fieldText(rs, "ChiefComplaints"));
    if (txtDiagnostic->toPlainText().isEmpty()) txtDiagnostic->setPlainText(fieldText(rs, "AdmImpression"));
}

void frmIntakeSheet::SearchCategoryAndClassification()
{
    db::Recordset rs =
        m_ctx.session.connection().open(QStringLiteral("ZEB..sp_SearchCategoryandClassification '") + db::escaped(IDNUM) + QLatin1Char('\''));
    if (rs.eof()) return;
    txtClassification->setText(fieldText(rs, "Classification"));
    cboClassCode->setEditText(fieldText(rs, "classificationid"));
    cmbCategory->setEditText(fieldText(rs, "Category"));
    const QString id = fieldText(rs, "categoryid");
    // An empty category id is stored in the tag as "0". For example, a row with categoryid ""
    // gives a tag of "0", while "4" gives "4".
    cmbCategory->setProperty("tag", id.isEmpty() ? QStringLiteral("0") : id);
    txtCaseNo->setText(fieldText(rs, "ZEB"));
}

void frmIntakeSheet::LoadClassGuidelines()
{
    // Beside the income per member, the scheme's classes with their guideline as the scheme
    // keeps it, so the worker sees both when classifying.
    m_guidelines->setRecordset(
        m_ctx.session.connection().open(QStringLiteral("SELECT Code, Classification, PerCapitalIncome FROM ZEB..tbZEBClassification ORDER BY Type")),
        {{tr("Class"), QStringLiteral("Code")},
         {tr("Classification"), QStringLiteral("Classification")},
         {tr("Per-capita income"), QStringLiteral("PerCapitalIncome")}});
    ui::setColumnWidths(grdClassGuidelines, {{700, 3600, 4200}});
}

// ---------------------------------------------------------------- lookups while editing

void frmIntakeSheet::cboClassCode_Click(int index)
{
    // The index picks the matching name from the parallel list. For example, picking the third
    // code (index 2) shows ClassificationNames[2]. An index outside that list leaves the name as
    // it is.
    if (index >= 0 && index < ClassificationNames.size()) txtClassification->setText(ClassificationNames[index]);
}

void frmIntakeSheet::lookUpTag(QComboBox *combo, const QString &select, const QString &field)
{
    // The select string supplies the open quote, and the escaped shown text plus a closing quote
    // complete it.
    db::Recordset rs = m_ctx.session.connection().open(select + db::escaped(combo->currentText()) + QLatin1Char('\''));
    // When no row matches the text, the earlier tag stays in place.
    if (!rs.eof()) combo->setProperty("tag", rs.field(field).text());
}

void frmIntakeSheet::LookUpZipCode()
{
    services::CodeSearch &search = *m_ctx.services.gCodeSearch;
    // The search starts from the typed zip code. Only a confirmed result changes the code, the
    // "town, province" box and the changed state.
    if (search.SearchListing(txtZipCode->text(), 0)) {
        txtZipCode->setText(search.AddressRecord.ResultCode);
        txtProvince->setText(search.AddressRecord.Town + QStringLiteral(", ") + search.AddressRecord.Province);
        markDirty();
    }
    txtTelNo->setFocus();
}

void frmIntakeSheet::cmdAll_Click()
{
    services::frmEmployeeListing picker(m_ctx.session.gConnection, m_ctx.ui.messages, this);
    // The picker opens on the worker code kept in the context. Whatever code it ends with is kept
    // for the next time it opens.
    picker.setWorkerCode(m_ctx.kept.WorkerCode);
    m_ctx.ui.host->showModal(picker);
    m_ctx.kept.WorkerCode = picker.WorkerCode();
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetEmployeeName")).arg(picker.WorkerCode()));
    // When no employee name comes back, a message is shown and the worker box keeps its old text.
    if (rs.eof()) {
        m_ctx.ui.messages->exclamation(this, tr("MESSAGE"), tr("Employee No Longer Exists."));
        return;
    }
    txtZEBW->setText(rs.field("EmployeeName").text());
    markDirty();
}

void frmIntakeSheet::txtBirthdate_Enter()
{
    // The age is worked out by a database function from the birthdate and admission date as typed,
    // and only when both boxes have text. For example, with no admission date the age stays as it
    // was, and the focus still moves on.
    if (!txtAdmissionDate->text().isEmpty() && !txtBirthdate->text().isEmpty()) {
        db::Recordset rs =
            m_ctx.session.connection().open(QStringLiteral("select PATIENT_DATA.dbo.Compute_Age('") + db::escaped(txtBirthdate->text())
                                            + QStringLiteral("', '") + db::escaped(txtAdmissionDate->text()) + QStringLiteral("') Age "));
        if (!rs.eof()) txtAge->setText(rs.field("Age").text());
    }
    txtBirthPlace->setFocus();
}

} // namespace intake

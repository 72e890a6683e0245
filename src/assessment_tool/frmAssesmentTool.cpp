/*
 * Builds and fills the assessment tool screen: a header, eight tabs (demographics, family grid,
 * expenses, classification, medical data, and the adult, child and elderly "other info" pages) and
 * a row of Save, Edit, Close and Save/Print buttons. The constructor builds every widget first and
 * only then wires the buttons, because the connections need widgets that building creates. load()
 * is the entry point: it reads the record version, sets box lengths, passes the admission to the
 * adult panel, shows the tab that suits varMode ("A", "B" or "C"), then fills the boxes from the
 * patient master, the admission or outpatient visit, the stored assessment, the informant, the
 * referral, the monthly expenses and the family composition. Each query is built by joining text
 * with values passed through db::escaped, and the patient and admission records come from the
 * shared gPatientSearch service. Every tab page and the header start disabled, so the screen is
 * read-only until Edit.
 */
#include "assessment_tool/frmAssesmentTool.h"
#include "assessment_tool/ctlATExpenses.h"
#include "assessment_tool/ctlATOtherAdult.h"
#include "core/Format.h"
#include "db/Quote.h"
#include "services/PatientSearch.h"
#include "ui/Fit.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace assessment_tool {

namespace {

// A one-line box named with the given object name; the hint is Qt placeholder text, so it shows
// only while the box is empty.
QLineEdit *lineBox(const char *name, const QString &hint = QString())
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(hint);
    return e;
}

// A multi-line notes box in which Tab moves focus instead of typing a tab, and whose height stays
// between the given height and twice it. With the default of 54, that is 54 to 108 pixels.
QPlainTextEdit *notesBox(const char *name, int height = 54)
{
    auto *e = new QPlainTextEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setTabChangesFocus(true);
    e->setMinimumHeight(height);
    e->setMaximumHeight(height * 2);
    return e;
}

// An editable list in which typed text is never added as a new item (NoInsert). The loaders set
// these lists with setCurrentText, which on an editable combo shows a stored value even when it is
// not one of the items.
QComboBox *listBox(const char *name, const QStringList &items)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // Starts with no item selected, so a list the loaders never set stays blank instead of showing
    // its first item.
    c->setCurrentIndex(-1);
    return c;
}

QRadioButton *option(const QString &caption, const QString &name)
{
    auto *o = new QRadioButton(caption);
    o->setObjectName(name);
    return o;
}

QPushButton *button(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// Wraps a page in a resizable scroll area so that it stretches with the tab. buildScreen later
// takes the page back out of the area with qobject_cast, so that it disables and records the page
// itself.
QWidget *scrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

// A text of a recordset field; empty when the result has no such column.
QString fieldText(const db::Recordset &rs, const char *name)
{
    // Checking hasField first means a procedure that does not return a column gives an empty text
    // instead of a failed field lookup. For example, a result without "PHICPIN" gives "" here.
    const QString n = QString::fromLatin1(name);
    return rs.hasField(n) ? rs.field(n).text() : QString();
}

} // namespace

// connectEvents must run after buildScreen, because it connects the buttons and the membership
// button group that building creates.
frmAssesmentTool::frmAssesmentTool(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    buildScreen();
    setUpFamilyGrid();
    setUpChildGrids();
    connectEvents();
    watchForChanges();
}

// The date comes from the session clock, not the machine's clock, so it is the same date the
// interview fields are given in LoadPatientMasterAT.
QDate frmAssesmentTool::today() const
{
    return m_ctx.session.clock().date();
}

// ---------------------------------------------------------------- the screen

void frmAssesmentTool::buildScreen()
{
    setObjectName(QStringLiteral("frmAssesmentTool"));
    setWindowTitle(tr("Assesment Tool"));
    auto *outer = new QVBoxLayout(this);
    auto *body = new QWidget;
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(buildHeader());

    // The tab indexes are fixed by this order: 5 is the adult panel, 6 the child page and 7 the
    // elderly page. load() shows and hides tabs by these numbers, so inserting a tab before them
    // would shift which tab each mode shows.
    tabATMainTab = new QTabWidget;
    tabATMainTab->setObjectName(QStringLiteral("tabATMainTab"));
    tabATMainTab->addTab(scrolled(buildDemographics()), tr("Demographic Data of Patient"));
    tabATMainTab->addTab(buildFamily(), tr("Family/Household Composition"));
    ctlATExpenses1 = new ctlATExpenses(m_ctx);
    // The expenses panel hands its save steps to the screen's saveUnit through this hook and gets
    // back whatever saveUnit returns.
    ctlATExpenses1->saveUnit = [this](const std::function<void()> &send) { return saveUnit(send); };
    tabATMainTab->addTab(scrolled(ctlATExpenses1), tr("Expenditures"));
    tabATMainTab->addTab(scrolled(buildClassification()), tr("Classification System"));
    tabATMainTab->addTab(scrolled(buildMedicalData()), tr("Medical Data of the Patient"));
    // Added without a scroll area, so the unwrapping loop below records and disables the panel
    // itself.
    ctlATOtherInfoPartAdult2 = new ctlATOtherAdult(m_ctx);
    tabATMainTab->addTab(ctlATOtherInfoPartAdult2, tr("Other Info (Adults)"));
    tabATMainTab->addTab(buildChild(), tr("Other Info (Child/Adolescent)"));
    tabATMainTab->addTab(buildElderly(), tr("Other Info (Elderly)"));
    tabATMainTab->setMinimumHeight(380);
    // Six tabs of a form stand side by side at 1024 pixels wide.
    tabATMainTab->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    bl->addWidget(tabATMainTab, 1);

    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(body);
    outer->addWidget(area, 1);

    auto *buttons = new QHBoxLayout;
    // The captions are indexed 0 Save, 1 Edit, 2 Close, 3 Save/Print. Each button keeps its
    // caption index in its name and in cmdATButton, so cmdATButton_Click gets that same index.
    const QStringList captions = {tr("Save"), tr("Edit"), tr("Close"), tr("Save/&Print")};
    buttons->addStretch();
    // Creating them in the order 1, 0, 3, 2 puts Edit, Save, Save/Print and Close from left to
    // right after the stretch.
    for (int i : {1, 0, 3, 2}) {
        cmdATButton[std::size_t(i)] = button(captions[i], QStringLiteral("cmdATButton%1").arg(i));
        buttons->addWidget(cmdATButton[std::size_t(i)]);
    }
    outer->addLayout(buttons);

    // Read-only until Edit: the header, the tabs' contents and the two Save buttons.
    fraTopInfo->setEnabled(false);
    // m_dataControls ends up holding one page per tab, in tab order, with scroll areas already
    // unwrapped. Disabling each page disables every box inside it.
    for (int t = 0; t < tabATMainTab->count(); ++t) {
        QWidget *page = tabATMainTab->widget(t);
        if (auto *a = qobject_cast<QScrollArea *>(page)) page = a->widget();
        m_dataControls.push_back(page);
        page->setEnabled(false);
    }
    // Save (0) and Save/Print (3) start disabled, while Edit and Close stay usable.
    cmdATButton[0]->setEnabled(false);
    cmdATButton[3]->setEnabled(false);
    resizeWithin(QSize(1240, 900));
}

QWidget *frmAssesmentTool::buildHeader()
{
    // The header group box is disabled as a whole in buildScreen, which covers every box placed
    // inside it.
    fraTopInfo = new QGroupBox;
    fraTopInfo->setObjectName(QStringLiteral("fraTopInfo"));
    auto *g = new QGridLayout(fraTopInfo);
    dtpATDateInterview = new QDateEdit;
    dtpATDateInterview->setObjectName(QStringLiteral("dtpATDateInterview"));
    // Shown as month/day/year, the same order core::formatDateMDY is used for in the admission and
    // birth date boxes.
    dtpATDateInterview->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpATDateInterview->setCalendarPopup(true);
    dtpATTimeInterview = new QTimeEdit;
    dtpATTimeInterview->setObjectName(QStringLiteral("dtpATTimeInterview"));
    dtpATTimeInterview->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    txtATAdmDate = lineBox("txtATAdmDate");
    txtAdmTime = lineBox("txtAdmTime");
    txtHospNum = lineBox("txtHospNum");
    // Read-only: the number is filled from the patient master when the screen loads.
    txtHospNum->setReadOnly(true);
    txtMSWDNum = lineBox("txtMSWDNum");
    txtATWard = lineBox("txtATWard");

    int r = 0;
    // Puts a label at the given column and its field at the next one, so labels sit in columns 0,
    // 2, 4 and 6 and a full row of four pairs uses eight columns.
    auto pair = [&](int row, int col, const QString &label, QWidget *w) {
        g->addWidget(ui::style::labelFor(label, w), row, col);
        g->addWidget(w, row, col + 1);
    };
    pair(r, 0, tr("Date of Interview:"), dtpATDateInterview);
    pair(r, 2, tr("Time:"), dtpATTimeInterview);
    pair(r, 4, tr("Hospital No.:"), txtHospNum);
    pair(r, 6, tr("MSWD No.:"), txtMSWDNum);
    ++r;
    pair(r, 0, tr("Date of Admission/Consultation:"), txtATAdmDate);
    pair(r, 2, tr("Time:"), txtAdmTime);
    pair(r, 4, tr("Ward:"), txtATWard);
    ++r;
    auto *types = new QHBoxLayout;
    const QStringList pt = {tr("Inpatient"), tr("ER"), tr("OPD")};
    // The button ids 0 to 2 equal the array indexes. A QButtonGroup is exclusive by default, so
    // only one patient type can be checked.
    auto *ptGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optATPatientType[std::size_t(i)] = option(pt[i], QStringLiteral("optATPatientType%1").arg(i));
        ptGroup->addButton(optATPatientType[std::size_t(i)], i);
        types->addWidget(optATPatientType[std::size_t(i)]);
    }
    auto *ptLabel = new QLabel(tr("Patient Type:"));
    g->addWidget(ptLabel, r, 0);
    // The three options share one cell spanning grid columns 1 to 3, next to the label in column
    // 0.
    g->addLayout(types, r, 1, 1, 3);
    auto *wards = new QHBoxLayout;
    auto *wtGroup = new QButtonGroup(this);
    const QStringList wt = {tr("Basic"), tr("Non Basic")};
    for (int i = 0; i < 2; ++i) {
        optATWardType[std::size_t(i)] = option(wt[i], QStringLiteral("optATWardType%1").arg(i));
        wtGroup->addButton(optATWardType[std::size_t(i)], i);
        wards->addWidget(optATWardType[std::size_t(i)]);
    }
    g->addWidget(new QLabel(tr("Ward Type:")), r, 4);
    g->addLayout(wards, r, 5, 1, 3);
    ++r;

    // The referral and informant boxes go side by side on the next row, each spanning four of the
    // eight header columns.
    auto *referral = new QGroupBox(tr("SOURCE REFFERAL"));
    auto *rf = new QGridLayout(referral);
    txtReferralName = lineBox("txtReferralName");
    txtReferralType = lineBox("txtReferralType");
    txtReferralAddress = lineBox("txtReferralAddress");
    txtReferralTelNum = lineBox("txtReferralTelNum");
    rf->addWidget(ui::style::labelFor(tr("Name:"), txtReferralName), 0, 0);
    rf->addWidget(txtReferralName, 0, 1);
    rf->addWidget(ui::style::labelFor(tr("Type:"), txtReferralType), 0, 2);
    rf->addWidget(txtReferralType, 0, 3);
    rf->addWidget(ui::style::labelFor(tr("Address:"), txtReferralAddress), 1, 0);
    rf->addWidget(txtReferralAddress, 1, 1);
    rf->addWidget(ui::style::labelFor(tr("Telephone No.:"), txtReferralTelNum), 1, 2);
    rf->addWidget(txtReferralTelNum, 1, 3);

    auto *informant = new QGroupBox;
    auto *inf = new QGridLayout(informant);
    txtATReferralInformantName = lineBox("txtATReferralInformantName");
    txtATReferralRelationship = lineBox("txtATReferralRelationship");
    txtATReferralInformantAddress = lineBox("txtATReferralInformantAddress");
    txtATRefInfoCelNum = lineBox("txtATRefInfoCelNum");
    txtRefInfoAge = lineBox("txtRefInfoAge");
    inf->addWidget(ui::style::labelFor(tr("Informant:"), txtATReferralInformantName), 0, 0);
    inf->addWidget(txtATReferralInformantName, 0, 1);
    inf->addWidget(ui::style::labelFor(tr("Relation to Patient:"), txtATReferralRelationship), 0, 2);
    inf->addWidget(txtATReferralRelationship, 0, 3);
    inf->addWidget(ui::style::labelFor(tr("Address:"), txtATReferralInformantAddress), 1, 0);
    inf->addWidget(txtATReferralInformantAddress, 1, 1);
    inf->addWidget(ui::style::labelFor(tr("Contact No.:"), txtATRefInfoCelNum), 1, 2);
    inf->addWidget(txtATRefInfoCelNum, 1, 3);
    inf->addWidget(ui::style::labelFor(tr("Age:"), txtRefInfoAge), 1, 4);
    inf->addWidget(txtRefInfoAge, 1, 5);
    g->addWidget(referral, r, 0, 1, 4);
    g->addWidget(informant, r, 4, 1, 4);
    return fraTopInfo;
}

QWidget *frmAssesmentTool::buildDemographics()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *g = new QGridLayout;
    // Last, first and middle names share the single "Name:" label, which is tied to the last name
    // box. That is why the other two get accessible names of their own below.
    txtATLastName = lineBox("txtATLastName", tr("Last Name"));
    txtATFirstName = lineBox("txtATFirstName", tr("First Name"));
    txtATMiddleName = lineBox("txtATMiddleName", tr("Middle Name"));
    auto *names = new QHBoxLayout;
    names->addWidget(txtATLastName);
    names->addWidget(txtATFirstName);
    names->addWidget(txtATMiddleName);
    txtATFirstName->setAccessibleName(tr("First Name"));
    txtATMiddleName->setAccessibleName(tr("Middle Name"));
    g->addWidget(ui::style::labelFor(tr("Name:"), txtATLastName), 0, 0);
    g->addLayout(names, 0, 1, 1, 3);
    // The address hint shows the expected order of parts. The permanent address built in
    // LoadPatientMasterAT follows the same order.
    const QString addressHint = tr("Street Name") + QStringLiteral(", ") + tr("Barangay") + QStringLiteral(",") + tr(" City/Municipality")
                                + QStringLiteral(",") + tr(" Province");
    txtATPermanentAddress = lineBox("txtATPermanentAddress", addressHint);
    txtATTemporaryAddress = lineBox("txtATTemporaryAddress", addressHint);
    g->addWidget(ui::style::labelFor(tr("Permanent Address:"), txtATPermanentAddress), 1, 0);
    g->addWidget(txtATPermanentAddress, 1, 1, 1, 3);
    g->addWidget(ui::style::labelFor(tr("Temporary Address:"), txtATTemporaryAddress), 2, 0);
    g->addWidget(txtATTemporaryAddress, 2, 1, 1, 3);

    // LoadPatientMasterAT selects the sex by index (0 for "M", 1 for "F"), so MALE must stay first
    // and FEMALE second.
    cmbATSex = listBox("cmbATSex", {tr("MALE"), tr("FEMALE")});
    cmbATGender = listBox("cmbATGender", {tr("MALE"), tr("FEMALE"), tr("LGBTQIA+")});
    // The civil status is set by text in LoadPatientMasterAT, so these captions must match the
    // translated texts of its code table. CHILD is the text it uses when no code matches.
    cmbATCS = listBox("cmbATCS",
                      {tr("CHILD"), tr("SINGLE"), tr("MARRIED"), tr("DIVORCED"), tr("WIDOW"), tr("SEPARATED"), tr("ANNULLED"), tr("COMMON LAW")});
    txtATAge = lineBox("txtATAge");
    txtATReligion = lineBox("txtATReligion");
    txtATDOB = lineBox("txtATDOB");
    // The date of birth box is created without a hint and gets its format placeholder here
    // instead.
    txtATDOB->setPlaceholderText(QStringLiteral("MM/DD/YYYY"));
    txtATBirthPlace = lineBox("txtATBirthPlace");
    txtATEducAtt = lineBox("txtATEducAtt");
    txtATOccupation = lineBox("txtATOccupation");
    txtATOccupationType = lineBox("txtATOccupationType");
    txtATMonthlyIncome = lineBox("txtATMonthlyIncome");
    txtATOtherSourceOfIncome = lineBox("txtATOtherSourceOfIncome");
    txtATHouseIncome = lineBox("txtATHouseIncome");
    txtATPerCapitaIncome = lineBox("txtATPerCapitaIncome");
    cmbATTypeofLiving = listBox("cmbATTypeofLiving", {tr("OWNED"), tr("SHARED"), tr("RENT"), tr("INSTITUTIONALIZED"), tr("HOMELESS")});
    txtATPIN = lineBox("txtATPIN");

    // Each row of the loop below pairs left[i] with right[i], so both arrays must have the same
    // number of entries. Both have eight.
    struct Pair {
        QString label;
        QWidget *w;
    };
    const Pair left[] = {{tr("Sex:"), cmbATSex},
                         {tr("Gender:"), cmbATGender},
                         {tr("Civil Status:"), cmbATCS},
                         {tr("Age:"), txtATAge},
                         {tr("Religion:"), txtATReligion},
                         {tr("Date of Birth:"), txtATDOB},
                         {tr("Place of Birth:"), txtATBirthPlace},
                         {tr("Educational Attainment:"), txtATEducAtt}};
    const Pair right[] = {{tr("Occupation:"), txtATOccupation},
                          {tr("Occupation Type:"), txtATOccupationType},
                          {tr("Monthly Income:"), txtATMonthlyIncome},
                          {tr("Other Source of Income:"), txtATOtherSourceOfIncome},
                          {tr("Total Household Income:"), txtATHouseIncome},
                          {tr("Per Capita Income:"), txtATPerCapitaIncome},
                          {tr("Type of Living Arrangement:"), cmbATTypeofLiving},
                          {tr("Philhealth Membership No. (PIN):"), txtATPIN}};
    // The pairs start at row 3, after the name row and the two address rows. Eight pairs fill rows
    // 3 to 10, and the Philhealth membership options go on row 11.
    int row = 3;
    for (std::size_t i = 0; i < std::size(left); ++i, ++row) {
        g->addWidget(ui::style::labelFor(left[i].label, left[i].w), row, 0);
        g->addWidget(left[i].w, row, 1);
        g->addWidget(ui::style::labelFor(right[i].label, right[i].w), row, 2);
        g->addWidget(right[i].w, row, 3);
    }
    auto *phic = new QHBoxLayout;
    // The ids 0 and 1 match the PHICMembership values "0" and "1" that LoadExistingAssessment
    // reads back into these options.
    m_phicGroup = new QButtonGroup(this);
    const QStringList pm = {tr("Direct Contributor"), tr("Indirect Contributor")};
    for (int i = 0; i < 2; ++i) {
        optATPHICMem[std::size_t(i)] = option(pm[i], QStringLiteral("optATPHICMem%1").arg(i));
        m_phicGroup->addButton(optATPHICMem[std::size_t(i)], i);
        phic->addWidget(optATPHICMem[std::size_t(i)]);
    }
    phic->addStretch();
    g->addWidget(new QLabel(tr("Philhealth Membership:")), row, 2);
    g->addLayout(phic, row, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdATDemographics[0] = button(tr("Save"), QStringLiteral("cmdATDemographics0"));
    cmdATDemographics[1] = button(tr("Cancel"), QStringLiteral("cmdATDemographics1"));
    buttons->addWidget(cmdATDemographics[0]);
    buttons->addWidget(cmdATDemographics[1]);
    v->addLayout(buttons);
    v->addStretch();
    return page;
}

QWidget *frmAssesmentTool::buildFamily()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    FCFlexGrid = new QTableWidget;
    FCFlexGrid->setObjectName(QStringLiteral("FCFlexGrid"));
    FCFlexGrid->setAccessibleName(tr("Family/Household Composition"));
    // Both editors are children of the grid's viewport, so they draw over the grid's cells. Both
    // start hidden.
    txtFamEntry = new QLineEdit(FCFlexGrid->viewport());
    txtFamEntry->setObjectName(QStringLiteral("txtFamEntry"));
    txtFamEntry->hide();
    mskBirthDate = new QLineEdit(FCFlexGrid->viewport());
    mskBirthDate->setObjectName(QStringLiteral("mskBirthDate"));
    // Qt mask: each 9 requires a digit and "; " makes a space the blank character, so the box
    // takes a date such as 03/15/1980 with its slashes fixed.
    mskBirthDate->setInputMask(QStringLiteral("99/99/9999; "));
    mskBirthDate->hide();
    v->addWidget(FCFlexGrid, 1);
    auto *bottom = new QHBoxLayout;
    txtTotFamIncome = lineBox("txtTotFamIncome");
    bottom->addWidget(ui::style::labelFor(tr("Total Family Income:"), txtTotFamIncome));
    bottom->addWidget(txtTotFamIncome);
    bottom->addStretch();
    cmdATFCSave = button(tr("Save"), QStringLiteral("cmdATFCSave"));
    bottom->addWidget(cmdATFCSave);
    v->addLayout(bottom);
    return page;
}

QWidget *frmAssesmentTool::buildClassification()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *main = new QGroupBox(tr("Main Classification"));
    auto *ml = new QVBoxLayout(main);
    // Main classes (ids 4 to 8) and sub classes (ids 1 to 3) share this one exclusive group, so
    // checking a sub class unchecks any main class and the other way round. The ids equal the
    // stored ClassCode, and each array is indexed by that same number.
    m_classGroup = new QButtonGroup(this);
    const QStringList mainCaptions = {tr("Basic Accomodation"), tr("Non Basic Accomodation"), tr("Financially Capable/Incapacitated"), tr("INC"),
                                      tr("Indigent")};
    // Caption i - 4 gives the main class with id i. For example, id 8 is "Indigent".
    for (int i = 4; i <= 8; ++i) {
        optATMainClass[std::size_t(i)] = option(mainCaptions[i - 4], QStringLiteral("optATMainClass%1").arg(i));
        m_classGroup->addButton(optATMainClass[std::size_t(i)], i);
        ml->addWidget(optATMainClass[std::size_t(i)]);
    }
    ml->addWidget(new QLabel(tr("Sub Clasification for Non Philhealth covered admission/procedures")));
    auto *subs = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        optATSubClass[std::size_t(i)] = option(QStringLiteral("C%1").arg(i), QStringLiteral("optATSubClass%1").arg(i));
        m_classGroup->addButton(optATSubClass[std::size_t(i)], i);
        subs->addWidget(optATSubClass[std::size_t(i)]);
    }
    subs->addStretch();
    ml->addLayout(subs);

    auto *member = new QGroupBox(tr("Membership to Marginalized Sector"));
    auto *mg = new QGridLayout(member);
    m_memberGroup = new QButtonGroup(this);
    const QStringList sectors = {tr("Artisanal Fishfolk"),
                                 tr("Farmer anf Landless Rural Worker"),
                                 tr("Urban Poor"),
                                 tr("Indegenous People"),
                                 tr("Senior Citizen"),
                                 tr("Formal Labor and Migrant Worker"),
                                 tr("Workers in Informal Sector"),
                                 tr("PWD"),
                                 tr("Victims of Disaster and Calamity"),
                                 tr("Solo Parent"),
                                 tr("4Ps"),
                                 tr("Barangay Official"),
                                 tr("Barangay Health Worker"),
                                 tr("Hospital Employee"),
                                 tr("Others (Specify)")};
    // Option i goes to grid row i % 8 and column i / 8. Options 0 to 7 fill the first column, and
    // 8 to 14 fill rows 0 to 6 of the second, which puts "Others (Specify)" (14) at row 6 with its
    // text box just below it at row 7.
    for (int i = 0; i < 15; ++i) {
        optATMembership[std::size_t(i)] = option(sectors[i], QStringLiteral("optATMembership%1").arg(i));
        m_memberGroup->addButton(optATMembership[std::size_t(i)], i);
        mg->addWidget(optATMembership[std::size_t(i)], i % 8, i / 8);
    }
    txtATMemClassOthers = lineBox("txtATMemClassOthers");
    // Stays disabled until sector 14 is chosen, either by a click (optATMembership_Click) or by
    // loading a stored sector.
    txtATMemClassOthers->setEnabled(false);
    txtATMemClassOthers->setAccessibleName(tr("Others (Specify)"));
    mg->addWidget(txtATMemClassOthers, 7, 1);

    fraATPatientMod = new QGroupBox(tr("Patient Modifier"));
    fraATPatientMod->setObjectName(QStringLiteral("fraATPatientMod"));
    auto *pm = new QFormLayout(fraATPatientMod);
    txtATBeneficial = lineBox("txtATBeneficial");
    txtATAdverse = lineBox("txtATAdverse");
    pm->addRow(ui::style::labelFor(tr("Beneficial:"), txtATBeneficial), txtATBeneficial);
    pm->addRow(ui::style::labelFor(tr("Adverse:"), txtATAdverse), txtATAdverse);
    // Hidden until load() shows it, which it does only for mode "B".
    fraATPatientMod->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(main);
    top->addWidget(member, 1);
    v->addLayout(top);
    v->addWidget(fraATPatientMod);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdATClassification[0] = button(tr("Save"), QStringLiteral("cmdATClassification0"));
    cmdATClassification[1] = button(tr("Cancel"), QStringLiteral("cmdATClassification1"));
    buttons->addWidget(cmdATClassification[0]);
    buttons->addWidget(cmdATClassification[1]);
    v->addLayout(buttons);
    v->addStretch();
    return page;
}

QWidget *frmAssesmentTool::buildMedicalData()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *g = new QGridLayout;
    // Wraps a box in a titled group and gives the box that title as its accessible name, since the
    // box has no label of its own.
    auto frame = [](const QString &title, QWidget *box) {
        auto *f = new QGroupBox(title);
        auto *l = new QVBoxLayout(f);
        l->addWidget(box);
        box->setAccessibleName(title);
        return f;
    };
    txtATMedDataAdmDiag = notesBox("txtATMedDataAdmDiag");
    txtATMedDataPrevTreatment = notesBox("txtATMedDataPrevTreatment");
    txtATMedDataAccess = notesBox("txtATMedDataAccess");
    txtATMedDataFinalDiag = notesBox("txtATMedDataFinalDiag");
    txtATMedDataPresentTreatment = notesBox("txtATMedDataPresentTreatment");
    txtATMedDataProbSymp = notesBox("txtATMedDataProbSymp");
    g->addWidget(frame(tr("Admitting Diagnosis"), txtATMedDataAdmDiag), 0, 0);
    g->addWidget(frame(tr("Previous Treatment/Duration"), txtATMedDataPrevTreatment), 0, 1);
    g->addWidget(frame(tr("Health Accessibility Problem"), txtATMedDataAccess), 0, 2);
    g->addWidget(frame(tr("Final Diagnosis"), txtATMedDataFinalDiag), 1, 0);
    g->addWidget(frame(tr("Present Treatment Plan"), txtATMedDataPresentTreatment), 1, 1);
    g->addWidget(frame(tr("Duration of Problems/Symptoms"), txtATMedDataProbSymp), 1, 2);
    v->addLayout(g);

    // The elderly-only medical fields start hidden; load() shows them only for mode "C".
    fraATElderMedical = new QGroupBox;
    fraATElderMedical->setObjectName(QStringLiteral("fraATElderMedical"));
    auto *e = new QGridLayout(fraATElderMedical);
    txtATMedDataPhysician = lineBox("txtATMedDataPhysician");
    txtATMedDataLastVisit = lineBox("txtATMedDataLastVisit");
    auto *physician = new QGroupBox;
    auto *pl = new QFormLayout(physician);
    pl->addRow(ui::style::labelFor(tr("Primary Care Physician:"), txtATMedDataPhysician), txtATMedDataPhysician);
    pl->addRow(ui::style::labelFor(tr("Last Visit:"), txtATMedDataLastVisit), txtATMedDataLastVisit);
    txtATMedDataRefReason = notesBox("txtATMedDataRefReason");
    txtATMedDataPrognosis = notesBox("txtATMedDataPrognosis");
    txtATMedDataMedications = notesBox("txtATMedDataMedications");
    e->addWidget(physician, 0, 0);
    e->addWidget(frame(tr("Reason for Referral"), txtATMedDataRefReason), 0, 1);
    e->addWidget(frame(tr("Prognosis"), txtATMedDataPrognosis), 0, 2);
    e->addWidget(frame(tr("Medications"), txtATMedDataMedications), 1, 0);
    auto *counts = new QGroupBox(tr("In the past 6 months, how many times have you:"));
    auto *cl = new QFormLayout(counts);
    txtATMedDataFallen = lineBox("txtATMedDataFallen");
    txtATMedDataERCare = lineBox("txtATMedDataERCare");
    txtATBeenHosp = lineBox("txtATBeenHosp");
    txtATPlacedinFacility = lineBox("txtATPlacedinFacility");
    txtATSoughtMentalCare = lineBox("txtATSoughtMentalCare");
    cl->addRow(ui::style::labelFor(tr("Fallen"), txtATMedDataFallen), txtATMedDataFallen);
    cl->addRow(ui::style::labelFor(tr("Sought ER Care"), txtATMedDataERCare), txtATMedDataERCare);
    cl->addRow(ui::style::labelFor(tr("Been Hospitalized"), txtATBeenHosp), txtATBeenHosp);
    cl->addRow(ui::style::labelFor(tr("Placed in a Skilled Nursing Facility"), txtATPlacedinFacility), txtATPlacedinFacility);
    cl->addRow(ui::style::labelFor(tr("Sought Mental Health Care"), txtATSoughtMentalCare), txtATSoughtMentalCare);
    e->addWidget(counts, 1, 1);
    txtATmedDataBarriers = notesBox("txtATmedDataBarriers");
    txtATmedDataBarriers->setAccessibleName(tr("Are there any barriers in receiving health care? "));
    auto *barriers = new QWidget;
    auto *bl = new QVBoxLayout(barriers);
    bl->addWidget(ui::style::labelFor(tr("Are there any barriers in receiving health care? "), txtATmedDataBarriers));
    bl->addWidget(txtATmedDataBarriers);
    e->addWidget(barriers, 1, 2);
    fraATElderMedical->hide();
    v->addWidget(fraATElderMedical);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdATMedicalData[0] = button(tr("Save"), QStringLiteral("cmdATMedicalData0"));
    cmdATMedicalData[1] = button(tr("Cancel"), QStringLiteral("cmdATMedicalData1"));
    buttons->addWidget(cmdATMedicalData[0]);
    buttons->addWidget(cmdATMedicalData[1]);
    v->addLayout(buttons);
    v->addStretch();
    return page;
}

void frmAssesmentTool::connectEvents()
{
    // Each lambda passes the button's array index, which matches the caption index set in
    // buildScreen.
    on(cmdATButton[0], &QPushButton::clicked, [this] { cmdATButton_Click(0); });
    on(cmdATButton[1], &QPushButton::clicked, [this] { cmdATButton_Click(1); });
    on(cmdATButton[2], &QPushButton::clicked, [this] { cmdATButton_Click(2); });
    on(cmdATButton[3], &QPushButton::clicked, [this] { cmdATButton_Click(3); });
    on(cmdATDemographics[0], &QPushButton::clicked, [this] { cmdATDemographics_Click(0); });
    on(cmdATDemographics[1], &QPushButton::clicked, [this] { cmdATDemographics_Click(1); });
    on(cmdATClassification[0], &QPushButton::clicked, [this] { cmdATClassification_Click(0); });
    on(cmdATClassification[1], &QPushButton::clicked, [this] { cmdATClassification_Click(1); });
    on(cmdATMedicalData[0], &QPushButton::clicked, [this] { cmdATMedicalData_Click(0); });
    on(cmdATFCSave, &QPushButton::clicked, &frmAssesmentTool::cmdATFCSave_Click);
    // The save buttons for the elderly sections are indexed from 1 to kElderSections. Each lambda
    // captures its own i, so each button reports its own section.
    for (int i = 1; i <= kElderSections; ++i) on(cmSaveText[std::size_t(i)], &QPushButton::clicked, [this, i] { cmSaveText_Click(i); });
    // idClicked passes the button id, which equals the sector's index in optATMembership. It is
    // emitted on clicks, not when the loader checks an option with setChecked.
    connect(m_memberGroup, &QButtonGroup::idClicked, this, [this](int id) { optATMembership_Click(id); });
}

void frmAssesmentTool::optATMembership_Click(int index)
{
    // Index 14 is "Others (Specify)". Choosing sector 3 clears and disables the box, while
    // choosing 14 enables it and keeps its text. Clearing happens before disabling, so no text
    // stays in a box that cannot be edited.
    const bool others = index == 14;
    if (!others) txtATMemClassOthers->clear();
    txtATMemClassOthers->setEnabled(others);
}

// Each box that feeds a column gets the column's length.
void frmAssesmentTool::fitBoxes()
{
    // Boxes tied to a table column get that column's length from the database through
    // ui::fitToColumn. The demographic and medical boxes get the fixed limits listed below.
    db::Connection &c = m_ctx.session.connection();
    struct Fit {
        QLineEdit *box;
        const char *table;
        const char *column;
    };
    const Fit fits[] = {
        {txtMSWDNum, "PATIENT_DATA..tbMaster", "ZEBNum"},
        {txtReferralName, "ZEB..tbZEBPatientReferral", "ReferralName"},
        {txtReferralType, "ZEB..tbZEBPatientReferral", "ReferralType"},
        {txtReferralAddress, "ZEB..tbZEBPatientReferral", "ReferralAddress"},
        {txtReferralTelNum, "ZEB..tbZEBPatientReferral", "ReferralContactNum"},
        {txtATReferralInformantName, "ZEB..tbZEBInformant", "InformantName"},
        {txtATReferralInformantAddress, "ZEB..tbZEBInformant", "InformantAddress"},
        {txtATReferralRelationship, "ZEB..tbZEBInformant", "InformantRelation"},
        {txtATRefInfoCelNum, "ZEB..tbZEBInformant", "InformantTelNum"},
        {txtRefInfoAge, "ZEB..tbZEBInformant", "InformantAge"},
    };
    for (const Fit &f : fits) ui::fitToColumn(f.box, c, QString::fromLatin1(f.table), QString::fromLatin1(f.column));
    // The family grid's editors are fitted over the same connection.
    fitFamilyGrid(c);
    // The demographic boxes: the procedure's parameter lengths.
    const std::pair<QLineEdit *, int> limits[] = {
        {txtATLastName, 50},
        {txtATFirstName, 50},
        {txtATMiddleName, 50},
        {txtATOccupation, 100},
        {txtATAge, 10},
        {txtATBirthPlace, 100},
        {txtATReligion, 50},
        {txtATEducAtt, 100},
        {txtATWard, 20},
        {txtATMonthlyIncome, 50},
        {txtATTemporaryAddress, 300},
        {txtATPermanentAddress, 300},
        {txtATOccupationType, 100},
        {txtATHouseIncome, 50},
        {txtATOtherSourceOfIncome, 200},
        {txtATPerCapitaIncome, 50},
        {txtATPIN, 30},
        {txtATMemClassOthers, 200},
        {txtATBeneficial, 1000},
        {txtATAdverse, 1000},
        {txtATMedDataPhysician, 100},
        {txtATMedDataLastVisit, 50},
        {txtATMedDataFallen, 10},
        {txtATMedDataERCare, 10},
        {txtATBeenHosp, 10},
        {txtATPlacedinFacility, 10},
        {txtATSoughtMentalCare, 10},
        {txtATDOB, 10},
    };
    // QLineEdit cuts any text longer than its maximum length. Because load() calls this before
    // filling the boxes, a stored 60-character last name is shown cut to 50.
    for (const auto &[box, length] : limits) box->setMaxLength(length);
}

// ---------------------------------------------------------------- opening

void frmAssesmentTool::load()
{
    // The version first: a save by a colleague after it is caught, one before it is loaded.
    m_version.load(m_ctx.session.connection(), QLatin1String(services::RecordVersion::Patient), varHospnum);
    // Lengths are set before any loading step, so they hold for loaded text as well as typed text.
    fitBoxes();
    // The adult panel needs the admission before AT_Let_strAssesment and AT_Set_AdultData are
    // called during loading below.
    ctlATOtherInfoPartAdult2->varHospnum = varHospnum;
    ctlATOtherInfoPartAdult2->varIDNum = varIDNum;
    QString word;
    // Mode "A" shows only the child tab (6), "B" only the adult tab (5) and "C" only the elderly
    // tab (7). Any other mode leaves all three visible, keeps the plain title and loads no
    // mode-specific section.
    if (varMode == QLatin1String("A")) {
        tabATMainTab->setTabVisible(5, false);
        tabATMainTab->setTabVisible(7, false);
        tabATMainTab->setTabVisible(6, true);
        // Family grid column 9 is shown only for mode "A". LoadFamilyCompositionAT applies the
        // same rule again after it fills the grid.
        FCFlexGrid->setColumnHidden(9, false);
        word = tr("Child/Adolescent");
    } else if (varMode == QLatin1String("B")) {
        tabATMainTab->setTabVisible(5, true);
        tabATMainTab->setTabVisible(6, false);
        tabATMainTab->setTabVisible(7, false);
        fraATPatientMod->show();
        word = tr("Adult");
    } else if (varMode == QLatin1String("C")) {
        tabATMainTab->setTabVisible(5, false);
        tabATMainTab->setTabVisible(6, false);
        tabATMainTab->setTabVisible(7, true);
        fraATElderMedical->show();
        word = tr("Elderly");
    }
    // For mode "B" the title becomes "Assesment Tool for Adult".
    if (!word.isEmpty()) setWindowTitle(tr("Assesment Tool") + tr(" for ") + word);
    AT_LoadPatientDetails();
    LoadMonthlyExpensesAT();
    LoadFamilyCompositionAT();
    // The child questionnaire is loaded only for mode "A", and the elderly sections only for mode
    // "C".
    if (varMode == QLatin1String("A")) LoadChildQuestionnaire();
    if (varMode == QLatin1String("C")) LoadElderSections();
    tabATMainTab->setCurrentIndex(0);
    lblATElderMenu_DblClick(1);
    // Runs after every loading step has finished.
    markClean();
}

// PatientType "1" always counts as an outpatient visit and "0" never does. Any other type is
// decided by the admission number: for example, type "5" with an IDNum ending in "b" or "B" counts
// as outpatient.
bool frmAssesmentTool::outPatientVisit() const
{
    if (PatientType == QLatin1String("1")) return true;
    if (PatientType == QLatin1String("0")) return false;
    return varIDNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

void frmAssesmentTool::AT_LoadPatientDetails()
{
    // The office's own patients (type "5") are loaded as the list of all patients is: by the
    // admission number's kind, as the intake sheet does.
    static const QStringList known = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")};
    // For a PatientType outside this list, the patient master and the admission or visit are not
    // loaded at all. The stored assessment, informant and referral are still loaded.
    if (known.contains(PatientType)) {
        LoadPatientMasterAT();
        if (outPatientVisit()) LoadOutpatientVisitAT();
        else LoadAdmissionAT();
    }
    LoadExistingAssessment(varHospnum);
    LoadInformantAT();
    LoadReferralAT();
    // The adult panel's lists and texts are read only for mode "B".
    if (varMode == QLatin1String("B")) ctlATOtherInfoPartAdult2->AT_Set_AdultData(varHospnum, varIDNum);
}

void frmAssesmentTool::LoadPatientMasterAT()
{
    // This is the shared master record of the patient search service. If LoadPatient fails, every
    // box keeps what it had.
    services::PatientMasterRecord &m = m_ctx.services.gPatientSearch->PatientMaster;
    if (!m.LoadPatient(varHospnum)) return;
    // "M" selects MALE, "F" selects FEMALE, and any other code leaves the sex blank (index -1).
    cmbATSex->setCurrentIndex(m.Sex == QLatin1String("M") ? 0 : m.Sex == QLatin1String("F") ? 1 : -1);
    // Codes "1" to "7" pick entries 0 to 6 of this table. This order differs from the combo's item
    // order, so the match is made by text and not by index.
    static const char *const civil[] = {"SINGLE", "MARRIED", "WIDOW", "SEPARATED", "DIVORCED", "COMMON LAW", "ANNULLED"};
    const QString code = m.CivilStatus.trimmed();
    const int cs = code.toInt();
    // The code must be written exactly as its number: "01" turns into 1, but "1" is not "01", so
    // it falls back to CHILD, as do an empty code and "8".
    cmbATCS->setCurrentText(cs >= 1 && cs <= 7 && code == QString::number(cs) ? tr(civil[cs - 1]) : tr("CHILD"));
    // The interview date and time start at the session's current time. LoadExistingAssessment may
    // later replace the date with the stored interview date.
    const QDateTime now = m_ctx.session.clock();
    dtpATDateInterview->setDate(now.date());
    dtpATTimeInterview->setTime(now.time());
    txtHospNum->setText(m.HospitalNumber);
    txtATLastName->setText(m.LastName);
    txtATFirstName->setText(m.FirstName);
    txtATMiddleName->setText(m.MiddleName);
    txtATAge->setText(m.Age);
    txtATReligion->setText(m.Religion.Description);
    txtATOccupation->setText(m.Occupation);
    txtATDOB->setText(core::formatDateMDY(m.BirthDate));
    txtATBirthPlace->setText(m.BirthPlace);
    // For example, "12 Rizal St" + " " + "San Jose" + ", " + town + ", " + province. There is no
    // comma between the street and the barangay.
    txtATPermanentAddress->setText(m.Address.HouseStreet + QStringLiteral(" ") + m.Address.Barangay + QStringLiteral(", ") + m.Address.Town
                                   + QStringLiteral(", ") + m.Address.Province);
}

void frmAssesmentTool::LoadAdmissionAT()
{
    services::PatientSearch &search = *m_ctx.services.gPatientSearch;
    // If the admission fails validation, the admission date, time, ward and diagnosis boxes are
    // left as they are.
    if (!search.ValidateAdmission(varIDNum)) return;
    const services::AdmissionRecord &a = search.Admission;
    txtATAdmDate->setText(core::formatDateMDY(a.AdmissionDate));
    // Date and time come from the same AdmissionDate; the time is shown as HH:mm:ss.
    txtAdmTime->setText(a.AdmissionDate.time().toString(QStringLiteral("HH:mm:ss")));
    txtATWard->setText(a.Room.RoomID);
    txtATMedDataAdmDiag->setPlainText(a.History.AdmittingDiagnosis);
}

void frmAssesmentTool::LoadOutpatientVisitAT()
{
    services::OutPatientVisit &visit = m_ctx.services.gPatientSearch->PatientClass.clsoutpatient;
    // The date, time and ward "ER/OPD" are set only when the visit opens; the history query below
    // runs either way.
    if (visit.OpenOutPatient(varIDNum)) {
        txtATAdmDate->setText(core::formatDateMDY(visit.AdmissionDate));
        txtAdmTime->setText(visit.AdmissionDate.time().toString(QStringLiteral("HH:mm:ss")));
        txtATWard->setText(QStringLiteral("ER/OPD"));
    }
    // Only the first row's AdmDiagnosis is read from this result.
    db::Recordset rs = m_ctx.session.connection().open(
        QStringLiteral("SELECT AdmDiagnosis, ") + QStringLiteral("(Build_File.dbo.fn_GetChiefComplaint(isnull(ChiefComplaintID1, 0))+', '+  ")
        + QStringLiteral("Build_File.dbo.fn_GetChiefComplaint(isnull(ChiefComplaintID2, 0)) +', '+ ")
        + QStringLiteral("Build_File.dbo.fn_GetChiefComplaint(isnull(ChiefComplaintID3, 0)) +', '+ ")
        + QStringLiteral("Convert(varchar, ChiefComplaints))ChiefComplaints, AdmImpression  ")
        + QStringLiteral("FROM patient_data..tboutpatienthistory ") + QStringLiteral("WHERE IDNum = '") + db::escaped(varIDNum) + QLatin1Char('\''));
    if (rs.eof()) return;
    // The diagnosis is filled only when the box is empty. LoadExistingAssessment runs after this
    // and sets the box from the stored assessment whenever a stored row exists.
    if (txtATMedDataAdmDiag->toPlainText().isEmpty()) txtATMedDataAdmDiag->setPlainText(fieldText(rs, "AdmDiagnosis"));
}

void frmAssesmentTool::LoadExistingAssessment(const QString &hospNum)
{
    // The escaped, quoted hospital number follows the procedure name directly as its single
    // argument.
    db::Recordset rs =
        m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadExistIntakeSheet_for_AT'") + db::escaped(hospNum) + QLatin1Char('\''));
    if (!rs.eof()) {
        auto f = [&](const char *name) { return fieldText(rs, name); };
        txtMSWDNum->setText(f("ZEBNumber"));
        txtATEducAtt->setText(f("Education"));
        // Without a valid stored interview date, the session date set in LoadPatientMasterAT
        // stays.
        const QDateTime interview = rs.hasField(QStringLiteral("InterviewDate")) ? rs.field("InterviewDate").toDateTime() : QDateTime();
        if (interview.isValid()) dtpATDateInterview->setDate(interview.date());
        txtATMonthlyIncome->setText(f("Salary"));
        // The tool's own PIN once it has one; until then the number the intake sheet stored, so
        // that a save does not blank it.
        const QString pin = f("PHICPIN");
        txtATPIN->setText(pin.trimmed().isEmpty() ? f("Philhealth") : pin);
        // The box is editable, so a stored gender that is not one of the three items is still
        // shown as text.
        cmbATGender->setCurrentText(f("Gender"));
        txtATOccupation->setText(f("Occupation"));
        txtATOccupationType->setText(f("OccupationType"));
        txtATHouseIncome->setText(f("HouseIncome"));
        txtATPerCapitaIncome->setText(f("IncomePerCapita"));
        txtATOtherSourceOfIncome->setText(f("OtherIncomeSource"));
        cmbATTypeofLiving->setCurrentText(f("LivingType"));
        txtATMemClassOthers->setText(f("SecMemClassOthers"));
        txtATBeneficial->setText(f("Beneficial"));
        txtATAdverse->setText(f("Adverse"));
        // Codes 1 to 3 check a sub class and codes 4 to 8 a main class. Any other number, or text
        // that toInt turns into 0, leaves the classification unchecked.
        const QString classCode = f("ClassCode").trimmed();
        if (!classCode.isEmpty()) {
            const int code = classCode.toInt();
            if (code >= 1 && code <= 3) optATSubClass[std::size_t(code)]->setChecked(true);
            else if (code >= 4 && code <= 8) optATMainClass[std::size_t(code)]->setChecked(true);
        }
        const QString sector = f("OtherSectorialMembership").trimmed();
        if (!sector.isEmpty()) {
            bool ok = false;
            const int index = sector.toInt(&ok);
            // Only indexes 0 to 14 are used. Checking with setChecked does not emit idClicked, so
            // the "others" box is enabled here directly, and only for index 14.
            if (ok && index >= 0 && index <= 14) {
                optATMembership[std::size_t(index)]->setChecked(true);
                txtATMemClassOthers->setEnabled(index == 14);
            }
        }
        const QString phic = f("PHICMembership").trimmed();
        // Only "0" or "1" checks an option; any other stored value leaves both unchecked.
        if (phic == QLatin1String("0") || phic == QLatin1String("1")) optATPHICMem[std::size_t(phic.toInt())]->setChecked(true);
        // These four fields replace the patient master's values only when the stored value is
        // non-empty, so a blank stored field keeps the master's text.
        if (!f("BirthPlace").isEmpty()) txtATBirthPlace->setText(f("BirthPlace"));
        if (!f("Religion").isEmpty()) txtATReligion->setText(f("Religion"));
        if (!f("PermanentAddress").isEmpty()) txtATPermanentAddress->setText(f("PermanentAddress"));
        if (!f("TemporaryAddress").isEmpty()) txtATTemporaryAddress->setText(f("TemporaryAddress"));
        // From here on every field is set unconditionally, so an empty stored value blanks the
        // box. This includes the admitting diagnosis filled earlier from the admission or visit.
        txtATMedDataAdmDiag->setPlainText(f("AdmDiagnosis"));
        txtATMedDataFinalDiag->setPlainText(f("FinalDiagnosis"));
        txtATMedDataPresentTreatment->setPlainText(f("PresentTreatmentPlan"));
        txtATMedDataPrevTreatment->setPlainText(f("ATMedDataPrevTreatment"));
        // The reason for referral is saved as its own value; it is shown as it was stored.
        txtATMedDataRefReason->setPlainText(f("ATMedDataRefReason"));
        txtATMedDataProbSymp->setPlainText(f("ProbSympDuration"));
        txtATMedDataAccess->setPlainText(f("HealthAccessibility"));
        txtATMedDataPrognosis->setPlainText(f("ATMedDataPrognosis"));
        txtATMedDataMedications->setPlainText(f("ATMedDataMedications"));
        txtATMedDataPhysician->setText(f("ATMedDataPhysician"));
        txtATMedDataLastVisit->setText(f("ATMedDataLastVisit"));
        txtATmedDataBarriers->setPlainText(f("ATmedDataBarriers"));
        txtATMedDataFallen->setText(f("ATMedDataFallen"));
        txtATMedDataERCare->setText(f("ATMedDataERCare"));
        txtATBeenHosp->setText(f("ATBeenHosp"));
        txtATPlacedinFacility->setText(f("ATPlacedinFacility"));
        txtATSoughtMentalCare->setText(f("ATSoughtMentalCare"));
    }
    // The elderly form sends the adult panel's recommendation too: it is loaded so that a save
    // does not wipe the stored one.
    if (varMode == QLatin1String("B") || varMode == QLatin1String("C")) ctlATOtherInfoPartAdult2->AT_Let_strAssesment(hospNum, varIDNum);
    if (varMode == QLatin1String("C")) {
        // For mode "C" the elderly form's text is the adult panel's assessment text. It is kept in
        // strElderAssesmentText and shown in rtfElderlyForm.
        strElderAssesmentText = ctlATOtherInfoPartAdult2->AT_Set_strAssesment();
        rtfElderlyForm->setPlainText(strElderAssesmentText);
    }
}

void frmAssesmentTool::LoadInformantAT()
{
    // The informant is looked up by admission number (IDNum), not by hospital number. With no row
    // found, the informant boxes stay empty.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_zeb_LoadInformant '") + db::escaped(varIDNum) + QLatin1Char('\''));
    if (rs.eof()) return;
    txtATReferralInformantName->setText(fieldText(rs, "InformantName"));
    txtATReferralInformantAddress->setText(fieldText(rs, "InformantAddress"));
    txtATReferralRelationship->setText(fieldText(rs, "InformantRelation"));
    txtATRefInfoCelNum->setText(fieldText(rs, "InformantTelNum"));
    txtRefInfoAge->setText(fieldText(rs, "InformantAge"));
}

void frmAssesmentTool::LoadReferralAT()
{
    // The referral is also keyed by admission number. With no row, the four referral boxes keep
    // what they had.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Select * from tBZEBPatientReferral Where IDNum = '") + db::escaped(varIDNum)
                                                       + QLatin1Char('\''));
    if (rs.eof()) return;
    txtReferralName->setText(fieldText(rs, "ReferralName"));
    txtReferralType->setText(fieldText(rs, "ReferralType"));
    txtReferralTelNum->setText(fieldText(rs, "ReferralContactNum"));
    // The referral's own address, which the save writes.
    txtReferralAddress->setText(fieldText(rs, "ReferralAddress"));
}

void frmAssesmentTool::LoadMonthlyExpensesAT()
{
    // Expenses are keyed by hospital number, so each admission of the same patient reads the same
    // row.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Select * From ZEB..tbZEBMonthlyExpenses Where HospNum = '")
                                                       + db::escaped(varHospnum) + QLatin1Char('\''));
    if (!rs.eof()) {
        ctlATExpenses &p = *ctlATExpenses1;
        auto d = [&](const char *name) { return rs.field(QString::fromLatin1(name)).toDouble(); };
        const char *light[] = {"Electric", "Candle", "Kerosine", "OtherLight"};
        const char *fuel[] = {"Gas", "Firewood", "Charcoal", "OtherFuel"};
        const char *water[] = {"ArtesianWell", "WaterPublic", "WaterDistrict", "Delivery", "OtherWater"};
        const char *others[] = {"Rent",          "Food",      "TuitionFee",         "Clothing",         "TranspoAllowance",
                                "Communication", "Househelp", "MedicalExpenditure", "InsurancePremium", "OtherAmount"};
        // The loop counts (4, 4, 5 and 10) match the column name tables above, and each table's
        // order gives the index each amount lands at in the panel's arrays.
        for (std::size_t i = 0; i < 4; ++i) p.dblATLight[i] = d(light[i]);
        for (std::size_t i = 0; i < 4; ++i) p.dblATFuel[i] = d(fuel[i]);
        for (std::size_t i = 0; i < 5; ++i) p.dblATWater[i] = d(water[i]);
        for (std::size_t i = 0; i < 10; ++i) p.dblATOThersExpenses[i] = d(others[i]);
        p.strATHealthInsurance = fieldText(rs, "Insurance");
        p.strATOThersSpecExpenses = fieldText(rs, "Other");
        p.strATTotalExpense = fieldText(rs, "TotalMonthlyExpenditure");
    }
    // The panel shows its values whether or not a row was found. With no row, it shows whatever
    // its fields already held.
    ctlATExpenses1->Set_AssesmentTool_Expenses();
}

void frmAssesmentTool::LoadFamilyCompositionAT()
{
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadExistFamilyComposition_AssessmentTool '")
                                                       + db::escaped(varHospnum) + QLatin1Char('\''));
    // With no family row, the grid and the total family income box are left as they are.
    if (rs.eof()) return;
    // The family's total is stored with every member; the first member's is the family's.
    const db::Value &total = rs.field("Total Family Income");
    // A null total shows as an empty box.
    txtTotFamIncome->setText(total.isNull() ? QString() : core::formatShortest(total.toDouble()));
    QStringList headings;
    // The headings are the result's own column names, limited to the first kFamilyColumns columns,
    // and the same limit is applied to the cells below.
    for (int c = 0; c < std::min(kFamilyColumns, rs.columnCount()); ++c) headings << rs.columnName(c);
    FCFlexGrid->setHorizontalHeaderLabels(headings);
    // The row count is set from recordCount before the rows are read, so each row index r already
    // has its grid row.
    FCFlexGrid->setRowCount(rs.recordCount());
    for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
        for (int c = 0; c < std::min(kFamilyColumns, rs.columnCount()); ++c) {
            const db::Value &v = rs.field(c);
            // Income is an amount; it is shown as the worker types it, without the server's four decimals.
            setFamilyCell(r, c, c == 8 && !v.isNull() ? core::formatShortest(v.toDouble()) : v.text());
        }
    }
    // Column 0 is always hidden. Column 9 is shown only in mode "A", the same rule load() applies
    // before the grid is filled.
    FCFlexGrid->setColumnHidden(0, true);
    FCFlexGrid->setColumnHidden(9, varMode != QLatin1String("A"));
}

} // namespace assessment_tool

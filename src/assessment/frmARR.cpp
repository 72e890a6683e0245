/*
 * Shows and saves one admission's assessment and referral record. The caller sets HospNum and
 * IDNUM and calls load(), which reads the record version and fills the lookups and category lists.
 * It then either loads the saved assessment or, for a patient with neither a case number nor a
 * validity, takes the pay-to-service path in CheckPatientForClassification. Save and Save/Print
 * run checksBeforeSaving and then SaveAssessment, which hands the record and the discount-line
 * deletion to services::saveClaimed and may request a reload. Services live as a code list in
 * m_serviceCodes that lstServices mirrors; activities and documentation are shown but not sent.
 * The CDF button blinks when the company check lists the admission.
 */
#include "assessment/frmARR.h"
#include "assessment/frmAssessmentList.h"
#include "assessment/frmSearchActivity.h"
#include "assessment/frmSearchService.h"
#include "core/Format.h"
#include "core/Income.h"
#include "core/Numeric.h"
#include "core/TextUtil.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "funds/frmFundAllocationEntry.h"
#include "reports/ReportRunner.h"
#include "services/RecordVersion.h"
#include "services/UserSession.h"
#include "services/frmEmployeeListing.h"
#include "ui/CodedList.h"
#include "ui/Fit.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/ScreenHost.h"
#include "ui/Style.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace assessment {

using ui::codedItemText;
using ui::codeOfItem;
using ui::codesOfList;
using ui::listOfCodes;

// The order matters: connectEvents and watchForChanges both need the widgets that buildScreen
// creates.
frmARR::frmARR(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    buildScreen();
    connectEvents();
    watchForChanges();
}

QString frmARR::today() const
{
    // Uses the server date when the session has a valid one, otherwise the session clock; either
    // way it is formatted as month/day/year.
    return m_ctx.session.gServerDate.isValid() ? core::formatDateMDY(m_ctx.session.gServerDate.date())
                                               : core::formatDateMDY(m_ctx.session.clock().date());
}

void frmARR::buildScreen()
{
    setObjectName(QStringLiteral("frmARR"));
    setWindowTitle(tr("ORVL: Zebonne Division"));
    // Boxes are read-only unless told otherwise; only the intake, validity and NC boxes are made
    // editable below.
    auto line = [this](const char *name, bool readOnly = true) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    txtHospNum = line("txtHospNum");
    txtHospNum->setStyleSheet(ui::style::attentionSheet());
    txtLastName = line("txtLastName");
    txtFirstName = line("txtFirstName");
    txtMiddleName = line("txtMiddleName");
    txtDoctor = line("txtDoctor");
    // The doctor box is hidden but still filled on load, and printArr passes its text to the
    // report.
    txtDoctor->setVisible(false);
    mskIntake = line("mskIntake", false);
    // The mask allows only digits in the month/day/year shape that core::parseDateMDY reads.
    mskIntake->setInputMask(QStringLiteral("99/99/9999"));
    mskRange1 = line("mskRange1", false);
    mskRange1->setInputMask(QStringLiteral("99/99/9999"));
    txtZEBNum = line("txtZEBNum");
    txtIdNum = line("txtIdNum");
    txtRoomID = line("txtRoomID");
    txtValidityDate = line("txtValidityDate");
    txtValidityDate->setVisible(false);
    txtZEBW = line("txtZEBW");
    txtNC = line("txtNC", false);
    txtNC->setAlignment(Qt::AlignRight);
    chkActive = new QCheckBox(tr("&Active"));
    chkActive->setObjectName(QStringLiteral("chkActive"));
    cboactive = new QComboBox;
    cboactive->setObjectName(QStringLiteral("cboactive"));
    // The box is editable, so the user can type a status that is not in the list; statusCode and
    // checksBeforeSaving catch that before a save.
    cboactive->setEditable(true);
    cboClassification = new QComboBox;
    cboClassification->setObjectName(QStringLiteral("cboClassification"));
    cboReferring = new QComboBox;
    cboReferring->setObjectName(QStringLiteral("cboReferring"));
    lblCode = new QLabel;
    lblCode->setObjectName(QStringLiteral("lblCode"));
    // lblCode shows the record's classification code, and LoadAssessmentRecord selects the
    // cboClassification item whose first two characters match it.
    lblCode->setStyleSheet(ui::style::bigCodeSheet());
    lblStatus = new QLabel(tr("Status"));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);

    auto *info = new QGroupBox(tr("Patient's Information"));
    auto *g = new QGridLayout(info);
    auto label = [](const char *t, QWidget *input) { return ui::style::labelFor(tr(t), input); };
    g->addWidget(label(" HOSP. NUM.", txtHospNum), 0, 0);
    g->addWidget(txtHospNum, 0, 1);
    g->addWidget(label(" ADM NUM.", txtIdNum), 0, 2);
    g->addWidget(txtIdNum, 0, 3);
    g->addWidget(label(" ROOM NUM", txtRoomID), 0, 4);
    g->addWidget(txtRoomID, 0, 5);
    g->addWidget(label(" LASTNAME  ", txtLastName), 1, 0);
    g->addWidget(txtLastName, 1, 1);
    g->addWidget(label(" FIRSTNAME", txtFirstName), 1, 2);
    g->addWidget(txtFirstName, 1, 3);
    g->addWidget(label(" MIDDLENAME", txtMiddleName), 1, 4);
    g->addWidget(txtMiddleName, 1, 5);
    g->addWidget(label(" ZEB NUM.", txtZEBNum), 2, 0);
    g->addWidget(txtZEBNum, 2, 1);
    g->addWidget(label(" CLASSIFICATION", cboClassification), 2, 2);
    g->addWidget(cboClassification, 2, 3);
    g->addWidget(lblCode, 2, 4, 2, 2, Qt::AlignCenter);
    g->addWidget(label(" DT of INTAKE", mskIntake), 3, 0);
    g->addWidget(mskIntake, 3, 1);
    g->addWidget(label(" VALIDITY", mskRange1), 3, 2);
    g->addWidget(mskRange1, 3, 3);
    g->addWidget(label(" STATUS", cboactive), 4, 0);
    g->addWidget(cboactive, 4, 1);
    g->addWidget(chkActive, 4, 2);
    g->addWidget(label(" Referring Party", cboReferring), 4, 3);
    g->addWidget(cboReferring, 4, 4, 1, 2);
    g->addWidget(txtDoctor, 5, 0);
    g->addWidget(txtValidityDate, 5, 1);

    // Tab "CATEGORY AND SERVICES".
    lstCategory = new QListWidget;
    lstCategory->setObjectName(QStringLiteral("lstCategory"));
    lstCategory->setAccessibleName(tr("Patient's Category"));
    lstParentCategory = new QListWidget;
    lstParentCategory->setObjectName(QStringLiteral("lstParentCategory"));
    // The parent category list stays hidden, yet load selects its item from the record and the
    // save sends that item's code as ParentCategory.
    lstParentCategory->setVisible(false);
    lstServices = new QListWidget;
    lstServices->setObjectName(QStringLiteral("lstServices"));
    lstServices->setAccessibleName(tr("Services"));
    lstactivity = new QListWidget;
    lstactivity->setObjectName(QStringLiteral("lstactivity"));
    lstactivity->setAccessibleName(tr("Activity"));
    // All four lists hold coded item text with a long run of blanks before the code, so the
    // horizontal scroll bar is turned off.
    for (QListWidget *l : {lstCategory, lstParentCategory, lstServices, lstactivity}) {
        l->setItemDelegate(new ui::DescriptionOnly(l));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    auto *catFrame = new QGroupBox(tr("Patient's Category"));
    auto *cl = new QVBoxLayout(catFrame);
    cl->addWidget(lstCategory);
    cl->addWidget(lstParentCategory);
    optCategory = new QButtonGroup(this);
    auto *optFrame = new QGroupBox(tr("Patient's Category"));
    auto *ol = new QGridLayout(optFrame);
    const char *const options[] = {"Medical",  "Post-Transplant", "Peritoneal Dialysis", "Others",      "Donor Work-Up", "Donor Nephrectomy",
                                   "Surgical", "Transplant",      "Urology/Vascular/GS", "Out-Patient", "Hemodialysis",  "Post Transplant",
                                   "ER",       "Nephrology",      "Pedia Nephro."};
    // There are fifteen options, three to a row: for example, index 7 goes to row 2, column 1.
    for (int i = 0; i < 15; ++i) {
        auto *r = new QRadioButton(tr(options[i]));
        r->setObjectName(QStringLiteral("optCategory%1").arg(i));
        // The button id is the index, which categoryName maps to the name it sends; only ids 0 to
        // 11 have a name there.
        optCategory->addButton(r, i);
        ol->addWidget(r, i / 3, i % 3);
    }
    optFrame->setObjectName(QStringLiteral("fraCategory"));
    fmeService = new QGroupBox(tr("Services"));
    fmeService->setObjectName(QStringLiteral("fmeService"));
    cmdService = new QPushButton(tr("Add/ Search Services"));
    cmdService->setObjectName(QStringLiteral("cmdService"));
    cmdCloseServices = new QPushButton(tr("Cl&ose")); // each Close of the window its own Alt-letter
    cmdCloseServices->setObjectName(QStringLiteral("cmdCloseServices"));
    auto *sl = new QVBoxLayout(fmeService);
    sl->addWidget(cmdService);
    sl->addWidget(lstServices);
    sl->addWidget(cmdCloseServices);
    txtRemarks = new QPlainTextEdit;
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    cmdSearch = new QPushButton;
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(tr("Choose the social worker"));
    chkPCSO = new QCheckBox(tr("c/o PCSO"));
    chkPCSO->setObjectName(QStringLiteral("chkPCSO"));
    chkSponsor = new QCheckBox(tr("c/o Sponsor"));
    chkSponsor->setObjectName(QStringLiteral("chkSponsor"));
    chkSpecial = new QCheckBox(tr("Special"));
    chkSpecial->setObjectName(QStringLiteral("chkSpecial"));
    optPCSO = new QButtonGroup(this);
    optPCSO->setExclusive(false); // none may be chosen
    auto *pcsoFrame = new QGroupBox(tr("Types of PCSO Allocation"));
    auto *pl = new QHBoxLayout(pcsoFrame);
    const char *const pcso[] = {"Endowment", "Guarantee Letter", "Check"};
    // Ids 0, 1 and 2 stand for the stored types E, G and C; LoadAssessmentRecord and
    // SaveAssessment both use this mapping.
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(tr(pcso[i]));
        r->setObjectName(QStringLiteral("optPCSO%1").arg(i));
        optPCSO->addButton(r, i);
        pl->addWidget(r);
    }
    // The PCSO frame is hidden, but load still sets its buttons and the save reads them whenever
    // c/o PCSO is checked.
    pcsoFrame->setVisible(false);

    auto *tab1 = new QWidget;
    auto *t1 = new QGridLayout(tab1);
    // The fixed categories under the list: the save takes one when no list category is chosen.
    t1->addWidget(catFrame, 0, 0, 3, 1);
    t1->addWidget(optFrame, 3, 0, 2, 1);
    t1->addWidget(pcsoFrame, 5, 0);
    t1->addWidget(fmeService, 0, 1, 3, 2);
    t1->addWidget(ui::style::labelFor(tr("REMARKS"), txtRemarks), 3, 1);
    t1->addWidget(txtRemarks, 4, 1, 1, 2);
    auto *worker = new QHBoxLayout;
    worker->addWidget(ui::style::labelFor(tr(" ZEBW"), txtZEBW));
    worker->addWidget(txtZEBW, 1);
    worker->addWidget(cmdSearch);
    worker->addWidget(ui::style::labelFor(tr(" Neg. Counterpart"), txtNC));
    worker->addWidget(txtNC);
    t1->addLayout(worker, 5, 0, 1, 3);
    auto *tags = new QHBoxLayout;
    tags->addWidget(chkPCSO);
    tags->addWidget(chkSponsor);
    tags->addWidget(chkSpecial);
    tags->addStretch(1);
    t1->addLayout(tags, 6, 0, 1, 3);

    // Tab "DOCUMENTATION".
    frmactivity = new QGroupBox(tr("Activity"));
    frmactivity->setObjectName(QStringLiteral("frmactivity"));
    cmdAddActivity = new QPushButton(tr("Add/ Search Activity"));
    cmdAddActivity->setObjectName(QStringLiteral("cmdAddActivity"));
    auto *al = new QVBoxLayout(frmactivity);
    al->addWidget(cmdAddActivity);
    al->addWidget(lstactivity);
    auto *command1 = new QPushButton(tr("C&lose"));
    command1->setObjectName(QStringLiteral("Command1"));
    al->addWidget(command1);
    auto *docFrame = new QGroupBox(tr("Documentation-Recording"));
    auto *dl = new QGridLayout(docFrame);
    auto *reporting = new QGroupBox(tr("Reporting"));
    auto *rl = new QVBoxLayout(reporting);
    const char *const docs[] = {"Intake Sheet",
                                "Patients Profile",
                                "Registration Logbook",
                                "Service Card",
                                "Patients Data Card",
                                "Transfer Summary",
                                "Closing Summary",
                                "Groupwork Recording",
                                "Eligibility Study Report",
                                "Social Case Study Report",
                                "Home Visit Report",
                                "Work Plan",
                                "Daily Accomplishment ",
                                "Monthly Census of Cases",
                                "FeedBack",
                                "Annual Report",
                                "Progress Note",
                                "Others"};
    for (int i = 0; i < 18; ++i) {
        chkdoc[i] = new QCheckBox(tr(docs[i]));
        chkdoc[i]->setObjectName(QStringLiteral("chkdoc%1").arg(i));
        // Boxes 11 to 15 go into Reporting. The rest fill column 0: a box below 11 sits in the row
        // of its own index, and a box from 16 up sits five rows higher (16 in row 11, 17 in row
        // 12).
        if (i >= 11 && i <= 15) rl->addWidget(chkdoc[i]);
        else dl->addWidget(chkdoc[i], i < 11 ? i : i - 5, 0);
    }
    // Reporting spans rows 0 to 10 beside the first eleven boxes.
    dl->addWidget(reporting, 0, 1, 11, 1);
    // The save does not send the activities nor the documentation: they are the case's history,
    // shown read-only so that nothing typed here is silently lost.
    cmdAddActivity->setEnabled(false);
    for (QCheckBox *box : chkdoc) box->setEnabled(false);
    auto *historyNote =
        new QLabel(tr("Activities and documentation are kept with the case history; this record shows them and does not change them."));
    historyNote->setObjectName(QStringLiteral("lblHistory"));
    historyNote->setWordWrap(true);
    auto *tab2 = new QWidget;
    auto *tab2Layout = new QVBoxLayout(tab2);
    tab2Layout->addWidget(historyNote);
    auto *t2 = new QHBoxLayout;
    tab2Layout->addLayout(t2, 1);
    t2->addWidget(frmactivity, 1);
    t2->addWidget(docFrame, 1);

    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(tab1, tr("CATEGORY AND SERVICES"));
    SSTab1->addTab(tab2, tr("DOCUMENTATION"));

    // Tab "FAMILY INCOME", shown when the patient has an intake sheet.
    txtFamilyIncome = line("txtFamilyIncome");
    txtFamilyIncome->setAlignment(Qt::AlignRight);
    txtIncomePerMember = line("txtIncomePerMember");
    txtIncomePerMember->setAlignment(Qt::AlignRight);
    grdClassGuidelines = new QTableView;
    grdClassGuidelines->setObjectName(QStringLiteral("grdClassGuidelines"));
    grdClassGuidelines->setAccessibleName(tr("Per-capita income guideline of each class"));
    m_guidelines = new ui::ResultModel(this);
    // The guideline grid is read-only and is fed only by LoadFamilyIncome.
    ui::setUpReadOnlyGrid(grdClassGuidelines, m_guidelines);
    tabIncome = new QWidget;
    auto *t3 = new QGridLayout(tabIncome);
    t3->addWidget(ui::style::labelFor(tr("Total Family Income : "), txtFamilyIncome), 0, 0);
    t3->addWidget(txtFamilyIncome, 0, 1);
    t3->addWidget(ui::style::labelFor(tr("Income per Member : "), txtIncomePerMember), 1, 0);
    t3->addWidget(txtIncomePerMember, 1, 1);
    t3->addWidget(ui::style::labelFor(tr("Classes of the scheme and their per-capita income guideline"), grdClassGuidelines), 2, 0, 1, 3);
    t3->addWidget(grdClassGuidelines, 3, 0, 1, 3);
    t3->setColumnStretch(2, 1);

    // Side panel.
    auto button = [](const char *text, const char *name) { return ui::style::namedButton(tr(text), name); };
    cmdSave = button("&Save", "cmdSave");
    cmdPrint = button("Save/&Print", "cmdPrint");
    cmdTrans = button("View ARR &Transactions", "cmdTrans");
    cmdPrevious = button("Pr&evious Assessments", "cmdPrevious"); // Alt+P is Save/Print's
    cmdViewCDF = button("&View CDF Allocation", "cmdViewCDF");
    cmdRePrint = button("&RePrint", "cmdRePrint");
    cmdClose = button("&Close", "cmdClose");
    auto *hints = new QLabel(QStringLiteral("1. Click the button Previous Assessments to view the history of assessments entered.\n"
                                            "2. If the CDF Allocation button is blinking, click on it to view the fund.\n"
                                            "3. To remove services, double-click on the list box."));
    hints->setObjectName(QStringLiteral("Label7"));
    hints->setWordWrap(true);
    auto *help = new QLabel(tr("***Press F1 for Help"));
    help->setObjectName(QStringLiteral("Label18"));
    auto *side = new QVBoxLayout;
    side->addWidget(lblStatus);
    side->addWidget(hints);
    side->addWidget(help);
    side->addStretch(1);
    for (QPushButton *b : {cmdSave, cmdPrint, cmdTrans, cmdPrevious, cmdViewCDF, cmdRePrint, cmdClose}) side->addWidget(b);

    tmrCDF = new QTimer(this);
    tmrCDF->setObjectName(QStringLiteral("tmrCDF"));
    // At 100 ms a tick, one blink cycle of eight ticks lasts 800 ms.
    tmrCDF->setInterval(100);

    auto *heading = ui::style::headingBand(tr("Assessment and Referral entry"), this);
    auto *heading2 = new QLabel(tr("Assessment and Referral "));
    heading2->setStyleSheet(QStringLiteral("font-weight: bold"));
    // The record scrolls inside the screen on a small display; the side panel with its
    // buttons stays in view.
    auto *record = new QWidget;
    auto *left = new QVBoxLayout(record);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(heading2);
    left->addWidget(info);
    left->addWidget(SSTab1, 1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrRecord"));
    scroll->setWidget(record);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *sidePanel = new QWidget;
    sidePanel->setLayout(side);
    // The fixed width keeps the buttons in the same place however wide the record becomes.
    sidePanel->setFixedWidth(210);
    auto *body = new QHBoxLayout;
    body->addWidget(scroll, 1);
    body->addWidget(sidePanel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    resizeWithin(QSize(1100, 720));
}

void frmARR::connectEvents()
{
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    on(cmdSave, &QPushButton::clicked, &frmARR::cmdSave_Click);
    on(cmdPrint, &QPushButton::clicked, &frmARR::cmdPrint_Click);
    on(cmdRePrint, &QPushButton::clicked, &frmARR::cmdRePrint_Click);
    on(cmdTrans, &QPushButton::clicked, &frmARR::cmdTrans_Click);
    on(cmdPrevious, &QPushButton::clicked, &frmARR::cmdPrevious_Click);
    on(cmdViewCDF, &QPushButton::clicked, &frmARR::cmdViewCDF_Click);
    on(cmdService, &QPushButton::clicked, &frmARR::cmdService_Click);
    on(cmdAddActivity, &QPushButton::clicked, &frmARR::cmdAddActivity_Click);
    // Close only hides the Services frame; the next fillCodedList call shows it again.
    connect(cmdCloseServices, &QPushButton::clicked, fmeService, &QWidget::hide);
    on(cmdSearch, &QPushButton::clicked, &frmARR::cmdSearch_Click);
    // A click turns the list into a single choice through lstCategory_Click.
    on(lstCategory, &QListWidget::itemClicked, [this](QListWidgetItem *it) { lstCategory_Click(lstCategory->row(it)); });
    // Removing a service changes what the save sends, so the screen is marked dirty after the
    // removal.
    on(lstServices, &QListWidget::itemDoubleClicked, [this](QListWidgetItem *it) {
        lstServices_DblClick(lstServices->row(it));
        markDirty();
    });
    on(txtNC, &QLineEdit::textChanged, &frmARR::txtNC_Change);
    // The status is looked up when editing ends, not on each keystroke; a match stores its code in
    // the "tag" property.
    on(cboactive->lineEdit(), &QLineEdit::editingFinished, &frmARR::cboactive_Validate);
    on(mskRange1, &QLineEdit::editingFinished, [this] {
        // The refocus is posted with a zero delay so that it runs after the focus change that
        // ended the editing; setting focus directly would be undone by that change.
        if (!mskRange1_Validate()) QTimer::singleShot(0, mskRange1, [this] { mskRange1->setFocus(); });
    });
    // Enter in the validity box moves focus on, which ends editing and runs the validation above.
    connect(mskRange1, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(tmrCDF, &QTimer::timeout, this, [this] {
        // Steps 0 to 5 each paint one of the six colours, step 6 restores the default look and
        // step 7 changes nothing; the step then wraps to 0.
        static const char *const colours[] = {"#FFFFA4", "#FFFFB3", "#FFFFE1", "#FFFFC8", "#FBFDB3", "#FFFFE1", nullptr};
        if (m_blinkStep < 6) cmdViewCDF->setStyleSheet(QStringLiteral("background-color: %1").arg(QString::fromLatin1(colours[m_blinkStep])));
        else if (m_blinkStep == 6) cmdViewCDF->setStyleSheet(QString());
        m_blinkStep = m_blinkStep >= 7 ? 0 : m_blinkStep + 1;
    });
}

bool frmARR::cdfBlinking() const
{
    // The timer itself is the flag: it runs only when load found the admission in the company
    // check.
    return tmrCDF->isActive();
}

// ---------------------------------------------------------------- opening

void frmARR::LoadClassificationCodes()
{
    // Each item reads "<code> -<classification>"; the save sends the first two characters trimmed,
    // so an item "AB -Name" sends "AB".
    db::Recordset rs = m_ctx.session.gConnection->open(QStringLiteral(
        "SELECT isnull(Code,'') [Code], isnull(Classification,'') [Classification] FROM ZEB..tbZEBClassificationScheme ORDER BY Code"));
    for (; !rs.eof(); rs.moveNext()) cboClassification->addItem(rs.field("Code").text() + QStringLiteral(" -") + rs.field("Classification").text());
    // No classification is chosen until a record selects one.
    cboClassification->setCurrentIndex(-1);
}

void frmARR::LoadReferringParties()
{
    db::Recordset rs = m_ctx.session.gConnection->open(
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(ReferringParty,'') [ReferringParty] FROM ZEB..tbZEBReferringParty ORDER BY Code"));
    // The save sends the text before the first '-', trimmed.
    for (; !rs.eof(); rs.moveNext()) cboReferring->addItem(rs.field("Code").text() + QStringLiteral(" -") + rs.field("ReferringParty").text());
    cboReferring->setCurrentIndex(-1);
}

void frmARR::LoadCaseStatuses()
{
    db::Recordset rs = m_ctx.session.gConnection->open(
        QStringLiteral("SELECT isnull(Code,'') [Code], isnull(CaseStatus,'') [CaseStatus] FROM ZEB..tbZEBActive ORDER BY Code"));
    // The status text is what is shown; its code rides along as item data, which statusCode
    // returns.
    for (; !rs.eof(); rs.moveNext()) cboactive->addItem(rs.field("CaseStatus").text(), rs.field("Code").text());
    cboactive->setCurrentIndex(-1);
}

// Precondition: HospNum and IDNUM are already set; every query below is keyed by them or by the
// boxes that they fill.
void frmARR::load()
{
    // The version first: a save by a colleague after it is caught, one before it is loaded.
    m_version.load(m_ctx.session.connection(), QLatin1String(services::RecordVersion::Assessment), IDNUM);
    // gServerDate is what the defaults use; the screen reads it afresh.
    m_ctx.session.GetServerDate();
    // The boxes that feed columns take no more than the columns hold.
    ui::fitToColumn(txtZEBNum, *m_ctx.session.gConnection, QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("ZEBNum"));
    LoadClassificationCodes();
    LoadReferringParties();
    LoadCaseStatuses();
    // Only active parent categories are listed; each code is placed after 100 blanks.
    db::Recordset rs = m_ctx.session.gConnection->open(QStringLiteral("SELECT * FROM ZEB..tbZEBParentCategory WHERE STATUS = 'A'"));
    for (; !rs.eof(); rs.moveNext())
        lstParentCategory->addItem(codedItemText(rs.field("parentcategory").text(), rs.field("parentcategoryid").text(), 100));
    rs = m_ctx.session.gConnection->open(QStringLiteral("SELECT * FROM ZEB..tbZEBCaseCategory WHERE STATUS = 'A'  order by categoryid asc"));
    for (; !rs.eof(); rs.moveNext()) {
        auto *it = new QListWidgetItem(codedItemText(rs.field("Category").text(), rs.field("categoryid").text(), 100), lstCategory);
        // Category items become checkable so that the check mark follows the selection that
        // selectCoded and lstCategory_Click set.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    for (int i = 0; i < lstParentCategory->count(); ++i) {
        lstParentCategory->item(i)->setFlags(lstParentCategory->item(i)->flags() | Qt::ItemIsUserCheckable);
        lstParentCategory->item(i)->setCheckState(Qt::Unchecked);
    }

    // When the patient has no master row, neither branch runs and the screen stays empty apart
    // from the lookups and the family income.
    rs = m_ctx.session.gConnection->open(QStringLiteral("SELECT ZEBNum, ZEBDiscountValidity FROM PATIENT_DATA..tbMaster WHERE HospNum = '")
                                         + db::escaped(HospNum.trimmed()) + QLatin1Char('\''));
    if (!rs.eof()) {
        // A patient with neither a case number nor a validity takes the new-classification path;
        // any other patient loads the saved record.
        if (rs.field("ZEBNum").text().trimmed().isEmpty() && rs.field("ZEBDiscountValidity").text().trimmed().isEmpty()) {
            // A false result means the pay patient's change of type was declined; the income tab
            // and the CDF check are skipped, but the screen is still marked clean.
            if (!CheckPatientForClassification()) {
                m_ctx.ui.messages->info(this, tr("Message"), tr("Change to Patient type to service before classifiying"));
                markClean();
                return;
            }
        } else {
            LoadAssessmentRecord();
        }
    }
    LoadFamilyIncome();
    // The check uses the admission number shown in txtIdNum, which the loads above fill; any
    // returned row counts as listed.
    const bool listed = !m_ctx.session.gConnection
                             ->open(QStringLiteral("Billing..sp_Pars_CheckCompany '") + db::escaped(txtIdNum->text().trimmed()) + QLatin1Char('\''))
                             .eof();
    if (listed) tmrCDF->start();
    // Marking the screen clean last keeps the fills above from counting as the user's edits.
    markClean();
}

static void selectCoded(QListWidget *list, const QString &code, int width)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *it = list->item(i);
        // Every item whose code, read at the given width, equals the trimmed code is selected and,
        // if checkable, checked; every other item is cleared. An empty code matches items whose
        // code is empty.
        const bool on = codeOfItem(it->text(), width) == code.trimmed();
        it->setSelected(on);
        if (it->flags() & Qt::ItemIsUserCheckable) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

bool frmARR::LoadAssessmentRecord()
{
    db::Recordset rs =
        m_ctx.session.gConnection->open(QStringLiteral("ZEB..sp_ZEB_GetAssessmentRecord '") + db::escaped(IDNUM.trimmed()) + QLatin1Char('\''));
    if (rs.eof()) {
        m_ctx.ui.messages->info(this, tr("Message"), tr("Patient is not existing in the database.Try to search again."));
        return false;
    }
    // A column the procedure does not return reads as empty text rather than being looked up.
    auto f = [&](const char *name) { return rs.hasField(QString::fromLatin1(name)) ? rs.field(QString::fromLatin1(name)).text() : QString(); };
    txtLastName->setText(f("LastName"));
    txtFirstName->setText(f("FirstName"));
    txtMiddleName->setText(f("MiddleName"));
    txtHospNum->setText(f("HospNum"));
    txtIdNum->setText(f("IDNUM"));
    txtZEBNum->setText(f("ZEBNum"));
    txtDoctor->setText(f("DoctorName"));
    txtRoomID->setText(f("RoomID"));
    txtValidityDate->setText(f("ZEBDiscountValidity"));
    txtZEBW->setText(f("ZEBWName"));
    // Signals are blocked so that loading NC does not run txtNC_Change's numeric check and its
    // messages.
    txtNC->blockSignals(true);
    txtNC->setText(f("NC"));
    txtNC->blockSignals(false);
    lblCode->setText(f("Code"));
    const QDateTime validity = rs.field("ZEBDiscountValidity").toDateTime();
    const QDateTime expiry = rs.field("ZEBDiscountExpiry").toDateTime();
    // A missing or invalid validity or expiry falls back to the server date; note that the
    // validity goes to the intake box and the expiry to the validity box.
    mskIntake->setText(core::formatDateMDY(validity.isValid() ? validity.date() : m_ctx.session.gServerDate.date()));
    mskRange1->setText(core::formatDateMDY(expiry.isValid() ? expiry.date() : m_ctx.session.gServerDate.date()));
    // What the worker types next stands after today's date.
    txtRemarks->setPlainText(f("Remarks") + QLatin1Char(' ') + today());
    m_recordWorkerCode = f("ZEBW");
    // A case number without a classification code counts as an expired classification, and the raw
    // expiry text is shown.
    if (lblCode->text().isEmpty() && !txtZEBNum->text().isEmpty())
        lblStatus->setText(tr("Classification has expired last ") + rs.field("ZEBDiscountExpiry").text());
    const QString pcso = f("pcsotype").trimmed();
    for (QAbstractButton *b : optPCSO->buttons()) b->setChecked(false);
    // Stored type G checks button 1, E checks button 0 and C checks button 2; any other value
    // leaves all three unchecked.
    if (pcso == QLatin1String("G")) optPCSO->button(1)->setChecked(true);
    else if (pcso == QLatin1String("E")) optPCSO->button(0)->setChecked(true);
    else if (pcso == QLatin1String("C")) optPCSO->button(2)->setChecked(true);
    cboClassification->setCurrentIndex(-1);
    // Each item's first two characters, trimmed, are compared with lblCode; the loop does not
    // stop, so the last match wins.
    for (int i = 0; i < cboClassification->count(); ++i)
        if (cboClassification->itemText(i).left(2).trimmed() == lblCode->text().trimmed()) cboClassification->setCurrentIndex(i);
    selectCoded(lstCategory, f("CaseCategory"), 2);
    selectCoded(lstParentCategory, f("parentcategory"), 2);
    cboReferring->setCurrentIndex(-1);
    const QString referring = f("ReferringPartyID").trimmed();
    for (int i = 0; i < cboReferring->count(); ++i)
        if (!referring.isEmpty() && cboReferring->itemText(i).left(1).trimmed() == referring) cboReferring->setCurrentIndex(i);
    auto flag = [&](const char *name) {
        const db::Value &v = rs.field(QString::fromLatin1(name));
        // A flag whose text is blank counts as false before any conversion is tried.
        return !v.text().trimmed().isEmpty() && v.toBool();
    };
    chkSponsor->setChecked(flag("IsCDF"));
    chkPCSO->setChecked(flag("IsPCSO"));
    chkSpecial->setChecked(flag("IsSpecial"));
    // The services code list is kept here, and LoadServiceList fills lstServices from it at the
    // end.
    m_serviceCodes = f("serviceid");
    // A record without a case number lets the user type one.
    if (txtZEBNum->text().trimmed().isEmpty()) {
        txtZEBNum->setReadOnly(false);
        txtZEBNum->setEnabled(true);
    }
    db::Recordset h = m_ctx.session.gConnection->open(QStringLiteral("Zeb..sp_LoadPatCaseHistory '") + db::escaped(HospNum.trimmed())
                                                      + QStringLiteral("', '") + db::escaped(IDNUM.trimmed()) + QLatin1Char('\''));
    if (!h.eof()) {
        // The documentation flags are '|'-separated, with position i belonging to chkdoc[i]:
        // "1|0|1" checks boxes 0 and 2, and a missing position counts as unchecked.
        const QStringList docs = h.field("docs").text().split(QLatin1Char('|'));
        for (int i = 0; i < 18; ++i) chkdoc[i]->setChecked(i < docs.size() && docs[i].trimmed() == QLatin1String("1"));
        // The "tag" property holds the status code, which cboactive_Validate also sets.
        cboactive->setProperty("tag", h.field("casestatus").text());
        cboactive->setEditText(h.field("casedesc").text());
        m_activityCodes = h.field("activityid").text();
        chkActive->setChecked(h.field("Active").text().trimmed() == QLatin1String("Y"));
    }
    LoadServiceList();
    LoadActivityList();
    // The result is false only when the record is not found.
    return true;
}

// Lists the catalogue entries of a code list; codes the catalogue does not have are skipped.
static void fillCodedList(db::Connection &conn, QListWidget *list, QGroupBox *frame, const QString &codes, const QString &table)
{
    // The list is rebuilt from scratch with one query per code, and codes the catalogue lacks are
    // dropped; the frame is shown again even if Close hid it.
    list->clear();
    for (const QString &code : codesOfList(codes)) {
        db::Recordset rs =
            conn.open(QStringLiteral("select * from ZEB..%1 WHERE CODE = '").arg(table) + db::escaped(code.trimmed()) + QLatin1Char('\''));
        if (!rs.eof()) list->addItem(codedItemText(rs.field("Description").text(), rs.field("Code").text(), 150));
    }
    frame->setVisible(true);
}

void frmARR::LoadServiceList()
{
    fillCodedList(*m_ctx.session.gConnection, lstServices, fmeService, m_serviceCodes, QStringLiteral("tbZEBServiceCategory"));
}

void frmARR::LoadActivityList()
{
    fillCodedList(*m_ctx.session.gConnection, lstactivity, frmactivity, m_activityCodes, QStringLiteral("tbZEBActivity"));
}

void frmARR::LoadFamilyIncome()
{
    const QString hosp = db::escaped(HospNum.trimmed());
    db::Connection &c = m_ctx.session.connection();
    // Without an intake sheet the income is left unloaded and the FAMILY INCOME tab is never
    // added.
    if (c.open(QStringLiteral("SELECT COUNT(*) AS Sheets FROM ZEB..tbZEBIntakeSheet WHERE HospNum = '") + hosp + QLatin1Char('\''))
            .field("Sheets")
            .toInt()
        == 0)
        return;
    db::Recordset rs = c.open(QStringLiteral("SELECT MemberName, Relationship, Income FROM ZEB..tbZEBFamilyComposition WHERE HospNum = '") + hosp
                              + QLatin1Char('\''));
    double total = 0;
    std::vector<core::FamilyMember> members;
    for (; !rs.eof(); rs.moveNext()) {
        // The total is the sum of the family members' Income values.
        total += rs.field("Income").toDouble();
        members.push_back({rs.field("MemberName").text(), rs.field("Relationship").text()});
    }
    txtFamilyIncome->setText(core::formatMoney(total));
    // The per-member income comes from core::incomePerMember, given the members and the patient's
    // name as "Last, First".
    txtIncomePerMember->setText(
        core::formatMoney(core::incomePerMember(total, members, txtLastName->text() + QStringLiteral(", ") + txtFirstName->text())));
    m_guidelines->setRecordset(c.open(QStringLiteral("SELECT Code, Classification, PerCapitalIncome FROM ZEB..tbZEBClassification ORDER BY Type")),
                               {{tr("Class"), QStringLiteral("Code")},
                                {tr("Classification"), QStringLiteral("Classification")},
                                {tr("Per-capita income"), QStringLiteral("PerCapitalIncome")}});
    ui::setColumnWidths(grdClassGuidelines, {{700, 3600, 4200}});
    // The tab is added only if it is not already there, so loading again does not duplicate it.
    if (SSTab1->indexOf(tabIncome) < 0) SSTab1->addTab(tabIncome, tr("FAMILY INCOME"));
}

QString frmARR::GetRadiologyPatientClass()
{
    db::Recordset rs =
        m_ctx.session.gConnection->open(QStringLiteral("RADIOLOGY..spRadio_CheckPatientClass '") + db::escaped(IDNUM.trimmed()) + QLatin1Char('\''));
    // The result is empty when the procedure returns no row.
    return rs.eof() ? QString() : rs.field("PatientClass").text();
}

bool frmARR::HasDiscountExpiry()
{
    db::Recordset rs = m_ctx.session.gConnection->open(QStringLiteral("SELECT * FROM PATIENT_DATA..tbMaster WHERE HospNum = '")
                                                       + db::escaped(HospNum.trimmed()) + QLatin1Char('\''));
    // True only when the master row exists and its expiry is not blank.
    return !rs.eof() && !rs.field("ZEBDiscountExpiry").text().trimmed().isEmpty();
}

bool frmARR::CheckPatientForClassification()
{
    // Only the exact class "P" counts as pay here, so an admission with no row or an empty class
    // takes the non-pay branch.
    if (GetRadiologyPatientClass() != QLatin1String("P")) {
        // A non-pay patient who has an expiry just loads the saved record; one without an expiry
        // is told there is no intake sheet, and then gets the same fill as a converted pay
        // patient.
        if (HasDiscountExpiry()) {
            LoadAssessmentRecord();
            return true;
        }
        m_ctx.ui.messages->info(this, tr("Notification"), tr("Patient does not have an intake sheet."));
        lblStatus->setText(tr("No ZEB Number and Classification."));
    } else {
        const bool yes = m_ctx.ui.messages->show(this, ui::Messages::Icon::Question, ui::Messages::Buttons::YesNo, tr("Notification"),
                                                 tr("PAY PATIENT: Does not have an intake sheet. ") + QStringLiteral("\r\n")
                                                     + tr("Would you like to update patient type to SERVICE? "))
                         == ui::Messages::Answer::Yes;
        // Declining is the only way this returns false, and load stops on it.
        if (!yes) return false;
        ChangePatientTypeToService();
        lblStatus->setText(tr("Pay to Service Patient. Enter New ZEB Number and ZEB Classfication."));
    }
    db::Recordset rs =
        m_ctx.session.gConnection->open(QStringLiteral("ZEB..sp_ZEB_PayPatientInfo '") + db::escaped(IDNUM.trimmed()) + QLatin1Char('\''));
    // Both surviving paths fill the patient details from this row and open the case number box for
    // typing.
    if (!rs.eof()) {
        txtLastName->setText(rs.field("LastName").text());
        txtFirstName->setText(rs.field("FirstName").text());
        txtMiddleName->setText(rs.field("MiddleName").text());
        txtHospNum->setText(rs.field("HospNum").text());
        txtIdNum->setText(rs.field("IDNUM").text());
        txtDoctor->setText(rs.field("DoctorName").text());
        txtRoomID->setText(rs.field("RoomID").text());
        txtZEBNum->setReadOnly(false);
        txtZEBNum->setEnabled(true);
        txtZEBNum->setStyleSheet(ui::style::attentionSheet());
    }
    return true;
}

void frmARR::changeClass(const QString &table, const QString &column, const QString &select)
{
    // The admission's class goes from pay to service; an empty class counts as pay.
    db::Recordset rs = m_ctx.session.gConnection->open(select);
    // The update runs when the stored class starts with 'P' or is empty: "P" or "" becomes "S",
    // while "S" is left alone; a missing row changes nothing.
    if (!rs.eof() && (rs.field(column).text().isEmpty() ? QStringLiteral("P") : rs.field(column).text()).startsWith(QLatin1Char('P')))
        m_ctx.session.gConnection->execute(QStringLiteral("UPDATE %1 SET %2 = 'S' WHERE IdNum = '%3'").arg(table, column, db::escaped(IDNUM)));
}

void frmARR::ChangePatientTypeToService()
{
    // What is written before a failure stays written, as the office's change does; the history
    // entry is the last step.
    ui::BusyCursor busy;
    try {
        // A numeric IDNUM is changed in tbPatient2; any other IDNUM is changed in both
        // tbOutPatient and tbERMaster.
        if (core::isNumeric(IDNUM)) {
            changeClass(QStringLiteral("Patient_Data..tbPatient2"), QStringLiteral("PatientClass"),
                        QStringLiteral("SELECT IdNum, PatientClass FROM Patient_Data..tbPatient2 WHERE IdNum = '") + db::escaped(IDNUM)
                            + QLatin1Char('\''));
        } else {
            changeClass(QStringLiteral("Patient_Data..tbOutPatient"), QStringLiteral("PatientType"),
                        QStringLiteral("SELECT IdNum, PatientType FROM Patient_Data..tbOutPatient WHERE IdNum = '") + db::escaped(IDNUM)
                            + QStringLiteral("' "));
            changeClass(QStringLiteral("Patient_Data..tbERMaster"), QStringLiteral("PatientClassification"),
                        QStringLiteral("SELECT IdNum, PatientClassification FROM Patient_Data..tbERMaster WHERE IdNum = '") + db::escaped(IDNUM)
                            + QStringLiteral("' "));
        }
        m_ctx.session.connection().execute(db::Call(QStringLiteral("ZEB..sp_ZEB_UpdatePatientClass"))
                                               .arg(IDNUM.trimmed())
                                               .arg(QStringLiteral("S"))
                                               .arg(m_ctx.session.gCurrentUser->employeecode()));
    } catch (const db::DbError &e) {
        // The busy cursor is released before the error box, so the user is not shown a wait cursor
        // while reading it.
        busy.release();
        m_ctx.ui.messages->critical(this, tr("Message"), tr("Data Not Successfully Saved.") + e.description());
    }
}

// ---------------------------------------------------------------- edit events

void frmARR::lstCategory_Click(int row)
{
    if (row < 0 || row >= lstCategory->count()) return;
    const QString text = lstCategory->item(row)->text();
    for (int i = 0; i < lstCategory->count(); ++i) {
        // The choice is made by matching text, so every item with the same text as the clicked one
        // is selected and checked, and all others are cleared.
        const bool on = lstCategory->item(i)->text() == text;
        lstCategory->item(i)->setSelected(on);
        lstCategory->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void frmARR::cboactive_Validate()
{
    db::Recordset rs = m_ctx.session.gConnection->open(QStringLiteral("Select * from tbZEBActive where casestatus='")
                                                       + db::escaped(cboactive->currentText()) + QLatin1Char('\''));
    // When no status has the typed text, the "tag" property keeps its old code.
    if (!rs.eof()) cboactive->setProperty("tag", rs.field("Code").text());
}

static QString codesInList(QListWidget *list)
{
    QString codes;
    // Builds a '|'-terminated list with codes read at width 10: two items coded "01" and "02" give
    // "01|02|".
    for (int i = 0; i < list->count(); ++i) codes += codeOfItem(list->item(i)->text(), 10) + QLatin1Char('|');
    return codes;
}

std::optional<QString> frmARR::pickCodes(CodePicker &picker, const QString &codes)
{
    picker.setResultCode(codes);
    m_ctx.ui.host->showModal(picker);
    // Cancel or closing returns nullopt and leaves the screen clean; only OK marks it dirty.
    if (!picker.Selected()) return std::nullopt;
    markDirty();
    return picker.ResultCode();
}

void frmARR::cmdService_Click()
{
    frmSearchService picker(m_ctx, this);
    // The picker starts from the services now in the list, and OK replaces both the code list and
    // the shown list.
    if (const auto codes = pickCodes(picker, codesInList(lstServices))) {
        m_serviceCodes = *codes;
        LoadServiceList();
    }
}

void frmARR::cmdAddActivity_Click()
{
    frmSearchActivity picker(m_ctx, this);
    if (const auto codes = pickCodes(picker, codesInList(lstactivity))) {
        m_activityCodes = *codes;
        LoadActivityList();
    }
}

void frmARR::lstServices_DblClick(int row)
{
    if (row < 0 || row >= lstServices->count()) return;
    const QString code = codeOfItem(lstServices->item(row)->text(), 10);
    for (int i = lstServices->count() - 1; i >= 0; --i)
        if (codeOfItem(lstServices->item(i)->text(), 10) == code) delete lstServices->takeItem(i);
    QStringList kept;
    for (const QString &c : codesOfList(m_serviceCodes))
        if (c.trimmed() != code) kept << c;
    // The stored list keeps its trailing-'|' form: removing "01" from "01|02|" leaves "02|", and
    // removing the last code leaves it empty.
    m_serviceCodes = kept.isEmpty() ? QString() : kept.join(QLatin1Char('|')) + QLatin1Char('|');
}

void frmARR::cmdSearch_Click()
{
    // The picker's WorkerCode outlives the picker: closed without a pick, it gives the last one.
    services::frmEmployeeListing picker(m_ctx.session.gConnection, m_ctx.ui.messages, this);
    picker.setWorkerCode(m_ctx.kept.WorkerCode);
    m_ctx.ui.host->showModal(picker);
    m_ctx.kept.WorkerCode = picker.WorkerCode();
    // The save sends m_workerCode in preference to the record's worker, so picking a worker here
    // overrides the stored one.
    m_workerCode = picker.WorkerCode();
    // The screen is marked dirty even when the picker was closed without a new pick.
    markDirty();
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetEmployeeName")).arg(m_workerCode));
    // For a code that is no longer found, the message is shown and the worker's name and licence
    // stay as they were, though m_workerCode has already changed.
    if (rs.eof()) {
        m_ctx.ui.messages->exclamation(this, tr("MESSAGE"), tr("Employee No Longer Exists."));
        return;
    }
    txtZEBW->setText(rs.field("EmployeeName").text());
    m_workerLicense = rs.field("lisencenumber").text();
    m_recordWorkerCode = m_workerCode;
}

void frmARR::txtNC_Change()
{
    // Shortening the text below emits textChanged again; the flag stops that re-entry.
    if (m_inNcChange) return;
    m_inNcChange = true;
    // The check repeats until the text is numeric or empty; an empty box is not numeric either.
    while (!core::isNumeric(txtNC->text())) {
        m_ctx.ui.messages->info(this, tr("Message"), tr("Can't accept non-numeric values."));
        if (txtNC->text().isEmpty()) break;
        // One character is cut per pass: "12a" shows the message once, becomes "12" and the loop
        // ends.
        txtNC->setText(txtNC->text().left(txtNC->text().size() - 1));
    }
    m_inNcChange = false;
}

bool frmARR::mskRange1_Validate()
{
    const QDate d = core::parseDateMDY(mskRange1->text());
    if (!d.isValid()) {
        m_ctx.ui.messages->critical(this, QString(), tr("Invalid date ") + mskRange1->displayText() + QLatin1Char('.'));
        return false;
    }
    // With the clock in year Y, a date in year Y+3 asks for confirmation while one in Y+2 passes;
    // the answer Yes accepts it.
    if (d.year() > m_ctx.session.clock().date().year() + 2) {
        return m_ctx.ui.messages->show(this, ui::Messages::Icon::Question, ui::Messages::Buttons::YesNo, QString(),
                                       tr("The date you have entered is 2 years ahead of the current date or previous date.") + QStringLiteral("\r\n")
                                           + tr("Is that valid?"))
               == ui::Messages::Answer::Yes;
    }
    return true;
}

void frmARR::cmdPrevious_Click()
{
    db::Recordset rs = m_ctx.session.gConnection->open(QStringLiteral("ZEB..sp_ZEB_GetPreviousAssessment '")
                                                       + db::escaped(txtHospNum->text().trimmed()) + QLatin1Char('\''));
    // Without earlier assessments for the hospital number, nothing is shown.
    if (rs.eof()) return;
    frmAssessmentList list(this);
    list.bind(std::move(rs));
    m_ctx.ui.host->showModal(list);
}

void frmARR::cmdViewCDF_Click()
{
    // The timer state stands for the company check made at load.
    if (!tmrCDF->isActive()) {
        m_ctx.ui.messages->info(this, tr("message"), tr("Patient has no CDF Allocation"));
        return;
    }
    funds::frmFundAllocationEntry entry(m_ctx, this);
    entry.load(txtHospNum->text(), txtIdNum->text(), txtZEBNum->text(), txtFirstName->text(), txtLastName->text());
    m_ctx.ui.host->showModal(entry);
}

// ---------------------------------------------------------------- saving and printing

QString frmARR::statusCode(bool *known) const
{
    // The code of the status the box shows; a text that is no status of the list has none.
    const QString shown = cboactive->currentText().trimmed();
    *known = true;
    // An empty box counts as known and gives an empty code.
    if (shown.isEmpty()) return QString();
    // MatchFixedString ignores case, so typing "active" finds a status listed as "Active".
    const int i = cboactive->findText(shown, Qt::MatchFixedString);
    if (i < 0) *known = false;
    return i < 0 ? QString() : cboactive->itemData(i).toString();
}

bool frmARR::checksBeforeSaving(const QString &heading)
{
    // What the user typed is stored whole, or the save does not start.
    const int remarks = int(txtRemarks->toPlainText().size());
    // The checks run in order (remarks length, status, date, then the two-year question) and each
    // failure puts focus on the box at fault.
    if (remarks > kRemarksLimit) {
        m_ctx.ui.messages->exclamation(this, tr("Message"),
                                       tr("The remarks are %1 characters long; at most %2 can be stored. Shorten them before saving.")
                                           .arg(QLocale(QLocale::English).toString(remarks), QLocale(QLocale::English).toString(kRemarksLimit)));
        txtRemarks->setFocus();
        return false;
    }
    bool known = true;
    statusCode(&known);
    if (!known) {
        m_ctx.ui.messages->exclamation(
            this, tr("Message"),
            tr("The case status \"%1\" is not in the list. Choose one of the list's statuses.").arg(cboactive->currentText().trimmed()));
        cboactive->setFocus();
        return false;
    }
    const QDate expiry = core::parseDateMDY(mskRange1->text());
    if (!expiry.isValid()) {
        m_ctx.ui.messages->critical(this, QString(), tr("You have entered an invalid date ") + mskRange1->displayText() + QLatin1Char('.'));
        mskRange1->setFocus();
        return false;
    }
    if (expiry.year() > m_ctx.session.clock().date().year() + 2) {
        if (m_ctx.ui.messages->show(this, ui::Messages::Icon::Question, ui::Messages::Buttons::YesNo, QString(),
                                    tr("The date you have entered is 2 years ahead of the current date or previous date.") + QStringLiteral("\r\n")
                                        + tr("Is that valid?"))
            != ui::Messages::Answer::Yes) {
            mskRange1->setFocus();
            return false;
        }
    }
    const QString crlf = QStringLiteral("\r\n");
    // The summary shows the name, hospital number, case number, classification and expiry for the
    // user to confirm under the given heading.
    const QString text = heading + crlf + QStringLiteral(" ") + crlf + tr("  PATIENT NAME: ") + txtLastName->text() + QStringLiteral(", ")
                         + txtFirstName->text() + QStringLiteral(" ") + txtMiddleName->text() + crlf + tr("  HOSP. NO. : ") + txtHospNum->text()
                         + crlf + tr("  ZEB NO.: ") + txtZEBNum->text() + tr("   CLASSIFICATION: ") + cboClassification->currentText() + crlf
                         + tr("  EXPIRY DATE: ") + mskRange1->displayText() + crlf + tr("Is that a valid information?");
    // Only Yes lets the save go ahead.
    return m_ctx.ui.messages->show(this, ui::Messages::Icon::Question, ui::Messages::Buttons::YesNo, QString(), text) == ui::Messages::Answer::Yes;
}

void frmARR::cmdSave_Click()
{
    if (checksBeforeSaving(QStringLiteral("***VERIFICATION***"))) SaveAssessment();
}

QString frmARR::selectedCode(QListWidget *list, int width) const
{
    // When several are selected, the last one in list order counts.
    QString code;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected() || list->item(i)->checkState() == Qt::Checked) code = codeOfItem(list->item(i)->text(), width);
    return code;
}

QString frmARR::categoryName() const
{
    QString name;
    for (int i = 0; i < lstCategory->count(); ++i)
        if (lstCategory->item(i)->isSelected() || lstCategory->item(i)->checkState() == Qt::Checked)
            name = lstCategory->item(i)->text().chopped(std::min<qsizetype>(2, lstCategory->item(i)->text().size())).trimmed();
    if (!name.isEmpty()) return name;
    // The option group's names do not follow its captions; they are sent as the office keeps them.
    static const char *const sent[] = {"Pedia-Nephro", "Hemodialysis", "Post-Transplant", "Donor work-up",     "PD",
                                       "IM",           "Urology",      "Vascular",        "Donor Nephrectomy", "Renal Transplant Recipient",
                                       "GS",           "Nephrology"};
    const int opt = optCategory->checkedId();
    // No checked option (-1) or ids 12 to 14 send an empty category.
    return opt >= 0 && opt < 12 ? QString::fromLatin1(sent[opt]) : QString();
}

bool frmARR::IsCaseNumberTaken()
{
    db::Recordset rs = m_ctx.session.gConnection->open(QStringLiteral("ZEB..sp_ZEB_GetExistsZEBNumber '") + db::escaped(txtZEBNum->text().trimmed())
                                                       + QStringLiteral("','") + db::escaped(txtHospNum->text().trimmed()) + QLatin1Char('\''));
    // A case number that only this patient holds is not counted as taken.
    if (!rs.eof() && rs.field("HospNum").text().trimmed() != txtHospNum->text().trimmed()) {
        m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, tr("Message"),
                                tr("The CaseNumber already exists. ") + QStringLiteral("\r\n") + tr("It is owned by ")
                                    + rs.field("PatientName").text());
        // On a clash the box is cleared and made editable so that another number can be typed.
        txtZEBNum->clear();
        txtZEBNum->setReadOnly(false);
        txtZEBNum->setEnabled(true);
        return true;
    }
    return false;
}

void frmARR::SaveAssessment()
{
    db::Connection &c = m_ctx.session.connection();
    // The flag is reset first, so a save that stops anywhere below leaves it false.
    m_savedFlag = false;
    // The checks that may ask or tell the user come first; no transaction waits on a person.
    if (cboClassification->currentText().isEmpty()) {
        m_ctx.ui.messages->info(this, tr("Message"), tr("Please enter classification before saving."));
        return;
    }
    if (IsCaseNumberTaken()) return;
    const QString referring =
        cboReferring->currentText().contains(QLatin1Char('-')) ? cboReferring->currentText().section(QLatin1Char('-'), 0, 0).trimmed() : QString();
    const QString categoryId = selectedCode(lstCategory, 2);
    QString pcsoType;
    if (chkPCSO->isChecked()) {
        static const char *const types[] = {"E", "G", "C"};
        // The first checked button in E, G, C order wins; when c/o PCSO is unchecked the type is
        // empty.
        for (int i = 0; i < 3; ++i)
            if (pcsoType.isEmpty() && optPCSO->button(i)->isChecked()) pcsoType = QString::fromLatin1(types[i]);
    }
    const QDate from = core::parseDateMDY(mskIntake->text());
    const QDate until = core::parseDateMDY(mskRange1->text());
    // An empty NC is sent as the shortest form of zero.
    const QString nc = core::formatShortest(core::ToDouble(txtNC->text().isEmpty() ? QStringLiteral("0.00") : txtNC->text()));
    // A checked box sends "1" and an unchecked one sends an empty string.
    const auto flag = [](QCheckBox *box) { return box->isChecked() ? QStringLiteral("1") : QString(); };
    bool known = true;
    const QString status = statusCode(&known); // checked before the verification
    // One unit, the admission's record claimed first (no save over a colleague's).
    const auto send = [&] {
        ui::BusyCursor busy;
        c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW"), QString())
                      .args({{"HospNum", HospNum},
                             {"IdNum", IDNUM},
                             {"ZEBNum", txtZEBNum->text().trimmed()},
                             {"Classification", cboClassification->currentText().left(2).trimmed()},
                             {"CaseCategory", categoryName()},
                             {"CategoryID", categoryId},
                             {"Remarks", txtRemarks->toPlainText()},
                             {"ValidFrom", m_ctx.workstation.dates.shortDate(from)},
                             {"ValidUntil", m_ctx.workstation.dates.shortDate(until)},
                             {"ZEBW", m_workerCode.isEmpty() ? m_recordWorkerCode : m_workerCode},
                             {"UserID", m_ctx.session.gEmployeeCode},
                             {"IsPCSO", flag(chkPCSO)},
                             {"IsCDF", flag(chkSponsor)},
                             {"IsSpecial", flag(chkSpecial)},
                             {"NC", nc},
                             {"PCSOType", pcsoType},
                             {"ParentCategory", selectedCode(lstParentCategory, 2)},
                             {"CategoryID2", categoryId},
                             {"ReferringPartyID", referring},
                             {"Active", chkActive->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")},
                             {"CaseStatus", status},
                             {"ServiceID", m_serviceCodes}}));
        if (!chkSpecial->isChecked()) {
            // The office's discount lines of the admission go; a Special record keeps them.
            const QString head = core::isNumeric(txtIdNum->text())
                                     ? QStringLiteral("DELETE   FROM BILLING..tbBillDailyBill WHERE revenueid = 'QF' and refNum = '")
                                     : QStringLiteral("DELETE  FROM BILLING..tbBillOPDailyOut WHERE revenueid = 'QF' and refNum = '");
            c.execute(head + db::escaped(txtZEBNum->text().trimmed()) + QStringLiteral("' and IdNum = '") + db::escaped(txtIdNum->text())
                      + QLatin1Char('\''));
        }
    };
    try {
        // An invalid intake date is raised as a DbError before anything is sent, so it reaches the
        // same failure message as a server error.
        if (!from.isValid()) throw db::DbError(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
        // A false result means the unit was not saved; the reload callback sets the request that
        // the caller reads through reloadRequested to open the screen afresh.
        if (!services::saveClaimed(c, m_version, m_ctx.session.gEmployeeCode, *m_ctx.ui.messages, this, send, [this] { requestReload(); })) return;
    } catch (const db::DbError &e) {
        m_ctx.ui.messages->critical(this, tr("Message"), tr("Data Not Successfully Saved.") + e.description());
        return;
    }
    // The caller reads savedFlag to refresh the finder, and cmdPrint_Click reads it to decide
    // whether to print.
    m_savedFlag = true;
    markClean();
    // The message states the expiry as the end of that day, at 11:59 PM.
    m_ctx.ui.messages->info(this, tr("Message"),
                            tr("Clasification for ") + txtLastName->text() + QStringLiteral(", ") + txtFirstName->text() + tr(" saved.")
                                + QStringLiteral("\r\n") + tr("    HospNum : ") + txtHospNum->text() + QStringLiteral("\r\n")
                                + tr("    Expriy Date : ") + core::formatDateMDY(until) + tr(" 11:59 PM"));
}

void frmARR::printArr(const QString &caption)
{
    // The report gets the hospital number, admission number, current user, worker licence and
    // doctor; m_workerLicense is filled only when a worker is chosen on this screen.
    m_ctx.services.reports->PrepareReport(
        m_ctx.workstation.templatesFolder + QStringLiteral("\\ARR_New.rpt"),
        {txtHospNum->text().trimmed(), txtIdNum->text().trimmed(), m_ctx.session.gCurrentUser->EmployeeName(), m_workerLicense, txtDoctor->text()});
    // The dialog closes before the report is shown.
    accept();
    m_ctx.services.reports->ShowReport(false, caption, false);
}

void frmARR::cmdPrint_Click()
{
    if (checksBeforeSaving(QStringLiteral("*VERIFICATION*"))) SaveAssessment();
    // Printing happens only when m_savedFlag is set.
    if (m_savedFlag) printArr(tr("Assessment and Referal report"));
}

void frmARR::cmdRePrint_Click()
{
    // Reprint prints without running the checks or saving.
    printArr(tr("Reprint Assessment and Referal report"));
}

void frmARR::cmdTrans_Click()
{
    // The transaction report is keyed only by the hospital number, and the dialog closes before it
    // is shown.
    m_ctx.services.reports->PrepareReport(m_ctx.workstation.templatesFolder + QStringLiteral("\\ARRTransactionReport.rpt"),
                                          {txtHospNum->text().trimmed()});
    accept();
    m_ctx.services.reports->ShowReport(false, tr("Assessment Transaction Report"), false);
}

} // namespace assessment

#include "shell/mdiZEB.h"
#include "core/Numeric.h"
#include "core/TextUtil.h"
#include "db/Quote.h"
#include "reports/ReportRunner.h"
#include "services/UserSession.h"
#include "shell/frmListPatient.h"
#include "shell/modMain.h"
#include "ui/Messages.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace shell {

mdiZEB::mdiZEB(AppContext &ctx, modMain &main, QWidget *parent)
    : QMainWindow(parent), m_ctx(ctx), m_main(main), m_area(new QMdiArea), tmrShowDateTime(new QTimer(this)),
      m_userPanel(new QLabel), m_clockPanel(new QLabel)
{
    setObjectName(QStringLiteral("mdiZEB"));
    setWindowTitle(QStringLiteral("Zebonne"));
    m_area->setBackground(QBrush(QColor(0x2f, 0x4f, 0x6f)));
    setCentralWidget(m_area);
    buildMenus();

    m_userPanel->setObjectName(QStringLiteral("CurrentUser"));
    m_userPanel->setToolTip(QStringLiteral("User logged on"));
    m_clockPanel->setObjectName(QStringLiteral("CurrentDateTime"));
    m_clockPanel->setToolTip(QStringLiteral("Current Date Time Values"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_userPanel, 1);
    statusBar()->addPermanentWidget(m_clockPanel);

    tmrShowDateTime->setObjectName(QStringLiteral("tmrShowDateTime"));
    tmrShowDateTime->setInterval(60);
    connect(tmrShowDateTime, &QTimer::timeout, this, &mdiZEB::tick);
    tmrShowDateTime->start();
    tick();
    loadStep();
    resize(1200, 800);
}

mdiZEB::~mdiZEB()
{
    closeAllScreens();
}

void mdiZEB::loadStep()
{
    const auto &u = m_ctx.gCurrentUser;
    m_userPanel->setText(QStringLiteral("CurrentUser Name: ") + QStringLiteral(" (") + u->employeecode() + QStringLiteral(")  ") + u->EmployeeName());
    showFinder();
}

void mdiZEB::tick()
{
    const QString text = m_ctx.clock().toString(QStringLiteral("(dd MMMM yyyy)  HH:mm "));
    if (m_clockPanel->text() != text) m_clockPanel->setText(text);
}

QAction *mdiZEB::add(QMenu *menu, const QString &caption, const QString &name, bool visible)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setVisible(visible);
    a->setEnabled(false); // until its screen is there
    m_actions[name] = a;
    return a;
}

void mdiZEB::setOpener(const QString &actionName, Opener opener)
{
    m_openers[actionName] = std::move(opener);
    refreshEnabled();
}

void mdiZEB::refreshEnabled()
{
    for (auto &[name, a] : m_actions) {
        if (name == QLatin1String("mnuViewPatientDatasheet"))
            continue; // follows the selection
        const bool has = m_openers.count(name) > 0;
        a->setEnabled(has);
    }
    selectionChanged();
}

QAction *mdiZEB::action(const QString &objectName) const
{
    auto it = m_actions.find(objectName);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu *mdiZEB::menu(const QString &objectName) const
{
    auto it = m_menus.find(objectName);
    return it == m_menus.end() ? nullptr : it->second;
}

QLabel *mdiZEB::statusPanel(int i) const { return i == 1 ? m_userPanel : m_clockPanel; }

bool mdiZEB::reportAvailable(const QString &templateName) const
{
    return QFileInfo::exists(QDir(m_ctx.templatesFolder).filePath(templateName));
}

void mdiZEB::runReport(const QString &templ, const std::vector<QVariant> &params, const QString &caption)
{
    try {
        m_main.PrepareReport(m_ctx.templatesFolder + QStringLiteral("\\") + templ, params);
        m_main.ShowReport(false, caption, false);
    } catch (const std::exception &e) {
        if (m_ctx.messages) m_ctx.messages->critical(this, QStringLiteral("Report"), QString::fromUtf8(e.what()));
    }
}

void mdiZEB::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto menuOf = [&](const QString &caption, const QString &name, QMenu *parent = nullptr) {
        QMenu *m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(name);
        m_menus[name] = m;
        return m;
    };
    QMenu *file = menuOf(QStringLiteral("File"), QStringLiteral("mnuFile"));
    add(file, QStringLiteral("Assessment and Referal"), QStringLiteral("mnuARR"));
    add(file, QStringLiteral("Assesment Tool"), QStringLiteral("mnuAssesmentTool"));
    add(file, QStringLiteral("Edit Patient Classification"), QStringLiteral("mnuEditPatClass"));
    add(file, QStringLiteral("Partition Account"), QStringLiteral("mnuPartitionAccount"), false);
    add(file, QStringLiteral("SOA Breakdown"), QStringLiteral("mnuSOABreakdown"), false);
    add(file, QStringLiteral("Service"), QStringLiteral("mnuServices"));
    add(file, QStringLiteral("Unified Intake Sheet Entry"), QStringLiteral("mnuIntakeSheet"));

    QMenu *viewing = menuOf(QStringLiteral("Viewing"), QStringLiteral("mnuViewing"));
    add(viewing, QStringLiteral("View Computation of Discount"), QStringLiteral("mnuComputeDiscount"));
    QMenu *charges = menuOf(QStringLiteral("View Patient Charges"), QStringLiteral("mnuPatientCharges"), viewing);
    add(charges, QStringLiteral("Detailed SOA"), QStringLiteral("mnuViewPatientBill"));
    add(charges, QStringLiteral("Summarized SOA"), QStringLiteral("mnuSummarizedSOA"));
    add(charges, QStringLiteral("Compute NC"), QStringLiteral("mnuComputeNC"));
    add(charges, QStringLiteral("Show Bill"), QStringLiteral("mnuShowBill"));
    add(viewing, QStringLiteral("View Patient Fund Allocation"), QStringLiteral("mnuCDF"));
    add(viewing, QStringLiteral("View Discharge Notice"), QStringLiteral("mnuDischargeNotice"));
    add(viewing, QStringLiteral("Patient Datasheet"), QStringLiteral("mnuViewPatientDatasheet"));

    QMenu *maint = menuOf(QStringLiteral("File Maintenance"), QStringLiteral("mnuFileMaintenance"));
    add(maint, QStringLiteral("Re-Print Intake Sheet"), QStringLiteral("mnuRePrintIntake"));
    add(maint, QStringLiteral("Re-Print ARR"), QStringLiteral("mnuRePrintARR"));
    add(maint, QStringLiteral("Contract/Responsibility Slip"), QStringLiteral("mnuContractSlip"));
    add(maint, QStringLiteral("Edit ZEB Number"), QStringLiteral("mnuEditZEBNo"));
    add(maint, QStringLiteral("Delete ZEB Number"), QStringLiteral("mnuDeleZEBNum"));
    add(maint, QStringLiteral("Edit Classification Scheme"), QStringLiteral("mnuClassificationScheme"));
    add(maint, QStringLiteral("Edit OPS Rates"), QStringLiteral("mnuOPSRates"));
    add(maint, QStringLiteral("Update Patient Classifications"), QStringLiteral("mnuGlobalClassificationUpdate"));
    add(maint, QStringLiteral("Edit Discount (per Item)"), QStringLiteral("mnuEditDiscount"), false);

    QMenu *rep = menuOf(QStringLiteral("Reports"), QStringLiteral("mnuReports"));
    struct Entry { const char *caption, *name; bool visible; };
    const Entry top[] = {
        {"View List of Grantees", "mnuListofGrantees", true}, {"List of Assessments", "mnuListofAssessment", true},
        {"Daily List of Assessment", "mnuDailyAssessment", false}, {"&Nearly Expired Patient", "mnuNearlyExpired", false},
        {"Classification Scheme", "mnuRptClassificationScheme", false}, {"ARR Transaction Report", "mnuARRTransaction", true},
        {nullptr, nullptr, true},
        {"Daily Admission List", "mnuDailyAdmission", true}, {"Daily Discharge List", "mnuDailyDischarge", true},
        {"Admission Census", "mnuAdmissionCensus", true}, {"ER Census", "mnuERCensus", true},
        {"Daily ER Admission", "mnuDailyERAdmission", true}, {"Daily ER Discharges", "mnuDailyERDischarges", true},
        {"Absconded Patient Report", "mnuAbsconded", false}, {"Expired Patient Report (ER)", "mnuExpiredER", false},
        {nullptr, nullptr, true},
        {"Admission Census (Service Only)", "mnuAdmissionCensusService", true}, {"ER Census (Service Only)", "mnuERCensusService", true},
        {nullptr, nullptr, true},
        {"Discharge Notice Monitoring", "mnuDischargeNoticeMonitoring", true}, {"Revoked Discharge Notice", "mnuRevokedDischarge", true},
        {nullptr, nullptr, true},
        {"Patient Monitoring (w/ CDF)", "mnuPatientMonitoring", false},
    };
    for (const Entry &e : top) {
        if (!e.caption) { rep->addSeparator(); continue; }
        add(rep, QString::fromUtf8(e.caption), QString::fromUtf8(e.name), e.visible);
    }
    auto sub = [&](const char *caption, const char *name, std::initializer_list<Entry> entries) {
        QMenu *m = menuOf(QString::fromUtf8(caption), QString::fromUtf8(name), rep);
        for (const Entry &e : entries) add(m, QString::fromUtf8(e.caption), QString::fromUtf8(e.name), e.visible);
    };
    sub("Service Income Report", "mnuServiceIncome",
        {{"In-Patient", "mnuSIInPatient", true}, {"In-Patient-Grouped by No. of Days", "mnuSIInPatientGrouped", false},
         {"Out-Patient", "mnuSIOutPatient", true}, {"ER-Patient", "mnuSIERPatient", true}, {"ER-Patient-Grouped by No. of Days", "mnuSIERPatientGrouped", false}});
    sub("QC Residents Report", "mnuQCResidents",
        {{"In-Patient", "mnuQCInPatient", true}, {"In-Patient (with SB Card)", "mnuQCInPatientSB", false}, {"Out-Patient", "mnuQCOutPatient", true},
         {"Out-Patient (with SB Card)", "mnuQCOutPatientSB", false}, {"ER-Patient", "mnuQCERPatient", true}, {"ER-Patient (with SB Card)", "mnuQCERPatientSB", false}});
    sub("ER Reports (From ER Module)", "mnuERReports", {{"ER Admission Range", "mnuERAdmissionRange", true}, {"ER Discharges", "mnuERDischarges", true}});
    add(rep, QStringLiteral("Monthly Performance Report"), QStringLiteral("mnuMonthlyPerformance"));
    sub("Patients With Unpaid Bills/Refund", "mnuUnpaidBills",
        {{"In Patients", "mnuUnpaidIn", true}, {"Out Patients", "mnuUnpaidOut", true}, {"ER Patients", "mnuUnpaidER", true}});
    sub("Service Income Report Grouped by Service", "mnuSummaryIncome",
        {{"In Patients", "mnuSumIn", true}, {"In Patient Grouped by No. of Days", "mnuSumInGrouped", false}, {"Out Patients", "mnuSumOut", true},
         {"ER Patients", "mnuSumER", true}, {"ER Patients Grouped by No. of Days", "mnuSumERGrouped", false}});
    add(rep, QStringLiteral("Activity Comparison Table"), QStringLiteral("mnuActivityComparison"));
    sub("Transmittal", "mnuTransmittal", {{"MAIFIP", "mnuMAIFIP", true}});

    // The toolbar's flat buttons.
    QToolBar *tb = addToolBar(QStringLiteral("Toolbar"));
    tb->setObjectName(QStringLiteral("Toolbar"));
    tb->setMovable(false);
    auto button = [&](const QString &name, const QString &text, QStyle::StandardPixmap icon, QMenu *pops) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setAutoRaise(true);
        if (!text.isEmpty()) b->setText(text);
        if (icon != QStyle::SP_CustomBase) b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        if (pops) connect(b, &QToolButton::clicked, this, [this, pops] { pops->popup(QCursor::pos()); });
        tb->addWidget(b);
        return b;
    };
    button(QStringLiteral("btnDataEntry"), QStringLiteral("Data Entry"), QStyle::SP_CustomBase, file);
    button(QStringLiteral("btnViewing"), QStringLiteral("Viewing"), QStyle::SP_CustomBase, viewing);
    button(QStringLiteral("btnFileMaintenance"), QStringLiteral("File Maintenance"), QStyle::SP_CustomBase, maint);
    button(QStringLiteral("btnReports"), QStringLiteral("Reports"), QStyle::SP_CustomBase, rep);
    tb->addSeparator();
    QToolButton *notice = button(QStringLiteral("btnDischargeNotice"), QString(), QStyle::SP_FileDialogDetailedView, nullptr);
    notice->setToolTip(QStringLiteral("Discharge notices"));
    notice->setEnabled(false); // the discharge notice list is not built yet
    QToolButton *listing = button(QStringLiteral("btnListing"), QString(), QStyle::SP_FileDialogContentsView, nullptr);
    listing->setToolTip(QStringLiteral("Patient finder"));
    connect(listing, &QToolButton::clicked, this, &mdiZEB::ReopenFinder);
    QToolButton *close = button(QStringLiteral("btnClose"), QString(), QStyle::SP_DialogCloseButton, nullptr);
    close->setToolTip(QStringLiteral("Change Active User"));
    connect(close, &QToolButton::clicked, this, [this] {
        // The restart replaces this window; it must not run inside this window's own event.
        QTimer::singleShot(0, [main = &m_main] { main->RestartLogOn(); });
    });

    // The commands that are built.
    if (reportAvailable(QStringLiteral("ListofGrantees.rpt")))
        m_openers[QStringLiteral("mnuListofGrantees")] = [this] { runReport(QStringLiteral("ListofGrantees.rpt"), {}, QStringLiteral("List of Grantees")); };
    if (reportAvailable(QStringLiteral("ClassificationScheme.rpt")))
        m_openers[QStringLiteral("mnuRptClassificationScheme")] = [this] {
            runReport(QStringLiteral("ClassificationScheme.rpt"), {m_ctx.gCompanyName.toUpper(), QStringLiteral("ZEBONNE"), m_ctx.gCompanyAddress},
                      QStringLiteral("Classification Scheme"));
        };
    for (auto &[name, a] : m_actions) {
        const QString n = name;
        connect(a, &QAction::triggered, this, [this, n] {
            if (n == QLatin1String("mnuARR")) { mnuARR_Click(); return; }
            if (n == QLatin1String("mnuComputeDiscount")) { mnuComputeDiscount_Click(); return; }
            if (n == QLatin1String("mnuIntakeSheet")) { mnuIntakeSheet_Click(); return; }
            auto it = m_openers.find(n);
            if (it != m_openers.end()) it->second();
        });
    }
    refreshEnabled();
}

void mdiZEB::mnuARR_Click()
{
    if (!m_ctx.finder.Billdate.isEmpty()) {
        if (m_ctx.messages) m_ctx.messages->info(this, QStringLiteral("Message"), QStringLiteral("Patient was already cleared in Billing Department."));
        return;
    }
    auto it = m_openers.find(QStringLiteral("mnuARR"));
    if (it != m_openers.end()) it->second();
}

void mdiZEB::mnuComputeDiscount_Click()
{
    if (m_ctx.finder.ZEBID.isEmpty()) {
        if (m_ctx.messages) m_ctx.messages->info(this, QStringLiteral("MEssage"), QStringLiteral("You have not yet entered a classification for the patient."));
        return;
    }
    auto it = m_openers.find(QStringLiteral("mnuComputeDiscount"));
    if (it != m_openers.end()) it->second();
}

void mdiZEB::mnuIntakeSheet_Click()
{
    if (m_ctx.finder.HospNum.isEmpty()) {
        showFinder();
        return;
    }
    auto it = m_openers.find(QStringLiteral("mnuIntakeSheet"));
    if (it != m_openers.end()) it->second();
}

QString mdiZEB::assessmentModeForAge(const QString &ageText)
{
    // Numeric and at least 19 is an adult; 59 and over elderly; anything else a child.
    const std::optional<double> age = core::parseNumber(ageText);
    if (!age) return QStringLiteral("A");
    const double whole = std::round(*age);
    if (whole < 19) return QStringLiteral("A");
    return whole >= 59 ? QStringLiteral("C") : QStringLiteral("B");
}

QString mdiZEB::AssessmentMode(const QString &hospNum, QString *ageText)
{
    db::Recordset rs = m_ctx.gConnection->open(QStringLiteral("select PATIENT_DATA.dbo.Compute_Age(BirthDate, getdate()) Age ")
                                               + QStringLiteral(" from PATIENT_DATA..tbmaster ") + QStringLiteral(" where HospNum = '")
                                               + db::escaped(hospNum) + QLatin1Char('\''));
    const QString age = rs.field("Age").text();
    if (ageText) *ageText = age;
    return assessmentModeForAge(age);
}

void mdiZEB::showFinder()
{
    if (!m_finder) {
        m_finder = new frmListPatient(m_ctx, *this);
        QMdiSubWindow *w = m_area->addSubWindow(m_finder, Qt::FramelessWindowHint);
        w->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_finder, &QObject::destroyed, this, [this] { m_ctx.finder.clearOnClose(); selectionChanged(); });
        w->showMaximized();
        m_finder->load();
    }
    m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_finder->parentWidget()));
    m_finder->setFocus();
}

void mdiZEB::ReopenFinder()
{
    QString last, hosp, adm;
    if (m_finder) m_finder->boxTexts(last, hosp, adm);
    closeAllScreens();
    m_ctx.finder.HospNum = hosp;
    m_ctx.finder.IDNUM = adm;
    m_ctx.finder.PatientName = last;
    loadStep();
    if (m_finder) m_finder->setBoxTexts(last, hosp, adm);
}

void mdiZEB::closeAllScreens()
{
    if (m_finder) {
        QWidget *w = m_finder->parentWidget();
        QWidget *victim = w ? w : static_cast<QWidget *>(m_finder.data());
        delete victim;
    }
    m_area->closeAllSubWindows();
}

void mdiZEB::selectionChanged()
{
    // "Patient Datasheet" needs an in-patient admission (a numeric admission number).
    if (QAction *a = action(QStringLiteral("mnuViewPatientDatasheet")))
        a->setEnabled(m_openers.count(QStringLiteral("mnuViewPatientDatasheet")) && core::isNumeric(m_ctx.finder.IDNUM));
}

void mdiZEB::popupFileMenu(const QPoint &globalPos)
{
    if (QMenu *m = menu(QStringLiteral("mnuFile"))) m->popup(globalPos);
}

} // namespace shell

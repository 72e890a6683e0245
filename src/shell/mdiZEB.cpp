/*
 * Builds and runs the program's main window: an MDI area holding the patient finder and every
 * other screen, four menus mirrored by toolbar buttons, a discharge-notice button with its watch,
 * and a status bar showing the user and a clock. buildMenus creates every menu entry disabled and
 * keyed by object name in m_actions; subsystems then bind commands to those names through
 * registerCommands, and a triggered entry looks its command up and runs it only if allowed()
 * accepts the finder's current selection. Entries whose command needs an in-patient admission are
 * re-enabled by selectionChanged each time the selection moves. The finder is a single maximised
 * frameless subwindow tracked by a QPointer; ReopenFinder and ShowFinderAfresh rebuild it with the
 * search boxes and the selected admission carried over, and m_closingAll stops screens closed
 * together from rebuilding it one by one.
 */
#include "shell/mdiZEB.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include "services/AssessmentMode.h"
#include "services/UserSession.h"
#include "shell/DischargeWatch.h"
#include "shell/frmListPatient.h"
#include "shell/modMain.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <set>
#include <stdexcept>

namespace shell {

// The session's current user must already be set, since loadStep reads it straight away to fill
// the user panel and then opens the finder.
mdiZEB::mdiZEB(context::AppContext &ctx, modMain &main, QWidget *parent)
    : QMainWindow(parent), m_ctx(ctx), m_main(main), m_area(new QMdiArea), tmrShowDateTime(new QTimer(this)), m_userPanel(new QLabel),
      m_clockPanel(new QLabel)
{
    setObjectName(QStringLiteral("mdiZEB"));
    setWindowTitle(tr("Zebonne"));
    m_area->setBackground(QBrush(QColor(0x2f, 0x4f, 0x6f)));
    setCentralWidget(m_area);
    // Menus come first because the toolbar buttons, the discharge watch and every registered
    // command depend on the actions it creates.
    buildMenus();

    m_userPanel->setObjectName(QStringLiteral("CurrentUser"));
    m_userPanel->setToolTip(tr("User logged on"));
    m_clockPanel->setObjectName(QStringLiteral("CurrentDateTime"));
    m_clockPanel->setToolTip(tr("Current Date Time Values"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_userPanel, 1);
    statusBar()->addPermanentWidget(m_clockPanel);

    tmrShowDateTime->setObjectName(QStringLiteral("tmrShowDateTime"));
    // tick only writes the label when the formatted minute differs from what it shows, so the
    // frequent timeouts cost one string compare each.
    tmrShowDateTime->setInterval(60);
    connect(tmrShowDateTime, &QTimer::timeout, this, &mdiZEB::tick);
    tmrShowDateTime->start();
    // Called once directly so the clock is filled before the first timeout.
    tick();
    loadStep();
    // Maximised once shown; until then (or where nothing maximises it) it fits the display.
    QSize size(1200, 800);
    // boundedTo takes the smaller of each dimension: on a display whose available area is 1024x700
    // the window starts at 1024x700, on a larger one at 1200x800.
    if (const QScreen *display = screen()) size = size.boundedTo(display->availableGeometry().size());
    resize(size);
}

mdiZEB::~mdiZEB()
{
    // Deletes the finder and closes every subwindow with m_closingAll set, so no closing screen
    // asks for the finder again while the window is being destroyed.
    closeAllScreens();
}

void mdiZEB::loadStep()
{
    const auto &u = m_ctx.session.gCurrentUser;
    // Gives e.g. the translated prefix, then " (E123)  " and the employee name; the code is in
    // brackets before the name.
    m_userPanel->setText(tr("CurrentUser Name: ") + QStringLiteral(" (") + u->employeecode() + QStringLiteral(")  ") + u->EmployeeName());
    showFinder();
}

void mdiZEB::tick()
{
    const QString text = m_ctx.session.clock().toString(QStringLiteral("(dd MMMM yyyy)  HH:mm "));
    if (m_clockPanel->text() != text) m_clockPanel->setText(text);
}

QAction *mdiZEB::add(QMenu *menu, const QString &caption, const QString &name, bool visible)
{
    // Every entry starts disabled; refreshEnabled enables it only once a command with that object
    // name is registered.
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setVisible(visible);
    a->setEnabled(false); // until its screen is there
    // Keyed by object name, which is the name commands use in registerCommands; a repeated name
    // would replace the earlier action in the map.
    m_actions[name] = a;
    return a;
}

void mdiZEB::registerCommands(const context::Commands &commands)
{
    // Checked as a whole before anything is taken: a wrong name is a fault of the build, and
    // the start-up stops on it rather than leaving an entry silently disabled.
    std::set<QString> names;
    // First pass only validates, so a throw leaves m_commands untouched for the whole list: either
    // all of a subsystem's commands are taken or none is.
    for (const context::Command &c : commands) {
        if (!m_actions.count(c.action))
            throw std::invalid_argument("The command " + c.action.toStdString() + " names no entry of the main window's menus.");
        // Catches a name already taken by an earlier call as well as one repeated inside this
        // list, via the set's insert result.
        if (m_commands.count(c.action) || !names.insert(c.action).second)
            throw std::invalid_argument("The command " + c.action.toStdString() + " is registered twice.");
        if (!c.open) throw std::invalid_argument("The command " + c.action.toStdString() + " has no screen to open.");
    }
    for (const context::Command &c : commands) m_commands[c.action] = c;
    // Enables the entries just bound; those needing an in-patient admission are then decided by
    // the current selection.
    refreshEnabled();
}

void mdiZEB::refreshEnabled()
{
    for (auto &[name, a] : m_actions) {
        auto it = m_commands.find(name);
        // Entries needing an in-patient admission are left disabled here because selectionChanged,
        // called next, sets them from the selection.
        a->setEnabled(it != m_commands.end() && it->second.needs != context::Needs::InPatientAdmission);
    }
    selectionChanged();
}

bool mdiZEB::allowed(context::Needs needs)
{
    const context::FinderState &f = m_ctx.finder;
    switch (needs) {
    // An empty bill date means billing has not cleared the patient, so the command may open;
    // otherwise the user is told and it is refused.
    case context::Needs::NotClearedInBilling:
        if (f.Billdate.isEmpty()) return true;
        m_ctx.ui.messages->info(this, tr("Message"), tr("Patient was already cleared in Billing Department."));
        return false;
    case context::Needs::Classification:
        if (!f.ZEBID.isEmpty()) return true;
        m_ctx.ui.messages->info(this, tr("MEssage"), tr("You have not yet entered a classification for the patient."));
        return false;
    // With no patient selected the finder is brought to the front instead of opening the command.
    case context::Needs::SelectedPatient:
        if (!f.HospNum.isEmpty()) return true;
        showFinder();
        return false;
    // Silent, unlike the other checks, because selectionChanged calls it on every selection to
    // enable or disable entries; it passes only when the admission number is numeric.
    case context::Needs::InPatientAdmission: return core::isNumeric(f.IDNUM);
    case context::Needs::Nothing: return true;
    }
    // Reached only for a value outside the listed cases, which is let through.
    return true;
}

void mdiZEB::run(const context::Command &command)
{
    // The command's screen opens only when the shell's rule on the selection passes; a refused
    // command has already told the user or shown the finder.
    if (allowed(command.needs)) command.open(*this);
}

QAction *mdiZEB::action(const QString &objectName) const
{
    // Returns null for an unknown name rather than inserting one, unlike operator[].
    auto it = m_actions.find(objectName);
    return it == m_actions.end() ? nullptr : it->second;
}

QMenu *mdiZEB::menu(const QString &objectName) const
{
    auto it = m_menus.find(objectName);
    return it == m_menus.end() ? nullptr : it->second;
}

QLabel *mdiZEB::statusPanel(int i) const
{
    // Panel 1 is the user panel; any other index gives the clock panel.
    return i == 1 ? m_userPanel : m_clockPanel;
}

void mdiZEB::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Registers each menu by name in m_menus; with a parent it becomes a submenu, otherwise a
    // top-level menu on the bar.
    auto menuOf = [&](const QString &caption, const QString &name, QMenu *parent = nullptr) {
        QMenu *m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(name);
        m_menus[name] = m;
        return m;
    };
    QMenu *file = menuOf(tr("&File"), QStringLiteral("mnuFile"));
    add(file, tr("Assessment and Referal"), QStringLiteral("mnuARR"));
    add(file, tr("Assesment Tool"), QStringLiteral("mnuAssesmentTool"));
    add(file, tr("Edit Patient Classification"), QStringLiteral("mnuEditPatClass"));
    // Created hidden; a hidden entry can still be bound to a command and triggered by code through
    // its action.
    add(file, tr("Partition Account"), QStringLiteral("mnuPartitionAccount"), false);
    add(file, tr("SOA Breakdown"), QStringLiteral("mnuSOABreakdown"), false);
    add(file, tr("Service"), QStringLiteral("mnuServices"));
    add(file, tr("Unified Intake Sheet Entry"), QStringLiteral("mnuIntakeSheet"));

    QMenu *viewing = menuOf(tr("&Viewing"), QStringLiteral("mnuViewing"));
    add(viewing, tr("View Computation of Discount"), QStringLiteral("mnuComputeDiscount"));
    QMenu *charges = menuOf(tr("View Patient Charges"), QStringLiteral("mnuPatientCharges"), viewing);
    add(charges, tr("Detailed SOA"), QStringLiteral("mnuViewPatientBill"));
    add(charges, tr("Summarized SOA"), QStringLiteral("mnuSummarizedSOA"));
    add(charges, tr("Compute NC"), QStringLiteral("mnuComputeNC"));
    add(charges, tr("Show Bill"), QStringLiteral("mnuShowBill"));
    add(viewing, tr("View Patient Fund Allocation"), QStringLiteral("mnuCDF"));
    add(viewing, tr("View Discharge Notice"), QStringLiteral("mnuDischargeNotice"));
    add(viewing, tr("Patient Datasheet"), QStringLiteral("mnuViewPatientDatasheet"));

    QMenu *maint = menuOf(tr("File &Maintenance"), QStringLiteral("mnuFileMaintenance"));
    add(maint, tr("Re-Print Intake Sheet"), QStringLiteral("mnuRePrintIntake"));
    add(maint, tr("Re-Print ARR"), QStringLiteral("mnuRePrintARR"));
    add(maint, tr("Contract/Responsibility Slip"), QStringLiteral("mnuContractSlip"));
    add(maint, tr("Edit ZEB Number"), QStringLiteral("mnuEditZEBNo"));
    add(maint, tr("Delete ZEB Number"), QStringLiteral("mnuDeleZEBNum"));
    add(maint, tr("Edit Classification Scheme"), QStringLiteral("mnuClassificationScheme"));
    add(maint, tr("Edit OPS Rates"), QStringLiteral("mnuOPSRates"));
    add(maint, tr("Update Patient Classifications"), QStringLiteral("mnuGlobalClassificationUpdate"));
    add(maint, tr("Edit Discount (per Item)"), QStringLiteral("mnuEditDiscount"), false);

    QMenu *rep = menuOf(tr("&Reports"), QStringLiteral("mnuReports"));
    struct Entry {
        const char *caption, *name;
        bool visible;
    };
    // A null caption marks a separator between groups; the visible flag hides an entry without
    // removing it from m_actions.
    const Entry top[] = {
        {"View List of Grantees", "mnuListofGrantees", true},
        {"List of Assessments", "mnuListofAssessment", true},
        {"Daily List of Assessment", "mnuDailyAssessment", false},
        {"&Nearly Expired Patient", "mnuNearlyExpired", false},
        {"Classification Scheme", "mnuRptClassificationScheme", false},
        {"ARR Transaction Report", "mnuARRTransaction", true},
        {nullptr, nullptr, true},
        {"Daily Admission List", "mnuDailyAdmission", true},
        {"Daily Discharge List", "mnuDailyDischarge", true},
        {"Admission Census", "mnuAdmissionCensus", true},
        {"ER Census", "mnuERCensus", true},
        {"Daily ER Admission", "mnuDailyERAdmission", true},
        {"Daily ER Discharges", "mnuDailyERDischarges", true},
        {"Absconded Patient Report", "mnuAbsconded", false},
        {"Expired Patient Report (ER)", "mnuExpiredER", false},
        {nullptr, nullptr, true},
        {"Admission Census (Service Only)", "mnuAdmissionCensusService", true},
        {"ER Census (Service Only)", "mnuERCensusService", true},
        {nullptr, nullptr, true},
        {"Discharge Notice Monitoring", "mnuDischargeNoticeMonitoring", true},
        {"Revoked Discharge Notice", "mnuRevokedDischarge", true},
        {nullptr, nullptr, true},
        {"Patient Monitoring (w/ CDF)", "mnuPatientMonitoring", false},
    };
    for (const Entry &e : top) {
        if (!e.caption) {
            rep->addSeparator();
            continue;
        }
        add(rep, tr(e.caption), QString::fromUtf8(e.name), e.visible);
    }
    // Every submenu built this way is nested under Reports and registered in m_menus under its own
    // name.
    auto sub = [&](const char *caption, const char *name, std::initializer_list<Entry> entries) {
        QMenu *m = menuOf(tr(caption), QString::fromUtf8(name), rep);
        for (const Entry &e : entries) add(m, tr(e.caption), QString::fromUtf8(e.name), e.visible);
    };
    sub("Service Income Report", "mnuServiceIncome",
        {{"In-Patient", "mnuSIInPatient", true},
         {"In-Patient-Grouped by No. of Days", "mnuSIInPatientGrouped", false},
         {"Out-Patient", "mnuSIOutPatient", true},
         {"ER-Patient", "mnuSIERPatient", true},
         {"ER-Patient-Grouped by No. of Days", "mnuSIERPatientGrouped", false}});
    sub("QC Residents Report", "mnuQCResidents",
        {{"In-Patient", "mnuQCInPatient", true},
         {"In-Patient (with SB Card)", "mnuQCInPatientSB", false},
         {"Out-Patient", "mnuQCOutPatient", true},
         {"Out-Patient (with SB Card)", "mnuQCOutPatientSB", false},
         {"ER-Patient", "mnuQCERPatient", true},
         {"ER-Patient (with SB Card)", "mnuQCERPatientSB", false}});
    sub("ER Reports (From ER Module)", "mnuERReports",
        {{"ER Admission Range", "mnuERAdmissionRange", true}, {"ER Discharges", "mnuERDischarges", true}});
    add(rep, tr("Monthly Performance Report"), QStringLiteral("mnuMonthlyPerformance"));
    sub("Patients With Unpaid Bills/Refund", "mnuUnpaidBills",
        {{"In Patients", "mnuUnpaidIn", true}, {"Out Patients", "mnuUnpaidOut", true}, {"ER Patients", "mnuUnpaidER", true}});
    sub("Service Income Report Grouped by Service", "mnuSummaryIncome",
        {{"In Patients", "mnuSumIn", true},
         {"In Patient Grouped by No. of Days", "mnuSumInGrouped", false},
         {"Out Patients", "mnuSumOut", true},
         {"ER Patients", "mnuSumER", true},
         {"ER Patients Grouped by No. of Days", "mnuSumERGrouped", false}});
    add(rep, tr("Activity Comparison Table"), QStringLiteral("mnuActivityComparison"));
    sub("Transmittal", "mnuTransmittal", {{"MAIFIP", "mnuMAIFIP", true}});

    // The toolbar's flat buttons.
    QToolBar *tb = addToolBar(QStringLiteral("Toolbar"));
    tb->setObjectName(QStringLiteral("Toolbar"));
    tb->setMovable(false);
    // SP_CustomBase stands for no icon, and empty text makes the button icon-only; a button given
    // a menu pops it up at the mouse pointer on click.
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
    button(QStringLiteral("btnDataEntry"), tr("Data Entry"), QStyle::SP_CustomBase, file);
    button(QStringLiteral("btnViewing"), tr("Viewing"), QStyle::SP_CustomBase, viewing);
    button(QStringLiteral("btnFileMaintenance"), tr("File Maintenance"), QStyle::SP_CustomBase, maint);
    button(QStringLiteral("btnReports"), tr("Reports"), QStyle::SP_CustomBase, rep);
    tb->addSeparator();
    QToolButton *notice = button(QStringLiteral("btnDischargeNotice"), QString(), QStyle::SP_FileDialogDetailedView, nullptr);
    notice->setToolTip(tr("Discharge notices"));
    notice->setAccessibleName(tr("Discharge notices"));
    // The button opens the notice list through "View Discharge Notice", and is enabled with it.
    QAction *noticeList = m_actions[QStringLiteral("mnuDischargeNotice")];
    connect(notice, &QToolButton::clicked, noticeList, &QAction::trigger);
    // Keeps the button's enabled state following the action's whenever the action changes.
    connect(noticeList, &QAction::changed, notice, [notice, noticeList] { notice->setEnabled(noticeList->isEnabled()); });
    // Its drop-down holds the workstation's setting for the watch on new notices.
    auto *watchMenu = new QMenu(notice);
    QAction *watchOn = watchMenu->addAction(tr("&Announce New Discharge Notices"));
    watchOn->setObjectName(QStringLiteral("mnuWatchDischargeNotices"));
    watchOn->setCheckable(true);
    notice->setMenu(watchMenu);
    notice->setPopupMode(QToolButton::MenuButtonPopup);
    m_watch = new DischargeWatch(m_ctx, notice, this);
    connect(m_watch, &DischargeWatch::openRequested, noticeList, &QAction::trigger);
    // The workstation setting is stored before the watch is switched, and the switch runs under
    // ui::guarded with the message service.
    connect(watchOn, &QAction::toggled, this, [this](bool on) {
        DischargeWatch::setSettingOn(on);
        ui::guarded(this, m_ctx.ui.messages, [&] { m_watch->setWatching(on); });
    });
    QToolButton *listing = button(QStringLiteral("btnListing"), QString(), QStyle::SP_FileDialogContentsView, nullptr);
    listing->setToolTip(tr("Patient finder"));
    connect(listing, &QToolButton::clicked, this, &mdiZEB::ReopenFinder);
    QToolButton *close = button(QStringLiteral("btnClose"), QString(), QStyle::SP_DialogCloseButton, nullptr);
    close->setToolTip(tr("Change Active User"));
    // RestartLogOn resets the owning pointer and so deletes this window together with the button
    // whose signal is running.
    connect(close, &QToolButton::clicked, this, [this] {
        // The restart replaces this window; it must not run inside this window's own event.
        QTimer::singleShot(0, [main = &m_main] { main->RestartLogOn(); });
    });

    // The command is looked up when the entry is triggered, not now, so commands registered after
    // this loop still run; an entry with no command does nothing.
    for (auto &[name, a] : m_actions) {
        const QString n = name;
        // The name is captured by value because the loop's structured binding is only a reference
        // into the map.
        ui::on(a, &QAction::triggered, this, m_ctx.ui.messages, [this, n] {
            auto it = m_commands.find(n);
            if (it != m_commands.end()) run(it->second);
        });
    }
    // Once the notice list closes, the badge counts again (a clearance lowers it).
    connect(noticeList, &QAction::triggered, m_watch, [this] { m_watch->poll(); });
    refreshEnabled();
    // Needed once by hand: refreshEnabled left the action disabled as it already was, so no
    // changed signal reached the button.
    notice->setEnabled(noticeList->isEnabled());
    // setChecked emits toggled only on a change: with the setting on, the watch is started through
    // the handler above; with it off, nothing runs and the watch stays off.
    watchOn->setChecked(DischargeWatch::settingOn());
}

QString mdiZEB::assessmentModeForAge(const QString &ageText)
{
    return services::assessmentModeForAge(ageText);
}

QString mdiZEB::AssessmentMode(const QString &hospNum, QString *ageText)
{
    return services::AssessmentMode(*m_ctx.session.gConnection, hospNum, ageText);
}

void mdiZEB::showFinder()
{
    openFinder(true);
}

void mdiZEB::openFinder(bool loadStep)
{
    // The QPointer turns null when the finder is destroyed, so a closed finder is rebuilt here and
    // an open one is only brought forward.
    if (!m_finder) {
        m_finder = new frmListPatient(m_ctx, *this);
        QMdiSubWindow *w = m_area->addSubWindow(m_finder, Qt::FramelessWindowHint);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // When the finder goes, the shared finder state is cleared on close and the
        // selection-dependent entries are re-evaluated.
        connect(m_finder, &QObject::destroyed, this, [this] {
            m_ctx.finder.clearOnClose();
            selectionChanged();
        });
        w->showMaximized();
        // Without the load step the caller fills the finder itself through refresh.
        if (loadStep) m_finder->load();
    }
    // The finder's parent is the subwindow created above, which is what the MDI area activates.
    m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(m_finder->parentWidget()));
    m_finder->setFocus();
}

void mdiZEB::ReopenFinder()
{
    // The refresh searches with what the boxes show and keeps the selected admission selected,
    // so that the next command acts on the patient the user chose. (Searching with the kept
    // values and then with empty boxes would end on the first row of the whole list.)
    QString last, hosp, adm;
    // The box texts are read while the old finder still exists; with no finder they stay empty.
    if (m_finder) m_finder->boxTexts(last, hosp, adm);
    // Read before closing, because the old finder's destroyed handler calls clearOnClose on this
    // same state.
    const QString selected = m_ctx.finder.IDNUM;
    closeAllScreens();
    // closeAllScreens deleted the finder, so the pointer is null and a new finder is created here
    // without its load step.
    openFinder(false);
    m_finder->refresh(last, hosp, adm, selected);
}

void mdiZEB::showScreen(QWidget *screen)
{
    // Both the screen and its subwindow delete on close, so the area owns nothing once the screen
    // is gone.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *w = m_area->addSubWindow(screen);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // A dialog closed by its own button (done, reject) hides itself; its window goes with it.
    if (auto *dialog = qobject_cast<QDialog *>(screen)) connect(dialog, &QDialog::finished, w, &QWidget::close);
    w->show();
    m_area->setActiveSubWindow(w);
    screen->setFocus();
}

void mdiZEB::ShowFinderAfresh()
{
    // Screens closing under closeAllScreens may call this; the finder is then left closed rather
    // than rebuilt for each of them.
    if (m_closingAll) return;
    // Freshly loaded with what its boxes showed, and with the admission the user had picked
    // still picked: the next command acts on that patient, not on the first row.
    QString last, hosp, adm;
    if (m_finder) {
        m_finder->boxTexts(last, hosp, adm);
        QWidget *w = m_finder->parentWidget();
        const QString selected = m_ctx.finder.IDNUM;
        // Deletes the finder's subwindow, or the finder itself if it has no parent; either way the
        // QPointer becomes null and the destroyed handler runs.
        delete (w ? w : static_cast<QWidget *>(m_finder.data()));
        openFinder(false);
        m_finder->refresh(last, hosp, adm, selected);
        return;
    }
    // With no finder open it is opened fresh, with its load step.
    showFinder();
}

void mdiZEB::closeAllScreens()
{
    // Restores the previous value on leaving, so a nested call does not clear the flag an outer
    // call still needs.
    const QScopedValueRollback<bool> closing(m_closingAll, true);
    if (m_finder) {
        QWidget *w = m_finder->parentWidget();
        // The finder is removed by deleting its subwindow, which takes the finder with it.
        QWidget *victim = w ? w : static_cast<QWidget *>(m_finder.data());
        delete victim;
    }
    m_area->closeAllSubWindows();
}

void mdiZEB::selectionChanged()
{
    // Commands that need an in-patient admission follow the selection (a numeric admission number).
    for (auto &[name, command] : m_commands)
        if (command.needs == context::Needs::InPatientAdmission) m_actions[name]->setEnabled(allowed(command.needs));
}

void mdiZEB::popupFileMenu(const QPoint &globalPos)
{
    // Does nothing if the File menu is not registered.
    if (QMenu *m = menu(QStringLiteral("mnuFile"))) m->popup(globalPos);
}

} // namespace shell
